// The printing set-up popup over the editor's label model: the choices it
// offers for each printer and ribbon, where it places its buttons, and
// what reaches the label model when.
#include <gtest/gtest.h>

#include "oveditor/get_editor_vinterface.h"
#include "oveditor/popup_printing_setup.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using display::steps::Is;
using display::steps::TapOn;
using display::steps::TextIs;
using hostlayer::PrinterState;
using P = PopupSetupPrinting;

// Reads the cut from the label model, not from the popup, so it shows what was really stored. The
// checks below tie 0 to cutting between labels, 1 to cutting at the end of the job and 2 to not
// cutting.
int CutMode() {
    int options[6] = {};
    GetEditorVInterface()->GetPrintOptions(options);
    return options[2];
}

void StoreCutMode(int mode) {
    int options[6] = {};
    // The options are read first and written back as a block, so that the other five keep their
    // values.
    GetEditorVInterface()->GetPrintOptions(options);
    options[2] = mode;
    GetEditorVInterface()->SetPrintOptions(options);
}

class PrintingSetup : public oveditor_test::EditorTest {
protected:
    // The main window over a printer changed by `change`.
    void OpenOver(const std::function<void(PrinterState&)>& change) {
        // The printer's values are set before the window opens, so that the window starts over the
        // printer the test wants.
        link->SetValues(change);
        OpenMainWindow();
    }
    // Runs one popup from opening to closing and returns the id that closed it. The steps must end
    // with a tap that closes the popup, since DoModal returns only then.
    int Run(std::vector<display::ScriptStep> steps) {
        steps.insert(steps.begin(), display::steps::WaitMs(10));
        // The script has to be attached before DoModal, which does not come back until the popup
        // is closed.
        screen.Attach(std::move(steps), {}, false);
        // A new popup for each run, so whatever one run finds from an earlier one has passed
        // through the label model.
        P popup(&*main);
        const int result = int(popup.DoModal());
        // A failed step does not stop the test by itself; the failures are collected and reported
        // here.
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        return result;
    }
    // The window rectangle of a control of a popup made modeless.
    static CRect RectOf(CWnd& popup, int id) {
        // GetWindowRect gives screen coordinates, so the rectangles of different controls can be
        // compared directly.
        CRect rect;
        popup.GetDlgItem(id)->GetWindowRect(&rect);
        return rect;
    }
};

// Printers and ribbons: the paneled ribbon (a full-colour printer), a mono
// ribbon on a colour printer, a spot-colour ribbon, a monochrome printer.
void Paneled(PrinterState& s) {
    s.fullColor = 1;
    s.monochrome = 0;
}
void MonoOnColour(PrinterState& s) {
    s.fullColor = 0;
    s.monochrome = 0;
    // Colour 0 is the mono ribbon; the other colour set in SpotColour is what makes the popup
    // offer overprinting.
    s.reportedRibbonColor = 0;
}
void SpotColour(PrinterState& s) {
    s.fullColor = 0;
    s.monochrome = 0;
    s.reportedRibbonColor = 0x0000FF;
}

TEST_F(PrintingSetup, APaneledRibbonLetsTheSupplySaverChooseTheCut) {
    OpenOver(Paneled);
    // Stores a cut that this ribbon does not allow, so that the forced change to 0 can be seen.
    StoreCutMode(2);
    // Opening alone writes the forced cut, even when cancelled.
    EXPECT_EQ(Run({Is(P::kCutBetweenId, "checked", true), Is(P::kCutBetweenId, "enabled", false),
                   Is(P::kCutAtEndId, "enabled", false), Is(P::kSaverId, "enabled", true),
                   TextIs(P::kRibbonId, u"Paneled"), TapOn(IDCANCEL)}),
              IDCANCEL);
    EXPECT_EQ(CutMode(), 0);

    // The supply saver's change stays after Cancel; a cut chosen meanwhile
    // would not.
    EXPECT_EQ(Run({TapOn(P::kSaverId), Is(P::kCutAtEndId, "checked", true), Is(P::kCutBetweenId, "checked", false),
                   TapOn(IDCANCEL)}),
              IDCANCEL);
    // The saver writes its cut at once, unlike the cut buttons of a mono ribbon, which wait for
    // OK.
    EXPECT_EQ(CutMode(), 1);
    EXPECT_TRUE(GetEditorVInterface()->GetSupplySaver());

    // Starts from the saver left on by the run before. Turning it off brings the cut back from 1
    // to 0.
    EXPECT_EQ(Run({Is(P::kSaverId, "checked", true), Is(P::kCutAtEndId, "checked", true), TapOn(P::kSaverId),
                   Is(P::kCutBetweenId, "checked", true), TapOn(IDOK)}),
              IDOK);
    EXPECT_EQ(CutMode(), 0);
    EXPECT_FALSE(GetEditorVInterface()->GetSupplySaver());
}

// The stored cut 2 survives opening here, while a paneled ribbon would replace it. Overprint is
// turned on beforehand, although its control is hidden, to show that Cancel keeps it and OK clears
// it.
TEST_F(PrintingSetup, AMonoRibbonLetsTheUserChooseTheCutOnOK) {
    OpenOver(MonoOnColour);
    StoreCutMode(2);
    GetEditorVInterface()->SetOverprint(TRUE);
    EXPECT_EQ(Run({Is(P::kDoNotCutId, "checked", true), Is(P::kDoNotCutId, "visible", true),
                   Is(P::kOverprintId, "visible", false), Is(P::kSaverId, "enabled", false),
                   TextIs(P::kCutAtEndId, u"\nCut at end of job\r\n(Monochrome labels only)"),
                   TextIs(P::kRibbonId, u"Monochrome"), TapOn(P::kCutAtEndId), TapOn(IDCANCEL)}),
              IDCANCEL);
    EXPECT_EQ(CutMode(), 2) << "a cut chosen before Cancel is not kept";
    EXPECT_TRUE(GetEditorVInterface()->GetOverprint());

    // The same tap as in the cancelled run, so only the closing button makes the difference.
    EXPECT_EQ(Run({TapOn(P::kCutAtEndId), TapOn(IDOK)}), IDOK);
    EXPECT_EQ(CutMode(), 1);
    EXPECT_FALSE(GetEditorVInterface()->GetOverprint()) << "no spot colours: OK writes overprint off";
}

// The ribbon and the printer act separately: the ribbon decides on overprint and "do not cut", a
// monochrome printer hides the saver and ribbon lines, and a missing chip changes only the
// ribbon's text to "None".
TEST_F(PrintingSetup, TheRibbonAndPrinterDecideWhatIsShown) {
    const struct {
        const char* name;
        void (*printer)(PrinterState&);
        int mediachip;
        int monochromePrinter;
        const char16_t* ribbon;
        bool overprint;
        bool doNotCut;
        bool saverLines;
    } cases[] = {
        {"mono ribbon", MonoOnColour, 1, 0, u"Monochrome", false, true, true},
        {"mono ribbon without its chip", MonoOnColour, 0, 0, u"None", false, true, true},
        {"spot colour", SpotColour, 1, 0, u"Monochrome", true, false, true},
        {"monochrome printer", MonoOnColour, 1, 1, u"Monochrome", false, true, false},
        {"paneled on a monochrome printer", Paneled, 1, 1, u"Paneled", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOver([&](PrinterState& s) {
            // The row's printer function has to run first, because it sets monochrome itself and
            // would undo the value given below.
            c.printer(s);
            s.mediachip = c.mediachip;
            s.monochrome = c.monochromePrinter;
        });
        // The ribbon's text is checked in every row, even where its control is hidden.
        EXPECT_EQ(Run({TextIs(P::kRibbonId, c.ribbon), Is(P::kOverprintId, "visible", c.overprint),
                       Is(P::kOverprintBoxId, "visible", c.overprint), Is(P::kDoNotCutId, "visible", c.doNotCut),
                       Is(P::kSaverId, "visible", c.saverLines), Is(P::kSaverBoxId, "visible", c.saverLines),
                       Is(P::kRibbonLabelId, "visible", c.saverLines), Is(P::kRibbonId, "visible", c.saverLines),
                       TapOn(IDCANCEL)}),
                  IDCANCEL);
        // Closed so that the next row opens its window over its own printer.
        CloseMainWindow();
    }
}

TEST_F(PrintingSetup, OverprintAndTheBoundaryReachTheModelOnlyOnOK) {
    OpenOver([](PrinterState& s) {
        SpotColour(s);
        // Without a cutter the cut boundary button is hidden and could not be tapped.
        s.cutter = 1;
    });
    VInterface* model = GetEditorVInterface();
    // Starts with a printed boundary, so that both leaving it and replacing it can be seen.
    model->SetPrintLabelBoundary(TRUE);
    EXPECT_EQ(Run({Is(P::kPrintBoundaryId, "checked", true), Is(P::kOverprintId, "checked", false),
                   TapOn(P::kOverprintId), TapOn(P::kCutBoundaryId), TapOn(IDCANCEL)}),
              IDCANCEL);
    EXPECT_FALSE(model->GetOverprint());
    EXPECT_TRUE(model->GetPrintLabelBoundary());
    EXPECT_FALSE(model->GetCutLabelBoundary());

    // The taps are repeated because the cancelled run left the model as it was.
    EXPECT_EQ(Run({TapOn(P::kOverprintId), TapOn(P::kCutBoundaryId), TapOn(IDOK)}), IDOK);
    EXPECT_TRUE(model->GetOverprint());
    EXPECT_FALSE(model->GetPrintLabelBoundary());
    EXPECT_TRUE(model->GetCutLabelBoundary());

    // The three boundary buttons exclude each other, and "no boundary" is stored as both flags
    // off.
    EXPECT_EQ(Run({Is(P::kCutBoundaryId, "checked", true), TapOn(P::kNoBoundaryId), TapOn(IDOK)}), IDOK);
    EXPECT_FALSE(model->GetPrintLabelBoundary());
    EXPECT_FALSE(model->GetCutLabelBoundary());
}

// With three buttons in a box the second sits on the middle and the others keep a gap from it;
// with two, each keeps the gap from the middle line itself.
TEST_F(PrintingSetup, ButtonsArePlacedAroundTheMiddleOfTheirBox) {
    const struct {
        const char* name;
        void (*printer)(PrinterState&);
        int cutter;
    } cases[] = {{"mono ribbon with a cutter", MonoOnColour, 1}, {"spot colour without a cutter", SpotColour, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOver([&](PrinterState& s) {
            c.printer(s);
            s.cutter = c.cutter;
        });
        P popup(&*main);
        // Made modeless so that the test can measure the controls while the popup is open.
        popup.Create(P::kTemplateId, &*main);
        // Lets pending window work finish before anything is measured.
        screen.RunUntilIdle();
        auto middle = [&](int box) { return RectOf(popup, box).CenterPoint().y; };
        const int cut = middle(P::kCutBoxId);
        // A spot-colour ribbon hides "do not cut", which leaves two buttons in the cut box.
        if (c.printer == SpotColour) {
            EXPECT_EQ(RectOf(popup, P::kCutBetweenId).bottom, cut - P::kButtonGap);
            EXPECT_EQ(RectOf(popup, P::kCutAtEndId).top, cut + P::kButtonGap);
        } else {
            // One pixel of tolerance, since halving an odd height rounds. From the top the order
            // is do not cut, between labels, at the end.
            EXPECT_NEAR(RectOf(popup, P::kCutBetweenId).CenterPoint().y, cut, 1);
            EXPECT_EQ(RectOf(popup, P::kCutAtEndId).top, RectOf(popup, P::kCutBetweenId).bottom + P::kButtonGap);
            EXPECT_EQ(RectOf(popup, P::kDoNotCutId).bottom, RectOf(popup, P::kCutBetweenId).top - P::kButtonGap);
        }
        const int boundary = middle(P::kBoundaryBoxId);
        // The boundary box follows the same rule, with the cutter deciding between three buttons
        // and two.
        if (c.cutter) {
            EXPECT_NEAR(RectOf(popup, P::kPrintBoundaryId).CenterPoint().y, boundary, 1);
            EXPECT_EQ(RectOf(popup, P::kCutBoundaryId).top, RectOf(popup, P::kPrintBoundaryId).bottom + P::kButtonGap);
            EXPECT_EQ(RectOf(popup, P::kNoBoundaryId).bottom, RectOf(popup, P::kPrintBoundaryId).top - P::kButtonGap);
        } else {
            EXPECT_FALSE(popup.GetDlgItem(P::kCutBoundaryId)->IsWindowVisible());
            EXPECT_EQ(RectOf(popup, P::kNoBoundaryId).bottom, boundary - P::kButtonGap);
            EXPECT_EQ(RectOf(popup, P::kPrintBoundaryId).top, boundary + P::kButtonGap);
        }
        // The popup goes before the main window that owns it.
        popup.DestroyWindow();
        CloseMainWindow();
    }
}

}  // namespace
