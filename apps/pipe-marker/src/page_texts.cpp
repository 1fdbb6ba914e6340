// The texts of the wizard pages: special-character codes, typed numbers,
// the string table's lists and the legend list file.
#include "pipe_marker/page_texts.h"

#include <cmath>
#include <string>

#include "hostlayer/ce_printer.h"
#include "pipe_marker/color_norms.h"

namespace pipemarker {

namespace {

// Translates between the texts the pages show and the forms kept elsewhere: special-character
// codes, typed numbers, comma lists and the sections of the legend file. The functions keep no
// state between calls. Empty input gives an empty text, an empty list or zero where a value is
// read, so callers need no separate error path.
constexpr char16_t kFirstCode = 0x82;
constexpr char16_t kLastCode = 0x8B;
// A code is its digit's character plus this.
constexpr char16_t kCodeOffset = 0x52;
// Its data() is handed to Find as a null-terminated string, so this view must cover a whole
// literal.
constexpr std::u16string_view kLanguageMark = u"$$Language=";

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The decimal value at the front of a text as the runtime library reads an
// integer: white space and a sign first, digits up to the first other
// character; clamped instead of overflowing.
double LeadingInteger(std::u16string_view text) {
    std::size_t at = text.find_first_not_of(u" \t\r\n");
    if (at == std::u16string_view::npos) return 0;
    bool negative = false;
    if (text[at] == u'+' || text[at] == u'-') negative = text[at++] == u'-';
    // Held in a double, so a long run of digits loses precision but does not wrap round.
    double value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) value = value * 10 + (text[at] - u'0');
    return negative ? -value : value;
}

}  // namespace

// A code becomes a caret and its digit: 0x85 minus 0x52 is 0x33, the character 3, so ^3 is shown.
// Other characters pass unchanged.
CString ToDisplayForm(const CString& text) {
    std::u16string shown;
    for (char16_t c : text.View()) {
        if (c >= kFirstCode && c <= kLastCode) {
            shown += u'^';
            shown += char16_t(c - kCodeOffset);
        } else {
            shown += c;
        }
    }
    return CString(std::move(shown));
}

// Undoes ToDisplayForm: ^3 becomes 0x33 plus 0x52, which is 0x85. A caret without a digit behind
// it is dropped, so "a^b" gives "ab".
CString ToCodes(const CString& text) {
    const std::u16string_view in = text.View();
    std::u16string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != u'^') {
            out += in[i];
        } else if (i + 1 < in.size() && IsDigit(in[i + 1])) {
            out += char16_t(in[++i] + kCodeOffset);
        }
    }
    return CString(std::move(out));
}

// Reads the parts on either side of the point separately: "12,5" with commaIsSeparator becomes
// "12.5", then 12 plus 5/10.
double ReadNumber(const CString& typed, bool commaIsSeparator) {
    std::u16string text = typed.Str();
    if (commaIsSeparator) {
        const std::size_t comma = text.find(u',');
        if (comma != std::u16string::npos) text[comma] = u'.';
    }
    if (text.empty()) return 0;
    const std::size_t point = text.find(u'.');
    double value = LeadingInteger(std::u16string_view(text).substr(0, point));
    if (point != std::u16string::npos) {
        const std::u16string_view fraction = std::u16string_view(text).substr(point + 1);
        // The divisor follows the length of the fraction, so leading zeros count: "05" gives
        // 5/100, or 0.05.
        const double part = LeadingInteger(fraction) / std::pow(10.0, double(fraction.size()));
        value = value < 0 ? value - part : value + part;
    }
    const std::size_t first = text.find_first_not_of(u" \t");
    // A whole part of -0 does not test as below zero, so "-0.5" arrives here as 0.5 and gets its
    // sign back.
    if (first != std::u16string::npos && text[first] == u'-' && value > 0) value = -value;
    return value;
}

// Gives the index of the first character that is neither a digit nor the one separator allowed, or
// -1. "1.2,3" gives 3; a sign counts as invalid.
int FirstInvalidNumberChar(const CString& text) {
    bool separatorSeen = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        if (IsDigit(c)) continue;
        if ((c == u'.' || c == u',') && !separatorSeen) {
            separatorSeen = true;
            continue;
        }
        return i;
    }
    return -1;
}

CString LoadedText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

std::vector<CString> LoadedList(UINT id) { return SplitCommaList(LoadedText(id)); }

std::vector<CString> TableItems(const char16_t* text) {
    // The pointer must not be null. An empty text gives no items.
    return *text ? SplitCommaList(CString(text)) : std::vector<CString>();
}

CString ItemOrFirst(const std::vector<CString>& items, int row) {
    if (items.empty()) return CString();
    return items[row >= 0 && std::size_t(row) < items.size() ? std::size_t(row) : 0];
}

int PrinterWidthClass() {
    CEPrinter* printer = GetCEPrinterObject();
    return printer ? printer->GetPrinterWidth() : 0;
}

std::vector<CString> LegendEntries(const CString& fileText, const CString& language) {
    std::vector<CString> entries;
    const std::u16string_view text = fileText.View();
    const std::u16string header = std::u16string(kLanguageMark) + language.Str();
    bool inSection = false;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(u'\n', start);
        // The last line may lack a line feed; start then passes the end of the text and the loop
        // stops.
        if (end == std::u16string_view::npos) end = text.size();
        CString line(text.substr(start, end - start));
        start = end + 1;
        line.Trim();
        if (line.IsEmpty()) continue;
        const bool isHeader = line.Find(kLanguageMark.data()) >= 0;
        if (inSection) {
            // Any header ends the section, so a second section of the same language is not read.
            if (isHeader) break;
            entries.push_back(line);
        } else if (isHeader) {
            // The whole name: "English" is not the section of "English (UK)".
            const std::u16string_view trimmed = line.View();
            // Only the end of the line is compared, so whatever stands before the mark does not
            // matter.
            inSection = trimmed.size() >= header.size() &&
                        trimmed.substr(trimmed.size() - header.size()) == header;
        }
    }
    return entries;
}

}  // namespace pipemarker
