#pragma once
// CPoint: a point (x, y) with the usual arithmetic; a point minus a point is
// the size between them.
#include "app/csize.h"
#include "app/win_types.h"

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int x0, int y0) : POINT{x0, y0} {}
    CPoint(const POINT& point) : POINT(point) {}
    explicit CPoint(const SIZE& size) : POINT{size.cx, size.cy} {}
    // From a mouse message's lParam: x in the low word, y in the high word,
    // each signed, so points left of or above a window stay negative.
    explicit CPoint(LPARAM packed) : POINT{SHORT(LOWORD(std::uintptr_t(packed))), SHORT(HIWORD(std::uintptr_t(packed)))} {}

    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    void Offset(const POINT& by) { Offset(by.x, by.y); }
    void Offset(const SIZE& by) { Offset(by.cx, by.cy); }
    void SetPoint(int x0, int y0) {
        x = x0;
        y = y0;
    }

    CPoint& operator+=(const SIZE& by) {
        Offset(by);
        return *this;
    }
    CPoint& operator-=(const SIZE& by) {
        Offset(-by.cx, -by.cy);
        return *this;
    }
    CPoint& operator+=(const POINT& by) {
        Offset(by);
        return *this;
    }
    CPoint& operator-=(const POINT& by) {
        Offset(-by.x, -by.y);
        return *this;
    }
    CPoint operator-() const { return CPoint(-x, -y); }
    friend CPoint operator+(CPoint a, const SIZE& b) { return a += b; }
    friend CPoint operator-(CPoint a, const SIZE& b) { return a -= b; }
    friend CPoint operator+(CPoint a, const POINT& b) { return a += b; }
    friend CSize operator-(const CPoint& a, const POINT& b) { return CSize(a.x - b.x, a.y - b.y); }
    friend bool operator==(const CPoint& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
};
