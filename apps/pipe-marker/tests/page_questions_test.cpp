// The CLP comments and cut-out pages run modally with taps: the signal
// word picked or typed, special characters, and the cut-out modes offered
// with and without arrows.
#include <gtest/gtest.h>

#include "page_fixture.h"
#include "pipe_marker/dialog_clp_comments.h"
#include "pipe_marker/dialog_cutout.h"
#include "pipe_marker/marker_records.h"

namespace page_questions_test {

using namespace pipemarker_test;
using Clp = CDialogCLPComments;
using Cutout = DialogCutoutStandard;

class QuestionPages : public PageTest {};

// The match is case-sensitive and on the whole word: WARNING and Warning mark different buttons,
// an empty word marks None, and a word without a button of its own, such as Caution, marks Other.
// OK is tapped with nothing changed, so the word must come back as it went in, even when only
// Other stands for it.
TEST_F(QuestionPages, TheSignalWordMarksItsButtonExactly) {
    struct Case {
        const char16_t* word;
        int marked;
    } cases[] = {
        {u"WARNING", Clp::kWarningUpperId}, {u"Warning", Clp::kWarningId}, {u"Danger", Clp::kDangerId},
        {u"", Clp::kNoneId},                {u"Caution", Clp::kOtherId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        Clp page(&*main, c.word, u"");
        EXPECT_EQ(Run(page, {steps::Is(c.marked, "checked", true), steps::TapOn(IDOK)}), IDOK);
        EXPECT_EQ(page.SignalWord(), CString(c.word));
    }
}

TEST_F(QuestionPages, AWordButtonFillsTheEditAndTheEditIsTheResult) {
    struct Case {
        std::vector<display::ScriptStep> taps;
        const char16_t* word;
    } cases[] = {
        {{steps::TapOn(Clp::kNoneId)}, u""},
        {{steps::TapOn(Clp::kDangerUpperId), steps::TextIs(Clp::kSignalWordId, u"DANGER")}, u"DANGER"},
        // A word typed after the pick replaces it.
        {{steps::TapOn(Clp::kDangerId), steps::TapOn(Clp::kOtherId), steps::Type(u"Toxic")}, u"Toxic"},
    };
    // Taken by non-const reference because the closing OK tap is appended to the case's own steps.
    for (Case& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.word));
        // The page starts from a word that no case expects, so a result left over from the
        // constructor fails. For None, the empty result shows that the button clears the word.
        Clp page(&*main, u"WARNING", u"note");
        c.taps.push_back(steps::TapOn(IDOK));
        EXPECT_EQ(Run(page, c.taps), IDOK);
        EXPECT_EQ(page.SignalWord(), CString(c.word));
        EXPECT_EQ(page.Comment(), CString(u"note"));
    }
}

// The edits show a code as a caret and the digit code - 0x82, so 0x82 reads ^0 and 0x8B reads ^9.
// The page is left by Back here, and the getters must still return the codes, not the caret text.
TEST_F(QuestionPages, CommentsKeepTheirSpecialCharactersAsCodes) {
    Clp page(&*main, u"\u0082", u"x\u008B");
    EXPECT_EQ(Run(page, {steps::TextIs(Clp::kSignalWordId, u"^0"), steps::TextIs(Clp::kCommentId, u"x^9"),
                         steps::TapOn(Clp::kBackId)}),
              Clp::kBackId);
    EXPECT_EQ(page.SignalWord(), CString(u"\u0082"));
    EXPECT_EQ(page.Comment(), CString(u"x\u008B"));
}

TEST_F(QuestionPages, CancelledSpecialCharactersLeaveTheCommentAlone) {
    Clp page(&*main, u"DANGER", u"abc");
    // The Cancel tap has to be taken by what the special characters button opens. If it ended the
    // comments page itself, Run would return IDCANCEL instead of IDOK.
    EXPECT_EQ(Run(page, {steps::TapOn(Clp::kCommentId), steps::TapOn(Clp::kSpecialCharactersId),
                         steps::WaitMs(10), steps::TapOn(IDCANCEL), steps::TapOn(IDOK)}),
              IDOK);
    EXPECT_EQ(page.Comment(), CString(u"abc"));
    EXPECT_EQ(page.SignalWord(), CString(u"DANGER"));
}

TEST_F(QuestionPages, CuttingAroundArrowsNeedsArrows) {
    struct Case {
        int mode;
        bool arrows;
        std::vector<display::ScriptStep> taps;
        INT_PTR result;
        // Differs from `mode` where the page changes the choice: around arrows without arrows
        // falls back to around the label, with the arrows button disabled. In the last case a tap
        // changes no cut to around the label, and leaving by Back keeps that choice.
        int modeAfter;
    } cases[] = {
        {pipemarker::kCutAroundArrows, false,
         {steps::Is(Cutout::kEuroAroundArrowsId, "enabled", false),
          steps::Is(Cutout::kEuroAroundLabelId, "checked", true), steps::TapOn(IDOK)},
         IDOK, pipemarker::kCutAroundLabel},
        {pipemarker::kCutAroundArrows, true,
         {steps::Is(Cutout::kEuroAroundArrowsId, "enabled", true),
          steps::Is(Cutout::kEuroAroundArrowsId, "checked", true), steps::TapOn(IDOK)},
         IDOK, pipemarker::kCutAroundArrows},
        {pipemarker::kNoCut, true, {steps::TapOn(Cutout::kEuroAroundLabelId), steps::TapOn(Cutout::kBackId)},
         Cutout::kBackId, pipemarker::kCutAroundLabel},
    };
    for (const Case& c : cases) {
        // Folds both inputs into one number, with the arrows flag as the last digit, so that two
        // cases with the same mode stay distinct in a failure message.
        SCOPED_TRACE(c.mode * 10 + c.arrows);
        Cutout page(c.mode, c.arrows, &*main, Variant::kEuro);
        EXPECT_EQ(Run(page, c.taps), c.result);
        EXPECT_EQ(page.Mode(), c.modeAfter);
    }
}

class DuctQuestionPages : public PageTest {
protected:
    DuctQuestionPages() : PageTest(Variant::kDuct) {}
};

TEST_F(DuctQuestionPages, TheDuctLabelCutOutOffersTwoModes) {
    // Starts around the label so that the no-cut tap has to change the mode; a page that just
    // returned its starting mode would fail.
    Cutout page(pipemarker::kCutAroundLabel, false, &*main, Variant::kDuct);
    EXPECT_EQ(Run(page, {steps::Is(Cutout::kDuctAroundLabelId, "checked", true), steps::TapOn(Cutout::kDuctNoCutId),
                         steps::TapOn(IDOK)}),
              IDOK);
    EXPECT_EQ(page.Mode(), pipemarker::kNoCut);
}

}  // namespace page_questions_test
