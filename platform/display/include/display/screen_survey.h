#pragma once
// What the screen shows, as a reviewer or a walker reads it: the dialogs
// that are up (top-level popups and the panels inside them, by template
// id) and every visible window of them with its place, caption and colours.
//
//   const display::Survey survey = display::SurveyScreen();
//   std::ofstream("screen.txt") << display::FormatSurvey(survey);
//
// The text format, one line per visible window, is read by people and by
// other tools (a contrast check, for one), so it stays this simple:
//
//   # screen <signature>
//   <template> <id> <left> <top> <right> <bottom> <kind> <state> <text colour> <back colour> <caption box> <caption font> "<caption>"
//
// <template> is the template id of the dialog the window belongs to (the
// nearest dialog made from a template, 0 when none); <id> the window's
// control id (the dialog's own line has its template id there too, and kind
// "Dialog"); the rectangle is in screen pixels, right and bottom exclusive;
// <kind> the window's built-in kind (Generic, Dialog, Static, Button, Edit,
// ListBox, Slider, Progress); <state> "enabled" or "disabled" (the window or
// one it lies in); the colours are read from the screen's pixels as
// #RRGGBB: the back colour the one most of the pixels have, the text colour
// of the others the one farthest from it in lightness (the back colour
// again when they are all one colour), read where the window writes its caption when it tells
// (WM_GETCAPTIONRECT), else over the whole window; <caption box> is that
// place in screen pixels as left,top,right,bottom, or "-"; <caption font>
// the size of the type it is written in and of the window's own font, as
// the fonts' em in pixels (WM_GETCAPTIONFONT), "written/own" ("9/13" for a
// caption made smaller to fit), or "-". The caption is
// the window text with `\`, `"` and line breaks written as `\\`, `\"`, `\r`
// and `\n`.
//
// The signature names the screen: the template ids of the visible dialogs,
// top-level ones in their order from the bottom, each followed by its
// visible child dialogs in brackets ("102[7001 9001] 9235").
#include <optional>
#include <string>
#include <vector>

#include "app/win_types.h"

namespace display {

struct SurveyedWindow {
    HWND hwnd = nullptr;
    UINT dialog = 0;  // the template of the dialog it belongs to
    int id = 0;
    RECT rect{};
    std::string kind;
    COLORREF text = 0;
    COLORREF back = 0;
    std::u16string caption;
    std::optional<RECT> captionBox;  // where the caption is written, in screen pixels
    // The em in pixels of the type the caption is written in and of the
    // window's own font; 0: none told.
    int captionFont = 0, ownFont = 0;
    bool enabled = true;  // the window itself
    bool leaf = true;  // no visible windows inside
};

struct Survey {
    std::string signature;
    std::vector<SurveyedWindow> windows;  // dialogs before what is inside them, bottom first
};

// The screen as it is now (this thread's windows and the screen's pixels).
Survey SurveyScreen();
std::string FormatSurvey(const Survey& survey);
// The templates of the dialogs a window lies in (itself included), nearest
// first.
std::vector<UINT> TemplatesAround(HWND hwnd);
// The windows a finger can work: visible, enabled leaves with a control id
// that are not plain text, topmost last; each is hit at its centre.
std::vector<SurveyedWindow> TappableWindows(const Survey& survey);

}  // namespace display
