#pragma once
// The header of a TrueType font file, read before the font is imported.
#include "app/cstring.h"

class TTFHeader {
public:
    // Reads the file (a device path); a damaged or unreadable one has no glyphs.
    explicit TTFHeader(const CString& path);
    int NumberOfGlyphs() const { return glyphs_; }

private:
    int glyphs_ = 0;
};
