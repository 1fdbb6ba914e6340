#pragma once
// How a symbology family joins the dispatch of the pattern context. Ids with
// no registered family go to the linear setup (which refuses ids it has no
// encoder for with -1). A family registers from its own source file:
//
//   namespace {
//   void SetupAztec(barcodes::BCPattern& bcp, barcodes::BarcodeRecord& caller,
//                   const char16_t* data, const char16_t* text) { ... }
//   void DrawAztec(barcodes::BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor) { ... }
//   const bool registered = barcodes::RegisterSymbologyFamily(
//       {30}, {"Aztec Code", &SetupAztec, nullptr, &DrawAztec});
//   }
//
// The library is a shared library, so every such file's registration runs
// when it loads. Registration happens before any export runs; lookups after
// that need no lock.
#include <initializer_list>

#include "platform/gdi/device_context.h"

namespace barcodes {

class BCPattern;
struct BarcodeRecord;

struct SymbologyFamily {
    const char* name = "";
    // Encodes: fills the context from the record and the data; errors go to
    // bcp.set_bad. When it runs, bcp.rec already holds a copy of the
    // caller's record (with type, subType, rotation and ratio taken from
    // it), bad() is 0 and data, text, pattern and margins are empty;
    // `caller` is the caller's own record (the PDF417 family writes some
    // fields back). data and text may be null.
    void (*setup)(BCPattern& bcp, BarcodeRecord& caller, const char16_t* data, const char16_t* text) = nullptr;
    // Sizes the symbol with what the device context tells (fonts,
    // resolution). nullptr keeps the sizes setup made, with no margins;
    // &barcodes::MeasureWithText gives the measure of the linear symbols
    // (font, text band and text margins).
    void (*measure)(BCPattern& bcp, platform::gdi::HDC dc) = nullptr;
    // Places and paints the symbol: select a solid brush in the record's
    // colour, measure when it needs to, bcp.place(x, y, anchor), paint with
    // bcp.paint_rect, restore. Only called when setup recorded no error.
    void (*draw)(BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor) = nullptr;
};

// Registers the family for every id given; a later registration of the same
// id replaces the earlier one. Returns true (for static initialisers).
bool RegisterSymbologyFamily(std::initializer_list<int> ids, const SymbologyFamily& family);

// The family of an id, or null for the linear setup.
const SymbologyFamily* FindSymbologyFamily(int id);

// The measure of the linear symbols, for families whose text is laid out
// like theirs (GS1 DataBar and composites).
void MeasureWithText(BCPattern& bcp, platform::gdi::HDC dc);

}  // namespace barcodes
