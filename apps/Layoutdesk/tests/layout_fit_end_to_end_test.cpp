// Barcodes on small labels and the objects after Adjust, on the whole
// printer by taps, each page read back: a Code 128 on a label half an inch
// wide is taken, lies whole on the label and reads, while one too long for
// the label even at its narrowest density is refused alike when it is
// added and, made so in a label file, at Print; after a label is narrowed
// and its objects adjusted, they lie on the label and none over another,
// the text reads and the barcode scans.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "barcode_test_support/picture_readers.h"
#include "end_to_end_fixture.h"
#include "fitting/label_fitting.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/text_size_steps.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_label_width.h"
#include "ovdialogs/popup_more_objects.h"
#include "ovdialogs/popup_serial.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/tool_windows.h"
#include "app/window_api.h"
#include "platform/device_root.h"
#include "platform/gdi/objects.h"
#include "renderbase/draw_objects.h"
#include "renderbase/print_job.h"
#include "renderbase/vinterface.h"
#include "testsupport/ocr.h"

namespace layout_fit_end_to_end_test {

using layoutdesk_test::ExpectOnLabel;
using layoutdesk_test::InkBox;
using layoutdesk_test::LabelSize;
using layoutdesk_test::PageInk;

using display::ScriptStep;
using namespace display::steps;

const std::u16string kTooLarge = u"Bar code is larger than the maximum document length.";

class LayoutFit : public layoutdesk_test::EndToEndTest {
protected:
    // A new Custom Label of a fixed length (inches), as wide as the width
    // list's place (1: two labels across the supply, 3: four) or as typed,
    // turned.
    void NewLabel(const std::u16string& length, int widthPlace, const std::u16string& width, int orientation) {
        if (!window_->OnHomePage()) Home();
        StartLabelType(u"Custom Label", {});
        ASSERT_FALSE(window_->OnHomePage());
        Settle();
        SetSize(length, widthPlace, width, orientation);
    }
    // The same size set on the home page, for the label that typing there
    // starts.
    void SizeNewLabels(const std::u16string& length, int widthPlace, int orientation) {
        if (!window_->OnHomePage()) Home();
        SetSize(length, widthPlace, {}, orientation);
        ASSERT_TRUE(window_->OnHomePage());
    }
    void SetSize(const std::u16string& length, int widthPlace, const std::u16string& width, int orientation) {
        std::vector<ScriptStep> steps = {TapOn(OVMainMenu::kLabelButton0), TapOn(orientation),
                                         TapOn(PopupLabelOptions::kFixedId), Type(length),
                                         TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10)};
        if (width.empty())
            steps.insert(steps.end(), {TapOn(PopupLabelWidth::kListModeId),
                                       TapOn(OVListBox::kFirstButtonId + widthPlace)});
        else
            steps.insert(steps.end(), {TapOn(PopupLabelWidth::kCustomModeId), Type(width)});
        steps.insert(steps.end(), {TapOn(IDOK), WaitMs(10), TapOn(IDOK)});
        FromMenu(std::move(steps));
    }
    // The object panel; a touch on that point of the label (as it lies on
    // the view) when one is given; then the object added with the steps
    // played into the popups of the button.
    void Add(int button, std::vector<ScriptStep> steps, CPoint touch = CPoint(-1, -1)) {
        screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
        Settle();
        if (touch.x >= 0) {
            VInterface* model = GetEditorVInterface();
            model->LogToDevice(&touch, 1);
            model->GetParentWnd()->ClientToScreen(&touch);
            screen_.Tap(touch.x, touch.y);
            Settle();
        }
        PlayWithoutQuit(std::move(steps), [&] { screen_.Run(TapOn(button)); });
        Settle();
    }
    // A new landscape label of the length and width (inches), the text typed
    // on it and a Code 128 of the data added below it.
    void NewLabelWithTextAndCode128(const std::u16string& length, const std::u16string& width,
                                    const std::u16string& text, const std::u16string& data) {
        NewLabel(length, 0, width, PopupLabelOptions::kLandscapeId);
        screen_.Run(TapOn(PanelObject::kTextId));
        Settle();
        screen_.Text(text);
        Settle();
        Add(PanelObject::kBarcodeId, BarcodeSteps(kCode128Place, data));
    }
    // The point of the label nearest the one wanted that lies a tenth of
    // an inch clear of every object: a free place a person touches.
    static CPoint FreePlaceNear(CPoint wanted) {
        const CSize seen = renderbase::SeenLabelSize(GetEditorVInterface()->Doc().Current());
        std::vector<CRect> near;
        for (VDrawObj* object : Objects()) {
            near.push_back(Bounds(object));
            near.back().InflateRect(100, 100);
        }
        CPoint best(-1, -1);
        auto distance = [&](CPoint p) { return std::hypot(double(p.x - wanted.x), double(p.y - wanted.y)); };
        for (long y = 50; y < seen.cy; y += 50)
            for (long x = 50; x < seen.cx; x += 50) {
                const CPoint p(x, y);
                if (std::none_of(near.begin(), near.end(), [&](const CRect& r) { return r.PtInRect(p) != FALSE; }) &&
                    (best.x < 0 || distance(p) < distance(best)))
                    best = p;
            }
        return best;
    }
    // The label's objects that print, in the label's order.
    static std::vector<VDrawObj*> Objects() {
        VInterface* model = GetEditorVInterface();
        std::vector<VDrawObj*> objects;
        for (VDrawObj* object = model->GetHeadObject(); object; object = model->GetNextObject(object, 0))
            if (object->Record().print) objects.push_back(object);
        return objects;
    }
    static CRect Bounds(VDrawObj* object) { return GetEditorVInterface()->GetObjectBoundingRectWithPen(object, 0); }
    // Menu > Size & Orientation > Set Label Width > Set Custom Width (inches).
    static std::vector<ScriptStep> CustomWidth(const std::u16string& width) {
        return {TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10), TapOn(PopupLabelWidth::kCustomModeId), Type(width),
                TapOn(IDOK), WaitMs(10)};
    }
    // Nothing printed: the job was refused before a page came out.
    void ExpectPrintRefused(const std::u16string& why) {
        const auto pagesBefore = printer_.PrintedPictures().size();
        PlayWithoutQuit({TapOn(IDOK), WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Data"),
                         TextIs(OVErrorMsgDlg::kTextId, why), TapOn(IDOK)},
                        [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
        Settle();
        EXPECT_EQ(GetEditorVInterface()->GetLastPrintReport().outcome, renderbase::PrintOutcome::kCancelled);
        EXPECT_EQ(printer_.PrintedPictures().size(), pagesBefore);
    }
};

// 2 in long and half an inch wide, landscape: a Code 128 "F2" is about
// 0.6 in long, and its bars, half an inch tall as they come, are shortened
// to the label's width. A Code 128 2.4 in long at its narrowest density
// cannot lie on the label: refused as it is added, and refused at Print
// when a label file made elsewhere holds it.
TEST_F(LayoutFit, ACode128OnAHalfInchLabelLiesOnItAndOneTooLongIsRefusedAtAddAndAtPrint) {
    NewLabel(u"2", 0, u"0.5", PopupLabelOptions::kLandscapeId);
    VInterface* model = GetEditorVInterface();
    const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
    ASSERT_NEAR(seen.cx, 2000, 2);
    ASSERT_NEAR(seen.cy, 500, 2);

    Add(PanelObject::kBarcodeId, BarcodeSteps(kCode128Place, u"F2"));
    ASSERT_EQ(Objects().size(), 1u) << "the Code 128 was not taken";
    auto* barcode = dynamic_cast<VDrawBarCode*>(Objects().front());
    ASSERT_NE(barcode, nullptr);
    ExpectOnLabel(barcode);
    EXPECT_LT(barcode->Barcode().barHeight, 0.5f) << "the bars were not shortened";
    const auto page = Print();
    ASSERT_TRUE(page);
    const int dpi = int(model->GetPrinterDPI());
    const CRect ink = PageInk(*page);
    // Across the supply the page is the label's width.
    EXPECT_LE(ink.right, seen.cy * dpi / 1000);
    const auto read = barcode_test_support::ZbarResults(lastPrinted_);
    EXPECT_TRUE(barcode_test_support::Contains(read, "CODE-128", "F2")) << barcode_test_support::Describe(read);

    const std::u16string tooLong = u"LP4711-ABCDEFGHIJ";
    Add(PanelObject::kBarcodeId,
        {TapOn(OVListBox::kFirstButtonId + kCode128Place), Type(tooLong), TapOn(IDOK), WaitMs(10),
         TextIs(OVErrorMsgDlg::kTextId, kTooLarge), TapOn(IDOK), WaitMs(10), TapOn(IDCANCEL)});
    EXPECT_EQ(Objects().size(), 1u);

    FromMenu({TapOn(OVMainMenu::kSaveFile), WaitMs(10), Type(u"Half"), TapOn(IDOK)});
    ASSERT_NO_FATAL_FAILURE(
        ReopenWithBarcodesEdited(u"Half", [&](nlohmann::json& barcode) { barcode["data"] = app::ToUtf8(tooLong); }));
    ASSERT_EQ(Objects().size(), 1u);
    ExpectPrintRefused(kTooLarge);
}

// The person's label: "CONTROLLED" and below it at the right a Code 128
// "CD-0042" on a 2 x 2 in landscape label, narrowed to 1 in. After Adjust
// every object lies on the label and none over another it lay apart from;
// the page reads the text and scans the barcode.
TEST_F(LayoutFit, AfterAdjustNoObjectLiesOverAnother) {
    const struct {
        const char* name;
        int widthPlace;
        int orientation;
        bool typedOnHomePage;  // the label started by typing on the home page
        std::u16string text;
        std::u16string data;
        std::vector<ScriptStep> change;  // in Size & Orientation, before OK
    } cases[] = {
        {"narrowed", 1, PopupLabelOptions::kLandscapeId, false, u"CONTROLLED", u"CD-0042",
         {TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10), TapOn(PopupLabelWidth::kListModeId),
          TapOn(OVListBox::kFirstButtonId + 3), TapOn(IDOK), WaitMs(10)}},
        {"2 x 1 narrowed to 0.75 in", 3, PopupLabelOptions::kLandscapeId, true, u"CONTROLLED", u"CD-0042",
         CustomWidth(u"0.75")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.typedOnHomePage)
            SizeNewLabels(u"2", c.widthPlace, c.orientation);
        else
            NewLabel(u"2", c.widthPlace, {}, c.orientation);
        screen_.Text(c.text);
        Settle();
        ASSERT_FALSE(window_->OnHomePage());
        VInterface* model = GetEditorVInterface();
        const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
        ASSERT_EQ(Objects().size(), 1u);
        const CRect text = Bounds(Objects().front());
        // The barcode in the free place below the text, at the right.
        const CPoint barcodeAt = FreePlaceNear(CPoint(seen.cx * 3 / 4, (text.bottom + seen.cy) / 2));
        ASSERT_GE(barcodeAt.x, 0) << "no free place";
        Add(PanelObject::kBarcodeId, BarcodeSteps(kCode128Place, c.data), barcodeAt);
        const std::vector<VDrawObj*> objects = Objects();
        ASSERT_EQ(objects.size(), 2u);
        std::vector<CRect> before;
        for (VDrawObj* object : objects) before.push_back(Bounds(object));

        std::vector<ScriptStep> steps = {TapOn(OVMainMenu::kLabelButton0)};
        steps.insert(steps.end(), c.change.begin(), c.change.end());
        steps.insert(steps.end(), {TapOn(IDOK), WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Label Data"),
                                   TapOn(IDYES)});
        FromMenu(std::move(steps));
        ASSERT_EQ(Objects(), objects);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            ExpectOnLabel(objects[i]);
            for (std::size_t j = i + 1; j < objects.size(); ++j) {
                CRect common;
                const bool apart = !common.IntersectRect(before[i], before[j]);
                const CRect a = Bounds(objects[i]), b = Bounds(objects[j]);
                EXPECT_TRUE(!apart || !common.IntersectRect(a, b))
                    << "objects " << i << " and " << j << " overlap: " << a.left << "," << a.top << " - " << a.right
                    << "," << a.bottom << " and " << b.left << "," << b.top << " - " << b.right << "," << b.bottom;
            }
        }

        const auto page = Print();
        ASSERT_TRUE(page);
        const auto read = barcode_test_support::ZbarResults(lastPrinted_);
        EXPECT_TRUE(barcode_test_support::Contains(read, "CODE-128", app::ToUtf8(c.data)))
            << barcode_test_support::Describe(read);
        // The landscape label's line runs down the page.
        std::string words;
        for (const bool clockwise : {true, false})
            words += testsupport::ReadText(layoutdesk_test::TurnedPage(lastPrinted_, clockwise)) + " / ";
        EXPECT_NE(words.find(app::ToUtf8(c.text)), std::string::npos) << words;
    }
}

// A text that Adjust shrinks stops at the least size Size down reaches:
// the batch label "CHARGE", its size raised to its end, and a QR Code in
// the free place below it, narrowed from 1 to half an inch, prints the word
// in letters as tall as a 4 pt capital at least, and it reads. A line
// already at that size right above a QR Code, too long for the narrowed
// label, cannot take its place even wrapped: the message names it by its
// words, and its OK and the popup's Cancel leave the label as it was.
TEST_F(LayoutFit, AdjustShrinksNoTextBelowTheLeastSizeAndNamesOneThatCannot) {
    const struct {
        const char* name;
        int orientation;
        std::u16string text;
        int sizeButton;  // Size up or down, pressed to its end
        std::u16string width;
        bool fits;
    } cases[] = {
        {"batch label narrowed to 0.5 in", PopupLabelOptions::kLandscapeId, u"CHARGE", PanelText::kEnlargeId, u"0.5",
         true},
        {"4 pt lines narrowed to 0.3 in", PopupLabelOptions::kPortraitId,
         u"KEEP AT 2-8 C AWAY FROM LIGHT DO NOT FREEZE OR SHAKE USE WITHIN 28 DAYS", PanelText::kReduceId, u"0.3",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SizeNewLabels(u"2", 3, c.orientation);
        screen_.Text(c.text);
        Settle();
        ASSERT_FALSE(window_->OnHomePage());
        PressSize(c.sizeButton);
        ASSERT_EQ(Objects().size(), 1u);
        VDrawObj* text = Objects().front();
        const CRect textBefore = Bounds(text);
        Add(PanelObject::kBarcodeId, BarcodeSteps(kQrCodePlace, u"LOT4471-2026"),
            FreePlaceNear(CPoint(textBefore.left + 100, textBefore.bottom)));
        const std::vector<VDrawObj*> objects = Objects();
        ASSERT_EQ(objects.size(), 2u);
        std::vector<CRect> before;
        for (VDrawObj* object : objects) before.push_back(Bounds(object));
        const CSize labelBefore = LabelSize();

        std::vector<ScriptStep> steps = {TapOn(OVMainMenu::kLabelButton0)};
        const std::vector<ScriptStep> width = CustomWidth(c.width);
        steps.insert(steps.end(), width.begin(), width.end());
        steps.insert(steps.end(), {TapOn(IDOK), WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Label Data"),
                                   TapOn(IDYES)});
        if (!c.fits)
            steps.insert(steps.end(),
                         {WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Label Data"),
                          TextIs(OVErrorMsgDlg::kTextId,
                                 u"Label does not fit the new size and orientation.\r\n\r\n" + c.text),
                          TapOn(IDOK), WaitMs(10), TapOn(IDCANCEL)});
        FromMenu(std::move(steps));
        ASSERT_EQ(Objects(), objects);
        if (!c.fits) {
            EXPECT_EQ(LabelSize(), labelBefore);
            for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(Bounds(objects[i]), before[i]) << i;
            continue;
        }
        for (VDrawObj* object : objects) ExpectOnLabel(object);

        const auto page = Print();
        ASSERT_TRUE(page);
        const auto read = barcode_test_support::ZbarResults(lastPrinted_);
        EXPECT_TRUE(barcode_test_support::Contains(read, "QR-Code", "LOT4471-2026"))
            << barcode_test_support::Describe(read);
        std::string words;
        for (const bool clockwise : {true, false})
            words += testsupport::ReadText(layoutdesk_test::TurnedPage(lastPrinted_, clockwise)) + " / ";
        EXPECT_NE(words.find(app::ToUtf8(c.text)), std::string::npos) << words;
        // The landscape label's text runs down the page, the label's top at
        // the page's right: its letters' height lies across the page. A
        // capital is seven tenths of the size.
        const int dpi = int(GetEditorVInterface()->GetPrinterDPI());
        const CSize seen = renderbase::SeenLabelSize(GetEditorVInterface()->Doc().Current());
        const CRect box = Bounds(text);
        const CRect ink = InkBox(CRect((seen.cy - box.bottom) * dpi / 1000, box.left * dpi / 1000,
                                       (seen.cy - box.top) * dpi / 1000, box.right * dpi / 1000),
                                 [&](int x, int y) { return page->PixelAt(x, y); });
        EXPECT_GE(ink.Width(), ovdialogs::kLeastTextSize * dpi * 7 / 720) << "letters " << ink.Width() << " dots high";
    }
}

// A crowded 1 x 1 in label: a large "R2", a Code 128 "R2" below it (its
// line of text above the bars), an arrow, a serial "B7" right of the
// barcode and "LOT9". Made 2 in long and half an inch wide, Adjust lays
// every object on the label and none over one it lay apart from: the serial
// stays clear of the barcode's text. On the page each object's ink lies in
// its own box and nowhere else, the barcode scans and "B7" reads.
TEST_F(LayoutFit, AfterAdjustASerialStaysClearOfTheTextAboveABarcode) {
    NewLabelWithTextAndCode128(u"1", u"1", u"R2", u"R2");
    const auto tap = [](CPoint at) { return ScriptStep{.kind = ScriptStep::Kind::Tap, .x = int(at.x), .y = int(at.y)}; };
    const CPoint arrowsCategory(216, 94), rightArrow(559, 113);
    Add(PanelObject::kGraphicId, {WaitMs(10), tap(arrowsCategory), WaitMs(10), tap(rightArrow)});
    const std::u16string erase(8, u'\b');
    Add(PanelObject::kSerialDateTimeId, {TapOn(PopupMoreObjects::kSerialTextId), WaitMs(10),
                                         TapOn(PopupSerial::kStartId), Type(erase + u"7"),
                                         TapOn(PopupSerial::kBeforeId), Type(u"B"), TapOn(IDOK)});
    screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
    Settle();
    screen_.Run(TapOn(PanelObject::kTextId));
    Settle();
    screen_.Text(u"LOT9");
    Settle();
    const std::vector<VDrawObj*> objects = Objects();
    ASSERT_EQ(objects.size(), 5u);
    auto* barcode = dynamic_cast<VDrawBarCode*>(objects[1]);
    ASSERT_NE(barcode, nullptr);
    ASSERT_EQ(barcode->Barcode().humanReadableType, 1) << "the barcode's text is not above its bars";
    VDrawObj* serial = objects[3];
    ASSERT_EQ(fitting::NameOf(*serial), CString(u"B7"));
    std::vector<CRect> before;
    for (VDrawObj* object : objects) before.push_back(Bounds(object));
    CRect common;
    ASSERT_FALSE(common.IntersectRect(before[1], before[3])) << "the serial was put on the barcode";

    std::vector<ScriptStep> steps = {TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kFixedId), Type(u"2")};
    const std::vector<ScriptStep> width = CustomWidth(u"0.5");
    steps.insert(steps.end(), width.begin(), width.end());
    steps.insert(steps.end(), {TapOn(IDOK), WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Label Data"), TapOn(IDYES)});
    FromMenu(std::move(steps));
    ASSERT_EQ(Objects(), objects);
    VInterface* model = GetEditorVInterface();
    const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
    ASSERT_NEAR(seen.cx, 2000, 2);
    ASSERT_NEAR(seen.cy, 500, 2);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ExpectOnLabel(objects[i]);
        for (std::size_t j = i + 1; j < objects.size(); ++j) {
            const CRect a = Bounds(objects[i]), b = Bounds(objects[j]);
            EXPECT_TRUE(common.IntersectRect(before[i], before[j]) || !common.IntersectRect(a, b))
                << "objects " << i << " and " << j << " overlap: " << a.left << "," << a.top << " - " << a.right
                << "," << a.bottom << " and " << b.left << "," << b.top << " - " << b.right << "," << b.bottom;
        }
    }

    const auto page = Print();
    ASSERT_TRUE(page);
    const int dpi = int(model->GetPrinterDPI());
    // The landscape label runs down the page, its top at the page's right.
    auto onPage = [&](const CRect& box) {
        return CRect((seen.cy - box.bottom) * dpi / 1000, box.left * dpi / 1000, (seen.cy - box.top) * dpi / 1000,
                     box.right * dpi / 1000);
    };
    const auto pixel = [&](int x, int y) { return page->PixelAt(x, y); };
    std::vector<CRect> boxes;
    for (VDrawObj* object : objects) {
        boxes.push_back(onPage(Bounds(object)));
        boxes.back().InflateRect(1, 1);  // a dot of rounding
    }
    // No ink outside the objects' boxes: the barcode's text prints in its
    // own box, not on its neighbour.
    const CRect stray = layoutdesk_test::BoundsWhere(CRect(0, 0, page->Width(), page->Height()), [&](int x, int y) {
        return layoutdesk_test::IsInk(pixel(x, y)) &&
               std::none_of(boxes.begin(), boxes.end(), [&](const CRect& r) { return r.PtInRect(CPoint(x, y)); });
    });
    EXPECT_TRUE(stray.IsRectEmpty()) << "ink off every object: " << stray.left << "," << stray.top << " - "
                                     << stray.right << "," << stray.bottom;
    EXPECT_FALSE(common.IntersectRect(InkBox(boxes[1], pixel), InkBox(boxes[3], pixel)))
        << "the serial prints on the barcode";
    const auto read = barcode_test_support::ZbarResults(lastPrinted_);
    EXPECT_TRUE(barcode_test_support::Contains(read, "CODE-128", "R2")) << barcode_test_support::Describe(read);
    // The serial reads where it lies: its box, with a margin of white
    // within the room kept clear about it, as a picture of its own, turned
    // so its line runs across (the label's top to the left).
    CRect serialBox = boxes[3];
    serialBox.InflateRect(10, 10);
    serialBox.IntersectRect(serialBox, CRect(0, 0, page->Width(), page->Height()));
    const auto serialPicture = platform::gdi::Bitmap::Create(serialBox.Height(), serialBox.Width(), 32);
    for (int y = serialBox.top; y < serialBox.bottom; ++y)
        for (int x = serialBox.left; x < serialBox.right; ++x)
            serialPicture->SetPixel(y - serialBox.top, serialBox.right - 1 - x, page->PixelAt(x, y));
    const auto serialFile = barcode_test_support::ScratchFolder() / "serial.png";
    serialPicture->WritePng(serialFile);
    const std::string serialRead = testsupport::ReadText(serialFile, {.oneBlock = true});
    EXPECT_NE(serialRead.find("B7"), std::string::npos) << serialRead;
}

// A 2 x 1 in label: "RACK 12" and a Code 128 "R12" below it. Size, and the
// barcode's stretch-down handle dragged up shortens its bars, to a tenth of
// an inch at the least, its box following; dragged down over the label's
// edge they lengthen as far as the label lets them, clear of the text. Undo
// takes each step back; the page scans.
TEST_F(LayoutFit, TheStretchHandleSizesABarcodesBarsOnTheLabelNoShorterThanTheyScan) {
    NewLabelWithTextAndCode128(u"2", u"1", u"RACK 12", u"R12");
    std::vector<VDrawObj*> objects = Objects();
    ASSERT_EQ(objects.size(), 2u);
    auto* barcode = dynamic_cast<VDrawBarCode*>(objects[1]);
    ASSERT_NE(barcode, nullptr);
    TapObject(barcode);
    ASSERT_EQ(GetEditorVInterface()->GetSelectedObjects(), barcode);
    screen_.Run(TapOn(OVPanelTools::kSizeId));
    Settle();
    CEDialog& stretch = *window_->LabelArea()->LabelPanel()->MoveSizeSet()->m_pStretchDown;
    ASSERT_TRUE(stretch.Visible());
    const float barsBefore = barcode->Barcode().barHeight;
    const auto dragBy = [&](int dy) {
        const CPoint from = CRect(*app::ScreenRect(stretch.m_hWnd)).CenterPoint();
        screen_.Press(from.x, from.y);
        for (int step = 1; step <= 6; ++step) screen_.Move(from.x, from.y + dy * step / 6);
        screen_.Release(from.x, from.y + dy);
        Settle();
        ASSERT_EQ(GetEditorVInterface()->GetSelectedObjects(), barcode);
    };

    // Up past the bars' least height, then down past the label's edge.
    dragBy(-300);
    const float shortened = barcode->Barcode().barHeight;
    EXPECT_LT(shortened, barsBefore);
    EXPECT_GE(shortened, 0.099f);
    dragBy(300);
    EXPECT_GT(barcode->Barcode().barHeight, shortened);
    ExpectOnLabel(barcode);
    CRect common;
    EXPECT_FALSE(common.IntersectRect(Bounds(objects[0]), Bounds(barcode))) << "the barcode was stretched over the text";

    // Undo puts back the bars of each step, the label's objects as they
    // were (the barcode anew).
    screen_.Run(TapOn(OVPanelTools::kUndoId));
    Settle();
    screen_.Run(TapOn(OVPanelTools::kUndoId));
    Settle();
    objects = Objects();
    ASSERT_EQ(objects.size(), 2u);
    barcode = dynamic_cast<VDrawBarCode*>(objects[1]);
    ASSERT_NE(barcode, nullptr);
    EXPECT_FLOAT_EQ(barcode->Barcode().barHeight, barsBefore);
    TapObject(barcode);
    ASSERT_TRUE(stretch.Visible());
    dragBy(-40);
    ASSERT_TRUE(Print());
    const auto read = barcode_test_support::ZbarResults(lastPrinted_);
    EXPECT_TRUE(barcode_test_support::Contains(read, "CODE-128", "R12")) << barcode_test_support::Describe(read);
}

}  // namespace layout_fit_end_to_end_test
