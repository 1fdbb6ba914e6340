/*
 * Builds the human-readable ISBN line and draws it in a font scaled to the symbol. Drawing takes
 * the data and the check digit left in the work area, so encoding has to come first. The text is
 * reduced to thirteen digits, looked up in a one-entry cache, and otherwise split by two lookups
 * in the range file: first the group, then the registrant within that group. If a lookup fails,
 * the plain digits are shown. The folder override and the cache are static state shared by all
 * callers, with no locking here.
 */
#include "isbn_text.h"

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "barcodes/linear_work_area.h"

namespace barcodes {
namespace {

std::filesystem::path& FolderOverride() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path LibraryFolder() {
    if (!FolderOverride().empty()) return FolderOverride();
    Dl_info info{};
    // dladdr names the binary that contains this function. If that fails, the empty path makes the
    // range file name relative to the current directory.
    if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) && info.dli_fname)
        return std::filesystem::path(info.dli_fname).parent_path();
    return {};
}

// Both bounds are inclusive and compare against a seven-digit number.
struct Range {
    long from;
    long to;
    int length;
};

// Sections of a range file: "[978]" gives the group lengths by the seven
// digits after the prefix, "[978-0]" the registrant lengths by the seven
// digits after the group; each line "from-to=length".
bool ReadRanges(const std::filesystem::path& file, const std::string& section, std::vector<Range>& out) {
    std::ifstream in(file);
    // Only a file that cannot be opened is a failure; a missing section returns true and adds
    // nothing to out.
    if (!in) return false;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        // Files with CRLF line ends would otherwise never match a section header.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            inSection = line == "[" + section + "]";
            continue;
        }
        if (!inSection) continue;
        long from = 0, to = 0;
        int length = 0;
        if (std::sscanf(line.c_str(), "%ld-%ld=%d", &from, &to, &length) == 3) out.push_back({from, to, length});
    }
    return true;
}

int LengthFor(const std::vector<Range>& ranges, long seven) {
    // The first matching range wins; 0 means no range covers the number.
    for (const Range& r : ranges)
        if (seven >= r.from && seven <= r.to) return r.length;
    return 0;
}

long SevenDigits(const std::string& digits, std::size_t from) {
    std::string s = digits.substr(from, 7);
    // Fewer than seven digits may remain, so zeros fill the right: from 8 in 9780306406157 leaves
    // "06157", read as 0615700. The caller keeps from within the string, since substr throws
    // beyond its end.
    s.resize(7, '0');
    return std::stol(s);
}

std::string Hyphenate(const std::string& digits) {
    const std::string prefix = digits.substr(0, 3);
    if (prefix != "978" && prefix != "979") return {};
    const std::filesystem::path file = LibraryFolder() / ("ISBN13_" + prefix + ".ini");
    std::vector<Range> groups;
    if (!ReadRanges(file, prefix, groups)) return {};
    const int groupLength = LengthFor(groups, SevenDigits(digits, 3));
    if (groupLength <= 0 || groupLength > 5) return {};
    const std::string group = digits.substr(3, std::size_t(groupLength));
    std::vector<Range> registrants;
    // The result can be ignored: with no ranges read, the registrant length is 0 and the number is
    // refused below.
    ReadRanges(file, prefix + "-" + group, registrants);
    const int registrantLength = LengthFor(registrants, SevenDigits(digits, 3 + std::size_t(groupLength)));
    // Prefix and check digit take 4 of the 13 digits, leaving 9 to share. Group length 1 and
    // registrant length 3 leave 5, as in 978-0-306-40615-7.
    const int publicationLength = 9 - groupLength - registrantLength;
    if (registrantLength <= 0 || publicationLength <= 0) return {};
    return prefix + "-" + group + "-" + digits.substr(3 + std::size_t(groupLength), std::size_t(registrantLength)) +
           "-" + digits.substr(3 + std::size_t(groupLength + registrantLength), std::size_t(publicationLength)) + "-" +
           digits.substr(12, 1);
}

// The last digits asked for and their text.
struct Cache {
    std::u16string digits;
    std::u16string text;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

void SetIsbnRangeFolder(const std::filesystem::path& folder) {
    FolderOverride() = folder;
    // The cached text came from the old folder's ranges and would otherwise be returned again for
    // the same digits.
    TheCache() = {};
}

std::u16string IsbnText(const BCString& data, char16_t check) {
    std::string digits;
    for (std::size_t i = 0; i < 12; ++i) {
        const char16_t c = data[i];
        // Non-digits and positions past the data count as '0', so Hyphenate gets thirteen digits,
        // as its substr and stol calls need.
        digits.push_back(c >= u'0' && c <= u'9' && i < data.length() ? char(c) : '0');
    }
    digits.push_back(check >= u'0' && check <= u'9' ? char(check) : '0');
    const std::u16string key(digits.begin(), digits.end());
    Cache& cache = TheCache();
    // Empty text marks an unused cache. Plain-digit results are kept too, so a range file added
    // later is not noticed for the same number until another number is asked for or the folder is
    // set.
    if (!cache.text.empty() && cache.digits == key) return cache.text;
    std::string shown = Hyphenate(digits);
    if (shown.empty()) shown = digits;
    std::u16string text = u"ISBN " + std::u16string(shown.begin(), shown.end());
    cache = {key, text};
    return text;
}

std::shared_ptr<platform::gdi::Font> FitIsbnFont(const BCPattern& bcp, const BCString& line) {
    platform::gdi::LogFont logical = bcp.font->Logical();
    auto font = platform::gdi::Font::Create(logical);
    const int target = 92 * bcp.module;
    int w = font->TextWidth(line.view());
    // Grow or shrink in steps of 5 % toward 92 modules; a line narrower than
    // 22 units is left as it is. The steps end when the height stops
    // changing or after a bounded number.
    if (w >= 22 && w != target) {
        const bool grow = w < target;
        for (int step = 0; step < 200; ++step) {
            if (grow ? w >= target : w <= target) break;
            // Integer division drops the fraction: growing from 19 gives 1995 / 100 = 19, no
            // change, and the loop ends. Shrinking from 1 gives 0, which is refused.
            const int next = grow ? logical.height * 105 / 100 : logical.height * 95 / 100;
            if (next == logical.height || next == 0) break;
            logical.height = next;
            font = platform::gdi::Font::Create(logical);
            w = font->TextWidth(line.view());
        }
    }
    return font;
}

void DrawIsbnLine(BCPattern& bcp, HDC dc, int leftX) {
    if (!bcp.font) return;
    const BCString line(IsbnText(bcp.data, char16_t(WorkArea().checkSlot)));
    auto previous = dc->SelectFont(FitIsbnFont(bcp, line));
    bcp.draw_text(dc, leftX, -bcp.marginTop, 6, line);
    // Puts the earlier font back so that later drawing on this dc does not use the fitted one.
    dc->SelectFont(previous);
}

}  // namespace barcodes
