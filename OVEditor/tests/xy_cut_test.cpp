// The XY cutter's popups over the editor's main window and a scripted
// printer: the cut force's steps and when it reaches the printer, the test
// labels printed from the boot folder, and the calibration readings.
#include <gtest/gtest.h>

#include <algorithm>

#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/popup_print_advanced.h"
#include "oveditor/popup_xy_cut.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using display::steps::Is;
using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::Type;
using hostlayer::PrinterState;

class XYCut : public oveditor_test::EditorTest {
protected:
    // The printer reports a cutter and force 0, the middle of the range, unless a test sets
    // another force.
    XYCut() {
        link->SetValues([](PrinterState& s) {
            s.plotknife = 1;
            s.cutForce = 0;
        });
    }
    // Needs OpenMainWindow first, since the popup's parent is `main`. The script is attached
    // before DoModal, which returns only once a step has closed the popup; the result is the id it
    // closed with. Steps that failed are listed by the comparison with an empty vector.
    template <typename Popup>
    int Run(std::vector<display::ScriptStep> steps) {
        steps.insert(steps.begin(), display::steps::WaitMs(10));
        screen.Attach(std::move(steps), {}, false);
        Popup popup(&*main);
        const int result = int(popup.DoModal());
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        return result;
    }
    int SentForces() {
        const auto commands = link->Commands();
        // rfind with position 0 is a prefix test, so the command counts whatever force follows its
        // name.
        return int(std::count_if(commands.begin(), commands.end(),
                                 [](const std::string& c) { return c.rfind("SetPlotknifeHeadForce", 0) == 0; }));
    }
    // Sets both stored calibration values together; the overload without arguments reads them back
    // as a pair for comparison.
    void Calibration(int first, int second) {
        const int pair[2] = {first, second};
        GetEditorVInterface()->SetXYCutCalibration(pair);
    }
    std::pair<int, int> Calibration() {
        int pair[2] = {};
        GetEditorVInterface()->GetXYCutCalibration(pair);
        return {pair[0], pair[1]};
    }
};

TEST_F(XYCut, ThePrintersForceChoosesItsStep) {
    OpenMainWindow();
    const struct {
        int force;
        // The step is the force plus 5: -5 gives step 0, 2 gives step 7 and 5 gives step 10.
        // Forces of 6 and -6 fall outside the eleven steps and check none.
        int step;  // -1: none
    } cases[] = {{0, 5}, {-5, 0}, {5, 10}, {2, 7}, {6, -1}, {-6, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.force);
        // Changed before the popup is made, since the popup takes its checked step from the
        // printer's state.
        link->SetValues([&](PrinterState& s) { s.cutForce = c.force; });
        std::vector<display::ScriptStep> steps;
        // Every step is examined, not just the expected one, so two checked steps would fail. With
        // -1 no index matches and all must be unchecked.
        for (int k = 0; k < PopupCutDepth::kSteps; ++k) steps.push_back(Is(PopupCutDepth::kStepIds[k], "checked", k == c.step));
        steps.push_back(TapOn(IDCANCEL));
        EXPECT_EQ(Run<PopupCutDepth>(steps), IDCANCEL);
    }
    // Counted once, over the popups of all the cases.
    EXPECT_EQ(SentForces(), 0) << "Cancel sends no force";
}

TEST_F(XYCut, TheForceReachesThePrinterOnOKOrWithATestShape) {
    OpenMainWindow();
    // Step 3 stands for force 3 - 5 = -2, which OK sends.
    EXPECT_EQ(Run<PopupCutDepth>({TapOn(PopupCutDepth::kStepIds[3]), TapOn(IDOK)}), IDOK);
    EXPECT_EQ(GetCEPrinterObject()->GetPlotknifeHeadForce(), -2);

    // +5 with a test shape stays in force after Cancel; the shape is the
    // boot folder's test label, printed as one label.
    EXPECT_EQ(Run<PopupCutDepth>({TapOn(PopupCutDepth::kStepIds[10]), TapOn(PopupCutDepth::kTestShapeId),
                                  TapOn(IDCANCEL)}),
              IDCANCEL);
    EXPECT_EQ(GetCEPrinterObject()->GetPlotknifeHeadForce(), 5);
    const renderbase::PrintJobReport& report = GetEditorVInterface()->GetLastPrintReport();
    EXPECT_EQ(report.labelsSent, 1) << report.error;
    EXPECT_TRUE(std::filesystem::exists(root / "Boot" / "Testcutshape.lbl"));
    // The test print must have finished and cleared its state by the time the popup has closed.
    EXPECT_FALSE(main->IsPrinting());
    EXPECT_EQ(GetEditorVInterface()->m_nPrintFlag, 0);
}

TEST_F(XYCut, TheAccuracyIsConfirmedOnlyAfterACalibrationPrint) {
    OpenMainWindow();
    Calibration(5, 2);
    using A = PopupXYCutAccuracy;
    // The first four checks see the popup before any print; tapping the test shape is what enables
    // OK and both readings.
    EXPECT_EQ(Run<A>({Is(IDOK, "enabled", false), Is(A::kFirstReadingId, "enabled", false),
                      Is(A::kSecondReadingId, "enabled", false), Is(A::kFirstPictureId, "enabled", false),
                      TapOn(A::kTestShapeId), Is(IDOK, "enabled", true), Is(A::kFirstReadingId, "enabled", true),
                      Is(A::kSecondReadingId, "enabled", true), TapOn(IDCANCEL)}),
              IDCANCEL);
    EXPECT_EQ(GetEditorVInterface()->GetLastPrintReport().labelsSent, 1);
    EXPECT_TRUE(std::filesystem::exists(root / "Boot" / "XYCalibration.lbl"));
    // Printing the test label and then cancelling leaves the stored values alone.
    EXPECT_EQ(Calibration(), std::make_pair(5, 2));
}

TEST_F(XYCut, ReadingsAreAddedToTheCalibrationWithinTheirBounds) {
    OpenMainWindow();
    using A = PopupXYCutAccuracy;
    // Readings are added to the stored 5 and 2: 12 and -3 give 17 and -1. The bounds apply to the
    // reading, not to the sum, so a second reading of 10 is accepted although it gives 12. 1701
    // and -11 lie one past their limits, and text that is no number gets the same message as a
    // number out of range.
    const struct {
        const char16_t* first;
        const char16_t* second;
        const char16_t* refusal;  // none: accepted
        std::pair<int, int> after;
    } cases[] = {
        {u"12", u"-3", nullptr, {17, -1}},
        {u"0", u"0", nullptr, {5, 2}},
        {u"-400", u"10", nullptr, {-395, 12}},
        {u"1701", u"0", u"Enter an integer between -400 and 1700.", {5, 2}},
        {u"0", u"-11", u"Enter an integer between -10 and 10.", {5, 2}},
        {u"0", u"x", u"Enter an integer between -10 and 10.", {5, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(oveditor_test::Utf8(CString(c.first)) + " " + oveditor_test::Utf8(CString(c.second)));
        // Set again for each case, because an accepted one has changed the values.
        Calibration(5, 2);
        // The test shape comes first, as the reading fields are disabled until it has been
        // printed.
        std::vector<display::ScriptStep> steps = {TapOn(A::kTestShapeId), TapOn(A::kFirstReadingId), Type(c.first),
                                                  TapOn(A::kSecondReadingId), Type(c.second), TapOn(IDOK)};
        // A refusal closes only its own message on OK. The accuracy popup stays open behind it and
        // has to be cancelled, so the result is IDCANCEL.
        if (c.refusal) {
            steps.push_back(display::steps::WaitMs(10));
            steps.push_back(TextIs(OVErrorMsgDlg::kTextId, c.refusal));
            steps.push_back(TapOn(IDOK));
            steps.push_back(display::steps::WaitMs(10));
            steps.push_back(TapOn(IDCANCEL));
        }
        EXPECT_EQ(Run<A>(steps), c.refusal ? IDCANCEL : IDOK);
        EXPECT_EQ(Calibration(), c.after);
    }
}

TEST_F(XYCut, TheAdvancedSettingsOpenTheCutMenuAndItsEntries) {
    OpenMainWindow();
    // The popups nest: advanced settings, the cut menu, then one entry at a time. The first two
    // cancels close the depth and accuracy popups, each returning to the menu; the last two close
    // the menu and the advanced settings. The waits let each popup open or close before the next
    // tap.
    EXPECT_EQ(Run<PopupPrintAdvanced>({TapOn(PopupPrintAdvanced::kXYCutId), display::steps::WaitMs(10),
                                       TapOn(PopupXYCutSettings::kDepthId), display::steps::WaitMs(10),
                                       Is(PopupCutDepth::kTestShapeId, "visible", true), TapOn(IDCANCEL),
                                       display::steps::WaitMs(10), TapOn(PopupXYCutSettings::kAccuracyId),
                                       display::steps::WaitMs(10), Is(PopupXYCutAccuracy::kTestShapeId, "visible", true),
                                       TapOn(IDCANCEL), display::steps::WaitMs(10), TapOn(IDCANCEL),
                                       display::steps::WaitMs(10), TapOn(IDCANCEL)}),
              IDCANCEL);
}

}  // namespace
