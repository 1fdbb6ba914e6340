#pragma once
// The editor's four scroll arrows as a person sees them over the label view:
// whether each arrow's pixels stand on the screen (the screen with the
// arrows against the screen with them hidden a moment), whether the whole
// label is in view (the label, sized as its record gives it, at the view's
// zoom is no larger than the view), and which ways it runs past the view's edges (the label's pixels
// cover that edge's line of the screen while it is larger than the view).
// For the tests by taps of every program on the editor's label panel.
//
//   screen.Run(TapOn(OVPanelTools::kZoomOutId));
//   ui_test_support::ExpectScrollArrowsAsTheViewShows(screen, *main->LabelArea()->LabelPanel());
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/cwnd.h"
#include "app/screen_surface.h"
#include "app/window_api.h"
#include "display/headless_screen.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/tool_windows.h"
#include "renderbase/view_geometry.h"
#include "renderbase/view_transform.h"
#include "renderbase/vinterface.h"

namespace ui_test_support {

// What the label view paints where there is no label.
constexpr COLORREF kLabelViewBackground = RGB(200, 200, 200);

enum ScrollSide { kRight, kLeft, kUp, kDown };
constexpr const char* kScrollSideNames[] = {"right", "left", "up", "down"};

struct ScrollArrowsSeen {
    std::array<bool, 4> shown{};      // the arrow's pixels are on the screen
    std::array<bool, 4> labelPast{};  // the label runs past the view's edge on that side
    bool wholeAcross = false, wholeDown = false;
    bool WholeLabelInView() const { return wholeAcross && wholeDown; }
};

namespace detail {

inline std::vector<COLORREF> Pixels(display::HeadlessScreen& screen, const CRect& r) {
    std::vector<COLORREF> pixels;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) pixels.push_back(screen.Surface().PixelAt(x, y) & 0xFFFFFF);
    return pixels;
}

inline CRect ScreenRectOf(CWnd& window) {
    const auto r = app::ScreenRect(window.GetSafeHwnd());
    return r ? CRect(*r) : CRect();
}

}  // namespace detail

// Reads the screen once everything pending has run; the arrows are left as
// the program had them.
inline ScrollArrowsSeen SeeScrollArrows(display::HeadlessScreen& screen, OVPanelLabel& panel) {
    screen.RunUntilIdle();
    ScrollArrowsSeen seen;
    CModelessIndividualZoomScroll* set = panel.ZoomScrollSet();
    VInterface* model = panel.Renderbase()->GetVInterface();
    CWnd* view = model ? model->GetParentWnd() : nullptr;
    if (!set || !view) {
        ADD_FAILURE() << "no label view";
        return seen;
    }
    CWnd* arrows[] = {set->m_pScrollRight, set->m_pScrollLeft, set->m_pScrollUp, set->m_pScrollDown};
    std::array<std::vector<COLORREF>, 4> with;
    std::array<bool, 4> wasVisible{};
    for (int i = 0; i < 4; ++i) {
        with[i] = detail::Pixels(screen, detail::ScreenRectOf(*arrows[i]));
        wasVisible[i] = arrows[i]->IsWindowVisible() != FALSE;
        if (wasVisible[i]) arrows[i]->ShowWindow(SW_HIDE);
    }
    screen.RunUntilIdle();
    for (int i = 0; i < 4; ++i) seen.shown[i] = detail::Pixels(screen, detail::ScreenRectOf(*arrows[i])) != with[i];
    const CRect v = detail::ScreenRectOf(*view);
    const CRect edges[] = {CRect(v.right - 1, v.top, v.right, v.bottom), CRect(v.left, v.top, v.left + 1, v.bottom),
                           CRect(v.left, v.top, v.right, v.top + 1), CRect(v.left, v.bottom - 1, v.right, v.bottom)};
    // A label that fits the view may touch its edges; one larger than the
    // view covers the edge it runs past. Its size comes from its record,
    // not from the size the view itself follows: its set width across and
    // length along, and a label of unlimited length at least as long as it
    // prints, turned as a landscape label is seen.
    CSize setSize;
    model->GetLabelSize(0, setSize, 0, 0, nullptr, 0);
    const long along = std::max(setSize.cy, model->GetPrintedLabelSize().cy);
    const CSize label =
        model->IsLabelPrinterPortrait(0, nullptr) ? CSize(setSize.cx, along) : CSize(along, setSize.cx);
    const double pixelsPerUnit =
        model->GetViewZoomFactor() * renderbase::ViewGeometry::kScreenPixelsPerInch / renderbase::kUnitsPerInch;
    seen.wholeAcross = std::lround(label.cx * pixelsPerUnit) <= v.Width();
    seen.wholeDown = std::lround(label.cy * pixelsPerUnit) <= v.Height();
    for (int i = 0; i < 4; ++i) {
        if (i == kRight || i == kLeft ? seen.wholeAcross : seen.wholeDown) continue;
        for (COLORREF pixel : detail::Pixels(screen, edges[i])) seen.labelPast[i] |= pixel != kLabelViewBackground;
    }
    for (int i = 0; i < 4; ++i)
        if (wasVisible[i]) arrows[i]->ShowWindow(SW_SHOWNA);
    screen.RunUntilIdle();
    return seen;
}

// No arrow while the whole label is in view; the arrow of each side that the
// label runs past. Returns what it saw.
inline ScrollArrowsSeen ExpectScrollArrowsAsTheViewShows(display::HeadlessScreen& screen, OVPanelLabel& panel) {
    const ScrollArrowsSeen seen = SeeScrollArrows(screen, panel);
    for (int i = 0; i < 4; ++i) {
        if (seen.WholeLabelInView()) {
            EXPECT_FALSE(seen.shown[i]) << "the " << kScrollSideNames[i] << " arrow stands over a label wholly in view";
        }
        if (seen.labelPast[i]) {
            EXPECT_TRUE(seen.shown[i]) << "no " << kScrollSideNames[i] << " arrow while the label runs past that edge";
        }
    }
    return seen;
}

}  // namespace ui_test_support
