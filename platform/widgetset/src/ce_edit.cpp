#include "widgetset/ce_edit.h"

#include "app/window_api.h"
#include "drawing.h"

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
    const CRect at = widgetset::PlaceBox(client, widgetset::MeasureText(*font, shown), ALIGN_LEFT, kTextMargin);
    widgetset::WriteText(dc, font, at.left, at.top, shown, IsWindowEnabled() ? ForeColor() : RGB(128, 128, 128));
    if (DrawOutline()) widgetset::Frame(dc, client, OutlineColor());
}

void CEEdit::OnPaint() { PaintWindow(); }

LRESULT CEEdit::OnEraseBackground(WPARAM, LPARAM) { return TRUE; }
