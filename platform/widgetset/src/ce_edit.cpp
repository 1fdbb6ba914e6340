#include "widgetset/ce_edit.h"

#include <algorithm>

#include "app/caption_rect.h"
#include "app/window_api.h"
#include "app/window_styles.h"
#include "drawing.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/region.h"

namespace {

constexpr int kTextMargin = 3;  // from the frame to the text
constexpr COLORREF kEditBack = RGB(255, 255, 255);

// Where a field writes its text: the whole text's box (left of the field
// when the text is wider than it and slid to keep the caret in view) and
// the room it is clipped to, both in client coordinates. A field of several
// lines that does not scroll sideways breaks its text over its lines
// instead (`shown` then holds the breaks), from its top down when they are
// more than it holds, slid up to keep the caret's line in view.
struct TextLayout {
    std::shared_ptr<platform::gdi::Font> font;
    CString shown;
    CRect text, room;
};

bool WrapsLines(const CEEdit& field) {
    const DWORD style = field.GetStyle();
    return (style & ES_MULTILINE) && !(style & ES_AUTOHSCROLL);
}

TextLayout LayOut(const CEEdit& field) {
    TextLayout layout;
    if (!field.m_hWnd) return layout;
    CRect client;
    field.GetClientRect(&client);
    layout.font = widgetset::FontOf(field);
    layout.shown = field.ShownText();
    layout.room = CRect(client.left + kTextMargin, client.top, client.right - kTextMargin, client.bottom);
    // The caret stands at the selection's active end: a whole text selected
    // from its end back to its start shows its start.
    const CString head = layout.shown.Left(std::clamp(app::EditCaret(field.m_hWnd), 0, layout.shown.GetLength()));
    if (WrapsLines(field)) {
        const int width = layout.room.Width();
        layout.shown = widgetset::WrapToWidth(*layout.font, layout.shown, width, true);
        layout.text = widgetset::PlaceBox(client, widgetset::MeasureText(*layout.font, layout.shown),
                                          CEControl::ALIGN_LEFT, kTextMargin);
        const int top = client.top + kTextMargin, bottom = client.bottom - kTextMargin;
        if (layout.text.top < top) layout.text.OffsetRect(0, top - layout.text.top);
        const CString caretLines = widgetset::WrapToWidth(*layout.font, head.IsEmpty() ? CString(u" ") : head, width, true);
        const int caretBottom = layout.text.top + widgetset::MeasureText(*layout.font, caretLines).cy;
        layout.text.OffsetRect(0, -std::max(0, caretBottom - bottom));
        return layout;
    }
    layout.text = widgetset::PlaceBox(client, widgetset::MeasureText(*layout.font, layout.shown), CEControl::ALIGN_LEFT,
                                      kTextMargin);
    // A text wider than the field slides left, so that where typing goes on
    // (the caret) stays in view.
    const int caret = widgetset::MeasureText(*layout.font, head.Mid(head.ReverseFind(u'\n') + 1)).cx;
    layout.text.OffsetRect(-std::max(0, caret - layout.room.Width()), 0);
    return layout;
}

// Where the whole text lies (WM_GETCAPTIONRECT), also the part slid out of
// view, so that a field too narrow for the value it shows can be told.
LRESULT CaptionRectReply(const CEEdit& control, LPARAM rect) {
    return widgetset::ReplyCaptionRect(control, LayOut(control).text, rect);
}

// A field writes in its own font only (WM_GETCAPTIONFONT).
LRESULT CaptionFontReply(const CEEdit& control) {
    return widgetset::CaptionFontPixels(control, widgetset::FontOf(control));
}

}  // namespace

BEGIN_MESSAGE_MAP(CEEdit, CEdit)
    ON_WM_PAINT()
    ON_MESSAGE(WM_ERASEBKGND, &CEEdit::OnEraseBackground)
    APP_MSG_ENTRY(WM_GETCAPTIONRECT, return CaptionRectReply(*static_cast<CEEdit*>(t), l);)
    APP_MSG_ENTRY(WM_GETCAPTIONFONT, return CaptionFontReply(*static_cast<CEEdit*>(t));)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CEEdit, CEdit)

CEEdit::CEEdit() {
    BackColor(kEditBack);
    DrawOutline(true);
}

CEEdit::~CEEdit() = default;

BOOL CEEdit::CreateResizable(DWORD style, const CRect& rect, CWnd* parent, UINT id, bool resizable) {
    ResizeForResolutionChange(resizable);
    CRect actual = rect;
    return Create(style, ToScreenPixels(actual), parent, id);
}

CString CEEdit::ShownText() const {
    // The window's own text: a derived field may keep Text() to itself.
    CString text;
    if (!m_hWnd) return text;
    GetWindowText(text);
    const auto mask = TCHAR(SendMessage(EM_GETPASSWORDCHAR));
    if (mask) return CString(mask, text.GetLength());
    if (GetStyle() & ES_PASSWORD) return CString(u'*', text.GetLength());
    return text;
}

void CEEdit::Draw(HDC dc) {
    if (!m_hWnd || !dc) return;
    CRect client;
    GetClientRect(&client);
    FillBackground(dc, client);
    const TextLayout layout = LayOut(*this);
    const CRect& room = layout.room;
    dc->Save();
    const auto inside = platform::gdi::Region::FromRect({room.left, room.top, room.right, room.bottom});
    dc->SelectClip(&inside);
    widgetset::WriteText(dc, layout.font, layout.text.left, layout.text.top, layout.shown,
                         IsWindowEnabled() ? ForeColor() : RGB(128, 128, 128), ALIGN_LEFT);
    dc->Restore(-1);
    if (DrawOutline()) widgetset::Frame(dc, client, OutlineColor());
}

void CEEdit::OnPaint() { PaintWindow(); }

LRESULT CEEdit::OnEraseBackground(WPARAM, LPARAM) { return TRUE; }
