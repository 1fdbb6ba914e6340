// The European program against the whole printer run by its launcher, over
// the printer object's live link on the real clock: a marker of three
// labels prints as one job through the print popup, its labels come out as
// three pages of the print engine, and the job's label files are gone
// afterwards.
#include <gtest/gtest.h>

#include "euro_fixture.h"
#include "live_printer_rig.h"
#include "ovcontrols/ov_settings.h"

namespace euro_end_to_end_test {

using namespace pipemarker;

class EuroEndToEnd : public pipemarker_test::LivePrinterRig<CEuroDuctlabelApp, CEuroDuctlabelDlg> {
protected:
    EuroEndToEnd() : LivePrinterRig("EuroDuctlabel") {}

    void Open() {
        auto pages = std::make_unique<euro_test::ScriptedPages>();
        pages_ = pages.get();
        LivePrinterRig::Open(std::move(pages));
    }
    // The first label starts a new marker; the others run the wizard again.
    void AddLabel(const char16_t* legend) {
        pages_->legend = legend;
        if (app_.MarkerExists())
            app_.PostWizardStep(kStepStyle, 0);
        else
            window_->DoNewFile(nullptr);
        screen_.RunUntilIdle();
    }

    euro_test::ScriptedPages* pages_ = nullptr;
};

TEST_F(EuroEndToEnd, AMarkerOfThreeLabelsPrintsAsOneJobOfThreePages) {
    Open();
    // A stale cancel request from an earlier job cancels nothing.
    OrviaSettings()->m_bPrintInterrupted = true;
    for (const char16_t* legend : {u"Water", u"Steam", u"Compressed Air"}) AddLabel(legend);
    ASSERT_EQ(app_.Session()->markers.size(), 3u);

    PrintWithOk([&] { window_->DoPrintButton(); });
    ExpectJobOfFilesInEmptyFolder(CEuroDuctlabelApp::kPrintFilesFolder, 3);
    // Three labels with three legends: three different pages.
    PrintedPages(3);
}

}  // namespace euro_end_to_end_test
