#pragma once
// The ISBN line above an ISBN symbol: "ISBN " and the thirteen digits,
// hyphenated by the registration-group and registrant ranges of a range file
// shipped beside the library ("ISBN13_978.ini", "ISBN13_979.ini").
#include <filesystem>
#include <string>

#include "barcodes/bc_pattern.h"

namespace barcodes {

// The ISBN text of the first twelve digits of the data and the check digit;
// "ISBN " and the plain digits when no range file knows the number.
std::u16string IsbnText(const BCString& data, char16_t check);

// Where the range files are looked for (the library's own folder unless set;
// an empty path returns to that). For tests and installations.
void SetIsbnRangeFolder(const std::filesystem::path& folder);

// The measure font made again with its height fitted in steps of 5 % so
// that the line is about 92 modules wide.
std::shared_ptr<platform::gdi::Font> FitIsbnFont(const BCPattern& bcp, const BCString& line);

// Draws the ISBN line at the top left of the text-extended box, in the
// measure font fitted to 92 modules.
void DrawIsbnLine(BCPattern& bcp, HDC dc, int leftX);

}  // namespace barcodes
