/*
 * Adds value-style arithmetic to the plain RECT without adding data. Tests, moves and overlaps in
 * CRect forward to the global function of the same name with the object itself as the rectangle,
 * and the operators are built on those members. The member overloads and the deflating calls
 * reduce to a few basic forms, so a change to one of these reaches all that depend on it. The
 * helpers at the end carry values to and from the drawing layer.
 */
#pragma once
// CRect: a rectangle (left, top, right, bottom) in pixels with the usual
// tests and arithmetic, and the plain functions on RECT that it is built on.
// Left and top lie inside the rectangle, right and bottom just outside, so
// Width() = right - left and a rectangle with no width or height is empty.
#include "app/cpoint.h"
#include "app/csize.h"
#include "app/win_types.h"
#include "platform/gdi/types.h"

// Functions on RECT; each returns FALSE for a null pointer.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT to, LPCRECT from);
BOOL IsRectEmpty(LPCRECT rect);
BOOL EqualRect(LPCRECT a, LPCRECT b);
BOOL PtInRect(LPCRECT rect, POINT point);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
// The overlap of a and b; empty (all zero) and FALSE when they do not overlap.
BOOL IntersectRect(LPRECT out, LPCRECT a, LPCRECT b);
// The smallest rectangle holding both; an empty one counts for nothing.
BOOL UnionRect(LPRECT out, LPCRECT a, LPCRECT b);

class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rect) : RECT(rect) {}
    // A null pointer gives the all-zero rectangle instead of being read.
    CRect(LPCRECT rect) : RECT(rect ? *rect : RECT{}) {}
    // The far corner is derived: point (10, 20) with size (30, 40) gives 10, 20, 40, 60.
    CRect(const POINT& topLeft, const SIZE& size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(const POINT& topLeft, const POINT& bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Points at this object itself, so a function given it writes straight into the rectangle.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Negative when right is less than left: left 30 and right 10 give -20.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the fraction toward zero, so left 10 and right 15 give x = 12.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // The leading :: is needed, since the member's name hides the global function inside the
    // class.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than being empty: 5, 5, 5, 5 is empty but not null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
    BOOL EqualRect(LPCRECT other) const { return ::EqualRect(this, other); }

    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT from) { ::CopyRect(this, from); }
    void NormalizeRect();

    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT by) { OffsetRect(by.x, by.y); }
    void OffsetRect(SIZE by) { OffsetRect(by.cx, by.cy); }
    // Shifts by the distance to the target, which keeps the width: left 10, right 30 moved to 25
    // becomes 25 and 45.
    void MoveToX(int x) { OffsetRect(x - left, 0); }
    void MoveToY(int y) { OffsetRect(0, y - top); }
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }

    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void InflateRect(SIZE by) { InflateRect(by.cx, by.cy); }
    // Each field is an amount for its own side, not a coordinate; `by` is read unchecked and must
    // not be null.
    void InflateRect(LPCRECT by) { InflateRect(by->left, by->top, by->right, by->bottom); }
    void InflateRect(int l, int t, int r, int b);
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE by) { InflateRect(-by.cx, -by.cy); }
    void DeflateRect(LPCRECT by) { InflateRect(-by->left, -by->top, -by->right, -by->bottom); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }

    CRect& operator=(const RECT& rect) {
        RECT::operator=(rect);
        return *this;
    }
    CRect& operator+=(POINT by) {
        OffsetRect(by);
        return *this;
    }
    CRect& operator+=(SIZE by) {
        OffsetRect(by);
        return *this;
    }
    CRect& operator-=(POINT by) {
        OffsetRect(-by.x, -by.y);
        return *this;
    }
    CRect& operator-=(SIZE by) {
        OffsetRect(-by.cx, -by.cy);
        return *this;
    }
    // A rectangle operand grows the sides, while a point or size operand moves the whole.
    CRect& operator+=(LPCRECT by) {
        InflateRect(by);
        return *this;
    }
    CRect& operator-=(LPCRECT by) {
        DeflateRect(by);
        return *this;
    }
    // The copy keeps the old value as an input separate from the output. 0, 0, 10, 10 with 5, 5,
    // 20, 20 leaves 5, 5, 10, 10.
    CRect& operator&=(const RECT& other) {
        CRect a(*this);
        IntersectRect(a, &other);
        return *this;
    }
    CRect& operator|=(const RECT& other) {
        CRect a(*this);
        UnionRect(a, &other);
        return *this;
    }
    // The left operand is taken by value, so the caller's rectangle stays unchanged.
    friend CRect operator+(CRect r, POINT by) { return r += by; }
    friend CRect operator+(CRect r, SIZE by) { return r += by; }
    friend CRect operator-(CRect r, POINT by) { return r -= by; }
    friend CRect operator-(CRect r, SIZE by) { return r -= by; }
    friend CRect operator&(CRect a, const RECT& b) { return a &= b; }
    friend CRect operator|(CRect a, const RECT& b) { return a |= b; }
    friend bool operator==(const CRect& a, const RECT& b) { return ::EqualRect(&a, &b); }
};

namespace app {

// Between the framework's values and the drawing layer's.
inline platform::gdi::Rect ToGdi(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
inline platform::gdi::Point ToGdi(const POINT& p) { return {p.x, p.y}; }
inline platform::gdi::Size ToGdi(const SIZE& s) { return {s.cx, s.cy}; }
inline CRect FromGdi(const platform::gdi::Rect& r) { return CRect(r.left, r.top, r.right, r.bottom); }
inline CPoint FromGdi(const platform::gdi::Point& p) { return CPoint(p.x, p.y); }
inline CSize FromGdi(const platform::gdi::Size& s) { return CSize(s.cx, s.cy); }

}  // namespace app
