// Size & Orientation on the whole printer, worked by taps and typing on the
// headless screen and each page printed and read back: a size and an
// orientation set on the home page are those of the next label, shown again
// by the popup and the status bar, and kept over a restart; Cancel of the
// label width keeps the width; after Adjust every object lies on the label
// at once, a barcode narrowed onto it or named, before anything changes,
// when it cannot be, each shrunk only as far as the label needs; a label
// made only larger asks nothing and changes no object; going back from a
// size that does not fit leaves the label view's zoom and scroll as they
// were.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/screen_surface.h"
#include "app/window_api.h"
#include "barcode_test_support/picture_readers.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_barcode_density.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_label_width.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/rb_support.h"
#include "oveditor/popup_language_clock.h"
#include "renderbase/draw_objects.h"
#include "renderbase/view_window.h"
#include "renderbase/vinterface.h"
#include "testsupport/ocr.h"
#include "testsupport/survey_lines.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/scroll_arrows.h"

namespace label_size_end_to_end_test {

using layoutdesk_test::ExpectOnLabel;
using layoutdesk_test::LabelSize;
using layoutdesk_test::PageInk;

using display::ScriptStep;
using namespace display::steps;

class SizeAndOrientation : public layoutdesk_test::EndToEndTest {
protected:
    // Nothing is drawn on the screen right of the label's edge or below it
    // once nothing is selected.
    void ExpectNoInkOnTheScreenPastTheLabel() {
        VInterface* model = GetEditorVInterface();
        model->DeselectAll();
        Settle();
        renderbase::LabelView& view = *model->GetView();
        const CRect screenView(*app::ScreenRect(view.m_hWnd));
        const CRect onView = view.MeasuredGeometry().ToView(CRect(CPoint(0, 0), LabelSize()));
        const auto pixel = [&](int x, int y) { return app::Screen()->PixelAt(screenView.left + x, screenView.top + y); };
        // A few pixels clear of the edge, which is drawn.
        constexpr int kEdge = 3;
        const CRect right(onView.right + kEdge, 0, screenView.Width(), screenView.Height());
        const CRect below(0, onView.bottom + kEdge, screenView.Width(), screenView.Height());
        EXPECT_TRUE(layoutdesk_test::InkBox(right, pixel).IsRectEmpty()) << "ink right of the label";
        EXPECT_TRUE(layoutdesk_test::InkBox(below, pixel).IsRectEmpty()) << "ink below the label";
    }
    // A new portrait Custom Label of the supply's size: on the home page the
    // size of new labels is set back to the supply's first.
    void NewSupplySizedLabel() {
        if (!window_->OnHomePage()) Home();
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10),
                  TapOn(PopupLabelWidth::kListModeId), TapOn(OVListBox::kFirstButtonId), TapOn(IDOK), WaitMs(10),
                  TapOn(PopupLabelOptions::kAutosizeId), TapOn(PopupLabelOptions::kPortraitId), TapOn(IDOK)});
        StartLabelType(u"Custom Label", {});
        ASSERT_FALSE(window_->OnHomePage());
        Settle();
    }
    // A text typed, then Add Object > Barcode > Code 128 with the data, at
    // the density (thousandths of an inch).
    void TextAndBarcode(const std::u16string& text, const std::u16string& data, int mils) {
        screen_.Text(text);
        Settle();
        screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
        Settle();
        AddBarcode(BarcodeSteps(kCode128Place, data));
        ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelBarcode::kTemplateId));
        PlayWithoutQuit({TapOn(PopupBarcodeDensity::kFirstDensityId + mils / 10 - 1), TapOn(IDOK)},
                        [&] { screen_.Run(TapOn(PanelBarcode::kDensityId)); });
        Settle();
    }
    // Every object that prints lies on the label.
    static void ExpectEveryObjectOnLabel() {
        VInterface* model = GetEditorVInterface();
        for (VDrawObj* object = model->GetHeadObject(); object; object = model->GetNextObject(object, 0))
            if (object->Record().print) ExpectOnLabel(object);
    }
    // Each object's place and size.
    static std::vector<CRect> ObjectRects() {
        VInterface* model = GetEditorVInterface();
        std::vector<CRect> rects;
        for (VDrawObj* object = model->GetHeadObject(); object; object = model->GetNextObject(object, 0))
            rects.push_back(model->GetObjectBoundingRectWithPen(object, 0));
        return rects;
    }
    static bool Enabled(int id) {
        const HWND control = app::FindControl(nullptr, id);
        return control && IsWindowVisible(control) && IsWindowEnabled(control);
    }
    // The pixels of the label view on the screen, row by row.
    static std::vector<COLORREF> LabelViewPixels() {
        const CRect view(*app::ScreenRect(GetEditorVInterface()->GetView()->m_hWnd));
        std::vector<COLORREF> pixels;
        for (int y = view.top; y < view.bottom; ++y)
            for (int x = view.left; x < view.right; ++x) pixels.push_back(app::Screen()->PixelAt(x, y));
        return pixels;
    }
    void Millimetres() {
        FromMenu({TapOn(OVMainMenu::kSetup), WaitMs(10), TapOn(PopupSetupLayoutdesk::kLocalizationId), WaitMs(10),
                  TapOn(PopupSetupLocalization::kMillimetresId), TapOn(IDOK)});
    }
};

// Menu > Size & Orientation on the home page before any label, in inches
// and in millimetres: the popup shows the size again, the status bar says
// it before and after a restart, and the label typed next prints that long.
TEST_F(SizeAndOrientation, ASizeSetOnTheHomePageIsTheNextLabels) {
    const struct {
        const char* name;
        bool millimetres;
        std::u16string length;  // as typed and shown
        std::u16string width;   // typed as a custom width, empty: the supply's
        const char* status;
        double lengthInches;
    } cases[] = {{"2 in, the supply's width", false, u"2.000", u"", "Label Size: 4.00 x 2.00", 2.0},
                 {"50 mm by 25 mm", true, u"50.000", u"25.000", "Label Size: 25.00 x 50.00", 50 / 25.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.millimetres) Millimetres();
        if (!window_->OnHomePage()) Home();
        ASSERT_TRUE(window_->OnHomePage());
        SetFixedLength(c.length, c.width);
        ASSERT_TRUE(window_->OnHomePage());
        EXPECT_EQ(window_->Controls()->GetActivePanelID(), CLayoutdeskDlg::kLauncherPanel);
        const std::string status = StatusText();
        EXPECT_EQ(status, c.status);

        // Shown again, also after a restart; the status bar says the same.
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            std::vector<ScriptStep> shown = {TapOn(OVMainMenu::kLabelButton0),
                                             Is(PopupLabelOptions::kFixedId, "checked", true),
                                             TextIs(PopupLabelOptions::kLengthEditId, c.length)};
            if (!c.width.empty()) shown.push_back(TextIs(PopupLabelOptions::kWidthTextId, c.width));
            shown.push_back(TapOn(IDCANCEL));
            FromMenu(shown);
            EXPECT_EQ(StatusText(), status);
            if (start == 1) RestartEditor();
            Settle();
        }

        // The label typed next is that size and prints that long.
        screen_.Text(u"NEXT");
        Settle();
        ASSERT_FALSE(window_->OnHomePage());
        EXPECT_EQ(StatusText(), status);
        const auto page = Print();
        ASSERT_TRUE(page);
        const double dpi = GetEditorVInterface()->GetPrinterDPI();
        EXPECT_NEAR(page->Height(), c.lengthInches * dpi, 1.0);
    }
}

// The status bar names the size in one order for every kind of length, as
// the view shows the label: down it, then across it (a landscape label's
// width, then its length; a portrait label's length, then its width); the
// home page draws the label in the shape the bar states.
TEST_F(SizeAndOrientation, TheStatusBarNamesTheSizeInOneOrderTheHomePageDrawsThatShape) {
    ASSERT_TRUE(window_->OnHomePage());
    EXPECT_EQ(StatusText(), "Label Size: 4.00 x Auto");
    const struct {
        const char* name;
        std::function<void()> set;
        const char* status;
    } cases[] = {
        {"landscape, 2 in long", [&] { SetFixedLength(u"2"); }, "Label Size: 4.00 x 2.00"},
        {"portrait, 1 in wide and 2 in long",
         [&] { SetFixedLength(u"2", u"1", PopupLabelOptions::kPortraitId); }, "Label Size: 2.00 x 1.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        ASSERT_TRUE(window_->OnHomePage());
        EXPECT_EQ(StatusText(), c.status);
        float down = 0, across = 0;
        ASSERT_EQ(std::sscanf(StatusText().c_str(), "Label Size: %f x %f", &down, &across), 2);
        const CRect sheet = layoutdesk_test::LabelSheetOnScreen();
        ASSERT_FALSE(sheet.IsRectEmpty());
        EXPECT_NEAR(double(sheet.Height()) / sheet.Width(), down / across, 0.05 * down / across)
            << sheet.Width() << " x " << sheet.Height();
    }
}

// The home page after another label: the status bar says the size of the
// label typed next, as Size & Orientation shows it there. The size is set
// on the home page (2 in long, 1.5 in wide), then a Custom Label is made
// automatic in length and as wide as the supply in its own Size &
// Orientation, which sets the size of new labels too; then Home.
TEST_F(SizeAndOrientation, TheHomePageSaysTheSizeOfTheNextLabelAfterAnotherLabel) {
    if (!window_->OnHomePage()) Home();
    FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10),
              TapOn(PopupLabelWidth::kCustomModeId), Type(u"1.5"), TapOn(IDOK), WaitMs(10),
              TapOn(PopupLabelOptions::kFixedId), Type(u"2"), TapOn(IDOK)});
    EXPECT_EQ(StatusText(), "Label Size: 1.50 x 2.00");
    StartLabelType(u"Custom Label", {});
    Settle();
    FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10),
              TapOn(PopupLabelWidth::kListModeId), TapOn(OVListBox::kFirstButtonId), TapOn(IDOK), WaitMs(10),
              TapOn(PopupLabelOptions::kAutosizeId), TapOn(IDOK)});
    screen_.Text(u"OTHER");
    Settle();
    Home();
    ASSERT_TRUE(window_->OnHomePage());
    // The width beside "Auto", not the 2 in the length was last set to.
    const std::string status = "Label Size: 4.00 x Auto";
    EXPECT_EQ(StatusText(), status);
    FromMenu({TapOn(OVMainMenu::kLabelButton0), Is(PopupLabelOptions::kAutosizeId, "checked", true),
              Is(PopupLabelOptions::kLandscapeId, "checked", true),
              TextIs(PopupLabelOptions::kWidthTextId, u"Match Media Size"), TapOn(IDCANCEL)});
    EXPECT_EQ(StatusText(), status);

    // The label typed next is that size: as wide as the supply on the page.
    screen_.Text(u"NEXT");
    Settle();
    const auto page = Print();
    ASSERT_TRUE(page);
    EXPECT_NEAR(page->Width(), 4.0 * GetEditorVInterface()->GetPrinterDPI(), 1.0);
}

// Set Label Width > Set Custom Width in inches, on the 4-inch head: a
// width in another unit or wider than the head is refused with the range
// message, the popup stays open and the label options keep their width.
TEST_F(SizeAndOrientation, ACustomWidthNotInInchesOrWiderThanTheHeadIsRefused) {
    const struct {
        const char* name;
        std::u16string typed;
        std::u16string message;
    } cases[] = {{"millimetres typed", u"25mm", u"Enter a number between 0.1 and 4.0"},
                 {"wider than the head", u"25", u"Enter a number between 0.10 and 4.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TextIs(PopupLabelOptions::kWidthTextId, u"Match Media Size"),
                  TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10), TapOn(PopupLabelWidth::kCustomModeId),
                  Type(c.typed), TapOn(IDOK), WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Data"),
                  TextIs(OVErrorMsgDlg::kTextId, c.message), TapOn(IDOK),
                  Is(PopupLabelWidth::kWidthEditId, "visible", true), TapOn(IDCANCEL), WaitMs(10),
                  TextIs(PopupLabelOptions::kWidthTextId, u"Match Media Size"), TapOn(IDCANCEL)});
    }
}

// Two lines typed on the home page, the label then made 50 mm long and
// 25 mm wide and the text adjusted: with no tap, the lines are laid out for
// the narrow label on the screen and on the page, where both read whole.
TEST_F(SizeAndOrientation, AdjustLaysATextOutForTheNewWidthAtOnce) {
    NewLabelsPortrait();
    Millimetres();
    if (!window_->OnHomePage()) Home();
    screen_.Text(u"SAMPLE BOX 12");
    screen_.Key(VK_RETURN);
    screen_.Text(u"FREEZER -80");
    Settle();
    ASSERT_FALSE(window_->OnHomePage());
    FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10),
              TapOn(PopupLabelWidth::kCustomModeId), Type(u"25"), TapOn(IDOK), WaitMs(10),
              TapOn(PopupLabelOptions::kFixedId), Type(u"50"), TapOn(IDOK), WaitMs(10),
              TextIs(OVErrorMsgDlg::kTitleId, u"Label Data"), TapOn(IDYES)});
    VInterface* model = GetEditorVInterface();
    const CSize label = LabelSize();
    ASSERT_NEAR(label.cx, 984, 2);   // across
    ASSERT_NEAR(label.cy, 1969, 2);  // along
    VDrawObj* text = model->GetHeadObject();
    ASSERT_NE(text, nullptr);
    ExpectOnLabel(text);
    ExpectNoInkOnTheScreenPastTheLabel();

    const auto page = Print();
    ASSERT_TRUE(page);
    const int dpi = int(model->GetPrinterDPI());
    EXPECT_LT(PageInk(*page).right, label.cx * dpi / 1000 - 1) << "the text is cut at the label's edge";
    const std::string read = testsupport::Joined(testsupport::ReadWords(lastPrinted_, {.oneBlock = true}));
    EXPECT_NE(read.find("SAMPLE BOX 12"), std::string::npos) << read;
    EXPECT_NE(read.find("FREEZER -80"), std::string::npos) << read;
}

// "Level 2 Plant A1" and a Code 128 on a 4-inch label, the label then
// narrowed to 40 mm and adjusted: a barcode a narrower density fits is
// narrowed onto the label, prints inside it and reads; one too wide even at
// the narrowest density is named at Adjust, before Print would refuse it,
// and the label stays as it was.
TEST_F(SizeAndOrientation, AdjustNarrowsABarcodeOntoTheLabelOrNamesIt) {
    const std::u16string tooLarge = u"Bar code is larger than the maximum document length.\r\n\r\n";
    const struct {
        const char* name;
        std::u16string data;
        int mils;
        bool fits;
    } cases[] = {// First: a new barcode takes the density of the one before.
                 {"too wide at 10 mils", u"LP4711-ABCDEFGHIJ", 10, false},
                 {"narrowed", u"LP4711-AB", 20, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewSupplySizedLabel();
        TextAndBarcode(u"Level 2 Plant A1", c.data, c.mils);
        std::vector<ScriptStep> narrow = {TapOn(OVMainMenu::kLabelButton0),  TapOn(PopupLabelOptions::kSetWidthId),
                                          WaitMs(10),                        TapOn(PopupLabelWidth::kCustomModeId),
                                          Type(u"1.575"),                    TapOn(IDOK),
                                          WaitMs(10),                        TapOn(IDOK),
                                          WaitMs(10),                        TextIs(OVErrorMsgDlg::kTitleId, u"Label Data"),
                                          TapOn(IDYES)};
        if (!c.fits)
            narrow.insert(narrow.end(), {WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Data"),
                                         TextIs(OVErrorMsgDlg::kTextId, tooLarge + c.data), TapOn(IDOK),
                                         WaitMs(10), TextIs(PopupLabelOptions::kWidthTextId, u"1.575"),
                                         TapOn(IDCANCEL)});
        const CSize before = LabelSize();
        FromMenu(narrow);
        VInterface* model = GetEditorVInterface();
        const CSize label = LabelSize();
        if (!c.fits) {
            EXPECT_EQ(label, before);
            continue;
        }
        ASSERT_NEAR(label.cx, 1575, 2);
        ExpectEveryObjectOnLabel();
        ExpectNoInkOnTheScreenPastTheLabel();
        const auto page = Print();
        ASSERT_TRUE(page);
        const int dpi = int(model->GetPrinterDPI());
        EXPECT_LT(PageInk(*page).right, label.cx * dpi / 1000 - 1) << "cut at the label's edge";
        const auto read = barcode_test_support::ZbarResults(lastPrinted_);
        EXPECT_TRUE(barcode_test_support::Contains(read, "CODE-128", app::ToUtf8(c.data)))
            << barcode_test_support::Describe(read);
    }
}

// A 4 x 2 in label with a text, a Code 128 and a shape, narrowed to 2 in and
// then 1 in, adjusted each time: each Adjust shrinks the objects only as
// far as the label needs, so they still reach across or down it; then made
// only longer, 2 to 3 in: nothing is asked and no object changes.
TEST_F(SizeAndOrientation, AdjustShrinksOnlyAsFarAsNeededAndALargerLabelChangesNothing) {
    NewSupplySizedLabel();
    FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kFixedId), Type(u"2"), TapOn(IDOK)});
    TextAndBarcode(u"Level 2 Plant A1", u"A1", 10);
    screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
    Settle();
    const CPoint shapesCategory(216, 267), rectangle(646, 190);
    auto tap = [](CPoint at) { return ScriptStep{.kind = ScriptStep::Kind::Tap, .x = int(at.x), .y = int(at.y)}; };
    PlayWithoutQuit({WaitMs(10), tap(shapesCategory), WaitMs(10), tap(rectangle)},
                    [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
    Settle();
    VInterface* model = GetEditorVInterface();
    ASSERT_EQ(model->GetLabelObjectCount(), 3);

    for (const char16_t* width : {u"2", u"1"}) {
        SCOPED_TRACE(app::ToUtf8(width));
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10),
                  TapOn(PopupLabelWidth::kCustomModeId), Type(width), TapOn(IDOK), WaitMs(10), TapOn(IDOK),
                  WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Label Data"), TapOn(IDYES)});
        ExpectEveryObjectOnLabel();
        const CRect all = RBSupport::GetAllObjectBounds();
        const CSize label = LabelSize();
        EXPECT_TRUE(all.Width() > label.cx * 8 / 10 || all.Height() > label.cy * 8 / 10)
            << "shrunk further than the label needs: " << all.Width() << " x " << all.Height() << " on "
            << label.cx << " x " << label.cy;
    }
    const std::vector<CRect> before = ObjectRects();
    // The question would stay open after the last step and fail the script.
    FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kFixedId), Type(u"3"),
              TapOn(IDOK)});
    EXPECT_NEAR(LabelSize().cy, 3000, 2);
    EXPECT_EQ(ObjectRects(), before) << "a larger label changed an object";
}

// In German, read from the screen: the label options name the width as
// wide as the supply by what it is, not as a deed to do; and a barcode too
// wide for the label, named at Adjust, is said in the words of a label.
class SizeAndOrientationInGerman : public SizeAndOrientation {
protected:
    // The printer's shipped files: its language list.
    void BeforeTheEditorStarts() override { ASSERT_TRUE(app::InstallDeviceFiles()); }
};

TEST_F(SizeAndOrientationInGerman, TheSupplysWidthAndATooLargeBarcodeAreSaidForALabel) {
    ChooseLanguage(kGerman);
    NewSupplySizedLabel();
    TextAndBarcode(u"Ebene 2 Halle A1", u"LP4711-ABCDEFGHIJ", 10);
    testsupport::TempFolder folder("german-sizes");
    const auto shotAndSurvey = [&](const std::string& name) {
        return std::vector<ScriptStep>{WaitMs(10), Shot((folder.path() / (name + ".png")).string()),
                                       Survey((folder.path() / (name + ".txt")).string())};
    };
    // What OCR reads in the window of that id on the screen of that name.
    const auto readIn = [&](const std::string& name, int id) {
        std::ifstream in(folder.path() / (name + ".txt"));
        const std::string survey(std::istreambuf_iterator<char>(in), {});
        for (const testsupport::SurveyLine& line : testsupport::ReadSurvey(survey)) {
            if (line.id != id || line.kind == "Dialog") continue;
            const std::string crop = std::to_string(line.right - line.left) + "x" +
                                     std::to_string(line.bottom - line.top) + "+" + std::to_string(line.left) + "+" +
                                     std::to_string(line.top);
            return testsupport::Joined(testsupport::ReadWords(
                folder.path() / (name + ".png"), {.language = "deu", .screen = true, .crop = crop}));
        }
        return std::string("(no window ") + std::to_string(id) + ")";
    };
    std::vector<ScriptStep> steps = {TapOn(OVMainMenu::kLabelButton0)};
    for (ScriptStep& step : shotAndSurvey("options")) steps.push_back(std::move(step));
    for (ScriptStep step : {TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10), TapOn(PopupLabelWidth::kCustomModeId),
                            Type(u"1.575"), TapOn(IDOK), WaitMs(10), TapOn(IDOK), WaitMs(10), TapOn(IDYES)})
        steps.push_back(std::move(step));
    for (ScriptStep& step : shotAndSurvey("too large")) steps.push_back(std::move(step));
    for (ScriptStep step : {TapOn(IDOK), WaitMs(10), TapOn(IDCANCEL)}) steps.push_back(std::move(step));
    FromMenu(std::move(steps));
    EXPECT_EQ(readIn("options", PopupLabelOptions::kWidthTextId), "Ganze Materialbreite");
    const std::string message = readIn("too large", OVErrorMsgDlg::kTextId);
    EXPECT_NE(message.find("als ein Etikett sein kann"), std::string::npos) << "read as \"" << message << "\"";
}

// The same too wide barcode named at Adjust: after its message the popup
// is back with what was typed, and its Cancel leaves the label, its
// objects, Undo and the size of new labels (over a restart) as they were.
TEST_F(SizeAndOrientation, ABarcodeNamedAtAdjustLeavesEverythingAsItWas) {
    NewSupplySizedLabel();
    const std::u16string data = u"LP4711-ABCDEFGHIJ";
    TextAndBarcode(u"Level 2 Plant A1", data, 10);
    const CSize label = LabelSize();
    const std::vector<CRect> objects = ObjectRects();
    const std::string status = StatusText();
    const int panel = window_->Controls()->GetActivePanelID();
    const int selected = GetEditorVInterface()->GetSelectionCount();
    ASSERT_TRUE(Enabled(OVPanelTools::kUndoId));

    FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10),
              TapOn(PopupLabelWidth::kCustomModeId), Type(u"1.575"), TapOn(IDOK), WaitMs(10),
              TapOn(PopupLabelOptions::kFixedId), Type(u"3"), TapOn(IDOK), WaitMs(10),
              TextIs(OVErrorMsgDlg::kTitleId, u"Label Data"), TapOn(IDYES), WaitMs(10),
              TextIs(OVErrorMsgDlg::kTextId, u"Bar code is larger than the maximum document length.\r\n\r\n" + data),
              TapOn(IDOK), WaitMs(10), TextIs(PopupLabelOptions::kWidthTextId, u"1.575"),
              Is(PopupLabelOptions::kFixedId, "checked", true), TextIs(PopupLabelOptions::kLengthEditId, u"3"),
              TapOn(IDCANCEL)});
    EXPECT_EQ(LabelSize(), label);
    EXPECT_EQ(ObjectRects(), objects);
    EXPECT_EQ(StatusText(), status);
    EXPECT_EQ(window_->Controls()->GetActivePanelID(), panel);
    EXPECT_EQ(GetEditorVInterface()->GetSelectionCount(), selected);
    EXPECT_TRUE(Enabled(OVPanelTools::kUndoId)) << "what was done before can no longer be undone";

    RestartEditor();
    Settle();
    FromMenu({TapOn(OVMainMenu::kLabelButton0), TextIs(PopupLabelOptions::kWidthTextId, u"Match Media Size"),
              Is(PopupLabelOptions::kAutosizeId, "checked", true), TapOn(IDCANCEL)});
}

// Set Label Width > Set Custom Width, then Cancel, on the home page: the
// label options still say "Match Media Size", and after their OK the popup
// shows it again, also after a restart.
TEST_F(SizeAndOrientation, CancelOfSetCustomWidthKeepsTheWidth) {
    ASSERT_TRUE(window_->OnHomePage());
    const ScriptStep matchMedia = TextIs(PopupLabelOptions::kWidthTextId, u"Match Media Size");
    FromMenu({TapOn(OVMainMenu::kLabelButton0), matchMedia, TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10),
              TapOn(PopupLabelWidth::kCustomModeId), TapOn(IDCANCEL), WaitMs(10), matchMedia, TapOn(IDOK)});
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        FromMenu({TapOn(OVMainMenu::kLabelButton0), matchMedia, TapOn(IDCANCEL)});
        if (start == 1) RestartEditor();
        Settle();
    }
}

// The home page's label is the label typed on next, judged by its face on
// the screen. Before any size is set it lies along the printer's text
// direction: landscape on this continuous supply, its 4 in across the supply
// standing up. Portrait or Landscape chosen on the home page for labels 2 in
// long and 1 in wide turns it at once and after a restart (portrait stands
// tall, landscape lies wide); the label typed next has that orientation,
// shown by the popup and printed so (its line running along the supply in
// landscape, across it in portrait).
TEST_F(SizeAndOrientation, AnOrientationSetOnTheHomePageIsTheNextLabels) {
    const auto homeLabelStandsTall = [&] {
        Settle();
        EXPECT_TRUE(window_->OnHomePage());
        const CRect sheet = layoutdesk_test::LabelSheetOnScreen();
        EXPECT_FALSE(sheet.IsRectEmpty()) << "no label";
        return sheet.Height() > sheet.Width();
    };
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        if (start == 2) RestartEditor();
        EXPECT_TRUE(homeLabelStandsTall()) << "without a setting, not along the printer's text direction";
    }
    const struct {
        const char* name;
        int radio;
        bool alongTheSupply;  // the line typed, on the page
    } cases[] = {{"landscape", PopupLabelOptions::kLandscapeId, true},
                 {"portrait", PopupLabelOptions::kPortraitId, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_->OnHomePage()) Home();
        ASSERT_TRUE(window_->OnHomePage());
        SetFixedLength(u"2", u"1", c.radio);
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            if (start == 2) RestartEditor();
            EXPECT_EQ(homeLabelStandsTall(), !c.alongTheSupply) << "the home page's label is not turned as set";
            screen_.Text(u"NEXT");
            Settle();
            ASSERT_FALSE(window_->OnHomePage());
            const CRect typedOn = layoutdesk_test::LabelSheetOnScreen();
            EXPECT_EQ(typedOn.Height() > typedOn.Width(), !c.alongTheSupply)
                << "the label typed on is not the home page's: " << typedOn.Width() << " x " << typedOn.Height();
            FromMenu({TapOn(OVMainMenu::kLabelButton0), Is(c.radio, "checked", true), TapOn(IDCANCEL)});
            const auto page = Print();
            ASSERT_TRUE(page);
            const double dpi = GetEditorVInterface()->GetPrinterDPI();
            EXPECT_NEAR(page->Height(), 2 * dpi, 1.0);
            const CRect ink = PageInk(*page);
            EXPECT_EQ(ink.Height() > ink.Width(), c.alongTheSupply) << ink.Width() << " x " << ink.Height();
            Home();
        }
    }
}

// A zoomed-in label with a text and a Code 128, then Size & Orientation
// narrowed to a width that leaves the objects off the label, and each way
// of going back: Cancel of "Label does not fit the new size and
// orientation", or Adjust on a barcode that cannot fit and OK to its
// message; then the popup's Cancel. The label view shows what it showed
// before the popup, pixel for pixel: same zoom, same scroll position.
TEST_F(SizeAndOrientation, CancelLeavesTheViewWhereItWas) {
    const struct {
        const char* name;
        std::u16string data;
        std::vector<ScriptStep> goBack;  // from the question back to the popup
    } cases[] = {
        {"question cancelled", u"A1", {TapOn(IDNO)}},
        {"barcode named at Adjust",
         u"LP4711-ABCDEFGHIJ",
         {TapOn(IDYES), WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Data"), TapOn(IDOK)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewSupplySizedLabel();
        TextAndBarcode(u"Level 2 Plant A1", c.data, 10);
        for (int i = 0; i < 2; ++i) {
            screen_.Run(TapOn(OVPanelTools::kZoomInId));
            Settle();
        }
        VInterface* model = GetEditorVInterface();
        const double zoom = model->GetViewZoomFactor();
        const CPoint scroll = model->GetScrollPosition();
        const std::vector<COLORREF> before = LabelViewPixels();

        std::vector<ScriptStep> steps = {TapOn(OVMainMenu::kLabelButton0),  TapOn(PopupLabelOptions::kSetWidthId),
                                         WaitMs(10),                        TapOn(PopupLabelWidth::kCustomModeId),
                                         Type(u"1.575"),                    TapOn(IDOK),
                                         WaitMs(10),                        TapOn(IDOK),
                                         WaitMs(10),                        TextIs(OVErrorMsgDlg::kTitleId, u"Label Data")};
        steps.insert(steps.end(), c.goBack.begin(), c.goBack.end());
        steps.insert(steps.end(), {WaitMs(10), TextIs(PopupLabelOptions::kWidthTextId, u"1.575"), TapOn(IDCANCEL)});
        FromMenu(steps);
        EXPECT_EQ(model->GetViewZoomFactor(), zoom);
        EXPECT_EQ(model->GetScrollPosition().x, scroll.x);
        EXPECT_EQ(model->GetScrollPosition().y, scroll.y);
        EXPECT_TRUE(LabelViewPixels() == before) << "the label view shows something else than before the popup";
    }
}

// Every way of giving the label another size ends with the whole label in
// view, read from the screen: no arrow stands and the label runs past no
// edge of the view, whatever zoom showed it before. The label, a text on a
// supply-sized portrait label, is zoomed in three times first, so that only
// part of it showed; on the home page, where there is no zooming, its size
// grows past what the view showed.
TEST_F(SizeAndOrientation, EveryChangeOfTheLabelsSizeShowsTheWholeLabel) {
    const std::vector<ScriptStep> fixedLength = {TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kFixedId),
                                                 Type(u"6"), TapOn(IDOK)};
    const struct {
        const char* name;
        bool onHomePage;
        std::vector<ScriptStep> before;  // from the menu, before zooming in
        std::vector<ScriptStep> change;  // from the menu
    } cases[] = {
        {"a narrower width, Adjust",
         false,
         {},
         {TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10),
          TapOn(PopupLabelWidth::kCustomModeId), Type(u"1.575"), TapOn(IDOK), WaitMs(10), TapOn(IDOK), WaitMs(10),
          TextIs(OVErrorMsgDlg::kTitleId, u"Label Data"), TapOn(IDYES)}},
        {"a fixed length", false, {}, fixedLength},
        {"automatic length again",
         false,
         fixedLength,
         {TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kAutosizeId), TapOn(IDOK)}},
        {"landscape",
         false,
         {},
         {TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kLandscapeId), TapOn(IDOK)}},
        {"a longer label on the home page",
         true,
         {},
         {TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kLandscapeId),
          TapOn(PopupLabelOptions::kFixedId), Type(u"12"), TapOn(IDOK)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewSupplySizedLabel();
        if (!c.before.empty()) FromMenu(c.before);
        screen_.Text(u"Level 2 Plant A1");
        Settle();
        for (int i = 0; i < 3; ++i) {
            screen_.Run(TapOn(OVPanelTools::kZoomInId));
            Settle();
        }
        OVPanelLabel& panel = *window_->LabelArea()->LabelPanel();
        ASSERT_FALSE(ui_test_support::SeeScrollArrows(screen_, panel).WholeLabelInView()) << "zoomed in";
        if (c.onHomePage) {
            Home();
            Settle();
            ASSERT_TRUE(window_->OnHomePage());
        }
        FromMenu(c.change);
        ASSERT_EQ(window_->OnHomePage(), c.onHomePage);
        EXPECT_TRUE(ui_test_support::ExpectScrollArrowsAsTheViewShows(screen_, panel).WholeLabelInView());
    }
}

// On a fresh printer, nothing set for new labels, the label typed on the
// home page is the one it shows: landscape along the printer's text
// direction, its 4 in across the supply standing up on the screen as on the
// home page, the status bar naming that width, and the page as wide as the
// supply with the line running along it, the status bar's length the
// page's; the line reads on the screen; after a restart the same.
TEST_F(SizeAndOrientation, OnAFreshPrinterTheLabelTypedIsTheHomePagesLabel) {
    const testsupport::TempFolder shots("freshlabel");
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        if (start == 2) RestartEditor();
        Settle();
        ASSERT_TRUE(window_->OnHomePage());
        const CRect home = layoutdesk_test::LabelSheetOnScreen();
        EXPECT_GT(home.Height(), home.Width()) << "the home page's label does not stand up";
        EXPECT_EQ(StatusText(), "Label Size: 4.00 x Auto");
        screen_.Text(u"NEXT");
        Settle();
        ASSERT_FALSE(window_->OnHomePage());
        const CRect typedOn = layoutdesk_test::LabelSheetOnScreen();
        EXPECT_GT(typedOn.Height(), typedOn.Width()) << "the label typed on is turned";
        EXPECT_NEAR(typedOn.Height(), home.Height(), 2) << "the label typed on is not as wide as the home page's";
        // Its 4 in standing up on the view, the typed line still reads there,
        // closed: the open text's caret and dotted line at the label's edge
        // would stand at the edge of the part read.
        screen_.Key(VK_ESCAPE);
        Settle();
        const CRect sheet = layoutdesk_test::LabelSheetOnScreen();
        ASSERT_TRUE(screen_.Shot(shots.path() / "typed.png"));
        const std::string crop = std::to_string(sheet.Width()) + "x" + std::to_string(sheet.Height()) + "+" +
                                 std::to_string(sheet.left) + "+" + std::to_string(sheet.top);
        const std::string shown =
            testsupport::ReadText(shots.path() / "typed.png", {.screen = true, .crop = crop, .darkType = true});
        EXPECT_NE(shown.find("NEXT"), std::string::npos) << shown;
        float length = 0, width = 0;
        const std::string status = StatusText();
        EXPECT_EQ(std::sscanf(status.c_str(), "Label Size: %f x %f (Auto)", &width, &length), 2) << status;
        EXPECT_FLOAT_EQ(width, 4.0f) << status;
        const auto page = Print();
        ASSERT_TRUE(page);
        const double dpi = GetEditorVInterface()->GetPrinterDPI();
        EXPECT_NEAR(page->Width(), 4.0 * dpi, 1.0);
        // The status bar rounds to hundredths; the page is whole dots.
        EXPECT_NEAR(page->Height() / dpi, length, 0.005 + 1 / dpi) << "the status bar names another length";
        const CRect ink = PageInk(*page);
        EXPECT_GT(ink.Height(), ink.Width()) << "the line does not run along the supply";
        Home();
    }
}

}  // namespace label_size_end_to_end_test
