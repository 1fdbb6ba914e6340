// What the label editor's screen shows round the objects on the whole
// printer, by taps: the size and rotate handles stand only round a selected
// object, not after Undo took it away, after a print, or after a zoom with
// nothing selected; at every zoom step a barcode's symbol lies inside its
// selection frame and the frame stands round it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/screen_surface.h"
#include "app/window_api.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/panel_object.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/tool_windows.h"
#include "renderbase/vinterface.h"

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
        PlayWithoutQuit({TapOn(OVListBox::kFirstButtonId + 1), Type(u"ABC123"), TapOn(IDOK)},
                        [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
        Settle();
        ASSERT_EQ(GetEditorVInterface()->GetSelectionCount(), 1);
        TapOnControl(OVPanelTools::kSizeId);
        ASSERT_FALSE(ShownHandles().empty());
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
    const struct {
        const char* name;
        int place;  // in the barcode popup's list of symbologies
        std::u16string data;
        bool square;
    } cases[] = {{"Code 128 nearly as wide as the label", 1, u"LP4711-ABCDEFGHIJKLMNOPQRST", false},
                 {"QR Code", 5, u"LP4711-ABC", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_->OnHomePage()) Home();
        StartLabelType(u"Custom Label", {});
        PlayWithoutQuit({TapOn(OVListBox::kFirstButtonId + c.place), Type(c.data), TapOn(IDOK)},
                        [&] { screen_.Run(TapOn(PanelObject::kBarcodeId)); });
        Settle();
        VInterface* model = GetEditorVInterface();
        ASSERT_EQ(model->GetSelectionCount(), 1);
        VDrawObj* barcode = model->GetSelectedObjects();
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
        expectInsideTheFrame("as added");
        for (const auto& [button, name] : {std::pair{OVPanelTools::kZoomInId, "Zoom In"},
                                           std::pair{OVPanelTools::kZoomOutId, "Zoom Out"}}) {
            // As far as the button goes: until it is disabled or the zoom
            // stays as it was.
            for (int step = 1; IsWindowEnabled(app::FindControl(nullptr, button)); ++step) {
                ASSERT_LE(step, 20) << name << " never stops";
                const double zoom = model->GetViewZoomFactor();
                TapOnControl(button);
                if (model->GetViewZoomFactor() == zoom) break;
                expectInsideTheFrame(std::string(name) + " " + std::to_string(step));
            }
        }
    }
}

}  // namespace screen_leftovers_end_to_end_test
