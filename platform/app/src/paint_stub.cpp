/*
 * Answers the painting calls without drawing: contexts are null, while item heights and slider
 * positions are still worked out.
 */
#include <algorithm>
#include "control_painting.h"
namespace app {
LRESULT EraseBackground(HWND, HDC) { return TRUE; }
void PaintControl(HWND, HDC) {}
int ListItemHeight(HWND hwnd) { return WithWindow(hwnd, 16, [](WindowRecord& r) { return r.control.itemHeight ? r.control.itemHeight : 16; }); }
int SliderPositionAt(const ControlData& s, int width, int x) {
    const int margin = 8;
    const int span = std::max(1, width - 2 * margin);
    const int clamped = std::clamp(x - margin, 0, span);
    // Half the span rounds to the nearest step: width 116, range 0 to 10 and x 63 give (55 * 10 +
    // 50) / 100 = 6.
    return s.rangeMin + (clamped * (s.rangeMax - s.rangeMin) + span / 2) / span;
}
RECT SliderThumb(const ControlData&, int, int) { return RECT{}; }
}
// Validates the window, so that it does not keep asking to be painted.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) { if (paint) *paint = PAINTSTRUCT{}; ValidateRect(hwnd, nullptr); return nullptr; }
BOOL EndPaint(HWND, const PAINTSTRUCT*) { return TRUE; }
HDC GetDC(HWND) { return nullptr; }
int ReleaseDC(HWND, HDC) { return 1; }
