/*
 * Draws a progress bar from a position kept within a range whose ends may come in either order.
 * Moves by SetPos, OffsetPos and StepIt all pass through SetPos, which clamps and repaints on a
 * change; Draw fills the width FilledRect computes.
 */
#include "widgetset/ce_progress_ctrl.h"

#include <algorithm>
#include <utility>

#include "drawing.h"

IMPLEMENT_DYNAMIC(CEProgressCtrl, CEStatic)

BOOL CEProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"Static", u"", style | WS_CHILD, rect, parent, id);
}

void CEProgressCtrl::SetRange32(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
    // The old position may lie outside the new range. The repaint that follows is needed even if
    // it does not move, since its share of the bar changes.
    SetPos(position_);
    Repaint();
}

void CEProgressCtrl::GetRange(int& lower, int& upper) const {
    lower = lower_;
    upper = upper_;
}

int CEProgressCtrl::SetPos(int position) {
    const int before = position_;
    position_ = std::clamp(position, std::min(lower_, upper_), std::max(lower_, upper_));
    if (position_ != before) Repaint();
    return before;
}

int CEProgressCtrl::OffsetPos(int delta) { return SetPos(position_ + delta); }

int CEProgressCtrl::SetStep(int step) { return std::exchange(step_, step); }

int CEProgressCtrl::StepIt() {
    // Stepping past the end starts again from the beginning.
    const int before = position_;
    const int next = position_ + step_;
    // With range 0 to 100, position 95 and step 10, next is 105 and the bar restarts at 5.
    SetPos(next > upper_ ? lower_ + (next - upper_) : next);
    return before;
}

CRect CEProgressCtrl::FilledRect() const {
    CRect inner;
    if (m_hWnd) GetClientRect(&inner);
    inner.DeflateRect(1, 1);
    if (upper_ == lower_ || inner.IsRectEmpty()) return CRect(inner.left, inner.top, inner.left, inner.bottom);
    const long long done = static_cast<long long>(position_) - lower_;
    // In a reversed range both differences are negative and cancel: from 100 to 0, position 75
    // fills -25 / -100, a quarter.
    return CRect(inner.left, inner.top, inner.left + int(done * inner.Width() / (static_cast<long long>(upper_) - lower_)),
                 inner.bottom);
}

void CEProgressCtrl::Draw(HDC dc) {
    if (!m_hWnd || !dc) return;
    CRect client;
    GetClientRect(&client);
    FillBackground(dc, client);
    widgetset::FillSolid(dc, FilledRect(), ForeColor());
    widgetset::Frame(dc, client, OutlineColor());
}
