// The RECT functions under CRect.
#include "app/crect.h"

#include <algorithm>
#include <utility>

// Does the arithmetic on plain RECTs, whose right and bottom edges are exclusive. A null pointer
// gives FALSE, except in IsRectEmpty, where it counts as empty and gives TRUE. Intersection and
// union finish reading their inputs before they write, so the output may be one of the inputs.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT to, LPCRECT from) {
    if (!to || !from) return FALSE;
    *to = *from;
    return TRUE;
}

BOOL IsRectEmpty(LPCRECT rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL EqualRect(LPCRECT a, LPCRECT b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL PtInRect(LPCRECT rect, POINT point) {
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect) return FALSE;
    *rect = RECT{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

// Moves each edge outwards, so the width grows by twice dx: 10 wide with dx 2 becomes 14. Negative
// values shrink it.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect) return FALSE;
    *rect = RECT{rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

BOOL IntersectRect(LPRECT out, LPCRECT a, LPCRECT b) {
    if (!out || !a || !b) return FALSE;
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    // Rectangles that only touch don't intersect: 0 to 10 and 10 to 20 leave left and right both
    // at 10.
    if (IsRectEmpty(&r)) {
        SetRectEmpty(out);
        return FALSE;
    }
    *out = r;
    return TRUE;
}

BOOL UnionRect(LPRECT out, LPCRECT a, LPCRECT b) {
    if (!out || !a || !b) return FALSE;
    bool aEmpty = IsRectEmpty(a);
    bool bEmpty = IsRectEmpty(b);
    if (aEmpty && bEmpty) {
        SetRectEmpty(out);
        return FALSE;
    }
    // An empty rectangle adds nothing, so uniting 0, 0, 0, 0 with 5, 5, 9, 9 gives the second and
    // doesn't stretch it to the origin.
    if (aEmpty || bEmpty) {
        *out = aEmpty ? *b : *a;
        return TRUE;
    }
    *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    return TRUE;
}

void CRect::NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
}

void CRect::InflateRect(int l, int t, int r, int b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}
