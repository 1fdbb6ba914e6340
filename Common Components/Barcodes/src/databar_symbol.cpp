#include "databar_symbol.h"

#include <algorithm>
#include <numeric>

#include "databar_encoder.h"
#include "barcodes/databar_separators.h"

namespace barcodes::gs1 {
namespace {

// Guards of one light and one dark module (or the reverse) on both sides of
// the elements, alternating with them.
Modules guardedRow(const uint8_t* widths, int count, bool firstDark) {
    Modules m = {uint8_t(firstDark), uint8_t(!firstDark)};
    Modules body = modules_from_widths(widths, count, firstDark);
    m.insert(m.end(), body.begin(), body.end());
    bool lastDark = firstDark == (count % 2 == 1);
    m.push_back(!lastDark);
    m.push_back(lastDark);
    return m;
}

// The separator that lies against a row of `count` widths painted with its
// guards, from the exported separator builder (which finds the finders).
Modules separatorOf(const uint8_t* widths, int count, bool firstDark) {
    // No more widths than modules, the four guard modules included.
    std::vector<unsigned char> sep(std::accumulate(widths, widths + count, size_t(8)));
    const int n = cnvRSSSeparator(count, widths, sep.data(), firstDark ? 1 : 0);
    return modules_from_widths(sep.data(), n, false);
}

int buildExpanded(std::string_view data, bool linkage, int segmentsPerRow, DataBarSymbol& out) {
    std::vector<DataBarPair> pairs;
    ExpandedError error;
    int chars = encode_databar_expanded(data, linkage, segmentsPerRow, pairs, error);
    if (chars == 0) return error == ExpandedError::TooLong ? kDataBarTooLong : kDataBarRefused;
    int perRow = segmentsPerRow >= 2 ? segmentsPerRow : 22;
    int rowCount = (chars + perRow - 1) / perRow;
    for (int r = 0; r < rowCount; ++r) {
        int firstChar = r * perRow, lastChar = std::min(chars, firstChar + perRow);
        int firstPair = firstChar / 2;
        std::vector<uint8_t> widths;
        for (int c = firstChar; c < lastChar; c += 2) {
            const DataBarPair& p = pairs[c / 2];
            int n = c + 1 < lastChar ? 21 : 13;
            widths.insert(widths.end(), p.begin(), p.begin() + n);
        }
        bool firstDark = firstPair % 2 == 1;
        int count = static_cast<int>(widths.size());
        // With an even number of pairs per row every second row reads from
        // the right; a last row that would do so but whose element count is
        // odd stays forward. A row read from the right is painted as its
        // widths in reverse, starting with the colour of its last element.
        bool reversed = (perRow / 2) % 2 == 0 && r % 2 == 1;
        if (reversed && r == rowCount - 1 && count % 2 == 1) reversed = false;
        if (reversed) {
            std::reverse(widths.begin(), widths.end());
            firstDark = firstDark == (count % 2 == 1);
        }
        SymbolRow row;
        row.modules = guardedRow(widths.data(), count, firstDark);
        row.height = 34;
        Modules sep = separatorOf(widths.data(), count, firstDark);
        if (r == 0) {
            out.topSeparator = sep;
        } else {
            out.rows.push_back({alternating_separator(static_cast<int>(out.rows.back().modules.size())), 1, 0});
            out.rows.push_back({sep, 1, 0});
        }
        out.rows.push_back(row);
        if (r + 1 < rowCount) out.rows.push_back({sep, 1, 0});
    }
    return kDataBarOk;
}

}  // namespace

int DataBarSymbol::widthModules() const {
    int w = 0;
    for (const SymbolRow& r : rows) w = std::max(w, r.offset + static_cast<int>(r.modules.size()));
    return w;
}

int DataBarSymbol::heightUnits() const {
    int h = 0;
    for (const SymbolRow& r : rows) h += r.height;
    return h;
}

int build_databar(DataBarKind kind, std::string_view data, bool linkage, int segmentsPerRow, DataBarSymbol& out) {
    out = DataBarSymbol();
    if (kind == DataBarKind::Expanded) return buildExpanded(data, linkage, segmentsPerRow, out);

    if (kind == DataBarKind::Limited) {
        DataBarLimitedWidths w;
        if (!encode_databar_limited(data, linkage, w)) return kDataBarRefused;
        Modules row = modules_from_widths(w.data(), 46, false);
        out.rows.push_back({row, 10, 0});
        std::vector<unsigned char> sep(row.size());
        out.topSeparator = modules_from_widths(sep.data(), separator14L(w.data(), sep.data()), false);
        return kDataBarOk;
    }

    DataBar14Widths w;
    encode_databar14(data, linkage, w);
    if (kind == DataBarKind::Omnidirectional || kind == DataBarKind::Truncated) {
        Modules row = guardedRow(w.data(), 42, false);
        out.rows.push_back({row, kind == DataBarKind::Omnidirectional ? 33 : 13, 0});
        out.topSeparator = separatorOf(w.data(), 42, false);
        return kDataBarOk;
    }

    Modules top = guardedRow(w.data(), 21, false);
    Modules bottom = guardedRow(w.data() + 21, 21, true);
    const Modules topSeparator = separatorOf(w.data(), 21, false);
    out.topSeparator = topSeparator;
    if (kind == DataBarKind::Stacked) {
        unsigned char sep[64];
        int n = separator14S(w.data(), sep);
        out.rows.push_back({top, 5, 0});
        out.rows.push_back({modules_from_widths(sep, n, false), 1, 0});
        out.rows.push_back({bottom, 7, 0});
    } else {
        out.rows.push_back({top, 33, 0});
        out.rows.push_back({topSeparator, 1, 0});
        out.rows.push_back({alternating_separator(static_cast<int>(top.size())), 1, 0});
        out.rows.push_back({separatorOf(w.data() + 21, 21, true), 1, 0});
        out.rows.push_back({bottom, 33, 0});
    }
    return kDataBarOk;
}

}  // namespace barcodes::gs1
