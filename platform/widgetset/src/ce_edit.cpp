#include "widgetset/ce_edit.h"

#include <algorithm>

#include "app/window_api.h"
#include "drawing.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/region.h"

BEGIN_MESSAGE_MAP(CEEdit, CEdit)
    ON_WM_PAINT()
    ON_MESSAGE(WM_ERASEBKGND, &CEEdit::OnEraseBackground)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CEEdit, CEdit)

namespace {
constexpr int kTextMargin = 3;  // from the frame to the text
constexpr COLORREF kEditBack = RGB(255, 255, 255);
}  // namespace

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
    auto font = widgetset::FontOf(*this);
    const CString shown = ShownText();
    CRect at = widgetset::PlaceBox(client, widgetset::MeasureText(*font, shown), ALIGN_LEFT, kTextMargin);
    // A text wider than the field slides left, so that where typing goes on
    // (the caret, at the end of the selection) stays in view.
    const CRect room(client.left + kTextMargin, client.top, client.right - kTextMargin, client.bottom);
    int from = 0, to = 0;
    GetSel(from, to);
    const CString head = shown.Left(std::clamp(to, 0, shown.GetLength()));
    const int caret = widgetset::MeasureText(*font, head.Mid(head.ReverseFind(u'\n') + 1)).cx;
    at.OffsetRect(-std::max(0, caret - room.Width()), 0);
    dc->Save();
    const auto inside = platform::gdi::Region::FromRect({room.left, room.top, room.right, room.bottom});
    dc->SelectClip(&inside);
    widgetset::WriteText(dc, font, at.left, at.top, shown, IsWindowEnabled() ? ForeColor() : RGB(128, 128, 128));
    dc->Restore(-1);
    if (DrawOutline()) widgetset::Frame(dc, client, OutlineColor());
}

void CEEdit::OnPaint() { PaintWindow(); }

LRESULT CEEdit::OnEraseBackground(WPARAM, LPARAM) { return TRUE; }
