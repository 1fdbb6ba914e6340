/*
 * Extends the plain SIZE with arithmetic that works on width and height separately; the binary
 * operators change a by-value copy through the compound ones.
 */
#pragma once
// CSize: a width and height (cx, cy) with the usual arithmetic.
#include "app/win_types.h"

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int width, int height) : SIZE{width, height} {}
    CSize(const SIZE& size) : SIZE(size) {}
    // Explicit, so a point is not silently taken as a size; x becomes the width.
    explicit CSize(const POINT& point) : SIZE{point.x, point.y} {}

    CSize& operator+=(const SIZE& other) {
        cx += other.cx;
        cy += other.cy;
        return *this;
    }
    CSize& operator-=(const SIZE& other) {
        cx -= other.cx;
        cy -= other.cy;
        return *this;
    }
    CSize operator-() const { return CSize(-cx, -cy); }
    friend CSize operator+(CSize a, const SIZE& b) { return a += b; }
    friend CSize operator-(CSize a, const SIZE& b) { return a -= b; }
    friend bool operator==(const CSize& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
};
