// Library entries found in the program's link: attached in rank order
// before the application starts, once each, and detached in reverse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "app/cstring.h"
#include "app/cwin_app.h"
#include "app/module_entry.h"
#include "testsupport/temp_folder.h"

namespace {

std::vector<std::string> g_calls;
bool g_failBase = false;

BOOL Record(const char* name, DWORD reason) {
    g_calls.push_back(std::string(name) + (reason == app::kProcessAttach ? " attach" : " detach"));
    return TRUE;
}
BOOL EditorEntry(DWORD reason) { return Record("editor", reason); }
BOOL ControlsEntry(DWORD reason) { return Record("controls", reason); }
BOOL BaseEntry(DWORD reason) {
    Record("base", reason);
    return g_failBase ? FALSE : TRUE;
}

}  // namespace

// Declared against their order of use: the ranks decide.
APP_MODULE_ENTRY(TestEditor, 20, &EditorEntry)
APP_MODULE_ENTRY(TestControls, 10, &ControlsEntry)
APP_MODULE_ENTRY(TestBase, 5, &BaseEntry)

namespace {

class ModuleEntries : public ::testing::Test {
protected:
    ~ModuleEntries() override {
        app::DetachModules();
        g_calls.clear();
        g_failBase = false;
    }
};

TEST_F(ModuleEntries, AttachInRankOrderOnceAndDetachInReverse) {
    EXPECT_TRUE(app::AttachModules());
    EXPECT_TRUE(app::AttachModules());  // nothing new to attach
    app::DetachModules();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"base attach", "controls attach", "editor attach", "editor detach",
                                                 "controls detach", "base detach"}));
}

TEST_F(ModuleEntries, AFailedEntryCountsAsNotLoadedAndIsNotDetached) {
    g_failBase = true;
    EXPECT_FALSE(app::AttachModules());
    EXPECT_EQ(app::AttachedModules(), (std::vector<const char*>{"TestControls", "TestEditor"}));
    app::DetachModules();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"base attach", "controls attach", "editor attach", "editor detach",
                                                 "controls detach"}));
}

class EntryApp : public CWinApp {
public:
    BOOL InitInstance() override {
        g_calls.push_back("InitInstance");
        return FALSE;
    }
};

TEST_F(ModuleEntries, TheApplicationStartsAfterTheEntriesAndEndsBeforeTheirDetach) {
    EntryApp application;
    char name[] = "entries";
    char* argv[] = {name};
    AfxWinMain(1, argv);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"base attach", "controls attach", "editor attach", "InitInstance",
                                                 "editor detach", "controls detach", "base detach"}));
}

// A library detached and attached again, as in the next program run in the
// same process, reads its resources afresh from the device root it attaches
// in, and its old handle is gone.
TEST(LibraryModule, AttachedAgainItReadsItsResourcesAfresh) {
    app::LibraryModule library;
    for (const std::u16string text : {u"first", u"second"}) {
        SCOPED_TRACE(app::ToUtf8(text));
        testsupport::DeviceRootFolder root;
        const auto folder = root.Host("/Windows/resources/TestLibrary");
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "strings.txt") << "7001\t" << app::ToUtf8(text) << "\n";
        ASSERT_TRUE(library.Attach("TestLibrary", [] {}));
        CString loaded;
        EXPECT_TRUE(loaded.LoadString(7001));
        EXPECT_EQ(loaded, CString(text.c_str()));
        const HINSTANCE module = library.state.hModule;
        library.Detach();
        EXPECT_EQ(app::Modules().NameOf(module), std::nullopt);
        EXPECT_FALSE(loaded.LoadString(7001));
    }
}

}  // namespace
