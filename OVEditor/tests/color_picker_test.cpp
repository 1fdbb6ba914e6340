// The colour picker over the editor's label model and the printer's colour
// tables: where the swatches stand, the not-installed notice, and the media
// colour's warning.
#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/popup_color_picker.h"
#include "renderbase/vinterface.h"

namespace {

using display::steps::Is;
using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::WaitMs;
using hostlayer::PrinterState;
using P = PopupColorPicker;

class ColorPicker : public oveditor_test::EditorTest {
protected:
    ColorPicker() { oveditor_test::CopyResources("Inkbase", "platform/inkbase/resources/Inkbase"); }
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
        link->SetValues([&](PrinterState& s) {
            s.fullColor = c.fullColour;
            s.reportedRibbonColor = c.fullColour ? 0 : 0x0000FF;
        });
        OpenMainWindow();
        P popup(&*main);
        popup.Create(P::kTemplateId, &*main);
        screen.RunUntilIdle();
        EXPECT_EQ(popup.Blends(), c.fullColour != 0);
        const CRect first = RectOf(popup, P::kFirstSwatchId);
        const CRect second = RectOf(popup, P::kFirstSwatchId + 1);
        const CRect nextRow = RectOf(popup, P::kFirstSwatchId + c.perRow);
        EXPECT_EQ(second.left - first.right, c.columnGap);
        EXPECT_EQ(second.top, first.top);
        EXPECT_EQ(nextRow.left, first.left);
        EXPECT_EQ(nextRow.top - first.bottom, c.rowGap);
        popup.DestroyWindow();
        CloseMainWindow();
    }
}

TEST_F(ColorPicker, WithoutTheRibbonChipEveryChoiceShowsTheNotice) {
    link->SetValues([](PrinterState& s) {
        s.mediachip = 0;
        s.reportedRibbonColor = 0x0000FF;
    });
    OpenMainWindow();
    screen.Attach({WaitMs(10), TapOn(P::kFirstSwatchId + 2), Is(P::kNoticeId, "visible", true),
                   TapOn(P::kFirstSwatchId), Is(P::kNoticeId, "visible", true), TapOn(IDCANCEL)},
                  {}, false);
    P popup(&*main);
    EXPECT_EQ(popup.DoModal(), IDCANCEL);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
}

TEST_F(ColorPicker, TheMediaColourIsWarnedOfAndAppliedAllTheSame) {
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
    EXPECT_EQ(GetEditorVInterface()->GetCurrentDrawingColor() & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(main->CurrentObjectColor() & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
