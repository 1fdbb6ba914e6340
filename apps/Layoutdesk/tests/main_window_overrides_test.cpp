// What the label editor answers the editor framework for the label area: a
// new supply and the next new label, the print button, deleting from the
// tool panel and the printer going to sleep.
#include <gtest/gtest.h>

#include <algorithm>

#include "hostlayer/printer_state.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_object.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_status_bar.h"
#include "oveditor/rb_support.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

using hostlayer::PrinterState;
using layoutdesk_test::LayoutdeskTest;
using layoutdesk_test::RecordingDlg;

constexpr int kSupplyChanged = 9;

class MainWindowOverrides : public LayoutdeskTest {
protected:
    RecordingDlg& LabelWithOneText() {
        RecordingDlg& dlg = OpenOnATypedLabel();
        EXPECT_EQ(GetEditorVInterface()->GetLabelObjectCount(), 1);
        return dlg;
    }
    // The printer reports a newly installed supply: die-cut labels of the
    // given length, or continuous ones (length 0), on a head of `dots`.
    void InstallSupply(int dots, long dieCutLength) {
        link->SetValues([&](PrinterState& s) {
            s.rasterWidth = dots;
            s.supplyDieCut = dieCutLength > 0;
            s.supplyLabelLength = dieCutLength;
        });
        link->PostEvent(kSupplyChanged);
        screen.RunUntilIdle();
    }
    // The current label's size in inches: along the feed, across the head.
    static std::pair<float, float> LabelSize() {
        float along = 0.0f, across = 0.0f, pageWidth = 0.0f;
        DWORD dataWord = 0;
        int continuous = 0, fixedLength = 0;
        GetEditorVInterface()->GetLabelData(along, across, pageWidth, dataWord, continuous, fixedLength);
        return {along, across};
    }
};

TEST_F(MainWindowOverrides, ANewLabelAfterASupplyChangeFitsTheNewSupply) {
    RecordingDlg& dlg = LabelWithOneText();
    OVSettings& supply = *OrviaSettings();
    // Continuous supply on a 3-inch head.
    const int refreshes = dlg.refreshes;
    InstallSupply(900, 0);
    EXPECT_GT(dlg.refreshes, refreshes);  // at once, not deferred
    EXPECT_EQ(supply.SupplyPageWidth, 0.0f);  // new labels of free length keep nothing
    dlg.CreateNewLabel(1, false);
    EXPECT_NEAR(LabelSize().second, 3.0f, 0.01f);

    // While new labels keep a fixed length the supply's values are kept:
    // 2-inch die-cut labels, 1.5 inches long.
    supply.SupplyFixedLength = true;
    InstallSupply(600, 1500);
    EXPECT_GT(supply.SupplyPageWidth, 0.0f);
    dlg.CreateNewLabel(1, false);
    EXPECT_NEAR(LabelSize().first, 1.5f, 0.01f);
    EXPECT_NEAR(LabelSize().second, 2.0f, 0.01f);

    // A change that keeps the orientation (the label options) keeps nothing.
    supply.SupplyFixedLength = true;
    supply.SupplyPageWidth = 0.0f;
    link->SetValues([](PrinterState& s) { s.rasterWidth = 1200; });
    dlg.DoSupplyChange(true, true, 0.0f, 0, 0.0f, 0, false);
    EXPECT_EQ(supply.SupplyPageWidth, 0.0f);
}

// The home page's label lies one way however the home page was reached: at
// start (after the first supply reading turned the empty label as the
// printer's default text direction says), from a typed label and from the
// home page itself; the General Templates offered on it stay the same. The
// label typed on it lies as the home page showed it.
TEST_F(MainWindowOverrides, TheHomePagesLabelLiesAsAtStartAfterHome) {
    RecordingDlg& dlg = Open();
    struct Home {
        bool portrait;
        std::string status;
        bool operator==(const Home&) const = default;
    };
    const auto shown = [&] {
        screen.RunUntilIdle();
        EXPECT_TRUE(dlg.OnHomePage());
        return Home{GetEditorVInterface()->IsLabelPrinterPortrait(0, nullptr) != FALSE,
                    layoutdesk_test::Utf8(dlg.StatusBar()->Text())};
    };
    const auto typeAndGoHome = [&] {
        const BOOL home = GetEditorVInterface()->IsLabelPrinterPortrait(0, nullptr);
        dlg.typeTexts = true;
        dlg.SetFocus();
        screen.Text(u"A");
        screen.RunUntilIdle();
        EXPECT_FALSE(dlg.OnHomePage());
        EXPECT_EQ(GetEditorVInterface()->IsLabelPrinterPortrait(0, nullptr), home) << "not the home page's label";
        dlg.DoHomeButton(true, true);
        return shown();
    };
    // A 4-inch head on continuous supply prints text along the feed: the
    // home page's label lies landscape, as wide as the supply.
    const Home atStart = shown();
    EXPECT_EQ(atStart, (Home{false, "Label Size: 4.00 x Auto"}));
    EXPECT_EQ(typeAndGoHome(), atStart);
    dlg.DoHomeButton(true, true);
    EXPECT_EQ(shown(), atStart);
    // A die-cut supply prints across the feed: the next home page's label
    // lies portrait, and stays so.
    InstallSupply(600, 1500);
    const Home dieCut = typeAndGoHome();
    EXPECT_TRUE(dieCut.portrait);
    dlg.DoHomeButton(true, true);
    EXPECT_EQ(shown(), dieCut);
    EXPECT_EQ(typeAndGoHome(), dieCut);
}

TEST_F(MainWindowOverrides, PrintIsOfferedForALabelWithSomethingToPrint) {
    RecordingDlg& dlg = LabelWithOneText();
    EXPECT_TRUE(dlg.EnablePrintButton());
    dlg.DoingPrintPreview(true);
    EXPECT_FALSE(dlg.EnablePrintButton());
    EXPECT_FALSE(dlg.EnableHomeButton());
    dlg.DoingPrintPreview(false);
    GetEditorVInterface()->DeleteAllLabelObjects();
    EXPECT_FALSE(dlg.EnablePrintButton());
    screen.Text(u"B");  // a text again
    EXPECT_TRUE(dlg.EnablePrintButton());
    dlg.DoHomeButton(true, true);
    ASSERT_TRUE(dlg.OnHomePage());
    EXPECT_FALSE(dlg.EnablePrintButton());  // the home page's prompt is no label
}

// On the home page the print button only serves cancelling a job that
// prints; on a label it always opens the print popup.
TEST_F(MainWindowOverrides, ThePrintButtonOnTheHomePageOnlyServesAJobToCancel) {
    RecordingDlg& dlg = Open();
    ASSERT_TRUE(dlg.OnHomePage());
    const struct {
        const char* name;
        bool jobPrinting;
        bool prints;
    } cases[] = {{"nothing printing", false, false}, {"a job printing", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link->SetValues([&](hostlayer::PrinterState& state) {
            state.printQueue = 1;
            state.activeJobs = c.jobPrinting ? 1 : 0;
        });
        dlg.calls.clear();
        dlg.DoPrintButton();
        screen.RunUntilIdle();
        EXPECT_EQ(std::count(dlg.calls.begin(), dlg.calls.end(), "print"), c.prints ? 1 : 0);
    }
    link->SetValues([](hostlayer::PrinterState& state) { state.activeJobs = 0; });
    dlg.typeTexts = true;
    screen.Text(u"A");
    ASSERT_FALSE(dlg.OnHomePage());
    dlg.calls.clear();
    dlg.DoPrintButton();
    screen.RunUntilIdle();
    EXPECT_EQ(std::count(dlg.calls.begin(), dlg.calls.end(), "print"), 1);
}

TEST_F(MainWindowOverrides, TheToolPanelsDeleteRemovesTheSelectedObject) {
    RecordingDlg& dlg = LabelWithOneText();
    VInterface& model = *GetEditorVInterface();
    for (const int panel : {CLayoutdeskDlg::kTextPanel, CLayoutdeskDlg::kObjectPanel}) {
        SCOPED_TRACE(panel);
        if (model.GetLabelObjectCount() == 0) screen.Text(u"B");
        ASSERT_EQ(model.GetLabelObjectCount(), 1);
        dlg.SwitchToPanel(panel);
        screen.RunUntilIdle();
        ASSERT_EQ(dlg.Controls()->GetActivePanelID(), panel);
        model.CloseSelected(0);
        model.Select(model.GetHeadObject(), 1, 0, 1);
        dlg.DeleteSelectedObjects();
        screen.RunUntilIdle();
        EXPECT_EQ(model.GetLabelObjectCount(), 0);
    }
}

TEST_F(MainWindowOverrides, BeforeThePrinterSleepsTheEditorGoesHomeAtOnce) {
    RecordingDlg& dlg = LabelWithOneText();
    dlg.calls.clear();
    dlg.DoPreSleep();
    EXPECT_EQ(dlg.calls, std::vector<std::string>{"home forced"});
    EXPECT_TRUE(dlg.OnHomePage());
}

// Help: the framework's twelve topics, then the editor's twenty-two, then
// the two of print and cut where the printer has an XY cutter; every
// topic has its title and text.
TEST_F(MainWindowOverrides, HelpHasTheEditorsTopicsAndTheCuttersWhereThereIsOne) {
    RecordingDlg& dlg = Open();
    for (const bool cutter : {false, true}) {
        SCOPED_TRACE(cutter);
        link->SetValues([&](PrinterState& s) { s.plotknife = cutter; });
        CArray<int> headers, bodies;
        CStringArray titles;
        dlg.GetHelpArrays(headers, bodies, titles);
        ASSERT_EQ(headers.GetSize(), 12 + 22 + (cutter ? 2 : 0));
        ASSERT_EQ(bodies.GetSize(), headers.GetSize());
        EXPECT_EQ(headers[12], 129);
        for (int i = 0; i < headers.GetSize(); ++i) {
            SCOPED_TRACE(headers[i]);
            CString body;
            body.LoadString(UINT(bodies[i]));
            EXPECT_FALSE(titles[i].IsEmpty());
            EXPECT_FALSE(body.IsEmpty());
        }
        if (cutter) { EXPECT_EQ(layoutdesk_test::Utf8(titles[headers.GetSize() - 1]), "Shapes - Print/Cut"); }
    }
}

}  // namespace
