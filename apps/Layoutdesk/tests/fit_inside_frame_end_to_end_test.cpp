// Objects stay inside the label's frame, on the whole printer by taps, the
// page printed and read back: a label made elsewhere (of fixed length, or
// of automatic length, whose end the objects make), with a text fitted to
// its box that reaches the label's edges, is opened and framed with Menu >
// Frame > Rectangle or Rounded; the text is dragged past the label's right
// edge and a Code 128 is added and dragged past its bottom right corner. On
// the page, the frame's line as measured there, straight and round its
// corners, has no ink on it or against it, the text reads whole and the
// bars read; the screen, zoomed in until a dot shows, shows the same along
// the straight lines at the corners the objects were pushed to.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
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
#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_label_frame.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/tool_windows.h"
#include "platform/device_root.h"
#include "platform/gdi/objects.h"
#include "renderbase/draw_objects.h"
#include "renderbase/view_geometry.h"
#include "renderbase/view_window.h"
#include "testsupport/ocr.h"

namespace fit_inside_frame_end_to_end_test {

namespace fs = std::filesystem;
using namespace layoutdesk_test;

// The pixels of a page or of the screen, by column and row.
using Pixels = std::function<gdi::ColourRef(int x, int y)>;

enum class Side { Left, Top, Right, Bottom };

// One edge of a label's picture read inward at places along it: how wide
// the frame's line is where nothing else touches it, and the places where
// more ink runs on from the line with no clear pixel between (an object on
// the line or against it, or beyond it outside the label).
struct Edge {
    int line = 0;
    std::vector<int> touched;
};

Edge ReadEdge(const Pixels& pixels, const CRect& label, Side side, const std::vector<int>& places) {
    // The pixel at a depth in from the edge, at a place along it.
    auto at = [&](int place, int depth) {
        switch (side) {
            case Side::Left: return pixels(label.left + depth, place);
            case Side::Top: return pixels(place, label.top + depth);
            case Side::Right: return pixels(label.right - 1 - depth, place);
            default: return pixels(place, label.bottom - 1 - depth);
        }
    };
    const int deepest = int(std::min(label.Width(), label.Height()) / 2);
    std::vector<int> runs;
    for (int place : places) {
        // From just outside the edge (the screen's line may lie a pixel off
        // the label's measured edge) to the first clear pixel after ink.
        int depth = -2;
        while (depth < 2 && !IsInk(at(place, depth))) ++depth;
        int run = 0;
        while (depth + run < deepest && IsInk(at(place, depth + run))) ++run;
        runs.push_back(run);
    }
    Edge edge;
    if (runs.empty()) return edge;
    edge.line = *std::min_element(runs.begin(), runs.end());
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i] > edge.line) edge.touched.push_back(places[i]);
    return edge;
}

// The places from `from` to `to` (exclusive), less the corners at each end
// where the frame's lines across meet it.
std::vector<int> Places(long from, long to, long corner) {
    std::vector<int> places;
    for (long place = from + corner; place < to - corner; ++place) places.push_back(int(place));
    return places;
}

// How far along an edge of a label's picture its frame's corner reaches: a
// few pixels for square corners; for rounded ones, the frame's curves end
// before a fifth of the shorter side (zoomed in, the screen shows little
// more of a side than its straight part between the curves).
long Corner(UINT frame, const CRect& label) {
    constexpr int kSquare = 8;
    return frame == PopupLabelFrame::kRoundedId ? std::min(label.Width(), label.Height()) / 5 : kSquare;
}

// The frame of a label's picture read from outside: the blank that reaches
// in from the label's edges (round a rounded corner too, from pixel to
// pixel side by side, never through a diagonal step of a curve's line), and
// the frame's ink, the ink that the edges and that blank touch and the ink
// joined to it in any direction.
struct OutsideIn {
    CRect label;
    // By row, each pixel of the label: how deep in from that blank the
    // frame's ink lies, in steps of a pixel any way (0 for the blank, -1
    // for what is neither).
    std::vector<int> depth;

    // The deepest of the frame's ink: the line's width where the frame is
    // alone, straight or round a curve; more where ink lies on the line or
    // runs on from it.
    int Deepest() const { return *std::max_element(depth.begin(), depth.end()); }
    bool IsFrameOrOutside(int x, int y) const {
        return label.PtInRect(CPoint(x, y)) && depth[std::size_t(y - label.top) * label.Width() + x - label.left] >= 0;
    }
};

OutsideIn ReadFromOutside(const Pixels& pixels, const CRect& label) {
    const int width = label.Width(), height = label.Height();
    constexpr int kUnread = -1, kBlank = 0;
    OutsideIn read{label, std::vector<int>(std::size_t(width) * height, kUnread)};
    std::vector<int>& depth = read.depth;
    auto at = [&](CPoint p) -> int& { return depth[std::size_t(p.y) * width + p.x]; };
    auto ink = [&](CPoint p) { return IsInk(pixels(label.left + p.x, label.top + p.y)); };
    auto inside = [&](CPoint p) { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; };
    // Breadth first from the pixels queued to the unread ones `joins` lets
    // in, by the steps given: blank from blank, ink a pixel deeper.
    auto spread = [&](std::deque<CPoint> queue, const std::vector<CSize>& steps, auto joins) {
        while (!queue.empty()) {
            const CPoint p = queue.front();
            queue.pop_front();
            for (CSize step : steps) {
                const CPoint next = p + step;
                if (!inside(next) || at(next) != kUnread || !joins(next)) continue;
                at(next) = at(p) == kBlank ? kBlank : at(p) + 1;
                queue.push_back(next);
            }
        }
    };
    const std::vector<CSize> sideways{{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::vector<CSize> anyWay = sideways;
    for (int dx : {-1, 1})
        for (int dy : {-1, 1}) anyWay.push_back({dx, dy});
    std::deque<CPoint> blank, frame;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
                at({x, y}) = ink({x, y}) ? 1 : kBlank;
                (ink({x, y}) ? frame : blank).push_back({x, y});
            }
    spread(blank, sideways, [&](CPoint p) { return !ink(p); });
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at({x, y}) == kBlank)
                for (CSize step : anyWay) {
                    const CPoint next = CPoint(x, y) + step;
                    if (inside(next) && at(next) == kUnread && ink(next)) {
                        at(next) = 1;
                        frame.push_back(next);
                    }
                }
    spread(frame, anyWay, ink);
    return read;
}

// Every edge of a label's picture that `places` gives places of has its
// frame line, clear of any other ink. The rectangle inside the lines read.
CRect ExpectClearFrame(const Pixels& pixels, const CRect& label,
                       const std::function<std::vector<int>(Side)>& places) {
    CRect inside = label;
    for (Side side : {Side::Left, Side::Top, Side::Right, Side::Bottom}) {
        const std::vector<int> along = places(side);
        if (along.empty()) continue;
        SCOPED_TRACE(std::string("edge ") + "LTRB"[int(side)]);
        const Edge edge = ReadEdge(pixels, label, side, along);
        EXPECT_GT(edge.line, 0) << "no frame line";
        EXPECT_TRUE(edge.touched.empty()) << edge.touched.size() << " places, the first at " << edge.touched.front()
                                          << ", where ink lies on the frame line or against it";
        (side == Side::Left ? inside.left : side == Side::Top ? inside.top
         : side == Side::Right ? inside.right : inside.bottom) += side < Side::Right ? edge.line : -edge.line;
    }
    return inside;
}

// The words the OCR program reads in a part of a page (the inside of its
// frame's straight lines), the frame itself left out (its long lines would
// hide the words from it, its curves would read as letters).
std::vector<testsupport::OcrWord> WordsIn(const gdi::Bitmap& page, const CRect& part, const OutsideIn& frame) {
    auto picture = gdi::Bitmap::Create(part.Width(), part.Height(), 32);
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x) {
            const int px = part.left + x, py = part.top + y;
            picture->SetPixel(x, y, frame.IsFrameOrOutside(px, py) ? gdi::kWhite : page.PixelAt(px, py));
        }
    const fs::path file = barcode_test_support::ScratchFolder() / "inside the frame.png";
    if (!picture->WritePng(file)) return {};
    return testsupport::ReadWords(file);
}

// A label made elsewhere: its size (its length as set, for a label of
// automatic length), and one text fitted to its box (auto size and fit to
// box on), in thousandths of an inch and points; the frame it is given
// (the Frame popup's button); the data of the Code 128 added to it.
struct LabelCase {
    const char* name;
    UINT frame;
    CSize label;
    bool automatic;
    CRect box;
    std::string text;
    bool bold;
    int points;
    std::string barcode;
};

// The sign saved by an earlier version, made this case's label.
nlohmann::json LabelFile(const LabelCase& c) {
    const fs::path data = fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/tests/data";
    nlohmann::json file = nlohmann::json::parse(std::ifstream(data / "Tank sign.lbl"));
    nlohmann::json& label = file["label"];
    label["width"] = label["pageWidth"] = c.label.cx;
    label["length"] = label["pageLength"] = c.label.cy;
    label["unlimitedLength"] = c.automatic;
    label["standardSize"] = false;
    nlohmann::json& text = file["objects"][0];
    text["rect"] = {c.box.left, c.box.top, c.box.right, c.box.bottom};
    text["text"]["frame"] = {1, 0, 0, 0, 1, 0};
    nlohmann::json& run = text["text"]["runs"][0];
    run["text"] = c.text;
    run["bold"] = c.bold;
    run["italic"] = false;
    run["pointSize"] = c.points;
    return file;
}

class FitInsideTheFrame : public EndToEndTest, public ::testing::WithParamInterface<LabelCase> {
protected:
    static fs::path SavedLabels() {
        return platform::ToHostPath(app::ToUtf8(OrviaSettings()->MyLabelsFolder.Str()));
    }
    // The label made elsewhere, in the saved labels, opened by Menu > Open
    // File from the home page.
    void OpenTheLabel(const LabelCase& c) {
        fs::create_directories(SavedLabels());
        std::ofstream(SavedLabels() / (std::string(c.name) + ".lbl")) << LabelFile(c).dump(1, '\t');
        Play({TapOn(OVMainMenu::kOpenFile), WaitMs(10), TapOn(OVListBox::kFirstButtonId)},
             [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        Settle();
    }
    // The finger takes the object by its middle that far across the label.
    void Drag(VDrawObj* object, CSize by) {
        VInterface& model = *GetEditorVInterface();
        POINT from = model.GetObjectBoundingRectWithPen(object, 0).CenterPoint();
        POINT to{from.x + by.cx, from.y + by.cy};
        model.LogToDevice(&from, 1);
        model.LogToDevice(&to, 1);
        model.GetParentWnd()->ClientToScreen(&from);
        model.GetParentWnd()->ClientToScreen(&to);
        screen_.Press(from.x, from.y);
        for (int step = 1; step <= 4; ++step)
            screen_.Move(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
        screen_.Release(to.x, to.y);
        Settle();
    }
    void Tap(CWnd* control) {
        const CRect at(*app::ScreenRect(control->GetSafeHwnd()));
        screen_.Tap(at.CenterPoint().x, at.CenterPoint().y);
        Settle();
    }
    // Zoom In until the view shows a printer's dot a pixel at least.
    void ZoomInToTheDots() {
        VInterface& model = *GetEditorVInterface();
        renderbase::ViewGeometry& view = model.GetView()->MeasuredGeometry();
        for (int tap = 0; tap < 8 && view.PixelsPerUnit() * 1000 < model.GetPrinterDPI(); ++tap) {
            screen_.Run(TapOn(OVPanelTools::kZoomInId));
            Settle();
        }
        ASSERT_GE(view.PixelsPerUnit() * 1000, model.GetPrinterDPI());
    }
    // The label's scroll arrows.
    std::vector<CWnd*> Arrows() {
        CModelessIndividualZoomScroll& arrows = *window_->LabelArea()->LabelPanel()->ZoomScrollSet();
        return {arrows.m_pScrollLeft, arrows.m_pScrollUp, arrows.m_pScrollRight, arrows.m_pScrollDown};
    }
    // Scrolled with those arrows as far as they go.
    void ScrollAllTheWay(std::vector<CWnd*> arrows) {
        for (CWnd* arrow : arrows)
            for (int tap = 0; tap < 30 && arrow->IsWindowVisible(); ++tap) Tap(arrow);
    }
    // The edges of the label the screen shows, two at least, have their
    // frame line clear of any other ink, where the view shows the label:
    // clear of the scroll arrows' room.
    void ExpectClearFrameOnTheScreen(UINT frame) {
        VInterface& model = *GetEditorVInterface();
        const CRect view(*app::ScreenRect(model.GetParentWnd()->m_hWnd));
        CRect label = model.GetView()->MeasuredGeometry().ToView(CRect(CPoint(0, 0), model.GetPrintedLabelSize()));
        label.OffsetRect(view.TopLeft());
        CRect clear = model.GetViewClearRect();
        clear.OffsetRect(view.TopLeft());
        for (CWnd* arrow : Arrows()) {
            if (!arrow->IsWindowVisible()) continue;
            CRect over;
            EXPECT_FALSE(over.IntersectRect(clear, CRect(*app::ScreenRect(arrow->GetSafeHwnd()))))
                << "a scroll arrow stands where the label is shown";
        }
        auto shown = [&](CPoint p) { return clear.PtInRect(p) != FALSE; };
        int shownEdges = 0;
        ExpectClearFrame([](int x, int y) { return app::Screen()->PixelAt(x, y); }, label, [&](Side side) {
            const bool across = side == Side::Top || side == Side::Bottom;
            const long edge = side == Side::Left ? label.left : side == Side::Top ? label.top
                            : side == Side::Right ? label.right - 1 : label.bottom - 1;
            std::vector<int> places;
            const long corner = Corner(frame, label);
            for (int place : across ? Places(label.left, label.right, corner) : Places(label.top, label.bottom, corner)) {
                const CPoint p = across ? CPoint(place, edge) : CPoint(edge, place);
                const CPoint in = across ? CPoint(place, side == Side::Top ? edge + 8 : edge - 8)
                                         : CPoint(side == Side::Left ? edge + 8 : edge - 8, place);
                if (shown(p) && shown(in)) places.push_back(place);
            }
            shownEdges += !places.empty();
            return places;
        });
        EXPECT_GE(shownEdges, 2) << "the screen shows no corner of the label";
    }
};

TEST_P(FitInsideTheFrame, NothingPrintsOnTheFrameLine) {
    const LabelCase& c = GetParam();
    OpenTheLabel(c);
    VInterface& model = *GetEditorVInterface();
    ASSERT_EQ(model.GetLabelObjectCount(), 1);
    auto* text = dynamic_cast<VDrawRichText*>(model.GetHeadObject());
    ASSERT_NE(text, nullptr);
    const CSize label = LabelSize();
    FromMenu({TapOn(OVMainMenu::kLabelButton1), TapOn(c.frame), TapOn(IDOK)});
    Drag(text, CSize(label.cx * 3 / 4, 0));
    screen_.Run(TapOn(OVNavPanel::kObjectButtonId));
    Settle();
    Play({TapOn(OVListBox::kFirstButtonId + 1), Type(app::FromUtf8(c.barcode).Str()), TapOn(IDOK)},
         [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
    Settle();
    VDrawObj* barcode = model.GetSelectedObjects();
    ASSERT_NE(barcode, text);
    Drag(barcode, CSize(label.cx, label.cy));
    const CRect bars = model.GetObjectBoundingRectWithPen(barcode, 0);
    EXPECT_GT(bars.right, label.cx * 9 / 10) << "the barcode was not dragged to the edge";
    EXPECT_GT(bars.bottom, label.cy * 9 / 10) << "the barcode was not dragged to the edge";
    // Fitted by its box, the text still fits its box.
    EXPECT_EQ(text->Text().frame[0], 1);
    EXPECT_EQ(text->Text().frame[4], 1);

    const auto page = Print();
    ASSERT_TRUE(page);
    {
        SCOPED_TRACE("the page");
        // The label on the page: its frame is its outermost ink.
        const CRect printed = PageInk(*page);
        const auto pixels = [&](int x, int y) { return page->PixelAt(x, y); };
        const long corner = Corner(c.frame, printed);
        const CRect inside = ExpectClearFrame(pixels, printed, [&](Side side) {
            return side == Side::Top || side == Side::Bottom ? Places(printed.left, printed.right, corner)
                                                             : Places(printed.top, printed.bottom, corner);
        });
        // Round the corners too nothing touches the frame.
        const int line = int(std::max({inside.left - printed.left, inside.top - printed.top,
                                       printed.right - inside.right, printed.bottom - inside.bottom}));
        const OutsideIn frame = ReadFromOutside(pixels, printed);
        EXPECT_LE(frame.Deepest(), line + 1) << "ink lies on the frame's line or against it";
        // The text prints whole: every word of it reads.
        const std::vector<testsupport::OcrWord> words = WordsIn(*page, inside, frame);
        std::istringstream wanted(c.text);
        for (std::string word; wanted >> word;)
            EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const auto& w) { return w.text == word; }))
                << "\"" << word << "\" not read in \"" << testsupport::Joined(words) << "\"";
        const auto read = barcode_test_support::ZbarResults(lastPrinted_);
        EXPECT_TRUE(barcode_test_support::Contains(read, "CODE-128", c.barcode))
            << barcode_test_support::Describe(read);
    }

    // The screen, zoomed in until a dot shows, at the label's bottom right
    // corner where the bars stand and at its top left where the text does.
    ZoomInToTheDots();
    const std::vector<CWnd*> arrows = Arrows();
    for (const auto& corner : {std::pair("bottom right", std::vector{arrows[2], arrows[3]}),
                               std::pair("top left", std::vector{arrows[0], arrows[1]})}) {
        SCOPED_TRACE(corner.first);
        ScrollAllTheWay(corner.second);
        ExpectClearFrameOnTheScreen(c.frame);
    }
}

constexpr UINT kRect = PopupLabelFrame::kRectId;
constexpr UINT kRounded = PopupLabelFrame::kRoundedId;

INSTANTIATE_TEST_SUITE_P(
    Labels, FitInsideTheFrame,
    ::testing::Values(
        LabelCase{"Voltage", kRect, {4000, 2000}, false, {0, 0, 4000, 500}, "400 V", true, 150, "LP4711"},
        LabelCase{"Shipping", kRect, {1000, 1000}, false, {0, 0, 1000, 400}, "Shipping\r\nDepartment", false, 12,
                  "A1"},
        LabelCase{"AutomaticLength", kRect, {4000, 2000}, true, {0, 0, 4000, 500}, "400 V", true, 150, "LP4711"},
        LabelCase{"RoundedVoltage", kRounded, {4000, 2000}, false, {0, 0, 4000, 500}, "400 V", true, 150, "LP4711"},
        LabelCase{"RoundedShipping", kRounded, {1000, 1000}, false, {0, 0, 1000, 250}, "Shipping\r\nDepartment",
                  false, 12, "A1"},
        LabelCase{"RoundedAutomaticLength", kRounded, {4000, 2000}, true, {0, 0, 4000, 500}, "400 V", true, 150,
                  "LP4711"}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

}  // namespace fit_inside_frame_end_to_end_test
