#pragma once
// The system's TrueType fonts (the bundled faces and the imported ones), one
// logical font each, found by face name without regard to case.
#include <vector>

#include "app/cstring.h"
#include "app/gdi_calls.h"

class SystemFonts {
public:
    // Reads the font families of the system.
    SystemFonts();

    // Reads them again (after a font was imported or removed).
    void Reload();
    int GetCount() const { return static_cast<int>(fonts_.size()); }
    const LOGFONT* GetAt(int index) const;
    // The font of that face; null when the system has none.
    LOGFONT* LogFontFromFaceName(const CString& face);

private:
    std::vector<LOGFONT> fonts_;
};
