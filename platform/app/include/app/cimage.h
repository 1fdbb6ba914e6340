#pragma once
// CImage: a picture the program draws, owning its bitmap: made empty at a
// depth (16 bits: r5g6b5; 24 and 32: colour), or read from a PNG, BMP or
// JPEG file; drawn onto contexts, at its size or stretched; drawn into
// through the context GetDC lends (one per image, counted, until the last
// ReleaseDC).
#include <memory>

#include "app/gdi_calls.h"
#include "app/win_types.h"

class CImage {
public:
    CImage() = default;
    ~CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // Cleared to black; false for a bad size or depth or when one exists.
    BOOL Create(int width, int height, int bitsPerPixel, DWORD flags = 0);
    // Reads a picture file by device path; S_OK, or E_FAIL (nothing changes).
    HRESULT Load(LPCTSTR file);
    void Destroy();
    void Attach(HBITMAP bitmap);
    HBITMAP Detach();

    bool IsNull() const { return bitmap_ == nullptr; }
    int GetWidth() const;
    int GetHeight() const;
    int GetBPP() const;
    operator HBITMAP() const { return bitmap_; }
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF colour);

    HDC GetDC() const;
    void ReleaseDC() const;

    // At the image's own size, or stretched to the rectangle given.
    BOOL Draw(HDC dc, int x, int y) const;
    BOOL Draw(HDC dc, int x, int y, int width, int height) const;
    BOOL Draw(HDC dc, const RECT& destination) const;
    BOOL BitBlt(HDC dc, int x, int y, DWORD rop = SRCCOPY) const;
    BOOL StretchBlt(HDC dc, int x, int y, int width, int height, DWORD rop = SRCCOPY) const;

private:
    HBITMAP bitmap_ = nullptr;
    mutable HDC dc_ = nullptr;
    mutable HGDIOBJ previous_ = nullptr;
    mutable int dcUsers_ = 0;
};
