// What is put on a label fits it, on the whole printer, worked by taps and
// typing on the headless screen and each page printed and read back: the
// text panel's Size readout is the size the text prints at and each Size
// down makes it smaller; a barcode too wide for the label is refused with
// a message and the screen draws it as wide as it prints; Adjust in Size &
// Orientation brings every object onto the narrowed label; the width list
// of a new label is worked out from the supply's width; a shape picked by
// its picture keeps the picture's proportions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/screen_surface.h"
#include "app/window_api.h"
#include "barcode_test_support/picture_readers.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "hostlayer/cini_file.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/popup_barcode_data.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_label_width.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/popup_language_clock.h"
#include "platform/gdi/picture.h"
#include "renderbase/draw_objects.h"
#include "renderbase/view_window.h"
#include "renderbase/vinterface.h"

namespace fit_on_label_end_to_end_test {

namespace gdi = platform::gdi;
using display::ScriptStep;
using namespace display::steps;

using layoutdesk_test::InkBox;
using layoutdesk_test::IsInk;

CRect PageInk(const gdi::Bitmap& page) {
    return InkBox(CRect(0, 0, page.Width(), page.Height()), [&](int x, int y) { return page.PixelAt(x, y); });
}

class FitOnLabel : public layoutdesk_test::EndToEndTest {
protected:
    // Menu, then the steps into the popups it opens.
    void FromMenu(std::vector<ScriptStep> steps) {
        PlayWithoutQuit(std::move(steps), [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        Settle();
    }
    // A new Custom Label from the home page.
    void NewCustomLabel() {
        if (!window_->OnHomePage()) Home();
        StartLabelType(u"Custom Label", {});
        ASSERT_FALSE(window_->OnHomePage());
        Settle();
    }
    std::u16string Shown(int id) {
        CString text;
        if (HWND control = app::FindControl(nullptr, id)) CWnd::FromHandle(control)->GetWindowText(text);
        return text.Str();
    }
    // The text panel's Size readout, in points.
    int SizeReadout() { return std::atoi(app::ToUtf8(Shown(PanelText::kSizeId)).c_str()); }
};

// The capitals of "JANE MILLER" printed, in dots from the top of the ink to
// the first row without any, and the readout shown before the print.
struct PrintedCapitals {
    int readout = 0;
    int dots = 0;
};

// The person's case: "JANE MILLER" on a Custom Label of fixed length
// 2 in, one line and three. The readout is read against the printed
// capitals, taking the capitals per point of a text on a label of
// automatic length (where the readout is the size it prints at); then Size
// down as far as it goes: each step smaller in the readout and on the
// screen, and the readout still what prints.
TEST_F(FitOnLabel, TheSizeReadoutIsThePrintedSizeAndSizeDownShrinks) {
    VDrawObj* text = nullptr;
    // Prints the label and reads its first line's capitals against the
    // readout; the text is selected again afterwards.
    auto printCapitals = [&]() -> PrintedCapitals {
        PrintedCapitals read;
        EXPECT_EQ(window_->Controls()->GetActivePanelID(), int(PanelText::kTemplateId));
        read.readout = SizeReadout();
        const auto page = Print();
        if (!page) return read;
        Settle();
        const CRect ink = PageInk(*page);
        auto rowHasInk = [&](int y) {
            for (int x = ink.left; x < ink.right; ++x)
                if (IsInk(page->PixelAt(x, y))) return true;
            return false;
        };
        int bottom = ink.top;
        while (bottom < ink.bottom && rowHasInk(bottom)) ++bottom;
        read.dots = bottom - ink.top;
        TapObject(text);
        return read;
    };
    NewCustomLabel();
    screen_.Text(u"JANE MILLER");
    Settle();
    text = GetEditorVInterface()->GetHeadObject();
    ASSERT_NE(text, nullptr);
    const PrintedCapitals automatic = printCapitals();
    ASSERT_GT(automatic.readout, 0);
    const double dotsPerPoint = double(automatic.dots) / automatic.readout;
    auto expectReadoutPrints = [&](const char* when) {
        SCOPED_TRACE(when);
        const PrintedCapitals read = printCapitals();
        const double points = read.dots / dotsPerPoint;
        EXPECT_NEAR(read.readout, points, points * 0.1) << "capitals " << read.dots << " dots";
    };

    const struct {
        const char* name;
        std::u16string text;
    } cases[] = {{"one line", u"JANE MILLER"}, {"three lines", u"JANE MILLER\rSALES\rPLANT 4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewCustomLabel();
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kFixedId), Type(u"2"), TapOn(IDOK)});
        screen_.Text(c.text);
        Settle();
        VInterface* model = GetEditorVInterface();
        text = model->GetHeadObject();
        ASSERT_NE(text, nullptr);
        expectReadoutPrints("as typed");

        // The letters on the screen, across: the caret stands at their end
        // and is as tall as a line, so their width tells their size.
        renderbase::LabelView& view = *model->GetView();
        const CRect screenView(*app::ScreenRect(view.m_hWnd));
        auto inkWidthOnScreen = [&] {
            CRect box = view.MeasuredGeometry().ToView(text->GetRect());
            box.DeflateRect(2, 2);
            return InkBox(box, [&](int x, int y) {
                       return app::Screen()->PixelAt(screenView.left + x, screenView.top + y);
                   }).Width();
        };
        int readout = SizeReadout();
        long width = inkWidthOnScreen();
        const long first = width;
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            screen_.Run(TapOn(PanelText::kReduceId));
            Settle();
            ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelText::kTemplateId));
            EXPECT_LT(SizeReadout(), readout);
            EXPECT_LE(inkWidthOnScreen(), width);
            readout = SizeReadout();
            width = inkWidthOnScreen();
        }
        EXPECT_LT(width, first * 3 / 4);
        expectReadoutPrints("sized down");
    }
}

// On the 4-inch supply the list of a new label offers the supply's width
// and its halves, thirds and quarters, in inches and in millimetres.
TEST_F(FitOnLabel, TheWidthListIsTheSupplysWidthDivided) {
    const struct {
        const char* name;
        bool millimetres;
        const char16_t* up[3];
    } cases[] = {{"inches", false, {u"2.000 (2 Up)", u"1.333 (3 Up)", u"1.000 (4 Up)"}},
                 {"millimetres", true, {u"50.800 (2 Up)", u"33.867 (3 Up)", u"25.400 (4 Up)"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.millimetres)
            FromMenu({TapOn(OVMainMenu::kSetup), WaitMs(10), TapOn(PopupSetupLayoutdesk::kLocalizationId), WaitMs(10),
                      TapOn(PopupSetupLocalization::kMillimetresId), TapOn(IDOK)});
        NewCustomLabel();
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10),
                  TapOn(PopupLabelWidth::kListModeId), TextIs(OVListBox::kFirstButtonId + 1, c.up[0]),
                  TextIs(OVListBox::kFirstButtonId + 2, c.up[1]), TextIs(OVListBox::kFirstButtonId + 3, c.up[2]),
                  TapOn(IDCANCEL), WaitMs(10), TapOn(IDCANCEL)});
    }
}

// Code 128 is the second symbology of the barcode popup's list.
constexpr int kCode128Place = 1;

// A barcode whose symbol is wider than the label is refused as it is typed
// in, with the message saying why, and the popup stays open for shorter
// data; one that fits is drawn on the screen as wide as it prints.
TEST_F(FitOnLabel, ABarcodeWiderThanTheLabelIsRefusedAndOneThatFitsShowsItsPrintedWidth) {
    NewCustomLabel();
    VInterface* model = GetEditorVInterface();
    PlayWithoutQuit({TapOn(OVListBox::kFirstButtonId + kCode128Place),
                     Type(u"LP4711-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789"), TapOn(IDOK), WaitMs(10),
                     TextIs(OVErrorMsgDlg::kTextId, u"Bar code is larger than the maximum document length."),
                     TapOn(IDOK), WaitMs(10), TapOn(PopupBarcodeData::kDataId), Type(std::u16string(30, u'\b')),
                     Type(u"LP4711-ABC"), TapOn(IDOK)},
                    [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
    Settle();
    ASSERT_EQ(model->GetLabelObjectCount(), 1);
    auto* barcode = dynamic_cast<VDrawBarCode*>(model->GetHeadObject());
    ASSERT_NE(barcode, nullptr);
    EXPECT_EQ(barcode->Barcode().data, u"LP4711-ABC");

    // The bars on the screen, in thousandths of an inch on the label,
    // against the bars on the page.
    renderbase::LabelView& view = *model->GetView();
    model->DeselectAll();
    Settle();
    const CRect screenView(*app::ScreenRect(view.m_hWnd));
    const CRect box = view.MeasuredGeometry().ToView(barcode->GetRect());
    const CRect onScreen = InkBox(box, [&](int x, int y) {
        return app::Screen()->PixelAt(screenView.left + x, screenView.top + y);
    });
    ASSERT_FALSE(onScreen.IsRectEmpty());
    const double screenPerUnit = view.MeasuredGeometry().Transform().Scale();
    const auto page = Print();
    ASSERT_TRUE(page);
    const int dpi = int(model->GetPrinterDPI());
    const CRect printed = PageInk(*page);
    EXPECT_NEAR(onScreen.Width() / screenPerUnit, printed.Width() * 1000.0 / dpi, 2 / screenPerUnit);
    const auto read = barcode_test_support::ZxingResults(lastPrinted_, "");
    EXPECT_TRUE(barcode_test_support::Contains(read, "Code128", "LP4711-ABC")) << barcode_test_support::Describe(read);
}

// "Level 2 Plant A1" on a 4-inch label, the label then narrowed to 40 mm
// in Size & Orientation and the objects adjusted: the text is smaller,
// stands on the label on the screen and prints whole.
TEST_F(FitOnLabel, AdjustBringsEveryObjectOntoTheNarrowedLabel) {
    NewCustomLabel();
    screen_.Text(u"Level 2 Plant A1");
    Settle();
    VInterface* model = GetEditorVInterface();
    const auto wide = Print();
    ASSERT_TRUE(wide);
    const CRect before = PageInk(*wide);
    Home();
    StartLabelType(u"Custom Label", {});
    Settle();
    screen_.Text(u"Level 2 Plant A1");
    Settle();
    FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10),
              TapOn(PopupLabelWidth::kCustomModeId), Type(u"1.575"), TapOn(IDOK), WaitMs(10),
              TapOn(PopupLabelOptions::kFixedId), Type(u"1"), TapOn(IDOK), WaitMs(10),
              TextIs(OVErrorMsgDlg::kTitleId, u"Label Data"), TapOn(IDYES)});
    CSize label;
    model->GetLabelSize(0, label, 0, 0, nullptr, 0);
    ASSERT_NEAR(label.cx, 1575, 2);
    for (VDrawObj* object = model->GetHeadObject(); object; object = model->GetNextObject(object, 0)) {
        if (!object->Record().print) continue;
        const CRect bounds = model->GetObjectBoundingRectWithPen(object, 0);
        CRect inside;
        inside.IntersectRect(bounds, CRect(CPoint(0, 0), label));
        EXPECT_EQ(inside, bounds) << "an object lies off the label";
    }
    const auto narrow = Print();
    ASSERT_TRUE(narrow);
    const int dpi = int(model->GetPrinterDPI());
    const CRect after = PageInk(*narrow);
    // The whole text, shrunk: its proportions kept, nothing cut at the
    // label's edge.
    ASSERT_FALSE(after.IsRectEmpty());
    EXPECT_LT(after.right, label.cx * dpi / 1000 - 1);
    EXPECT_NEAR(double(after.Width()) / after.Height(), double(before.Width()) / before.Height(), 0.1);
}

// Select Graphic > Shapes: each shape goes onto the label, and prints, in
// its picture's proportions (the picture's ink, as its thumbnail shows it).
TEST_F(FitOnLabel, AShapeKeepsItsPicturesProportions) {
    // The category's place in the list and the pictures' places in the
    // grid, four to a row in the order of their names.
    const CPoint shapesCategory(216, 267);
    const struct {
        const char* name;
        CPoint thumbnail;
    } cases[] = {{"rectangle", {646, 190}}, {"ellipse", {386, 190}}, {"circle", {472, 113}}, {"diamond", {646, 113}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file =
            hostlayer::HostFileOf(OrviaSettings()->GraphicsFolder) / "Shapes" / (std::string(c.name) + ".png");
        std::string error;
        const auto picture = gdi::LoadPicture(file, &error);
        ASSERT_TRUE(picture) << error;
        const CRect drawn = PageInk(*picture);
        const double aspect = double(drawn.Width()) / drawn.Height();

        NewCustomLabel();
        auto tap = [](CPoint at) { return ScriptStep{.kind = ScriptStep::Kind::Tap, .x = int(at.x), .y = int(at.y)}; };
        PlayWithoutQuit({WaitMs(10), tap(shapesCategory), WaitMs(10), tap(c.thumbnail)},
                        [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
        Settle();
        VInterface* model = GetEditorVInterface();
        ASSERT_EQ(model->GetLabelObjectCount(), 1);
        const CRect box = model->GetHeadObject()->GetRect();
        EXPECT_NEAR(double(box.Width()) / box.Height(), aspect, 0.05);
        const auto page = Print();
        ASSERT_TRUE(page);
        const CRect printed = PageInk(*page);
        EXPECT_NEAR(double(printed.Width()) / printed.Height(), aspect, 0.05);
    }
}

}  // namespace fit_on_label_end_to_end_test
