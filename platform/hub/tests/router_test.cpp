// Routing decisions of the hub, driven without sockets.
#include "hub/hub_router.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hub {
namespace {

// Arbitrary but distinct ids. The tests take the place of the socket layer: they pass the sender's
// id to Route and read the receivers from the result.
constexpr PeerId kEngine = 1;
constexpr PeerId kSpooler = 2;
constexpr PeerId kHandler = 3;

const std::string kEngineId = "B80EB2EA-4F49-423A-875C-8ACB1ACB9734";
// This and kJobRequest share the text before the colon, which is their group, and differ in the
// property after it.
const std::string kJobPath = "6883533A-B81A-40AD-8F1A-722A99A3AB41:B2BF4D98-0BC4-4D2F-B9B2-354D7A597FCF";
const std::string kJobRequest = "6883533A-B81A-40AD-8F1A-722A99A3AB41:B2E8A7FA-4DFA-4EFF-A293-E19AC7235340";
// The same group with nothing after the colon, which the router takes as a request for the whole
// group.
const std::string kPrintOperations = "6883533A-B81A-40AD-8F1A-722A99A3AB41:";

HubItem Request(const std::string& component, const std::string& guid) {
    return {{"Component", component}, {"GUID", guid}};
}

// The default status matters: a successful item makes its sender the owner of the component. The
// name contains the GUID, so a test can tell whether the router kept the names that belong to a
// property.
HubItem Response(const std::string& component, const std::string& guid, const std::string& value,
                 const std::string& status = "Successful") {
    return {{"Component", component}, {"ComponentString", "Firmware Driver"}, {"GUID", guid},
            {"GroupString", "Print Operations"}, {"NameString", "Name of " + guid},
            {"Status", status}, {"Value", value}};
}

// This helper and the two after it fill one list and leave the rest of the message empty, so a
// test exercises one kind of traffic at a time.
HubMessage Responses(std::vector<HubItem> items) {
    HubMessage message;
    message.responses = std::move(items);
    return message;
}

HubMessage Gets(std::vector<HubItem> items) {
    HubMessage message;
    message.getRequests = std::move(items);
    return message;
}

HubMessage Subscribes(std::vector<HubItem> items) {
    HubMessage message;
    message.subscribeRequests = std::move(items);
    return message;
}

// The messages routed to one peer.
std::vector<HubMessage> To(const RouteResult& result, PeerId peer) {
    // Messages keep their order and are not merged here, so a size of 1 in a test proves that the
    // router itself put the items together.
    std::vector<HubMessage> messages;
    for (const auto& routed : result.messages)
        if (routed.peer == peer) messages.push_back(routed.message);
    return messages;
}

std::vector<std::string> Values(const HubMessage& message) {
    std::vector<std::string> values;
    for (const auto& item : message.responses) values.push_back(Field(item, kValue));
    return values;
}

class HubRouterTest : public ::testing::Test {
protected:
    // The engine announces its properties, as a session does when it connects.
    void EngineConnects() {
        // Makes kEngine the owner of kEngineId and leaves "NO PAGE" and "False" as the last values
        // seen. The result is ignored because nobody is subscribed at this point.
        router.Route(kEngine, Responses({Response(kEngineId, kJobPath, "NO PAGE"),
                                         Response(kEngineId, kJobRequest, "False")}));
    }
    // The framework builds a new fixture for each test, so every test starts with a router that
    // knows no owners, values or subscriptions.
    HubRouter router;
};

TEST_F(HubRouterTest, RequestsForAComponentNobodyOwnsAreAnsweredAtOnceWithTheirTextsEchoed) {
    // Identifiers are echoed byte for byte: letter case, a second colon, no colon.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {kEngineId, kJobPath},
        {"b80eb2ea-4f49-423a-875c-8acb1acb9734", kJobPath},
        {"15C182D3-7F25-40AE-AF4E-36DAAD1DA4A4", "group:prop:with:colons"},
        {"", "no colon at all"},
    };
    // Gets and subscribes must be answered alike when there is no owner to forward them to.
    for (bool subscribe : {false, true}) {
        for (const auto& [component, guid] : cases) {
            SCOPED_TRACE(component + " " + guid);
            HubMessage request = subscribe ? Subscribes({Request(component, guid)}) : Gets({Request(component, guid)});
            RouteResult result = router.Route(kSpooler, request);
            ASSERT_EQ(result.messages.size(), 1u);
            // The answer goes back to the sender, the one peer that hears about the request.
            ASSERT_EQ(result.messages[0].peer, kSpooler);
            ASSERT_EQ(result.messages[0].message.responses.size(), 1u);
            const HubItem& answer = result.messages[0].message.responses[0];
            // Compared with the text as sent: the lower-case identifier must come back in lower
            // case, and the empty component as empty.
            EXPECT_EQ(Field(answer, kComponent), component);
            EXPECT_EQ(Field(answer, kGuid), guid);
            EXPECT_EQ(Field(answer, kStatus), kNotFound);
            EXPECT_EQ(Field(answer, kNameString), "Unknown Property");
            EXPECT_EQ(Field(answer, kValue), "Invalid Value");
        }
    }
}

TEST_F(HubRouterTest, OwnershipIsLearntFromSuccessfulItemsOnly) {
    // A peer reporting that a property was not found does not claim the component, although the
    // item names it.
    router.Route(kHandler, Responses({Response(kEngineId, kJobPath, "Invalid Value", "Property Not Found")}));
    EXPECT_FALSE(router.OwnerOf(kEngineId));
    EngineConnects();
    EXPECT_EQ(router.OwnerOf(kEngineId), kEngine);
}

TEST_F(HubRouterTest, AGetIsForwardedToTheOwnerAndItsAnswerReachesTheRequesterOnce) {
    EngineConnects();
    RouteResult forwarded = router.Route(kSpooler, Gets({Request(kEngineId, kJobPath)}));
    ASSERT_EQ(To(forwarded, kEngine).size(), 1u);
    // The owner receives the item just as the requester wrote it.
    EXPECT_EQ(To(forwarded, kEngine)[0].getRequests, std::vector<HubItem>{Request(kEngineId, kJobPath)});
    // With an owner known, the requester hears nothing until the owner answers.
    EXPECT_TRUE(To(forwarded, kSpooler).empty());

    RouteResult answer = router.Route(kEngine, Responses({Response(kEngineId, kJobPath, "NO PAGE")}));
    ASSERT_EQ(To(answer, kSpooler).size(), 1u);
    EXPECT_EQ(Values(To(answer, kSpooler)[0]), std::vector<std::string>{"NO PAGE"});

    // A one-shot request is not a subscription.
    RouteResult later = router.Route(kEngine, Responses({Response(kEngineId, kJobPath, "/JobStore/x/")}));
    EXPECT_TRUE(later.messages.empty());
}

TEST_F(HubRouterTest, ASubscriberReceivesEveryLaterPublicationAndOthersDoNot) {
    EngineConnects();
    // Subscribes to one of the engine's two properties. Each publication below carries both, so
    // the router has to filter by item and not pass the message on whole.
    router.Route(kSpooler, Subscribes({Request(kEngineId, kJobRequest)}));
    for (const char* value : {"True", "False", "True"}) {
        RouteResult published = router.Route(
            kEngine, Responses({Response(kEngineId, kJobPath, "NO PAGE"), Response(kEngineId, kJobRequest, value)}));
        // One message in all: neither the publishing engine nor the handler gets a copy.
        ASSERT_EQ(published.messages.size(), 1u) << value;
        EXPECT_EQ(published.messages[0].peer, kSpooler);
        EXPECT_EQ(Values(published.messages[0].message), std::vector<std::string>{value});
    }
}

TEST_F(HubRouterTest, ItemsForOnePeerInOneMessageStayTogetherInOrder) {
    EngineConnects();
    // The subscriptions are made in a different order from the GUIDs' sort order and name two
    // properties, yet the router must still build a single message for the peer.
    router.Route(kSpooler, Subscribes({Request(kEngineId, kJobRequest), Request(kEngineId, kJobPath)}));
    RouteResult published = router.Route(kEngine, Responses({Response(kEngineId, kJobRequest, "True"),
                                                             Response(kEngineId, kJobPath, "a"),
                                                             Response(kEngineId, kJobRequest, "False")}));
    ASSERT_EQ(To(published, kSpooler).size(), 1u);
    // The order is that of the publication, and the two updates of kJobRequest are both delivered
    // instead of being reduced to the last one.
    EXPECT_EQ(Values(To(published, kSpooler)[0]), (std::vector<std::string>{"True", "a", "False"}));
}

TEST_F(HubRouterTest, SetRequestsGoToTheOwnerAndUnknownOnesAreDroppedWithANote) {
    EngineConnects();
    HubMessage sets;
    // The first set has an owner and the second names a component that nobody has announced.
    sets.setRequests = {{{"Component", kEngineId}, {"GUID", kJobPath}, {"Value", "/JobStore/{A}/"}},
                        {{"Component", "nobody"}, {"GUID", kJobPath}, {"Value", "x"}}};
    // A get in the same message travels with the set, so the owner answers
    // with the value after the set.
    sets.getRequests = {Request(kEngineId, kJobPath)};
    RouteResult result = router.Route(kSpooler, sets);
    // The set and the get share one message to the owner. Nothing goes back to the sender, so a
    // dropped set shows up in the notes alone.
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].peer, kEngine);
    ASSERT_EQ(result.messages[0].message.setRequests.size(), 1u);
    EXPECT_EQ(Field(result.messages[0].message.setRequests[0], kValue), "/JobStore/{A}/");
    EXPECT_EQ(result.messages[0].message.getRequests.size(), 1u);
    ASSERT_EQ(result.notes.size(), 1u);
    // The note names the unknown component, which lets a reader of the notes find the set that was
    // lost.
    EXPECT_NE(result.notes[0].find("nobody"), std::string::npos);
}

TEST_F(HubRouterTest, AnOwnersNotFoundAnswerGoesToTheWaitingRequesterOnly) {
    EngineConnects();
    // Two peers wait on the same component but for different properties, so a router that matched
    // by component alone would also tell the handler.
    router.Route(kSpooler, Subscribes({Request(kEngineId, "G:missing")}));
    router.Route(kHandler, Subscribes({Request(kEngineId, kJobPath)}));
    RouteResult result = router.Route(kEngine, Responses({Response(kEngineId, "G:missing", "Invalid Value", "Property Not Found")}));
    // The handler's own request is still open and must not be answered by a failure that concerns
    // another property.
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].peer, kSpooler);
    // The property does not exist, so the request left no subscription behind.
    EXPECT_TRUE(router.Route(kEngine, Responses({Response(kEngineId, "G:missing", "1")})).messages.empty());
}

TEST_F(HubRouterTest, AGroupRequestIsAnsweredOnceWithEveryItemOfTheGroupInTheMessage) {
    EngineConnects();
    // The get names the group, so the router has to match items by the part before the colon.
    router.Route(kSpooler, Gets({Request(kEngineId, kPrintOperations)}));
    RouteResult answer = router.Route(kEngine, Responses({Response(kEngineId, kJobPath, "NO PAGE"),
                                                          Response(kEngineId, "OTHER:x", "1"),
                                                          Response(kEngineId, kJobRequest, "False")}));
    ASSERT_EQ(To(answer, kSpooler).size(), 1u);
    // Both properties of the group arrive together, while "OTHER:x" is left out although it has
    // the same component and came in the same message.
    EXPECT_EQ(Values(To(answer, kSpooler)[0]), (std::vector<std::string>{"NO PAGE", "False"}));
    // The first answer used up the request. A group get ends like a get for one property, even
    // though more items of the group may follow.
    EXPECT_TRUE(router.Route(kEngine, Responses({Response(kEngineId, kJobPath, "b")})).messages.empty());
}

TEST_F(HubRouterTest, AGroupSubscriptionFollowsEveryPropertyOfTheGroup) {
    EngineConnects();
    // Unlike the group get above, this request stays in force after an answer.
    router.Route(kSpooler, Subscribes({Request(kEngineId, kPrintOperations)}));
    RouteResult published = router.Route(kEngine, Responses({Response(kEngineId, kJobRequest, "True"),
                                                             Response(kEngineId, "OTHER:x", "1")}));
    ASSERT_EQ(To(published, kSpooler).size(), 1u);
    // kJobRequest was never named by the spooler and matches through its group; "OTHER:x" does
    // not.
    EXPECT_EQ(Values(To(published, kSpooler)[0]), std::vector<std::string>{"True"});
}

TEST_F(HubRouterTest, APropertyTheOwnerMarksGoneReachesSubscribersOnceAndIsForgotten) {
    EngineConnects();
    router.Route(kSpooler, Subscribes({Request(kEngineId, kJobPath)}));
    // This answers the subscribe request itself, so the next message reaches the spooler as a
    // publication and not as a first answer.
    router.Route(kEngine, Responses({Response(kEngineId, kJobPath, "NO PAGE")}));
    RouteResult gone = router.Route(kEngine, Responses({Response(kEngineId, kJobPath, "last", "Property No Longer Available")}));
    ASSERT_EQ(To(gone, kSpooler).size(), 1u);
    // The owner's status is passed on unchanged, so the subscriber can tell the end of the
    // property from a new value.
    EXPECT_EQ(Field(To(gone, kSpooler)[0].responses[0], kStatus), kNoLongerAvailable);
    // Even a successful item for the same GUID no longer reaches the spooler: the notice also
    // removed the subscription, and a peer that wants more has to subscribe again.
    EXPECT_TRUE(router.Route(kEngine, Responses({Response(kEngineId, kJobPath, "again")})).messages.empty());
}

// The two ways a peer can leave. Each test of the suite below runs once for both, because the
// router must treat them the same.
struct ForgetCase {
    const char* name;
    bool bySendingDisconnect;
};
// The framework finds this by argument-dependent lookup and uses it to print the parameter.
// Without it, a failure would show the raw bytes of the struct.
void PrintTo(const ForgetCase& c, std::ostream* out) { *out << c.name; }

class HubRouterForgetTest : public HubRouterTest, public ::testing::WithParamInterface<ForgetCase> {
protected:
    // A lost connection reaches the router through ForgetPeer, a polite goodbye as a message with
    // the disconnect flag. Both return the messages that other peers must now receive.
    RouteResult EngineLeaves() {
        if (!GetParam().bySendingDisconnect) return router.ForgetPeer(kEngine);
        HubMessage disconnect;
        disconnect.disconnect = true;
        return router.Route(kEngine, disconnect);
    }
};

TEST_P(HubRouterForgetTest, SubscribersHearTheLastValueAndNamesAsNoLongerAvailable) {
    EngineConnects();
    router.Route(kSpooler, Subscribes({Request(kEngineId, kJobPath)}));
    // Replaces the announced "NO PAGE", so the notice checked below has to carry the latest value
    // and not the first.
    router.Route(kEngine, Responses({Response(kEngineId, kJobPath, "/JobStore/{B}/")}));
    RouteResult result = EngineLeaves();
    auto toSpooler = To(result, kSpooler);
    ASSERT_EQ(toSpooler.size(), 1u);
    ASSERT_EQ(toSpooler[0].responses.size(), 1u);
    const HubItem& gone = toSpooler[0].responses[0];
    EXPECT_EQ(Field(gone, kStatus), kNoLongerAvailable);
    // The departing engine sends no items, so the value and the names here can come only from what
    // the router remembered of earlier responses.
    EXPECT_EQ(Field(gone, kValue), "/JobStore/{B}/");
    EXPECT_EQ(Field(gone, kNameString), "Name of " + kJobPath);
    EXPECT_EQ(Field(gone, kGroupString), "Print Operations");
    EXPECT_EQ(Field(gone, kComponent), kEngineId);
    // Nothing may be addressed to the peer that has just left.
    EXPECT_TRUE(To(result, kEngine).empty());
}

TEST_P(HubRouterForgetTest, TheComponentBecomesUnknownAndWaitingRequestsAreAnswered) {
    EngineConnects();
    // Forwarded to the engine and left unanswered, so the request is still open when the engine
    // leaves.
    router.Route(kSpooler, Gets({Request(kEngineId, kJobRequest)}));
    RouteResult result = EngineLeaves();
    auto toSpooler = To(result, kSpooler);
    ASSERT_EQ(toSpooler.size(), 1u);
    ASSERT_EQ(toSpooler[0].responses.size(), 1u);
    // A waiting get ends with "not found", not with the "no longer available" that subscribers
    // receive. Without this answer the requester would be left waiting for a peer that is gone.
    EXPECT_EQ(Field(toSpooler[0].responses[0], kStatus), kNotFound);
    EXPECT_EQ(Field(toSpooler[0].responses[0], kGuid), kJobRequest);
    EXPECT_FALSE(router.OwnerOf(kEngineId));
    RouteResult again = router.Route(kSpooler, Gets({Request(kEngineId, kJobRequest)}));
    ASSERT_EQ(again.messages.size(), 1u);
    // The spooler gets this answer directly, as for a component that was never announced, and
    // nothing is forwarded to the old owner.
    EXPECT_EQ(again.messages[0].peer, kSpooler);
}

TEST_P(HubRouterForgetTest, ThePeersOwnSubscriptionsEnd) {
    // The handler owns "Path to Jobs"; the engine follows it, then leaves.
    const std::string handlerId = "15C182D3-7F25-40AE-AF4E-36DAAD1DA4A4";
    const std::string pathToJobs = "6883533A-B81A-40AD-8F1A-722A99A3AB41:F7249587-F9EE-41EB-AFC2-62CD8FB2FDEC";
    // Here the handler is the owner and the engine the subscriber, the reverse of the tests above.
    router.Route(kHandler, Responses({Response(handlerId, pathToJobs, "/JobStore")}));
    EngineConnects();
    router.Route(kEngine, Subscribes({Request(handlerId, pathToJobs)}));
    // Proves that the subscription works before the engine leaves; otherwise the empty result at
    // the end would also fit a subscription that never took hold.
    ASSERT_EQ(router.Route(kHandler, Responses({Response(handlerId, pathToJobs, "/a")})).messages.size(), 1u);
    EngineLeaves();
    EXPECT_TRUE(router.Route(kHandler, Responses({Response(handlerId, pathToJobs, "/b")})).messages.empty());
}

// The last argument turns the case name into the test name's suffix, such as "/HangUp". Names must
// be unique and free of spaces and punctuation, or the framework rejects them.
INSTANTIATE_TEST_SUITE_P(HubForget, HubRouterForgetTest,
                         ::testing::Values(ForgetCase{"HangUp", false}, ForgetCase{"Disconnect", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubRouterTest, OwnershipMovesToThePeerThatLastAnnouncedTheComponent) {
    EngineConnects();
    constexpr PeerId kNewEngine = 9;
    // A successful item from another peer is enough to take over the component, even while the
    // first owner is still connected.
    router.Route(kNewEngine, Responses({Response(kEngineId, kJobPath, "NO PAGE")}));
    EXPECT_EQ(router.OwnerOf(kEngineId), kNewEngine);
    // The old connection going away does not take the component with it.
    router.ForgetPeer(kEngine);
    // Forgetting a peer releases the components it still owns. Ownership had already moved to 9,
    // so removing peer 1 must leave it alone.
    EXPECT_EQ(router.OwnerOf(kEngineId), kNewEngine);
}

TEST_F(HubRouterTest, GetAllIsAnsweredFromTheLastValuesSeenInAMessageOfItsOwn) {
    EngineConnects();
    router.Route(kEngine, Responses({Response(kEngineId, kJobPath, "newest")}));
    HubMessage getAll;
    // This one flag asks for two things: all values known now and a subscription to whatever is
    // published later.
    getAll.subscribeAll = true;
    RouteResult result = router.Route(kSpooler, getAll);
    ASSERT_EQ(result.messages.size(), 1u);
    // The flag marks the message as the answer to the request for everything, which sets it apart
    // from ordinary publications.
    EXPECT_TRUE(result.messages[0].message.getAllResponse);
    std::vector<std::string> values = Values(result.messages[0].message);
    // Sorted first because the test does not depend on the order in which the router lists its
    // stored values.
    std::sort(values.begin(), values.end());
    // One value for each property: "newest" has replaced "NO PAGE", and "False" remains from the
    // first announcement.
    EXPECT_EQ(values, (std::vector<std::string>{"False", "newest"}));
    // Subscribed to everything: later publications of any component follow.
    RouteResult published = router.Route(kEngine, Responses({Response(kEngineId, kJobRequest, "True")}));
    ASSERT_EQ(To(published, kSpooler).size(), 1u);
    // A later publication must not carry the flag, or the peer would take a single item for the
    // full list.
    EXPECT_FALSE(To(published, kSpooler)[0].getAllResponse);
}

}  // namespace
}  // namespace hub
