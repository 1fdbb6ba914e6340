// How the built-in controls look. Plain and flat: a face colour, one-pixel
// borders, text in the dialog font; a list box or button with the
// owner-draw style asks its parent to draw it (WM_DRAWITEM).
#include "control_painting.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/handles.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "window_state.h"

namespace app {
namespace {

using platform::gdi::Brush;
using platform::gdi::DeviceContext;
using platform::gdi::Pen;
using platform::gdi::PenStyle;

// Draws the built-in controls and computes the geometry that their input shares with their
// drawing. EraseBackground, PaintControl and CaptionRect first copy the window's record into a
// Snapshot with Take and then work from that copy. PaintControl picks the painter by window class;
// owner-drawn buttons and list rows go to the parent through DrawItem instead. SliderThumb and
// SliderPositionAt use the same margin, so a click and the drawn thumb agree.
constexpr COLORREF kFace = RGB(224, 224, 224);
constexpr COLORREF kPressedFace = RGB(176, 176, 176);
constexpr COLORREF kField = RGB(255, 255, 255);
constexpr COLORREF kBorder = RGB(96, 96, 96);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kGrayText = RGB(150, 150, 150);
constexpr COLORREF kHighlight = RGB(0, 84, 166);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);
constexpr int kCheckBox = 13;
constexpr int kSliderMargin = 8;
constexpr int kSliderThumbWidth = 10;

using FontPtr = std::shared_ptr<platform::gdi::Font>;

// The window's font (WM_SETFONT), else the dialog font.
FontPtr FontOf(WPARAM handle) {
    // Created on first use and then shared by all windows that have no usable font of their own.
    static const FontPtr dialogFont = platform::gdi::Font::Create({.height = -11, .faceName = u"Tahoma"});
    if (handle)
        if (auto font = platform::gdi::FontOf(reinterpret_cast<platform::gdi::HGDIOBJ>(handle))) return font;
    return dialogFont;
}

// What one painting pass needs, copied out of the window record. Drawing, including the parent's
// WM_DRAWITEM handler, therefore runs after WithWindow has returned.
struct Snapshot {
    WindowClass cls;
    DWORD style;
    int id;
    HWND parent;
    std::u16string text;
    ControlData control;
    SIZE size;
    bool enabled;
    bool focused;
    FontPtr font;
};

std::optional<Snapshot> Take(HWND hwnd) {
    // The focus is read before WithWindow and the font looked up after it, so the callback does
    // little more than copy fields. The font stays null until the snapshot is known to exist.
    const HWND focus = GetFocus();
    const WPARAM fontHandle = WithWindow(hwnd, WPARAM(0), [](WindowRecord& r) { return r.font; });
    auto snapshot = WithWindow(hwnd, std::optional<Snapshot>(), [&](WindowRecord& r) {
        return std::optional<Snapshot>(Snapshot{r.cls, r.style, r.id, r.parent, r.text, r.control,
                                                SIZE{r.rect.right - r.rect.left, r.rect.bottom - r.rect.top},
                                                EnabledLocked(r), focus == hwnd, nullptr});
    });
    if (snapshot) snapshot->font = FontOf(fontHandle);
    return snapshot;
}

void Fill(DeviceContext& dc, int l, int t, int r, int b, COLORREF colour) { dc.FillSolidRect({l, t, r, b}, colour); }

// The border lies inside the rectangle, whose right and bottom are exclusive: for 0, 0, 10, 10 the
// last row and column drawn are at 9.
void Frame(DeviceContext& dc, int l, int t, int r, int b, COLORREF colour) {
    Fill(dc, l, t, r, t + 1, colour);
    Fill(dc, l, b - 1, r, b, colour);
    Fill(dc, l, t, l + 1, b, colour);
    Fill(dc, r - 1, t, r, b, colour);
}

int LineHeight(const Snapshot& s) { return s.font->Metrics().height; }

// Where a line of text goes with its top at `y`, placed by `align` (0 left,
// 1 centre, 2 right) inside [left, right).
RECT TextPlace(DeviceContext& dc, const Snapshot& s, std::u16string_view text, int left, int right, int y, int align) {
    dc.SelectFont(s.font);
    const int width = dc.TextExtent(text).cx;
    const int x = align == 1 ? left + (right - left - width) / 2 : align == 2 ? right - width : left;
    return RECT{x, y, x + width, y + LineHeight(s)};
}

void TextAt(DeviceContext& dc, const Snapshot& s, std::u16string_view text, const RECT& at, COLORREF colour) {
    dc.SelectFont(s.font);
    dc.SetBackgroundMode(platform::gdi::BackgroundMode::Transparent);
    dc.SetTextColour(colour);
    dc.SetTextAlign(platform::gdi::text_align::kLeft | platform::gdi::text_align::kTop);
    dc.TextOut(at.left, at.top, text);
}

void Text(DeviceContext& dc, const Snapshot& s, std::u16string_view text, int left, int right, int y, int align,
          COLORREF colour) {
    TextAt(dc, s, text, TextPlace(dc, s, text, left, right, y, align), colour);
}

// A line of a control's caption and where it is written.
struct CaptionLine {
    std::u16string_view text;
    RECT at;
};

// Where each kind of control writes its caption, line by line: what
// painting and CaptionRect share. A static breaks its text into lines as
// DrawText does, each line placed by the static's alignment; the other
// captions are one line. Empty for a control without one.
std::vector<CaptionLine> CaptionPlace(DeviceContext& dc, const Snapshot& s) {
    if (s.text.empty()) return {};
    const int w = s.size.cx;
    const int h = s.size.cy;
    const auto one = [&](int left, int y, int align) {
        return std::vector<CaptionLine>{{s.text, TextPlace(dc, s, s.text, left, w, y, align)}};
    };
    if (s.cls == WindowClass::Static) {
        const int align = (s.style & SS_CENTER) == SS_CENTER ? 1 : (s.style & SS_RIGHT) ? 2 : 0;
        std::vector<CaptionLine> lines;
        // Lines are stacked from the top edge; a static's text is not centred vertically.
        int y = 0;
        for (const std::u16string_view line : platform::gdi::TextLines(s.text)) {
            lines.push_back({line, TextPlace(dc, s, line, 0, w, y, align)});
            y += LineHeight(s);
        }
        return lines;
    }
    if (s.cls != WindowClass::Button) return {};
    switch (s.style & BS_TYPEMASK) {
    case BS_OWNERDRAW: return {};
    case BS_GROUPBOX: return one(8, 0, 0);
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    // The text starts at x 17, four pixels after the 13-pixel box, and is centred vertically:
    // height 20 with a line height of 14 puts it at y 3.
    case BS_AUTORADIOBUTTON: return one(kCheckBox + 4, (h - LineHeight(s)) / 2, 0);
    default: return one(0, (h - LineHeight(s)) / 2, 1);
    }
}

// The control's caption, where CaptionPlace puts it.
void Caption(DeviceContext& dc, const Snapshot& s, COLORREF colour) {
    for (const CaptionLine& line : CaptionPlace(dc, s)) TextAt(dc, s, line.text, line.at, colour);
}

// Asks the parent to draw one item and does nothing without a parent. The structure can live on
// the stack because SendMessage returns only after the parent has handled the message.
void DrawItem(HWND hwnd, const Snapshot& s, HDC dc, UINT type, UINT item, UINT state, RECT rect, std::uintptr_t data) {
    DRAWITEMSTRUCT draw;
    draw.CtlType = type;
    draw.CtlID = UINT(s.id);
    draw.itemID = item;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = state;
    draw.hwndItem = hwnd;
    draw.hDC = dc;
    draw.rcItem = rect;
    draw.itemData = data;
    if (s.parent) SendMessage(s.parent, WM_DRAWITEM, WPARAM(s.id), reinterpret_cast<LPARAM>(&draw));
}

void PaintButton(HWND hwnd, const Snapshot& s, DeviceContext& dc) {
    const int w = s.size.cx;
    const int h = s.size.cy;
    const COLORREF text = s.enabled ? kText : kGrayText;
    switch (s.style & BS_TYPEMASK) {
    case BS_OWNERDRAW:
        DrawItem(hwnd, s, &dc, ODT_BUTTON, 0, (s.control.pressed ? ODS_SELECTED : 0) | (s.enabled ? 0 : ODS_DISABLED),
                 RECT{0, 0, w, h}, 0);
        return;
    case BS_GROUPBOX: {
        // The top edge of the frame runs through the middle of the caption line: with a line
        // height of 14 it is drawn at y 7.
        const int mid = LineHeight(s) / 2;
        Frame(dc, 0, mid, w, h, kBorder);
        const int width = dc.TextExtent(s.text).cx;
        // The order matters: this patch wipes out the border where the caption goes, so it comes
        // after the frame and before the text.
        if (!s.text.empty()) Fill(dc, 6, 0, 10 + width, LineHeight(s), kFace);
        Caption(dc, s, text);
        return;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        // Centres the box vertically: a control 20 high has it from y 3 to 16.
        const int top = (h - kCheckBox) / 2;
        const bool radio = (s.style & BS_TYPEMASK) == BS_RADIOBUTTON || (s.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
        dc.SelectPen(Pen::Create(PenStyle::Solid, 1, kBorder));
        dc.SelectBrush(Brush::CreateSolid(kField));
        if (radio)
            dc.Ellipse(0, top, kCheckBox, top + kCheckBox);
        else
            dc.Rectangle(0, top, kCheckBox, top + kCheckBox);
        // Any non-zero check value draws the same mark, inset by 3 on each side and so 7 pixels
        // across in the 13-pixel box. The null pen leaves the radio dot without an outline.
        if (s.control.check) {
            dc.SelectPen(Pen::Create(PenStyle::Null, 1, kText));
            dc.SelectBrush(Brush::CreateSolid(text));
            if (radio)
                dc.Ellipse(3, top + 3, kCheckBox - 3, top + kCheckBox - 3);
            else
                Fill(dc, 3, top + 3, kCheckBox - 3, top + kCheckBox - 3, text);
        }
        Caption(dc, s, text);
        return;
    }
    default:
        Fill(dc, 0, 0, w, h, s.control.pressed ? kPressedFace : kFace);
        Frame(dc, 0, 0, w, h, kBorder);
        // A focused or default button gets a second frame one pixel further in, which makes its
        // border look two pixels thick.
        if (s.focused || (s.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) Frame(dc, 1, 1, w - 1, h - 1, kBorder);
        Caption(dc, s, text);
        return;
    }
}

// Keeps the drawing inside the control's frame while it lives.
class InsideFrame {
public:
    InsideFrame(DeviceContext& dc, int w, int h) : dc_(dc) {
        // Leaves out the outermost pixel on each side, where Frame draws the border.
        const auto field = platform::gdi::Region::FromRect({1, 1, w - 1, h - 1});
        dc_.SelectClip(&field);
    }
    // Selects no clip region instead of putting an earlier one back, so two of these must not be
    // nested on one context.
    ~InsideFrame() { dc_.SelectClip(nullptr); }

private:
    DeviceContext& dc_;
};

void PaintEdit(const Snapshot& s, DeviceContext& dc) {
    const int w = s.size.cx;
    const int h = s.size.cy;
    Fill(dc, 0, 0, w, h, kField);
    Frame(dc, 0, 0, w, h, kBorder);
    // Starts after the frame is drawn, so that long text can't run over the border.
    InsideFrame inside(dc, w, h);
    // One mask character per UTF-16 unit keeps the length equal to the text's, so the selection
    // indexes fit both strings.
    const std::u16string shown =
        s.control.passwordChar ? std::u16string(s.text.size(), s.control.passwordChar) : s.text;
    const int y = (h - LineHeight(s)) / 2;
    const int align = (s.style & ES_CENTER) ? 1 : (s.style & ES_RIGHT) ? 2 : 0;
    const int left = 3;
    dc.SelectFont(s.font);
    // Turns a character index into an x coordinate by adding the width of the text before it to
    // the aligned start. With w 100 and text 40 wide, centred text starts at 30 and right-aligned
    // text at 57, matching where TextPlace puts it.
    const auto xOf = [&](int index) {
        const int whole = dc.TextExtent(shown).cx;
        const int start = align == 1 ? (w - whole) / 2 : align == 2 ? w - 3 - whole : left;
        return start + dc.TextExtent(std::u16string_view(shown).substr(0, std::size_t(index))).cx;
    };
    // The selection may run backwards or past the end of the text. Start 5 and end 2 in a text of
    // 4 characters give from 2 and to 4.
    const int from = std::clamp(std::min(s.control.selStart, s.control.selEnd), 0, int(shown.size()));
    const int to = std::clamp(std::max(s.control.selStart, s.control.selEnd), 0, int(shown.size()));
    // The highlight is filled before the text is drawn; the other way round it would cover the
    // letters.
    if (s.focused && from != to) Fill(dc, xOf(from), y, xOf(to), y + LineHeight(s), kHighlight);
    Text(dc, s, shown, left, w - 3, y, align, s.enabled ? kText : kGrayText);
    if (s.focused && from != to) {
        // The selected part again, in the highlight's text colour.
        dc.SetTextColour(kHighlightText);
        // Relies on the font, transparent background and left-top alignment that the Text call
        // above left selected in the context.
        dc.TextOut(xOf(from), y, std::u16string_view(shown).substr(std::size_t(from), std::size_t(to - from)));
    }
    // With nothing selected, a focused edit shows a caret one pixel wide instead.
    if (s.focused && from == to) Fill(dc, xOf(to), y, xOf(to) + 1, y + LineHeight(s), kText);
}

void PaintListBox(HWND hwnd, const Snapshot& s, DeviceContext& dc) {
    const int w = s.size.cx;
    const int h = s.size.cy;
    Fill(dc, 0, 0, w, h, kField);
    const int rowHeight = ListItemHeight(hwnd);
    const bool ownerDraw = s.style & LBS_OWNERDRAWFIXED;
    // Held in an optional so that the clip can be dropped before the function ends.
    std::optional<InsideFrame> inside(std::in_place, dc, w, h);
    // Rows start at y 1, just below the border, with topIndex as the first one shown. The last row
    // may reach past the bottom edge, where the clip cuts it off.
    for (int i = s.control.topIndex, y = 1; i < int(s.control.items.size()) && y < h; ++i, y += rowHeight) {
        const auto& item = s.control.items[std::size_t(i)];
        const bool selected = i == s.control.curSel;
        const RECT row{1, y, w - 1, y + rowHeight};
        if (ownerDraw) {
            // The parent draws on this same context, so the clip applies to its drawing too.
            DrawItem(hwnd, s, &dc, ODT_LISTBOX, UINT(i), selected ? ODS_SELECTED : 0, row, item.data);
            continue;
        }
        if (selected) Fill(dc, row.left, row.top, row.right, row.bottom, kHighlight);
        // Centres the text in the row. With the default height from ListItemHeight, two pixels
        // more than the font's, it sits one pixel below the row's top.
        Text(dc, s, item.text, 3, w, y + (rowHeight - LineHeight(s)) / 2, 0, selected ? kHighlightText : kText);
    }
    // The clip must go first, because it excludes the very pixels that Frame draws on.
    inside.reset();
    Frame(dc, 0, 0, w, h, kBorder);
}

void PaintSlider(const Snapshot& s, DeviceContext& dc) {
    const int w = s.size.cx;
    const int h = s.size.cy;
    // The track is 4 pixels thick around the middle, from 13 to 17 at height 30. The thumb is
    // drawn afterwards so that it covers the track.
    Fill(dc, kSliderMargin, h / 2 - 2, w - kSliderMargin, h / 2 + 2, kBorder);
    const RECT thumb = SliderThumb(s.control, w, h);
    Fill(dc, thumb.left, thumb.top, thumb.right, thumb.bottom, s.enabled ? kFace : kField);
    Frame(dc, thumb.left, thumb.top, thumb.right, thumb.bottom, kBorder);
}

void PaintProgress(const Snapshot& s, DeviceContext& dc) {
    const int w = s.size.cx;
    const int h = s.size.cy;
    Fill(dc, 0, 0, w, h, kField);
    // At least 1, so that an empty or reversed range can't divide by zero below.
    const int span = std::max(1, s.control.rangeMax - s.control.rangeMin);
    // Multiplies before dividing to keep the fraction: with w 102, range 0 to 100 and position 25,
    // 25 of the 100 inner pixels are filled. The clamp keeps the bar inside the frame when the
    // position is out of range.
    const int filled = (w - 2) * std::clamp(s.control.pos - s.control.rangeMin, 0, span) / span;
    Fill(dc, 1, 1, 1 + filled, h - 1, kHighlight);
    Frame(dc, 0, 0, w, h, kBorder);
}

}  // namespace

// WS_CAPTION is made of two style bits, so both have to be present; a plain non-zero test would
// accept a window that has only a border.
bool HasCaptionBar(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION && !(style & WS_CHILD); }

LRESULT EraseBackground(HWND hwnd, HDC dc) {
    const auto s = Take(hwnd);
    if (!s || !dc) return FALSE;
    const bool field = s->cls == WindowClass::Edit || s->cls == WindowClass::ListBox;
    Fill(*dc, 0, 0, s->size.cx, s->size.cy, field ? kField : kFace);
    if (s->cls == WindowClass::Dialog && HasCaptionBar(s->style)) {
        constexpr int kIndent = 8;
        // Painted over the fill above. The frame in the same colour comes last and runs around the
        // whole dialog, not just the bar.
        Fill(*dc, 0, 0, s->size.cx, kCaptionHeight, kHighlight);
        Text(*dc, *s, s->text, kIndent, s->size.cx - kIndent, (kCaptionHeight - LineHeight(*s)) / 2, 0, kHighlightText);
        Frame(*dc, 0, 0, s->size.cx, s->size.cy, kHighlight);
    }
    return TRUE;
}

void PaintControl(HWND hwnd, HDC dc) {
    const auto s = Take(hwnd);
    if (!s || !dc) return;
    switch (s->cls) {
    case WindowClass::Static:
        Caption(*dc, *s, s->enabled ? kText : kGrayText);
        break;
    case WindowClass::Button: PaintButton(hwnd, *s, *dc); break;
    case WindowClass::Edit: PaintEdit(*s, *dc); break;
    case WindowClass::ListBox: PaintListBox(hwnd, *s, *dc); break;
    case WindowClass::Slider: PaintSlider(*s, *dc); break;
    case WindowClass::Progress: PaintProgress(*s, *dc); break;
    // Dialogs and generic windows draw nothing here; a dialog's caption bar is already drawn by
    // EraseBackground.
    default: break;
    }
}

std::optional<RECT> CaptionRect(HWND hwnd) {
    const auto s = Take(hwnd);
    if (!s) return std::nullopt;
    // Nothing is drawn on this one-pixel image; it only provides a context to measure text with.
    const auto measure = DeviceContext::CreateImage(1, 1);
    const auto lines = CaptionPlace(*measure, *s);
    if (lines.empty()) return std::nullopt;
    RECT box = lines.front().at;
    for (const CaptionLine& line : lines) {
        box.left = std::min(box.left, line.at.left);
        box.top = std::min(box.top, line.at.top);
        box.right = std::max(box.right, line.at.right);
        box.bottom = std::max(box.bottom, line.at.bottom);
    }
    return box;
}

int CaptionFontPixels(HWND hwnd) {
    // Without a caption there is no caption font to report, even if the window has a font set.
    if (!CaptionRect(hwnd)) return 0;
    const WPARAM font = WithWindow(hwnd, WPARAM(0), [](WindowRecord& r) { return r.font; });
    return int(std::lround(FontOf(font)->EmPixels()));
}

// A stored height of 0 or less counts as not set, and the row then takes the font's height plus 2.
int ListItemHeight(HWND hwnd) {
    const auto [set, font] = WithWindow(hwnd, std::pair(0, WPARAM(0)), [](WindowRecord& r) {
        return std::pair(r.control.itemHeight, r.font);
    });
    return set > 0 ? set : FontOf(font)->Metrics().height + 2;
}

// Rounds to the nearest position. At width 116 the span is 100, so with range 0 to 10, x 62 gives
// (540 + 50) / 100 = 5 and x 63 gives 6. An x outside the track is clamped to its nearer end.
int SliderPositionAt(const ControlData& slider, int width, int x) {
    const int span = std::max(1, width - 2 * kSliderMargin);
    const int along = std::clamp(x - kSliderMargin, 0, span);
    return slider.rangeMin + (along * (slider.rangeMax - slider.rangeMin) + span / 2) / span;
}

// The reverse of SliderPositionAt. At width 116 and range 0 to 10, position 5 centres the thumb at
// x 58, from 53 to 63, and x 58 maps back to 5. The lower limits avoid dividing by zero and keep
// the thumb at least one pixel high.
RECT SliderThumb(const ControlData& slider, int width, int height) {
    const int span = std::max(1, width - 2 * kSliderMargin);
    const int range = std::max(1, slider.rangeMax - slider.rangeMin);
    const int x = kSliderMargin + (slider.pos - slider.rangeMin) * span / range;
    return RECT{x - kSliderThumbWidth / 2, 2, x + kSliderThumbWidth / 2, std::max(3, height - 2)};
}

}  // namespace app
