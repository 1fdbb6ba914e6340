/*
 * Runs a real job handler in a device root of its own and talks to it over the property hub,
 * device handles, USB and TCP. The fixture prepares the root and can start the hub as a child
 * process; each test builds the handler itself, because the port variable, the simulated free
 * space and the stored settings have to be in place first. Requests go out as framed JSON, and
 * replies are picked out by GUID, past whatever else arrives. Much of the handler's work happens
 * on other threads, so many results are polled for with WaitUntil.
 */
#include "jobhandler/job_handler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "framework/change_notify_watcher.h"
#include "framework/logger.h"
#include "framework/property.h"
#include "framework/property_file_component.h"
#include "framework/property_session.h"
#include "intake_rig.h"
#include "jobhandler/data_handler_manager.h"
#include "jobhandler/loopback_stream.h"
#include "jobhandler/read_gate.h"
#include "jobhandler/tcp_port_setting.h"
#include "platform/free_space.h"
#include "platform/tcp_socket.h"
#include "platform/usbfn/host.h"
#include "testsupport/temp_folder.h"

using namespace intake_test;
using namespace std::chrono_literals;
namespace names = vocabulary::properties;

namespace job_handler_test {

const std::string kJobHandler = vocabulary::components::JobHandler.identifier;
const std::string kPrintOperations = vocabulary::groups::PrintOperations.identifier;
const std::string kProductInfo = vocabulary::groups::ProductInfo.identifier;
// On the wire a property is named by its group's identifier and its own, joined by a colon;
// GetRequest builds the same form and ResponseFor compares with it.
const std::string kPathGuid = kPrintOperations + ":" + names::PathToJobs.identifier;
const std::string kFirmwareVersionGuid = kProductInfo + ":" + names::FirmwareVersion.identifier;

// The job handler with the driver object's intake steps opened up.
class TestJobHandler : public JobHandler {
public:
    // These are device paths and land under the fixture's root: Log() reads the log from its Store
    // folder, and the last test reads the settings file there.
    TestJobHandler()
        : JobHandler(0, 35000, L"/Store/JobHandlerProperties.ini", L"/Store/JobHandlerPropertiesOverride.ini",
                     L"/Store/JobHandlerLogFileName.txt") {}
    using JobHandler::StartStorageMonitor;
    using JobHandler::StartTcpIntake;
    // Lets a test build a ChangeNotifyWatcher on the handler's own thread factory.
    const std::shared_ptr<ThreadFactory>& Factory() const { return threadFactory_; }
    const std::shared_ptr<StringProperty>& InternalPath() const { return internalPathToJobs_; }
};

// Reads frames from a device open until one answers for the GUID.
Json AnswerThrough(LoopbackStream& open, const Json& request, const std::string& guid) {
    const std::string frame = Frame(request);
    open.Write(frame.data(), static_cast<std::int32_t>(frame.size()));
    std::string bytes;
    char buffer[4096];
    // A read may bring part of a frame or more than one. The inner loop gathers bytes until one
    // whole frame is in hand, the rest of the body examines it, and the outer loop goes on to the
    // next when the GUID does not match.
    for (;;) {
        // The size test comes first, so the length bytes are looked at only once 20 bytes are
        // there. With a length of 300 the loop goes on until 320 bytes have come. Three length
        // bytes are used, enough for texts just under 16 MiB.
        while (bytes.size() < 20 ||
               bytes.size() < 20 + (std::uint32_t(static_cast<unsigned char>(bytes[16])) |
                                    std::uint32_t(static_cast<unsigned char>(bytes[17])) << 8 |
                                    std::uint32_t(static_cast<unsigned char>(bytes[18])) << 16)) {
            std::int32_t n = open.Read(buffer, sizeof buffer);
            // An end or a failure of the stream gives a null value, which callers detect with
            // is_object().
            if (n <= 0) return nullptr;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        std::uint32_t n = std::uint32_t(static_cast<unsigned char>(bytes[16])) |
                          std::uint32_t(static_cast<unsigned char>(bytes[17])) << 8 |
                          std::uint32_t(static_cast<unsigned char>(bytes[18])) << 16;
        // A text that is not JSON parses to a discarded value instead of throwing; ResponseFor
        // turns that into null and the frame is passed over.
        Json item = ResponseFor(Json::parse(bytes.substr(20, n), nullptr, false), guid);
        if (item.is_object()) return item;
        // Removes this frame only: bytes of the next one may already have been read and must stay.
        bytes.erase(0, 20 + n);
    }
}

// Reads frames from a peer until one answers for the GUID.
Json AnswerFor(TcpClient& peer, const std::string& guid,
              std::chrono::milliseconds patience = testsupport::kPatience) {
    // The patience applies to each message, not to the whole search, so a peer that keeps sending
    // other messages can hold this loop for longer. Only silence or a closed connection ends it
    // without an answer.
    for (;;) {
        Json message = peer.ReceiveMessage(patience);
        if (message.is_null()) return nullptr;
        Json item = ResponseFor(message, guid);
        if (item.is_object()) return item;
    }
}

class JobHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so nothing is written when there
        // is no temporary folder.
        ASSERT_FALSE(root_.empty());
        fs::create_directories(root_ / "Store");
    }
    void TearDown() override {
        // The handler goes before the hub, so its link still has a partner while it shuts down.
        // The port variable belongs to the whole process and would otherwise reach the next test.
        handler_.reset();
        hub_.reset();
        ::unsetenv(kTcpPortVariable);
    }
    void StartHub() {
        hub_ = std::make_unique<ChildProgram>("property-hub", std::vector<std::string>{}, root_);
        ASSERT_TRUE(hub_->Started());
        const fs::path socket = platform::DeviceEndpoint("PRN0:");
        // A started process is not yet a listening one. Each probe makes one connection attempt
        // and hangs up again, until one gets through.
        ASSERT_TRUE(WaitUntil([&] { return TcpClient(socket).Connected(); })) << "the hub did not start";
    }
    std::string Log() const { return ReadFile(root_ / "Store" / "JobHandlerLogFileName.txt"); }
    bool LogShows(const std::string& part) const {
        return WaitUntil([&] { return Log().find(part) != std::string::npos; });
    }

    // Declared first because root_ is initialised from it, and because members are destroyed in
    // reverse order: the folder outlives the hub and the handler that use it.
    testsupport::DeviceRootFolder device_{"jobhandler"};
    const fs::path root_ = device_.path();
    std::unique_ptr<ChildProgram> hub_;
    std::unique_ptr<TestJobHandler> handler_;
};

TEST_F(JobHandlerTest, PropertiesAreVisibleToAnotherComponentThroughTheHub) {
    StartHub();
    handler_ = std::make_unique<TestJobHandler>();
    TcpClient peer(platform::DeviceEndpoint("PRN0:"));
    ASSERT_TRUE(peer.Connected());

    Json request = GetRequest(kJobHandler, kPrintOperations, names::PathToJobs.identifier);
    request["PropertyGetRequests"].push_back({{"Component", kJobHandler}, {"GUID", kFirmwareVersionGuid}});
    // Until the hub has seen the job handler's first message it does not
    // know the component and answers "Property Not Found" itself.
    Json path;
    ASSERT_TRUE(WaitUntil([&] {
        if (!peer.Send(Frame(request))) return false;
        // This may be the hub's own refusal, which carries the same GUID; the status decides
        // whether the request has to be sent again.
        path = AnswerFor(peer, kPathGuid);
        return path.is_object() && path["Status"] == "Successful";
    })) << "no answer through the hub: " << path.dump();
    EXPECT_EQ(path["Status"], "Successful");
    EXPECT_EQ(path["Value"], "/JobStore");
    EXPECT_EQ(path["ComponentString"], "Job Handler");

    // A set through the hub (the trusted link) reaches the property.
    ASSERT_TRUE(peer.Send(Frame(SetRequest(kJobHandler, kPrintOperations, names::PathToJobs.identifier,
                                           "/Jobs Elsewhere"))));
    // The set is not confirmed by a message here, so the value is watched in the handler itself.
    EXPECT_TRUE(WaitUntil([&] { return handler_->PathToJobs()->GetValue() == "/Jobs Elsewhere"; }));

    // A subscriber hears of later changes.
    Json subscribe = {{"PropertySubscribeRequests",
                       Json::array({{{"Component", kJobHandler}, {"GUID", kFirmwareVersionGuid}},
                                    {{"Component", kJobHandler}, {"GUID", kPathGuid}}})}};
    ASSERT_TRUE(peer.Send(Frame(subscribe)));
    Json version = AnswerFor(peer, kFirmwareVersionGuid);
    ASSERT_TRUE(version.is_object());
    EXPECT_EQ(version["Value"], JobHandler::kFirmwareVersion);
    // The answer to the subscription can come before the subscription takes
    // hold on a loaded machine, so the value changes again until a change is
    // heard. Answers to the requests repeated above while the hub did not yet
    // know the job handler may still be on their way: they are read past.
    int change = 0;
    EXPECT_TRUE(WaitUntil([&] {
        // Every attempt sets a different text, "/Published 1", then "/Published 2". Any of them
        // will do below, since a late notice of an earlier change proves the subscription just as
        // well.
        handler_->PathToJobs()->SetValue("/Published " + std::to_string(++change));
        // Late answers carry an older path without this prefix and are skipped. Two seconds
        // without a message end the round, so that WaitUntil can make another change.
        for (Json item = AnswerFor(peer, kPathGuid, 2s); item.is_object(); item = AnswerFor(peer, kPathGuid, 2s))
            if (item.value("Value", "").starts_with("/Published")) return true;
        return false;
    }));
}

TEST_F(JobHandlerTest, WithoutTheHubItStartsAndLogsTheEndOfTheLink) {
    handler_ = std::make_unique<TestJobHandler>();
    // The failed hub link leaves this line in the log too, which is why the TCP test below counts
    // two of them.
    EXPECT_TRUE(LogShows(DataHandlerManager::kUnknownFormatLine));
    EXPECT_TRUE(LogShows(JobHandler::kHubLinkEndedLine));
    EXPECT_TRUE(fs::is_directory(root_ / "JobStore"));
    EXPECT_EQ(handler_->PathToJobs()->GetValue(), "/JobStore");
}

TEST_F(JobHandlerTest, DeviceOpensGetHandlesInOrderAndTheirOwnConnection) {
    handler_ = std::make_unique<TestJobHandler>();
    EXPECT_EQ(handler_->Open(), 1u);
    EXPECT_EQ(handler_->Open(), 2u);
    EXPECT_EQ(handler_->Open(), 3u);
    auto open = handler_->FindOpenHandle(2);
    ASSERT_TRUE(open);
    Json answer = AnswerThrough(*open, GetRequest(kJobHandler, kProductInfo, names::FirmwareVersion.identifier),
                                kFirmwareVersionGuid);
    ASSERT_TRUE(answer.is_object());
    EXPECT_EQ(answer["Value"], JobHandler::kFirmwareVersion);

    EXPECT_TRUE(handler_->Close(2));
    // A handle can be closed once; the second attempt reports that it is unknown.
    EXPECT_FALSE(handler_->Close(2));
    EXPECT_FALSE(handler_->FindOpenHandle(2));
    handler_->CloseAllHandles();
    EXPECT_FALSE(handler_->FindOpenHandle(1));
    EXPECT_FALSE(handler_->FindOpenHandle(3));
    // Numbers are not used again even when no handle is open, so an old handle cannot reach a
    // later open.
    EXPECT_EQ(handler_->Open(), 4u);
}

TEST_F(JobHandlerTest, UsbHostIsAnsweredOverItsOwnConnection) {
    handler_ = std::make_unique<TestJobHandler>();
    auto host = platform::usbfn::HostConnection::Connect();
    ASSERT_TRUE(host);
    const std::string frame = Frame(GetRequest(kJobHandler, kPrintOperations, names::PathToJobs.identifier));
    ASSERT_TRUE(host->Send(frame.data(), frame.size()));
    // The header is fetched first because only it tells how much text follows.
    auto bytes = host->ReceiveExactly(20, 20000);
    ASSERT_GE(bytes.size(), 20u);
    const std::uint32_t n = bytes[16] | bytes[17] << 8 | bytes[18] << 16 | std::uint32_t(bytes[19]) << 24;
    // Asks for just what is missing: with 20 bytes in hand and a length of 300, another 300. The
    // size is checked again afterwards, as a timeout can leave the answer short.
    if (bytes.size() < 20 + n) {
        auto more = host->ReceiveExactly(20 + n - bytes.size(), 20000);
        bytes.insert(bytes.end(), more.begin(), more.end());
    }
    ASSERT_GE(bytes.size(), 20 + n);
    const std::string text(bytes.begin() + 20, bytes.begin() + 20 + n);
    Json item = ResponseFor(Json::parse(text, nullptr, false), kPathGuid);
    ASSERT_TRUE(item.is_object());
    EXPECT_EQ(item["Value"], "/JobStore");
}

TEST_F(JobHandlerTest, TcpIntakeOnAFreePortIsAnnouncedAndAnswers) {
    ::setenv(kTcpPortVariable, "0", 1);
    // Port 0 lets the system choose a free port, so the test cannot collide with other programs.
    // The variable has to be set before the intake starts.
    handler_ = std::make_unique<TestJobHandler>();
    handler_->StartTcpIntake(MakeReadGate(handler_->StorageLimitedWarning()));
    // The port file is the only way for the test to learn which port was chosen, and it appears
    // some time after the start.
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(TcpPortFile()); }));
    const std::string announced = ReadFile(TcpPortFile());
    // The file holds the number and a newline; "40123\n" is cut to "40123" before it is parsed.
    auto port = ParseTcpPort(announced.substr(0, announced.find('\n')));
    ASSERT_TRUE(port.has_value()) << announced;
    EXPECT_NE(*port, 0);
    EXPECT_TRUE(LogShows("Print data is taken on TCP port " + std::to_string(*port)));

    TcpClient client(*port);
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(client.Send(Frame(GetRequest(kJobHandler, kProductInfo, names::FirmwareVersion.identifier))));
    Json item = ResponseFor(client.ReceiveMessage(), kFirmwareVersionGuid);
    ASSERT_TRUE(item.is_object());
    EXPECT_EQ(item["Value"], JobHandler::kFirmwareVersion);

    TcpClient unknown(*port);
    unknown.Send("this is not print data at all, just words and more words");
    // Closing the sending side tells the handler that no more bytes will follow, while the
    // connection itself stays open.
    unknown.HalfClose();
    EXPECT_TRUE(WaitUntil([&] { return CountOf(Log(), DataHandlerManager::kUnknownFormatLine) >= 2; }))
        << "one line for the missing hub link, one for the unknown data";
}

TEST_F(JobHandlerTest, TcpPortTakenByAnotherProgramIsTakenOnceItIsFree) {
    // Another program holds a port.
    std::uint16_t port = 0;
    // The system picks the port here too, and its number comes back in port.
    const int other = platform::ListenTcp(0, 1, port);
    ASSERT_GE(other, 0);
    ::setenv(kTcpPortVariable, std::to_string(port).c_str(), 1);

    handler_ = std::make_unique<TestJobHandler>();
    handler_->StartTcpIntake(MakeReadGate(handler_->StorageLimitedWarning()));
    // The failure has to be in the log before the other socket is closed. Otherwise the first
    // attempt might find the port free and no retry would be tested.
    EXPECT_TRUE(LogShows("TCP port " + std::to_string(port) + " cannot be opened"));
    ::close(other);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(TcpPortFile()); })) << "the intake never tried again";
    EXPECT_EQ(ReadFile(TcpPortFile()), std::to_string(port) + "\n");
    TcpClient client(port);
    ASSERT_TRUE(client.Send(Frame(GetRequest(kJobHandler, kProductInfo, names::FirmwareVersion.identifier))));
    EXPECT_TRUE(ResponseFor(client.ReceiveMessage(), kFirmwareVersionGuid).is_object());
    EXPECT_EQ(CountOf(Log(), "cannot be opened"), 1u) << "a failing port is logged once, not at every retry";
}

TEST_F(JobHandlerTest, StorageWarningFollowsTheJobFolder) {
    // Set before the handler exists, so the real disk of the test machine has no say in the first
    // measurement.
    platform::SetSimulatedFreeSpace(std::uint64_t{1} << 30);
    handler_ = std::make_unique<TestJobHandler>();
    auto recovery = handler_->StartStorageMonitor(std::make_unique<ChangeNotifyWatcher>(handler_->Factory(), 255));
    ASSERT_TRUE(recovery);
    // 12 MiB, the space above which a warning is taken back.
    EXPECT_EQ(recovery->GetValue(), 12582912u);
    EXPECT_FALSE(handler_->StorageLimitedWarning()->GetValue());
    // The figure is lowered before the file is written, so the measurement that the change in the
    // folder brings about already sees 1024 bytes.
    platform::SetSimulatedFreeSpace(1024);
    std::ofstream(root_ / "JobStore" / "page") << "x";
    EXPECT_TRUE(WaitUntil([&] { return handler_->StorageLimitedWarning()->GetValue(); }));
    // A new jobs root is measured at once.
    fs::create_directories(root_ / "Roomy");
    platform::SetSimulatedFreeSpace(std::uint64_t{1} << 30);
    // The measurement happens inside this call: the roomy figure has to be set before it, and the
    // warning can be checked after it without waiting.
    handler_->PathToJobs()->SetValue("/Roomy");
    EXPECT_FALSE(handler_->StorageLimitedWarning()->GetValue());
    // The simulated figure is shared by the whole process and would carry over into later tests.
    platform::SetSimulatedFreeSpace(std::nullopt);
}

TEST_F(JobHandlerTest, ShortStorageHoldsTcpReadsUntilSpaceIsBack) {
    ::setenv(kTcpPortVariable, "0", 1);
    platform::SetSimulatedFreeSpace(std::uint64_t{1} << 30);
    handler_ = std::make_unique<TestJobHandler>();
    handler_->StartTcpIntake(MakeReadGate(handler_->StorageLimitedWarning()));
    handler_->StartStorageMonitor(std::make_unique<ChangeNotifyWatcher>(handler_->Factory(), 255));
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(TcpPortFile()); }));
    const std::uint16_t port = *ParseTcpPort(ReadFile(TcpPortFile()).substr(0, ReadFile(TcpPortFile()).find('\n')));

    // At the threshold: the warning comes on.
    platform::SetSimulatedFreeSpace(10485760);
    // 10485760 is 10 MiB exactly, so the warning has to come on at equality and not only below it.
    std::ofstream(root_ / "JobStore" / "a") << "x";
    ASSERT_TRUE(WaitUntil([&] { return handler_->StorageLimitedWarning()->GetValue(); }));

    TcpClient client(port);
    ASSERT_TRUE(client.Connected());
    std::atomic<bool> released{false};
    // The flag is sampled at the moment the answer arrives. A false in the pair means that the
    // request was read while storage was still short.
    auto answer = std::async(std::launch::async, [&] {
        Json item = ResponseFor(client.ReceiveMessage(), kFirmwareVersionGuid);
        return std::make_pair(item, released.load());
    });
    ASSERT_TRUE(client.Send(Frame(GetRequest(kJobHandler, kProductInfo, names::FirmwareVersion.identifier))));

    // Between the thresholds nothing changes; above the recovery threshold
    // the warning goes and the held read goes on.
    platform::SetSimulatedFreeSpace(11 * 1024 * 1024);
    // 11 MiB lies between the 10 MiB that raise the warning and the 12 MiB that clear it. The
    // warning keeps its state there, so it does not flicker around a single limit.
    std::ofstream(root_ / "JobStore" / "b") << "x";
    // Set before the space grows: the other way round, a quick answer could arrive while the flag
    // is still false and fail a correct run. The next figure is one byte above the recovery
    // threshold of 12582912.
    released = true;
    platform::SetSimulatedFreeSpace(12582913);
    std::ofstream(root_ / "JobStore" / "c") << "x";
    auto [item, afterRelease] = answer.get();
    ASSERT_TRUE(item.is_object());
    EXPECT_TRUE(afterRelease) << "a read went through while storage was short";
    EXPECT_FALSE(handler_->StorageLimitedWarning()->GetValue());
    platform::SetSimulatedFreeSpace(std::nullopt);
}

TEST_F(JobHandlerTest, JobsRootFollowsTheStorageCardAndStoredPaths) {
    // The card folder has to exist before the handler is built, since the default path is chosen
    // at construction; without it the default is "/JobStore".
    fs::create_directories(root_ / "Storage_Card");
    handler_ = std::make_unique<TestJobHandler>();
    EXPECT_EQ(handler_->InternalPath()->GetValue(), "/Storage_Card/JobStore");
    EXPECT_EQ(handler_->PathToJobs()->GetValue(), "/Storage_Card/JobStore");
    EXPECT_TRUE(fs::is_directory(root_ / "Storage_Card" / "JobStore"));

    // A stored internal path becomes the default of "Path to Jobs" and the
    // folder made at start...
    handler_->InternalPath()->SetValue("/Elsewhere");
    // The assignment alone would build the new handler before destroying the old one, and both
    // would work on the same settings file. The explicit reset keeps them apart.
    handler_.reset();
    handler_ = std::make_unique<TestJobHandler>();
    EXPECT_EQ(handler_->PathToJobs()->GetValue(), "/Elsewhere");
    EXPECT_TRUE(fs::is_directory(root_ / "Elsewhere"));

    // ...and a stored "Path to Jobs" wins over both.
    handler_->PathToJobs()->SetValue("/Mine");
    handler_.reset();
    handler_ = std::make_unique<TestJobHandler>();
    EXPECT_EQ(handler_->PathToJobs()->GetValue(), "/Mine");
    // Setting "Path to Jobs" leaves the internal path as it was; the influence runs one way only.
    EXPECT_EQ(handler_->InternalPath()->GetValue(), "/Elsewhere");

    const std::string settings = ReadFile(root_ / "Store" / "JobHandlerProperties.ini");
    // A warning is a measurement and the version belongs to the running program. If they were
    // stored, a restart could bring back outdated values.
    EXPECT_EQ(settings.find(names::StorageLimitedWarning.identifier), std::string::npos);
    EXPECT_EQ(settings.find(names::FirmwareVersion.identifier), std::string::npos);
}

}  // namespace job_handler_test
