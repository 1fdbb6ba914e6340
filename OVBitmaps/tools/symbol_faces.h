#pragma once
// Draws the picture buttons' faces that face_symbols.h lists.
#include <filesystem>

namespace symbol_faces {

// The icon font's file, from the Debian package
// fonts-material-design-icons-iconfont (see packages.txt beside this file).
inline const std::filesystem::path kIconFontFile =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

// The face name the icon font is drawn under.
inline constexpr const char16_t* kIconFace = u"Material Icons";

// Makes the icon font's glyphs drawable; false when the file is no font.
bool UseIconFont(const std::filesystem::path& file);
// Writes every face: the bitmap library's into `bitmaps`, the label
// editor's (ids below 5000) into `editorBitmaps`.
bool WriteSymbolFaces(const std::filesystem::path& bitmaps, const std::filesystem::path& editorBitmaps);

}  // namespace symbol_faces
