/*
 * Counts a font file's glyphs on construction; an empty host path gives 0.
 */
#include "hostlayer/ttf_header.h"

#include "hostlayer/cini_file.h"
#include "hostlayer/font_file.h"

TTFHeader::TTFHeader(const CString& path) {
    const auto file = hostlayer::HostFileOf(path);
    glyphs_ = file.empty() ? 0 : static_cast<int>(hostlayer::CountGlyphs(file));
}
