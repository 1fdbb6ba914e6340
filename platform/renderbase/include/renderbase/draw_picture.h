#pragma once
// Pictures of label objects: PNG, BMP and JPEG files through the drawing
// layer; a WMF file through the PNG rendition stored beside it (same name,
// ".png"). A picture that cannot be read draws as an empty frame.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gdi/device_context.h"
#include "renderbase/draw_box.h"

namespace renderbase::draw {

// The file whose pixels stand for `file`: the file itself, or for a WMF
// file its PNG rendition.
std::filesystem::path PictureSource(const std::filesystem::path& file);

// The picture of a file (host path), or null with the reason in `error`.
// Pictures are kept while their file is unchanged, so a redraw reads no
// file.
std::shared_ptr<platform::gdi::Bitmap> LoadLabelPicture(const std::filesystem::path& file,
                                                        std::string* error = nullptr);

// Draws the picture scaled into the box; `mono` draws each pixel black or
// white by its lightness. A null picture draws the empty frame.
void DrawPicture(platform::gdi::DeviceContext& dc, const platform::gdi::Bitmap* picture, const DeviceBox& box,
                 bool mono);

}  // namespace renderbase::draw
