// The duct-label program against the whole printer run by its launcher,
// over the printer object's live link: a marker of three labels, one of
// them longer than its marker, prints as one job whose labels come out as
// three pages of the print engine; rebuilding the labels for the job asks
// nothing about their length, and the job's label files are gone afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <tuple>
#include <utility>
#include <vector>

#include "duct_test_pages.h"
#include "live_printer_rig.h"
#include "ovappres/dialog_picture_select.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "page_taps.h"
#include "pipe_marker/color_norms.h"
#include "pipe_marker/dialog_arrows.h"
#include "pipe_marker/dialog_edit_or_lengthen.h"
#include "pipe_marker/dialog_preferences.h"
#include "pipe_marker/duct_app.h"
#include "pipe_marker/duct_dlg.h"
#include "pipe_marker/marker_panel.h"
#include "oveditor/get_editor_vinterface.h"
#include "renderbase/vinterface.h"
#include "testsupport/files.h"

namespace duct_end_to_end_test {

using namespace pipemarker;

// Contents of the duct-label norm: black legend on a yellow band, white
// legend on a green one.
constexpr int kContentsOnYellow = 0;
constexpr int kContentsWhiteOnGreen = 4;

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
    // marker. The contents index picks the colours of band and legend.
    void AddLabel(int contents, const char16_t* legend) {
        const bool first = !app_.MarkerExists();
        if (first) window_->DoNewFile(nullptr);
        pages_->contents = contents;
        pages_->line1 = legend;
        pages_->answers = {kStyleStandard, kPageNext, kPageNext, kPageNext, kPageNext, kPageNext};
        app_.PostWizardStep(first ? kStepNone : kStepStyle, 0);
        screen_.RunUntilIdle();
    }

    // The program ended and started again on the same printer: what its
    // label model knows afterwards comes from what was kept.
    void Restart() {
        window_->DestroyWindow();
        screen_.RunUntilIdle();
        MSG quit;
        while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        window_.reset();
        Open();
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

// A page's dots, counted.
std::size_t Dots(const pngdots::Lines& page) {
    std::size_t dots = 0;
    for (const auto& line : page)
        for (const std::uint8_t byte : line) dots += std::size_t(std::popcount(byte));
    return dots;
}

// A norm's pair names the ribbon (the legend's colour) and the tape (the
// band's): on the one-colour ribbon a white legend on green tape is inked
// as a black one on yellow tape is, and neither tape is printed.
TEST_F(DuctEndToEnd, TheLegendIsInkedAndTheTapeLeftBareWhateverTheirColours) {
    Open();
    OrviaSettings()->m_bPrintInterrupted = true;
    AddLabel(kContentsOnYellow, u"Water");
    AddLabel(kContentsWhiteOnGreen, u"Steam");
    ASSERT_EQ(app_.Session()->markers.size(), 2u);

    PrintWithOk([&] { window_->DoPrintButton(); });
    const auto pages = PrintedPages(2);
    ASSERT_EQ(pages.size(), 2u);
    // The band is the tape's width along the whole page; legend and arrows
    // cover well under half of it.
    const std::size_t band = pages[0].size() * std::size_t(2.25 * 300);
    for (const auto& [name, page] : {std::pair{"black on yellow", pages[0]}, std::pair{"white on green", pages[1]}}) {
        SCOPED_TRACE(name);
        EXPECT_GT(Dots(page), band / 20) << "the legend is not inked";
        EXPECT_LT(Dots(page), band / 2) << "the tape is printed";
    }
    // The label shown afterwards, the last, keeps its green.
    EXPECT_EQ(app_.Session()->model.GetDuctlabelInfo().background, PaletteColor(60, 132, 52));
}

// The editor's Printing set-up left Overprint and Print Label Boundary on.
// OK on the preferences page, which never offers Overprint, switches it
// off for good: after a restart it is still off, the boundary the page
// carried through is still on, and the printed label shows its outline:
// no line along the page is bare, and its first and last lines are inked
// across the tape.
TEST_F(DuctEndToEnd, ThePreferencesKeepThePrintingSettingsOverARestartAndTheBoundaryPrints) {
    testsupport::WriteFile(printer_.Root() / "Store" / "OrviaPrefs.ini",
                           "[Printing]\r\nOverprint=1\r\nPrintLabelBoundary=1\r\n");
    Open();
    ASSERT_EQ(GetEditorVInterface()->GetOverprint(), 1);
    {
        screen_.Attach({display::steps::WaitMs(10), display::steps::TapOn(IDOK)}, {}, false);
        CDialogDuctlabelPreferences page(&*window_, Variant::kDuct);
        EXPECT_EQ(page.DoModal(), IDOK);
        EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
    }
    Restart();
    EXPECT_EQ(GetEditorVInterface()->GetOverprint(), 0);
    EXPECT_EQ(GetEditorVInterface()->GetPrintLabelBoundary(), 1);

    AddLabel(kContentsOnYellow, u"Water");
    PrintWithOk([&] { window_->DoPrintButton(); });
    const auto pages = PrintedPages(1);
    ASSERT_EQ(pages.size(), 1u);
    const pngdots::Lines& page = pages[0];
    ASSERT_GT(page.size(), 2u);
    for (std::size_t row = 0; row < page.size(); ++row) {
        const auto& line = page[row];
        const std::size_t ink =
            std::accumulate(line.begin(), line.end(), std::size_t(0), [](std::size_t n, std::uint8_t byte) {
                return n + std::size_t(std::popcount(byte));
            });
        if (row == 0 || row + 1 == page.size())
            EXPECT_GT(ink, std::size_t(2 * 300)) << "row " << row << " of the outline";
        else
            ASSERT_GT(ink, 0u) << "row " << row << " is bare";
    }
}

// Runs of printed and of bare lines along a page, in order: the first run
// is printed.
std::vector<std::size_t> InkRuns(const pngdots::Lines& page) {
    std::vector<std::size_t> runs;
    bool inked = true;
    for (const auto& line : page) {
        const bool ink = std::any_of(line.begin(), line.end(), [](std::uint8_t byte) { return byte != 0; });
        if (runs.empty() && !ink) continue;
        if (runs.empty() || ink != inked) runs.push_back(0);
        inked = ink;
        ++runs.back();
    }
    if (!runs.empty() && !inked) runs.pop_back();
    return runs;
}

// "NATURAL GAS" on the 2.25-in tape with arrows both ways does not fit its
// 12-in marker; lengthened, the printed legend keeps clear of both arrows:
// each end of the page is an arrow alone, no longer than its square, apart
// from the legend by a bare gap. Every step of the wizard is a tap on the
// program's own pages.
TEST_F(DuctEndToEnd, ALengthenedMarkerPrintsItsLegendClearOfItsArrows) {
    using namespace display::steps;
    using pipe_marker_test::Then;
    // The program's own pages and panel: its templates, not the European
    // program's of the same ids, whatever ran before.
    const duct_test::DuctModuleSearch search;
    LivePrinterRig::Open(std::unique_ptr<duct_test::ScriptedDuctPages>());
    OrviaSettings()->m_bPrintInterrupted = true;
    const bool cuts = app_.Session()->model.AreCutObjectsAllowed() != 0;
    const pipe_marker_test::Steps finish =
        cuts ? pipe_marker_test::Steps{TapOn(CDialogArrows::kDuctNextId), TapOn(IDOK)} : pipe_marker_test::Steps{TapOn(IDOK)};
    pipe_marker_test::Steps taps{TapOn(kStyleStandard), TapOn(OVListBox::kFirstButtonId + 2), TapOn(IDOK),
                                 TapOn(IDOK)};
    taps = Then(taps, pipe_marker_test::Legend(u"NATURAL GAS"));
    taps = Then(taps, {TapOn(DialogPictureSelect::kNextId), TapOn(CDialogArrows::kBothId)});
    taps = Then(taps, finish);
    taps = Then(taps, {TapOn(CDialogEditOrLengthen::kLengthenId)});
    taps.insert(taps.begin(), WaitMs(10));
    screen_.Attach(std::move(taps), {}, false);
    screen_.Run(TapOn(pipemarker::MarkerPanel::kNewFileId));
    screen_.RunUntilIdle();
    EXPECT_EQ(screen_.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(screen_.Finished());
    ASSERT_EQ(app_.Session()->markers.size(), 1u);
    const renderbase::MarkerInfo& info = app_.Session()->model.GetDuctlabelInfo();
    ASSERT_DOUBLE_EQ(info.tapeWidth, 2.25);
    ASSERT_DOUBLE_EQ(info.textHeight, 1.7);
    ASSERT_GT(app_.Session()->model.Doc().Current().Record().size.cy, 12000) << "the marker was not lengthened";

    PrintWithOk([&] { window_->DoPrintButton(); });

    const auto pages = PrintedPages(1);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::size_t> runs = InkRuns(pages[0]);
    ASSERT_GE(runs.size(), 5u) << "arrow, gap, legend, gap, arrow";
    // At 300 dots an inch: an arrow's square is the tape less a tenth at
    // each side, 1.8 in; the gap beside it a quarter of the tape, 0.56 in.
    constexpr std::size_t kSquare = 540, kGap = 168;
    for (const auto& [name, arrow, gap] : {std::tuple{"first", runs.front(), runs[1]},
                                           std::tuple{"last", runs.back(), runs[runs.size() - 2]}}) {
        SCOPED_TRACE(name);
        EXPECT_LE(arrow, kSquare + 6) << "the legend runs under the arrow";
        EXPECT_GE(gap, kGap / 2) << "no gap between legend and arrow";
    }
}

}  // namespace duct_end_to_end_test
