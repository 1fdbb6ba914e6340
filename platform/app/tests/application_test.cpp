// The application object: command-line parsing through ParseParam, commands
// that no window takes reaching the application's message map, the main
// window, the wait cursor's nesting, and accelerator tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/accelerators.h"
#include "app/cwait_cursor.h"
#include "app/cwin_app.h"
#include "app/module_chain.h"
#include "testsupport/program_modules.h"
#include "testsupport/temp_folder.h"

namespace {

// One call of ParseParam. The defaulted comparison covers all three members, so whole token lists
// can be compared at once.
struct Token {
    std::u16string param;
    bool flag;
    bool last;
    friend bool operator==(const Token&, const Token&) = default;
};

class RecordingInfo : public CCommandLineInfo {
public:
    std::vector<Token> tokens;
    // Keeps a copy of the text and does not call the base class, so the tokens are recorded
    // without being interpreted.
    void ParseParam(LPCTSTR param, BOOL flag, BOOL last) override { tokens.push_back({param, bool(flag), bool(last)}); }
};

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp(u"Selftest") {}
    std::vector<UINT> commands;
    afx_msg void OnFileNew() { commands.push_back(57600); }
    afx_msg void OnPanel(UINT id) { commands.push_back(id); }
    DECLARE_MESSAGE_MAP()
};

// Both ends of the range belong to it: the test below sends 32782, which arrives, and 32783, which
// does not.
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(57600, &TestApp::OnFileNew)
    ON_COMMAND_RANGE(32778, 32782, &TestApp::OnPanel)
END_MESSAGE_MAP()

TEST(ApplicationTest, ParseCommandLineHandsEachTokenToParseParam) {
    TestApp application;
    struct Case {
        std::vector<const char*> argv;
        std::vector<Token> expected;
    };
    // The program name gives no token. A leading slash or dash is stripped and sets flag, quotes
    // inside a token stay, and last is true only for the final argument. The last case checks that
    // characters outside ASCII survive the conversion.
    const std::vector<Case> cases = {
        {{"prog"}, {}},
        {{"prog", "/program=\"Layoutdesk\"", "-callerid=0x10", "label.lbl"},
         {{u"program=\"Layoutdesk\"", true, false}, {u"callerid=0x10", true, false}, {u"label.lbl", false, true}}},
        {{"prog", "Grüße"}, {{u"Grüße", false, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv.size());
        app::SetCommandLine(int(c.argv.size()), const_cast<char**>(c.argv.data()));
        // Tokens pile up in the object, so each case needs a new one.
        RecordingInfo info;
        application.ParseCommandLine(info);
        EXPECT_EQ(info.tokens, c.expected);
    }
    EXPECT_EQ(AfxGetApp(), &application);
    EXPECT_EQ(std::u16string(application.m_pszAppName), u"Selftest");
}

TEST(ApplicationTest, CommandsNoWindowTakesReachTheApplication) {
    TestApp application;
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    application.m_pMainWnd = &main;
    EXPECT_EQ(AfxGetMainWnd(), &main);
    // The high word is 0, as for a menu command. The plain main window has no entry for these ids,
    // so they go on to the application's map.
    for (UINT id : {57600u, 32778u, 32782u, 32783u}) main.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
    EXPECT_EQ(application.commands, (std::vector<UINT>{57600, 32778, 32782}));
    // The window is destroyed before the application, being declared after it, so the pointer must
    // not outlive it.
    application.m_pMainWnd = nullptr;
}

TEST(ApplicationTest, TheWaitCursorNestsAndNeverGoesBelowNone) {
    const int before = app::WaitCursorDepth();
    // The later checks build on a depth of zero, so a cursor left over from elsewhere stops the
    // test here.
    ASSERT_EQ(before, 0);
    {
        CWaitCursor outer;
        EXPECT_EQ(app::WaitCursorDepth(), before + 1);
        {
            CWaitCursor inner;
            EXPECT_EQ(app::WaitCursorDepth(), before + 2);
        }
        EXPECT_EQ(app::WaitCursorDepth(), before + 1);
    }
    EXPECT_EQ(app::WaitCursorDepth(), before);
    CWnd target;
    // An end without a begin stays at 0 and leaves no debt: the next begin must give 1, not 0.
    target.EndWaitCursor();
    EXPECT_EQ(app::WaitCursorDepth(), 0);
    target.BeginWaitCursor();
    EXPECT_EQ(app::WaitCursorDepth(), 1);
    target.EndWaitCursor();
}

}  // namespace

namespace {

// Key combinations of a module's accelerator table become commands.
TEST(AcceleratorTest, KeyPressesOfTheTableSendTheirCommands) {
    testsupport::DeviceRootFolder root;
    const auto folder = root.Host("/Windows/resources/Fixture");
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of this statement, so the table is fully
    // written before it is loaded.
    std::ofstream(folder / "accelerators.txt") << "9231 V VIRTKEY|CONTROL|SHIFT 32771\n9231 X VIRTKEY 32772\n9231 q 0 32773\n";
    testsupport::ProgramModules programs;
    programs.Add("Fixture");
    HACCEL table = LoadAccelerators(AfxGetInstanceHandle(), MAKEINTRESOURCE(9231));
    ASSERT_NE(table, nullptr);
    // An id without entries gives null, not an empty table.
    EXPECT_EQ(LoadAccelerators(AfxGetInstanceHandle(), MAKEINTRESOURCE(9232)), nullptr);

    class Target : public CWnd {
    public:
        std::vector<UINT> commands;
        BOOL OnCommand(WPARAM w, LPARAM) override {
            commands.push_back(LOWORD(w));
            return TRUE;
        }
    } target;
    ASSERT_TRUE(target.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    struct Case {
        const char* name;
        std::vector<UINT> held;
        UINT message;
        WPARAM key;
        bool translated;
    };
    // Held keys must match exactly: V fails without shift, and X fails with control added. The
    // entry without VIRTKEY answers to typed characters only, and a key release triggers nothing.
    const std::vector<Case> cases = {
        {"control shift V", {VK_CONTROL, VK_SHIFT}, WM_KEYDOWN, 'V', true},
        {"control V alone", {VK_CONTROL}, WM_KEYDOWN, 'V', false},
        {"X with no shift keys", {}, WM_KEYDOWN, 'X', true},
        {"X with control", {VK_CONTROL}, WM_KEYDOWN, 'X', false},
        {"typed q", {}, WM_CHAR, 'q', true},
        {"pressed Q is no character", {}, WM_KEYDOWN, 'Q', false},
        {"a key release", {}, WM_KEYUP, 'X', false},
    };
    std::vector<UINT> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (UINT key : c.held) keybd_event(BYTE(key), 0, 0, 0);
        MSG msg{target.m_hWnd, c.message, c.key, 0};
        EXPECT_EQ(bool(TranslateAccelerator(target.m_hWnd, table, &msg)), c.translated);
        // Keys are released again so that the next case starts with none held.
        for (UINT key : c.held) keybd_event(BYTE(key), 0, KEYEVENTF_KEYUP, 0);
        // The list grows over all cases, as the target's does, so a case that is not translated
        // also proves that no command was sent.
        if (c.translated) expected.push_back(c.key == 'V' ? 32771 : c.key == 'X' ? 32772 : 32773);
        EXPECT_EQ(target.commands, expected);
    }
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    // X was translated earlier with no keys held, so only the destroyed table can explain the
    // refusal.
    MSG msg{target.m_hWnd, WM_KEYDOWN, 'X', 0};
    EXPECT_FALSE(TranslateAccelerator(target.m_hWnd, table, &msg));
}

}  // namespace
