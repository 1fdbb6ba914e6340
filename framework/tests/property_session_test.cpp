// The property session against an in-memory connection: serving requests,
// publishing by ticks, and the client half with its proxies.
#include "framework/property_session.h"

#include <gtest/gtest.h>

#include <future>

#include "framework/property_file_component.h"
#include "framework/property_vocabulary.h"
#include "session_test_support.h"

namespace property_session_test {

using namespace test_support;
namespace names = vocabulary::properties;

// Properties are addressed as "group:property". kGroup holds name and count and also the session's
// own publishing period, as the first test shows, while kOps holds color alone.
const std::string kGroup = "99A61D40-20CE-41EA-A579-EB92C6ED94C6";
const std::string kOps = "6883533A-B81A-40AD-8F1A-722A99A3AB41";
// kMine is the component under which the local properties answer; kEngine stands for the peer, so
// a request naming it finds nothing in the local store.
const std::string kMine = names::PrintSpoolerEntry.identifier;
const std::string kEngine = vocabulary::components::FirmwareDriver.identifier;
const std::string kColor = "CCCCCCCC-0000-0000-0000-00000000000C";
const std::string kName = "AAAAAAAA-0000-0000-0000-00000000000A";
const std::string kCount = "BBBBBBBB-0000-0000-0000-00000000000B";

// The test takes the place of the session's reader through Deliver and of its clock through ticks,
// then reads from link what the session wrote. SetUp neither connects nor starts publishing, so
// write 0 on link is whatever the test causes first. Several tests count on that when they use
// fixed write indexes.
class PropertySessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<PropertyFileComponent>(factory, 251, 251, L"/Store/S.ini", L"/Store/SO.ini");
        // The value of entry is what messages carry as ComponentString, and its identifier is
        // their Component. The same object goes to the store and to the session.
        entry = MakeStringProperty(names::PrintSpoolerEntry, "Print Spooler");
        store->Register(entry);
        name = MakeStringProperty("spooler name", kName, "Name", kGroup, "General");
        count = MakeUIntProperty(3, kCount, "Count", kGroup, "General");
        // Red 255, green 0 and blue 1 give three different bytes, so the value text 255 * 65536 +
        // 0 * 256 + 1 = 16711681 would show a swap of red and blue.
        color = MakeColorProperty(ColorValue{255, 0, 1}, kColor, "Colour", kOps, "Print Operations");
        for (auto& p : std::vector<std::shared_ptr<Property>>{name, count, color}) store->AddLocalProperty(p);
        session = MakePropertySession(store, factory, 251, entry);
        store->AttachSession(session);
        // The manual ticks go in before publishing can start, so a test can count the ticks up to
        // a message exactly.
        ticks.Install(*session);
    }
    // Members are destroyed in reverse order of declaration, which would take ticks away before
    // the session it was installed in. Resetting here ends the session first, while the store,
    // link and ticks still exist.
    void TearDown() override {
        session.reset();
        store.reset();
    }

    void StartPublishing() {
        session->StartPublishing();
        ASSERT_TRUE(ticks.Started());
    }
    // Connects and publishes the first period, which carries every property.
    void ConnectAndDrain(std::uint32_t periodMs = 1000) {
        // The period is set before publishing starts because a later change would take effect only
        // after the next message.
        session->PeriodProperty()->SetValue(periodMs);
        session->Connect(link);
        StartPublishing();
        // Connect has already written its own message by now, so the count is taken afterwards.
        // The loop then waits for the first publication, which empties the queue of changes left
        // by SetUp; what a test changes next stands alone in the following message.
        const std::size_t before = link->WriteCount();
        while (link->WriteCount() == before) ASSERT_TRUE(ticks.Tick());
    }
    // Sends a message and lets the session handle it as its reader would.
    int Deliver(const json& message) {
        // link carries both directions: the message goes in here, and the answer appears among its
        // captured writes. The result is 1 for a message that was handled and 0 when the stream
        // can no longer be read. No earlier Connect is needed, since an answer goes to the stream
        // the request came from.
        link->Send(message);
        return session->HandleStream(link);
    }
    // Needs at least one write before it, since the index is the count less one.
    std::optional<json> Last() { return link->Written(link->WriteCount() - 1); }

    // Declared first, so it is constructed before the store with its /Store paths and destroyed
    // after it.
    DeviceRoot root;
    std::shared_ptr<ThreadFactory> factory = std::make_shared<ThreadFactory>(253);
    std::shared_ptr<PropertyFileComponent> store;
    std::shared_ptr<StringProperty> entry, name;
    std::shared_ptr<UIntProperty> count;
    std::shared_ptr<ColorProperty> color;
    // The fixture holds the owning pointer that keeps the session alive: resetting it is enough to
    // end the session and send the disconnect message.
    std::shared_ptr<PropertySession> session;
    std::shared_ptr<CapturingStream> link = std::make_shared<CapturingStream>();
    ManualTicks ticks;
};

TEST_F(PropertySessionTest, ConnectSendsEveryLocalPropertyAsOneMessage) {
    session->Connect(link);
    // The message is written by Connect itself; publishing has not been started and no tick has
    // run.
    auto dump = link->Written(0);
    ASSERT_TRUE(dump);
    std::map<std::string, json> byGuid;
    for (const auto& item : (*dump)["PropertyGetResponses"]) byGuid[item["GUID"]] = item;
    // Checked before the lookup below, because operator[] on a map would quietly insert an empty
    // item for a missing key.
    ASSERT_TRUE(byGuid.count(kOps + ":" + kColor));
    const json& item = byGuid[kOps + ":" + kColor];
    EXPECT_EQ(item["Value"], std::to_string(255 * 65536 + 1));
    EXPECT_EQ(item["Status"], "Successful");
    EXPECT_EQ(item["Component"], kMine);
    EXPECT_EQ(item["ComponentString"], "Print Spooler");
    EXPECT_EQ(item["GroupString"], "Print Operations");
    EXPECT_EQ(item["NameString"], "Colour");
    // These properties were not added by SetUp; the session and the store bring them along, and
    // they must be in the message too.
    for (const auto& p : {names::PropertyPublishingPeriod, names::NameOfPropertyFile, names::StoreProperties})
        EXPECT_TRUE(byGuid.count(std::string(p.group.identifier) + ":" + p.identifier)) << p.name;
    // 500 is the period that applies when nobody has set one.
    EXPECT_EQ(byGuid[std::string(kGroup) + ":" + names::PropertyPublishingPeriod.identifier]["Value"], "500");
}

// An empty property identifier asks for a whole group. A single property that is missing gets an
// item with an error status, whereas a group without properties gets an answer with an empty list,
// so the requester hears back in both cases.
TEST_F(PropertySessionTest, GetRequestsAreAnsweredFromTheLocalRegistry) {
    struct Case {
        const char* name;
        json requests;
        std::vector<std::string> values;
        std::vector<std::string> statuses;
    };
    const std::vector<Case> cases = {
        {"found", {Request(kMine, kGroup, kName)}, {"spooler name"}, {"Successful"}},
        {"not found echoes the request",
         {Request(kEngine, kGroup, "missing")},
         {"Invalid Value"},
         {"Property Not Found"}},
        {"a whole group", {Request(kMine, kOps, "")}, {"16711681"}, {"Successful"}},
        {"a group without properties", {Request(kMine, "no such group", "")}, {}, {}},
        {"several in order",
         {Request(kMine, kGroup, kCount), Request(kMine, kGroup, "nope"), Request(kMine, kGroup, kName)},
         {"3", "Invalid Value", "spooler name"},
         {"Successful", "Property Not Found", "Successful"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = link->WriteCount();
        EXPECT_EQ(Deliver({{"PropertyGetRequests", c.requests}}), 1);
        auto answer = link->Written(before);
        ASSERT_TRUE(answer);
        // The empty group has no values to compare, so this check is what tells an empty list from
        // a missing one; operator[] would yield null for a missing key.
        ASSERT_TRUE((*answer)["PropertyGetResponses"].is_array());
        EXPECT_EQ(Values(*answer), c.values);
        std::vector<std::string> statuses;
        for (const auto& item : (*answer)["PropertyGetResponses"]) statuses.push_back(item["Status"]);
        EXPECT_EQ(statuses, c.statuses);
    }
    // Index 1 is the answer to the second case, since each case writes exactly one message and
    // nothing was written before the loop. Moving or inserting cases ahead of it changes this
    // index.
    auto notFound = link->Written(1);
    const json& item = (*notFound)["PropertyGetResponses"][0];
    EXPECT_EQ(item["Component"], kEngine);
    EXPECT_EQ(item["GUID"], kGroup + ":missing");
    EXPECT_EQ(item["NameString"], "Unknown Property");
    EXPECT_EQ(item["GroupString"], "Unknown Group");
}

// The answer shows the new name, so sets are applied before gets are read. A value that does not
// parse leaves count at 3 and an unknown property is passed over; neither stops the other items
// nor adds one to the answer.
TEST_F(PropertySessionTest, SetRequestsApplyBeforeGetsInTheSameMessage) {
    const std::size_t before = link->WriteCount();
    json message = {
        {"PropertySetRequests",
         {{{"Component", kMine}, {"GUID", kGroup + ":" + kName}, {"Value", "with \"quotes\" and \\"}},
          {{"Component", kMine}, {"GUID", kGroup + ":" + kCount}, {"Value", "not a number"}},
          {{"Component", kMine}, {"GUID", kGroup + ":unknown"}, {"Value", "x"}}}},
        {"PropertyGetRequests", {Request(kMine, kGroup, kName), Request(kMine, kGroup, kCount)}}};
    EXPECT_EQ(Deliver(message), 1);
    EXPECT_EQ(name->GetValue(), "with \"quotes\" and \\");
    EXPECT_EQ(count->GetValue(), 3u);
    auto answer = link->Written(before);
    ASSERT_TRUE(answer);
    EXPECT_EQ(Values(*answer), (std::vector<std::string>{"with \"quotes\" and \\", "3"}));
    // Set requests alone get no answer.
    EXPECT_EQ(Deliver({{"PropertySetRequests", {{{"Component", kMine}, {"GUID", kGroup + ":" + kCount}, {"Value", "9"}}}}}), 1);
    EXPECT_EQ(count->GetValue(), 9u);
    // Still one write more than at the start: the answer to the first message. The second message
    // held only a set.
    EXPECT_EQ(link->WriteCount(), before + 1);
}

// A line break is refused on receipt and the old value stays, although quotes and backslashes are
// accepted. The sending side does not filter: SendSetRequest passes a line break on unchanged.
TEST_F(PropertySessionTest, ASetRequestThatWouldBreakTheSettingsFileIsRefused) {
    Deliver({{"PropertySetRequests",
              {{{"Component", kMine}, {"GUID", kGroup + ":" + kName}, {"Value", "two\nlines"}}}}});
    EXPECT_EQ(name->GetValue(), "spooler name");
}

TEST_F(PropertySessionTest, ASubscribeRequestResendsEverythingThenAnswersAndMovesPublishing) {
    session->Connect(link);
    auto other = std::make_shared<CapturingStream>();
    other->Send({{"PropertySubscribeRequests", {Request(kMine, kGroup, kName)}}});
    // The request arrives on a stream the session was not connected to. Write 0 there is the full
    // set of properties and write 1 the answer to the request itself, in that order.
    EXPECT_EQ(session->HandleStream(other), 1);
    auto dump = other->Written(0);
    auto answer = other->Written(1);
    ASSERT_TRUE(dump && answer);
    EXPECT_GT((*dump)["PropertyGetResponses"].size(), 5u);
    EXPECT_EQ(Values(*answer), std::vector<std::string>{"spooler name"});
    // Publications now go to the subscriber's stream.
    StartPublishing();
    name->SetValue("moved");
    // The old connection's count must stay as it is while ticks bring the first publication to the
    // new stream, which already has two writes.
    const std::size_t before = link->WriteCount();
    while (other->WriteCount() == 2) ASSERT_TRUE(ticks.Tick());
    EXPECT_EQ(link->WriteCount(), before);
}

TEST_F(PropertySessionTest, GetAllIsAnsweredWithEveryPropertyAndMarked) {
    const std::size_t before = link->WriteCount();
    Deliver({{"GetAllProperties", true}});
    auto answer = link->Written(before);
    ASSERT_TRUE(answer);
    // The mark matters to the receiving client: a marked answer completes a get-all request and
    // leaves requests for single properties waiting.
    EXPECT_EQ((*answer)["GetAllPropertiesResponse"], true);
    PropertyList all;
    store->CollectAll(all);
    EXPECT_EQ((*answer)["PropertyGetResponses"].size(), all.size());
}

// Each case first sends a readable message on a fresh stream and gets 1, so the 0 that follows
// comes from the bad bytes alone. Valid JSON is not enough: an array at the top level ends reading
// too.
TEST_F(PropertySessionTest, AFrameThatCannotBeReadEndsReadingTheStream) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c : std::vector<Case>{{"text is an array", BuildFrame("[1, 2, 3]")},
                                           {"text is not JSON", BuildFrame("{\"a\": ")},
                                           {"cut short", BuildFrame("{}").substr(0, 12)}}) {
        SCOPED_TRACE(c.name);
        auto stream = std::make_shared<CapturingStream>();
        stream->Send({{"PropertyGetRequests", json::array()}});
        EXPECT_EQ(session->HandleStream(stream), 1);
        stream->SendBytes(c.bytes);
        // After closing, the rest of the cut frame can no longer arrive.
        stream->Close();
        EXPECT_EQ(session->HandleStream(stream), 0);
    }
}

struct PeriodCase {
    std::uint32_t periodMs;
    int ticks;
};

// GoogleTest finds PrintTo through the argument's namespace, so it must stay beside PeriodCase.
// Without it, a failing case would be shown as raw bytes.
void PrintTo(const PeriodCase& c, std::ostream* out) { *out << c.periodMs << " ms"; }

// The base fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class PublishingPeriodTest : public PropertySessionTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(PublishingPeriodTest, AMessageGoesOutEveryPeriodCountedInTicks) {
    session->PeriodProperty()->SetValue(GetParam().periodMs);
    session->Connect(link);
    StartPublishing();
    for (int period = 0; period < 3; ++period) {
        name->SetValue("value " + std::to_string(period));
        const std::size_t before = link->WriteCount();
        // Runs for the ticks that must stay silent. With 4 ticks per period these are ticks 1 to
        // 3, and the fourth, below, sends; with 1 tick the loop body never runs and each tick
        // sends.
        for (int tick = 1; tick < GetParam().ticks; ++tick) {
            ASSERT_TRUE(ticks.Tick());
            EXPECT_EQ(link->WriteCount(), before) << "tick " << tick << " of period " << period;
        }
        ASSERT_TRUE(ticks.Tick());
        ASSERT_EQ(link->WriteCount(), before + 1) << "period " << period;
    }
}

// The expected counts equal the period divided by 250, rounded down, but at least 1: 1000 gives 4,
// 600 gives 2, and 100 and 0 both give 1. The name generator uses only letters and digits, as test
// names require, and stays unique while the periods differ.
INSTANTIATE_TEST_SUITE_P(PropertySession, PublishingPeriodTest,
                         ::testing::Values(PeriodCase{500, 2}, PeriodCase{600, 2}, PeriodCase{1000, 4},
                                           PeriodCase{250, 1}, PeriodCase{100, 1}, PeriodCase{0, 1}),
                         [](const auto& info) { return std::to_string(info.param.periodMs) + "ms"; });

TEST_F(PropertySessionTest, ANewPeriodTakesEffectAfterTheNextMessage) {
    ConnectAndDrain(500);
    session->PeriodProperty()->SetValue(1000);
    // The old period of 500 still counts for this message, so it goes out after 2 ticks. The
    // change of the period is itself the pending change that causes it.
    std::size_t before = link->WriteCount();
    ASSERT_TRUE(ticks.Tick());
    ASSERT_TRUE(ticks.Tick());
    EXPECT_EQ(link->WriteCount(), before + 1);
    name->SetValue("later");
    before = link->WriteCount();
    // The new period of 1000 means 4 ticks: three stay silent and the fourth sends.
    for (int tick = 0; tick < 3; ++tick) ASSERT_TRUE(ticks.Tick());
    EXPECT_EQ(link->WriteCount(), before);
    ASSERT_TRUE(ticks.Tick());
    EXPECT_EQ(link->WriteCount(), before + 1);
}

TEST_F(PropertySessionTest, EachChangeOfAPeriodStandsInItsMessageWithTheValueAsItGoesOut) {
    ConnectAndDrain(1000);
    // Three changes take up ticks 1 to 3 of a 4-tick period. Two more follow before the fourth
    // tick, which makes five queued changes in one message.
    for (const char* value : {"one", "two", "three"}) {
        name->SetValue(value);
        ASSERT_TRUE(ticks.Tick());
    }
    name->SetValue("four");
    name->SetValue("five");
    ASSERT_TRUE(ticks.Tick());
    auto message = Last();
    ASSERT_TRUE(message);
    // Repeated changes are not merged, so there are five items, and each value is read when the
    // message is built, hence "five" throughout.
    EXPECT_EQ(Values(*message), (std::vector<std::string>{"five", "five", "five", "five", "five"}));
}

// A value that went out in a subscriber's first message is never followed by
// an older one: a peer acting on each value it hears (the job handler removes
// the folder the engine names) would act on the old value twice.
TEST_F(PropertySessionTest, APublicationNeverTellsAnOlderValueThanASubscribeAnswerBeforeIt) {
    ConnectAndDrain(1000);
    name->SetValue("named");
    // One tick of four: the change to "named" is queued but not yet published when the value is
    // cleared and the subscribe request arrives.
    ASSERT_TRUE(ticks.Tick());
    name->SetValue("");
    EXPECT_EQ(Deliver({{"PropertySubscribeRequests", {Request(kMine, kGroup, kName)}}}), 1);
    // The count is taken after the subscribe answer, so the loop ends at the publication that
    // carries the queued changes, the one that could bring back "named".
    const std::size_t before = link->WriteCount();
    while (link->WriteCount() == before) ASSERT_TRUE(ticks.Tick());
    std::vector<std::string> heard;
    // Starts from write 0, so the history holds the name from the connect message, the first
    // publication, the subscribe answer and the last publication in the order a peer hears them.
    for (std::size_t i = 0; i < link->WriteCount(); ++i) {
        auto written = link->Written(i);
        ASSERT_TRUE(written);
        for (const auto& item : written->value("PropertyGetResponses", json::array()))
            if (item.value("GUID", "") == kGroup + ":" + kName) heard.push_back(item.value("Value", ""));
    }
    ASSERT_GE(heard.size(), 2u);
    const auto firstEmpty = std::find(heard.begin(), heard.end(), "");
    ASSERT_NE(firstEmpty, heard.end());
    EXPECT_EQ(std::find(firstEmpty, heard.end(), "named"), heard.end()) << ::testing::PrintToString(heard);
}

TEST_F(PropertySessionTest, PeriodicPropertiesGoOutEveryPeriodAndGoneOnesOnce) {
    auto periodic = MakeStringProperty("tick tock", "PERIODIC", "Periodic", kGroup, "General");
    // Adding the same key twice must not double the item: the message below has exactly two, one
    // periodic and one for the property that is gone.
    session->AddPeriodicKey({kGroup, "PERIODIC"});
    session->AddPeriodicKey({kGroup, "PERIODIC"});
    store->Register(periodic);
    ConnectAndDrain(250);
    store->AnnouncePropertyGone(count);
    ASSERT_TRUE(ticks.Tick());
    auto first = Last();
    ASSERT_TRUE(first);
    ASSERT_EQ((*first)["PropertyGetResponses"].size(), 2u);
    EXPECT_EQ((*first)["PropertyGetResponses"][0]["Value"], "tick tock");
    EXPECT_EQ((*first)["PropertyGetResponses"][1]["Status"], "Property No Longer Available");
    // The notice that a property is gone still carries its last value.
    EXPECT_EQ((*first)["PropertyGetResponses"][1]["Value"], "3");
    // Changing a periodic property queues nothing extra.
    periodic->SetValue("changed");
    ASSERT_TRUE(ticks.Tick());
    auto second = Last();
    ASSERT_TRUE(second);
    // Only one item: the notice for count is not repeated, and the periodic item shows the changed
    // value without a second entry for the change.
    EXPECT_EQ(Values(*second), std::vector<std::string>{"changed"});
}

TEST_F(PropertySessionTest, The500thPendingChangeIsDropped) {
    ConnectAndDrain(250);
    // No tick runs during the loop, so the 600 changes pile up in one period. The queue takes 499
    // and drops the remaining 101.
    for (std::uint32_t i = 1; i <= 600; ++i) count->SetValue(i);
    ASSERT_TRUE(ticks.Tick());
    auto message = Last();
    ASSERT_TRUE(message);
    EXPECT_EQ((*message)["PropertyGetResponses"].size(), 499u);
}

TEST_F(PropertySessionTest, WithoutAConnectionChangesAreDroppedAndConnectSendsCurrentValues) {
    session->PeriodProperty()->SetValue(250);
    StartPublishing();
    name->SetValue("while nobody listens");
    // These ticks use up the pending changes although there is nowhere to send them. If they
    // stayed queued, a second write would follow the connect message and the last check would
    // fail.
    ASSERT_TRUE(ticks.Tick());
    ASSERT_TRUE(ticks.Tick());
    session->Connect(link);
    auto dump = link->Written(0);
    ASSERT_TRUE(dump);
    const auto values = Values(*dump);
    EXPECT_NE(std::find(values.begin(), values.end(), "while nobody listens"), values.end());
    ASSERT_TRUE(ticks.Tick());
    ASSERT_TRUE(ticks.Tick());
    EXPECT_EQ(link->WriteCount(), 1u);
}

TEST_F(PropertySessionTest, AFailedPublicationStopsPublishingUntilTheNextConnect) {
    ConnectAndDrain(250);
    link->FailWrites(true);
    name->SetValue("lost");
    // The write fails inside this tick. The session then gives up its connection, so restoring the
    // stream alone does not resume publishing.
    ASSERT_TRUE(ticks.Tick());
    link->FailWrites(false);
    name->SetValue("not sent either");
    const std::size_t before = link->WriteCount();
    ASSERT_TRUE(ticks.Tick());
    EXPECT_EQ(link->WriteCount(), before);
    EXPECT_FALSE(session->HasConnection());
    // 0 means nothing was sent, where a successful send gives 1.
    EXPECT_EQ(session->SendSetRequest(kEngine, kOps, "X", "y"), 0);
    session->Connect(link);
    name->SetValue("sent again");
    ASSERT_TRUE(ticks.Tick());
    auto message = Last();
    ASSERT_TRUE(message);
    // Neither "lost" nor "not sent either" is published later; changes made while there was no
    // connection are not kept for the next one.
    EXPECT_EQ(Values(*message), std::vector<std::string>{"sent again"});
}

TEST_F(PropertySessionTest, TheSessionSaysDisconnectWhenItEnds) {
    session->Connect(link);
    session.reset();
    // link is owned by the fixture as well, so its writes can still be read after the session has
    // gone.
    auto last = link->Written(link->WriteCount() - 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, (json{{"Disconnect", "True"}}));
}

TEST_F(PropertySessionTest, SendSetRequestWritesOneItem) {
    session->Connect(link);
    EXPECT_EQ(session->SendSetRequest(kEngine, kOps, "B2BF4D98-0BC4-4D2F-B9B2-354D7A597FCF", "/JobStore/{X}/\n"), 1);
    auto message = Last();
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, (json{{"PropertySetRequests",
                               {{{"Component", kEngine},
                                 {"GUID", kOps + ":B2BF4D98-0BC4-4D2F-B9B2-354D7A597FCF"},
                                 {"Value", "/JobStore/{X}/\n"}}}}}));
}

// ---------------------------------------------------------------------------
// The client half. The test plays the other component; the session's reader
// is the test thread.

class PropertyClientTest : public PropertySessionTest {
protected:
    void SetUp() override {
        PropertySessionTest::SetUp();
        // The connect message is write 0, so the first request a test causes is write 1.
        session->Connect(link);
    }
    // The request the session wrote as write number `index`.
    json RequestAt(std::size_t index) {
        auto message = link->Written(index);
        EXPECT_TRUE(message);
        return message ? *message : json();
    }
    static json Answer(const std::string& guid, const std::string& value, const std::string& status = "Successful") {
        return {{"Component", kEngine}, {"ComponentString", "Firmware Driver"}, {"GUID", guid},
                {"GroupString", "Print Operations"}, {"NameString", "Remote " + guid}, {"Status", status},
                {"Value", value}};
    }
    const std::string guid = kOps + ":B2E8A7FA-4DFA-4EFF-A293-E19AC7235340";
    const std::string remote = "B2E8A7FA-4DFA-4EFF-A293-E19AC7235340";
};

TEST_F(PropertyClientTest, AProxyIsMadeFromTheFirstAnswerAndFollowsPublications) {
    auto pending = std::async(std::launch::async, [&] {
        // The timeout is far longer than the test needs, so a ready future shows that the answer
        // ended the wait.
        return PropertyClient::GetBoolProperty(session, kEngine, kOps, remote, 600000);
    });
    json request = RequestAt(1);
    EXPECT_EQ(request, (json{{"PropertySubscribeRequests", {{{"Component", kEngine}, {"GUID", guid}}}}}));
    Deliver({{"PropertyGetResponses", {Answer(guid, "False")}}});
    ASSERT_EQ(pending.wait_for(kPatience), std::future_status::ready);
    auto proxy = pending.get().lock();
    ASSERT_TRUE(proxy);
    EXPECT_FALSE(proxy->GetValue());
    EXPECT_EQ(proxy->Name(), "Remote " + guid);
    std::atomic<int> heard{0};
    proxy->Subscribe([&](const std::shared_ptr<Property>&) { ++heard; });

    // The same property again: the proxy, without a message.
    const std::size_t writes = link->WriteCount();
    // Runs on the test thread, where nobody could deliver an answer meanwhile, so it must be
    // served from the existing proxy.
    EXPECT_EQ(PropertyClient::GetBoolProperty(session, kEngine, kOps, remote, 1000).lock(), proxy);
    EXPECT_EQ(link->WriteCount(), writes);

    // The same value again does not notify subscribers; only a real change does, as the next
    // message shows.
    Deliver({{"PropertyGetResponses", {Answer(guid, "False")}}});
    EXPECT_EQ(heard, 0);
    Deliver({{"PropertyGetResponses", {Answer(guid, "True")}}});
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(proxy->GetValue());

    // Gone: the last value applies, then the proxy is dropped.
    std::weak_ptr<BoolProperty> watch = proxy;
    // The caller's own reference has to go first, so that watch expires exactly when the session
    // lets go of the proxy.
    proxy.reset();
    Deliver({{"PropertyGetResponses", {Answer(guid, "False", "Property No Longer Available")}}});
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(session->FindRemoteProxy(kEngine, kOps, remote), nullptr);
}

TEST_F(PropertyClientTest, NotFoundEndsTheWaitAtOnceWithNothing) {
    auto pending = std::async(std::launch::async, [&] {
        return PropertyClient::GetStringProperty(session, kEngine, kOps, remote, 600000);
    });
    RequestAt(1);
    Deliver({{"PropertyGetResponses",
              {{{"Component", kEngine}, {"GUID", guid}, {"Status", "Property Not Found"}, {"Value", "Invalid Value"}}}}});
    ASSERT_EQ(pending.wait_for(kPatience), std::future_status::ready);
    EXPECT_FALSE(pending.get().lock());
    EXPECT_EQ(session->PendingRequestCount(), 0u);
}

// 16711680 is 255 * 65536, so red is 255 and blue 0; 4294967295 is the largest 32-bit value. Text
// that is no number yields no proxy at all rather than one holding 0.
TEST_F(PropertyClientTest, EachKindReadsItsValueText) {
    struct Case {
        std::string value;
        std::function<std::string()> get;
    };
    const std::vector<Case> cases = {
        {"16711680",
         [&] {
             auto p = PropertyClient::GetColorProperty(session, kEngine, kOps, "C", 600000).lock();
             return p ? std::to_string(p->GetColor().red) + "," + std::to_string(p->GetColor().blue) : "none";
         }},
        {"4294967295",
         [&] {
             auto p = PropertyClient::GetUIntProperty(session, kEngine, kOps, "U", 600000).lock();
             return p ? std::to_string(p->GetValue()) : "none";
         }},
        {"letters",
         [&] {
             auto p = PropertyClient::GetUIntProperty(session, kEngine, kOps, "V", 600000).lock();
             return p ? std::to_string(p->GetValue()) : "none";
         }},
        {"a \"text\"",
         [&] {
             auto p = PropertyClient::GetStringProperty(session, kEngine, kOps, "S", 600000).lock();
             return p ? p->GetValue() : "none";
         }},
    };
    const std::vector<std::string> expected = {"255,0", "4294967295", "none", "a \"text\""};
    // expected and ids match cases by position. Each identifier is different because asking again
    // for a known property returns its proxy without sending a request, and RequestAt would have
    // nothing to read.
    const std::vector<std::string> ids = {"C", "U", "V", "S"};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        const std::size_t index = link->WriteCount();
        auto pending = std::async(std::launch::async, cases[i].get);
        RequestAt(index);
        Deliver({{"PropertyGetResponses", {Answer(kOps + ":" + ids[i], cases[i].value)}}});
        ASSERT_EQ(pending.wait_for(kPatience), std::future_status::ready);
        EXPECT_EQ(pending.get(), expected[i]);
    }
}

TEST_F(PropertyClientTest, AnAnswerCompletesTheOlderOfTwoRequestsOnly) {
    const PropertyRequestItem key{kEngine, kOps, remote};
    auto older = session->RegisterPendingRequest(key);
    auto newer = session->RegisterPendingRequest(key);
    Deliver({{"PropertyGetResponses", {Answer(guid, "True")}}});
    // A wait of 0 only looks at whether the event is signalled, so the check on the newer request
    // returns at once.
    EXPECT_TRUE(older->event->WaitSignalFor(0));
    EXPECT_FALSE(newer->event->WaitSignalFor(0));
    EXPECT_EQ(session->PendingRequestCount(), 1u);
}

// The empty property identifier waits for the whole group. The item from the other group is left
// out, so the three collected values are a, b and c, and the one message removes the request from
// the pending list.
TEST_F(PropertyClientTest, AGroupRequestIsCompletedOncePerMessageWithItsItemsInOrder) {
    auto waiter = session->RegisterPendingRequest({kEngine, kOps, ""});
    Deliver({{"PropertyGetResponses",
              {Answer(kOps + ":1", "a"), Answer("OTHER:2", "x"), Answer(kOps + ":3", "b"), Answer(kOps + ":4", "c")}}});
    EXPECT_TRUE(waiter->event->WaitSignalFor(0));
    ASSERT_EQ(waiter->responses.size(), 3u);
    EXPECT_EQ(waiter->responses[0].valueText, "a");
    EXPECT_EQ(waiter->responses[2].valueText, "c");
    EXPECT_EQ(session->PendingRequestCount(), 0u);
}

TEST_F(PropertyClientTest, GetAllAnswersGoToTheGetAllRequestOnly) {
    auto property = session->RegisterPendingRequest({kEngine, kOps, remote});
    // Three empty fields mark the request that waits for a get-all answer. The message does
    // contain the property the other request asks for, but the mark keeps it from completing that
    // one.
    auto all = session->RegisterPendingRequest({"", "", ""});
    Deliver({{"GetAllPropertiesResponse", true}, {"PropertyGetResponses", {Answer(guid, "True")}}});
    EXPECT_TRUE(all->event->WaitSignalFor(0));
    EXPECT_EQ(all->responses.size(), 1u);
    EXPECT_FALSE(property->event->WaitSignalFor(0));
}

TEST_F(PropertyClientTest, ATimedOutRequestIsWithdrawnAndALateAnswerIsDropped) {
    // With a timeout of 0 the call gives up before any answer can arrive. Its request must leave
    // the pending list, and the answer that comes later must not create a proxy.
    EXPECT_FALSE(PropertyClient::GetBoolProperty(session, kEngine, kOps, remote, 0).lock());
    EXPECT_EQ(session->PendingRequestCount(), 0u);
    Deliver({{"PropertyGetResponses", {Answer(guid, "True")}}});
    EXPECT_EQ(session->FindRemoteProxy(kEngine, kOps, remote), nullptr);
}

// Builds its own objects because the client fixture connects in SetUp. The test has a single
// thread and no peer, so despite the long timeout the call has to return without waiting and leave
// no request behind.
TEST(PropertyClientWithoutSession, NoConnectionGivesNothingAtOnce) {
    DeviceRoot root;
    auto factory = std::make_shared<ThreadFactory>(253);
    auto store = std::make_shared<PropertyFileComponent>(factory, 251, 251, L"/Store/S.ini", L"/Store/SO.ini");
    auto entry = MakeStringProperty(names::PrintSpoolerEntry, "Print Spooler");
    auto session = MakePropertySession(store, factory, 251, entry);
    EXPECT_FALSE(PropertyClient::GetStringProperty(session, kEngine, kOps, "X", 600000).lock());
    EXPECT_EQ(session->PendingRequestCount(), 0u);
}

}  // namespace property_session_test
