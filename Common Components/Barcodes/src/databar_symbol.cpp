#include "databar_symbol.h"

#include <algorithm>
#include <tuple>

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

int spanStart(const uint8_t* widths, int element) {
    int x = 2;
    for (int i = 0; i < element; ++i) x += widths[i];
    return x;
}

std::pair<int, int> finderSpan(const uint8_t* widths, int element) {
    int a = spanStart(widths, element);
    return {a, a + widths[element] + widths[element + 1] + widths[element + 2] + widths[element + 3] +
                   widths[element + 4]};
}

Modules separatorOf(const Modules& row, std::vector<std::pair<int, int>> spans) {
    return separator_for_row(row, spans);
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
        std::vector<int> finderElements;
        for (int c = firstChar; c < lastChar; c += 2) {
            const DataBarPair& p = pairs[c / 2];
            finderElements.push_back(static_cast<int>(widths.size()) + 8);
            int n = c + 1 < lastChar ? 21 : 13;
            widths.insert(widths.end(), p.begin(), p.begin() + n);
        }
        bool firstDark = firstPair % 2 == 1;
        int count = static_cast<int>(widths.size());
        SymbolRow row;
        row.modules = guardedRow(widths.data(), count, firstDark);
        std::vector<std::pair<int, int>> spans;
        for (int e : finderElements) spans.push_back(finderSpan(widths.data(), e));
        // With an even number of pairs per row every second row reads from
        // the right; a last row that would do so but whose element count is
        // odd stays forward.
        bool reversed = (perRow / 2) % 2 == 0 && r % 2 == 1;
        if (reversed && r == rowCount - 1 && count % 2 == 1) reversed = false;
        if (reversed) {
            std::reverse(row.modules.begin(), row.modules.end());
            int w = static_cast<int>(row.modules.size());
            for (auto& [a, b] : spans) std::tie(a, b) = std::make_pair(w - b, w - a);
        }
        row.height = 34;
        Modules sep = separatorOf(row.modules, spans);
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
        out.topSeparator = separator_for_row(row, {});
        return kDataBarOk;
    }

    DataBar14Widths w;
    encode_databar14(data, linkage, w);
    if (kind == DataBarKind::Omnidirectional || kind == DataBarKind::Truncated) {
        Modules row = guardedRow(w.data(), 42, false);
        out.rows.push_back({row, kind == DataBarKind::Omnidirectional ? 33 : 13, 0});
        out.topSeparator = separatorOf(row, {finderSpan(w.data(), 8), finderSpan(w.data(), 29)});
        return kDataBarOk;
    }

    Modules top = guardedRow(w.data(), 21, false);
    Modules bottom = guardedRow(w.data() + 21, 21, true);
    auto topFinder = finderSpan(w.data(), 8);
    auto bottomFinder = finderSpan(w.data() + 21, 8);
    out.topSeparator = separatorOf(top, {topFinder});
    if (kind == DataBarKind::Stacked) {
        unsigned char sep[64];
        int n = separator14S(w.data(), sep);
        out.rows.push_back({top, 5, 0});
        out.rows.push_back({modules_from_widths(sep, n, false), 1, 0});
        out.rows.push_back({bottom, 7, 0});
    } else {
        out.rows.push_back({top, 33, 0});
        out.rows.push_back({separatorOf(top, {topFinder}), 1, 0});
        out.rows.push_back({alternating_separator(static_cast<int>(top.size())), 1, 0});
        out.rows.push_back({separatorOf(bottom, {bottomFinder}), 1, 0});
        out.rows.push_back({bottom, 33, 0});
    }
    return kDataBarOk;
}

}  // namespace barcodes::gs1
