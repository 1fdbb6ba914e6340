// The duct-label program against the whole printer run by its launcher,
// over the printer object's live link: a marker of three labels, one of
// them longer than its marker, prints as one job whose labels come out as
// three pages of the print engine; rebuilding the labels for the job asks
// nothing about their length, and the job's label files are gone afterwards.
#include <gtest/gtest.h>

#include "duct_test_pages.h"
#include "live_printer_rig.h"
#include "ovcontrols/ov_settings.h"
#include "pipe_marker/dialog_edit_or_lengthen.h"
#include "pipe_marker/duct_app.h"
#include "pipe_marker/duct_dlg.h"

namespace {

using namespace pipemarker;

class DuctEndToEnd : public pipemarker_test::LivePrinterRig<CDuctlabelApp, CDuctlabelDlg> {
protected:
    DuctEndToEnd() : LivePrinterRig("Ductlabel") {}

    void Open() {
        auto pages = std::make_unique<duct_test::ScriptedDuctPages>();
        pages_ = pages.get();
        LivePrinterRig::Open(std::move(pages));
        // The question about data longer than the marker, counted and
        // answered with a longer marker.
        app_.Session()->askEditOrLengthen = [this] {
            ++lengthQuestions_;
            return CDialogEditOrLengthen::kLengthenId;
        };
    }
    // One Standard label through the whole wizard; the first starts a new
    // marker. The contents index picks the colours: a light legend on a dark
    // band, so that the legend shows on the page.
    void AddLabel(int contents, const char16_t* legend) {
        const bool first = !app_.MarkerExists();
        if (first) window_->DoNewFile(nullptr);
        pages_->contents = contents;
        pages_->line1 = legend;
        pages_->answers = {kStyleStandard, kPageNext, kPageNext, kPageNext, kPageNext, kPageNext};
        app_.PostWizardStep(first ? kStepNone : kStepStyle, 0);
        screen_.RunUntilIdle();
    }

    duct_test::ScriptedDuctPages* pages_ = nullptr;
    int lengthQuestions_ = 0;
};

TEST_F(DuctEndToEnd, AMarkerOfThreeLabelsPrintsAsOneJobOfThreePagesWithoutAskingAboutLength) {
    Open();
    OrviaSettings()->m_bPrintInterrupted = true;
    AddLabel(4, u"Water");
    AddLabel(6, u"Low Pressure Steam Condensate Return To Boiler Room Number Two");
    AddLabel(5, u"Air");
    ASSERT_EQ(app_.Session()->markers.size(), 3u);
    const int askedWhileEditing = lengthQuestions_;
    ASSERT_GE(askedWhileEditing, 1) << "the long legend fits its marker: the test shows nothing";

    PrintWithOk([&] { window_->DoPrintButton(); });
    EXPECT_EQ(lengthQuestions_, askedWhileEditing);
    ExpectJobOfFilesInEmptyFolder(CDuctlabelApp::kPrintFilesFolder, 3);
    const auto pages = PrintedPages(3);
    // The long label's marker was made longer, so its page is the longest.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_GT(pages[1].size(), pages[0].size());
    EXPECT_GT(pages[1].size(), pages[2].size());
}

}  // namespace
