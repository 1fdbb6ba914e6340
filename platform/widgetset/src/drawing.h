#pragma once
// The drawing the controls share: fills and frames, the control's font,
// text in a box, and the one placement rule that measuring, drawing and
// hit-testing use for texts and pictures.
#include <memory>

#include "app/crect.h"
#include "app/cstring.h"
#include "platform/gdi/font.h"
#include "widgetset/ce_control.h"

namespace widgetset {

void FillSolid(HDC dc, const CRect& rect, COLORREF colour);
// A frame `thickness` pixels wide inside the rectangle.
void Frame(HDC dc, const CRect& rect, COLORREF colour, int thickness = 1);
// The font a control writes with.
std::shared_ptr<platform::gdi::Font> FontOf(const CEControl& control);
// The box of a text; its lines part at line breaks.
CSize MeasureText(const platform::gdi::Font& font, const CString& text);
// Writes a text with its box's top-left corner at (x, y), without a
// background, clipped to nothing but the surface; lines after a line break
// go below, each placed in the box by `lines` (centred, as on a button, or
// at the left or right edge, as in a text of that alignment).
void WriteText(HDC dc, const std::shared_ptr<platform::gdi::Font>& font, int x, int y, const CString& text, COLORREF colour,
               CEControl::Alignment_t lines = CEControl::ALIGN_CENTER);
// The text with its lines broken between words so that each fits `width`
// where it can. A word wider than that breaks after a hyphen or a slash,
// or at a soft hyphen (U+00AD, shown as a hyphen where the line breaks and
// not at all elsewhere), else stands alone on its line; with `betweenLetters`
// (a field's text, which may be one long word of data) it breaks between
// any two of its letters instead.
CString WrapToWidth(const platform::gdi::Font& font, const CString& text, int width, bool betweenLetters = false);
// A name wrapped to `width` between words, after a hyphen, a slash or an
// underscore where a word is wider, and between letters only where a piece
// between those is wider still, on at most `lines` lines (at least one):
// when it needs more, the last one shown ends in an ellipsis.
CString WrapToLines(const platform::gdi::Font& font, const CString& text, int width, int lines);
// A text laid out to fit a room: the font it is written in (the control's
// own or a smaller one), the text with the line breaks it got, and the size
// it takes. `fits` is false when even the smallest layout is too large.
struct FittedText {
    std::shared_ptr<platform::gdi::Font> font;
    CString text;
    CSize size;
    bool fits = true;
    bool wholeWords = true;  // no word broken at a soft hyphen
};
// The smallest a fitted text's font gets, as a share of the control's font,
// and in pixels of character height.
inline constexpr double kSmallestFontShare = 0.6;
inline constexpr int kSmallestFontPixels = 9;
// Type smaller by less than a seventh reads as the same size beside the
// font it comes from: a word is kept whole in such type rather than broken
// over two lines at a soft hyphen.
inline constexpr int kSameLookingSevenths = 6;
// Lays a text out inside `room`: in the font given, broken between words
// where a line is too wide; when the lines are then too many for the height,
// in a smaller font, one pixel at a time, down to the smallest above. Where
// a word would break at a soft hyphen in the font given, in a font that
// looks the same size (above) and keeps it whole. When nothing fits, the
// smallest layout (fits false).
FittedText FitText(const std::shared_ptr<platform::gdi::Font>& font, const CString& text, CSize room);
// Where a box of `size` sits in `area` for an alignment and its margin.
CRect PlaceBox(const CRect& area, CSize size, CEControl::Alignment_t alignment, int offset);

// The answer to WM_GETCAPTIONRECT: `where` the control writes its caption,
// put in the RECT that `rect` points to, or FALSE when it has no caption.
LRESULT ReplyCaptionRect(const CWnd& control, const CRect& where, LPARAM rect);
// The answer to WM_GETCAPTIONFONT: the em in pixels of `font`, the one the
// control writes its caption in, or 0 when it has no caption.
LRESULT CaptionFontPixels(const CWnd& control, const std::shared_ptr<platform::gdi::Font>& font);

}  // namespace widgetset
