// Properties: parsing of value texts, notification rules of each kind, the
// live count, key texts and reads through weak pointers.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/event.h"
#include "framework/property.h"
#include "framework/thread_factory.h"

namespace {

// Counts the notifications of a property and remembers who was handed over.
struct Recorder {
    int calls = 0;
    const Property* last = nullptr;
    // The callback holds this recorder's address, so the recorder must outlive every notification
    // of the property it is subscribed to. It keeps only a raw pointer to the property for
    // comparison, so recording a call adds no owner.
    PropertyCallback Callback() {
        return [this](const std::shared_ptr<Property>& p) {
            ++calls;
            last = p.get();
        };
    }
};

// A leading minus negates the value modulo 2^32, so "-1" gives 4294967296 - 1 = 4294967295 and
// "-4294967295" gives 1. The range check applies to the digits before the sign takes effect:
// "-4294967296" is refused although it would wrap to 0. Reading stops at the first character that
// is not a decimal digit, which is why "0x10" yields the 0 before the x.
TEST(PropertyParse, UnsignedTextsFollowStrtoulOnA32BitMachine) {
    struct Case {
        const char* text;
        bool ok;
        std::uint32_t value;
        const char* error;
    };
    const Case cases[] = {
        {"5", true, 5, ""},
        {"  12abc", true, 12, ""},
        {"\t\n\v\f\r 8", true, 8, ""},
        {"+7", true, 7, ""},
        {"0x10", true, 0, ""},
        {"-0", true, 0, ""},
        {"-1", true, 4294967295u, ""},
        {"-4294967295", true, 1, ""},
        {"4294967295", true, 4294967295u, ""},
        {"0004294967295", true, 4294967295u, ""},
        {"4294967296", false, 0, "stoul argument out of range"},
        {"-4294967296", false, 0, "stoul argument out of range"},
        {"99999999999999999999999999", false, 0, "stoul argument out of range"},
        {"abc", false, 0, "invalid stoul argument"},
        {"", false, 0, "invalid stoul argument"},
        {"-", false, 0, "invalid stoul argument"},
        {"- 5", false, 0, "invalid stoul argument"},
        {"+-5", false, 0, "invalid stoul argument"},
    };
    for (const Case& c : cases) {
        // 12345 is not an expected value of any row, so a refused text that still wrote to the
        // output would be noticed.
        std::uint32_t value = 12345;
        std::string error;
        EXPECT_EQ(ParseUnsignedText(c.text, value, &error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        } else {
            EXPECT_EQ(value, 12345u) << c.text;
            EXPECT_EQ(error, c.error) << c.text;
        }
    }
}

// The whole text must match, letter case aside. A space before or after, or a missing letter,
// already makes it true, and so do "0" and the empty text.
TEST(PropertyParse, OnlyFalseInAnyCaseIsFalse) {
    for (const char* text : {"false", "FALSE", "FaLsE"}) EXPECT_FALSE(ParseBoolText(text)) << text;
    for (const char* text : {"true", "0", "", "no", "false ", " false", "fals", "True"}) {
        EXPECT_TRUE(ParseBoolText(text)) << text;
    }
}

TEST(UIntProperty, SameValueTwiceNotifiesOnceAndBadTextsChangeNothing) {
    auto p = MakeUIntProperty(0u, "ID", "Name", "GID", "Group");
    Recorder r;
    p->Subscribe(r.Callback());
    // The property starts at 0, so the first "5" is a change, while the second equals the stored
    // value and stays silent.
    EXPECT_TRUE(p->SetText("5"));
    EXPECT_TRUE(p->SetText("5"));
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.last, p.get());

    std::string error;
    EXPECT_FALSE(p->SetText("abc", &error));
    EXPECT_EQ(error, "invalid stoul argument");
    // The same error string is used again, so the next check also shows that the earlier message
    // is replaced and not extended.
    EXPECT_FALSE(p->LoadText("4294967296", &error));
    EXPECT_EQ(error, "stoul argument out of range");
    EXPECT_EQ(p->GetValue(), 5u);
    EXPECT_EQ(p->GetText(), "5");
    EXPECT_EQ(p->GetValueText(), "5");
    // Still the one call from the first "5": neither refused text notified anyone.
    EXPECT_EQ(r.calls, 1);
}

TEST(BoolProperty, TextsAndDisplay) {
    auto p = MakeBoolProperty(true, "ID", "Name", "GID", "Group");
    Recorder r;
    p->Subscribe(r.Callback());
    p->SetText("FALSE");
    EXPECT_FALSE(p->GetValue());
    EXPECT_EQ(p->GetText(), "False");
    // "0" is not the word false, so it switches the value back to true and makes the second of the
    // two calls counted below.
    p->SetText("0");
    EXPECT_TRUE(p->GetValue());
    EXPECT_EQ(p->GetText(), "True");
    p->SetText("");  // still true: no change, no call
    EXPECT_EQ(r.calls, 2);

    // A text that reads "False" must not turn into true through a pointer conversion.
    EXPECT_FALSE(MakeBoolProperty("False", "ID", "Name", "GID", "Group")->GetValue());
    EXPECT_TRUE(MakeBoolProperty("no", "ID", "Name", "GID", "Group")->GetValue());
}

// An action works as a trigger. Setting it to true calls the subscribers each time and leaves the
// stored value false, so three settings in a row give three calls where a bool property would give
// one.
TEST(ActionProperty, TrueNotifiesEveryTimeWithoutChangingTheValue) {
    auto action = MakeActionProperty(false, "ID", "Name", "GID", "Group");
    Recorder r;
    action->Subscribe(r.Callback());
    // The mark is set first so that the check after SetValue(true) can show that triggering clears
    // it.
    action->SetFailed(true);
    action->SetValue(true);
    EXPECT_FALSE(action->Failed());
    action->SetText("true");
    action->SetValue(true);
    EXPECT_EQ(r.calls, 3);
    EXPECT_EQ(action->GetText(), "False");

    // Setting false is no trigger: it must neither call the subscribers nor clear the mark, so the
    // count stays at 3 and the mark stays set.
    action->SetFailed(true);
    action->SetValue(false);
    action->SetText("false");
    EXPECT_EQ(r.calls, 3);
    EXPECT_TRUE(action->Failed());

    // Handlers report their result through StoreValue; loading stores too.
    action->StoreValue(true);
    EXPECT_EQ(action->GetText(), "True");
    action->LoadText("false");
    EXPECT_FALSE(action->GetValue());
    EXPECT_EQ(r.calls, 3);
    EXPECT_EQ(action->Kind(), PropertyKind::Action);
}

// Clearing the mark belongs to the setter itself and must not depend on there being a callback to
// run.
TEST(ActionProperty, WithoutSubscribersStillClearsTheMark) {
    auto action = MakeActionProperty(false, "ID", "Name", "GID", "Group");
    action->SetFailed(true);
    action->SetValue(true);
    EXPECT_FALSE(action->Failed());
}

TEST(StringProperty, NotifiesOnlyOnChange) {
    auto p = MakeStringProperty("abc", "ID", "Name", "GID", "Group");
    Recorder r;
    p->Subscribe(r.Callback());
    p->SetValue("abc");
    EXPECT_EQ(r.calls, 0);
    // The empty text is a value like any other, so going from "abc" to it counts as a change.
    p->SetValue("");
    EXPECT_EQ(r.calls, 1);
    // The explicit length 3 keeps the zero byte and the b inside the string; built from the
    // literal alone it would end after the a.
    p->SetText(std::string("a\0b", 3));
    EXPECT_EQ(p->GetValue(), std::string("a\0b", 3));
    EXPECT_EQ(r.calls, 2);
}

// The number packs the colour as red * 65536 + green * 256 + blue. 16711680 is 255 * 65536, pure
// red, and 258 is 1 * 256 + 2, so green is 1 and blue is 2. Bits above the lowest 24 are dropped,
// so 4294967295 reads back as 16777215.
TEST(ColorProperty, ValueTextsAndDisplay) {
    struct Case {
        const char* text;
        ColorValue color;
        const char* valueText;
    };
    const Case cases[] = {
        {"16711680", {255, 0, 0}, "16711680"},
        {"4294967295", {255, 255, 255}, "16777215"},
        {"65280", {0, 255, 0}, "65280"},
        {"258", {0, 1, 2}, "258"},
        {"-1", {255, 255, 255}, "16777215"},
    };
    for (const Case& c : cases) {
        auto p = MakeColorProperty("0", "ID", "Name", "GID", "Group");
        ASSERT_TRUE(p->SetText(c.text));
        EXPECT_EQ(p->GetColor(), c.color) << c.text;
        EXPECT_EQ(p->GetValueText(), c.valueText) << c.text;
    }
    auto p = MakeColorProperty(ColorValue{255, 0, 7}, "ID", "Name", "GID", "Group");
    // The display text names blue before green and differs from the number that GetValueText
    // gives, so it is not a form to load back. The 7 and the 0 would show the two being mixed up.
    EXPECT_EQ(p->GetText(), "Red: 255 Blue: 7 Green: 0");

    Recorder r;
    p->Subscribe(r.Callback());
    p->SetColor(255, 0, 7);
    EXPECT_EQ(r.calls, 0);
    EXPECT_FALSE(p->SetText("red"));
    EXPECT_EQ(p->GetColor(), (ColorValue{255, 0, 7}));
    // All three components differ from the stored ones, yet they count as one change with one
    // call. The refused "red" above added none.
    p->SetColor(1, 2, 3);
    EXPECT_EQ(r.calls, 1);

    std::string error;
    EXPECT_EQ(MakeColorProperty("x", "ID", "Name", "GID", "Group", &error), nullptr);
    EXPECT_EQ(error, "invalid stoul argument");
    // 5000000000 is above 4294967295, the largest 32-bit value. A factory given an unreadable text
    // returns null and reports the reason through the error argument, so callers that pass a text
    // have to check the pointer.
    EXPECT_EQ(MakeUIntProperty(std::string_view("5000000000"), "ID", "Name", "GID", "Group", &error), nullptr);
    EXPECT_EQ(error, "stoul argument out of range");
    EXPECT_EQ(MakeUIntProperty("42", "ID", "Name", "GID", "Group")->GetValue(), 42u);
}

TEST(Property, LoadTextNeverNotifies) {
    // Each text differs from its property's starting value, so silence cannot be explained by a
    // missing change. For the action, loading "true" really stores it, unlike SetText, which would
    // only trigger.
    std::vector<std::pair<std::shared_ptr<Property>, const char*>> cases = {
        {MakeUIntProperty(1u, "I", "N", "G", "GN"), "2"},
        {MakeBoolProperty(true, "I", "N", "G", "GN"), "false"},
        {MakeActionProperty(false, "I", "N", "G", "GN"), "true"},
        {MakeStringProperty("a", "I", "N", "G", "GN"), "b"},
        {MakeColorProperty(ColorValue{}, "I", "N", "G", "GN"), "255"},
    };
    for (auto& [property, text] : cases) {
        Recorder r;
        property->Subscribe(r.Callback());
        const std::string before = property->GetValueText();
        EXPECT_TRUE(property->LoadText(text));
        EXPECT_NE(property->GetValueText(), before) << text;
        EXPECT_EQ(r.calls, 0) << text;
    }
}

TEST(Property, SubscribersRunInOrderAndMaySubscribeOrSetFromInside) {
    auto p = MakeUIntProperty(0u, "ID", "Name", "GID", "Group");
    std::vector<int> order;
    p->Subscribe([&](const std::shared_ptr<Property>&) { order.push_back(1); });
    p->Subscribe([&](const std::shared_ptr<Property>& self) {
        // The size is 2 only during the first pass. When this callback runs again in the nested
        // pass it is 4, so exactly one extra subscriber is added.
        order.push_back(2);
        // Joins later notifications, not the running one.
        if (order.size() == 2) self->Subscribe([&](const std::shared_ptr<Property>&) { order.push_back(3); });
    });
    p->Subscribe([&](const std::shared_ptr<Property>& self) {
        // Setting the same property again from inside a callback.
        auto* uint = static_cast<UIntProperty*>(self.get());
        // The test for 1 ends the recursion: the nested notification finds 2 and sets nothing.
        if (uint->GetValue() == 1) uint->SetValue(2);
    });
    p->SetValue(1);
    // The outer pass records 1 and 2 and adds the new subscriber. The third callback then sets 2,
    // and that nested pass records 1, 2 and 3. Back in the outer pass nothing more is recorded,
    // because the new subscriber was not part of it when it began.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 3}));
    EXPECT_EQ(p->GetValue(), 2u);
}

// The value is stored before the subscribers run, and an exception does not undo it: "x" stays
// although the setter throws. A subscriber behind the failing one is not told about the change.
TEST(Property, ASubscribersFailureReachesTheSetterAndStopsTheRest) {
    auto p = MakeStringProperty("", "ID", "Name", "GID", "Group");
    int later = 0;
    p->Subscribe([](const std::shared_ptr<Property>&) { throw std::runtime_error("subscriber failed"); });
    p->Subscribe([&](const std::shared_ptr<Property>&) { ++later; });
    EXPECT_THROW(p->SetValue("x"), std::runtime_error);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(p->GetValue(), "x");
}

TEST(Property, LiveCountFollowsTheLastOwner) {
    const std::uint32_t before = Property::LiveCount();
    // The count covers the whole process, so a property leaked by an earlier test in the same run
    // would show up here.
    EXPECT_EQ(before, 0u);
    {
        auto a = MakeUIntProperty(1u, "I", "N", "G", "GN");
        auto b = MakeStringProperty("s", "I", "N", "G", "GN");
        auto c = MakeActionProperty(false, "I", "N", "G", "GN");
        EXPECT_EQ(Property::LiveCount(), before + 3);
        // This adds a second owner of the same property, not a second property. Resetting a then
        // leaves the count unchanged, and only resetting shared lowers it.
        std::shared_ptr<Property> shared = a;
        a.reset();
        EXPECT_EQ(Property::LiveCount(), before + 3);
        shared.reset();
        EXPECT_EQ(Property::LiveCount(), before + 2);
        // A subscriber that keeps only a weak reference does not keep it alive.
        std::weak_ptr<Property> weak = b;
        // Capturing b itself would store an owner of the property in its own callback list, and
        // that cycle would keep the count from returning to its start.
        b->Subscribe([weak](const std::shared_ptr<Property>&) {});
    }
    EXPECT_EQ(Property::LiveCount(), before);
}

TEST(Property, LiveCountsOfThreadsEventsAndPropertiesAllReturnToZero) {
    EXPECT_EQ(LiveThreadCount(), 0u);
    EXPECT_EQ(LiveEventCount(), 0u);
    EXPECT_EQ(LivePropertyCount(), 0u);
    {
        // A worker sets a property; the property's subscriber signals an event.
        auto factory = std::make_shared<ThreadFactory>(253);
        auto property = MakeUIntProperty(vocabulary::properties::CurrentJobNumber, 0);
        std::shared_ptr<SimpleEvent> changed = MakeSharedSimpleEvent(true);
        std::weak_ptr<SimpleEvent> weakChanged = changed;
        // The subscriber holds the event weakly, and lock makes it a temporary owner, so the event
        // cannot go away while it is being signalled.
        property->Subscribe([weakChanged](const std::shared_ptr<Property>&) {
            if (auto event = weakChanged.lock()) event->Signal();
        });
        std::unique_ptr<Thread> worker = factory->NewThread(
            [property](void*) -> std::uint32_t {
                // Subscribers run on the thread that sets the value, so the event is signalled
                // from the worker while the test thread waits.
                property->SetValue(42);
                return 0;
            },
            252);
        worker->StartThread(nullptr);
        // The value is stored before the subscriber signals, so once the wait has succeeded the
        // test can expect to read 42.
        EXPECT_TRUE(changed->WaitSignal());
        EXPECT_EQ(property->GetValue(), 42u);
        // These checks give the zeros at the end their meaning: the three counters do move while
        // the objects exist.
        EXPECT_GT(LiveThreadCount(), 0u);
        EXPECT_GT(LiveEventCount(), 0u);
        EXPECT_GT(LivePropertyCount(), 0u);
        worker->Terminate();
    }
    EXPECT_EQ(LiveThreadCount(), 0u);
    EXPECT_EQ(LiveEventCount(), 0u);
    EXPECT_EQ(LivePropertyCount(), 0u);
}

TEST(Property, KeyTextAndVocabularyNames) {
    auto p = MakeStringProperty(vocabulary::properties::ErrorLogFileName, "/Store/JobHandlerLogFileName.txt");
    // The key text is group identifier, colon, property identifier, a bar, then group name, colon
    // and property name.
    EXPECT_EQ(PropertyKeyText(*p),
              "99A61D40-20CE-41EA-A579-EB92C6ED94C6:32244D1F-E72E-4F42-A4DE-CAB2C6AF88A9|General:Error Log File Name");
    EXPECT_EQ(p->Identifier(), "32244D1F-E72E-4F42-A4DE-CAB2C6AF88A9");
    EXPECT_EQ(p->Name(), "Error Log File Name");
    EXPECT_EQ(p->GroupIdentifier(), "99A61D40-20CE-41EA-A579-EB92C6ED94C6");
    EXPECT_EQ(p->GroupName(), "General");

    EXPECT_EQ(MakeUIntProperty(vocabulary::properties::PropertyPublishingPeriod, 500)->GetValueText(), "500");
    EXPECT_EQ(MakeBoolProperty(vocabulary::properties::Exit, false)->Kind(), PropertyKind::Bool);
    EXPECT_EQ(MakeActionProperty(vocabulary::properties::LoadProperties)->GetText(), "False");
}

TEST(Property, ReadsThroughWeakPointersFallBackToDefaults) {
    auto u = MakeUIntProperty(7u, "I", "N", "G", "GN");
    auto b = MakeBoolProperty(true, "I", "N", "G", "GN");
    auto s = MakeStringProperty("text", "I", "N", "G", "GN");
    auto c = MakeColorProperty(ColorValue{1, 2, 3}, "I", "N", "G", "GN");
    std::weak_ptr<UIntProperty> wu = u;
    std::weak_ptr<BoolProperty> wb = b;
    std::weak_ptr<StringProperty> ws = s;
    std::weak_ptr<ColorProperty> wc = c;
    // Each default differs from the stored value, so a read that wrongly fell back would be
    // caught.
    EXPECT_EQ(ReadUIntProperty(wu, 0), 7u);
    EXPECT_TRUE(ReadBoolProperty(wb, false));
    EXPECT_EQ(ReadStringProperty(ws, "default"), "text");
    EXPECT_EQ(ReadColorProperty(wc, 9, 9, 9), (ColorValue{1, 2, 3}));

    // These were the only owners, so every reset destroys its property and the weak pointers
    // expire.
    u.reset();
    b.reset();
    s.reset();
    c.reset();
    EXPECT_EQ(ReadUIntProperty(wu, 11), 11u);
    EXPECT_FALSE(ReadBoolProperty(wb, false));
    EXPECT_EQ(ReadStringProperty(ws, "default"), "default");
    // Three different numbers show that the default components are also handed back in their right
    // places.
    EXPECT_EQ(ReadColorProperty(wc, 9, 8, 7), (ColorValue{9, 8, 7}));
}

TEST(Property, ColoursAndTextsAreNeverSeenHalfWritten) {
    auto colour = MakeColorProperty(ColorValue{1, 1, 1}, "I", "N", "G", "GN");
    // 64 characters are more than common string implementations keep inside the object itself, so
    // a write also touches separately allocated memory.
    auto text = MakeStringProperty(std::string(64, 'a'), "I", "N", "G", "GN");
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i) {
            // Even rounds write 2 and the letter b, odd rounds 1 and the letter a. As the
            // properties start with 1 and a, every round is a real change.
            const std::uint8_t v = i % 2 ? 1 : 2;
            colour->SetColor(v, v, v);
            text->SetValue(std::string(64, i % 2 ? 'a' : 'b'));
        }
        done = true;
    });
    int torn = 0;
    while (!done) {
        const ColorValue c = colour->GetColor();
        // The writer gives all three components the same number, so unequal ones could only come
        // from a mixture of two writes.
        if (c.red != c.green || c.green != c.blue) ++torn;
        const std::string t = text->GetValue();
        if (t != std::string(64, 'a') && t != std::string(64, 'b')) ++torn;
    }
    // The writer uses the test's locals by reference, and destroying a thread object that was not
    // joined ends the program.
    writer.join();
    EXPECT_EQ(torn, 0);
}

}  // namespace
