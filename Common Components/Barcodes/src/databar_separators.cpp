/*
 * Expands element widths into modules, derives a separator row from them and folds it back into
 * widths. The exported functions hold the library lock for the whole call. They return 0 for a
 * null pointer, and otherwise the number of widths written to `out`, which begin light and for
 * which the caller must provide the room.
 */
#include "barcodes/databar_separators.h"

#include <mutex>

#include "barcodes/library_lock.h"

#include <algorithm>
#include <cstring>

#include "databar_modules.h"

namespace barcodes::gs1 {

Modules modules_from_widths(const uint8_t* widths, int count, bool firstDark) {
    Modules m;
    bool dark = firstDark;
    for (int i = 0; i < count; ++i, dark = !dark) m.insert(m.end(), widths[i], dark ? 1 : 0);
    return m;
}

// An empty row gives the single width 0; 1, 1, 0 gives 0, 2, 1.
std::vector<uint8_t> widths_from_modules(const Modules& modules) {
    std::vector<uint8_t> widths;
    uint8_t colour = 0;
    int run = 0;
    for (uint8_t m : modules) {
        if (m == colour) {
            ++run;
            continue;
        }
        widths.push_back(static_cast<uint8_t>(run));
        colour = m;
        run = 1;
    }
    widths.push_back(static_cast<uint8_t>(run));
    return widths;
}

static void lightEnds(Modules& s) {
    for (size_t i = 0; i < 4 && i < s.size(); ++i) {
        s[i] = 0;
        s[s.size() - 1 - i] = 0;
    }
}

Modules separator_for_row(const Modules& row, const std::vector<std::pair<int, int>>& finderSpans) {
    Modules s(row.size());
    for (size_t i = 0; i < row.size(); ++i) s[i] = !row[i];
    for (auto [first, last] : finderSpans) {
        bool nextDark = true;
        for (int i = std::max(first, 0); i < last && i < int(row.size()); ++i) {
            if (row[i]) {
                s[i] = 0;
                // Each light run within the finder starts dark again, so a run of four becomes 1,
                // 0, 1, 0.
                nextDark = true;
            } else {
                s[i] = nextDark;
                nextDark = !nextDark;
            }
        }
    }
    // Comes last, since inversion and alternation can both darken the ends.
    lightEnds(s);
    return s;
}

Modules alternating_separator(int modules) {
    Modules s(modules, 0);
    // Counted from 0, a row of 50 has modules 5, 7 and so on up to 45 dark.
    for (int i = 5; i < modules - 4; i += 2) s[i] = 1;
    return s;
}

static int copyOut(const std::vector<uint8_t>& widths, unsigned char* out) {
    std::memcpy(out, widths.data(), widths.size());
    return static_cast<int>(widths.size());
}

}  // namespace barcodes::gs1

using namespace barcodes::gs1;

extern "C" int cnvRSSSeparator(int count, const unsigned char* widths, unsigned char* out, int phase) {
    std::lock_guard guard(barcodes::LibraryLock());
    if (count <= 0 || !widths || !out) return 0;
    // Two guard modules on each side, alternating with the row's ends.
    bool firstDark = phase != 0;
    Modules row(2);
    row[0] = firstDark, row[1] = !firstDark;
    Modules body = modules_from_widths(widths, count, firstDark);
    row.insert(row.end(), body.begin(), body.end());
    // Colours alternate, so an odd count ends in the colour it began with.
    bool lastDark = firstDark == (count % 2 == 1);
    row.push_back(!lastDark);
    row.push_back(lastDark);

    // A finder: three widths adding up to 13 beside its two single modules.
    std::vector<std::pair<int, int>> spans;
    for (int i = 0; i < count; ++i) {
        if (i + 2 < count && widths[i] + widths[i + 1] + widths[i + 2] == 13) {
            int first = -1, last = -1;
            // The two single modules may follow the three widths or precede them: 3, 8, 2, 1, 1 or
            // 1, 1, 2, 8, 3.
            if (i + 4 < count && widths[i + 3] == 1 && widths[i + 4] == 1) first = i, last = i + 4;
            else if (i >= 2 && widths[i - 1] == 1 && widths[i - 2] == 1) first = i - 2, last = i + 2;
            if (first >= 0) {
                // Spans count modules of the guarded row, hence the start at 2: 16 modules before
                // a finder of 15 give [18, 33).
                int a = 2, b;
                for (int k = 0; k < first; ++k) a += widths[k];
                b = a;
                for (int k = first; k <= last; ++k) b += widths[k];
                spans.emplace_back(a, b);
                i = last;
                continue;
            }
        }
    }
    return copyOut(widths_from_modules(separator_for_row(row, spans)), out);
}

extern "C" int separator14S(const unsigned char* widths, unsigned char* out) {
    std::lock_guard guard(barcodes::LibraryLock());
    if (!widths || !out) return 0;
    Modules top = modules_from_widths(widths, 21, false);
    Modules bottom = modules_from_widths(widths + 21, 21, true);
    size_t n = std::min(top.size(), bottom.size());
    Modules s = {0, 1};
    for (size_t i = 0; i < n; ++i) {
        // Where the rows differ, the separator flips its own previous module, so the ends may be
        // cleared only after the loop.
        if (top[i] == bottom[i]) s.push_back(!top[i]);
        else s.push_back(!s.back());
    }
    s.push_back(1);
    s.push_back(0);
    for (size_t i = 0; i < 4; ++i) s[i] = s[s.size() - 1 - i] = 0;
    return copyOut(widths_from_modules(s), out);
}

extern "C" int separator14L(const unsigned char* widths, unsigned char* out) {
    std::lock_guard guard(barcodes::LibraryLock());
    if (!widths || !out) return 0;
    // The 46 widths already contain the guards, and without spans the result is the plain inverse
    // with light ends.
    Modules row = modules_from_widths(widths, 46, false);
    return copyOut(widths_from_modules(separator_for_row(row, {})), out);
}
