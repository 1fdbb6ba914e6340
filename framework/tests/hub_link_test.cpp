// Two components talking through the property hub program over real local
// sockets: get, set, subscribe and publication, unknown components, and an
// owner that goes away.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "framework/debug_zones.h"
#include "framework/file_stream.h"
#include "framework/property_file_component.h"
#include "framework/property_session.h"
#include "framework/property_vocabulary.h"
#include "hub_process.h"

namespace hub_link_test {

using namespace test_support;
namespace names = vocabulary::properties;
namespace groups = vocabulary::groups;

// A print-side component as the programs build one: settings store, entry in
// "Components", session on the hub link "PRN0:" and a reader thread.
class Component {
public:
    // The order matters. The entry is registered before the session is built around it, and the
    // store knows its session before any traffic starts. The link is connected before publishing
    // begins, and the reader starts last, when what it uses exists.
    Component(const VocabularyProperty& entryNames, const std::wstring& settings) {
        store = std::make_shared<PropertyFileComponent>(factory, 251, 251, settings, settings + L".override");
        entry = MakeStringProperty(entryNames, entryNames.name);
        store->Register(entry);
        session = MakePropertySession(store, factory, 251, entry);
        store->AttachSession(session);
        store->StartRemovalThread();
        link = std::make_shared<FileStream>(L"PRN0:");
        session->Connect(link);
        session->StartPublishing();
        // Handles incoming traffic for as long as HandleStream returns 1; any other result ends
        // the thread. The lambda holds this, so a Component must stay at its address, which is why
        // the fixture keeps it behind a unique_ptr.
        reader = std::thread([this] {
            while (session->HandleStream(link) == 1) {
            }
        });
    }
    // Hangs up first, so the reader ends before the session goes.
    ~Component() {
        link->Close();
        reader.join();
        // Dropped explicitly because members are destroyed in reverse order of declaration, which
        // would release link before session.
        session.reset();
    }
    // The identifier of the entry doubles as the address of the component: other sessions pass it
    // to say whom a request is for.
    const std::string& Id() const { return entry->Identifier(); }

    // Initialised before the constructor body runs, which already hands it to the store and the
    // session.
    std::shared_ptr<ThreadFactory> factory = std::make_shared<ThreadFactory>(253);
    std::shared_ptr<PropertyFileComponent> store;
    std::shared_ptr<StringProperty> entry;
    std::shared_ptr<PropertySession> session;
    std::shared_ptr<FileStream> link;
    std::thread reader;
};

// Puts a handler and a spooler on one hub. The handler owns the "Path to Jobs" property, and the
// spooler reaches it only through the hub.
class HubLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hub must be listening before the components exist, since each connects in its
        // constructor.
        hub = std::make_unique<HubProcess>(root.path(), root.path() / "frames.log");
        ASSERT_TRUE(hub->listening()) << "property-hub did not start (is it built?)";
        handler = std::make_unique<Component>(names::JobHandlerEntry, L"/Store/JobHandlerProperties.ini");
        spooler = std::make_unique<Component>(names::PrintSpoolerEntry, L"/Store/JobwardenProperties.ini");
        pathToJobs = MakeStringProperty(names::PathToJobs, "/JobStore");
        handler->store->AddLocalProperty(pathToJobs);
    }
    void TearDown() override {
        // The components hang up while the hub is still running. Resetting an empty pointer does
        // nothing, so this also works when SetUp stopped early.
        spooler.reset();
        handler.reset();
        hub.reset();
    }
    // Subscribes from the spooler, retrying while the hub does not know the
    // handler yet (it says so at once).
    std::shared_ptr<StringProperty> FollowPathToJobs() {
        std::shared_ptr<StringProperty> proxy;
        // The result of WaitUntil is not needed: if time runs out proxy is still null, and the
        // caller asserts on it.
        WaitUntil([&] {
            // The client hands out a weak reference. Locking it gives the test a share of its own,
            // so the proxy stays alive for as long as the test holds it.
            proxy = PropertyClient::GetStringProperty(spooler->session, handler->Id(),
                                                      names::PathToJobs.group.identifier,
                                                      names::PathToJobs.identifier, 2000)
                        .lock();
            return proxy != nullptr;
        });
        return proxy;
    }

    // Declared first and so destroyed last, after the hub and the components that work in this
    // folder.
    DeviceRoot root;
    std::unique_ptr<HubProcess> hub;
    std::unique_ptr<Component> handler, spooler;
    std::shared_ptr<StringProperty> pathToJobs;
};

TEST_F(HubLinkTest, ASubscriberGetsTheValueAndEveryLaterChange) {
    auto proxy = FollowPathToJobs();
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->GetValue(), "/JobStore");
    EXPECT_EQ(proxy->Name(), "Path to Jobs");
    std::atomic<int> heard{0};
    // Subscribed once the first value has arrived, so "/JobStore" is not counted and the three
    // changes below make 3.
    proxy->Subscribe([&](const std::shared_ptr<Property>&) { ++heard; });
    // Each value is awaited before the next is set, so no change can be overtaken by a later one.
    // The last one checks that quotes and a backslash arrive unchanged.
    for (const char* value : {"/Storage_Card/JobStore", "/JobStore/second", "with \"quote\" and \\"}) {
        pathToJobs->SetValue(value);
        EXPECT_TRUE(WaitUntil([&] { return proxy->GetValue() == value; })) << value;
    }
    EXPECT_EQ(heard, 3);
}

TEST_F(HubLinkTest, ASetRequestReachesTheOwner) {
    // Used here for its wait: once it succeeds, the hub knows the handler and can pass the set
    // request on.
    ASSERT_TRUE(FollowPathToJobs());
    // A result of 1 covers the sending only; whether the value arrived is checked separately
    // below.
    ASSERT_EQ(spooler->session->SendSetRequest(handler->Id(), names::PathToJobs.group.identifier,
                                               names::PathToJobs.identifier, "/set/by/spooler"),
              1);
    EXPECT_TRUE(WaitUntil([&] { return pathToJobs->GetValue() == "/set/by/spooler"; }));
    // ...which stores it in its settings file. The value is seen a moment
    // before its line is queued for the file, so the flush is asked again.
    std::string text;
    EXPECT_TRUE(WaitUntil([&] {
        handler->store->Flush();
        // CheckedText gives an empty string when the trailer does not match, so an incomplete file
        // just leads to another try.
        text = CheckedText(root / "Store/JobHandlerProperties.ini");
        return text.find("|Print Operations:Path to Jobs=/set/by/spooler\n") != std::string::npos;
    })) << text;
}

TEST_F(HubLinkTest, ADebugZoneSetOverTheHubSwitchesItsFlag) {
    // Brings the debug zones into the store of the handler, so this has to come before the set
    // requests that name one of them.
    DebugZones(handler->store);
    ASSERT_TRUE(FollowPathToJobs());  // the hub knows the handler now
    const auto& usb = vocabulary::debug_zones::All[static_cast<std::size_t>(DebugZone::Usb)];
    // The rows run in order. "False" switches the flag off whatever its case, and "0" switches it
    // on again, so a zero is not read as false. Rows two and three each flip the flag, so a lost
    // request would be noticed.
    for (const auto& [text, on] : std::vector<std::pair<std::string, bool>>{{"true", true}, {"False", false}, {"0", true}}) {
        spooler->session->SendSetRequest(handler->Id(), groups::DebugZone.identifier, usb.identifier, text);
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        const bool wanted = on;
        EXPECT_TRUE(WaitUntil([&] { return IsDebugZoneOn(DebugZone::Usb) == wanted; })) << text;
    }
}

TEST_F(HubLinkTest, ARequestForAComponentNobodyOwnsIsAnsweredWithoutWaitingOutTheTimeOut) {
    // Runs on another thread so the test can limit how long it waits. The time-out of 3600000 is
    // meant to lie far beyond kPatience, so a future that is ready in time shows that a reply
    // came.
    auto get = std::async(std::launch::async, [&] {
        return PropertyClient::GetStringProperty(spooler->session, "00000000-0000-0000-0000-000000000000",
                                                 groups::PrintOperations.identifier, "nothing", 3600000);
    });
    ASSERT_EQ(get.wait_for(kPatience), std::future_status::ready);
    EXPECT_FALSE(get.get().lock());
}

TEST_F(HubLinkTest, AnUnknownPropertyOfAKnownComponentIsAnsweredByItsOwner) {
    ASSERT_TRUE(FollowPathToJobs());
    auto get = std::async(std::launch::async, [&] {
        // The component is known to the hub here and only the property is not, so the refusal has
        // to come from the handler.
        return PropertyClient::GetUIntProperty(spooler->session, handler->Id(), groups::General.identifier,
                                               "not registered", 3600000);
    });
    ASSERT_EQ(get.wait_for(kPatience), std::future_status::ready);
    EXPECT_FALSE(get.get().lock());
}

TEST_F(HubLinkTest, WhenTheOwnerGoesAwayItsProxiesAreDroppedAfterTheLastValue) {
    auto proxy = FollowPathToJobs();
    ASSERT_TRUE(proxy);
    pathToJobs->SetValue("/last/value");
    // Makes sure the last value has arrived before the owner leaves, so the drop is seen on an
    // up-to-date proxy.
    ASSERT_TRUE(WaitUntil([&] { return proxy->GetValue() == "/last/value"; }));
    std::weak_ptr<StringProperty> watch = proxy;
    // Gives up the share held by the test. After that, watch can expire only when the spooler side
    // lets go of the proxy as well.
    proxy.reset();
    // Destroying the component closes its link, which is how the hub learns that the owner has
    // gone.
    handler.reset();
    EXPECT_TRUE(WaitUntil([&] { return watch.expired(); }));
    // Asking again is answered at once: nobody owns the component now.
    auto get = std::async(std::launch::async, [&] {
        // handler is null by now, so the identifier comes from the vocabulary; it is the same one
        // that Id() returned.
        return PropertyClient::GetStringProperty(spooler->session, names::JobHandlerEntry.identifier,
                                                 names::PathToJobs.group.identifier, names::PathToJobs.identifier,
                                                 3600000);
    });
    ASSERT_EQ(get.wait_for(kPatience), std::future_status::ready);
    EXPECT_FALSE(get.get().lock());
}

}  // namespace hub_link_test
