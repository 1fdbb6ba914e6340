#pragma once
// A picture of the user interface: a resource image by id (from the module
// chain: the language libraries, the program, the bitmap libraries) or a
// picture file, for drawing and as a control's background.
#include "app/cimage.h"
#include "app/csize.h"
#include "app/cstring.h"

class CResourceImage {
public:
    // The image of that id; `bitsPerPixel` is the depth it is kept at.
    CResourceImage(UINT id, bool transparent, int bitsPerPixel);
    // A picture file (device path), to be shown at width x height (0: its own
    // size); its depth is the file's own where the file says it (BMP, PNG).
    CResourceImage(const CString& path, int bitsPerPixel, int width = 0, int height = 0);

    bool IsLoaded() const { return !image_.IsNull(); }
    // The picture's own size and depth (0 when nothing is loaded).
    int GetWidth() const;
    int GetHeight() const;
    int GetBitsPerPixel() const;
    bool IsTransparent() const { return transparent_; }
    // The size it is shown at.
    CSize GetDisplaySize() const;
    // Draws it stretched into the rectangle.
    BOOL Draw(HDC dc, const RECT& destination) const;
    const CImage& Image() const { return image_; }

private:
    void Load(const CString& devicePath);

    CImage image_;
    bool transparent_ = false;
    int bitsPerPixel_ = 0;
    CSize display_;
};
