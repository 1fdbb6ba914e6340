/*
 * Sends framed JSON property messages over TCP and in-memory loopbacks and checks what each kind
 * of connection may do to the session's properties. The fixture registers one handler factory with
 * a manager. A stream whose id was given to that factory may set properties and publish values,
 * while other connections may only read. A frame passes from the client through the manager to the
 * handler, and its effect shows in the reply, the property values or the log. The last test calls
 * the vetting function directly, without a connection.
 */
#include "jobhandler/property_message_handler.h"

#include <gtest/gtest.h>

#include "framework/protocol_message.h"
#include "intake_rig.h"
#include "jobhandler/data_handler_manager.h"
#include "jobhandler/listener_job_source.h"
#include "jobhandler/loopback_stream.h"
#include "jobhandler/peek_stream.h"
#include "jobhandler/tcp_listener.h"

using namespace intake_test;
namespace names = vocabulary::properties;

namespace property_message_handler_test {

const std::string kJobHandler = vocabulary::components::JobHandler.identifier;
const std::string kEngine = vocabulary::components::FirmwareDriver.identifier;
const std::string kPrintOperations = vocabulary::groups::PrintOperations.identifier;
const std::string kGeneral = vocabulary::groups::General.identifier;
// Messages name a property by its group id and its own id, joined with a colon. kPageWidth below
// holds only the property's own id, so its uses in messages put the group in front.
const std::string kPathGuid = kPrintOperations + ":" + names::PathToJobs.identifier;
const std::string kPeriodGuid = kGeneral + ":" + names::PropertyPublishingPeriod.identifier;
const std::string kPageWidth = "9E532F48-E1DF-4A5A-BF13-C51B8B5B0E83";

// Reads frames from the near end of a loopback, as a device opener would.
Json ReadMessage(LoopbackStream& loopback) {
    std::string bytes;
    // The count is the total wanted in the buffer, not an additional amount, so a read that
    // already brought part of the body is not asked for again. A closed or failed read ends the
    // wait with false.
    auto fill = [&](std::size_t count) {
        char buffer[4096];
        while (bytes.size() < count) {
            std::int32_t n = loopback.Read(buffer, sizeof buffer);
            if (n <= 0) return false;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    };
    if (!fill(20)) return nullptr;
    std::uint32_t n = 0;
    // The body length stands in header bytes 16 to 19, lowest byte first: 2C 01 00 00 gives 44 +
    // 256 = 300. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into
    // the higher bits.
    for (int i = 0; i < 4; ++i) n |= std::uint32_t(static_cast<unsigned char>(bytes[16 + i])) << (8 * i);
    // With a length of 300 this waits for 320 bytes in total. Whatever was read beyond that is
    // dropped with the local buffer, so a caller should expect one reply at a time.
    if (!fill(20 + n)) return nullptr;
    // Parsing without exceptions gives a discarded value for bad JSON, and the early returns give
    // null. Neither is an object, so the is_object checks catch both.
    return Json::parse(bytes.substr(20, n), nullptr, false);
}

class PropertyFrames : public ::testing::Test {
protected:
    void SetUp() override {
        rig_ = std::make_unique<ComponentRig>();
        manager_ = std::make_shared<DataHandlerManager>(rig_->session, rig_->factory, rig_->log, 252);
    }
    // Taken down in the reverse order of building: the source was given the manager, and the
    // manager was built from the rig's session, factory and log. The test's own clients and
    // loopbacks are gone by then, being locals of the test body.
    void TearDown() override {
        source_.reset();
        manager_.reset();
        rig_.reset();
    }
    // TCP intake with the property-message factory; returns the port.
    std::uint16_t StartTcp() {
        manager_->RegisterHandler(std::make_unique<PropertyMessageHandlerFactory>(rig_->log));
        // Port 0 lets the system pick a free port, so the tests don't depend on a fixed one.
        // BoundPort then tells the client where to connect.
        auto listener = std::make_shared<TcpListener>(0, 10);
        source_ = std::make_unique<ListenerJobSource>(listener, manager_, rig_->factory);
        return listener->BoundPort();
    }
    // A trusted link (as the hub link is) over a loopback.
    std::unique_ptr<LoopbackStream> StartTrustedLink() {
        auto loopback = std::make_unique<LoopbackStream>();
        auto peek = std::make_shared<PeekStream>(loopback->FarEnd());
        // The peek stream must exist before the factory, because its id is what marks this one
        // connection as allowed to write. The factory is registered before Submit so that it can
        // be chosen for the stream.
        manager_->RegisterHandler(std::make_unique<PropertyMessageHandlerFactory>(rig_->log, peek->Id()));
        manager_->Submit(peek);
        return loopback;
    }

    std::unique_ptr<ComponentRig> rig_;
    std::shared_ptr<DataHandlerManager> manager_;
    std::unique_ptr<ListenerJobSource> source_;
};

TEST_F(PropertyFrames, TcpPeerReadsOwnPropertiesAndOthersAreNotFound) {
    TcpClient client(StartTcp());
    ASSERT_TRUE(client.Connected());
    Json request = GetRequest(kJobHandler, kPrintOperations, names::PathToJobs.identifier);
    // Both requests travel in one message, so the single reply must carry a success and a failure
    // side by side. The unknown property must not spoil the answer for the known one.
    request["PropertyGetRequests"].push_back({{"Component", kEngine}, {"GUID", kPrintOperations + ":" + kPageWidth}});
    ASSERT_TRUE(client.Send(Frame(request)));
    Json reply = client.ReceiveMessage();
    Json own = ResponseFor(reply, kPathGuid);
    ASSERT_TRUE(own.is_object()) << reply.dump();
    EXPECT_EQ(own["Status"], "Successful");
    EXPECT_EQ(own["Value"], "/JobStore");
    EXPECT_EQ(own["ComponentString"], "Job Handler");
    Json other = ResponseFor(reply, kPrintOperations + ":" + kPageWidth);
    ASSERT_TRUE(other.is_object()) << reply.dump();
    EXPECT_EQ(other["Status"], "Property Not Found");
    EXPECT_EQ(other["Component"], kEngine);

    // A second frame on the same connection is recognised afresh.
    ASSERT_TRUE(client.Send(Frame(GetRequest(kJobHandler, kGeneral, names::PropertyPublishingPeriod.identifier))));
    Json second = ResponseFor(client.ReceiveMessage(), kPeriodGuid);
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(second["Value"], "500");
}

TEST_F(PropertyFrames, TcpPeerCannotSetOrSubscribe) {
    TcpClient client(StartTcp());
    // The set goes first on the same connection, so had it been accepted, the path in the later
    // get-all answer would be "/" and not "/JobStore".
    ASSERT_TRUE(client.Send(Frame(SetRequest(kJobHandler, kPrintOperations, names::PathToJobs.identifier, "/"))));
    // One message holds a refused key and an allowed one. Refusal works key by key: the
    // subscription is dropped and the get-all is still answered.
    Json getAll = {{"SubscribeAllCurrentAndNewProperties", true}, {"GetAllProperties", true}};
    ASSERT_TRUE(client.Send(Frame(getAll)));
    // Without the refusal the session would first send all its properties
    // to a new subscriber; the first frame must be the get-all answer.
    Json reply = client.ReceiveMessage();
    ASSERT_TRUE(reply.is_object());
    EXPECT_TRUE(reply.contains("GetAllPropertiesResponse")) << reply.dump();
    Json path = ResponseFor(reply, kPathGuid);
    ASSERT_TRUE(path.is_object());
    EXPECT_EQ(path["Value"], "/JobStore");
    EXPECT_EQ(rig_->pathToJobs->GetValue(), "/JobStore");
    EXPECT_FALSE(rig_->session->HasConnection());
    EXPECT_TRUE(rig_->LogShows("Refused PropertySetRequests"));
    EXPECT_TRUE(rig_->LogShows("Refused SubscribeAllCurrentAndNewProperties"));
}

TEST_F(PropertyFrames, TcpPeerCannotForgeAnotherComponentsValues) {
    TcpClient client(StartTcp());
    // The entry has the same fields as the values published over the permitted link further down,
    // so it is refused for the connection it came by and not for its shape.
    Json forged = {{"PropertyGetResponses",
                    Json::array({{{"Component", kEngine},
                                  {"ComponentString", "Firmware Driver"},
                                  {"GUID", kPrintOperations + ":" + kPageWidth},
                                  {"GroupString", "Print Operations"},
                                  {"NameString", "Page Width in Dots"},
                                  {"Status", "Successful"},
                                  {"Value", "1"}}})}};
    ASSERT_TRUE(client.Send(Frame(forged)));
    EXPECT_TRUE(rig_->LogShows("Refused PropertyGetResponses"));
}

TEST_F(PropertyFrames, TrustedLinkSetsAndSkipsOnlyTheValueItsPropertyCannotTake) {
    auto link = StartTrustedLink();
    // "abc" is no number, so the publishing period cannot take it. It stands before the valid path
    // entry, which shows that a failed entry does not end the handling of the rest.
    Json set = SetRequest(kJobHandler, kGeneral, names::PropertyPublishingPeriod.identifier, "abc");
    set["PropertySetRequests"].push_back({{"Component", kJobHandler}, {"GUID", kPathGuid}, {"Value", "/Jobs2"}});
    const std::string frame = Frame(set);
    ASSERT_EQ(link->Write(frame.data(), static_cast<std::int32_t>(frame.size())), (std::int32_t)frame.size());
    // The set is handled apart from this thread, so the test polls for its effect. The period is
    // checked only after the later entry has been applied.
    ASSERT_TRUE(WaitUntil([&] { return rig_->pathToJobs->GetValue() == "/Jobs2"; }));
    EXPECT_EQ(rig_->session->PeriodProperty()->GetValue(), 500u);
    EXPECT_TRUE(rig_->LogShows("Skipped set of " + kPeriodGuid));

    // The link goes on: a later request is answered.
    const std::string get = Frame(GetRequest(kJobHandler, kPrintOperations, names::PathToJobs.identifier));
    link->Write(get.data(), static_cast<std::int32_t>(get.size()));
    Json reply = ReadMessage(*link);
    Json path = ResponseFor(reply, kPathGuid);
    ASSERT_TRUE(path.is_object()) << reply.dump();
    EXPECT_EQ(path["Value"], "/Jobs2");
}

TEST_F(PropertyFrames, TrustedLinkSkipsOnlyTheAnsweredValueAProxyCannotTake) {
    // Two proxies of the print engine's properties, as typed gets make them.
    auto width = std::dynamic_pointer_cast<UIntProperty>(
        rig_->session->RegisterRemoteProxy(kEngine, MakeUIntProperty(300, kPageWidth, "Page Width in Dots",
                                                                     kPrintOperations, "Print Operations")));
    auto removal = std::dynamic_pointer_cast<StringProperty>(rig_->session->RegisterRemoteProxy(
        kEngine, MakeStringProperty("", "D3088747-DC7A-4563-9687-186B1BBBA5D5", "Folder To Remove",
                                    kPrintOperations, "Print Operations")));
    // The casts give null if the session returns a proxy of another type, and the test stops here
    // before using one.
    ASSERT_TRUE(width && removal);
    auto link = StartTrustedLink();
    auto item = [&](const std::string& guid, const std::string& value) {
        return Json{{"Component", kEngine}, {"ComponentString", "Firmware Driver"}, {"GUID", guid},
                    {"GroupString", "Print Operations"}, {"NameString", "x"}, {"Status", "Successful"},
                    {"Value", value}};
    };
    // The value the number proxy cannot take comes first again. The string proxy's new value then
    // proves that the rest of the message was still applied, while the width keeps its initial
    // 300.
    Json publication = {{"PropertyGetResponses",
                         Json::array({item(kPrintOperations + ":" + kPageWidth, "wide"),
                                      item(kPrintOperations + ":D3088747-DC7A-4563-9687-186B1BBBA5D5", "/J/{A}")})}};
    const std::string frame = Frame(publication);
    link->Write(frame.data(), static_cast<std::int32_t>(frame.size()));
    ASSERT_TRUE(WaitUntil([&] { return removal->GetValue() == "/J/{A}"; }));
    EXPECT_EQ(width->GetValue(), 300u);
    EXPECT_TRUE(rig_->LogShows("Skipped value \"wide\""));
}

TEST_F(PropertyFrames, DeviceOpenReadsLikeATcpPeer) {
    // No stream id is passed here, unlike in StartTrustedLink. The transport is the same loopback,
    // so the difference in rights comes from the id alone.
    manager_->RegisterHandler(std::make_unique<PropertyMessageHandlerFactory>(rig_->log));
    LoopbackStream open;
    manager_->Submit(std::make_shared<PeekStream>(open.FarEnd()));
    const std::string set = Frame(SetRequest(kJobHandler, kPrintOperations, names::PathToJobs.identifier, "/x"));
    const std::string get = Frame(GetRequest(kJobHandler, kPrintOperations, names::PathToJobs.identifier));
    open.Write(set.data(), static_cast<std::int32_t>(set.size()));
    open.Write(get.data(), static_cast<std::int32_t>(get.size()));
    // Both frames are already written, and the first reply read must answer the get. A set that
    // had worked would show "/x" in it.
    Json path = ResponseFor(ReadMessage(open), kPathGuid);
    ASSERT_TRUE(path.is_object());
    EXPECT_EQ(path["Value"], "/JobStore");
}

TEST(VetPropertyMessage, UntrustedConnectionsKeepOnlyRequestsToRead) {
    ProtocolMessage message;
    ASSERT_TRUE(message.SetText(
        R"({"PropertyGetRequests": [], "GetAllProperties": true, "PropertySetRequests": [],)"
        R"( "PropertySubscribeRequests": [], "SubscribeAllCurrentAndNewProperties": true,)"
        R"( "PropertyGetResponses": [], "GetAllPropertiesResponse": true, "GetAllPropertiesInGroupResponse": true})"));
    ProtocolMessage trustedCopy;
    // Vetting removes keys from the message it is given, so the copy for the second call has to be
    // made before the first.
    ASSERT_TRUE(trustedCopy.SetText(message.Text()));

    auto lines = VetPropertyMessage(message, false, 7, nullptr);
    // One line comes back for each refused key: of the eight keys in the text, two are requests to
    // read and stay, which leaves six.
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_TRUE(message.Has("PropertyGetRequests"));
    EXPECT_TRUE(message.Has("GetAllProperties"));
    for (const char* key : {"PropertySetRequests", "PropertySubscribeRequests", "SubscribeAllCurrentAndNewProperties",
                            "PropertyGetResponses", "GetAllPropertiesResponse", "GetAllPropertiesInGroupResponse"})
        EXPECT_FALSE(message.Has(key)) << key;

    // With the flag true the same text yields no lines and keeps its set requests, so the removals
    // above depend on the flag and not on the content.
    EXPECT_TRUE(VetPropertyMessage(trustedCopy, true, 7, nullptr).empty());
    EXPECT_TRUE(trustedCopy.Has("PropertySetRequests"));
}

}  // namespace property_message_handler_test
