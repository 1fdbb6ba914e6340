// How a screen reads, judged from its survey: the plain controls say where
// they write their captions, and the walk's check names a caption cut by its
// control or made tiny to fit it, a control partly over another or under a
// later one that holds it and, on enabled controls only, text that stands
// out from its ground at less than 4.5:1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cframe_wnd.h"
#include "app/controls.h"
#include "display/headless_screen.h"
#include "display/screen_survey.h"
#include "testsupport/temp_folder.h"
#include "testsupport/ui_walk.h"

namespace {

bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

std::string All(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    return all;
}

TEST(ScreenLook, ThePlainControlsCaptionsAndPlacesAreJudgedFromTheSurvey) {
    testsupport::DeviceRootFolder root("screenlook");
    display::HeadlessScreen screen;
    CFrameWnd frame;
    frame.Create(nullptr, u"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 480));
    CStatic fits, cut, disabled;
    CButton left, right, group, inGroup, covered, lateGroup;
    fits.Create(u"Copies", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 30), &frame, 11);
    cut.Create(u"A caption far too long for its box", WS_CHILD | WS_VISIBLE, CRect(10, 40, 60, 60), &frame, 12);
    disabled.Create(u"Greyed", WS_CHILD | WS_VISIBLE | WS_DISABLED, CRect(10, 70, 200, 90), &frame, 13);
    left.Create(u"Left", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 100, 110, 140), &frame, 14);
    right.Create(u"Right", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(100, 120, 200, 160), &frame, 15);
    group.Create(u"Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(300, 100, 500, 200), &frame, 16);
    inGroup.Create(u"Inside", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(320, 130, 420, 170), &frame, 17);
    // A group box made after its control lies over it.
    covered.Create(u"Covered", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(320, 260, 420, 300), &frame, 18);
    lateGroup.Create(u"Late", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(300, 230, 500, 330), &frame, 19);
    screen.RunUntilIdle();

    const std::string survey = display::FormatSurvey(display::SurveyScreen());
    const std::vector<std::string> problems = testsupport::ScreenLookProblems(survey);
    EXPECT_TRUE(Mentions(problems, "0/12 \"A caption far too long for its box\": the caption")) << All(problems);
    EXPECT_TRUE(Mentions(problems, "0/15 \"Right\" lies partly over 0/14 \"Left\"")) << All(problems);
    EXPECT_TRUE(Mentions(problems, "0/18 \"Covered\" lies under 0/19 \"Late\"")) << All(problems);
    // Nothing else: the fitting caption, the greyed one and the button in
    // the group box made before it read as they should.
    EXPECT_EQ(problems.size(), 3u) << All(problems) << survey;
    frame.DestroyWindow();
}

// The contrast rule on survey lines: enabled captions only, the colours as
// the survey read them.
TEST(ScreenLook, TextUnder4Point5To1IsNamedOnEnabledControlsOnly) {
    const struct {
        const char* line;
        bool named;
    } cases[] = {
        {"7 1 0 0 100 30 Button enabled #C0C0C0 #404040 10,5,90,25 13/13 \"Dark\"", false},    // 5.3:1
        {"7 1 0 0 100 30 Button enabled #C7C7C7 #E0E0E0 10,5,90,25 13/13 \"Light\"", true},    // 1.3:1
        {"7 1 0 0 100 30 Button disabled #C7C7C7 #E0E0E0 10,5,90,25 13/13 \"Off\"", false},
        {"7 1 0 0 100 30 Button enabled #000000 #404040 - - \"\"", false},  // no caption written
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Mentions(testsupport::ScreenLookProblems(std::string(c.line) + "\n"), "contrast"), c.named);
    }
}

// A control that runs out of its dialog is named: the part outside is cut
// off. A control inside, and one of another dialog, are not.
TEST(ScreenLook, AControlRunningOutOfItsDialogIsNamed) {
    const std::string survey =
        "6174 6174 88 118 388 329 Dialog enabled #000000 #FFFFFF - - \"\"\n"
        "6174 6119 89 119 345 154 Button enabled #000000 #FFFFFF - - \"shown\"\n"
        "6174 6125 89 329 345 364 Button enabled #000000 #FFFFFF - - \"cut\"\n"
        "7132 7132 70 20 730 460 Dialog enabled #000000 #FFFFFF - - \"\"\n"
        "7132 1 409 392 484 459 Button enabled #000000 #FFFFFF - - \"OK\"\n";
    const std::vector<std::string> problems = testsupport::ScreenLookProblems(survey);
    EXPECT_TRUE(Mentions(problems, "6174/6125 \"cut\" (89,329,345,364) runs out of its dialog (88,118,388,329)"))
        << All(problems);
    EXPECT_EQ(problems.size(), 1u) << All(problems);
}

// The type rule on survey lines of one dialog: a caption made smaller to
// fit, to six sevenths of its control's font or less, is named; one in its
// own font, or a step or two smaller, is not.
TEST(ScreenLook, ACaptionMadeTinyToFitIsNamed) {
    const std::string dialog = "7 7 100 100 400 300 Dialog enabled #000000 #FFFFFF - - \"\"\n";
    const struct {
        const char* line;
        const char* named;  // what the problem says, nullptr: none
    } cases[] = {
        {"7 1 110 110 300 130 Static enabled #000000 #FFFFFF 112,112,200,128 13/13 \"Copies:\"", nullptr},
        {"7 1 110 110 300 130 Static enabled #000000 #FFFFFF 112,112,200,128 12/13 \"A step less\"", nullptr},
        {"7 1 110 110 300 130 Static enabled #000000 #FFFFFF 112,112,200,128 13/15 \"Two steps less\"", nullptr},
        {"7 6 110 110 300 130 Static enabled #000000 #FFFFFF 112,112,200,128 11/13 \"Recommended length:\"",
         "7/6 \"Recommended length:\": the caption is made smaller to fit, 11 px where its control's font is 13 px"},
        {"7 2 110 140 200 160 Static enabled #000000 #FFFFFF 112,142,198,156 9/13 \"Total number:\"",
         "7/2 \"Total number:\": the caption is made smaller to fit, 9 px where its control's font is 13 px"},
        {"7 3 110 170 200 190 Static disabled #000000 #FFFFFF 112,172,198,186 9/13 \"Greyed\"",
         "7/3 \"Greyed\": the caption is made smaller to fit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<std::string> problems = testsupport::ScreenLookProblems(dialog + c.line + "\n");
        if (c.named) {
            EXPECT_TRUE(Mentions(problems, c.named)) << All(problems);
            EXPECT_EQ(problems.size(), 1u) << All(problems);
        } else {
            EXPECT_TRUE(problems.empty()) << All(problems);
        }
    }
}

}  // namespace
