#pragma once
// What the wizard pages do with texts, apart from their windows: the
// special characters of the marker font shown as a caret and a digit, the
// numbers typed for a pipe diameter, the lists of the program's string
// table and the legend list file's section of a language.
//
//   CString shown = pipemarker::ToDisplayForm(u"\u0085");   // "^3"
//   double inches = pipemarker::ReadNumber(u"2,5", true);    // 2.5
#include <vector>

#include "app/cstring.h"
#include "app/win_types.h"

namespace pipemarker {

// U+0082 to U+008B become "^0" to "^9"; everything else stays.
CString ToDisplayForm(const CString& text);
// Back again: "^" and a digit become the code, a caret before anything
// else (or at the end) is dropped.
CString ToCodes(const CString& text);

// A number as the dimension pages read it: the integer before the first
// "." and the digits after it as a fraction; with `commaIsSeparator` the
// first "," counts as the ".". Empty text reads 0.
double ReadNumber(const CString& text, bool commaIsSeparator);
// Where a typed diameter stops being a number: the index of the first
// character that is neither a digit nor the first "." or ",", or -1.
int FirstInvalidNumberChar(const CString& text);

// A string of the program's string table split at its commas, each item
// trimmed.
std::vector<CString> LoadedList(UINT id);
CString LoadedText(UINT id);
// A size table of a page, split likewise; empty text gives no items.
std::vector<CString> TableItems(const char16_t* text);
// The item at a row of a table; a row outside the table takes row 0.
CString ItemOrFirst(const std::vector<CString>& items, int row);
// The printer's width class (4: the wide printer); 0 without a printer.
int PrinterWidthClass();

// The legend entries of a language in the text of a legend list file: the
// non-blank lines after the line "$$Language=<language>" (the whole name),
// up to the next "$$Language=" line, each trimmed.
std::vector<CString> LegendEntries(const CString& fileText, const CString& language);

}  // namespace pipemarker
