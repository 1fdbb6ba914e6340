// CImage over a drawing-layer bitmap held by handle, with a memory context
// lent out by GetDC.
#include "app/cimage.h"

#include <utility>

#include "app/cstring.h"
#include "platform/device_root.h"
#include "platform/gdi/picture.h"

namespace gdi = platform::gdi;

// Holds a bitmap by handle and draws it through a memory context that is made on demand. GetDC and
// ReleaseDC count their users, and the context exists while the count is above zero. Create and
// Load need an empty image, whereas Attach destroys the present content first.
CImage::~CImage() { Destroy(); }

BOOL CImage::Create(int width, int height, int bitsPerPixel, DWORD) {
    if (bitmap_ || (bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)) return FALSE;
    // A negative height is accepted as its size, so -240 makes 240 rows.
    auto bitmap = gdi::Bitmap::Create(width, height < 0 ? -height : height, bitsPerPixel);
    if (!bitmap) return FALSE;
    bitmap_ = gdi::AddBitmap(std::move(bitmap));
    return TRUE;
}

HRESULT CImage::Load(LPCTSTR file) {
    if (!file || bitmap_) return E_FAIL;
    // A path that would leave the device is refused as a file that cannot be
    // read is: nothing is thrown.
    std::shared_ptr<gdi::Bitmap> picture;
    try {
        picture = gdi::LoadPicture(platform::ResolveDevicePath(app::ToUtf8(file)));
    } catch (const platform::DevicePathError&) {
        return E_FAIL;
    }
    if (!picture) return E_FAIL;
    bitmap_ = gdi::AddBitmap(std::move(picture));
    return S_OK;
}

void CImage::Destroy() {
    // The bitmap must leave the context before it can be deleted, so the previous one is selected
    // back first. This happens whatever the user count is, so contexts lent out earlier become
    // invalid.
    if (dc_) {
        ::SelectObject(dc_, previous_);
        ::DeleteDC(dc_);
        dc_ = nullptr;
        dcUsers_ = 0;
    }
    if (bitmap_) ::DeleteObject(Detach());
}

void CImage::Attach(HBITMAP bitmap) {
    Destroy();
    bitmap_ = bitmap;
}

HBITMAP CImage::Detach() { return std::exchange(bitmap_, nullptr); }

int CImage::GetWidth() const {
    const auto b = gdi::BitmapOf(bitmap_);
    return b ? b->Width() : 0;
}

int CImage::GetHeight() const {
    const auto b = gdi::BitmapOf(bitmap_);
    return b ? b->Height() : 0;
}

int CImage::GetBPP() const {
    const auto b = gdi::BitmapOf(bitmap_);
    return b ? b->BitsPerPixel() : 0;
}

COLORREF CImage::GetPixel(int x, int y) const {
    const auto b = gdi::BitmapOf(bitmap_);
    // Points outside the bitmap, or an image without one, give CLR_INVALID.
    if (!b || x < 0 || y < 0 || x >= b->Width() || y >= b->Height()) return CLR_INVALID;
    return b->PixelAt(x, y);
}

void CImage::SetPixel(int x, int y, COLORREF colour) {
    if (const auto b = gdi::BitmapOf(bitmap_)) b->SetPixel(x, y, gdi::PlainColour(colour));
}

HDC CImage::GetDC() const {
    if (!bitmap_) return nullptr;
    if (!dc_) {
        // The first user creates the context, and later users share it. The bitmap it replaces is
        // kept, to be selected back at the end.
        dc_ = ::CreateCompatibleDC(nullptr);
        previous_ = ::SelectObject(dc_, bitmap_);
    }
    ++dcUsers_;
    return dc_;
}

void CImage::ReleaseDC() const {
    // The context goes when the last user releases it. After two GetDC calls, the first release
    // just lowers the count to 1.
    if (!dc_ || --dcUsers_ > 0) return;
    ::SelectObject(dc_, previous_);
    ::DeleteDC(dc_);
    dc_ = nullptr;
}

BOOL CImage::Draw(HDC dc, int x, int y) const { return Draw(dc, x, y, GetWidth(), GetHeight()); }

BOOL CImage::Draw(HDC dc, const RECT& d) const { return Draw(dc, d.left, d.top, d.right - d.left, d.bottom - d.top); }

BOOL CImage::Draw(HDC dc, int x, int y, int width, int height) const {
    return StretchBlt(dc, x, y, width, height, SRCCOPY);
}

BOOL CImage::BitBlt(HDC dc, int x, int y, DWORD rop) const {
    return StretchBlt(dc, x, y, GetWidth(), GetHeight(), rop);
}

BOOL CImage::StretchBlt(HDC dc, int x, int y, int width, int height, DWORD rop) const {
    if (!dc || !bitmap_) return FALSE;
    // Borrowing through the count leaves a context that the caller already holds from GetDC in
    // place after the release below.
    HDC source = GetDC();
    const BOOL done = ::StretchBlt(dc, x, y, width, height, source, 0, 0, GetWidth(), GetHeight(), rop);
    ReleaseDC();
    return done;
}
