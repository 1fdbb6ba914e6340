// The application object: command-line parsing through ParseParam, commands
// that no window takes reaching the application's message map, the main
// window, and the wait cursor's nesting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cwait_cursor.h"
#include "app/cwin_app.h"

namespace {

struct Token {
    std::u16string param;
    bool flag;
    bool last;
    friend bool operator==(const Token&, const Token&) = default;
};

class RecordingInfo : public CCommandLineInfo {
public:
    std::vector<Token> tokens;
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
    const std::vector<Case> cases = {
        {{"prog"}, {}},
        {{"prog", "/program=\"Layoutdesk\"", "-callerid=0x10", "label.lbl"},
         {{u"program=\"Layoutdesk\"", true, false}, {u"callerid=0x10", true, false}, {u"label.lbl", false, true}}},
        {{"prog", "Grüße"}, {{u"Grüße", false, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv.size());
        app::SetCommandLine(int(c.argv.size()), const_cast<char**>(c.argv.data()));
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
    for (UINT id : {57600u, 32778u, 32782u, 32783u}) main.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
    EXPECT_EQ(application.commands, (std::vector<UINT>{57600, 32778, 32782}));
    application.m_pMainWnd = nullptr;
}

TEST(ApplicationTest, TheWaitCursorNestsAndNeverGoesBelowNone) {
    const int before = app::WaitCursorDepth();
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
    target.EndWaitCursor();
    EXPECT_EQ(app::WaitCursorDepth(), 0);
    target.BeginWaitCursor();
    EXPECT_EQ(app::WaitCursorDepth(), 1);
    target.EndWaitCursor();
}

}  // namespace
