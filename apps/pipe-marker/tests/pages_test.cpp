// The style, symbol type and arrows pages run modally with taps: what each
// button ends the page with and what the page shows.
#include <gtest/gtest.h>

#include <vector>

#include "app/messages.h"
#include "app/module_chain.h"
#include "display/script.h"
#include "pipe_marker/dialog_arrows.h"
#include "pipe_marker/dialog_edit_or_lengthen.h"
#include "pipe_marker/dialog_style.h"
#include "pipe_marker/dialog_symbol_type.h"
#include "ui_test_support/editor_fixture.h"

namespace {

namespace steps = display::steps;

class Pages : public oveditor_test::EditorTest {
protected:
    Pages() : EditorTest({{"EuroDuctlabel", "apps/pipe-marker/resources/EuroDuctlabel"}}) {
        app::Modules().AddProgram("EuroDuctlabel");
        OpenMainWindow();
    }
    // Runs the page with the taps; its result.
    template <class Page>
    INT_PTR Run(Page& page, std::vector<display::ScriptStep> taps) {
        taps.insert(taps.begin(), steps::WaitMs(10));
        screen.Attach(std::move(taps), {}, false);
        const INT_PTR result = page.DoModal();
        EXPECT_TRUE(screen.Failures().empty());
        return result;
    }
};

TEST_F(Pages, EachStyleEndsTheStylePageAtOnce) {
    for (int id : {1001, 1002, 1003, 1000, IDCANCEL}) {
        SCOPED_TRACE(id);
        CDialogStyle page(&*main);
        EXPECT_EQ(Run(page, {steps::TapOn(id)}), id);
    }
}

TEST_F(Pages, SymbolEndsAtOnceAndArrowWaitsForFinish) {
    struct Case {
        int choice;
        bool editing;
        std::vector<display::ScriptStep> taps;
        INT_PTR result;
        bool finishKeepsSymbol = true;
    } cases[] = {
        // Symbol marked: no Finish until Arrow is marked.
        {1008, false, {steps::Is(IDOK, "visible", false), steps::TapOn(1007), steps::Is(IDOK, "visible", true),
                       steps::TapOn(IDOK)}, 1007},
        {1008, false, {steps::TapOn(1008)}, 1008},
        {1007, false, {steps::Is(IDOK, "visible", true), steps::TapOn(IDOK)}, 1007},
        {1007, false, {steps::TapOn(1000)}, 1000},
        // Editing: no Back, and Finish keeps the symbol.
        {1008, true, {steps::Is(1000, "visible", false), steps::Is(IDOK, "visible", true), steps::TapOn(IDOK)},
         1008},
        // Ductlabel offers no Finish for a symbol, even while editing.
        {1008, true,
         {steps::Is(1000, "visible", false), steps::Is(IDOK, "visible", false), steps::TapOn(1007),
          steps::Is(IDOK, "visible", true), steps::TapOn(1008)},
         1008, false},
        {1007, false, {steps::TapOn(IDCANCEL)}, IDCANCEL},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(int(c.result));
        CDialogSymbolType page(c.choice, c.editing, c.finishKeepsSymbol);
        EXPECT_EQ(Run(page, c.taps), c.result);
        if (c.result == 1007 || c.result == 1008) { EXPECT_EQ(page.Choice(), c.result); }
    }
}

TEST_F(Pages, ArrowsKeepTheChoicesOnEveryEndButCancel) {
    struct Case {
        int before, after;
        std::vector<display::ScriptStep> taps;
        INT_PTR result;
        int beforeAfter, afterAfter;
    } cases[] = {
        {1, 1, {steps::TapOn(1025), steps::TapOn(1017), steps::TapOn(IDOK)}, IDOK, 0, 0},
        {0, 1, {steps::TapOn(1025), steps::TapOn(1000)}, 1000, 1, 1},
        {1, 0, {steps::TapOn(1025), steps::TapOn(IDCANCEL)}, IDCANCEL, 1, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(int(c.result));
        CDialogArrows page(&*main, c.before, c.after);
        // Without a cutter the page offers Finish, not Next.
        c.taps.insert(c.taps.begin(), {steps::Is(3, "visible", false), steps::Is(IDOK, "visible", true)});
        EXPECT_EQ(Run(page, c.taps), c.result);
        EXPECT_EQ(page.Before(), c.beforeAfter);
        EXPECT_EQ(page.After(), c.afterAfter);
    }
}

// Data Too Long shows both lengths in the label model's unit, and only its
// buttons answer it: Escape leaves it open.
TEST_F(Pages, DataTooLongShowsBothLengthsAndIsAnsweredByItsButtonsOnly) {
    const struct {
        int button;
        bool metric;
        const char16_t *recommended, *current;
    } cases[] = {
        {CDialogEditOrLengthen::kEditDataId, false, u"3.61", u"12.5"},
        {CDialogEditOrLengthen::kLengthenId, true, u"91.72", u"317.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        CDialogEditOrLengthen page(pipemarker::Variant::kEuro, {.recommended = 3.611, .current = 12.5}, c.metric);
        EXPECT_EQ(Run(page, {steps::TextIs(CDialogEditOrLengthen::kRecommendedId, c.recommended),
                             steps::TextIs(CDialogEditOrLengthen::kCurrentId, c.current),
                             display::steps::KeyPress(VK_ESCAPE),
                             steps::Is(c.button, "visible", true), steps::TapOn(c.button)}),
                  c.button);
    }
}

}  // namespace
