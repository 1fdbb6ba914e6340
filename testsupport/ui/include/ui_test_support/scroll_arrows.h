#pragma once
// The editor's four scroll arrows as a person sees them over the label view:
// whether each arrow's pixels stand on the screen (the screen with the
// arrows against the screen with them hidden a moment), and which ways the
// label runs past the view's edges, read from the pixels too: the label's
// sheet covers that edge's line of the screen. Nothing of the view's own
// reckoning of the label's size is asked, so a view that scrolls over more
// than it draws is caught.
// For the tests by taps of every program on the editor's label panel.
//
//   screen.Run(TapOn(OVPanelTools::kZoomOutId));
//   ui_test_support::ExpectScrollArrowsAsTheViewShows(screen, *main->LabelArea()->LabelPanel());
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "app/cwnd.h"
#include "app/screen_surface.h"
#include "app/window_api.h"
#include "display/headless_screen.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/tool_windows.h"
#include "renderbase/vinterface.h"

namespace ui_test_support {

// What the label view paints where there is no label, and the line it
// draws round the label's sheet.
constexpr COLORREF kLabelViewBackground = RGB(200, 200, 200);
constexpr COLORREF kLabelSheetEdge = RGB(128, 128, 128);

enum ScrollSide { kRight, kLeft, kUp, kDown };
constexpr const char* kScrollSideNames[] = {"right", "left", "up", "down"};

struct ScrollArrowsSeen {
    std::array<bool, 4> shown{};      // the arrow's pixels are on the screen
    std::array<bool, 4> labelPast{};  // the label runs past the view's edge on that side
    std::array<bool, 4> labelUnder{};  // the label is drawn where the shown arrow stands
    bool wholeAcross = false, wholeDown = false;
    // The part of the view the label's sheet covers on the screen (screen
    // pixels), the arrows hidden: the columns and rows nearly all of whose
    // pixels inside the view are not its background, so that a selection's
    // dotted frame beside the sheet does not count.
    CRect sheet;
    bool WholeLabelInView() const { return wholeAcross && wholeDown; }
};

namespace detail {

inline std::vector<COLORREF> Pixels(display::HeadlessScreen& screen, const CRect& r) {
    std::vector<COLORREF> pixels;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) pixels.push_back(screen.Surface().PixelAt(x, y) & 0xFFFFFF);
    return pixels;
}

inline CRect SheetIn(display::HeadlessScreen& screen, const CRect& view) {
    std::vector<int> columns(view.Width()), rows(view.Height());
    for (int y = view.top; y < view.bottom; ++y)
        for (int x = view.left; x < view.right; ++x)
            if ((screen.Surface().PixelAt(x, y) & 0xFFFFFF) != kLabelViewBackground) {
                ++columns[x - view.left];
                ++rows[y - view.top];
            }
    // From the first to the last of the lines that nearly all are sheet.
    const auto span = [](const std::vector<int>& counts, int from) {
        const int most = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
        int first = -1, last = -1;
        for (int i = 0; i < int(counts.size()); ++i) {
            if (most == 0 || counts[i] * 10 < most * 9) continue;
            if (first < 0) first = i;
            last = i;
        }
        return first < 0 ? std::pair(from, from) : std::pair(from + first, from + last + 1);
    };
    const auto [left, right] = span(columns, view.left);
    const auto [top, bottom] = span(rows, view.top);
    return CRect(left, top, right, bottom);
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
    seen.sheet = detail::SheetIn(screen, detail::ScreenRectOf(*view));
    for (int i = 0; i < 4; ++i) seen.shown[i] = detail::Pixels(screen, detail::ScreenRectOf(*arrows[i])) != with[i];
    // The label runs past an edge of the view where its face covers that
    // edge's line of pixels. A label that only reaches the edge, fitting the
    // view exactly, shows its edge line there instead, a mark of the editor
    // (a handle's corner) at most standing on it. Where an arrow stands the
    // label is drawn clear of it: the edge is then the line just inside the
    // arrow.
    const CRect v = detail::ScreenRectOf(*view);
    std::array<CRect, 4> a;
    for (int i = 0; i < 4; ++i) a[i] = detail::ScreenRectOf(*arrows[i]);
    const CRect edges[] = {
        seen.shown[kRight] ? CRect(a[kRight].left - 1, v.top, a[kRight].left, v.bottom)
                           : CRect(v.right - 1, v.top, v.right, v.bottom),
        seen.shown[kLeft] ? CRect(a[kLeft].right, v.top, a[kLeft].right + 1, v.bottom)
                          : CRect(v.left, v.top, v.left + 1, v.bottom),
        seen.shown[kUp] ? CRect(v.left, a[kUp].bottom, v.right, a[kUp].bottom + 1)
                        : CRect(v.left, v.top, v.right, v.top + 1),
        seen.shown[kDown] ? CRect(v.left, a[kDown].top - 1, v.right, a[kDown].top)
                          : CRect(v.left, v.bottom - 1, v.right, v.bottom)};
    for (int i = 0; i < 4; ++i) {
        // What the arrow's hiding shows under it: the label, where it is
        // not kept clear of the arrow.
        if (seen.shown[i]) {
            for (COLORREF pixel : detail::Pixels(screen, a[i])) seen.labelUnder[i] |= pixel != kLabelViewBackground;
        }
        int face = 0, edge = 0;
        for (COLORREF pixel : detail::Pixels(screen, edges[i])) {
            if (pixel == kLabelSheetEdge)
                ++edge;
            else if (pixel != kLabelViewBackground)
                ++face;
        }
        seen.labelPast[i] = face > edge;
    }
    seen.wholeAcross = !seen.labelPast[kRight] && !seen.labelPast[kLeft];
    seen.wholeDown = !seen.labelPast[kUp] && !seen.labelPast[kDown];
    for (int i = 0; i < 4; ++i)
        if (wasVisible[i]) arrows[i]->ShowWindow(SW_SHOWNA);
    screen.RunUntilIdle();
    return seen;
}

// The arrow of each side exactly while the label runs past that side's
// edge. Returns what it saw.
inline ScrollArrowsSeen ExpectScrollArrowsAsTheViewShows(display::HeadlessScreen& screen, OVPanelLabel& panel) {
    const ScrollArrowsSeen seen = SeeScrollArrows(screen, panel);
    for (int i = 0; i < 4; ++i) {
        if (seen.labelPast[i]) {
            EXPECT_TRUE(seen.shown[i]) << "no " << kScrollSideNames[i] << " arrow while the label runs past that edge";
        } else {
            EXPECT_FALSE(seen.shown[i]) << "the " << kScrollSideNames[i] << " arrow stands with nothing of the label past it";
        }
    }
    return seen;
}

}  // namespace ui_test_support
