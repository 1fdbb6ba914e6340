#pragma once
// Test rig for the intake: a device root of its own, the component's parts
// (thread factory, settings store, session, log) and helpers that speak the
// property protocol the way an outside peer does, with an independent JSON
// library, over real sockets.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/logger.h"
#include "framework/property.h"
#include "framework/property_file_component.h"
#include "framework/property_session.h"
#include "framework/thread_factory.h"
#include "platform/device_root.h"

extern char** environ;

namespace intake_test {

namespace fs = std::filesystem;
using Json = nlohmann::json;

inline constexpr auto kPatience = std::chrono::seconds(20);

// Polls until the condition holds or the deadline passes.
inline bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds deadline = kPatience) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

inline std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A frame as an outside peer writes it: marker, length, text.
inline std::string Frame(const Json& message) {
    static const unsigned char marker[16] = {0xb3, 0xec, 0x09, 0x9a, 0x22, 0x92, 0x48, 0xfa,
                                             0x83, 0xd0, 0x06, 0x84, 0x0b, 0xc9, 0x91, 0x02};
    const std::string text = message.dump();
    std::string frame(reinterpret_cast<const char*>(marker), 16);
    const auto n = static_cast<std::uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    return frame + text;
}

inline Json GetRequest(const std::string& component, const std::string& group, const std::string& property) {
    return Json{{"PropertyGetRequests", Json::array({{{"Component", component}, {"GUID", group + ":" + property}}})}};
}

inline Json SetRequest(const std::string& component, const std::string& group, const std::string& property,
                       const std::string& value) {
    return Json{{"PropertySetRequests",
                 Json::array({{{"Component", component}, {"GUID", group + ":" + property}, {"Value", value}}})}};
}

// A TCP client of the printer, or a client of a local socket (the property
// hub's, for a test peer).
class TcpClient {
public:
    explicit TcpClient(std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        SetPatience();
    }
    explicit TcpClient(const fs::path& localSocket) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, localSocket.c_str(), sizeof address.sun_path - 1);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        SetPatience();
    }
    void SetPatience(int seconds = 20) {
        timeval patience{seconds, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }
    ~TcpClient() { Close(); }
    bool Connected() const { return connected_; }
    bool Send(const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Exactly count bytes, or fewer when the printer hangs up or 20 s pass.
    std::string Receive(std::size_t count) {
        std::string data(count, '\0');
        std::size_t got = 0;
        while (got < count) {
            ssize_t n = ::recv(fd_, data.data() + got, count - got, 0);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        data.resize(got);
        return data;
    }
    // One frame's JSON, parsed by an independent reader; null when none came.
    Json ReceiveMessage() {
        const std::string header = Receive(20);
        if (header.size() < 20) return nullptr;
        std::uint32_t n = 0;
        for (int i = 0; i < 4; ++i) n |= std::uint32_t(static_cast<unsigned char>(header[16 + i])) << (8 * i);
        const std::string text = Receive(n);
        if (text.size() < n) return nullptr;
        return Json::parse(text, nullptr, false);
    }
    void HalfClose() { ::shutdown(fd_, SHUT_WR); }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

// The item of a "PropertyGetResponses" answer for a GUID, or null.
inline Json ResponseFor(const Json& message, const std::string& guid) {
    if (!message.is_object() || !message.contains("PropertyGetResponses")) return nullptr;
    for (const Json& item : message["PropertyGetResponses"])
        if (item.value("GUID", "") == guid) return item;
    return nullptr;
}

// Built programs: $PRINTER_BIN_DIR, else the folder of this test program.
inline fs::path BinDir() {
    if (const char* bin = std::getenv("PRINTER_BIN_DIR"); bin && *bin) return bin;
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// A program of the build run as a child process with the device root in its
// environment; stopped with SIGTERM when the object goes.
class ChildProgram {
public:
    ChildProgram(const std::string& program, const std::vector<std::string>& arguments, const fs::path& root) {
        std::vector<std::string> args{(BinDir() / program).string()};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{"PRINTER_DEVICE_ROOT=" + root.string()};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "PRINTER_DEVICE_ROOT=", 20) != 0) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& entry : env) envp.push_back(entry.data());
        envp.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    }
    ~ChildProgram() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    bool Started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// A device root and the parts of a component, as the job handler builds them.
class ComponentRig {
public:
    ComponentRig() {
        std::string pattern = (fs::temp_directory_path() / "intake-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        root = pattern;
        platform::SetDeviceRoot(root);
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
        platform::SetDeviceRoot({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string LogText() const { return ReadFile(root / "Store" / "RigLog.txt"); }
    bool LogShows(const std::string& part, std::size_t times = 1) const {
        return Eventually([&] { return CountOf(LogText(), part) >= times; });
    }

    fs::path root;
    std::shared_ptr<ThreadFactory> factory;
    std::shared_ptr<PropertyFileComponent> store;
    std::shared_ptr<Logger> log;
    std::shared_ptr<PropertySession> session;
    std::shared_ptr<StringProperty> pathToJobs;
};

}  // namespace intake_test
