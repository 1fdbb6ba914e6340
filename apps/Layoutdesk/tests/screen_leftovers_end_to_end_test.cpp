// What the label editor's screen shows round the objects on the whole
// printer, by taps: the size and rotate handles stand only round a selected
// object, not after Undo took it away, after a print, or after a zoom with
// nothing selected; at every zoom step a barcode's symbol lies inside its
// selection frame and the frame stands round it, and where the zoom gives a
// module a pixel or more its modules have hard edges, and read where they
// are whole pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/screen_surface.h"
#include "app/window_api.h"
#include "barcode_test_support/picture_readers.h"
#include "barcode_test_support/screen_modules.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/panel_object.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/tool_windows.h"
#include "renderbase/view_window.h"
#include "renderbase/vinterface.h"
#include "testsupport/temp_folder.h"

namespace screen_leftovers_end_to_end_test {

using namespace display::steps;
using layoutdesk_test::InkBox;
using layoutdesk_test::IsInk;

class ScreenLeftovers : public layoutdesk_test::EndToEndTest {
protected:
    void TapOnControl(int id) {
        screen_.Run(TapOn(id));
        Settle();
    }
    CModelessIndividualMoveSize& Handles() { return *window_->LabelArea()->LabelPanel()->MoveSizeSet(); }
    // The handle windows that show.
    std::vector<std::string> ShownHandles() {
        const struct {
            const char* name;
            CWnd* window;
        } handles[] = {{"rotate", Handles().m_pRotate},
                       {"resize", Handles().m_pResize},
                       {"stretch right", Handles().m_pStretchRight},
                       {"stretch down", Handles().m_pStretchDown}};
        std::vector<std::string> shown;
        for (const auto& h : handles)
            if (h.window->GetSafeHwnd() && IsWindowVisible(h.window->m_hWnd)) shown.push_back(h.name);
        return shown;
    }
    // The object's box on the screen.
    static CRect OnScreen(VDrawObj* object) {
        VInterface* model = GetEditorVInterface();
        CRect box = model->GetObjectBoundingRectWithPen(object, 0);
        POINT corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
        model->LogToDevice(corners, 2);
        CPoint topLeft(corners[0]), bottomRight(corners[1]);
        model->GetParentWnd()->ClientToScreen(&topLeft);
        model->GetParentWnd()->ClientToScreen(&bottomRight);
        return CRect(topLeft, bottomRight);
    }
    // A tap on the label view's grey beside the label.
    void TapBesideTheLabel() {
        const CRect view(*app::ScreenRect(GetEditorVInterface()->GetParentWnd()->m_hWnd));
        screen_.Tap(view.left + 4, view.bottom - 4);
        Settle();
    }
    // A Code 128 barcode on a new Custom Label through Add Object >
    // Barcode, selected, with the size handles on round it.
    void BarcodeWithHandles() {
        StartLabelType(u"Custom Label", {});
        AddBarcode(BarcodeSteps(kCode128Place, u"ABC123"));
        ASSERT_EQ(GetEditorVInterface()->GetSelectionCount(), 1);
        TapOnControl(OVPanelTools::kSizeId);
        ASSERT_FALSE(ShownHandles().empty());
    }
    // A barcode of the popup's symbology at `place` on a new Custom Label
    // through Add Object > Barcode, selected.
    VDrawObj* NewBarcode(int place, const std::u16string& data) {
        if (!window_->OnHomePage()) Home();
        StartLabelType(u"Custom Label", {});
        PlayWithoutQuit({TapOn(OVListBox::kFirstButtonId + place), Type(data), TapOn(IDOK)},
                        [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
        Settle();
        VInterface* model = GetEditorVInterface();
        EXPECT_EQ(model->GetSelectionCount(), 1);
        return model->GetSelectedObjects();
    }
    // Runs `look` as the label stands, then at each step of Zoom In as far
    // as it goes and then of Zoom Out as far as it goes: until the button is
    // disabled or the zoom stays as it was.
    void AtEveryZoomStep(const std::function<void(const std::string& step)>& look) {
        VInterface* model = GetEditorVInterface();
        look("as added");
        for (const auto& [button, name] : {std::pair{OVPanelTools::kZoomInId, "Zoom In"},
                                           std::pair{OVPanelTools::kZoomOutId, "Zoom Out"}}) {
            for (int step = 1; IsWindowEnabled(app::FindControl(nullptr, button)); ++step) {
                ASSERT_LE(step, 20) << name << " never stops";
                const double zoom = model->GetViewZoomFactor();
                TapOnControl(button);
                if (model->GetViewZoomFactor() == zoom) break;
                look(std::string(name) + " " + std::to_string(step));
            }
        }
    }
    // A handle shows only round the one selected object: each one that
    // shows stands by the selection's box.
    void ExpectHandlesOnlyRoundTheSelection() {
        VInterface* model = GetEditorVInterface();
        if (model->GetSelectionCount() != 1) {
            EXPECT_EQ(ShownHandles(), std::vector<std::string>{}) << "nothing is selected";
            return;
        }
        CRect near = OnScreen(model->GetSelectedObjects());
        near.InflateRect(60, 60);
        for (CWnd* handle : {static_cast<CWnd*>(Handles().m_pRotate), static_cast<CWnd*>(Handles().m_pResize),
                             static_cast<CWnd*>(Handles().m_pStretchRight), static_cast<CWnd*>(Handles().m_pStretchDown)}) {
            if (!IsWindowVisible(handle->m_hWnd)) continue;
            const CRect at(*app::ScreenRect(handle->m_hWnd));
            CRect both;
            EXPECT_TRUE(both.IntersectRect(&at, &near)) << "a handle away from the selection";
        }
    }
};

// The screen round `part`, a quiet zone's room on every side, each pixel a
// square of `times` pixels, written as a PNG at `path`.
std::filesystem::path Enlarged(CRect part, int times, const std::filesystem::path& path) {
    part.InflateRect(20, 20);
    auto picture = platform::gdi::DeviceContext::CreateImage(part.Width() * times, part.Height() * times);
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) {
            const int left = (x - part.left) * times, top = (y - part.top) * times;
            picture->FillSolidRect({left, top, left + times, top + times}, app::Screen()->PixelAt(x, y));
        }
    EXPECT_TRUE(picture->WritePng(path));
    return path;
}

// The barcode's handles go with it however it stops being selected: Undo
// takes the barcode away, a print leaves the object panel showing, a tap
// beside the label deselects and a zoom follows.
TEST_F(ScreenLeftovers, NoHandleStaysWhereNoObjectIsSelected) {
    const struct {
        const char* name;
        std::function<void()> then;
    } cases[] = {
        {"a print",
         [this] {
             EXPECT_TRUE(Print());
             Settle();
         }},
        {"zoom in and out with nothing selected",
         [this] {
             TapBesideTheLabel();
             ASSERT_EQ(GetEditorVInterface()->GetSelectionCount(), 0);
             TapOnControl(OVPanelTools::kZoomInId);
             ExpectHandlesOnlyRoundTheSelection();
             TapOnControl(OVPanelTools::kZoomOutId);
         }},
        {"zoom in and out with the barcode selected",
         [this] {
             TapOnControl(OVPanelTools::kZoomInId);
             ExpectHandlesOnlyRoundTheSelection();
             TapOnControl(OVPanelTools::kZoomOutId);
         }},
        // Last: the label it leaves is empty, and goes home unasked.
        {"Undo of the added barcode", [this] { TapOnControl(OVPanelTools::kUndoId); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_->OnHomePage()) Home();
        BarcodeWithHandles();
        c.then();
        ExpectHandlesOnlyRoundTheSelection();
    }
}

// The selected barcode at each step of Zoom In as far as it goes and then
// Zoom Out as far as it goes, read from the screen: no ink of the symbol
// outside the dotted selection frame, which stands one pixel outside the
// barcode's box, and the symbol in the middle of the frame (its quiet zones
// alike on either side), across for a linear symbol and both ways for a
// QR Code. A symbol drawn at whole pixels per module and not brought to the
// frame's scale runs past the frame or sits off its middle.
TEST_F(ScreenLeftovers, ABarcodeLiesInsideItsFrameAtEveryZoomStep) {
    NewLabelsPortrait();
    const struct {
        const char* name;
        int place;  // in the barcode popup's list of symbologies
        std::u16string data;
        bool square;
    } cases[] = {{"Code 128 nearly as wide as the label", 1, u"LP4711-ABCDEFGHIJKLMNOPQRST", false},
                 {"QR Code", 5, u"LP4711-ABC", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VDrawObj* barcode = NewBarcode(c.place, c.data);
        ASSERT_NE(barcode, nullptr);
        VInterface* model = GetEditorVInterface();
        auto expectInsideTheFrame = [&](const std::string& step) {
            SCOPED_TRACE(step + ", zoom " + std::to_string(model->GetViewZoomFactor()));
            const CRect view(*app::ScreenRect(model->GetParentWnd()->m_hWnd));
            auto pixel = [](int x, int y) { return app::Screen()->PixelAt(x, y); };
            const CRect box = OnScreen(barcode);
            CRect frame = box;
            frame.InflateRect(1, 1);
            // The frame's top line is there, dotted, where it is visible.
            int dots = 0, visible = 0;
            for (int x = std::max(frame.left, view.left); x < std::min(frame.right, view.right); ++x, ++visible)
                if (IsInk(pixel(x, frame.top))) ++dots;
            ASSERT_GT(visible, 0);
            EXPECT_GT(dots, visible / 3) << "no frame at the barcode's box";
            // Nothing of the symbol outside the frame.
            CRect around = frame;
            around.InflateRect(30, 30);
            around.IntersectRect(&around, &view);
            int outside = 0;
            for (int y = around.top; y < around.bottom; ++y)
                for (int x = around.left; x < around.right; ++x)
                    if (!frame.PtInRect(CPoint(x, y)) && IsInk(pixel(x, y))) ++outside;
            EXPECT_EQ(outside, 0) << "ink outside the frame";
            // The symbol in the frame's middle.
            CRect inside = box;
            inside.IntersectRect(&inside, &view);
            const CRect ink = InkBox(inside, pixel);
            ASSERT_FALSE(ink.IsRectEmpty());
            EXPECT_LE(std::abs((ink.left - box.left) - (box.right - ink.right)), 2)
                << "symbol " << ink.left << ".." << ink.right << " in the box " << box.left << ".." << box.right;
            if (c.square) {
                EXPECT_LE(std::abs((ink.top - box.top) - (box.bottom - ink.bottom)), 2)
                    << "symbol " << ink.top << ".." << ink.bottom << " in the box " << box.top << ".." << box.bottom;
            }
        };
        AtEveryZoomStep(expectInsideTheFrame);
    }
}

// A selected Code 39 and QR Code at each zoom step where a module measures a
// pixel or more on the screen, read from the screen: the symbol's modules
// are pure black and white. Where whole pixels a module, rounded down, keep
// the symbol within a module or 4% of its printed width, each module of one
// width is as wide as the others (a Code 39's bars and spaces of two widths
// only, a QR Code's modules cells of one colour on a grid of 21 x 21) and
// ZXing and zbar read the data from the screenshot; elsewhere the symbol has
// its exact width and each bar and space lies within a pixel of its width in
// modules (read at a step of whole pixels), those of one width within a pixel
// of each other. A symbol scaled to the zoom from whole pixels at another
// scale gives grey edges and bars of three or four widths; whole pixels at a
// pixel and a half a module show it a third narrower than it prints.
TEST_F(ScreenLeftovers, SymbolsHaveHardEdgedModulesWhereTheZoomAllows) {
    const struct {
        const char* name;
        int place;  // in the barcode popup's list of symbologies
        std::u16string data;
        std::string zxing, zbar;  // the readers' names of the symbology
        bool matrix;
    } cases[] = {{"Code 39", 0, u"ABC123", "Code39", "CODE-39", false},
                 {"QR Code", 5, u"LP4711-ABC", "QRCode", "QR-Code", true}};
    constexpr int kQrModules = 21;  // a version 1 symbol
    constexpr std::size_t kCode39Runs = 8 * 10 - 1;  // *ABC123*: 9 bars and spaces a character, a space between
    testsupport::TempFolder folder("hard-edged-symbols");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* barcode = dynamic_cast<VDrawBarCode*>(NewBarcode(c.place, c.data));
        ASSERT_NE(barcode, nullptr);
        VInterface* model = GetEditorVInterface();
        int shown = 0;
        // Along a QR Code's middle row of modules: the runs of one colour at
        // steps of the exact width, and the widths in modules a step of
        // whole pixels shows. The middle row at the exact width may be a
        // pixel off the ink's middle, which then shows the next row.
        struct Step {
            std::string name;
            double module;
            std::vector<std::vector<int>> runs;  // along the middle pixel row and those either side
        };
        std::vector<Step> exactSteps;
        std::vector<double> widths;
        AtEveryZoomStep([&](const std::string& step) {
            const double module = barcode->Barcode().xDimension * model->GetView()->MeasuredGeometry().Transform().Scale();
            if (module < 1) return;
            SCOPED_TRACE(step + ", a module " + std::to_string(module) + " pixels");
            ++shown;
            auto pixel = [](int x, int y) { return app::Screen()->PixelAt(x, y); };
            CRect box = OnScreen(barcode);
            const CRect view(*app::ScreenRect(model->GetParentWnd()->m_hWnd));
            box.IntersectRect(&box, &view);
            const CRect ink = InkBox(box, pixel);
            ASSERT_FALSE(ink.IsRectEmpty());
            // The runs of one colour along a row of the symbol.
            auto runs = [&](int y) {
                std::vector<int> lengths{1};
                for (int x = ink.left + 1; x < ink.right; ++x)
                    if (pixel(x, y) == pixel(x - 1, y)) ++lengths.back();
                    else lengths.push_back(1);
                return lengths;
            };
            // The symbol's rows: a QR Code's all, a Code 39's those of its
            // bars, alike the row with the most edges.
            std::vector<int> rows;
            if (c.matrix) {
                for (int y = ink.top; y < ink.bottom; ++y) rows.push_back(y);
            } else {
                int bars = ink.top;
                for (int y = ink.top; y < ink.bottom; ++y)
                    if (runs(y).size() > runs(bars).size()) bars = y;
                for (int y = ink.top; y < ink.bottom; ++y)
                    if (runs(y) == runs(bars)) rows.push_back(y);
                EXPECT_GT(int(rows.size()), ink.Height() / 2) << "bars as tall as the symbol's most";
            }
            int grey = 0;
            for (int y : rows)
                for (int x = ink.left; x < ink.right; ++x)
                    if (pixel(x, y) != platform::gdi::kBlack && pixel(x, y) != platform::gdi::kWhite) ++grey;
            EXPECT_EQ(grey, 0) << "pixels neither black nor white among the modules";
            const int middle = c.matrix ? ink.top + ink.Height() / 2 : rows.front();
            const std::vector<int> across = runs(middle);
            const bool whole = barcode_test_support::WholePixelsKeepTheWidth(module, ink.Width() / module);
            if (!c.matrix) {
                // A Code 39's bars and spaces are narrow, a module, or wide,
                // `ratio` modules: whole pixels too only where the ratio
                // times the pixels a module is whole, else within a pixel.
                const double pixels = whole ? std::floor(module) : module, ratio = barcode->Barcode().ratio;
                const bool uniform = whole && std::floor(ratio * pixels) == ratio * pixels;
                std::vector<double> code39;
                for (int run : across) code39.push_back(run < (1 + ratio) / 2 * pixels ? 1.0 : ratio);
                EXPECT_EQ(across.size(), kCode39Runs);
                EXPECT_EQ(barcode_test_support::UnevenRuns(across, code39, pixels, uniform), "")
                    << ::testing::PrintToString(across);
                if (!uniform) return;
            } else if (!whole) {
                exactSteps.push_back({step, module, {across, runs(middle - 1), runs(middle + 1)}});
                return;
            } else {
                widths.clear();
                for (int run : across) widths.push_back(run / std::floor(module));
                ASSERT_EQ(ink.Width() % kQrModules, 0) << ink.Width() << " pixels across";
                EXPECT_EQ(ink.Height(), ink.Width());
                const int size = ink.Width() / kQrModules;
                int mixed = 0;
                for (int y = ink.top; y < ink.bottom; ++y)
                    for (int x = ink.left; x < ink.right; ++x)
                        if (pixel(x, y) != pixel(ink.left + (x - ink.left) / size * size,
                                              ink.top + (y - ink.top) / size * size))
                            ++mixed;
                EXPECT_EQ(mixed, 0) << "pixels unlike their module's, modules " << size << " pixels";
            }
            const auto shot = folder / (std::string(c.name) + " " + step + ".png");
            ASSERT_TRUE(app::Screen()->WritePng(shot));
            const auto zxing = barcode_test_support::ZxingResults(shot, "");
            EXPECT_TRUE(barcode_test_support::Contains(zxing, c.zxing, app::ToUtf8(c.data)))
                << barcode_test_support::Describe(zxing);
            // zbar finds a QR Code's corners only with more than a pixel a
            // module: it reads the symbol's part of the screen with each
            // pixel made a square of three.
            const auto zbar = barcode_test_support::ZbarResults(Enlarged(box, 3, folder / "enlarged.png"));
            EXPECT_TRUE(barcode_test_support::Contains(zbar, c.zbar, app::ToUtf8(c.data)))
                << barcode_test_support::Describe(zbar);
        });
        EXPECT_GE(shown, 3) << "zoom steps with a module of a pixel or more";
        if (!c.matrix) continue;
        ASSERT_FALSE(widths.empty()) << "no step of whole pixels a module";
        for (const Step& step : exactSteps)
            EXPECT_EQ(barcode_test_support::UnevenRunsOfAny(step.runs, widths, step.module), "")
                << step.name << ", a module " << step.module << " pixels: " << ::testing::PrintToString(step.runs.front())
                << " against " << ::testing::PrintToString(widths);
    }
}

}  // namespace screen_leftovers_end_to_end_test
