#pragma once
// Test helpers of the spooler: a private device root, the property hub in
// this process on the root's real socket, components that own properties
// (built on the runtime, as the job handler and the engine are), a raw
// protocol peer that reads frames with an independent JSON library, and job
// folder files. Every wait polls with a generous deadline.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/file_stream.h"
#include "framework/property.h"
#include "framework/property_file_component.h"
#include "framework/property_session.h"
#include "framework/property_vocabulary.h"
#include "framework/thread_factory.h"
#include "hub/hub_server.h"
#include "platform/device_root.h"
#include "testsupport/files.h"
#include "testsupport/frames.h"
#include "testsupport/property_peer.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace spooler_test {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace std::chrono_literals;

using testsupport::FrameOf;
using testsupport::kPatience;
using testsupport::ReadFile;
using testsupport::WaitUntil;
using testsupport::WriteFile;
using RawPeer = testsupport::PropertyPeer;

// A private device root for this process, removed at the end.
class DeviceRootFolder : public testsupport::DeviceRootFolder {
public:
    DeviceRootFolder() : testsupport::DeviceRootFolder("spooler") {}
};

// The JSON object of a one-frame file, read with an independent library.
inline std::optional<json> ReadFrameFile(const fs::path& path) {
    const auto text = testsupport::SingleFrameText(ReadFile(path));
    if (!text) return std::nullopt;
    auto parsed = json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

// The property hub of this process, listening on the device root's "PRN0:".
class InProcessHub {
public:
    InProcessHub() : server_(Options()) { server_.Start(); }
    ~InProcessHub() { server_.Stop(); }

private:
    static hub::HubOptions Options() {
        hub::HubOptions options;
        options.socketPath = platform::DeviceEndpoint("PRN0:");
        return options;
    }
    hub::HubServer server_;
};

// A string property that records every value it is set to, changed or not
// (a set request for the value it has already is still seen).
class RecordingStringProperty : public StringProperty {
public:
    using StringProperty::StringProperty;
    void SetValue(std::string value) override {
        {
            std::lock_guard hold(lock_);
            sets_.push_back(value);
        }
        StringProperty::SetValue(std::move(value));
    }
    std::vector<std::string> Sets() const {
        std::lock_guard hold(lock_);
        return sets_;
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> sets_;
};

inline std::shared_ptr<RecordingStringProperty> MakeRecordingStringProperty(const VocabularyProperty& names,
                                                                            std::string value) {
    return std::make_shared<RecordingStringProperty>(std::move(value), names.identifier, names.name,
                                                     names.group.identifier, names.group.name);
}

// Another component on the hub that owns properties (the job handler or the
// print engine as the spooler sees them), built on the runtime.
class OwnerPeer {
public:
    OwnerPeer(const VocabularyEntry& component, const std::vector<std::shared_ptr<Property>>& properties) {
        factory_ = std::make_shared<ThreadFactory>(253);
        static std::atomic<int> owners{0};
        const std::wstring stem = L"/Store/Owner" + std::to_wstring(owners.fetch_add(1));
        registry_ = std::make_shared<PropertyFileComponent>(factory_, 251, 251, stem + L".ini", stem + L"Override.ini");
        const auto& components = vocabulary::groups::Components;
        auto entry = MakeStringProperty(component.name, component.identifier, component.name, components.identifier,
                                        components.name);
        registry_->Register(entry);
        for (const auto& property : properties) registry_->Register(property);
        session_ = MakePropertySession(registry_, factory_, 251, entry);
        registry_->AttachSession(session_);
        registry_->StartRemovalThread();
        session_->StartPublishing();
        link_ = std::make_shared<FileStream>(L"PRN0:", 0);
        session_->Connect(link_);
        reader_ = std::thread([this] {
            while (session_->HandleStream(link_) == 1) {
            }
        });
    }
    ~OwnerPeer() {
        link_->Close();
        reader_.join();
        session_.reset();
        registry_.reset();
        factory_.reset();
    }
    bool connected() const { return link_->IsOpen(); }

private:
    std::shared_ptr<ThreadFactory> factory_;
    std::shared_ptr<PropertyFileComponent> registry_;
    std::shared_ptr<PropertySession> session_;
    std::shared_ptr<FileStream> link_;
    std::thread reader_;
};

// A "MetaData" text as the job handler writes it.
inline std::string JobHandlerMetaData(const std::string& jobId, int pages) {
    json o = {{"MetaDataVersion", "0.0.3"}, {"PrintFileName", "label.qpx"}, {"LabelCatalog", "Y-4060-1"},
              {"NumberOfPages", pages},      {"CurrentPage", 0},           {"PageSizeX", 1200},
              {"PageSizeY", 1800},           {"PrintSpeed", 4},            {"PrintDensity", 255},
              {"JobID", jobId},              {"JobName", "Shelf labels"},  {"JobCreator", "host-7"},
              {"JobTime", "12:00"},          {"InternalJobId", 0},         {"InternalJobName", ""}};
    return FrameOf(o.dump());
}

}  // namespace spooler_test
