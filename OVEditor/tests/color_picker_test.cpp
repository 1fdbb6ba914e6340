// The colour picker over the editor's label model and the printer's colour
// tables: where the swatches stand, the not-installed notice, and the media
// colour's warning.
#include <gtest/gtest.h>

#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/popup_color_picker.h"
#include "renderbase/vinterface.h"
#include "testsupport/files.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using display::steps::Is;
using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::WaitMs;
using hostlayer::PrinterState;
using P = PopupColorPicker;

// Shared ground for the picker tests. The constructor copies the Inkbase resources before a test
// body runs, so the picker finds its colour tables; a test that needs a table of its own writes
// over colors.csv afterwards, before it opens the main window.
class ColorPicker : public oveditor_test::EditorTest {
protected:
    ColorPicker() { oveditor_test::CopyResources("Inkbase", "platform/inkbase/resources/Inkbase"); }
    // The rectangles are in screen coordinates, so the tests compare only differences between
    // them. The id must belong to a swatch that was made, because GetDlgItem gives null for a
    // colour left out.
    CRect RectOf(CWnd& popup, int id) {
        CRect rect;
        popup.GetDlgItem(id)->GetWindowRect(&rect);
        return rect;
    }
};

TEST_F(ColorPicker, SwatchesStandInRowsOfTheirPrinterKind) {
    const struct {
        const char* name;
        int fullColour;
        int perRow;
        int columnGap, rowGap;
    } cases[] = {{"spot colours", 0, 4, 60, 33}, {"blended colours", 1, 5, 26, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The printer state is set before the main window and the popup are made, so both start
        // from this kind of printer.
        link->SetValues([&](PrinterState& s) {
            s.fullColor = c.fullColour;
            // In a COLORREF red is the low byte, so 0x0000FF is pure red.
            s.reportedRibbonColor = c.fullColour ? 0 : 0x0000FF;
        });
        OpenMainWindow();
        P popup(&*main);
        popup.Create(P::kTemplateId, &*main);
        screen.RunUntilIdle();
        EXPECT_EQ(popup.Blends(), c.fullColour != 0);
        const CRect first = RectOf(popup, P::kFirstSwatchId);
        const CRect second = RectOf(popup, P::kFirstSwatchId + 1);
        // Swatch ids follow the order of the colours, so adding the row length (4 or 5) to the
        // first id gives the leftmost swatch of the second row.
        const CRect nextRow = RectOf(popup, P::kFirstSwatchId + c.perRow);
        EXPECT_EQ(second.left - first.right, c.columnGap);
        EXPECT_EQ(second.top, first.top);
        EXPECT_EQ(nextRow.left, first.left);
        EXPECT_EQ(nextRow.top - first.bottom, c.rowGap);
        // The popup goes before the main window it belongs to, and both go before the next case
        // opens them again.
        popup.DestroyWindow();
        CloseMainWindow();
    }
}

// Colours named "?" that are not on the ribbon get no swatch; the swatches
// made fill the rows in order, four to a row, with no gap where one is left
// out.
TEST_F(ColorPicker, SwatchesFillTheRowsWithoutGapsForColoursLeftOut) {
    // Row numbers count from 0, so the "?" rows are 1, 5 and 7. Row 5 has the ribbon's colour and
    // keeps its swatch, which leaves seven swatches for nine colours.
    testsupport::WriteFile(app::ResourceRoot() / "Inkbase" / "colors.csv",
                           "65,spot,0,0,0,Black\n"
                           "65,spot,10,20,30,?\n"
                           "65,spot,255,0,0,Red\n"
                           "65,spot,0,0,255,Blue\n"
                           "65,spot,0,255,0,Green\n"
                           "65,spot,1,2,3, ? \n"
                           "65,spot,255,255,0,Yellow\n"
                           "65,spot,40,50,60,?\n"
                           "65,spot,255,128,0,Orange\n");
    link->SetValues([](PrinterState& s) {
        s.printerType = 65;
        s.fullColor = 0;
        s.reportedRibbonColor = RGB(1, 2, 3);  // the second "?" is on the ribbon
    });
    OpenMainWindow();
    P popup(&*main);
    popup.Create(P::kTemplateId, &*main);
    screen.RunUntilIdle();
    // A colour left out leaves its id unused; the later swatches keep the id of their own table
    // row.
    for (int skipped : {1, 7}) EXPECT_EQ(popup.GetDlgItem(P::kFirstSwatchId + skipped), nullptr) << skipped;
    const CRect first = RectOf(popup, P::kFirstSwatchId);
    // The values are table rows, and the index in this array is the place on the screen.
    const int made[] = {0, 2, 3, 4, 5, 6, 8};
    for (int place = 0; place < int(std::size(made)); ++place) {
        SCOPED_TRACE("colour " + std::to_string(made[place]));
        const CRect rect = RectOf(popup, P::kFirstSwatchId + made[place]);
        // A swatch is 75 by 50 with gaps of 60 and 33. Colour 6 is at place 5, so column 1 of row
        // 1: 135 to the right and 83 down.
        EXPECT_EQ(rect.left - first.left, (place % 4) * (75 + 60));
        EXPECT_EQ(rect.top - first.top, (place / 4) * (50 + 33));
    }
    popup.DestroyWindow();
}

TEST_F(ColorPicker, WithoutTheRibbonChipEveryChoiceShowsTheNotice) {
    link->SetValues([](PrinterState& s) {
        s.mediachip = 0;
        s.reportedRibbonColor = 0x0000FF;
    });
    OpenMainWindow();
    // DoModal returns only when the popup closes, so the taps are attached beforehand and the last
    // one cancels. Both choices must leave the popup open with the notice showing.
    screen.Attach({WaitMs(10), TapOn(P::kFirstSwatchId + 2), Is(P::kNoticeId, "visible", true),
                   TapOn(P::kFirstSwatchId), Is(P::kNoticeId, "visible", true), TapOn(IDCANCEL)},
                  {}, false);
    P popup(&*main);
    EXPECT_EQ(popup.DoModal(), IDCANCEL);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
}

TEST_F(ColorPicker, TheMediaColourIsWarnedOfAndAppliedAllTheSame) {
    // Ribbon and media differ here, so choosing white clashes with the media alone.
    link->SetValues([](PrinterState& s) {
        s.reportedRibbonColor = 0x0000FF;
        s.supplyColor = 0xFFFFFF;
        s.supplyColorName = "White";
    });
    OpenMainWindow();
    // Swatch 1 is white in the colour table.
    screen.Attach({WaitMs(10), TapOn(P::kFirstSwatchId + 1), TapOn(IDOK), WaitMs(10),
                   TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Selection"), TapOn(IDOK)},
                  {}, false);
    P popup(&*main);
    EXPECT_EQ(popup.DoModal(), IDOK);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    // The mask drops the high byte and compares just the three colour bytes, first in the model
    // and then in the main window.
    EXPECT_EQ(GetEditorVInterface()->GetCurrentDrawingColor() & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(main->CurrentObjectColor() & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
