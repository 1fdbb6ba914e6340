// On a printer with spot colours, the colour button of each object panel
// opens the colour picker, and the colour confirmed there is the selected
// object's (the text panel's only for a printed text); the label frame popup's colour button picks the frame's colour,
// which its OK writes to the label.
#include <gtest/gtest.h>

#include "objects_fixture.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/popup_color_picker.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_graphic.h"
#include "ovdialogs/panel_hotshape.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/popup_label_frame.h"
#include "renderbase/draw_objects.h"

namespace {

using display::steps::Is;
using display::steps::TapOn;
using display::steps::WaitMs;
using objects_test::ObjectsTest;

// The third swatch: a colour of the spot-colour table that is neither the
// objects' black nor the media's white.
constexpr int kChosenSwatch = PopupColorPicker::kFirstSwatchId + 2;

class ColourButtons : public ObjectsTest {
protected:
    // The printer's colour tables are read when the main window opens.
    ColourButtons() {
        CloseMainWindow();
        oveditor_test::CopyResources("Inkbase", "platform/inkbase/resources/Inkbase");
        link->SetValues([](hostlayer::PrinterState& s) {
            s.fullColor = 0;
            s.reportedRibbonColor = 0x0000FF;
        });
        OpenMainWindow();
    }

    // Taps the colour button of the shown panel, picks the swatch and
    // confirms; answers the colour the picker chose.
    COLORREF PickThroughPanel(int buttonId) {
        screen.Attach({WaitMs(10), Is(kChosenSwatch, "visible", true), TapOn(kChosenSwatch), TapOn(IDOK)}, {}, false);
        Tap(*shownPanel, buttonId);
        screen.RunUntilIdle();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen.Finished());
        return main->CurrentObjectColor() & 0xFFFFFF;
    }
};

TEST_F(ColourButtons, EachObjectPanelColoursItsObjectThroughThePicker) {
    ASSERT_TRUE(Model().IsPrinterSpotColor(nullptr));
    const struct {
        const char* name;
        int type;
        std::function<CEPanel*()> show;
        int buttonId;
    } cases[] = {
        {"shape", 101, [&] { return ShowPanel<PanelHotshape>(); }, PanelGraphic::kColourId},
        {"text", kTextObjectType, [&] { return ShowPanel<PanelText>(); }, PanelText::kColourId},
        {"barcode", kBarcodeObjectType, [&] { return ShowPanel<PanelBarcode>(); }, PanelBarcode::kColourId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Model().DeleteAllLabelObjects();
        VDrawObj* object = Model().CreateNewObject(c.type, CRect(500, 500, 1500, 1000), Model().GetNextFreeObjectId(), 1);
        ASSERT_NE(object, nullptr);
        if (auto* text = dynamic_cast<VDrawRichText*>(object)) text->SetPlainText(u"Colour me");
        Model().SetSelectByObject(object, 0);
        object->Record().colour = 0;
        c.show();
        ASSERT_TRUE(shownPanel->GetDlgItem(c.buttonId)->IsWindowVisible());
        const COLORREF chosen = PickThroughPanel(c.buttonId);
        EXPECT_NE(chosen, 0u);
        EXPECT_EQ(object->Record().colour & 0xFFFFFF, chosen);
        DeleteShownPanel();
    }
}

// A text that is not printed (a cut-out text) has no ink to colour, and
// with no text selected there is nothing to colour at all.
TEST_F(ColourButtons, TheTextPanelsColourButtonNeedsAPrintedText) {
    VDrawObj* object = Model().CreateNewObject(kTextObjectType, CRect(500, 500, 1500, 1000), Model().GetNextFreeObjectId(), 1);
    ASSERT_NE(object, nullptr);
    static_cast<VDrawRichText*>(object)->SetPlainText(u"Ink");
    Model().SetSelectByObject(object, 0);
    ShowPanel<PanelText>();
    auto enabled = [&] { return shownPanel->GetDlgItem(PanelText::kColourId)->IsWindowEnabled() != FALSE; };
    EXPECT_TRUE(enabled());
    object->Record().print = false;
    Refresh();
    EXPECT_FALSE(enabled());
    object->Record().print = true;
    Refresh();
    EXPECT_TRUE(enabled());
    Model().DeselectAll();
    Refresh();
    EXPECT_FALSE(enabled());
    DeleteShownPanel();
}

TEST_F(ColourButtons, TheLabelFrameTakesThePickedColourOnOk) {
    LabelBorder border = Model().GetLabelBorderData();
    border.style = 101;
    border.width = 10;
    border.print = 1;
    border.colour = 0;
    Model().SetLabelBorderData(border);
    main->CurrentObjectColor(0);

    screen.Attach({WaitMs(10), TapOn(PopupLabelFrame::kColorId), WaitMs(10), TapOn(kChosenSwatch), TapOn(IDOK),
                   WaitMs(10), TapOn(IDOK)},
                  {}, false);
    PopupLabelFrame popup(&*main);
    EXPECT_EQ(popup.DoModal(), IDOK);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    const COLORREF chosen = main->CurrentObjectColor() & 0xFFFFFF;
    EXPECT_NE(chosen, 0u);
    EXPECT_EQ(Model().GetLabelBorderData().colour & 0xFFFFFF, chosen);
}

}  // namespace
