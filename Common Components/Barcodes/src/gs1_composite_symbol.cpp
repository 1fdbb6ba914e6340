/*
 * Builds a whole composite symbol as a stack of rows: the two-dimensional component on top, then
 * its separator, then the linear part. build_composite splits the data at the bar and hands both
 * halves to one of three builders, for GS1-128, EAN/UPC or DataBar. Each builder prepares the
 * linear text, encodes both parts and appends rows in painting order, so the order of the appends
 * is the order on the symbol. Errors come back as nonzero numbers, and a builder that fails late
 * can leave `out` partly filled.
 */
#include "gs1_composite_symbol.h"

#include <algorithm>

#include "barcodes/databar_separators.h"
#include "databar_encoder.h"
#include "gs1_composite_linear.h"

namespace barcodes::gs1 {
namespace {

constexpr int kTooLong = -60, kTooShort = -61, kRefused = -62;
constexpr size_t kMaxGs1128Linear = 48;
// Longer text than this skips CC-A and CC-B and goes straight to CC-C.
constexpr size_t kMaxCcAbText = 337;
constexpr size_t kMaxCcCText = 2360;

int statusError(CompositeStatus s) { return s == CompositeStatus::TooLong ? kTooLong : kRefused; }

void addComponentRows(const CompositeComponent& c, int offset, DataBarSymbol& out) {
    for (const Modules& m : c.rowModules) out.rows.push_back({m, c.rowHeight, offset});
}

// The separator over a GS1-128 linear part: its colours exchanged, with
// four light modules at each end.
Modules gs1128Separator(const Modules& linear) {
    std::vector<uint8_t> widths = widths_from_modules(linear);
    // widths_from_modules begins with a light width of 0 for a dark first module.
    const bool leadingEmpty = !widths.empty() && widths.front() == 0;
    // The separator routine gets widths that start with a real element, and the flag passed along
    // records that the row starts dark.
    if (leadingEmpty) widths.erase(widths.begin());
    std::vector<unsigned char> sep(linear.size() + 8);
    const int n = cnvRSSSeparator(static_cast<int>(widths.size()), widths.data(), sep.data(), leadingEmpty ? 1 : 0);
    Modules m = modules_from_widths(sep.data(), n, false);
    m.resize(linear.size(), 0);
    return m;
}

int buildGs1128(bool forceC, std::string_view linearText, std::string_view cc, const CompositeOptions& o,
                CompositeSymbol& out) {
    // The limits apply to the text as given, before an FNC1 is put in front of it.
    if (linearText.size() > kMaxGs1128Linear || cc.size() > kMaxCcCText) return kTooLong;
    std::string linear(linearText);
    if (linear.empty() || linear[0] != '#') linear.insert(0, "#");
    Modules linearModules;
    // Starting from TooLong makes forced CC-C and long text take the same path below as data that
    // did not fit CC-A or CC-B. That path encodes the linear part again, because its linkage
    // character differs.
    CompositeStatus status = CompositeStatus::TooLong;
    if (!forceC && cc.size() <= kMaxCcAbText) {
        status = encode_cc_4col(cc, out.component);
        if (status == CompositeStatus::Ok && encode_gs1_128_component(linear, Gs1128Linkage::AB, linearModules) == 0)
            return kRefused;
    }
    if (status != CompositeStatus::Ok) {
        const int chars = encode_gs1_128_component(linear, Gs1128Linkage::C, linearModules);
        if (chars == 0) return kRefused;
        // Rounds the linear part, 11 modules a character, up to units of 17 modules and takes off
        // the four units that a PDF417 row spends outside its data columns. 10 characters give 126
        // / 17 = 7, so 3 columns; 6 characters give 82 / 17 = 4, so 0 columns and an error.
        const int columns = (11 * chars + 16) / 17 - 4;
        if (columns < 1) return kTooShort;
        status = encode_cc_c(cc, columns, out.component);
        if (status != CompositeStatus::Ok) return statusError(status);
    }
    addComponentRows(out.component, 0, out.rows);
    out.rows.rows.push_back({gs1128Separator(linearModules), 1, 0});
    out.rows.rows.push_back({linearModules, o.linearHeight, 0});
    return 0;
}

// Light first: `side` light, one dark, light to the matching place on the
// right, one dark, `side` light, over `width` modules.
Modules guardSeparator(int width, int side) {
    Modules m(static_cast<size_t>(width), 0);
    // The test keeps both dark modules inside the row with light between them; a narrower row
    // stays all light.
    if (width > 2 * side + 2) {
        m[static_cast<size_t>(side)] = 1;
        m[static_cast<size_t>(width - side - 1)] = 1;
    }
    return m;
}

int buildUpcEan(CompositeMember member, std::string_view linearText, std::string_view cc, const CompositeOptions& o,
                CompositeSymbol& out) {
    const UpcEanComponent kind = member == CompositeMember::Ean13  ? UpcEanComponent::Ean13
                                 : member == CompositeMember::Ean8 ? UpcEanComponent::Ean8
                                 : member == CompositeMember::UpcA ? UpcEanComponent::UpcA
                                                                   : UpcEanComponent::UpcE;
    const size_t mainLength = kind == UpcEanComponent::Ean13 ? 12 : kind == UpcEanComponent::Ean8 ? 7 : 11;
    const size_t length = mainLength + static_cast<size_t>(o.addOnDigits);
    if (linearText.size() > length) return kTooLong;
    for (char c : linearText)
        if (c < '0' || c > '9') return kRefused;
    std::string digits(linearText);
    // Missing digits are filled with zeros at the end, so for EAN-8 without an add-on "12345"
    // becomes "1234500".
    digits.append(length - digits.size(), '0');
    const CompositeStatus status = kind == UpcEanComponent::Ean8   ? encode_cc_3col(cc, out.component)
                                   : kind == UpcEanComponent::UpcE ? encode_cc_2col(cc, out.component)
                                                                   : encode_cc_4col(cc, out.component);
    if (status != CompositeStatus::Ok) return statusError(status);
    Modules linear;
    bool encoded = false;
    switch (kind) {
    case UpcEanComponent::Ean13: encoded = encode_ean13_component(digits, o.addOnDigits, linear, out.check); break;
    // UPC-A is EAN-13 with a leading zero.
    case UpcEanComponent::UpcA: encoded = encode_ean13_component("0" + digits, o.addOnDigits, linear, out.check); break;
    case UpcEanComponent::Ean8: encoded = encode_ean8_component(digits, o.addOnDigits, linear, out.check); break;
    case UpcEanComponent::UpcE: encoded = encode_upce_component(digits, o.addOnDigits, linear, out.check); break;
    }
    if (!encoded) return kRefused;
    // For UPC-A these are the digits without the zero put in front for encoding; add-on digits are
    // included.
    out.linearDigits = digits;

    // The main symbol's width, without the add-on.
    const int mainWidth = kind == UpcEanComponent::Ean8 ? 67 : kind == UpcEanComponent::UpcE ? 51 : 95;
    int componentOffset = 3, linearOffset = 0;
    if (kind == UpcEanComponent::Ean8) {
        const bool tall = out.component.rows > 8;
        componentOffset = tall ? 0 : 2;
        linearOffset = tall ? 8 : 0;
    }
    addComponentRows(out.component, componentOffset, out.rows);
    for (int side : {7, 6, 7}) out.rows.rows.push_back({guardSeparator(mainWidth, side), 2, linearOffset});
    out.rows.rows.push_back({linear, o.linearHeight, linearOffset});
    return 0;
}

int buildDataBar(CompositeMember member, std::string_view linearText, std::string_view cc,
                 const CompositeOptions& o, CompositeSymbol& out) {
    DataBarKind kind = DataBarKind::Omnidirectional;
    CompositeStatus (*encodeComponent)(std::string_view, CompositeComponent&) = encode_cc_4col;
    switch (member) {
    case CompositeMember::Truncated: kind = DataBarKind::Truncated; break;
    case CompositeMember::Stacked: kind = DataBarKind::Stacked; encodeComponent = encode_cc_2col; break;
    case CompositeMember::StackedOmni:
        kind = DataBarKind::StackedOmnidirectional;
        encodeComponent = encode_cc_2col;
        break;
    case CompositeMember::Limited: kind = DataBarKind::Limited; encodeComponent = encode_cc_3col; break;
    case CompositeMember::Expanded: kind = DataBarKind::Expanded; break;
    default: break;
    }
    std::string linear(linearText);
    // Expanded keeps the application identifier as plain digits, so "(01)" becomes "01"; the other
    // kinds encode only the number after it. For Expanded the rest of the text goes on as it
    // stands, and linearDigits and check keep their defaults.
    if (kind == DataBarKind::Expanded) {
        if (linear.rfind("(01)", 0) == 0) linear.erase(0, 4).insert(0, "01");
    } else {
        if (linear.rfind("(01)", 0) == 0) linear.erase(0, 4);
        if (linear.size() == 14) linear.pop_back();  // the check digit is computed
        if (linear.size() > 14) return kTooLong;
        for (char c : linear)
            if (c < '0' || c > '9') return kRefused;
        // At most 13 digits are left here, so the subtraction cannot go below zero: "123" gets ten
        // zeros in front, and a 14-digit number has already lost its last digit.
        linear.insert(0, 13 - linear.size(), '0');
        out.linearDigits = linear;
        out.check = gtin14_check_digit(linear);
    }
    const CompositeStatus status = encodeComponent(cc, out.component);
    if (status != CompositeStatus::Ok) return statusError(status);
    DataBarSymbol linearRows;
    const int result =
        build_databar(kind, linear, true, kind == DataBarKind::Expanded ? o.segmentsPerRow : 0, linearRows);
    if (result != 0) return result;
    addComponentRows(out.component, 0, out.rows);
    // The separator arrives apart from the linear rows because it has to go between them and the
    // component.
    out.rows.rows.push_back({linearRows.topSeparator, 1, 0});
    out.rows.rows.insert(out.rows.rows.end(), linearRows.rows.begin(), linearRows.rows.end());
    return 0;
}

}  // namespace

// The GS1-128 and DataBar members answer to two numbers each, the EAN/UPC ones to one. An unlisted
// number gives None, which build_composite refuses.
CompositeMember composite_member(int subType) {
    switch (subType) {
    case 33: case 67: return CompositeMember::Gs1128;
    case 34: case 68: return CompositeMember::Gs1128CcC;
    case 35: return CompositeMember::Ean8;
    case 36: return CompositeMember::Ean13;
    case 37: return CompositeMember::UpcA;
    case 38: return CompositeMember::UpcE;
    case 39: case 70: return CompositeMember::DataBar14;
    case 40: case 72: return CompositeMember::Truncated;
    case 41: case 74: return CompositeMember::Stacked;
    case 42: case 76: return CompositeMember::StackedOmni;
    case 52: case 80: return CompositeMember::Limited;
    case 50: case 78: return CompositeMember::Expanded;
    default: return CompositeMember::None;
    }
}

int build_composite(CompositeMember member, std::string_view data, const CompositeOptions& options,
                    CompositeSymbol& out) {
    // Clears what an earlier call left, since the builders append to the rows.
    out = CompositeSymbol();
    const size_t bar = data.find('|');
    // Only the first bar splits the data; a later one stays in the two-dimensional text. Without a
    // bar, find gives npos and the linear part is the whole text.
    const std::string_view linear = data.substr(0, bar);
    const std::string_view cc = bar == std::string_view::npos ? std::string_view() : data.substr(bar + 1);
    switch (member) {
    case CompositeMember::None: return kRefused;
    case CompositeMember::Gs1128:
    case CompositeMember::Gs1128CcC: return buildGs1128(member == CompositeMember::Gs1128CcC, linear, cc, options, out);
    case CompositeMember::Ean8:
    case CompositeMember::Ean13:
    case CompositeMember::UpcA:
    case CompositeMember::UpcE: return buildUpcEan(member, linear, cc, options, out);
    default: return buildDataBar(member, linear, cc, options, out);
    }
}

}  // namespace barcodes::gs1
