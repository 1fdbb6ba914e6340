// Printing a marker on the scripted printer: every label built again and
// written as a label file, one job of those files through the print popup
// in copies-only mode, the settings' offsets with the printer's margin
// added only when one is set, the job's files deleted afterwards whatever
// the popup answered.
#include "euro_fixture.h"

#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/popup_print.h"
#include "print_without_marker.h"
#include "testsupport/files.h"
#include "renderbase/qpx_writer.h"

namespace euro_print_test {

using namespace euro_test;
using namespace pipemarker;
using namespace display::steps;

class Printing : public EuroProgram {
protected:
    void SetUp() override {
        OpenProgram();
        MakeMarker();
        pages->legend = u"Steam";
        AddLabel();
        pages->legend = u"Oil";
        AddLabel();
        ASSERT_EQ(session->markers.size(), 3u);
    }
    ~Printing() override {
        OrviaSettings()->m_fHorzLabelOffset = 0.0f;
        OrviaSettings()->m_fVertLabelOffset = 0.0f;
    }
    // Prints; the job's bytes are those sent from now on.
    void Print(std::vector<display::ScriptStep> taps) {
        from_ = link->PrintData().size();
        RunWith(std::move(taps), [&] { window->DoPrintButton(); });
    }
    std::string Job() const { return link->PrintData().substr(from_); }
    fs::path Folder() { return Host(CEuroDuctlabelApp::kPrintFilesFolder); }
    // How often the job's bytes hold the command.
    int Count(char command) const {
        const std::string data = Job();
        int n = 0;
        for (std::size_t at = data.find(std::string{qpx::kEscape, command}); at != std::string::npos;
             at = data.find(std::string{qpx::kEscape, command}, at + 2))
            ++n;
        return n;
    }
    int LeftOffsetBytes() const {
        const std::string data = Job();
        const std::size_t at = data.find(std::string{qpx::kEscape, qpx::kLeftOffset});
        return at == std::string::npos || at + 2 >= data.size() ? -1 : std::uint8_t(data[at + 2]);
    }

    std::size_t from_ = 0;
};

TEST_F(EuroProgram, WithoutAMarkerThePrintButtonOnlyOffersToCancelThePrintersJob) {
    OpenProgram();
    pipe_marker_test::ExpectThePrintButtonWithoutAMarker(screen, *link, *window,
                                                         Host(CEuroDuctlabelApp::kPrintFolder));
}

TEST_F(Printing, TheMarkersLabelsPrintAsOneJobAndTheirFilesAreDeleted) {
    Print({Is(PopupPrint::kCopies, "visible", true), Is(PopupPrint::kPrintAll, "visible", false), TapOn(IDOK)});
    const auto& items = model->GetPrintData();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].name, CString(CEuroDuctlabelApp::kPrintFilesFolder) + u"\\file_003");
    EXPECT_EQ(Count(qpx::kEndLabel), 3);
    EXPECT_EQ(Count(qpx::kEndJob), 1);
    EXPECT_TRUE(fs::is_empty(Folder()));
    // The last label stays on the screen, the marker as it was.
    EXPECT_EQ(session->standard.legend, CString(u"Oil"));
    EXPECT_EQ(session->markers.size(), 3u);
    EXPECT_FALSE(session->rebuilding);
}

TEST_F(Printing, ACancelledPopupPrintsNothingAndLeavesNoFiles) {
    Print({TapOn(IDCANCEL)});
    EXPECT_EQ(Count(qpx::kEndLabel), 0);
    EXPECT_TRUE(fs::is_empty(Folder()));
}

TEST_F(Printing, ASetOffsetCountsFromThePrintersMarginAndIsTakenBackAfter) {
    // A margin of 12 dots at 300 dots an inch is 40 thousandths of an inch.
    link->SetValues([](hostlayer::PrinterState& s) { s.margins = "12,6,0,0"; });
    model->UpdatePrinterStatus(1);
    long left = 0, top = 0, right = 0, bottom = 0;
    model->GetPrinterUnprintableArea(left, top, right, bottom);
    ASSERT_EQ(left, 12);
    const long dpi = long(model->GetPrinterDPI());
    ASSERT_EQ(dpi, 300);
    long keptX = 0, keptY = 0;
    model->GetLabelOffset(0, keptX, keptY, 0, nullptr);
    struct Case {
        float horizontal;
        long expectedThousandths;
    } cases[] = {{0.0f, 0}, {0.1f, 100 + 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horizontal);
        OrviaSettings()->m_fHorzLabelOffset = c.horizontal;
        Print({TapOn(IDOK)});
        EXPECT_EQ(LeftOffsetBytes(), int(c.expectedThousandths * dpi / 1000 / 8));
        long x = -1, y = -1;
        model->GetLabelOffset(0, x, y, 0, nullptr);
        EXPECT_EQ(x, keptX);
        EXPECT_EQ(y, keptY);
    }
}

TEST_F(Printing, ALabelFileThatCannotBeWrittenStopsTheJobBeforeThePopup) {
    // A file stands where the job's folder belongs.
    fs::remove_all(Host(CEuroDuctlabelApp::kPrintFolder));
    testsupport::WriteFile(Host(CEuroDuctlabelApp::kPrintFolder), "in the way");
    Print({TextIs(OVErrorMsgDlg::kTextId,
                  u"The labels of the marker could not be written for printing. Nothing was printed."),
           TapOn(IDOK)});
    EXPECT_EQ(Count(qpx::kEndLabel), 0);
    EXPECT_FALSE(session->rebuilding);
}

}  // namespace euro_print_test
