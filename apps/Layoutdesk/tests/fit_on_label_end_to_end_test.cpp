// What is put on a label fits it, on the whole printer, worked by taps and
// typing on the headless screen and each page printed and read back: the
// text panel's Size readout is the size the text prints at and each Size
// down makes it smaller; a barcode too wide for the label is refused with
// a message, the screen draws it as wide as it prints and one made too wide
// later is not printed cut but refused with that message; a text and a
// barcode added to a small landscape label lie on it, and so do objects
// added in free places, sized up and dragged there, and a text typed on the
// home page for such a label; a new object stands clear of those there; Adjust in Size &
// Orientation brings every object onto the narrowed label; the width list
// of a new label is worked out from the supply's width; a shape picked by
// its picture keeps the picture's proportions; a reversed text prints every
// letter on its black and an object frame encloses the whole text.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/screen_surface.h"
#include "app/window_api.h"
#include "barcode_test_support/picture_readers.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "fitting/fitting.h"
#include "hostlayer/cini_file.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_alignment.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_frame_options.h"
#include "ovdialogs/panel_graphic.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/panel_text_adv.h"
#include "ovdialogs/popup_barcode_data.h"
#include "ovdialogs/popup_barcode_density.h"
#include "ovdialogs/popup_label_frame.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_label_width.h"
#include "ovdialogs/popup_more_objects.h"
#include "ovdialogs/popup_serial.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "ovdialogs/text_size_steps.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/rb_support.h"
#include "oveditor/popup_language_clock.h"
#include "platform/device_root.h"
#include "platform/gdi/picture.h"
#include "renderbase/draw_objects.h"
#include "renderbase/print_job.h"
#include "renderbase/view_window.h"
#include "renderbase/vinterface.h"
#include "testsupport/child_process.h"

namespace fit_on_label_end_to_end_test {

namespace gdi = platform::gdi;
using display::ScriptStep;
using namespace display::steps;

using layoutdesk_test::BoundsWhere;
using layoutdesk_test::ExpectOnLabel;
using layoutdesk_test::InkBox;
using layoutdesk_test::IsInk;
using layoutdesk_test::LabelSize;
using layoutdesk_test::PageInk;

class FitOnLabel : public layoutdesk_test::EndToEndTest {
protected:
    // A new Custom Label from the home page.
    void NewCustomLabel() {
        if (!window_->OnHomePage()) Home();
        StartLabelType(u"Custom Label", {});
        ASSERT_FALSE(window_->OnHomePage());
        Settle();
    }
    // Size up, pressed to its end, stopped where the label's room ends: the
    // text two points larger (one for the sizes' rounding) would not lie on
    // the label as it lies on the view.
    void ExpectSizeUpReachedTheLabel(VDrawObj* text) {
        const CSize seen = renderbase::SeenLabelSize(GetEditorVInterface()->Doc().Current());
        const CRect box = GetEditorVInterface()->GetObjectBoundingRectWithPen(text, 0);
        const int size = SizeReadout();
        ASSERT_GT(size, 0);
        EXPECT_TRUE(box.Width() * (size + 2) > seen.cx * size || box.Height() * (size + 2) > seen.cy * size)
            << "Size up stopped at " << size << " pt, " << box.Width() << " x " << box.Height() << " on a label of "
            << seen.cx << " x " << seen.cy;
    }
    // A new Custom Label of a fixed length (inches) and the width at that
    // place of the width list (1: two labels across the supply, 3: four).
    void NewNarrowLabel(const std::u16string& length, int widthPlace) {
        NewCustomLabel();
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kFixedId), Type(length),
                  TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10), TapOn(PopupLabelWidth::kListModeId),
                  TapOn(OVListBox::kFirstButtonId + widthPlace), TapOn(IDOK), WaitMs(10), TapOn(IDOK)});
    }
    // Add Object > Text and the text typed: the label's first object.
    VDrawObj* AddText(const std::u16string& typed) {
        screen_.Run(TapOn(PanelObject::kTextId));
        Settle();
        screen_.Text(typed);
        Settle();
        return GetEditorVInterface()->GetHeadObject();
    }
    // A step tapping that point of the screen.
    static ScriptStep TapAt(CPoint at) {
        return ScriptStep{.kind = ScriptStep::Kind::Tap, .x = int(at.x), .y = int(at.y)};
    }
    // A tap on the label view at that point of the label.
    void TapOnLabel(CPoint at) {
        VInterface* model = GetEditorVInterface();
        model->LogToDevice(&at, 1);
        model->GetParentWnd()->ClientToScreen(&at);
        screen_.Tap(at.x, at.y);
        Settle();
    }
    // A Size arrow of the object panels pressed while it is offered, at
    // most `most` times: each press changes the selected object's size, and
    // the arrow greys where it can do no more. The number of presses.
    int PressSizeWhileOffered(int button, int most) {
        VInterface* model = GetEditorVInterface();
        auto size = [&] { return model->GetObjectBoundingRectWithPen(model->GetSelectedObjects(), 0).Size(); };
        int presses = 0;
        for (; presses < most && ::IsWindowEnabled(app::FindControl(nullptr, button)); ++presses) {
            const CSize before = size();
            screen_.Run(TapOn(button));
            Settle();
            EXPECT_NE(size(), before) << "the arrow " << button << " is offered but changed nothing";
            if (size() == before) break;
        }
        EXPECT_LT(presses, most) << "the arrow " << button << " never greys";
        return presses;
    }
    // Every printed object lies on the label; the sized object (the place
    // for the next one when null) lies on it too, and on none of the other
    // objects (a text's letters, not the empty rest of its box) but those in
    // `lyingOn`, that it lay on before it was sized.
    void ExpectOnLabelAndClear(const char* when, VDrawObj* sized, const std::vector<VDrawObj*>& lyingOn = {}) {
        SCOPED_TRACE(when);
        VInterface* model = GetEditorVInterface();
        const CRect rect = sized ? model->GetObjectBoundingRectWithPen(sized, 0) : PanelObject::GetNextObjectRectStatic();
        CRect common;
        common.IntersectRect(rect, CRect(CPoint(0, 0), renderbase::SeenLabelSize(model->Doc().Current())));
        EXPECT_EQ(common, rect) << "the sized object lies off the label";
        for (VDrawObj* object = model->GetHeadObject(); object; object = model->GetNextObject(object, 0)) {
            if (!object->Record().print || object == sized) continue;
            ExpectOnLabel(object);
            if (std::find(lyingOn.begin(), lyingOn.end(), object) != lyingOn.end()) continue;
            const CRect other = dynamic_cast<VDrawRichText*>(object) ? object->InkRect()
                                                                       : model->GetObjectBoundingRectWithPen(object, 0);
            EXPECT_FALSE(common.IntersectRect(rect, other))
                << "lies on an object of type " << model->GetObjectType(object) << ": " << rect.left << "," << rect.top
                << " - " << rect.right << "," << rect.bottom << " on " << other.left << "," << other.top << " - "
                << other.right << "," << other.bottom;
        }
    }
    // A label 2 in along and 1 in across, landscape, and the words
    // typed on it: the text.
    VDrawObj* ShelfLabel(const std::u16string& words = u"RX SHELF A3") {
        NewNarrowLabel(u"2", 3);
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kLandscapeId), TapOn(IDOK)});
        return AddText(words);
    }
    // The object taken by its middle and dragged by a finger to that point
    // of the label, as the label lies on the view.
    void DragTo(VDrawObj* object, POINT to) {
        VInterface* model = GetEditorVInterface();
        POINT from = model->GetObjectBoundingRectWithPen(object, 0).CenterPoint();
        model->LogToDevice(&from, 1);
        model->LogToDevice(&to, 1);
        model->GetParentWnd()->ClientToScreen(&from);
        model->GetParentWnd()->ClientToScreen(&to);
        screen_.Press(from.x, from.y);
        for (int step = 1; step <= 4; ++step)
            screen_.Move(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
        screen_.Release(to.x, to.y);
        Settle();
    }
    // The object panel, a touch on the free place below the text on the
    // right of the landscape label, and the barcode added there.
    void AddBarcodeBelowRight(VDrawObj* text, std::vector<ScriptStep> steps) {
        VInterface* model = GetEditorVInterface();
        const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
        screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
        Settle();
        const CRect written = model->GetObjectBoundingRectWithPen(text, 0);
        TapOnLabel(CPoint(seen.cx * 3 / 4, (written.bottom + seen.cy) / 2));
        AddBarcode(std::move(steps));
    }
    // That label with "RX SHELF A3" sized down to 12 pt, and a Code 128 of
    // the data added in a free place touched at the label's lower right: the
    // barcode (null when none was added).
    VDrawBarCode* ShelfLabelWithBarcode(const std::u16string& data) {
        VDrawObj* text = ShelfLabel();
        if (!text) return nullptr;
        VInterface* model = GetEditorVInterface();
        for (int i = 0; i < 20 && SizeReadout() > 12; ++i) {
            screen_.Run(TapOn(PanelText::kReduceId));
            Settle();
        }
        const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
        const CRect written = model->GetObjectBoundingRectWithPen(text, 0);
        screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
        Settle();
        TapOnLabel(CPoint(seen.cx * 3 / 4, (written.bottom + seen.cy) / 2));
        AddBarcode(BarcodeSteps(kCode128Place, data));
        if (model->GetLabelObjectCount() != 2) return nullptr;
        return dynamic_cast<VDrawBarCode*>(model->GetNextObject(text, 0));
    }
    // Prints the label: the page scans the barcode and reads "RX SHELF A3".
    void ExpectShelfLabelPrints(const char* symbology, const std::string& data);
    // The label's objects (not the place for the next one) and their
    // bounds as drawn.
    using Placed = std::vector<std::pair<VDrawObj*, CRect>>;
    static Placed PlacedObjects() {
        VInterface* model = GetEditorVInterface();
        Placed placed;
        for (VDrawObj* o = model->GetHeadObject(); o; o = model->GetNextObject(o, 0))
            if (!o->IsExcludedFromLayout()) placed.emplace_back(o, model->GetObjectBoundingRectWithPen(o, 0));
        return placed;
    }
    // After an object was added to the objects placed `before`: each of
    // them kept its size and place (within a dot) on the label, and the new
    // one, the last, lies on the label where it prints over none of them
    // (a text's letters, not the empty rest of its box, count).
    static void ExpectAddedBeside(const Placed& before) {
        VInterface* model = GetEditorVInterface();
        const int dot = int(1000 / model->GetPrinterDPI()) + 1;
        ASSERT_EQ(PlacedObjects().size(), before.size() + 1) << "not added";
        for (const auto& [object, was] : before) {
            const CRect now = model->GetObjectBoundingRectWithPen(object, 0);
            EXPECT_NEAR(now.left, was.left, dot) << model->GetObjectType(object);
            EXPECT_NEAR(now.top, was.top, dot) << model->GetObjectType(object);
            EXPECT_NEAR(now.Width(), was.Width(), dot) << model->GetObjectType(object);
            EXPECT_NEAR(now.Height(), was.Height(), dot) << model->GetObjectType(object);
            ExpectOnLabel(object);
        }
        VDrawObj* added = PlacedObjects().back().first;
        ExpectOnLabel(added);
        const CRect placed = added->InkRect();
        for (const auto& [object, box] : before) {
            const CRect was = object->InkRect();
            CRect common;
            EXPECT_FALSE(common.IntersectRect(placed, was))
                << "laid over an object of type " << model->GetObjectType(object) << ": " << placed.left << ","
                << placed.top << " - " << placed.right << "," << placed.bottom << " over " << was.left << ","
                << was.top << " - " << was.right << "," << was.bottom;
        }
    }
    // The objects the object lies on.
    std::vector<VDrawObj*> LyingOn(VDrawObj* sized) {
        VInterface* model = GetEditorVInterface();
        const CRect rect = model->GetObjectBoundingRectWithPen(sized, 0);
        std::vector<VDrawObj*> under;
        CRect common;
        for (VDrawObj* object = model->GetHeadObject(); object; object = model->GetNextObject(object, 0))
            if (object != sized && common.IntersectRect(rect, model->GetObjectBoundingRectWithPen(object, 0)))
                under.push_back(object);
        return under;
    }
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
    NewLabelsPortrait();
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

// The words the OCR program reads on a printed page, on one line.
std::string PrintedWords(const std::filesystem::path& page) {
    // One thread: tesseract's threads spin for long on a busy machine.
    testsupport::ChildProcess ocr("/usr/bin/tesseract", {page.string(), "stdout", "--psm", "6"},
                                  {{"OMP_THREAD_LIMIT", "1"}}, testsupport::ErrorStream::Apart);
    ocr.Wait(std::chrono::minutes(2));
    std::string words = ocr.Output();
    std::replace(words.begin(), words.end(), '\n', ' ');
    return words;
}

// The first letter of a printed text: the ink from its leftmost column to
// the first column without any.
CRect FirstLetter(const gdi::Bitmap& page) {
    const CRect ink = PageInk(page);
    auto columnHasInk = [&](int x) {
        for (int y = ink.top; y < ink.bottom; ++y)
            if (IsInk(page.PixelAt(x, y))) return true;
        return false;
    };
    int right = ink.left;
    while (right < ink.right && columnHasInk(right)) ++right;
    return InkBox(CRect(ink.left, ink.top, right, ink.bottom), [&](int x, int y) { return page.PixelAt(x, y); });
}

// Width over height of a capital as the machine's face draws it, drawn
// large by another program: the oracle for a letter printed whole.
double LetterProportions(const std::string& letter) {
    testsupport::ChildProcess draw("/usr/bin/convert",
                                   {"-size", "600x600", "xc:white", "-font", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                    "-pointsize", "400", "-fill", "black", "-annotate", "+150+450", letter, "-trim",
                                    "-format", "%w %h", "info:"});
    draw.Wait();
    int width = 0, height = 0;
    std::istringstream(draw.Output()) >> width >> height;
    return height > 0 ? double(width) / height : 0;
}

// A text added with Add Object > Text to a label 1 in wide and 2 in long,
// sized by the label to 13 points: it lies on the label and prints whole,
// the hook of its J (which reaches left of the letter's advance) as well as
// its last letter; Size up grows it, or leaves it at the largest size the
// label holds, never smaller.
TEST_F(FitOnLabel, ANewTextOnANarrowLabelPrintsWholeAndSizeUpNeverShrinksIt) {
    NewLabelsPortrait();
    NewNarrowLabel(u"2", 3);
    VDrawObj* text = AddText(u"Jane Miller");
    ASSERT_NE(text, nullptr);
    VInterface* model = GetEditorVInterface();
    const CSize label = LabelSize();
    ASSERT_NEAR(label.cx, 1000, 2);
    const int dpi = int(model->GetPrinterDPI());
    const double j = LetterProportions("J");
    ASSERT_GT(j, 0);
    auto expectWhole = [&](const char* when) {
        SCOPED_TRACE(when);
        ExpectOnLabel(text);
        const auto page = Print();
        ASSERT_TRUE(page);
        EXPECT_NE(PrintedWords(lastPrinted_).find("Jane Miller"), std::string::npos) << PrintedWords(lastPrinted_);
        const CRect letter = FirstLetter(*page);
        EXPECT_NEAR(double(letter.Width()) / letter.Height(), j, 0.03) << "the J is cut: " << letter.Width() << " x "
                                                                      << letter.Height() << " dots";
        EXPECT_LT(PageInk(*page).right, label.cx * dpi / 1000) << "the last letter is cut";
        TapObject(text);
    };
    expectWhole("as added");
    ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelText::kTemplateId));
    int readout = SizeReadout();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        screen_.Run(TapOn(PanelText::kEnlargeId));
        Settle();
        EXPECT_GE(SizeReadout(), readout);
        readout = SizeReadout();
    }
    EXPECT_FALSE(::IsWindowEnabled(app::FindControl(nullptr, PanelText::kEnlargeId)))
        << "Size up is offered at the largest size the label holds";
    expectWhole("sized up");
}

// A text of three lines typed on an empty label 1 in square starts in a box
// of its own, smaller than the label; Size up grows it step by step until
// it fills the label's height, the label's room and not the box deciding,
// and it prints whole there.
TEST_F(FitOnLabel, SizeUpGrowsATextAsFarAsTheLabelHoldsIt) {
    NewLabelsPortrait();
    NewNarrowLabel(u"1", 3);
    screen_.Text(u"Ax\rBy\rCg");
    Settle();
    VInterface* model = GetEditorVInterface();
    VDrawObj* text = model->GetHeadObject();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelText::kTemplateId));
    int readout = SizeReadout();
    const int first = readout;
    for (int i = 0; i < 12 && ::IsWindowEnabled(app::FindControl(nullptr, PanelText::kEnlargeId)); ++i) {
        SCOPED_TRACE(i);
        screen_.Run(TapOn(PanelText::kEnlargeId));
        Settle();
        EXPECT_GT(SizeReadout(), readout);
        readout = SizeReadout();
    }
    EXPECT_GT(readout, first * 5 / 4);
    const CSize label = LabelSize();
    ExpectOnLabel(text);
    const auto page = Print();
    ASSERT_TRUE(page);
    const int dpi = int(model->GetPrinterDPI());
    const CRect ink = PageInk(*page);
    EXPECT_GT(ink.Height(), label.cy * dpi / 1000 * 4 / 5) << "the text stopped short of the label's height";
    EXPECT_GT(ink.top, 0);
    EXPECT_LT(ink.bottom, label.cy * dpi / 1000);
}

// About a hundred characters typed on a label 1 in square: the text
// shrinks no smaller than Size down goes; its lines wrap across the label
// instead, and it prints whole and readable.
TEST_F(FitOnLabel, ALongTextShrinksNoSmallerThanSizeDownGoesAndWrapsInstead) {
    NewLabelsPortrait();
    NewNarrowLabel(u"1", 3);
    const std::string words = "Keep cold between two and eight degrees away from light and use within thirty days of opening";
    screen_.Text(app::FromUtf8(words).Str());
    Settle();
    VInterface* model = GetEditorVInterface();
    VDrawObj* text = model->GetHeadObject();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelText::kTemplateId));
    EXPECT_EQ(SizeReadout(), 4);
    const CSize label = LabelSize();
    ExpectOnLabel(text);

    const auto page = Print();
    ASSERT_TRUE(page);
    const int dpi = int(model->GetPrinterDPI());
    const CRect ink = PageInk(*page);
    EXPECT_GT(ink.left, 0);
    EXPECT_LT(ink.right, label.cx * dpi / 1000);
    EXPECT_GT(ink.Height(), 2 * 4 * dpi / 72) << "the lines did not wrap";  // two lines of 4 points
    const std::string read = PrintedWords(lastPrinted_);
    int found = 0, all = 0;
    std::istringstream wanted(words);
    for (std::string word; wanted >> word; ++all) found += read.find(word) != std::string::npos;
    EXPECT_GT(found, all * 3 / 4) << read;
}

// A serial text counting three labels from 998, "LOT-" before each value,
// on a label 2 in by 0.5 in, dragged to the label's right edge: it stands
// where its longest value fits, and every page prints its value whole.
TEST_F(FitOnLabel, EveryValueOfASerialPrintsWholeWhereItStands) {
    NewLabelsPortrait();
    NewNarrowLabel(u"0.5", 1);
    const std::u16string erase(8, u'\b');
    PlayWithoutQuit({TapOn(PopupMoreObjects::kSerialTextId), WaitMs(10), TapOn(PopupSerial::kStartId),
                     Type(erase + u"998"), TapOn(PopupSerial::kTotalNumberId), TapOn(PopupSerial::kTotalId),
                     Type(erase + u"3"), TapOn(PopupSerial::kBeforeId), Type(u"LOT-"), TapOn(IDOK)},
                    [&] { screen_.Run(TapOn(PanelObject::kSerialDateTimeId)); });
    Settle();
    VInterface* model = GetEditorVInterface();
    VDrawObj* text = model->GetHeadObject();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(model->GetVInterfaceTextProperties()->GetText(0, text), CString(u"LOT-998"));
    const CSize label = LabelSize();

    // The finger takes the text by its middle past the label's right edge.
    DragTo(text, {label.cx + 200, model->GetObjectBoundingRectWithPen(text, 0).CenterPoint().y});
    EXPECT_GT(model->GetObjectBoundingRectWithPen(text, 0).right, label.cx * 9 / 10)
        << "the text was not dragged to the edge";
    ExpectOnLabel(text);

    const auto before = printer_.PrintedPictures();
    PlayWithoutQuit({TapOn(IDOK)}, [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
    ASSERT_TRUE(testsupport::WaitUntil([&] { return printer_.PrintedPictures().size() >= before.size() + 3; }))
        << printer_.Launcher().Output();
    const int dpi = int(model->GetPrinterDPI());
    const std::vector<std::string> values = {"LOT-998", "LOT-999", "LOT-1000"};
    const auto pages = printer_.PrintedPictures();
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i]);
        const auto& file = pages[before.size() + i];
        std::string error;
        const auto page = gdi::LoadPicture(file, &error);
        ASSERT_TRUE(page) << error;
        EXPECT_LT(PageInk(*page).right, label.cx * dpi / 1000) << "the value is cut at the label's edge";
        EXPECT_NE(PrintedWords(file).find(values[i]), std::string::npos) << PrintedWords(file);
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

// A Custom Label 2 in long and 1 in wide, landscape, "Jane Miller" added
// with Add Object > Text and a Code 128 "SW-20481" with Add Object >
// Barcode: the label turned to landscape before the text, or after it
// (made in portrait, where that barcode is too wide for the label), and the
// barcode put where the label model places the next object or in a free
// place touched below the text.
TEST_F(FitOnLabel, ATextAndABarcodeAddedToASmallLandscapeLabelLieOnItAndPrintWhole) {
    const std::u16string data = u"SW-20481";
    const struct {
        const char* name;
        bool landscapeFirst;  // turned before the text is added, else after it
        bool touchFree;       // the barcode put in a free place touched below the text
    } cases[] = {{"landscape", true, false}, {"turned to landscape after the text, a free place touched", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewNarrowLabel(u"2", 3);
        auto turn = [&](int orientation) {
            FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(orientation), TapOn(IDOK)});
        };
        turn(c.landscapeFirst ? PopupLabelOptions::kLandscapeId : PopupLabelOptions::kPortraitId);
        VDrawObj* text = AddText(u"Jane Miller");
        ASSERT_NE(text, nullptr);
        VInterface* model = GetEditorVInterface();
        if (!c.landscapeFirst) turn(PopupLabelOptions::kLandscapeId);
        ASSERT_FALSE(model->IsLabelPrinterPortrait(0, nullptr));

        // Back to the object panel, maybe a touch on the free place below
        // the text, and the barcode added.
        screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
        Settle();
        const CRect written = model->GetObjectBoundingRectWithPen(text, 0);
        const CSize label = LabelSize();
        if (c.touchFree) TapOnLabel(CPoint(written.left + 300, (written.bottom + label.cx) / 2));
        AddBarcode(BarcodeSteps(kCode128Place, data));
        ASSERT_EQ(model->GetLabelObjectCount(), 2);
        VDrawObj* barcode = model->GetNextObject(text, 0);
        ASSERT_NE(dynamic_cast<VDrawBarCode*>(barcode), nullptr);
        ExpectOnLabel(text);
        ExpectOnLabel(barcode);

        const auto page = Print();
        ASSERT_TRUE(page);
        // The label on the page: across the supply from the left, along it
        // from the top; the landscape label's left edge is the page's top.
        // The text's first letter may touch that edge (the printable area
        // starts there, and its bounds take in the J's hook that reaches
        // left of the letter); its bottom edge, the page's left, only where
        // the barcode's bounds reach it, its bars then printing on the
        // label's last dots; no ink in the label's other edges.
        const int dpi = int(model->GetPrinterDPI());
        const CRect onPage(0, 0, label.cx * dpi / 1000, label.cy * dpi / 1000);
        const CRect ink = PageInk(*page);
        // A new object may take the free room to the label's edge: within a dot of it is at it.
        const bool flush = model->GetObjectBoundingRectWithPen(barcode, 0).bottom >= label.cx - 1000 / dpi - 1;
        EXPECT_TRUE((ink.left > onPage.left || flush) && ink.right < onPage.right && ink.bottom < onPage.bottom)
            << "ink at the label's edge: " << ink.left << "," << ink.top << " - " << ink.right << "," << ink.bottom
            << " on a label of " << onPage.right << " x " << onPage.bottom << " dots";
        const auto read = barcode_test_support::ZbarResults(lastPrinted_);
        EXPECT_TRUE(barcode_test_support::Contains(read, "CODE-128", app::ToUtf8(data)))
            << barcode_test_support::Describe(read);
    }
}

// Ink in the page's first or last row or column: something printed cut at
// the label's edge.
bool InkAtThePagesEdge(const gdi::Bitmap& page) {
    const CRect ink = PageInk(page);
    return !ink.IsRectEmpty() &&
           (ink.left == 0 || ink.top == 0 || ink.right == page.Width() || ink.bottom == page.Height());
}

// The words printed on a page, read as it is and turned a quarter either
// way: a landscape label's lines run along the supply, down the page.
std::string PrintedWordsAnyWay(const std::filesystem::path& file) {
    std::string words = PrintedWords(file);
    for (const bool clockwise : {true, false}) words += " / " + PrintedWords(layoutdesk_test::TurnedPage(file, clockwise));
    return words;
}

// The words printed, read as PrintedWordsAnyWay reads them and once more
// from the page at a quarter of its size: letters hundreds of dots tall
// are misread (a "B" for an "R") that read whole at a smaller size.
std::string PrintedWordsAtAnySize(const std::filesystem::path& file) {
    const std::filesystem::path quarter = barcode_test_support::ScratchFolder() / "quarter.png";
    testsupport::ChildProcess shrink("/usr/bin/convert", {file.string(), "-resize", "25%", quarter.string()});
    shrink.Wait();
    return PrintedWordsAnyWay(file) + " / " + PrintedWordsAnyWay(quarter);
}

// The point of the label, as it lies on the view, farthest from its edges
// and from every object: the free place a person touches.
CPoint FreePlace() {
    VInterface* model = GetEditorVInterface();
    const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
    std::vector<CRect> objects;
    for (VDrawObj* object = model->GetHeadObject(); object; object = model->GetNextObject(object, 0))
        objects.push_back(model->GetObjectBoundingRectWithPen(object, 0));
    auto away = [](long p, long from, long to) { return std::max({from - p, p - to, 0L}); };
    CPoint best;
    long clearest = -1;
    constexpr int kSteps = 24;
    for (int i = 1; i < kSteps; ++i)
        for (int j = 1; j < kSteps; ++j) {
            const CPoint p(seen.cx * i / kSteps, seen.cy * j / kSteps);
            long clear = std::min({p.x, p.y, seen.cx - p.x, seen.cy - p.y});
            for (const CRect& r : objects)
                clear = std::min(clear, std::max(away(p.x, r.left, r.right), away(p.y, r.top, r.bottom)));
            if (clear > clearest) clearest = clear, best = p;
        }
    return best;
}

// The person's round on a small label of fixed length, landscape and, as
// the control, portrait: "RX SHELF" typed and Size up pressed to its end,
// then down again to the size it came at; a Code 128 (where its bars fit
// across) and a QR Code each added by touching a free place; the last
// dragged to the label's far right corner. Every object lies on the label as
// it lies on the view, Size up reaches the label's room, the drag reaches the
// corner, the page has no ink past the label and its barcodes scan.
TEST_F(FitOnLabel, ObjectsAddedAndMovedOnASmallLabelLieOnItAsItLies) {
    const struct {
        const char* name;
        const char16_t* width;  // inches, the label 2 in long
        int orientation;
        bool code128;  // a Code 128 is added; its bars are taller than half an inch
        bool qrCode;
    } cases[] = {{"2 x 1 in landscape", u"1", PopupLabelOptions::kLandscapeId, true, true},
                 {"2 x 0.5 in landscape", u"0.5", PopupLabelOptions::kLandscapeId, false, true},
                 {"2 x 1 in portrait", u"1", PopupLabelOptions::kPortraitId, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewCustomLabel();
        SetFixedLength(u"2", c.width, c.orientation);
        VInterface* model = GetEditorVInterface();
        const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
        ASSERT_EQ(seen.cx > seen.cy, c.orientation == PopupLabelOptions::kLandscapeId);
        auto expectAllOnLabel = [&](const char* when) {
            SCOPED_TRACE(when);
            for (VDrawObj* object = model->GetHeadObject(); object; object = model->GetNextObject(object, 0))
                if (object->Record().print) ExpectOnLabel(object);
        };

        VDrawObj* text = AddText(u"RX SHELF");
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelText::kTemplateId));
        expectAllOnLabel("typed");
        const int first = SizeReadout();
        PressSize(PanelText::kEnlargeId);
        const CRect largest = model->GetObjectBoundingRectWithPen(text, 0);
        EXPECT_TRUE(largest.Width() > seen.cx * 8 / 10 || largest.Height() > seen.cy * 6 / 10)
            << "Size up stopped at " << SizeReadout() << " pt, " << largest.Width() << " x " << largest.Height()
            << " on a label of " << seen.cx << " x " << seen.cy;
        ExpectSizeUpReachedTheLabel(text);
        expectAllOnLabel("sized up");
        PressSize(PanelText::kReduceId, first);

        // Each object by a touch on a free place of the object panel; a
        // touch that only takes away the placeholder left by the last one
        // is made again.
        auto addAtFreePlace = [&](const char* what, std::vector<ScriptStep> steps, int button) {
            SCOPED_TRACE(what);
            const int count = model->GetLabelObjectCount();
            screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
            Settle();
            for (int touch = 0; touch < 2 && PanelObject::GetNextObjectRectStatic().IsRectEmpty(); ++touch)
                TapOnLabel(FreePlace());
            PlayWithoutQuit(std::move(steps), [&] { screen_.Run(TapOn(button)); });
            Settle();
            EXPECT_EQ(model->GetLabelObjectCount(), count + 1) << "not added";
            expectAllOnLabel(what);
        };
        if (c.code128)
            addAtFreePlace("Code 128", BarcodeSteps(kCode128Place, u"A3"), PanelObject::kBarcodeId);
        if (c.qrCode)
            addAtFreePlace("QR Code", BarcodeSteps(kQrCodePlace, u"A3"), PanelObject::kBarcodeId);

        // The barcode added last, selected as added, taken by its middle
        // past the label's far right corner.
        VDrawObj* last = model->GetSelectedObjects();
        ASSERT_NE(dynamic_cast<VDrawBarCode*>(last), nullptr);
        DragTo(last, {seen.cx + 300, seen.cy + 300});
        const CRect dragged = model->GetObjectBoundingRectWithPen(last, 0);
        EXPECT_TRUE(dragged.right > seen.cx * 95 / 100 && dragged.bottom > seen.cy * 9 / 10)
            << "not dragged to the corner: " << dragged.right << "," << dragged.bottom;
        expectAllOnLabel("dragged");

        const auto page = Print();
        ASSERT_TRUE(page);
        // The label on the page: across the supply from the left, along it
        // from the top.
        const int dpi = int(model->GetPrinterDPI());
        const CSize label = LabelSize();
        const CRect ink = PageInk(*page);
        EXPECT_TRUE(ink.right <= label.cx * dpi / 1000 && ink.bottom <= label.cy * dpi / 1000)
            << "ink past the label: " << ink.right << "," << ink.bottom;
        const auto read = barcode_test_support::ZbarResults(lastPrinted_);
        if (c.code128) {
            EXPECT_TRUE(barcode_test_support::Contains(read, "CODE-128", "A3")) << barcode_test_support::Describe(read);
        }
        if (c.qrCode) {
            EXPECT_TRUE(barcode_test_support::Contains(read, "QR-Code", "A3")) << barcode_test_support::Describe(read);
        }
    }
}

// Home page: Size & Orientation Fixed Length 2 in, Landscape, on the
// supply's width (the label stands taller than long on the view); a drug's
// name typed lies on the label, Size up takes it as far as the label holds
// it, the alignment panel's Right and Bottom put it in the label's lower
// right corner and Exact Size & Position's OK leaves it there: it prints
// whole, in that corner of the page.
TEST_F(FitOnLabel, ATextTypedOnTheHomePageOnASmallLandscapeLabelPrintsWhole) {
    ASSERT_TRUE(window_->OnHomePage());
    SetFixedLength(u"2", {}, PopupLabelOptions::kLandscapeId);
    screen_.Text(u"AMOXICILLIN 500");
    Settle();
    ASSERT_FALSE(window_->OnHomePage());
    VInterface* model = GetEditorVInterface();
    ASSERT_EQ(model->GetLabelObjectCount(), 1);
    VDrawObj* text = model->GetHeadObject();
    ExpectOnLabel(text);
    ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelText::kTemplateId));
    PressSize(PanelText::kEnlargeId);
    ExpectSizeUpReachedTheLabel(text);

    ShowSelectionPanel(PanelAlignment::kTemplateId);
    for (const int edge : {PanelAlignment::kRightId, PanelAlignment::kBottomId})
        if (::IsWindowEnabled(app::FindControl(nullptr, edge))) screen_.Run(TapOn(edge));
    Settle();
    const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
    const CRect aligned = model->GetObjectBoundingRectWithPen(text, 0);
    EXPECT_NEAR(aligned.right, seen.cx, 2);
    EXPECT_NEAR(aligned.bottom, seen.cy, 2);
    PlayWithoutQuit({WaitMs(10), TapOn(IDOK)}, [&] { screen_.Run(TapOn(PanelAlignment::kExactSizeId)); });
    Settle();
    EXPECT_EQ(model->GetObjectBoundingRectWithPen(text, 0), aligned) << "Exact Size & Position's OK moved the text";
    ExpectOnLabel(text);

    const auto page = Print();
    ASSERT_TRUE(page);
    EXPECT_FALSE(InkAtThePagesEdge(*page)) << "printed cut at the label's edge";
    // The label lies across the page: its bottom edge is the page's left,
    // its right end the page's last row. The text stands in the label's
    // lower quarter and reaches into the last tenth of its length.
    const CRect ink = PageInk(*page);
    EXPECT_TRUE(ink.right <= page->Width() / 4 && ink.bottom >= page->Height() * 9 / 10)
        << "the text is not in the lower right corner: " << ink.left << "," << ink.top << " - " << ink.right << ","
        << ink.bottom << " on a page of " << page->Width() << " x " << page->Height();
    const std::string words = PrintedWordsAnyWay(lastPrinted_);
    EXPECT_NE(words.find("AMOXICILLIN 500"), std::string::npos) << words;
}

// The same drug's name typed on the home page's 2 in landscape label, set
// there in inches and in millimetres, and on a landscape label of automatic
// length 12.7 mm across: Size up is offered only while a press
// makes the text larger; at the largest size the label holds it is greyed,
// as Size down is at the smallest.
TEST_F(FitOnLabel, SizeUpIsGreyedAtTheLargestSizeTheLabelHolds) {
    const struct {
        const char* name;
        std::function<void()> label;
    } cases[] = {
        {"2 in landscape, set on the home page", [&] { SetFixedLength(u"2", {}, PopupLabelOptions::kLandscapeId); }},
        {"50.8 mm landscape, set on the home page in millimetres",
         [&] {
             FromMenu({TapOn(OVMainMenu::kSetup), TapOn(PopupSetupLayoutdesk::kLocalizationId),
                       TapOn(PopupSetupLocalization::kMillimetresId), TapOn(IDOK)});
             SetFixedLength(u"50.8", {}, PopupLabelOptions::kLandscapeId);
         }},
        {"automatic length, 12.7 mm across, landscape, set on the home page",
         [&] {
             FromMenu({TapOn(OVMainMenu::kSetup), TapOn(PopupSetupLayoutdesk::kLocalizationId),
                       TapOn(PopupSetupLocalization::kMillimetresId), TapOn(IDOK)});
             FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kLandscapeId),
                       TapOn(PopupLabelOptions::kAutosizeId), TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10),
                       TapOn(PopupLabelWidth::kCustomModeId), Type(u"12.7"), TapOn(IDOK), WaitMs(10), TapOn(IDOK)});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.label();
        screen_.Text(u"AMOXICILLIN 500");
        Settle();
        ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelText::kTemplateId));
        const auto sizeUpOffered = [] { return ::IsWindowEnabled(app::FindControl(nullptr, PanelText::kEnlargeId)); };
        int presses = 0;
        for (; presses < 40 && sizeUpOffered(); ++presses) {
            const int readout = SizeReadout();
            screen_.Run(TapOn(PanelText::kEnlargeId));
            Settle();
            ASSERT_GT(SizeReadout(), readout) << "Size up was offered and did nothing";
        }
        EXPECT_FALSE(sizeUpOffered()) << "still offered after " << presses << " presses";
        // On the label as it prints: one of automatic length runs as long as
        // its objects, up to as long as the printer prints.
        VInterface* model = GetEditorVInterface();
        const CRect bounds = model->GetObjectBoundingRectWithPen(model->GetHeadObject(), 0);
        CRect inside;
        inside.IntersectRect(bounds, CRect(CPoint(0, 0), renderbase::SeenSheetSize(model->Doc().Current())));
        EXPECT_EQ(inside, bounds) << "the text lies off the label";
        inside.IntersectRect(bounds, RBSupport::GetSizingArea());
        EXPECT_EQ(inside, bounds) << "the text runs longer than the printer prints";
        Home();
        Settle();
    }
}

// A label 1 in wide and 2 in long, portrait, filled from the top by a
// person touching the free place below what stands there and adding: a
// text, a Code 128, a QR Code, a serial text counting three labels from
// 998, and at the bottom an arrow. Each object added lies on the label on
// none of the earlier ones and leaves each of them its size and place
// (within a dot), and each of the three pages prints them all: both
// barcodes read and the serial's value.
TEST_F(FitOnLabel, AddingAnObjectLeavesEveryObjectPlacedBeforeItsSizeAndPlaceOnTheLabel) {
    NewNarrowLabel(u"2", 3);
    FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kPortraitId), TapOn(IDOK)});
    VInterface* model = GetEditorVInterface();
    ASSERT_TRUE(model->IsLabelPrinterPortrait(0, nullptr));
    const CSize label = LabelSize();
    ASSERT_NEAR(label.cx, 1000, 2);
    ASSERT_NEAR(label.cy, 2000, 2);
    ASSERT_NE(AddText(u"RX A4"), nullptr);

    // The object panel, a touch on the lowest free place of the label (from
    // the bottom up, a tenth of an inch clear of every object), and the
    // object added there.
    auto addBelow = [&](const char* what, const std::function<void()>& add) {
        SCOPED_TRACE(what);
        const Placed before = PlacedObjects();
        auto free = [&](CPoint p) {
            return std::none_of(before.begin(), before.end(), [&](const auto& placed) {
                CRect near = placed.second;
                near.InflateRect(100, 100);
                return near.PtInRect(p) != FALSE;
            });
        };
        CPoint touch(-1, -1);
        for (long y = label.cy - 100; y > 0 && touch.x < 0; y -= 50)
            for (long x = 100; x < label.cx - 100 && touch.x < 0; x += 50)
                if (free(CPoint(x, y))) touch = CPoint(x, y);
        ASSERT_GE(touch.x, 0) << "no free place left";
        screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
        Settle();
        TapOnLabel(touch);
        add();
        Settle();
        ExpectAddedBeside(before);
    };
    auto barcode = [&](int place, const std::u16string& data) {
        return [=, this] { AddBarcode(BarcodeSteps(place, data)); };
    };
    addBelow("Code 128", barcode(kCode128Place, u"A4"));
    addBelow("QR Code", barcode(kQrCodePlace, u"LOT4471"));
    const std::u16string erase(8, u'\b');
    addBelow("serial", [&] {
        PlayWithoutQuit({TapOn(PopupMoreObjects::kSerialTextId), WaitMs(10), TapOn(PopupSerial::kStartId),
                         Type(erase + u"998"), TapOn(PopupSerial::kTotalNumberId), TapOn(PopupSerial::kTotalId),
                         Type(erase + u"3"), TapOn(PopupSerial::kBeforeId), Type(u"S-"), TapOn(IDOK)},
                        [&] { screen_.Run(TapOn(PanelObject::kSerialDateTimeId)); });
    });
    addBelow("arrow", [&] {
        const CPoint arrowsCategory(216, 94), rightArrow(559, 113);
        PlayWithoutQuit({WaitMs(10), TapAt(arrowsCategory), WaitMs(10), TapAt(rightArrow)},
                        [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
    });

    const auto before = printer_.PrintedPictures();
    PlayWithoutQuit({TapOn(IDOK)}, [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
    ASSERT_TRUE(testsupport::WaitUntil([&] { return printer_.PrintedPictures().size() >= before.size() + 3; }))
        << printer_.Launcher().Output();
    const auto pages = printer_.PrintedPictures();
    const std::vector<std::string> values = {"S-998", "S-999", "S-1000"};
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i]);
        const auto& file = pages[before.size() + i];
        const auto read = barcode_test_support::ZbarResults(file);
        EXPECT_TRUE(barcode_test_support::Contains(read, "CODE-128", "A4")) << barcode_test_support::Describe(read);
        EXPECT_TRUE(barcode_test_support::Contains(read, "QR-Code", "LOT4471")) << barcode_test_support::Describe(read);
        EXPECT_NE(PrintedWords(file).find(values[i]), std::string::npos) << PrintedWords(file);
    }
}

// A Code 128 on a label 1 in by 2 in, portrait, or landscape below a text
// where a free place was touched, dragged by a finger pressed on it three
// times towards the label's right and bottom edges and past them: each drag
// moves it as far as the label lets it, it keeps its size (within a dot)
// and lies on the label, the view keeps its zoom, and the page reads.
TEST_F(FitOnLabel, ADraggedObjectKeepsItsSizeAndStaysOnTheLabel) {
    const struct {
        const char* name;
        int orientation;
        std::u16string text;  // added first, the barcode then in a free place touched below it
        std::u16string data;
    } cases[] = {{"portrait", PopupLabelOptions::kPortraitId, u"", u"B42"},
                 {"landscape", PopupLabelOptions::kLandscapeId, u"RX SHELF A3", u"BIN-A3-0042"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewNarrowLabel(u"2", 3);
        FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(c.orientation), TapOn(IDOK)});
        VInterface* model = GetEditorVInterface();
        if (!c.text.empty()) {
            VDrawObj* text = AddText(c.text);
            ASSERT_NE(text, nullptr);
            screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
            Settle();
            const CRect written = model->GetObjectBoundingRectWithPen(text, 0);
            const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
            TapOnLabel(CPoint(seen.cx * 3 / 4, (written.bottom + seen.cy) / 2));
        }
        AddBarcode(BarcodeSteps(kCode128Place, c.data));
        VDrawObj* barcode = model->GetHeadObject();
        while (model->GetNextObject(barcode, 0)) barcode = model->GetNextObject(barcode, 0);
        ASSERT_NE(dynamic_cast<VDrawBarCode*>(barcode), nullptr);
        const int dot = int(1000 / model->GetPrinterDPI()) + 1;
        const CRect first = model->GetObjectBoundingRectWithPen(barcode, 0);
        const double zoom = model->GetViewZoomFactor();
        for (const CSize move : {CSize(150, 0), CSize(0, 200), CSize(320, 120)}) {
            SCOPED_TRACE(testing::Message() << "drag by " << move.cx << "," << move.cy);
            const CRect before = model->GetObjectBoundingRectWithPen(barcode, 0);
            POINT from = before.CenterPoint();
            model->LogToDevice(&from, 1);
            model->GetParentWnd()->ClientToScreen(&from);
            screen_.Press(from.x, from.y);
            for (int step = 1; step <= 4; ++step) screen_.Move(from.x + move.cx * step / 4, from.y + move.cy * step / 4);
            screen_.Release(from.x + move.cx, from.y + move.cy);
            Settle();
            const CRect after = model->GetObjectBoundingRectWithPen(barcode, 0);
            EXPECT_NEAR(after.Width(), first.Width(), dot);
            EXPECT_NEAR(after.Height(), first.Height(), dot);
            // It follows the finger where the label leaves it room.
            const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
            if (move.cx > 0 && before.right < seen.cx - dot) {
                EXPECT_GT(after.left, before.left);
            }
            if (move.cy > 0 && before.bottom < seen.cy - dot) {
                EXPECT_GT(after.top, before.top);
            }
            ExpectOnLabel(barcode);
            EXPECT_DOUBLE_EQ(model->GetViewZoomFactor(), zoom);
        }
        const auto page = Print();
        ASSERT_TRUE(page);
        const auto read = barcode_test_support::ZbarResults(lastPrinted_);
        EXPECT_TRUE(barcode_test_support::Contains(read, "CODE-128", app::ToUtf8(c.data)))
            << barcode_test_support::Describe(read);
    }
}

// A barcode whose symbol is wider than the label is refused as it is typed
// in, with the message saying why, and the popup stays open for shorter
// data; one that fits is drawn on the screen as wide as it prints.
TEST_F(FitOnLabel, ABarcodeWiderThanTheLabelIsRefusedAndOneThatFitsShowsItsPrintedWidth) {
    NewLabelsPortrait();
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

// A Code 128 whose density is 10, 12, 15 or 20 mils, set in a label file
// made elsewhere and opened by taps: at 300 dpi 12 and 15 mils print at 4
// and 5 dots, wider than the mils. The page reads; on the screen, as opened
// and at each Zoom In while the symbol is whole in the view, its width in
// screen pixels is its width on the page at the zoom's pixels a printer dot,
// within a pixel (within a module or 4% where whole pixels a module keep it
// about that wide), and it lies inside the bounds the selection frame is
// drawn round. Drawn at the mils as asked, a 12-mil symbol shows 11%
// narrower than it prints.
TEST_F(FitOnLabel, ABarcodeOnTheScreenIsAsWideAsItPrintsAtEveryDensity) {
    NewLabelsPortrait();
    const std::u16string data = u"LP4711";
    NewCustomLabel();
    AddBarcode(BarcodeSteps(kCode128Place, data));
    FromMenu({TapOn(OVMainMenu::kSaveFile), WaitMs(10), Type(u"Dense"), TapOn(IDOK)});
    for (int mils : {10, 12, 15, 20}) {
        SCOPED_TRACE(std::to_string(mils) + " mils");
        ASSERT_NO_FATAL_FAILURE(
            ReopenWithBarcodesEdited(u"Dense", [&](nlohmann::json& barcode) { barcode["xDimension"] = mils; }));
        Settle();
        VInterface* model = GetEditorVInterface();
        auto* barcode = dynamic_cast<VDrawBarCode*>(model->GetHeadObject());
        ASSERT_NE(barcode, nullptr);
        ASSERT_EQ(barcode->Barcode().xDimension, mils);

        const auto page = Print();
        ASSERT_TRUE(page);
        const auto read = barcode_test_support::ZbarResults(lastPrinted_);
        EXPECT_TRUE(barcode_test_support::Contains(read, "CODE-128", app::ToUtf8(data)))
            << barcode_test_support::Describe(read);
        const int dpi = int(model->GetPrinterDPI());
        const CRect printed = PageInk(*page);
        // A module on the page: the narrowest run of one colour across the
        // bars' middle row.
        int dots = printed.Width();
        for (int x = printed.left, run = 1; x + 1 < printed.right; ++x) {
            const int y = printed.top + printed.Height() / 2;
            if (IsInk(page->PixelAt(x + 1, y)) == IsInk(page->PixelAt(x, y))) {
                ++run;
            } else {
                dots = std::min(dots, run);
                run = 1;
            }
        }
        ASSERT_GT(dots, 0);
        const int modules = printed.Width() / dots;

        renderbase::LabelView& view = *model->GetView();
        const CRect screenView(*app::ScreenRect(view.m_hWnd));
        auto pixel = [&](int x, int y) { return app::Screen()->PixelAt(screenView.left + x, screenView.top + y); };
        int measured = 0;
        for (int step = 0;; ++step) {
            ASSERT_LE(step, 20) << "Zoom In never stops";
            model->DeselectAll();
            Settle();
            const double scale = view.MeasuredGeometry().Transform().Scale() * 1000 / dpi;  // pixels a dot
            const CRect bounds = view.MeasuredGeometry().ToView(barcode->GetBoundingRectWithPen());
            const CRect client(CPoint(0, 0), screenView.Size());
            CRect shown;
            shown.IntersectRect(&bounds, &client);
            if (shown != bounds) break;
            ++measured;
            const double module = dots * scale, expected = printed.Width() * scale;
            SCOPED_TRACE("zoom step " + std::to_string(step) + ", a printed module " + std::to_string(module) +
                         " pixels");
            // Round the bounds, inside the label's sheet edge.
            CRect sheet = view.MeasuredGeometry().ToView(CRect(CPoint(0, 0), LabelSize()));
            sheet.DeflateRect(2, 2);
            CRect around = bounds;
            around.InflateRect(6, 6);
            around.IntersectRect(&around, &sheet);
            const CRect ink = InkBox(around, pixel);
            ASSERT_FALSE(ink.IsRectEmpty());
            // The selection frame stands a pixel outside the bounds.
            CRect frame = bounds, inside;
            frame.InflateRect(1, 1);
            inside.IntersectRect(&ink, &frame);
            EXPECT_EQ(inside, ink) << "the symbol runs out of its frame " << frame.left << ".." << frame.right
                                   << " x " << frame.top << ".." << frame.bottom << ": ink " << ink.left << ".."
                                   << ink.right << " x " << ink.top << ".." << ink.bottom;
            // Whole pixels a module make the symbol a whole multiple of its
            // modules wide, and the rule's own measure may round a pixel
            // more; a symbol shrunk below a pixel a module has grey edges.
            const bool whole = ink.Width() % modules == 0;
            EXPECT_NEAR(ink.Width(), expected, whole ? std::max(module, 0.04 * expected) + 1 : module < 1 ? 2 : 1)
                << "drawn " << ink.Width() << " pixels wide, " << (whole ? "whole" : "not whole")
                << " pixels a module";
            if (!IsWindowEnabled(app::FindControl(nullptr, OVPanelTools::kZoomInId))) break;
            const double zoom = model->GetViewZoomFactor();
            TapObject(barcode);
            screen_.Run(TapOn(OVPanelTools::kZoomInId));
            Settle();
            if (model->GetViewZoomFactor() == zoom) break;
        }
        EXPECT_GE(measured, 3) << "zoom steps with the whole symbol in the view";
    }
}

// A barcode that fits its label when it is made, then made larger than the
// label in a label file made elsewhere (a higher density is refused as it is
// chosen, and a narrower label cannot do it: Adjust names the barcode and
// keeps the label). Print is refused with the message saying why, no page
// comes out, and the barcode stays where it stood, with no step to undo;
// made to fit again, it prints whole and reads.
TEST_F(FitOnLabel, ABarcodeMadeLargerThanTheLabelLaterIsNotPrintedCut) {
    NewLabelsPortrait();
    const std::u16string data = u"LP4711-ABCDEFGHIJ";  // 2.42 in at 10 mils
    auto density = [](int mils) {
        return std::vector<ScriptStep>{TapOn(PopupBarcodeDensity::kFirstDensityId + mils / 10 - 1), TapOn(IDOK)};
    };
    auto setDensity = [&](int mils) {
        PlayWithoutQuit(density(mils), [&] { screen_.Run(TapOn(PanelBarcode::kDensityId)); });
        Settle();
    };
    const struct {
        const char* name;
        std::function<void()> enlarge;
        std::function<void()> fit;
        std::u16string reads;
    } cases[] = {
        {"a label file made elsewhere",
         [&] {
             FromMenu({TapOn(OVMainMenu::kSaveFile), WaitMs(10), Type(u"Wide"), TapOn(IDOK)});
             ASSERT_NO_FATAL_FAILURE(
                 ReopenWithBarcodesEdited(u"Wide", [](nlohmann::json& barcode) { barcode["xDimension"] = 20; }));
             TapObject(GetEditorVInterface()->GetHeadObject());
             ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelBarcode::kTemplateId));
         },
         [&] { setDensity(10); }, data},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewCustomLabel();
        AddBarcode(BarcodeSteps(kCode128Place, data));
        ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelBarcode::kTemplateId));
        c.enlarge();
        VInterface* model = GetEditorVInterface();
        auto* barcode = dynamic_cast<VDrawBarCode*>(model->GetHeadObject());
        ASSERT_NE(barcode, nullptr);
        CSize label;
        model->GetLabelSize(0, label, 0, 0, nullptr, 0);
        const int dpi = int(model->GetPrinterDPI());
        ASSERT_GT(barcode->SymbolSize(dpi).cx, label.cx) << "the barcode was not made larger than the label";
        const CRect stood = model->GetObjectBoundingRectWithPen(barcode, 0);
        const bool couldUndo = ::IsWindowEnabled(app::FindControl(nullptr, OVPanelTools::kUndoId));

        const auto pagesBefore = printer_.PrintedPictures().size();
        PlayWithoutQuit({TapOn(IDOK), WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Data"),
                         TextIs(OVErrorMsgDlg::kTextId, u"Bar code is larger than the maximum document length."),
                         TapOn(IDOK)},
                        [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
        Settle();
        EXPECT_EQ(model->GetLastPrintReport().outcome, renderbase::PrintOutcome::kCancelled);
        EXPECT_EQ(model->GetObjectBoundingRectWithPen(barcode, 0), stood) << "the refusal moved the barcode";
        EXPECT_EQ(::IsWindowEnabled(app::FindControl(nullptr, OVPanelTools::kUndoId)) != FALSE, couldUndo)
            << "the refusal left a step to undo";

        // Jobs print in order: the next page is the one printed after the
        // barcode was made to fit again, and it is the only new one.
        TapObject(barcode);
        ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelBarcode::kTemplateId));
        c.fit();
        const auto page = Print();
        ASSERT_TRUE(page);
        EXPECT_EQ(printer_.PrintedPictures().size(), pagesBefore + 1);
        const auto read = barcode_test_support::ZbarResults(lastPrinted_);
        EXPECT_TRUE(barcode_test_support::Contains(read, "CODE-128", app::ToUtf8(c.reads)))
            << barcode_test_support::Describe(read);
    }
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

// The person's shortest case: "REGAL B7" at the top left of a 2 x 1 in
// landscape label and a Code 128 "B7" dragged into its bottom right
// corner, most of the label empty. Each frame moves what lies on its line
// in off it and makes no object smaller: the text keeps its size and
// place, the barcode its size, moved no further than the line is wide.
TEST_F(FitOnLabel, AFrameMovesObjectsOnlyOffItsLineAndShrinksNone) {
    for (const UINT width : {PopupLabelFrame::kNarrowId, PopupLabelFrame::kWideId}) {
        SCOPED_TRACE(width == PopupLabelFrame::kNarrowId ? "narrow" : "wide");
        VDrawObj* text = ShelfLabel(u"REGAL B7");
        AddBarcodeBelowRight(text, BarcodeSteps(kCode128Place, u"B7"));
        VInterface* model = GetEditorVInterface();
        VDrawObj* barcode = model->GetNextObject(text, 0);
        ASSERT_NE(dynamic_cast<VDrawBarCode*>(barcode), nullptr);
        const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
        DragTo(barcode, CPoint(seen.cx, seen.cy));
        const CRect textBefore = model->GetObjectBoundingRectWithPen(text, 0);
        const CRect barsBefore = model->GetObjectBoundingRectWithPen(barcode, 0);
        ASSERT_GT(barsBefore.right, seen.cx * 19 / 20) << "the barcode was not dragged into the corner";
        ASSERT_GT(barsBefore.bottom, seen.cy * 9 / 10) << "the barcode was not dragged into the corner";

        FromMenu({TapOn(OVMainMenu::kLabelButton1), TapOn(PopupLabelFrame::kRectId), TapOn(width), TapOn(IDOK)});
        ASSERT_NE(model->GetLabelBorderData().style, kLabelBorderNone) << "the frame was not put on";
        const CRect textAfter = model->GetObjectBoundingRectWithPen(text, 0);
        const CRect barsAfter = model->GetObjectBoundingRectWithPen(barcode, 0);
        EXPECT_EQ(textAfter.Size(), textBefore.Size()) << "the text was resized";
        EXPECT_EQ(barsAfter.Size(), barsBefore.Size()) << "the barcode was resized";
        // The line is a few hundredths of an inch at most.
        for (const auto& [before, after] : {std::pair(textBefore, textAfter), std::pair(barsBefore, barsAfter)}) {
            EXPECT_LE(std::abs(after.left - before.left), 70);
            EXPECT_LE(std::abs(after.top - before.top), 70);
        }
        EXPECT_LT(barsAfter.right, barsBefore.right) << "the barcode was left on the frame's line";
    }
}

const std::u16string kTooLarge = u"Bar code is larger than the maximum document length.";
// A Code 128 that at its narrowest density lies on a 2 in label with
// little to spare.
const std::u16string kNearlyLabelLong = u"LP4711-ABCDEF";

// A frame that leaves a barcode no room, tried twice in the Frame popup
// (rounded and wide, then rectangular), is refused each time under the
// popup's title, naming the barcode; Cancel then leaves the saved label
// exactly as it was, its objects and record the same and nothing marked
// changed.
TEST_F(FitOnLabel, CancelAfterRefusedFramesLeavesTheLabelAsItWas) {
    VDrawObj* text = ShelfLabel(u"REGAL A3");
    AddBarcodeBelowRight(text, BarcodeSteps(kCode128Place, kNearlyLabelLong));
    VInterface* model = GetEditorVInterface();
    ASSERT_EQ(model->GetLabelObjectCount(), 2) << "the barcode was not taken";
    FromMenu({TapOn(OVMainMenu::kSaveFile), WaitMs(10), Type(u"regal-a3"), TapOn(IDOK)});
    ASSERT_FALSE(model->IsDocumentModified());
    const renderbase::Label before(model->Doc().Current());

    auto refused = [](std::vector<ScriptStep> frame) {
        frame.insert(frame.end(), {TapOn(IDOK), WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Label Frame"),
                                   TextIs(OVErrorMsgDlg::kTextId, kTooLarge + u"\r\n\r\n" + kNearlyLabelLong),
                                   TapOn(IDOK), WaitMs(10)});
        return frame;
    };
    std::vector<ScriptStep> steps = {TapOn(OVMainMenu::kLabelButton1)};
    for (const auto& frame : {refused({TapOn(PopupLabelFrame::kRoundedId), TapOn(PopupLabelFrame::kWideId)}),
                              refused({TapOn(PopupLabelFrame::kRectId)})})
        steps.insert(steps.end(), frame.begin(), frame.end());
    steps.push_back(TapOn(IDCANCEL));
    FromMenu(std::move(steps));
    EXPECT_TRUE(model->Doc().Current().SameContent(before)) << "the label changed";
    EXPECT_EQ(model->GetLabelBorderData().style, kLabelBorderNone);
    EXPECT_FALSE(model->IsDocumentModified()) << "the label is marked changed";
}

// Select Graphic > Shapes: each shape goes onto the label, and prints, in
// its picture's proportions (the picture's ink, as its thumbnail shows it).
TEST_F(FitOnLabel, AShapeKeepsItsPicturesProportions) {
    NewLabelsPortrait();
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
        PlayWithoutQuit({WaitMs(10), TapAt(shapesCategory), WaitMs(10), TapAt(c.thumbnail)},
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

void FitOnLabel::ExpectShelfLabelPrints(const char* symbology, const std::string& data) {
    const auto page = Print();
    ASSERT_TRUE(page);
    const auto read = barcode_test_support::ZbarResults(lastPrinted_);
    EXPECT_TRUE(barcode_test_support::Contains(read, symbology, data)) << barcode_test_support::Describe(read);
    const std::string words = PrintedWordsAnyWay(lastPrinted_);
    EXPECT_NE(words.find("RX SHELF A3"), std::string::npos) << words;
}

// The place of the right arrow in Select Graphic: its category in the
// list, its picture in the grid.
const CPoint kArrowsCategory(216, 94), kRightArrow(559, 113);

// The person's label 2 in along and 1 in across, landscape: "RX SHELF A3"
// typed and sized down to 12 pt, a Code 128 in a free place touched below
// it, then a right arrow in the free place left. The Size arrows of each
// pressed down as far as they are offered, then up: each press sizes the
// object, it stays on the label and off every other object, the arrows
// grey at their ends, and the shrunk arrow stays where it stood. The page
// reads the text and scans the barcode.
TEST_F(FitOnLabel, SizeArrowsSizeAnObjectOnlyInTheFreeRoomAboutItsPlace) {
    VDrawObj* text = ShelfLabel();
    ASSERT_NE(text, nullptr);
    VInterface* model = GetEditorVInterface();
    for (int i = 0; i < 20 && SizeReadout() > 12; ++i) {
        screen_.Run(TapOn(PanelText::kReduceId));
        Settle();
    }
    const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
    ASSERT_GT(seen.cx, seen.cy);
    auto addAt = [&](CPoint touch, const std::function<void()>& add) {
        screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
        Settle();
        TapOnLabel(touch);
        add();
        Settle();
    };
    const CRect written = model->GetObjectBoundingRectWithPen(text, 0);
    addAt(CPoint(seen.cx * 3 / 4, (written.bottom + seen.cy) / 2),
          [&] { AddBarcode(BarcodeSteps(kCode128Place, u"A3-0042")); });
    ASSERT_EQ(model->GetLabelObjectCount(), 2);
    VDrawObj* barcode = model->GetNextObject(text, 0);
    addAt(FreePlace(), [&] {
        PlayWithoutQuit({WaitMs(10), TapAt(kArrowsCategory), WaitMs(10), TapAt(kRightArrow)},
                        [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
    });
    ASSERT_EQ(model->GetLabelObjectCount(), 3);
    VDrawObj* arrow = model->GetNextObject(barcode, 0);
    ExpectOnLabelAndClear("as added", arrow);

    ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelGraphic::kTemplateId));
    // Put in the free place, it fills it: first down, then up again.
    const CRect added = model->GetObjectBoundingRectWithPen(arrow, 0);
    EXPECT_GT(PressSizeWhileOffered(PanelGraphic::kShrinkId, 80), 0);
    ExpectOnLabelAndClear("the arrow shrunk", arrow);
    const CRect smallest = model->GetObjectBoundingRectWithPen(arrow, 0);
    CRect within;
    within.IntersectRect(smallest, added);
    EXPECT_EQ(within, smallest) << "shrunk away from where it stood";
    EXPECT_GT(PressSizeWhileOffered(PanelGraphic::kGrowId, 80), 0);
    ExpectOnLabelAndClear("the arrow grown", arrow);
    EXPECT_GT(model->GetObjectBoundingRectWithPen(arrow, 0).Width(), added.Width() * 8 / 10)
        << "the arrow did not grow back into its free room";

    TapObject(barcode);
    ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelBarcode::kTemplateId));
    // The text's box may reach down to the barcode where it was put.
    const std::vector<VDrawObj*> under = LyingOn(barcode);
    PressSizeWhileOffered(PanelBarcode::kSmallerId, 200);
    ExpectOnLabelAndClear("the barcode shrunk", barcode, under);
    EXPECT_GT(PressSizeWhileOffered(PanelBarcode::kLargerId, 200), 0);
    ExpectOnLabelAndClear("the barcode grown", barcode, under);

    ExpectShelfLabelPrints("CODE-128", "A3-0042");
}

// The person's label 2 in along and 1 in across, landscape: "RX SHELF A3"
// at 12 pt and a Code 128 in a free place touched at its lower right, then
// 20 mils taken in the barcode's Density popup. A symbol that would not lie
// on the label then is refused as it is chosen, with the message of a
// barcode too large for the label: the barcode stays as it was, and Undo
// next takes back the barcode itself. One that fits grows about its place,
// on the label and off the text. The page reads the text and scans the
// barcode.
TEST_F(FitOnLabel, ADensityTheLabelCannotHoldIsRefusedAndOneItCanHoldGrowsInFreeRoom) {
    const struct {
        const char* name;
        std::u16string data;
        bool taken;
    } cases[] = {{"1.45 in at 10 mils", u"BIN-A3-0042", false}, {"0.6 in at 10 mils", u"A3", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VDrawBarCode* barcode = ShelfLabelWithBarcode(c.data);
        ASSERT_NE(barcode, nullptr);
        VInterface* model = GetEditorVInterface();
        ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelBarcode::kTemplateId));
        ASSERT_EQ(barcode->Barcode().xDimension, 10);
        const CRect before = model->GetObjectBoundingRectWithPen(barcode, 0);
        const std::vector<VDrawObj*> under = LyingOn(barcode);

        std::vector<ScriptStep> steps = {TapOn(PopupBarcodeDensity::kFirstDensityId + 1), TapOn(IDOK)};
        if (!c.taken)
            steps.insert(steps.end(), {WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Data"),
                                       TextIs(OVErrorMsgDlg::kTextId, u"Bar code is larger than the maximum document length."),
                                       TapOn(IDOK)});
        PlayWithoutQuit(steps, [&] { screen_.Run(TapOn(PanelBarcode::kDensityId)); });
        Settle();
        if (c.taken) {
            EXPECT_EQ(barcode->Barcode().xDimension, 20);
            EXPECT_GT(model->GetObjectBoundingRectWithPen(barcode, 0).Width(), before.Width());
            ExpectOnLabelAndClear("the density taken", barcode, under);
            ExpectShelfLabelPrints("CODE-128", app::ToUtf8(c.data));
        } else {
            EXPECT_EQ(barcode->Barcode().xDimension, 10);
            EXPECT_EQ(model->GetObjectBoundingRectWithPen(barcode, 0), before);
            ExpectShelfLabelPrints("CODE-128", app::ToUtf8(c.data));
            screen_.Run(TapOn(OVPanelTools::kUndoId));
            Settle();
            EXPECT_EQ(model->GetLabelObjectCount(), 1) << "Undo took back a step the refusal made";
        }
    }
}

// The place for the next object, touched between a text and a barcode on a
// label 2 in along and 1 in across: Size up grows it as far as the free
// room goes and then greys; a graphic added into it covers nothing, and the
// page reads the text and scans the barcode.
TEST_F(FitOnLabel, ThePlaceForTheNextObjectGrowsOnlyInFreeRoom) {
    VDrawObj* text = ShelfLabel();
    ASSERT_NE(text, nullptr);
    VInterface* model = GetEditorVInterface();
    AddBarcodeBelowRight(text, BarcodeSteps(kQrCodePlace, u"LOT4471"));
    ASSERT_EQ(model->GetLabelObjectCount(), 2);

    screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
    Settle();
    for (int touch = 0; touch < 2 && PanelObject::GetNextObjectRectStatic().IsRectEmpty(); ++touch)
        TapOnLabel(FreePlace());
    const CRect touched = PanelObject::GetNextObjectRectStatic();
    ASSERT_FALSE(touched.IsRectEmpty()) << "no place for the next object";
    ExpectOnLabelAndClear("touched", nullptr);
    PressSizeWhileOffered(PanelObject::kEnlargeId, 30);
    ExpectOnLabelAndClear("the place grown", nullptr);

    PlayWithoutQuit({WaitMs(10), TapAt(kArrowsCategory), WaitMs(10), TapAt(kRightArrow)},
                    [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
    Settle();
    ASSERT_EQ(model->GetLabelObjectCount(), 3);
    VDrawObj* arrow = model->GetHeadObject();
    while (model->GetNextObject(arrow, 0)) arrow = model->GetNextObject(arrow, 0);
    ExpectOnLabelAndClear("a graphic added there", arrow);
    ExpectShelfLabelPrints("QR-Code", "LOT4471");
}

// A new object goes where it prints over none of the objects placed
// before, clear of each by the room kept between objects, as large as the
// room there holds (a text no smaller than Size down goes); the objects
// before keep their size and place, and the page reads every earlier text
// apart from the new one and scans every barcode:
//  - 1 in square, landscape: "VIAL 9" sized up to its end, then by Add
//    Object an arrow and a QR Code, each where the label has room, and a
//    text "EXP 12" (too small there for the page to be read by machine);
//  - 2 x 1 in landscape: "RX SHELF A3" at 12 pt, a Code 128 by a touch
//    below it, dragged to the label's far corner, a QR Code by Add Object,
//    and "B2" typed into the free place touched under the text, left of
//    the barcode;
//  - "AB" typed on the home page and printed, then a text "HELLO": not
//    read as one word with it;
//  - on labels of automatic length a picture beside "Light Face", a sign
//    header beside "ABC", a serial "FI-1" beside "LEFT", a Code 128 beside
//    "Level 2 Plant A1";
//  - a Code 128 at a touched free place of a 2 x 0.5 in label with
//    "TUBE-42 PLASMA";
//  - a text on a 1 in square whose left half three lines at 20 pt fill,
//    printed: added in the free right half, not refused.
TEST_F(FitOnLabel, ANewObjectStandsClearOfTheObjectsThere) {
    const std::u16string erase(8, u'\b');
    auto objectPanel = [&] {
        screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
        Settle();
    };
    auto typed = [&](const std::u16string& words) {
        screen_.Text(words);
        Settle();
    };
    // A new Custom Label with the words typed, the object panel shown.
    auto newLabel = [&](const std::u16string& words) {
        return [=, this] {
            NewCustomLabel();
            typed(words);
            objectPanel();
        };
    };
    auto text = [&](const std::u16string& words) { return [=, this] { AddText(words); }; };
    auto barcode = [&](int place, const std::u16string& data) {
        return [=, this] { AddBarcode(BarcodeSteps(place, data)); };
    };
    // The picture of that file (its name's start) chosen in Select Graphic.
    auto picture = [&](CPoint category, CPoint tile, const std::string& file) {
        return [=, this] {
            PlayWithoutQuit({WaitMs(10), TapAt(category), WaitMs(10), TapAt(tile)},
                            [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
            Settle();
            const auto* added = dynamic_cast<VDrawPicture*>(PlacedObjects().back().first);
            ASSERT_TRUE(added) << "no picture added";
            EXPECT_EQ(app::ToUtf8(added->PictureName().Str()).rfind(file, 0), 0u) << app::ToUtf8(added->PictureName().Str());
        };
    };
    // Select Graphic's sign headers in the category list, and the first of
    // them in the grid.
    const CPoint signHeadersCategory(216, 306), caution(386, 113);
    auto shelfText = [&] {
        VDrawObj* shelf = ShelfLabel();
        for (int i = 0; i < 20 && SizeReadout() > 12; ++i) {
            screen_.Run(TapOn(PanelText::kReduceId));
            Settle();
        }
        return shelf;
    };
    using Codes = std::vector<std::pair<std::string, std::string>>;  // symbology, data
    const struct {
        const char* name;
        std::function<void()> prepare;  // the label as the new object finds it
        std::function<void()> add;
        std::vector<std::string> words;  // read on the page
        Codes codes;                     // scanned on the page
        std::string joined;              // not read: two texts read as one word
    } cases[] = {
        {"1 in square, a text on the full label",
         [&] {
             NewNarrowLabel(u"1", 3);
             FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kLandscapeId), TapOn(IDOK)});
             AddText(u"VIAL 9");
             PressSize(PanelText::kEnlargeId);
             objectPanel();
             PlayWithoutQuit({WaitMs(10), TapAt(kArrowsCategory), WaitMs(10), TapAt(kRightArrow)},
                             [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
             Settle();
             objectPanel();
             AddBarcode(BarcodeSteps(kQrCodePlace, u"V9-LOT4471"));
             objectPanel();
         },
         text(u"EXP 12"), {"VIAL 9"}, {{"QR-Code", "V9-LOT4471"}}, ""},
        {"2 x 1 in, a text typed into the free place under the text",
         [&] {
             VInterface* model = GetEditorVInterface();
             VDrawObj* shelf = shelfText();
             AddBarcodeBelowRight(shelf, BarcodeSteps(kCode128Place, u"A3-0042"));
             const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
             VDrawObj* bars = model->GetNextObject(shelf, 0);
             DragTo(bars, {seen.cx + 300, seen.cy + 300});
             objectPanel();
             AddBarcode(BarcodeSteps(kQrCodePlace, u"LOT4471"));
             // Under the text's box (a touch on that selects the text),
             // left of the barcode.
             const CRect box = model->GetObjectBoundingRectWithPen(shelf, 0);
             objectPanel();
             TapOnLabel(CPoint(bars->InkRect().left / 2, (box.bottom + seen.cy) / 2));
         },
         text(u"B2"), {"RX SHELF A3"}, {{"CODE-128", "A3-0042"}, {"QR-Code", "LOT4471"}}, ""},
        {"a text after a home page's printed text",
         [&] {
             if (!window_->OnHomePage()) Home();
             ASSERT_TRUE(window_->OnHomePage());
             typed(u"AB");
             ASSERT_TRUE(Print());
             objectPanel();
         },
         text(u"HELLO"), {"AB", "HELLO"}, {}, "ABHELLO"},
        {"a picture beside a text on a label of automatic length", newLabel(u"Light Face"),
         picture(kArrowsCategory, kRightArrow, "arrow right"), {"Light Face"}, {}, ""},
        {"a sign header beside a text", newLabel(u"ABC"), picture(signHeadersCategory, caution, "caution"), {"ABC"},
         {}, ""},
        {"a serial beside a text", newLabel(u"LEFT"),
         [&] {
             PlayWithoutQuit({TapOn(PopupMoreObjects::kSerialTextId), WaitMs(10), TapOn(PopupSerial::kStartId),
                              Type(erase + u"1"), TapOn(PopupSerial::kBeforeId), Type(u"FI-"), TapOn(IDOK)},
                             [&] { screen_.Run(TapOn(PanelObject::kSerialDateTimeId)); });
         },
         {"LEFT"}, {}, ""},
        {"a Code 128 beside a text", newLabel(u"Level 2 Plant A1"), barcode(kCode128Place, u"L2A1"),
         {"Level 2 Plant"}, {{"CODE-128", "L2A1"}}, ""},
        {"a Code 128 at a touched free place of a 2 x 0.5 in label",
         [&] {
             NewCustomLabel();
             SetFixedLength(u"2", u"0.5", PopupLabelOptions::kLandscapeId);
             typed(u"TUBE-42 PLASMA");
             // Typed as large as the label holds, it leaves no room for bars
             // a scanner reads; at 8 pt the label's lower half is free.
             for (int i = 0; i < 40 && SizeReadout() > 8; ++i) {
                 screen_.Run(TapOn(PanelText::kReduceId));
                 Settle();
             }
             ASSERT_EQ(SizeReadout(), 8);
             objectPanel();
             TapOnLabel(FreePlace());
         },
         barcode(kCode128Place, u"T42"), {"TUBE-42 PLASMA"}, {{"CODE-128", "T42"}}, ""},
        {"a text in the free half of a 1 in square",
         [&] {
             Home();
             NewLabelsPortrait();
             NewNarrowLabel(u"1", 3);
             typed(u"Ax\rBy\rCg");
             for (int i = 0; i < 40 && SizeReadout() != 20; ++i) {
                 screen_.Run(TapOn(SizeReadout() > 20 ? PanelText::kReduceId : PanelText::kEnlargeId));
                 Settle();
             }
             ASSERT_EQ(SizeReadout(), 20);
             ASSERT_LT(GetEditorVInterface()->GetHeadObject()->InkRect().right, LabelSize().cx / 2);
             ASSERT_TRUE(Print());
             objectPanel();
         },
         text(u"Q"), {"Ax", "Cg", "Q"}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        if (HasFatalFailure()) return;
        VInterface* model = GetEditorVInterface();
        const Placed before = PlacedObjects();
        c.add();
        Settle();
        ExpectAddedBeside(before);
        if (PlacedObjects().size() != before.size() + 1) continue;
        // Clear by the room kept between objects, give or take a dot.
        const int dot = int(1000 / model->GetPrinterDPI()) + 1;
        CRect near = PlacedObjects().back().first->InkRect();
        near.InflateRect(fitting::kClearance - dot, fitting::kClearance - dot);
        for (const auto& [object, box] : before) {
            CRect common;
            EXPECT_FALSE(common.IntersectRect(near, object->InkRect())) << "closer than the clear room to an object";
        }
        if (window_->Controls()->GetActivePanelID() == int(PanelText::kTemplateId)) {
            EXPECT_GE(SizeReadout(), ovdialogs::kLeastTextSize);
        }
        // A linear barcode's bars a tenth of an inch tall at the least, as a
        // hand scanner needs them, not a few dots only a decoder reads.
        if (const auto* bars = dynamic_cast<const VDrawBarCode*>(PlacedObjects().back().first); bars && !c.codes.empty() &&
            c.codes.back().first == "CODE-128") {
            EXPECT_GE(bars->Barcode().barHeight, 0.099f);
        }
        ASSERT_TRUE(Print());
        const std::string words = PrintedWordsAtAnySize(lastPrinted_);
        for (const std::string& word : c.words) EXPECT_NE(words.find(word), std::string::npos) << word << " in " << words;
        if (!c.joined.empty()) {
            EXPECT_EQ(words.find(c.joined), std::string::npos) << words;
        }
        const auto read = barcode_test_support::ZbarResults(lastPrinted_);
        for (const auto& [symbology, data] : c.codes)
            EXPECT_TRUE(barcode_test_support::Contains(read, symbology, data)) << barcode_test_support::Describe(read);
    }
}

// A label of automatic length 0.5 in wide, landscape, set on the home page,
// and "INSULIN 2" typed: Size up grows the text until its height fills the
// label's width, the label's length growing with it, as on a label of fixed
// length; the page reads it.
TEST_F(FitOnLabel, OnALabelOfAutomaticLengthSizeUpGrowsATextToTheLabelsWidth) {
    ASSERT_TRUE(window_->OnHomePage());
    FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kLandscapeId),
              TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10), TapOn(PopupLabelWidth::kCustomModeId),
              Type(u"0.5"), TapOn(IDOK), WaitMs(10), TapOn(PopupLabelOptions::kAutosizeId), TapOn(IDOK)});
    screen_.Text(u"INSULIN 2");
    Settle();
    ASSERT_FALSE(window_->OnHomePage());
    VInterface* model = GetEditorVInterface();
    ASSERT_FALSE(model->IsLabelPageSizeLimited(0, nullptr));
    ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelText::kTemplateId));
    VDrawObj* text = model->GetHeadObject();
    const int first = SizeReadout();
    for (int i = 0; i < 40 && ::IsWindowEnabled(app::FindControl(nullptr, PanelText::kEnlargeId)); ++i) {
        const int before = SizeReadout();
        screen_.Run(TapOn(PanelText::kEnlargeId));
        Settle();
        ASSERT_GT(SizeReadout(), before) << "Size up offered but did not grow the text";
    }
    EXPECT_FALSE(::IsWindowEnabled(app::FindControl(nullptr, PanelText::kEnlargeId)));
    // On the label as it prints, its length following the text.
    const CSize seen = renderbase::SeenSheetSize(model->Doc().Current());
    const CRect grown = model->GetObjectBoundingRectWithPen(text, 0);
    CRect inside;
    inside.IntersectRect(grown, CRect(CPoint(0, 0), seen));
    EXPECT_EQ(inside, grown) << "the text lies off the label";
    EXPECT_GT(SizeReadout(), first * 2) << "from " << first << " pt";
    EXPECT_GT(grown.Height(), std::min(seen.cx, seen.cy) * 7 / 10)
        << grown.Width() << " x " << grown.Height() << " on a label of " << seen.cx << " x " << seen.cy;

    const auto page = Print();
    ASSERT_TRUE(page);
    EXPECT_FALSE(InkAtThePagesEdge(*page)) << "printed cut at the label's edge";
    const std::string words = PrintedWordsAnyWay(lastPrinted_);
    EXPECT_NE(words.find("INSULIN 2"), std::string::npos) << words;
}

// A word typed on the home page for a 2 x 1 in label lying landscape, then
// More Options (the Next arrow) tapped until that panel shows.
class TextOptions : public FitOnLabel {
protected:
    VDrawRichText* TypeOnASmallLandscapeLabel(const std::u16string& word) {
        EXPECT_TRUE(window_->OnHomePage());
        SetFixedLength(u"2", u"1", PopupLabelOptions::kLandscapeId);
        screen_.Text(word);
        Settle();
        EXPECT_FALSE(window_->OnHomePage());
        return dynamic_cast<VDrawRichText*>(GetEditorVInterface()->GetHeadObject());
    }
    void MoreOptionsUntil(UINT panel) {
        for (int i = 0; i < 8 && window_->Controls()->GetActivePanelID() != int(panel); ++i) {
            screen_.Run(TapOn(OVNavPanel::kNextButtonId));
            Settle();
        }
        ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(panel));
    }
    void Tap(int id) {
        screen_.Run(TapOn(id));
        Settle();
    }
};

// The words read on a part of a page, with white round it and, where
// `inverted`, its white and black swapped.
std::string WordsIn(const gdi::Bitmap& page, const CRect& part, bool inverted) {
    constexpr int kMargin = 20;
    const auto crop = gdi::Bitmap::Create(part.Width() + 2 * kMargin, part.Height() + 2 * kMargin, 32);
    for (int y = 0; y < crop->Height(); ++y)
        for (int x = 0; x < crop->Width(); ++x) {
            const CPoint at(part.left + x - kMargin, part.top + y - kMargin);
            const bool ink = part.PtInRect(at) && IsInk(page.PixelAt(at.x, at.y)) != inverted;
            crop->SetPixel(x, y, ink ? gdi::kBlack : gdi::kWhite);
        }
    const auto file = barcode_test_support::ScratchFolder() / "part.png";
    crop->WritePng(file);
    return PrintedWordsAnyWay(file);
}

// More Options > Reverse on "COLD": every letter prints white on the black,
// none white on the bare label.
TEST_F(TextOptions, AReversedTextPrintsEveryLetterOnItsBlack) {
    VDrawRichText* text = TypeOnASmallLandscapeLabel(u"COLD");
    ASSERT_NE(text, nullptr);
    MoreOptionsUntil(PanelTextAdv::kTemplateId);
    Tap(PanelTextAdv::kReverseId);
    ASSERT_TRUE(text->Text().reversed);
    const auto page = Print();
    ASSERT_TRUE(page);
    const std::string words = WordsIn(*page, PageInk(*page), true);
    EXPECT_NE(words.find("COLD"), std::string::npos) << words;
}

// More Options > Object Frame on "FRAGILE", rectangular and rounded, narrow
// and wide: the frame is the outermost ink, its sides solid, with white
// between it and the letters, and inside it the whole word reads.
TEST_F(TextOptions, AnObjectFrameEnclosesTheWholeTextClearOfItsLetters) {
    const struct {
        const char* name;
        int shape;
        int width;
    } cases[] = {{"rectangle, wide", PanelFrameOptions::kRectId, PanelFrameOptions::kWideId},
                 {"rounded, narrow", PanelFrameOptions::kRoundedId, PanelFrameOptions::kNarrowId}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_->OnHomePage()) Home();
        VDrawRichText* text = TypeOnASmallLandscapeLabel(u"FRAGILE");
        ASSERT_NE(text, nullptr);
        MoreOptionsUntil(PanelFrameOptions::kTemplateId);
        Tap(c.shape);
        Tap(c.width);
        ASSERT_GT(text->Record().frameWidth, 0);
        ExpectOnLabel(text);
        const auto page = Print();
        ASSERT_TRUE(page);

        // Along the middle of each side, from the frame's outer edge
        // inwards: its line, then white before any letter.
        const CRect ink = PageInk(*page);
        const CPoint middle = ink.CenterPoint();
        const struct {
            const char* side;
            CPoint from, step;
            int length;  // of the side
        } sides[] = {{"left", {ink.left, middle.y}, {1, 0}, ink.Height()},
                     {"right", {ink.right - 1, middle.y}, {-1, 0}, ink.Height()},
                     {"top", {middle.x, ink.top}, {0, 1}, ink.Width()},
                     {"bottom", {middle.x, ink.bottom - 1}, {0, -1}, ink.Width()}};
        int line = 0;
        for (const auto& s : sides) {
            SCOPED_TRACE(s.side);
            CPoint at = s.from;
            int thickness = 0;
            while (ink.PtInRect(at) && IsInk(page->PixelAt(at.x, at.y))) ++thickness, at += s.step;
            EXPECT_GT(thickness, 0);
            EXPECT_LT(thickness, std::min(ink.Width(), ink.Height()) / 4) << "the frame is filled";
            EXPECT_TRUE(ink.PtInRect(at) && !IsInk(page->PixelAt(at.x, at.y))) << "a letter touches the frame";
            line = std::max(line, thickness);
            // The side is solid along its middle half (a rounded frame's
            // corners curve away).
            const CPoint across(s.step.y != 0 ? 1 : 0, s.step.x != 0 ? 1 : 0);
            int solid = 0;
            for (int i = -s.length / 4; i < s.length / 4; ++i) {
                const CPoint p = s.from + CPoint(across.x * i, across.y * i);
                solid += IsInk(page->PixelAt(p.x, p.y)) ? 1 : 0;
            }
            EXPECT_GT(solid, s.length / 2 * 95 / 100) << "no frame line at the outer edge";
        }
        CRect inside = ink;
        inside.DeflateRect(line + 1, line + 1);
        const std::string words = WordsIn(*page, inside, false);
        EXPECT_NE(words.find("FRAGILE"), std::string::npos) << words;
    }
}

// The least gap, in thousandths of an inch, a person sees between two
// objects as apart: a serial's value beside a text reads as a word of its own.
constexpr long kGap = 25;

// The first rectangle keeps `gap` clear of the second on some side.
void ExpectClearBy(const CRect& rect, const CRect& other, long gap) {
    EXPECT_TRUE(rect.left >= other.right + gap || other.left >= rect.right + gap || rect.top >= other.bottom + gap ||
                other.top >= rect.bottom + gap)
        << rect.left << "," << rect.top << " - " << rect.right << "," << rect.bottom << " is not " << gap
        << " clear of " << other.left << "," << other.top << " - " << other.right << "," << other.bottom;
}

// A part of a landscape label's page, in dots, as the label lies on the view
// (`seen`), in thousandths of an inch: the label's left edge is the page's
// top, its bottom edge the page's left.
CRect LandscapeLabelPart(const CRect& dots, CSize seen, int dpi) {
    auto units = [dpi](long d) { return d * 1000 / dpi; };
    return CRect(units(dots.top), seen.cy - units(dots.right), units(dots.bottom), seen.cy - units(dots.left));
}

// The person's bin label 2 in along and 1 in across, landscape: "REGAL A3",
// a Code 128 dragged to the bottom right corner, then a serial text counting
// three labels from 998 added by touching the free place at the lower left.
// The serial stands in that free place, clear of the text and the barcode
// by a gap; each page prints "REGAL A3" apart from the value, and what
// changes from page to page (the value, "1000" the longest) lies in the
// serial's place, clear of the others: no value runs into them.
TEST_F(FitOnLabel, ASerialAddedInAFreePlaceStandsThereClearOfTheOthersForEveryValue) {
    VDrawObj* text = ShelfLabel(u"REGAL A3");
    ASSERT_NE(text, nullptr);
    VInterface* model = GetEditorVInterface();
    const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
    const CRect written = model->GetObjectBoundingRectWithPen(text, 0);
    AddBarcodeBelowRight(text, BarcodeSteps(kCode128Place, u"BIN-A3-0042"));
    ASSERT_EQ(model->GetLabelObjectCount(), 2);
    VDrawObj* barcode = model->GetNextObject(text, 0);
    DragTo(barcode, CPoint(seen.cx + 300, seen.cy + 300));
    const CRect corner = model->GetObjectBoundingRectWithPen(barcode, 0);
    ASSERT_TRUE(corner.right > seen.cx * 95 / 100 && corner.bottom > seen.cy * 9 / 10) << "not in the corner";

    screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
    Settle();
    const CPoint touch(corner.left / 2, (written.bottom + seen.cy) / 2);
    for (int i = 0; i < 2 && PanelObject::GetNextObjectRectStatic().IsRectEmpty(); ++i) TapOnLabel(touch);
    const CRect place = PanelObject::GetNextObjectRectStatic();
    ASSERT_TRUE(place.PtInRect(touch)) << "the touch opened no free place there";
    const std::u16string erase(8, u'\b');
    PlayWithoutQuit({TapOn(PopupMoreObjects::kSerialTextId), WaitMs(10), TapOn(PopupSerial::kStartId),
                     Type(erase + u"998"), TapOn(PopupSerial::kTotalNumberId), TapOn(PopupSerial::kTotalId),
                     Type(erase + u"3"), TapOn(IDOK)},
                    [&] { screen_.Run(TapOn(PanelObject::kSerialDateTimeId)); });
    Settle();
    ASSERT_EQ(model->GetLabelObjectCount(), 3);
    VDrawObj* serial = model->GetNextObject(barcode, 0);
    ASSERT_EQ(model->GetVInterfaceTextProperties()->GetText(0, serial), CString(u"998"));
    const CRect standing = model->GetObjectBoundingRectWithPen(serial, 0);
    EXPECT_TRUE(place.PtInRect(standing.CenterPoint())) << "not put where the person touched";
    ExpectOnLabel(serial);
    for (VDrawObj* other : {text, barcode}) ExpectClearBy(standing, model->GetObjectBoundingRectWithPen(other, 0), kGap);

    const auto before = printer_.PrintedPictures();
    PlayWithoutQuit({TapOn(IDOK)}, [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
    ASSERT_TRUE(testsupport::WaitUntil([&] { return printer_.PrintedPictures().size() >= before.size() + 3; }))
        << printer_.Launcher().Output();
    const auto files = printer_.PrintedPictures();
    std::vector<std::shared_ptr<gdi::Bitmap>> pages;
    for (std::size_t i = 0; i < 3; ++i) {
        std::string error;
        pages.push_back(gdi::LoadPicture(files[before.size() + i], &error));
        ASSERT_TRUE(pages.back()) << error;
    }
    // The page lies as the label does: its ink is where the objects stand.
    const int dpi = int(model->GetPrinterDPI());
    CRect objects;
    for (VDrawObj* object : {text, barcode, serial}) objects.UnionRect(objects, model->GetObjectBoundingRectWithPen(object, 0));
    objects.InflateRect(10, 10);
    const CRect ink = LandscapeLabelPart(PageInk(*pages[0]), seen, dpi);
    CRect within;
    within.IntersectRect(ink, objects);
    ASSERT_EQ(within, ink) << "the page does not lie as the label";
    // What the values change from page to page, back on the label, is
    // clear of the text and the barcode.
    const gdi::Bitmap& first = *pages[0];
    CRect values;
    for (std::size_t i = 1; i < pages.size(); ++i) {
        const CRect changed = BoundsWhere(CRect(0, 0, first.Width(), first.Height()), [&](int x, int y) {
            return IsInk(first.PixelAt(x, y)) != IsInk(pages[i]->PixelAt(x, y));
        });
        ASSERT_FALSE(changed.IsRectEmpty());
        values.UnionRect(values, changed);
    }
    for (VDrawObj* other : {text, barcode})
        ExpectClearBy(LandscapeLabelPart(values, seen, dpi), model->GetObjectBoundingRectWithPen(other, 0), kGap);
    // Each page: its value reads on its own where the values print, the
    // text does not run on into it, and the barcode scans.
    const std::vector<std::string> read = {"998", "999", "1000"};
    values.InflateRect(4, 4);
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(read[i]);
        const std::string value = WordsIn(*pages[i], values, false);
        EXPECT_NE(value.find(read[i]), std::string::npos) << value;
        const auto& file = files[before.size() + i];
        const std::string words = PrintedWordsAnyWay(file);
        EXPECT_NE(words.find("REGAL"), std::string::npos) << words;
        EXPECT_EQ(words.find("A3" + read[i]), std::string::npos) << words;
        const auto scanned = barcode_test_support::ZbarResults(file);
        EXPECT_TRUE(barcode_test_support::Contains(scanned, "CODE-128", "BIN-A3-0042"))
            << barcode_test_support::Describe(scanned);
    }
}

// A Custom Label of automatic length lying landscape, a picture added as
// its first object: it fills the label's height, the label keeping its set
// length beyond it. A tap on the bare label beside the picture opens the
// free place there; one in the narrow strip below it opens a place of the
// free room too: neither lies on the picture. An arrow added in the place
// beside it stands clear of the picture.
TEST_F(FitOnLabel, AFreePlaceBesideAPictureAsHighAsTheLabelIsOnlyTheFreeRoom) {
    NewCustomLabel();
    FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kLandscapeId), TapOn(IDOK)});
    PlayWithoutQuit({WaitMs(10), TapOn(OVListBox::kFirstButtonId)}, [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
    Settle();
    VInterface* model = GetEditorVInterface();
    ASSERT_EQ(model->GetLabelObjectCount(), 1);
    VDrawObj* picture = model->GetHeadObject();
    ASSERT_FALSE(model->IsLabelPageSizeLimited(0, nullptr));
    const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
    const CRect shown = model->GetObjectBoundingRectWithPen(picture, 0);
    ASSERT_GT(shown.Height(), seen.cy * 9 / 10) << "the picture does not fill the label's height";
    ASSERT_LT(shown.right, seen.cx * 8 / 10) << "no bare label beside the picture";
    const struct {
        const char* name;
        CPoint touch;
        bool holdsTheTouch;  // the free room about the touch is wide enough for a place
    } cases[] = {{"beside the picture", {(shown.right + seen.cx) / 2, seen.cy / 2}, true},
                 {"in the strip below it", {shown.CenterPoint().x, (shown.bottom + seen.cy) / 2}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
        Settle();
        if (!PanelObject::GetNextObjectRectStatic().IsRectEmpty()) TapOnLabel(c.touch);  // takes the last place away
        TapOnLabel(c.touch);
        const CRect place = PanelObject::GetNextObjectRectStatic();
        ASSERT_FALSE(place.IsRectEmpty()) << "no free place opened";
        ExpectOnLabelAndClear("touched", nullptr);
        if (c.holdsTheTouch) {
            EXPECT_TRUE(place.PtInRect(c.touch)) << place.left << "," << place.top << " - " << place.right << ","
                                                 << place.bottom;
        }
    }
    TapOnLabel(cases[0].touch);
    TapOnLabel(cases[0].touch);
    ASSERT_TRUE(PanelObject::GetNextObjectRectStatic().PtInRect(cases[0].touch));
    PlayWithoutQuit({WaitMs(10), TapAt(kArrowsCategory), WaitMs(10), TapAt(kRightArrow)},
                    [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
    Settle();
    ASSERT_EQ(model->GetLabelObjectCount(), 2);
    ExpectOnLabelAndClear("an arrow added there", model->GetNextObject(picture, 0));
}

// "RX SHELF A3" at 12 pt at the top left of the 2 x 1 in landscape label,
// the rest bare: a touch on the bare label, beside the text or off its
// lines, opens the free place about the touch, on the label and clear of
// the text, as large as the least gap at least.
TEST_F(FitOnLabel, ATouchOnTheBareLabelOpensTheFreePlaceAboutIt) {
    VDrawObj* text = ShelfLabel();
    ASSERT_NE(text, nullptr);
    PressSize(PanelText::kReduceId, 12);
    VInterface* model = GetEditorVInterface();
    const CSize seen = renderbase::SeenLabelSize(model->Doc().Current());
    const CRect written = model->GetObjectBoundingRectWithPen(text, 0);
    const long least = std::min(seen.cx, seen.cy) / 5;
    ASSERT_LT(written.right + least, seen.cx) << "no bare label right of the text";
    ASSERT_LT(written.bottom + least, seen.cy) << "no bare label below the text";
    const int below = int(written.bottom + seen.cy) / 2, right = int(written.right + seen.cx) / 2;
    const struct {
        const char* name;
        CPoint touch;
    } cases[] = {{"lower right", {right, below}},
                 {"lower left", {written.left + 50, below}},
                 {"right of the text", {right, written.CenterPoint().y}}};
    screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
    Settle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A place open already, or the text still selected, takes the
        // first touch; the next opens the place.
        for (int i = 0; i < 2 && !PanelObject::GetNextObjectRectStatic().IsRectEmpty(); ++i) TapOnLabel(c.touch);
        for (int i = 0; i < 2 && PanelObject::GetNextObjectRectStatic().IsRectEmpty(); ++i) TapOnLabel(c.touch);
        const CRect place = PanelObject::GetNextObjectRectStatic();
        ASSERT_FALSE(place.IsRectEmpty()) << "no free place opened";
        EXPECT_TRUE(place.PtInRect(c.touch)) << c.touch.x << "," << c.touch.y << " outside " << place.left << ","
                                             << place.top << " - " << place.right << "," << place.bottom;
        EXPECT_TRUE(place.Width() > least && place.Height() > least) << place.Width() << " x " << place.Height();
        ExpectOnLabelAndClear("touched", nullptr);
    }
}


}  // namespace fit_on_label_end_to_end_test
