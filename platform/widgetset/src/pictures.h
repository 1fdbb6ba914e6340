#pragma once
// Pictures of the controls: PNG files found by resource id through the
// module chain or by path, loaded once and drawn through the drawing layer,
// optionally without the pixels of a transparent colour.
#include <memory>
#include <optional>

#include "app/crect.h"
#include "widgetset/ce_control.h"

namespace widgetset {

class Picture;

// The picture, or null when there is none or it cannot be read.
std::shared_ptr<Picture> LoadPicture(const ImageSource& source);
CSize PictureSize(const Picture& picture);
COLORREF PicturePixel(const Picture& picture, int x, int y);
// Draws the picture with its top-left corner at (x, y), only inside `clip`;
// pixels of `transparent` are left out when given.
void DrawPicture(HDC dc, const Picture& picture, int x, int y, const CRect& clip,
                 std::optional<COLORREF> transparent = std::nullopt);
// Drops every loaded picture (files changed on disk, tests).
void ForgetPictures();

}  // namespace widgetset
