/*
 * Scales coordinates between the application's resolution and the screen's pixels, x by the two
 * widths and y by the two heights. SetScreenSize keeps the screen's size in two atomics that every
 * conversion reads afresh, so a new size affects only later conversions. The rectangle and point
 * forms change their argument in place and return it.
 */
#include "hostlayer/ce_resizer.h"

#include <atomic>

namespace {

std::atomic<int> screenWidth{800};
std::atomic<int> screenHeight{480};

// value * to / from, rounded to the nearest whole (halves away from zero).
int Scale(int value, int to, int from) {
    if (from <= 0) return value;
    // Widened first, as the product of two ints can overflow an int. With value 5, to 800 and from
    // 480 this gives (4000 + 240) / 480 = 8.
    const long long product = static_cast<long long>(value) * to;
    const long long half = from / 2;
    return static_cast<int>(product >= 0 ? (product + half) / from : -((-product + half) / from));
}

}  // namespace

void CEResizer::SetScreenSize(const CSize& size) {
    screenWidth.store(size.cx > 0 ? size.cx : 800);
    screenHeight.store(size.cy > 0 ? size.cy : 480);
}

CSize CEResizer::ScreenSize() { return CSize(screenWidth.load(), screenHeight.load()); }

int CEResizer::XToActual(int x) { return Scale(x, screenWidth.load(), AppResolution().cx); }
int CEResizer::YToActual(int y) { return Scale(y, screenHeight.load(), AppResolution().cy); }
int CEResizer::XToApp(int x) { return Scale(x, AppResolution().cx, screenWidth.load()); }
int CEResizer::YToApp(int y) { return Scale(y, AppResolution().cy, screenHeight.load()); }

CRect& CEResizer::ToActual(CRect& rect) {
    rect.SetRect(XToActual(rect.left), YToActual(rect.top), XToActual(rect.right), YToActual(rect.bottom));
    return rect;
}

CPoint& CEResizer::ToActual(CPoint& point) {
    point = CPoint(XToActual(point.x), YToActual(point.y));
    return point;
}

CRect& CEResizer::ToApp(CRect& rect) {
    rect.SetRect(XToApp(rect.left), YToApp(rect.top), XToApp(rect.right), YToApp(rect.bottom));
    return rect;
}

CPoint& CEResizer::ToApp(CPoint& point) {
    point = CPoint(XToApp(point.x), YToApp(point.y));
    return point;
}

// Fonts follow the vertical scale alone.
int CEResizer::FontSizeToActual(int tenthsOfPoint) { return YToActual(tenthsOfPoint); }
