// The settings store: loading with its fallbacks, the one-time override,
// writing changes, the actions and the removal thread.
#include "framework/property_file.h"

#include <gtest/gtest.h>

#include <future>

#include "framework/property_vocabulary.h"
#include "framework/settings_file.h"
#include "framework_test_support.h"
#include "platform/whole_file.h"

namespace property_file_test {

using namespace test_support;

const std::string kGroup = "99A61D40-20CE-41EA-A579-EB92C6ED94C6";
const std::string kA = "AAAAAAAA-0000-0000-0000-000000000001";
const std::string kB = "BBBBBBBB-0000-0000-0000-000000000002";
const std::string kC = "CCCCCCCC-0000-0000-0000-000000000003";

std::string Line(const std::string& id, const std::string& name, const std::string& value) {
    // The key is everything before the equals sign, as in "group:id|General:A=1". Tests compare
    // whole files with joined results of this function, so the order of lines counts.
    return kGroup + ":" + id + "|General:" + name + "=" + value + "\n";
}

// Opening a second store on the same paths stands for a restart of the program, so the first one
// has to be closed before that. Tests that compare the file call Flush or close the store first,
// because changes are written by another thread.
class PropertyFileTest : public ::testing::Test {
protected:
    fs::path Settings() const { return root / "Store/Test.ini"; }
    fs::path Backup() const { return root / "Store/Test.ini.bak"; }
    fs::path Override() const { return root / "Store/TestOverride.ini"; }

    std::shared_ptr<PropertyFile> Open() {
        return std::make_shared<PropertyFile>(factory, 251, 253, L"/Store/Test.ini", L"/Store/TestOverride.ini");
    }

    DeviceRoot root;
    std::shared_ptr<ThreadFactory> factory = std::make_shared<ThreadFactory>(253);
};

// Counts the notifications of a property.
struct Notifications {
    explicit Notifications(Property& property) {
        // The callback holds the address of this object, so it must stay alive for as long as the
        // property may notify.
        property.Subscribe([this](const std::shared_ptr<Property>&) { ++count; });
    }
    std::atomic<int> count{0};
};

TEST_F(PropertyFileTest, WithoutAFileDefaultsStayAndTheFirstChangeCreatesIt) {
    auto file = Open();
    // A missing settings file without a backup counts as a loading error, yet the store remains
    // usable.
    EXPECT_TRUE(file->PropertyLoadingError()->GetValue());
    auto a = MakeStringProperty("default", kA, "A", kGroup, "General");
    ASSERT_EQ(file->AddLocalProperty(a), 1);
    EXPECT_EQ(a->GetValue(), "default");
    a->SetValue("changed");
    file->Flush();
    // The new file holds the changed property alone; the store's own properties are not written
    // along with it.
    EXPECT_EQ(CheckedText(Settings()), Line(kA, "A", "changed"));
}

TEST_F(PropertyFileTest, StoredValuesApplyWithoutNotificationWhenPropertiesAreAdded) {
    WriteFile(Settings(), WithTrailer(Line(kA, "A", "stored") + Line(kB, "B", "42")));
    auto file = Open();
    EXPECT_FALSE(file->PropertyLoadingError()->GetValue());
    auto a = MakeStringProperty("default", kA, "A", kGroup, "General");
    auto b = MakeUIntProperty(7, kB, "B", kGroup, "General");
    // Subscribed before the properties are added, so a notification sent while the stored value is
    // applied would be counted.
    Notifications heardA(*a), heardB(*b);
    file->AddLocalProperty(a);
    file->AddLocalProperty(b);
    EXPECT_EQ(a->GetValue(), "stored");
    EXPECT_EQ(b->GetValue(), 42u);
    EXPECT_EQ(heardA.count + heardB.count, 0);
    // The identifier and group are those of the first property, so this one is turned away and 0
    // is returned where a successful add gives 1.
    EXPECT_EQ(file->AddLocalProperty(MakeStringProperty("x", kA, "A", kGroup, "General")), 0);
    // A successful load refreshes the backup.
    EXPECT_EQ(ReadFile(Backup()), ReadFile(Settings()));
}

TEST_F(PropertyFileTest, ADamagedFileFallsBackToTheBackup) {
    const std::string good = WithTrailer(Line(kA, "A", "from backup"));
    struct Case {
        const char* name;
        std::string damaged;
    };
    // The last case has a right trailer but a malformed line, so a matching trailer alone does not
    // make a file loadable.
    for (const Case& c : std::vector<Case>{{"wrong trailer", Line(kA, "A", "damaged") + "xx"},
                                           {"too short", "ab"},
                                           {"empty", ""},
                                           {"blank line", WithTrailer(Line(kA, "A", "damaged") + "\n")}}) {
        SCOPED_TRACE(c.name);
        // Both files are written anew in each round, since the round before has put the backup's
        // content into the settings file.
        WriteFile(Settings(), c.damaged);
        WriteFile(Backup(), good);
        auto file = Open();
        // Loading from the backup counts as success.
        EXPECT_FALSE(file->PropertyLoadingError()->GetValue());
        auto a = MakeStringProperty("default", kA, "A", kGroup, "General");
        file->AddLocalProperty(a);
        EXPECT_EQ(a->GetValue(), "from backup");
        // The settings file is restored on disk as well, byte for byte, not just the values in
        // memory.
        EXPECT_EQ(ReadFile(Settings()), good);
    }
}

TEST_F(PropertyFileTest, WhenTheBackupIsDamagedTooDefaultsStayAndTheFileIsNotReplaced) {
    const std::string settings = WithTrailer(Line(kA, "A", "kept") + "\n");  // a blank line: malformed
    WriteFile(Settings(), settings);
    WriteFile(Backup(), "garbage");
    auto file = Open();
    EXPECT_TRUE(file->PropertyLoadingError()->GetValue());
    auto a = MakeStringProperty("default", kA, "A", kGroup, "General");
    file->AddLocalProperty(a);
    EXPECT_EQ(a->GetValue(), "default");
    // When neither file loads, both stay byte for byte as they were, even after a property is
    // added.
    EXPECT_EQ(ReadFile(Settings()), settings);
    EXPECT_EQ(ReadFile(Backup()), "garbage");
}

TEST_F(PropertyFileTest, TheOverrideAppliesOnceToKnownKeysAndIsDeleted) {
    WriteFile(Settings(), WithTrailer(Line(kA, "A", "old a") + Line(kB, "B", "old b")));
    // The key of C is not in the settings file, so its line is ignored and C keeps its default. B
    // is not in the override and keeps its old value.
    WriteFile(Override(), WithTrailer(Line(kA, "A", "new a") + Line(kC, "C", "unknown key")));
    {
        auto file = Open();
        // The override is gone as soon as the store is open, before any property has been added to
        // take its value.
        EXPECT_FALSE(fs::exists(Override()));
        auto a = MakeStringProperty("default", kA, "A", kGroup, "General");
        auto c = MakeStringProperty("default", kC, "C", kGroup, "General");
        file->AddLocalProperty(a);
        file->AddLocalProperty(c);
        EXPECT_EQ(a->GetValue(), "new a");
        EXPECT_EQ(c->GetValue(), "default");
        // The override's line is in the settings file and in its backup.
        EXPECT_EQ(CheckedText(Settings()), Line(kA, "A", "new a") + Line(kB, "B", "old b"));
        EXPECT_EQ(ReadFile(Backup()), ReadFile(Settings()));
    }
    // The next start sees the value from the settings file alone.
    auto file = Open();
    auto a = MakeStringProperty("default", kA, "A", kGroup, "General");
    file->AddLocalProperty(a);
    EXPECT_EQ(a->GetValue(), "new a");
}

TEST_F(PropertyFileTest, AMalformedOverrideIsIgnoredAndKept) {
    WriteFile(Settings(), WithTrailer(Line(kA, "A", "old a")));
    // The line itself is well formed; the wrong ending alone is enough to reject the whole
    // override.
    const std::string bad = Line(kA, "A", "new a") + "zz";
    WriteFile(Override(), bad);
    auto file = Open();
    auto a = MakeStringProperty("default", kA, "A", kGroup, "General");
    file->AddLocalProperty(a);
    EXPECT_EQ(a->GetValue(), "old a");
    EXPECT_EQ(ReadFile(Override()), bad);
}

TEST_F(PropertyFileTest, ChangesAreWrittenInOrderAndAWrongTrailerIsRepaired) {
    // No backup exists here, so loading has nothing to fall back on. The writer still keeps the
    // line of A from the file with the wrong trailer and changes the line of B in its place.
    WriteFile(Settings(), Line(kA, "A", "1") + Line(kB, "B", "2") + "??");
    auto file = Open();
    auto b = MakeStringProperty("default", kB, "B", kGroup, "General");
    file->AddLocalProperty(b);
    // All three go to the same line, so writing them out of order would leave x or y in the file.
    for (const char* value : {"x", "y", "z"}) b->SetValue(value);
    file->Flush();
    EXPECT_EQ(CheckedText(Settings()), Line(kA, "A", "1") + Line(kB, "B", "z"));
}

TEST_F(PropertyFileTest, ARenamedPropertyGetsASecondLineAndTheLaterLineWins) {
    WriteFile(Settings(), WithTrailer(Line(kA, "Old name", "old")));
    {
        auto file = Open();
        auto a = MakeStringProperty("default", kA, "New name", kGroup, "General");
        file->AddLocalProperty(a);
        // Loading matches by group and identifier and ignores the name, so the value stored under
        // the old name still arrives.
        EXPECT_EQ(a->GetValue(), "old");
        a->SetValue("new");
    }
    // Writing matches the whole key, name included. The new name finds no line of its own, so one
    // is added at the end and the old one stays; the next load therefore has to let the later line
    // win.
    EXPECT_EQ(CheckedText(Settings()), Line(kA, "Old name", "old") + Line(kA, "New name", "new"));
    auto file = Open();
    auto a = MakeStringProperty("default", kA, "New name", kGroup, "General");
    file->AddLocalProperty(a);
    EXPECT_EQ(a->GetValue(), "new");
}

TEST_F(PropertyFileTest, ChangesStillQueuedAreWrittenWhenTheStoreCloses) {
    auto file = Open();
    std::vector<std::shared_ptr<UIntProperty>> properties;
    std::string expected;
    for (int i = 0; i < 40; ++i) {
        const std::string id = "ID-" + std::to_string(100 + i);
        properties.push_back(MakeUIntProperty(0, id, "P" + std::to_string(i), kGroup, "General"));
        file->AddLocalProperty(properties.back());
    }
    // Identifiers, names and values run in step: the first line is ID-100 with P0=1000 and the
    // last ID-139 with P39=1039. The expected text is built in the order of the changes.
    for (int i = 0; i < 40; ++i) {
        properties[i]->SetValue(1000 + i);
        expected += kGroup + ":ID-" + std::to_string(100 + i) + "|General:P" + std::to_string(i) + "=" +
                    std::to_string(1000 + i) + "\n";
    }
    // There is no Flush before this, so closing the store must itself wait until the queue has
    // been written.
    file.reset();
    EXPECT_EQ(CheckedText(Settings()), expected);
}

// Three changes wait while the settings file cannot be read: only the line
// being written is lost (and logged), and the two after it are written at
// the next wake-up, once the file reads again.
TEST_F(PropertyFileTest, AFileThatCannotBeReadLosesOnlyTheLineBeingWritten) {
    auto file = Open();
    std::vector<std::shared_ptr<StringProperty>> properties;
    const std::pair<std::string, std::string> named[] = {{kA, "A"}, {kB, "B"}, {kC, "C"}};
    for (const auto& [id, name] : named) {
        properties.push_back(MakeStringProperty("default", id, name, kGroup, "General"));
        file->AddLocalProperty(properties.back());
    }
    // The writer is held in a write cut short, so that the three changes
    // wait together behind it.
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> held{false};
    // The first call signals that the writer has arrived, waits for the release and returns false,
    // which makes that write fail. Later calls return true and let the file be replaced. The flag
    // also keeps the promise from being set twice, which would throw.
    SetSettingsReplaceHookForTesting([&](const fs::path&) {
        if (held.exchange(true)) return true;
        entered.set_value();
        released.wait();
        return false;
    });
    properties[0]->SetValue("held");
    // Without this wait the file could be enlarged before the writer has reached the hook, and the
    // first change would then fail on reading, not on replacing.
    entered.get_future().wait();
    WriteFile(Settings(), Line(kA, "A", "held"));
    // One byte above the most that a whole-file read accepts makes the next read fail while the
    // file still exists.
    fs::resize_file(Settings(), platform::kMostWholeFileBytes + 1);
    // These queue up as A=1, B=2 and C=3 behind the held write.
    for (std::size_t i = 0; i < properties.size(); ++i) properties[i]->SetValue(std::to_string(i + 1));
    std::vector<std::string> logged;
    file->SetLog([&](const std::string& line) {
        logged.push_back(line);
        // The file reads again from the next wake-up on.
        if (line.find("cannot read") != std::string::npos) fs::remove(Settings());
    });
    release.set_value();
    // The writer must be finished before the hook is cleared and before the logged lines are read.
    file->Flush();
    // The hook and the log callback refer to local variables of this test, so both are cleared
    // before any assertion that could return early.
    SetSettingsReplaceHookForTesting(nullptr);
    file->SetLog(nullptr);
    // A is absent altogether: its held write was cut short, its value 1 met the unreadable file,
    // and that file was then removed.
    EXPECT_EQ(CheckedText(Settings()), Line(kB, "B", "2") + Line(kC, "C", "3"));
    // The first message belongs to the write that was cut short, the second to the failed read.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[1], "PropertyFileWriter: cannot read /Store/Test.ini; the line of " + kGroup + ":" + kA +
                             "|General:A is not written");
}

TEST_F(PropertyFileTest, StorePropertiesWritesEveryLocalPropertyAndReportsSuccess) {
    auto file = Open();
    auto a = MakeStringProperty("a value", kA, "A", kGroup, "General");
    auto b = MakeUIntProperty(5, kB, "B", kGroup, "General");
    file->AddLocalProperty(a);
    file->AddLocalProperty(b);
    EXPECT_NE(file->Find(vocabulary::properties::StoreProperties.identifier, kGroup), nullptr);
    // Setting the property to true is what starts the action. Neither A nor B was ever changed, so
    // their lines can come from this alone.
    file->StorePropertiesAction()->SetValue(true);
    file->Flush();
    const std::string text = CheckedText(Settings());
    // The store's own properties are written too, so the text is searched for the lines and not
    // compared as a whole.
    EXPECT_NE(text.find(Line(kA, "A", "a value")), std::string::npos) << text;
    EXPECT_NE(text.find(Line(kB, "B", "5")), std::string::npos) << text;
    EXPECT_NE(text.find("|General:Name of Property File=/Store/Test.ini\n"), std::string::npos) << text;
    // The value left in the action's property is its result: still true after success.
    EXPECT_TRUE(file->StorePropertiesAction()->GetValue());
}

TEST_F(PropertyFileTest, LoadPropertiesReloadsWithoutNotification) {
    WriteFile(Settings(), WithTrailer(Line(kA, "A", "first")));
    auto file = Open();
    auto a = MakeStringProperty("default", kA, "A", kGroup, "General");
    file->AddLocalProperty(a);
    Notifications heard(*a);
    WriteFile(Settings(), WithTrailer(Line(kA, "A", "second")));
    file->LoadPropertiesAction()->SetValue(true);
    // Read without a Flush: the reload is complete when SetValue on the action returns.
    EXPECT_EQ(a->GetValue(), "second");
    EXPECT_EQ(heard.count, 0);
    EXPECT_TRUE(file->LoadPropertiesAction()->GetValue());
    WriteFile(Settings(), "broken");
    // The backup has to be broken as well, or the reload would fall back on it and succeed.
    WriteFile(Backup(), "broken too");
    file->LoadPropertiesAction()->SetValue(true);
    // A failed reload turns the action's own value back to false.
    EXPECT_FALSE(file->LoadPropertiesAction()->GetValue());
    EXPECT_TRUE(file->PropertyLoadingError()->GetValue());
}

TEST_F(PropertyFileTest, AValueWithALineBreakOrZeroByteIsRefused) {
    WriteFile(Settings(), WithTrailer(Line(kA, "A", "safe")));
    auto file = Open();
    std::vector<std::string> logged;
    file->SetLog([&](const std::string& line) { logged.push_back(line); });
    auto a = MakeStringProperty("default", kA, "A", kGroup, "General");
    auto notKept = MakeStringProperty("", kB, "B", kGroup, "General");
    file->AddLocalProperty(a);
    // Registered but not added as a local property, so it is not kept in the file and its value
    // may hold line breaks.
    file->Register(notKept);
    // Written as it stands, the first value would end the line of A at x and put a forged line for
    // B after it. The zero byte needs the explicit length 3, since the string would otherwise end
    // after x.
    for (const std::string& bad : {std::string("x\nB:forged|General:B=1"), std::string("x\r"),
                                   std::string("x\0y", 3)}) {
        EXPECT_TRUE(file->RefusesValue(*a, bad));
        a->SetValue(bad);
        EXPECT_EQ(a->GetValue(), "safe");
    }
    // Equals signs and bars are allowed in a value, although both also serve as separators in the
    // key part of a line.
    EXPECT_FALSE(file->RefusesValue(*a, "fine = text | too"));
    EXPECT_FALSE(file->RefusesValue(*notKept, "x\ny"));
    file->Flush();
    EXPECT_EQ(CheckedText(Settings()), Line(kA, "A", "safe"));
    // Three bad values, each refused once when asked about and once when set, make six messages.
    // The two accepted questions log nothing.
    EXPECT_EQ(logged.size(), 6u);
}

TEST_F(PropertyFileTest, TheRemovalThreadRemovesPropertiesAndWholeGroups) {
    auto file = Open();
    file->StartRemovalThread();
    auto a = MakeStringProperty("", kA, "A", "Job 1", "Job 1");
    auto b = MakeStringProperty("", kB, "B", "Job 1", "Job 1");
    auto c = MakeStringProperty("", kC, "C", "Job 2", "Job 2");
    // Plain registration is enough for removal; the properties need not belong to the settings
    // file.
    for (auto& p : {a, b, c}) file->Register(p);
    auto done = MakeSharedSimpleEvent(true);
    file->RemoveProperty(c, done);
    // The removal happens on another thread, so looking a property up before the event is
    // signalled would race with it.
    ASSERT_TRUE(done->WaitSignalFor(20000));
    EXPECT_EQ(file->Find(kC, "Job 2"), nullptr);
    // Removing C must leave the other group untouched.
    EXPECT_NE(file->Find(kA, "Job 1"), nullptr);
    // This property was not registered itself; it serves to name the group Job 1, and A and B both
    // go with it.
    file->RemoveProperty(MakeStringProperty("", "", "", "Job 1", "Job 1"), done);
    ASSERT_TRUE(done->WaitSignalFor(20000));
    EXPECT_EQ(file->Find(kA, "Job 1"), nullptr);
    EXPECT_EQ(file->Find(kB, "Job 1"), nullptr);
}

}  // namespace property_file_test
