// The label editor on the whole printer, worked by taps and typing on the
// headless screen, each label printed and its page read back: labels
// started from the shipped templates and quick labels and labels saved and
// opened again keep the size their file gives; the status bar shows the
// length an automatic-length label prints at; what is typed into a
// template's prompt replaces it; the open text's outline takes in what is
// typed past its box; barcodes keep their quiet zone and size up as symbols,
// and one sized as far as the Size arrows go opens again once saved; a picture leaves the label's frame whole; new date texts stand in their
// boxes on the screen in the proportions they print in; a placeholder put
// down by a tap prints nothing; the clock set on the screen is the whole
// printer's and outlasts a restart; a size typed in millimetres is kept as
// typed, narrower than the supply too, when saved and opened again; an
// object added after a size change is made for the new size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/locale.h"
#include "app/screen_surface.h"
#include "app/window_api.h"
#include "barcode_test_support/picture_readers.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "layoutdesk/panel_launcher.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/label_types.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_next_object.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_label_frame.h"
#include "ovdialogs/popup_date_time.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_label_width.h"
#include "ovdialogs/popup_more_objects.h"
#include "ovdialogs/popup_quick_label.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/rb_support.h"
#include "oveditor/ov_status_bar.h"
#include "oveditor/popup_language_clock.h"
#include "oveditor/popup_graphics_selector.h"
#include "platform/gdi/picture.h"
#include "renderbase/draw_objects.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"
#include "renderbase/view_window.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/ocr.h"

namespace label_geometry_end_to_end_test {

namespace gdi = platform::gdi;
using display::ScriptStep;
using namespace display::steps;
using testsupport::WaitUntil;

// Two printed pages are the same, pixel for pixel.
void ExpectSamePages(const gdi::Bitmap& page, const gdi::Bitmap& expected) {
    ASSERT_EQ(page.Width(), expected.Width());
    ASSERT_EQ(page.Height(), expected.Height());
    int differing = 0;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) differing += page.PixelAt(x, y) != expected.PixelAt(x, y);
    EXPECT_EQ(differing, 0);
}

// The label's width across the page and its length down it, in inches.
struct Size {
    double width = 0;
    double length = 0;
};

class LabelGeometry : public layoutdesk_test::EndToEndTest {
protected:
    void Play(std::vector<ScriptStep> steps, const std::function<void()>& action) {
        PlayWithoutQuit(std::move(steps), action);
    }
    Size LabelSize() {
        float length = 0, width = 0, pageWidth = 0;
        DWORD word = 0;
        int continuous = 0, fixed = 0;
        GetEditorVInterface()->GetLabelData(length, width, pageWidth, word, continuous, fixed);
        return {width, length};
    }
    // A new 6-inch label holding "Six inches", saved as "Six" through the
    // menu; the label stays open.
    void SaveASixInchLabel() {
        StartLabelType(u"Custom Label", {});
        ASSERT_FALSE(window_->OnHomePage());
        Play({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kFixedId), Type(u"6"), TapOn(IDOK)},
             [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        screen_.Text(u"Six inches");
        screen_.RunUntilIdle();
        EXPECT_NEAR(LabelSize().length, 6.0, 0.01);
        Play({TapOn(OVMainMenu::kSaveFile), WaitMs(10), Type(u"Six"), TapOn(IDOK)},
             [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
    }
    // Home, then Menu > Open File > the first label.
    void OpenTheSavedLabel() {
        Home();
        ASSERT_TRUE(window_->OnHomePage());
        Play({TapOn(OVMainMenu::kOpenFile), WaitMs(10), TapOn(OVListBox::kFirstButtonId)},
             [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
    }
};

TEST_F(LabelGeometry, TemplatesAndQuickLabelsKeepTheSizeTheyAreMadeFor) {
    // Each as its file says; a quick label is found through the browser's
    // categories too, not only by its number.
    const struct {
        const char* name;
        const char16_t* labelType;
        std::vector<ScriptStep> steps;
        int objects;
        double length;
        const char* status;
    } cases[] = {
        {"General Templates > 4 x 2 Labels > Caution", u"General Templates",
         {TextIs(PopupGraphicsSelector::kTitleId, u"Select Template"), TapOn(OVListBox::kFirstButtonId)}, 2, 2.0,
         "Label Size: 2.00 x 4.00"},
        {"Quick Labels > Browse > Asset Tags > 003", u"Quick Labels",
         {TapOn(PopupQuickLabel::kBrowseId), WaitMs(10), TextIs(PopupGraphicsSelector::kTitleId, u"Select Label"),
          TapOn(OVListBox::kFirstButtonId)},
         2, 1.0, "Label Size: 1.00 x 4.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_->OnHomePage()) Home();
        StartLabelType(c.labelType, c.steps);
        VInterface* model = GetEditorVInterface();
        ASSERT_FALSE(window_->OnHomePage());
        EXPECT_EQ(model->GetLabelObjectCount(), c.objects);
        const Size size = LabelSize();
        EXPECT_NEAR(size.width, 4.0, 0.01);
        EXPECT_NEAR(size.length, c.length, 0.01);
        EXPECT_EQ(StatusText(), c.status);
        const auto page = Print();
        ASSERT_TRUE(page);
        const int dpi = int(model->GetPrinterDPI());
        EXPECT_EQ(page->Width(), 4 * dpi);
        EXPECT_EQ(page->Height(), int(c.length * dpi));
    }
}

TEST_F(LabelGeometry, ASavedLabelOpensAtTheLengthItWasSavedWith) {
    SaveASixInchLabel();
    OpenTheSavedLabel();
    VInterface* model = GetEditorVInterface();
    ASSERT_FALSE(window_->OnHomePage());
    ASSERT_EQ(model->GetLabelObjectCount(), 1);
    const Size size = LabelSize();
    EXPECT_NEAR(size.width, 4.0, 0.01);
    EXPECT_NEAR(size.length, 6.0, 0.01);
    EXPECT_EQ(StatusText(), "Label Size: 4.00 x 6.00");
    // The text stays inside the label drawn on the screen.
    CSize label;
    model->GetLabelSize(0, label, 1, 0, nullptr, 1);
    EXPECT_LE(model->GetHeadObject()->GetBoundingRectWithPen().bottom, label.cy);
    const auto page = Print();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Width(), 1200);
    EXPECT_EQ(page->Height(), 1800);
}

TEST_F(LabelGeometry, ANewTextOnAnOpenedLabelIsTheSizeItIsOnANewLabel) {
    // Add Object > Text > "XYZ" on a new label of the same size first.
    SaveASixInchLabel();
    const auto newText = [&] {
        screen_.Run(TapOn(PanelObject::kTextId));
        screen_.Text(u"XYZ");
        screen_.RunUntilIdle();
        VInterface* model = GetEditorVInterface();
        VDrawObj* text = model->GetHeadObject();
        for (VDrawObj* next = text; next; next = model->GetNextObject(next, 0)) text = next;
        return text;
    };
    VDrawObj* fresh = newText();
    VInterfaceTextProperties* texts = GetEditorVInterface()->GetVInterfaceTextProperties();
    ASSERT_EQ(app::ToUtf8(texts->GetText(0, fresh).Str()), "XYZ");
    const int freshPoints = texts->GetTextFontSize(0, fresh);
    const CRect freshBox = fresh->GetRect();

    OpenTheSavedLabel();
    ASSERT_EQ(GetEditorVInterface()->GetLabelObjectCount(), 1);
    VDrawObj* title = GetEditorVInterface()->GetHeadObject();
    VDrawObj* opened = newText();
    ASSERT_NE(opened, title);
    EXPECT_EQ(app::ToUtf8(texts->GetText(0, opened).Str()), "XYZ");
    EXPECT_EQ(texts->GetTextFontSize(0, opened), freshPoints);
    EXPECT_EQ(opened->GetRect().Size(), freshBox.Size());
    CRect both;
    EXPECT_FALSE(both.IntersectRect(opened->GetBoundingRectWithPen(), title->GetBoundingRectWithPen()));
}

TEST_F(LabelGeometry, WhatIsTypedIntoATemplatePromptReplacesIt) {
    StartLabelType(u"General Templates",
                   {TextIs(PopupGraphicsSelector::kTitleId, u"Select Template"), TapOn(OVListBox::kFirstButtonId)});
    VInterface* model = GetEditorVInterface();
    ASSERT_EQ(model->GetLabelObjectCount(), 2);
    VDrawObj* title = model->GetHeadObject();
    VDrawObj* prompt = model->GetNextObject(title, 0);
    ASSERT_TRUE(model->ObjIsUndefined(prompt));
    screen_.Run(TapOn(PanelNextObject::kNextObjectId));
    ASSERT_EQ(model->GetSelectedObjects(), prompt);
    screen_.Text(u"Hot surface 85\u00B0C");
    screen_.RunUntilIdle();
    VInterfaceTextProperties* texts = model->GetVInterfaceTextProperties();
    EXPECT_EQ(app::ToUtf8(texts->GetText(0, prompt).Str()), "Hot surface 85\u00B0C");
    EXPECT_FALSE(model->LabelHasUndefinedObjects());
    // The filled prompt leaves the title alone.
    CRect both;
    EXPECT_FALSE(both.IntersectRect(prompt->GetBoundingRectWithPen(), title->GetBoundingRectWithPen()));
    const auto typed = Print();
    ASSERT_TRUE(typed);

    // The page is the page of the same label holding exactly that text.
    texts->SetText(0, prompt, u"Hot surface 85\u00B0C");
    const auto expected = Print();
    ASSERT_TRUE(expected);
    ExpectSamePages(*typed, *expected);
}

TEST_F(LabelGeometry, TheStatusBarShowsTheLengthAnAutomaticLabelPrintsAt) {
    NewLabelsPortrait();
    // A label begun by typing on the home page has an automatic length: it
    // prints as long as its content, and a second text added under the
    // first makes it longer.
    const auto shownLength = [&] {
        const std::string status = StatusText();
        float length = 0, width = 0;
        EXPECT_EQ(std::sscanf(status.c_str(), "Label Size: %f (Auto) x %f", &length, &width), 2) << status;
        EXPECT_NEAR(width, 4.0, 0.01) << status;
        return double(length);
    };
    const auto printedLength = [&] {
        const auto page = Print();
        const int dpi = int(GetEditorVInterface()->GetPrinterDPI());
        return page && dpi > 0 ? double(page->Height()) / dpi : 0.0;
    };
    screen_.Text(u"One line");
    screen_.RunUntilIdle();
    ASSERT_FALSE(window_->OnHomePage());
    const double oneLine = shownLength();
    EXPECT_LT(oneLine, 3.0);
    // The page is whole dots; the status bar rounds to hundredths.
    const double dot = 1.0 / GetEditorVInterface()->GetPrinterDPI();
    EXPECT_NEAR(printedLength(), oneLine, 0.005 + dot);

    // The new text still goes below the first, inside the label's set
    // length, not on top of it.
    VDrawObj* first = GetEditorVInterface()->GetHeadObject();
    screen_.Run(TapOn(PanelObject::kTextId));
    screen_.Text(u"Two");
    screen_.RunUntilIdle();
    ASSERT_EQ(GetEditorVInterface()->GetLabelObjectCount(), 2);
    VDrawObj* second = GetEditorVInterface()->GetNextObject(first, 0);
    ASSERT_TRUE(second);
    CRect both;
    EXPECT_FALSE(both.IntersectRect(first->GetBoundingRectWithPen(), second->GetBoundingRectWithPen()));
    const double twoTexts = shownLength();
    EXPECT_GT(twoTexts, oneLine);
    EXPECT_NEAR(printedLength(), twoTexts, 0.005 + dot);
}

// The first and last column and row of the page that hold ink.
struct Ink {
    int left = -1, top = -1, right = -1, bottom = -1;
};
bool IsInk(gdi::ColourRef c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128; }
Ink InkOf(const gdi::Bitmap& page) {
    Ink ink;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) {
            if (!IsInk(page.PixelAt(x, y))) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            if (ink.top < 0) ink.top = y;
            ink.right = std::max(ink.right, x);
            ink.bottom = y;
        }
    return ink;
}

class BarcodeGeometry : public LabelGeometry {
protected:
    // A new barcode of the symbology at that place of the barcode popup's
    // list, made through Add Object > Barcode on a new label; its module
    // in printer dots.
    VDrawObj* AddBarcode(int symbologyPlace, const char16_t* data, int& modulePixels) {
        StartLabelType(u"Custom Label", {});
        // The popup's list shows every symbology on one page.
        Play({TapOn(OVListBox::kFirstButtonId + symbologyPlace), Type(data), TapOn(IDOK)},
             [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
        VInterface* model = GetEditorVInterface();
        if (model->GetLabelObjectCount() != 1) return nullptr;
        CString symbology, text;
        int id = 0, module = 0, readable = 0, check = 0, hrCheck = 0, hrStartStop = 0, option = 0, autoSize = 0;
        float height = 0, ratio = 0;
        model->GetSelectedBarcodeSettings(symbology, id, height, module, ratio, readable, check, hrCheck,
                                          hrStartStop, option, autoSize, text);
        modulePixels = module * int(model->GetPrinterDPI()) / 1000;
        return model->GetHeadObject();
    }
    // The selected barcode's bar height, in inches.
    float BarHeight() {
        CString symbology, text;
        int id = 0, module = 0, readable = 0, check = 0, hrCheck = 0, hrStartStop = 0, option = 0, autoSize = 0;
        float height = 0, ratio = 0;
        GetEditorVInterface()->GetSelectedBarcodeSettings(symbology, id, height, module, ratio, readable, check,
                                                          hrCheck, hrStartStop, option, autoSize, text);
        return height;
    }
};

TEST_F(BarcodeGeometry, ASymbolKeepsItsQuietZoneOnTheLabel) {
    NewLabelsPortrait();
    const struct {
        const char* name;
        int place;  // in the barcode popup's list
        const char16_t* data;
        const char* format;
        int quietModules;
    } cases[] = {
        {"Code 39", 0, u"ABC123", "Code39", 10},
        {"Code 128", 1, u"ABC123", "Code128", 10},
        {"Interleaved 2 of 5", 3, u"123456", "ITF", 10},
        {"PDF417", 6, u"ABC123", "PDF417", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_->OnHomePage()) Home();
        int modulePixels = 0;
        VDrawObj* barcode = AddBarcode(c.place, c.data, modulePixels);
        ASSERT_NE(barcode, nullptr);
        ASSERT_GT(modulePixels, 0);
        const auto page = Print();
        ASSERT_TRUE(page);
        const Ink ink = InkOf(*page);
        ASSERT_GE(ink.left, 0);
        // White before the first bar: the symbol's quiet zone, not the
        // label's edge.
        EXPECT_GE(ink.left, c.quietModules * modulePixels);
        // The label of automatic length ends with the symbol's box.
        const int dpi = int(GetEditorVInterface()->GetPrinterDPI());
        EXPECT_NEAR(page->Height(), barcode->GetRect().bottom * dpi / 1000, 1);
        const auto read = barcode_test_support::ZxingResults(lastPrinted_, "");
        EXPECT_TRUE(barcode_test_support::Contains(read, c.format, app::ToUtf8(c.data)))
            << barcode_test_support::Describe(read);
    }
}

TEST_F(BarcodeGeometry, SizeUpMakesTheBarsTallerAndTheBoxFollows) {
    NewLabelsPortrait();
    int modulePixels = 0;
    VDrawObj* barcode = AddBarcode(1, u"ABC123", modulePixels);
    ASSERT_NE(barcode, nullptr);
    VInterface* model = GetEditorVInterface();
    const int dpi = int(model->GetPrinterDPI());
    const CRect box = barcode->GetRect();
    const float height = BarHeight();
    for (int i = 0; i < 3; ++i) screen_.Run(TapOn(PanelBarcode::kLargerId));
    const float taller = BarHeight();
    EXPECT_NEAR(taller, height / (0.94 * 0.94 * 0.94), 0.01);
    const CRect grown = barcode->GetRect();
    EXPECT_EQ(grown.Width(), box.Width());
    EXPECT_NEAR(grown.Height() - box.Height(), (taller - height) * 1000, 10);

    const auto page = Print();
    ASSERT_TRUE(page);
    // The label of automatic length ends with the box, and the bars fill
    // it down to the human-readable text.
    EXPECT_NEAR(page->Height(), grown.bottom * dpi / 1000, 1);
    const Ink ink = InkOf(*page);
    EXPECT_LE(page->Height() - 1 - ink.bottom, 2);
    // The first bar, from its top down.
    int top = 0;
    while (top < page->Height() && !IsInk(page->PixelAt(ink.left, top))) ++top;
    int bottom = top;
    while (bottom < page->Height() && IsInk(page->PixelAt(ink.left, bottom))) ++bottom;
    EXPECT_NEAR(bottom - top, taller * dpi, 2);
}

// A label nobody changed is not modified: Home from an untouched Custom
// Label goes home at once, with no popup asking to save it (one would be
// left open with no step to close it).
TEST_F(LabelGeometry, AnUntouchedCustomLabelGoesHomeWithoutAskingToSave) {
    StartLabelType(u"Custom Label", {});
    ASSERT_FALSE(window_->OnHomePage());
    Settle();
    EXPECT_FALSE(GetEditorVInterface()->IsDocumentModified());
    Play({}, [&] { screen_.Run(TapOn(OVMenuBar::kHomeButtonId)); });
    EXPECT_TRUE(window_->OnHomePage());
}

// Whatever the Size arrows make, the label file's reader takes: a barcode
// sized down or up as far as the arrows go (they show for linear
// symbologies) is saved through the menu and opens again as it was saved.
TEST_F(BarcodeGeometry, ABarcodeSizedToItsEdgeOpensAgainOnceSaved) {
    const struct {
        const char* name;
        int place;  // in the barcode popup's list
        int arrow;
        int taps;   // more than it takes to reach the edge
    } cases[] = {
        {"Code 128 bar height down to its least", 1, PanelBarcode::kSmallerId, 120},
        {"Code 128 bar height up to the largest box", 1, PanelBarcode::kLargerId, 80},
        {"Code 39 bar height down to its least", 0, PanelBarcode::kSmallerId, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_->OnHomePage()) Home();
        int modulePixels = 0;
        ASSERT_NE(AddBarcode(c.place, u"ABC123", modulePixels), nullptr);
        for (int i = 0; i < c.taps; ++i) screen_.Run(TapOn(c.arrow));
        VInterface* model = GetEditorVInterface();
        const renderbase::BarcodeRecord sized = static_cast<VDrawBarCode*>(model->GetHeadObject())->Barcode();
        Play({TapOn(OVMainMenu::kSaveFile), WaitMs(10), Type(u"Edge"), TapOn(IDOK)},
             [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        const CString saved = model->GetDocumentPathName();
        ASSERT_FALSE(saved.IsEmpty());
        // Opened through the menu: a file the reader refuses would leave its
        // error open, which fails the play.
        OpenTheSavedLabel();
        ASSERT_EQ(model->GetLabelObjectCount(), 1);
        auto* opened = dynamic_cast<VDrawBarCode*>(model->GetHeadObject());
        ASSERT_NE(opened, nullptr);
        EXPECT_FLOAT_EQ(opened->Barcode().barHeight, sized.barHeight);
        EXPECT_EQ(opened->Barcode().xDimension, sized.xDimension);
        Home();
        std::filesystem::remove(platform::ResolveDevicePath(app::ToUtf8(saved.Str())));
    }
}

TEST_F(LabelGeometry, AGraphicLeavesTheLabelFrameWhole) {
    StartLabelType(u"Custom Label", {});
    Play({TapOn(OVMainMenu::kLabelButton1), TapOn(PopupLabelFrame::kRectId), TapOn(PopupLabelFrame::kWideId),
          TapOn(IDOK)},
         [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
    VInterface* model = GetEditorVInterface();
    ASSERT_GT(model->GetLabelBorderData().width, 0);
    Play({WaitMs(10), TapOn(OVListBox::kFirstButtonId)}, [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
    screen_.RunUntilIdle();
    ASSERT_EQ(model->GetLabelObjectCount(), 1);
    const CRect picture = model->GetHeadObject()->GetRect();
    const int dpi = int(model->GetPrinterDPI());
    const int frame = model->GetLabelBorderData().width * dpi / 1000;
    // The picture's box is put inside the frame, clear of its line.
    EXPECT_GE(picture.left * dpi / 1000, frame);
    EXPECT_GE(picture.top * dpi / 1000, frame);
    const auto page = Print();
    ASSERT_TRUE(page);
    // Every dot of the frame's top and left edges prints, beside the
    // picture too.
    int bare = 0;
    for (int y = 0; y < frame - 1; ++y)
        for (int x = 0; x < page->Width(); ++x) bare += !IsInk(page->PixelAt(x, y));
    for (int x = 0; x < frame - 1; ++x)
        for (int y = 0; y < page->Height(); ++y) bare += !IsInk(page->PixelAt(x, y));
    EXPECT_EQ(bare, 0);
}

TEST_F(LabelGeometry, TheOpenTextsOutlineTakesInWhatIsTyped) {
    // Typed on the home page, the text starts in a small square and runs
    // on past it, not past the label.
    screen_.Text(u"Boiler");
    screen_.RunUntilIdle();
    VInterface* model = GetEditorVInterface();
    ASSERT_EQ(model->GetLabelObjectCount(), 1);
    VDrawObj* text = model->GetHeadObject();
    ASSERT_GT(text->GetBoundingRectWithPen().Width(), text->GetRect().Width());
    CRect drawn;
    ASSERT_TRUE(RBSupport::GetSelectedObjectScreenRect(&drawn, false));
    // No column inside the text is the grey outline's edge: the box's own
    // edge no longer runs down through the letters.
    constexpr COLORREF kOutline = RGB(128, 128, 128);
    int edges = 0;
    for (int x = drawn.left + 3; x < drawn.right - 3; ++x) {
        int grey = 0;
        for (int y = drawn.top + 3; y < drawn.bottom - 3; ++y) grey += app::Screen()->PixelAt(x, y) == kOutline;
        edges += grey > (drawn.Height() - 6) / 2;
    }
    EXPECT_EQ(edges, 0);
}

TEST_F(LabelGeometry, NewDateTextsStandInTheirBoxesOnTheScreenAsTheyPrint) {
    NewLabelsPortrait();
    // The date and the time of day, the clock set to noon of a set day
    // whenever a text takes it: the screen and the print show the same
    // digits.
    OrviaSettings()->LastDateTimeFormat = u"MM/dd/yy' 'HH:mm";
    const auto noon = [] {
        SYSTEMTIME time{};
        time.wYear = 2026, time.wMonth = 12, time.wDay = 16, time.wHour = 12;
        ASSERT_TRUE(SetLocalTime(&time));
    };
    // The clock goes back to the host's time for the tests after this one.
    struct HostTimeAfterwards {
        ~HostTimeAfterwards() {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            SYSTEMTIME time{};
            time.wYear = WORD(local.tm_year + 1900), time.wMonth = WORD(local.tm_mon + 1);
            time.wDay = WORD(local.tm_mday), time.wHour = WORD(local.tm_hour);
            time.wMinute = WORD(local.tm_min), time.wSecond = WORD(local.tm_sec);
            SetLocalTime(&time);
        }
    } hostTimeAfterwards;
    // Add Object > Serial & Date/Time > Date/Time Text, twice: the first
    // across the label, the second in a small box under it.
    StartLabelType(u"Custom Label", {});
    for (int i = 0; i < 2; ++i) {
        if (i > 0) screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
        noon();
        Play({TapOn(PopupMoreObjects::kDateTimeTextId), WaitMs(10), TapOn(IDOK)},
             [&] { screen_.Run(TapOn(PanelObject::kSerialDateTimeId)); });
    }
    VInterface* model = GetEditorVInterface();
    ASSERT_EQ(model->GetLabelObjectCount(), 2);
    std::vector<VDrawObj*> texts = {model->GetHeadObject()};
    texts.push_back(model->GetNextObject(texts[0], 0));
    ASSERT_TRUE(texts[1]);
    // Where each box lies on the screen; then nothing selected, so only the
    // texts are drawn in and beside the boxes.
    std::vector<CRect> seen;
    for (VDrawObj* text : texts) {
        model->SetSelectByObject(text, 0);
        EXPECT_EQ(model->GetVInterfaceTextProperties()->GetText(2, nullptr), CString(u"12/16/26 12:00"));
        seen.emplace_back();
        ASSERT_TRUE(RBSupport::GetSelectedObjectScreenRect(&seen.back(), false));
    }
    model->DeselectAll();
    screen_.RunUntilIdle();
    noon();
    const auto page = Print();
    ASSERT_TRUE(page);
    const int dpi = int(model->GetPrinterDPI());

    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "across the label" : "in the small box");
        const CRect box = texts[i]->GetRect();
        // Where the print's ink ends across its box.
        const int left = box.left * dpi / 1000, right = box.right * dpi / 1000;
        int printedEnd = 0;
        for (int y = box.top * dpi / 1000; y < std::min<int>(box.bottom * dpi / 1000, page->Height()); ++y)
            for (int x = left; x < page->Width(); ++x)
                if (IsInk(page->PixelAt(x, y))) printedEnd = std::max(printedEnd, x + 1);
        const double printed = double(printedEnd - left) / (right - left);
        EXPECT_GT(printed, 0.5);
        EXPECT_LE(printed, 1.0);
        // On the screen, in the box and a little past it: a pixel the text
        // covers by a quarter or more, unlike the same column in the box's
        // top row, where a line of text in the middle does not reach (there
        // the label's edge, where the first box ends, is as it is drawn).
        const CRect& on = seen[i];
        const auto screen = app::Screen();
        int end = 0;
        for (int y = on.top + 2; y < on.bottom - 1; ++y)
            for (int x = on.left + 1; x < on.right + 8; ++x) {
                const COLORREF c = screen->PixelAt(x, y);
                if (c != screen->PixelAt(x, on.top + 1) && GetRValue(c) <= 191) end = std::max(end, x + 1);
            }
        EXPECT_LE(end, on.right) << "the text runs out of its box";
        EXPECT_NEAR(end - on.left, printed * on.Width(), 2) << "printed to " << printed << " of the box";
    }
}

TEST_F(LabelGeometry, APlaceholderPutDownByATapPrintsNothing) {
    screen_.Text(u"A");
    screen_.RunUntilIdle();
    VInterface* model = GetEditorVInterface();
    ASSERT_EQ(model->GetLabelObjectCount(), 1);
    const CRect text = model->GetObjectBoundingRectWithPen(model->GetHeadObject(), 1);
    const auto objectPanelShows = [&] {
        screen_.Wait(20);
        return window_->Controls()->GetActivePanelID() == int(PanelObject::kTemplateId);
    };
    screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
    ASSERT_TRUE(WaitUntil(objectPanelShows));
    const auto bare = Print();
    ASSERT_TRUE(bare);
    ASSERT_TRUE(WaitUntil(objectPanelShows));

    // A tap on the free place below the text puts the placeholder there.
    const CRect view(*app::ScreenRect(model->GetParentWnd()->m_hWnd));
    const CPoint free = model->GetView()->MeasuredGeometry().ToView(CPoint(text.CenterPoint().x, text.bottom + 200));
    screen_.Tap(view.left + free.x, view.top + free.y);
    ASSERT_TRUE(WaitUntil([&] {
        screen_.Wait(20);
        return model->GetSelectedObjectType() == PanelObject::kPlaceholderType;
    }));
    ASSERT_EQ(model->GetLabelObjectCount(), 2);
    const auto withPlaceholder = Print();
    ASSERT_TRUE(withPlaceholder);
    ExpectSamePages(*withPlaceholder, *bare);
}

// The digits of a text, in order.
std::string Digits(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits;
}

// Into the open Clock Settings: the date and the time typed field by field
// from the first (digits only: "03042027", "050600"), the morning chosen.
std::vector<ScriptStep> TypeClock(const std::u16string& date, const std::u16string& time) {
    std::vector<ScriptStep> steps = {TapOn(PopupSetupClock::kDateId), KeyPress(VK_LEFT), KeyPress(VK_LEFT),
                                     Type(date),
                                     TapOn(PopupSetupClock::kTimeId)};
    for (int i = 0; i < 3; ++i) steps.push_back(KeyPress(VK_LEFT));
    steps.push_back(Type(time + u"a"));
    return steps;
}

TEST_F(LabelGeometry, TheClockSetOnTheScreenIsTheWholePrintersAndOutlastsARestart) {
    NewLabelsPortrait();
    OrviaSettings()->LastDateTimeFormat = u"MM/dd/yy' 'HH:mm";
    const struct {
        const char* name;
        std::u16string date, time;
        const char* shown;    // the date picker's text
        const char* text;     // a Date/Time text's start (the minutes may move on)
        bool fromDateTimePopup;
    } cases[] = {
        {"Menu > Setup > Clock Settings", u"03042027", u"050600", "03/04/2027", "03/04/27 05:", false},
        {"the Date/Time popup's Clock Settings button", u"11122028", u"070800", "11/12/2028", "11/12/28 07:", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_->OnHomePage()) Home();
        std::vector<ScriptStep> clock = TypeClock(c.date, c.time);
        clock.push_back(TextIs(PopupSetupClock::kDateId, app::FromUtf8(c.shown).Str()));
        clock.push_back(TapOn(IDOK));
        // Add Object > Serial & Date/Time > Date/Time Text.
        std::vector<ScriptStep> dateText = {TapOn(PopupMoreObjects::kDateTimeTextId), WaitMs(10)};
        if (c.fromDateTimePopup) {
            dateText.push_back(TapOn(PopupDateTime::kClockSettingsId));
            dateText.push_back(WaitMs(10));
            dateText.insert(dateText.end(), clock.begin(), clock.end());
            dateText.push_back(WaitMs(10));
        } else {
            std::vector<ScriptStep> setup = {TapOn(OVMainMenu::kSetup), WaitMs(10),
                                             TapOn(PopupSetupLayoutdesk::kClockId), WaitMs(10)};
            setup.insert(setup.end(), clock.begin(), clock.end());
            setup.push_back(WaitMs(10));
            setup.push_back(TapOn(IDCANCEL));
            Play(setup, [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        }
        dateText.push_back(TapOn(IDOK));
        StartLabelType(u"Custom Label", {});
        Play(dateText, [&] { screen_.Run(TapOn(PanelObject::kSerialDateTimeId)); });
        VInterface* model = GetEditorVInterface();
        ASSERT_EQ(model->GetLabelObjectCount(), 1);
        model->SetSelectByObject(model->GetHeadObject(), 0);
        const std::string text = app::ToUtf8(model->GetVInterfaceTextProperties()->GetText(2, nullptr).Str());
        EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
        model->DeselectAll();
        ASSERT_TRUE(Print());
        // The page carries the date and hour set, as the OCR program reads it.
        const std::string printedDigits = Digits(testsupport::ReadText(lastPrinted_, {.oneBlock = true}));
        EXPECT_NE(printedDigits.find(Digits(c.text)), std::string::npos) << "no " << c.text << " on " << lastPrinted_;

        // A program started now, as after a restart, finds the clock set:
        // its Clock Settings show the date.
        const std::filesystem::path scripts = printer_.Root() / "clockscripts";
        std::filesystem::create_directories(scripts);
        const std::filesystem::path script = scripts / "clock.script";
        std::ofstream(script) << "wait 500\ntap " << OVMenuBar::kMenuButtonId << "\nwait 300\ntap "
                              << OVMainMenu::kSetup << "\nwait 300\ntap " << PopupSetupLayoutdesk::kClockId
                              << "\nwait 300\ncheck " << PopupSetupClock::kDateId << " text \"" << c.shown
                              << "\"\n";
        testsupport::ChildProcess again(testsupport::BuiltProgram("Layoutdesk"), {},
                                        {{"PRINTER_DEVICE_ROOT", printer_.Root().string()},
                                         {"PRINTER_DISPLAY", "headless:" + script.string()}});
        ASSERT_TRUE(again.started());
        EXPECT_EQ(again.Wait(), 0) << again.Output();
        EXPECT_EQ(again.Output().find("clock.script:"), std::string::npos) << again.Output();
    }
}

// Size & Orientation: a custom width and a fixed length typed as they are.
std::vector<ScriptStep> TypeLabelSize(const std::u16string& width, const std::u16string& length) {
    return {TapOn(OVMainMenu::kLabelButton0),   TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10),
            TapOn(PopupLabelWidth::kCustomModeId), Type(width),                          TapOn(IDOK),
            WaitMs(10),                          TapOn(PopupLabelOptions::kFixedId),   Type(length),
            TapOn(IDOK)};
}

TEST_F(LabelGeometry, ASizeTypedInMillimetresIsKeptAsTyped) {
    // Menu > Setup > Localization > Millimeters.
    Play({TapOn(OVMainMenu::kSetup), WaitMs(10), TapOn(PopupSetupLayoutdesk::kLocalizationId), WaitMs(10),
          TapOn(PopupSetupLocalization::kMillimetresId), TapOn(IDOK)},
         [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
    ASSERT_TRUE(GetEditorVInterface()->IsMetricScale());
    if (!window_->OnHomePage()) Home();
    StartLabelType(u"Custom Label", {});
    Play(TypeLabelSize(u"50", u"25"), [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
    // As the status bar shows it, and as Size & Orientation shows it when
    // opened again.
    EXPECT_EQ(StatusText(), "Label Size: 50.00 x 25.00");
    Play({TapOn(OVMainMenu::kLabelButton0), TextIs(PopupLabelOptions::kLengthEditId, u"25.000"),
          TextIs(PopupLabelOptions::kWidthTextId, u"50.000"), TapOn(IDCANCEL)},
         [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
    screen_.Text(u"Metric");
    screen_.RunUntilIdle();
    // Narrower than the supply, it prints 25 mm long.
    const auto typed = Print();
    ASSERT_TRUE(typed);
    EXPECT_NEAR(typed->Height(), 25 / 25.4 * GetEditorVInterface()->GetPrinterDPI(), 1.0);
    Play({TapOn(OVMainMenu::kSaveFile), WaitMs(10), Type(u"Metric"), TapOn(IDOK)},
         [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
    {
        SCOPED_TRACE("saved");
        // The file holds the size as typed: a label model that reads it
        // gives 50.00 x 25.00 mm back.
        const CString saved = OrviaSettings()->MyLabelsFolder + u"Metric.lbl";
        VInterface read(nullptr, nullptr, nullptr);
        ASSERT_TRUE(read.CreateLabel(saved, 1, 0, 0, 0, 1)) << app::ToUtf8(saved.Str());
        float length = 0, width = 0, page = 0;
        DWORD word = 0;
        int continuous = 0, fixed = 0;
        read.GetLabelData(length, width, page, word, continuous, fixed);
        CString shown;
        shown.Format(u"%1.2f x %1.2f", double(width * 25.4f), double(length * 25.4f));
        EXPECT_EQ(app::ToUtf8(shown.Str()), "50.00 x 25.00");
    }
    // Opened again through Open File it is still 50 mm wide on the screen
    // and prints the same page, pixel for pixel.
    OpenTheSavedLabel();
    {
        SCOPED_TRACE("opened again");
        ASSERT_FALSE(window_->OnHomePage());
        EXPECT_EQ(StatusText(), "Label Size: 50.00 x 25.00");
        const auto opened = Print();
        ASSERT_TRUE(opened);
        ExpectSamePages(*opened, *typed);
    }
}

// The label changed under the Add Object panel: a text added next is made
// for the label as it now is, on a new label and on one opened whose
// objects Size & Orientation had to adjust.
TEST_F(LabelGeometry, AnObjectAddedAfterASizeChangeIsMadeForTheNewSize) {
    const struct {
        const char* name;
        bool opened;  // a saved six-inch label with a text, shrunk below it
    } cases[] = {{"a new Custom Label", false}, {"an opened label, adjusted", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_->OnHomePage()) Home();
        std::vector<ScriptStep> steps = TypeLabelSize(u"2", u"1");
        if (c.opened) {
            SaveASixInchLabel();
            OpenTheSavedLabel();
            // "Label does not fit the new size and orientation": Adjust.
            steps.insert(steps.end(), {WaitMs(10), TapOn(IDYES)});
        } else {
            StartLabelType(u"Custom Label", {});
        }
        Play(steps, [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        VInterface* model = GetEditorVInterface();
        CSize label;
        model->GetLabelSize(0, label, 0, 0, nullptr, 0);
        ASSERT_EQ(label, CSize(2000, 1000));
        // The panels follow the selection: no object of the label is
        // selected (the Add Object panel's placeholder for the next object
        // may be), so the Add Object panel shows.
        const VDrawObj* selected = model->GetSelectedObjects();
        EXPECT_TRUE(!selected || selected->GetType() == kPlaceholderObjectType);
        EXPECT_EQ(window_->Controls()->GetActivePanelID(), int(PanelObject::kTemplateId));

        screen_.Run(TapOn(PanelObject::kTextId));
        screen_.Text(u"LOT 42");
        screen_.RunUntilIdle();
        VDrawObj* text = nullptr;
        for (VDrawObj* next = model->GetHeadObject(); next; next = model->GetNextObject(next, 0))
            if (model->GetVInterfaceTextProperties()->GetText(0, next) == CString(u"LOT 42")) text = next;
        ASSERT_TRUE(text);
        // Its box is made for the label as it now is: no larger than the
        // label, and on an empty label inside it (next to objects it is
        // placed after them, wherever they end).
        const CRect box = text->GetRect();
        EXPECT_LE(box.Width(), label.cx);
        EXPECT_LE(box.Height(), label.cy);
        if (!c.opened) {
            CRect inside;
            inside.IntersectRect(box, CRect(CPoint(0, 0), label));
            EXPECT_EQ(inside, box) << "the text's box runs off the label";
        }
        // The page printed is the new label's length.
        const auto page = Print();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->Height(), int(model->GetPrinterDPI()));
    }
}

}  // namespace label_geometry_end_to_end_test
