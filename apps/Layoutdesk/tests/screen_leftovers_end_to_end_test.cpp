// What the label editor's screen shows round the objects on the whole
// printer, by taps: the size and rotate handles stand only round a selected
// object, not after Undo took it away, after a print, or after a zoom with
// nothing selected.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

}  // namespace screen_leftovers_end_to_end_test
