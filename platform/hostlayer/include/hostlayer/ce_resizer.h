#pragma once
// The user interface is laid out on an 800 x 480 design screen; these
// convert design coordinates and font sizes to the real screen and back.
// The display layer tells the real size at start (800 x 480 until then).
#include "app/cpoint.h"
#include "app/crect.h"
#include "app/csize.h"

class CEResizer {
public:
    static CSize AppResolution() { return CSize(800, 480); }
    static void SetScreenSize(const CSize& size);
    static CSize ScreenSize();

    static int XToActual(int x);
    static int YToActual(int y);
    static int XToApp(int x);
    static int YToApp(int y);
    // In place; the argument is returned.
    static CRect& ToActual(CRect& rect);
    static CPoint& ToActual(CPoint& point);
    static CRect& ToApp(CRect& rect);
    static CPoint& ToApp(CPoint& point);
    // A font size (tenths of a point) scaled with the screen's height.
    static int FontSizeToActual(int tenthsOfPoint);
};
