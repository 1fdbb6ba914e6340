// The palette lookup and the printer question behind both programs' norms.
#include "norm_palette.h"

#include "hostlayer/ce_printer.h"

namespace pipemarker {

COLORREF PaletteValueOf(std::span<const PaletteEntry> palette, UINT name, bool ownPalette) {
    for (const PaletteEntry& entry : palette)
        if (entry.name == name) return PaletteColor(ownPalette ? entry.own : entry.usual);
    return PaletteColor(255, 255, 255);
}

bool PrinterHasOwnPalette() {
    CEPrinter* printer = GetCEPrinterObject();
    return printer && int(printer->GetPrinterType()) == kPrinterTypeWithOwnPalette;
}

}  // namespace pipemarker
