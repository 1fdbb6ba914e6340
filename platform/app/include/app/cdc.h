/*
 * Wraps one device context handle, m_hDC, which the inline methods here pass to the drawing
 * function of the same name. Overloads taking a CString, POINT or rectangle unpack it and call the
 * plain overload, so each operation has one route to the drawing layer. A context must first be
 * made or attached. Selections and colours then stay in the context between calls, so callers put
 * back what they replaced or bracket the work with SaveDC and RestoreDC.
 */
#pragma once
// CDC: the framework's device context. It owns the context it created or
// attached (DeleteDC when destroyed) unless detached; FromHandle gives a
// temporary one that never deletes, kept for the thread's life.
//
//   CDC memory;
//   memory.CreateCompatibleDC(&dc);
//   CBitmap* old = memory.SelectObject(&bitmap);
//   dc.BitBlt(0, 0, w, h, &memory, 0, 0, SRCCOPY);
//   memory.SelectObject(old);
#include "app/cgdi_object.h"
#include "app/cpoint.h"
#include "app/crect.h"
#include "app/csize.h"
#include "app/cstring.h"

class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    // Copying is barred because two wrappers holding the same handle would each delete it.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    static CDC* FromHandle(HDC dc);
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL DeleteDC();
    HDC GetSafeHdc() const { return m_hDC; }
    // Lets a CDC object be passed where an HDC is expected, as in CImage::Draw; a CDC pointer must
    // be dereferenced first.
    operator HDC() const { return m_hDC; }
    BOOL CreateCompatibleDC(CDC* like);

    // --- selection: the previous object, as a temporary wrapper ---
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* region);  // a clip; the kind of region that results
    // Works on bare handles: the previous object comes back as a handle, with no temporary wrapper
    // made.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    CGdiObject* SelectStockObject(int which);
    CFont* GetCurrentFont() const;
    // A null region goes on as a null handle, which in GDI removes the clip.
    int SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? HRGN(*region) : nullptr); }
    int GetClipBox(LPRECT box) const { return ::GetClipBox(m_hDC, box); }

    // --- state ---
    int SaveDC() { return ::SaveDC(m_hDC); }
    // Takes the level SaveDC returned; in GDI a negative one counts back, so -1 undoes the latest
    // save.
    BOOL RestoreDC(int level) { return ::RestoreDC(m_hDC, level); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
    COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
    int SetROP2(int mix) { return ::SetROP2(m_hDC, mix); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    // --- text ---
    BOOL TextOut(int x, int y, LPCTSTR text, int length) { return ::TextOut(m_hDC, x, y, text, length); }
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    int DrawText(LPCTSTR text, int length, LPRECT rect, UINT format) {
        return ::DrawText(m_hDC, text, length, rect, format);
    }
    int DrawText(const CString& text, LPRECT rect, UINT format) {
        return DrawText(text, text.GetLength(), rect, format);
    }
    CSize GetTextExtent(LPCTSTR text, int length) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    BOOL GetTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetrics(m_hDC, metrics); }
    // Both ends are included, so `widths` needs last - first + 1 entries: 26 for 'A' (65) to 'Z'
    // (90).
    BOOL GetCharABCWidths(UINT first, UINT last, LPABC widths) const {
        return ::GetCharABCWidths(m_hDC, first, last, widths);
    }
    int GetTextFace(CString& face) const;

    // --- shapes ---
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    // Takes edges, not a size: a box at 10, 20 that is 100 wide and 50 high is Rectangle(10, 20,
    // 110, 70), while PatBlt and BitBlt would take 100 and 50.
    BOOL Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height) {
        return ::RoundRect(m_hDC, left, top, right, bottom, width, height);
    }
    // The corner's x and y serve as the width and height of the rounding ellipse, not as a
    // position.
    BOOL RoundRect(LPCRECT r, POINT corner) {
        return RoundRect(r->left, r->top, r->right, r->bottom, corner.x, corner.y);
    }
    BOOL Ellipse(int left, int top, int right, int bottom) { return ::Ellipse(m_hDC, left, top, right, bottom); }
    BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? HBRUSH(*brush) : nullptr); }
    void FillSolidRect(LPCRECT rect, COLORREF colour);
    void FillSolidRect(int x, int y, int width, int height, COLORREF colour);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }

    // --- raster ---
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) {
        // A null source becomes a null handle, which suits raster operations that read no source.
        return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sx, sy, rop);
    }
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw, int sh, DWORD rop) {
        // Scales the sw by sh source area to width by height: sw 20 with width 40 doubles it
        // across.
        return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sx, sy, sw, sh, rop);
    }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(m_hDC, x, y, colour); }

    // Null until a context is made or attached; the inline calls pass it on unchecked.
    HDC m_hDC = nullptr;
};
