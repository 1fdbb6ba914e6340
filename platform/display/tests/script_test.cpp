// Scripts: reading steps and their errors by file and line, and the
// fixture program run headless under a script file, as the launcher and
// the tests run programs.
#include "display/script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/messages.h"
#include "app/window_api.h"
#include "display/headless_screen.h"
#include "display/program.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"

namespace {

using display::ScriptStep;

// One script holds a step of each form, so the indexes below follow the order of its lines, with
// the comment and the blank line passed over.
TEST(ScriptTest, ReadsEveryKindOfStep) {
    std::vector<display::ScriptProblem> problems;
    const auto steps = display::ParseScript(
        "# a comment\n"
        "tap 10 20\n"
        "press 1 2\nmove 3 4\nrelease 5 6\n"
        "\n"
        "key RETURN\nkey a\nkey 0x14\n"
        "text \"Grüße \\\"x\\\"\"\n"
        "wait 500\n"
        "idle\n"
        "shot out.png\n"
        "check 1001 text \"Ada\"\n"
        "check 1004 checked no\n"
        "tap 7007\n"
        "stay\n"
        "await 1074 text \"USB Device removed.\"\n"
        "await 1002 visible yes\n"
        "survey screen.txt\n",
        "s.script", problems);
    EXPECT_TRUE(problems.empty());
    // Twenty lines less the comment and the blank one make 18 steps. The test stops here on
    // another count, since the checks below index up to steps[17].
    ASSERT_EQ(steps.size(), 18u);
    using Kind = ScriptStep::Kind;
    EXPECT_EQ(steps[0].kind, Kind::Tap);
    EXPECT_EQ(steps[0].x, 10);
    EXPECT_EQ(steps[0].y, 20);
    EXPECT_EQ(steps[0].source, "s.script:2");
    EXPECT_EQ(steps[3].kind, Kind::Release);
    EXPECT_EQ(steps[4].virtualKey, VK_RETURN);
    // A letter key is given by its upper-case code, whichever case the script writes.
    EXPECT_EQ(steps[5].virtualKey, unsigned('A'));
    // A number is taken as the key code itself: 0x14 is VK_CAPITAL.
    EXPECT_EQ(steps[6].virtualKey, VK_CAPITAL);
    // In the script each inner quote is written as a backslash and a quote. The parsed text keeps
    // only the quote, and the UTF-8 letters arrive as UTF-16.
    EXPECT_EQ(steps[7].text, u"Grüße \"x\"");
    EXPECT_EQ(steps[8].ms, 500);
    EXPECT_EQ(steps[9].kind, Kind::Idle);
    EXPECT_EQ(steps[10].file, "out.png");
    EXPECT_EQ(steps[11].controlId, 1001);
    EXPECT_EQ(steps[11].text, u"Ada");
    EXPECT_EQ(steps[12].property, "checked");
    EXPECT_FALSE(steps[12].expected);
    EXPECT_EQ(steps[13].kind, Kind::Tap);
    // With one number after it, tap names a control instead of a point.
    EXPECT_EQ(steps[13].controlId, 7007);
    EXPECT_EQ(steps[14].kind, Kind::Stay);
    EXPECT_EQ(steps[15].kind, Kind::Await);
    EXPECT_EQ(steps[15].controlId, 1074);
    EXPECT_EQ(steps[15].text, u"USB Device removed.");
    EXPECT_EQ(steps[16].kind, Kind::Await);
    EXPECT_EQ(steps[16].property, "visible");
    EXPECT_TRUE(steps[16].expected);
    EXPECT_EQ(steps[17].kind, Kind::Survey);
    EXPECT_EQ(steps[17].file, "screen.txt");
}

// Each bad line stands between two good ones, which shows that reading goes on after an error and
// that the error gets the right line number.
TEST(ScriptTest, LinesThatCannotBeReadAreNamedByFileAndLineAndLeftOut) {
    // The number of words picks the message for tap: "tap x" could have been meant as a point or
    // an id, so both forms are named, while "tap x 20" can only be a point.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap x", "tap needs a point, tap X Y, or a control id, tap ID"},
        {"tap 1 2 3", "tap needs a point: tap X Y"},
        {"tap x 20", "tap needs a point: tap X Y"},
        {"key F13", "key needs one known key name, letter, digit or number"},
        {"text unquoted", "text needs one quoted text"},
        {"text \"open", "text without its closing quote"},
        {"wait -5", "wait needs a number of milliseconds"},
        {"idle now", "idle takes nothing more"},
        {"stay 5", "stay takes nothing more"},
        {"shot", "shot needs a file name"},
        {"survey", "survey needs a file name"},
        {"check 1001 shiny yes", "check ID visible|enabled|checked yes|no, or check ID text \"...\""},
        {"check abc visible yes", "check needs a control id and what to check"},
        {"await 1001 text", "await ID visible|enabled|checked yes|no, or await ID text \"...\""},
        {"jump 1 2", "unknown step \"jump\""},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        std::vector<display::ScriptProblem> problems;
        const auto steps = display::ParseScript("idle\n" + line + "\nidle\n", "bad.script", problems);
        // Both idle steps remain; the bad line between them yields a problem and no step.
        EXPECT_EQ(steps.size(), 2u);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].ToString(), "bad.script:2: " + message);
    }
}

TEST(ScriptTest, TheDisplaySettingPicksTheScreen) {
    struct Case {
        const char* value;
        bool ok;
        display::DisplaySetting::Kind kind;
        int zoom;
        const char* script;
    };
    using Kind = display::DisplaySetting::Kind;
    // In the rows that are refused only the value and ok count: the loop moves on before it
    // compares kind, zoom and script.
    const std::vector<Case> cases = {
        {"window", true, Kind::Window, 1, ""},
        {"window:2", true, Kind::Window, 2, ""},
        {"window:0", false, Kind::Window, 0, ""},
        {"window:two", false, Kind::Window, 0, ""},
        {"headless", true, Kind::Headless, 1, ""},
        {"headless:/tmp/a.script", true, Kind::Headless, 1, "/tmp/a.script"},
        {"framebuffer", false, Kind::Headless, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::string error;
        const auto setting = display::ParseDisplaySetting(c.value, error);
        // Stops the test on a mismatch, because the checks below read through the optional.
        ASSERT_EQ(setting.has_value(), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(setting->kind, c.kind);
        EXPECT_EQ(setting->zoom, c.zoom);
        EXPECT_EQ(setting->script, c.script);
    }
}

// The fixture program's main dialog sits at (175, 110): its name edit's
// centre is at (400, 134), OK's at (482, 344).
TEST(ScriptTest, TheFixtureProgramRunsHeadlessUnderAScriptFile) {
    testsupport::DeviceRootFolder root;
    testsupport::TempFolder folder;
    struct Case {
        const char* name;
        std::string script;
        int exitCode;
        std::string errors;
    };
    // The exit code tells how the run ended: 0 after OK, 1 when the script runs out with the
    // dialog still open, 3 when a check fails or a line can't be read.
    const std::vector<Case> cases = {
        {"typed name, OK", "check 1001 text \"\"\ntap 400 134\ntext \"Grace\"\nwait 1000\ncheck 1009 text \"ticks 2\"\nshot shot.png\nsurvey screen.txt\ntap 482 344\n",
         0, ""},
        {"the script ends first: cancelled", "wait 100\n", 1, ""},
        {"a failed check", "check 1001 text \"Ada\"\n", 3, "fixture.script:1: check 1001 text: expected \"Ada\", found \"\""},
        {"an unreadable line", "tap here\n", 3,
         "fixture.script:1: tap needs a point, tap X Y, or a control id, tap ID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto script = folder / "fixture.script";
        // The stream is a temporary, closed at the end of this statement, so the whole script is
        // on disk before the program starts.
        std::ofstream(script) << c.script;
        // The cases share one folder. Without this, the picture and survey of the first case would
        // still be there when the later cases expect no picture.
        std::filesystem::remove(folder / "shot.png");
        std::filesystem::remove(folder / "screen.txt");
        // The script reaches the program through its display setting, in the "headless:path" form.
        // Its error output is kept apart so that the messages can be searched by themselves.
        testsupport::ChildProcess program(testsupport::BuiltProgram("ui-fixture"), {},
                                          {{display::kDisplayVariable, "headless:" + script.string()}},
                                          testsupport::ErrorStream::Apart);
        const auto code = program.Wait();
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, c.exitCode) << program.Errors();
        if (!c.errors.empty()) {
            EXPECT_NE(program.Errors().find(c.errors), std::string::npos) << program.Errors();
        }
        // Only the first case asks for a picture, and it is also the only one that ends with 0.
        EXPECT_EQ(std::filesystem::exists(folder / "shot.png"), c.exitCode == 0);
        if (c.exitCode == 0) {
            // The survey names the name edit with the name typed into it.
            std::ifstream survey(folder / "screen.txt");
            const std::string text{std::istreambuf_iterator<char>(survey), {}};
            // The spaces on both sides make this match a whole field, not digits inside a longer
            // number.
            EXPECT_NE(text.find(" 1001 "), std::string::npos) << text;
            EXPECT_NE(text.find("\"Grace\""), std::string::npos) << text;
        }
    }
}

// The timer callbacks below capture nothing, so they note their firing here, in order.
std::vector<std::string> g_fired;

// The idle step settles the screen: it runs the program's next timer, never
// the time-out of a screen left alone (the sleep time-out), which only a
// wait as long as that reaches.
TEST(ScriptTest, IdleRunsTheNextTimerButNotTheTimeOutOfAScreenLeftAlone) {
    display::HeadlessScreen screen{320, 200};
    g_fired.clear();
    const std::int64_t start = screen.Clock().Now();
    app::SetTimeOutTimer(60000, [](HWND, UINT, UINT_PTR id, DWORD) {
        g_fired.push_back("time-out");
        // Each callback ends its own timer, since a timer otherwise repeats. A work timer left
        // running would be due again at 1000 ms, and the second Idle would find it.
        KillTimer(nullptr, id);
    });
    SetTimer(nullptr, 0, 500, [](HWND, UINT, UINT_PTR id, DWORD) {
        g_fired.push_back("work");
        KillTimer(nullptr, id);
    });
    screen.Idle();
    EXPECT_EQ(g_fired, std::vector<std::string>{"work"});
    // The clock moved just to the work timer's due time, 500 ms after the start.
    EXPECT_EQ(screen.Clock().Now() - start, 500);
    screen.Idle();  // nothing but the time-out is left
    EXPECT_EQ(g_fired, std::vector<std::string>{"work"});
    EXPECT_EQ(screen.Clock().Now() - start, 500);
    // From 500 ms this wait runs to 60500 ms, past the time-out due at 60000 ms.
    screen.Wait(60000);
    // The extra parentheses keep the comma in the list from splitting the macro's arguments.
    EXPECT_EQ(g_fired, (std::vector<std::string>{"work", "time-out"}));
}

}  // namespace
