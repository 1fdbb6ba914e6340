#pragma once
// Test rig for the intake: a device root of its own, the component's parts
// (thread factory, settings store, session, log) and helpers that speak the
// property protocol the way an outside peer does, with an independent JSON
// library, over real sockets.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/logger.h"
#include "framework/property.h"
#include "framework/property_file_component.h"
#include "framework/property_session.h"
#include "framework/thread_factory.h"
#include "platform/device_root.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/files.h"
#include "testsupport/frames.h"
#include "testsupport/socket_client.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace intake_test {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using testsupport::BinDir;
using testsupport::CountOf;
using testsupport::kPatience;
using testsupport::ReadFile;
using testsupport::WaitUntil;

// A frame as an outside peer writes it: marker, length, text.
inline std::string Frame(const Json& message) { return testsupport::FrameOf(message.dump()); }

inline Json GetRequest(const std::string& component, const std::string& group, const std::string& property) {
    return Json{{"PropertyGetRequests", Json::array({{{"Component", component}, {"GUID", group + ":" + property}}})}};
}

inline Json SetRequest(const std::string& component, const std::string& group, const std::string& property,
                       const std::string& value) {
    return Json{{"PropertySetRequests",
                 Json::array({{{"Component", component}, {"GUID", group + ":" + property}, {"Value", value}}})}};
}

// A TCP client of the printer, or a client of a local socket (the property
// hub's, for a test peer), connected with one attempt.
class TcpClient : public testsupport::LocalClient {
public:
    explicit TcpClient(std::uint16_t port) : LocalClient(LocalClient::TcpOnce(port)) {}
    explicit TcpClient(const fs::path& localSocket) : LocalClient(LocalClient::LocalOnce(localSocket)) {}
    bool Connected() const { return connected(); }
    // One frame's JSON, parsed by an independent reader; null when none came.
    Json ReceiveMessage(std::chrono::milliseconds patience = testsupport::kPatience) {
        const auto text = ReceiveFrameText(patience);
        return text ? Json::parse(*text, nullptr, false) : Json(nullptr);
    }
    void HalfClose() { StopSending(); }
    void Close() { HangUp(); }
};

// The item of a "PropertyGetResponses" answer for a GUID, or null.
inline Json ResponseFor(const Json& message, const std::string& guid) {
    if (!message.is_object() || !message.contains("PropertyGetResponses")) return nullptr;
    for (const Json& item : message["PropertyGetResponses"])
        if (item.value("GUID", "") == guid) return item;
    return nullptr;
}

// A program of the build run as a child process with the device root in its
// environment; stopped with SIGTERM when the object goes.
class ChildProgram {
public:
    ChildProgram(const std::string& program, const std::vector<std::string>& arguments, const fs::path& root)
        : child_(BinDir() / program, arguments, {{"PRINTER_DEVICE_ROOT", root.string()}}) {}
    ~ChildProgram() {
        child_.Signal(SIGTERM);
        child_.Wait();
    }
    bool Started() const { return child_.started(); }

private:
    testsupport::ChildProcess child_;
};

// A device root and the parts of a component, as the job handler builds them.
class ComponentRig {
public:
    ComponentRig() {
        if (root.empty()) throw std::runtime_error("no temporary folder");
        fs::create_directories(root / "Store");
        factory = std::make_shared<ThreadFactory>(253);
        store = std::make_shared<PropertyFileComponent>(factory, 251, 253, L"/Store/RigProperties.ini",
                                                        L"/Store/RigPropertiesOverride.ini");
        auto entry = MakeStringProperty(vocabulary::properties::JobHandlerEntry, "Job Handler");
        store->AddLocalProperty(entry);
        log = std::make_shared<Logger>(store, factory, 253, L"/Store/RigLog.txt");
        session = MakePropertySession(store, factory, 249, entry);
        store->AttachSession(session);
        store->StartRemovalThread();
        pathToJobs = MakeStringProperty(vocabulary::properties::PathToJobs, "/JobStore");
        store->AddLocalProperty(pathToJobs);
    }
    ~ComponentRig() {
        session.reset();
        log.reset();
        store.reset();
        pathToJobs.reset();
        factory.reset();
    }
    std::string LogText() const { return ReadFile(root / "Store" / "RigLog.txt"); }
    bool LogShows(const std::string& part, std::size_t times = 1) const {
        return WaitUntil([&] { return CountOf(LogText(), part) >= times; });
    }

    testsupport::DeviceRootFolder rootFolder{"intake"};
    const fs::path root = rootFolder.path();
    std::shared_ptr<ThreadFactory> factory;
    std::shared_ptr<PropertyFileComponent> store;
    std::shared_ptr<Logger> log;
    std::shared_ptr<PropertySession> session;
    std::shared_ptr<StringProperty> pathToJobs;
};

}  // namespace intake_test
