/*
 * Keeps the TrueType font families that a memory device context reports, and finds them by index
 * or by face name without regard to case.
 */
#include "hostlayer/system_fonts.h"

namespace {

int AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM data) {
    if (type & TRUETYPE_FONTTYPE) reinterpret_cast<std::vector<LOGFONT>*>(data)->push_back(*font);
    return 1;
}

}  // namespace

SystemFonts::SystemFonts() { Reload(); }

// Pointers given out by both lookups point into the vector, so a reload makes them invalid.
void SystemFonts::Reload() {
    fonts_.clear();
    HDC dc = CreateCompatibleDC(nullptr);
    EnumFontFamilies(dc, nullptr, AddFamily, reinterpret_cast<LPARAM>(&fonts_));
    if (dc) DeleteDC(dc);
}

const LOGFONT* SystemFonts::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? &fonts_[static_cast<std::size_t>(index)] : nullptr;
}

LOGFONT* SystemFonts::LogFontFromFaceName(const CString& face) {
    for (LOGFONT& font : fonts_)
        if (CString(font.lfFaceName).CompareNoCase(face) == 0) return &font;
    return nullptr;
}
