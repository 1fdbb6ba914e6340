#pragma once
// What both programs' colour norms do alike: a palette of named colours with
// the values of the printer type that prints some colours differently, and
// the names of a resolved pair loaded in the current language.
#include <span>

#include "app/cstring.h"
#include "app/win_types.h"
#include "pipe_marker/color_norms.h"
#include "pipe_marker/page_texts.h"

namespace pipemarker {

struct Rgb {
    int red, green, blue;
};

constexpr COLORREF PaletteColor(Rgb c) { return PaletteColor(c.red, c.green, c.blue); }

struct PaletteEntry {
    UINT name;
    Rgb usual;
    Rgb own;  // on the printer type with its own palette
};

// The named colour's value; White for a name the palette lacks.
COLORREF PaletteValueOf(std::span<const PaletteEntry> palette, UINT name, bool ownPalette);
// Whether the printer in use prints with its own palette; asked each time,
// as the printer may change while the program runs.
bool PrinterHasOwnPalette();

// A resolved pair's names loaded and its values handed out.
template <class Pair>
void HandOutColorPair(const Pair& pair, CString& backgroundName, COLORREF& background, CString& textColourName,
                      COLORREF& textColour) {
    backgroundName = LoadedText(pair.backgroundName);
    background = pair.background;
    textColourName = LoadedText(pair.textName);
    textColour = pair.text;
}

}  // namespace pipemarker
