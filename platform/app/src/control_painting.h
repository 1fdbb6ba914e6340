#pragma once
// How the built-in controls look, and the layout their input shares with
// their drawing.
#include <optional>

#include "app/window_api.h"
#include "window_table.h"

namespace app {

// A top-level dialog with WS_CAPTION shows its caption in a bar across its
// top kCaptionHeight pixels, drawn with its background; CDialog builds the
// window that much taller and places the template's controls below the bar.
constexpr int kCaptionHeight = 24;
bool HasCaptionBar(DWORD style);

// Fills the client area with the window's background; TRUE when erased.
LRESULT EraseBackground(HWND hwnd, HDC dc);
// Draws the control (or nothing for a generic window) on a paint context.
void PaintControl(HWND hwnd, HDC dc);
// Where the control writes its caption (client coordinates): a static's
// text, a plain button's, check box's, radio button's or group box's
// caption; nothing for other windows, owner-drawn buttons and empty text.
std::optional<RECT> CaptionRect(HWND hwnd);
// The em in pixels of the font that caption is written in; 0 without one.
int CaptionFontPixels(HWND hwnd);
// Height of one list box row: the set height, else the font's line height.
int ListItemHeight(HWND hwnd);
// A slider's position under client x.
int SliderPositionAt(const ControlData& slider, int width, int x);
// A slider thumb's rectangle in client coordinates.
RECT SliderThumb(const ControlData& slider, int width, int height);

}  // namespace app
