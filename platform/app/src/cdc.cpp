// CDC over the drawing calls; FromHandle wrappers are per thread.
#include "app/cdc.h"

#include <utility>

#include "temporary_wrappers.h"

namespace {

// Wraps a device context handle in CDC, so that drawing calls become methods and the destructor
// deletes the context still held. Attach fills an empty wrapper, and Detach hands the handle back
// and leaves the wrapper empty. FromHandle and the selection methods return wrappers from this
// thread's table, which ReleaseTemporaryContexts clears.
thread_local app::TemporaryWrappers<CDC, HDC> temporaryContexts;

}  // namespace

void app::ReleaseTemporaryContexts() { temporaryContexts.Clear(); }

CDC::~CDC() { DeleteDC(); }

CDC* CDC::FromHandle(HDC dc) { return temporaryContexts.Get<CDC>(dc); }

BOOL CDC::Attach(HDC dc) {
    if (!dc || m_hDC) return FALSE;
    m_hDC = dc;
    return TRUE;
}

HDC CDC::Detach() { return std::exchange(m_hDC, nullptr); }

// Detach empties m_hDC before the system call, so the destructor or a second call finds nothing
// left to delete.
BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    return ::DeleteDC(Detach());
}

// A null like asks for a memory context that matches the screen.
BOOL CDC::CreateCompatibleDC(CDC* like) { return Attach(::CreateCompatibleDC(like ? like->m_hDC : nullptr)); }

// Returns the pen that was selected before, which the caller selects back when it has finished
// drawing. A null pen leaves the context as it was.
CPen* CDC::SelectObject(CPen* pen) {
    return pen ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, *pen))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return brush ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, *brush))) : nullptr;
}

CFont* CDC::SelectObject(CFont* font) {
    return font ? CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, *font))) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return bitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, *bitmap))) : nullptr;
}

int CDC::SelectObject(CRgn* region) { return SelectClipRgn(region); }

CGdiObject* CDC::SelectStockObject(int which) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(which)));
}

CFont* CDC::GetCurrentFont() const {
    return m_hDC ? CFont::FromHandle(static_cast<HFONT>(platform::gdi::Current(*m_hDC, platform::gdi::ObjectKind::Font)))
                 : nullptr;
}

CSize CDC::GetTextExtent(LPCTSTR text, int length) const {
    SIZE size;
    ::GetTextExtentPoint32(m_hDC, text, length, &size);
    return CSize(size.cx, size.cy);
}

int CDC::GetTextFace(CString& face) const {
    if (!m_hDC) return 0;
    face = CString(m_hDC->FaceName());
    return face.GetLength();
}

CPoint CDC::MoveTo(int x, int y) {
    POINT previous;
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous.x, previous.y);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
    if (m_hDC && rect) m_hDC->FillSolidRect({rect->left, rect->top, rect->right, rect->bottom}, colour);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour) {
    // Right and bottom are exclusive edges: x 10 with width 5 gives right 15 and fills columns 10
    // to 14.
    const RECT r{x, y, x + width, y + height};
    FillSolidRect(&r, colour);
}
