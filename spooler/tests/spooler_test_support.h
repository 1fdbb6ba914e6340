#pragma once
// Test helpers of the spooler: a private device root, the property hub in
// this process on the root's real socket, components that own properties
// (built on the runtime, as the job handler and the engine are), a raw
// protocol peer that reads frames with an independent JSON library, and job
// folder files. Every wait polls with a generous deadline.
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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

namespace spooler_test {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace std::chrono_literals;

// How long a test waits for what should come soon (sanitizers are slow).
inline constexpr auto kPatience = std::chrono::seconds(60);

inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

// A private device root for this process, removed at the end.
class DeviceRootFolder {
public:
    DeviceRootFolder() {
        std::string pattern = (fs::temp_directory_path() / "spooler.XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
        platform::SetDeviceRoot(path_);
    }
    ~DeviceRootFolder() {
        platform::SetDeviceRoot({});
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    DeviceRootFolder(const DeviceRootFolder&) = delete;
    DeviceRootFolder& operator=(const DeviceRootFolder&) = delete;
    const fs::path& path() const { return path_; }
    // The host path of a device path ("/JobStore/x").
    fs::path Host(const std::string& devicePath) const { return path_ / fs::path(devicePath).relative_path(); }

private:
    fs::path path_;
};

// The frame of a text: marker, length (4 bytes little-endian), text.
inline std::string FrameOf(const std::string& text) {
    std::string frame("\xb3\xec\x09\x9a\x22\x92\x48\xfa\x83\xd0\x06\x84\x0b\xc9\x91\x02", 16);
    const auto n = static_cast<std::uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) frame += static_cast<char>((n >> (8 * i)) & 0xFF);
    return frame + text;
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The JSON object of a one-frame file, read with an independent library.
inline std::optional<json> ReadFrameFile(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    if (bytes.size() < 20) return std::nullopt;
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= std::uint32_t(static_cast<unsigned char>(bytes[16 + i])) << (8 * i);
    if (bytes.compare(0, 16, FrameOf("").substr(0, 16)) != 0 || bytes.size() != 20u + length) return std::nullopt;
    auto parsed = json::parse(bytes.substr(20), nullptr, false);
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

// A raw protocol peer on the hub: it sends frames it builds itself and keeps
// every answer item it receives, decoded with an independent JSON library.
class RawPeer {
public:
    struct Item {
        std::string value;
        std::string status;
    };

    explicit RawPeer(const fs::path& socket) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        WaitUntil([&] {
            fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
            ::close(fd_);
            fd_ = -1;
            return false;
        });
        if (fd_ >= 0) reader_ = std::thread([this] { ReadLoop(); });
    }
    ~RawPeer() {
        if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
        if (reader_.joinable()) reader_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    bool connected() const { return fd_ >= 0; }

    bool Send(const json& message) {
        const std::string frame = FrameOf(message.dump());
        std::size_t done = 0;
        while (done < frame.size()) {
            const ssize_t n = ::send(fd_, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool Subscribe(const std::string& component, const std::string& guid) {
        return Send({{"PropertySubscribeRequests", {{{"Component", component}, {"GUID", guid}}}}});
    }
    bool Get(const std::string& component, const std::string& guid) {
        return Send({{"PropertyGetRequests", {{{"Component", component}, {"GUID", guid}}}}});
    }
    bool Set(const std::string& component, const std::string& guid, const std::string& value) {
        return Send({{"PropertySetRequests", {{{"Component", component}, {"GUID", guid}, {"Value", value}}}}});
    }

    // Every item received for the GUID ("group:property"), oldest first.
    std::vector<Item> Items(const std::string& guid) {
        std::lock_guard hold(lock_);
        return items_[guid];
    }
    bool HasItem(const std::string& guid, const std::function<bool(const Item&)>& predicate) {
        for (const Item& item : Items(guid))
            if (predicate(item)) return true;
        return false;
    }
    // Waits until an item with the value and status "Successful" came.
    bool WaitForValue(const std::string& guid, const std::string& value,
                      std::chrono::milliseconds patience = kPatience) {
        return WaitUntil([&] {
            return HasItem(guid, [&](const Item& i) { return i.value == value && i.status == "Successful"; });
        }, patience);
    }
    bool WaitForStatus(const std::string& guid, const std::string& status) {
        return WaitUntil([&] { return HasItem(guid, [&](const Item& i) { return i.status == status; }); });
    }
    // Subscribes until the owner has answered (the hub learns who owns a
    // component from the owner's first message).
    bool SubscribeWhenAnswered(const std::string& component, const std::string& guid) {
        return WaitUntil([&] {
            if (HasItem(guid, [](const Item& i) { return i.status == "Successful"; })) return true;
            Subscribe(component, guid);
            return WaitForValueWhere(guid, 300ms);
        });
    }
    bool SawDisconnect() {
        std::lock_guard hold(lock_);
        return sawDisconnect_;
    }

private:
    bool WaitForValueWhere(const std::string& guid, std::chrono::milliseconds patience) {
        return WaitUntil([&] { return HasItem(guid, [](const Item& i) { return i.status == "Successful"; }); },
                         patience);
    }
    void ReadLoop() {
        std::string buffer;
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return;
            buffer.append(chunk, static_cast<std::size_t>(n));
            while (buffer.size() >= 20) {
                std::uint32_t length = 0;
                for (int i = 0; i < 4; ++i)
                    length |= std::uint32_t(static_cast<unsigned char>(buffer[16 + i])) << (8 * i);
                if (buffer.size() < 20u + length) break;
                const auto message = json::parse(buffer.substr(20, length), nullptr, false);
                buffer.erase(0, 20u + length);
                if (!message.is_object()) continue;
                std::lock_guard hold(lock_);
                if (message.contains("Disconnect")) sawDisconnect_ = true;
                if (!message.contains("PropertyGetResponses")) continue;
                for (const auto& item : message["PropertyGetResponses"])
                    items_[item.value("GUID", "")].push_back({item.value("Value", ""), item.value("Status", "")});
            }
        }
    }

    int fd_ = -1;
    std::thread reader_;
    std::mutex lock_;
    std::map<std::string, std::vector<Item>> items_;
    bool sawDisconnect_ = false;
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
