// GS1 DataBar (ids 43 and 66; the member in subType): the data turned into
// rows of modules by the DataBar encoders, painted row by row in the
// record's colour, with the human-readable text of the linear symbols.
#include <algorithm>
#include <memory>
#include <string>

#include "barcodes/barcode_record.h"
#include "barcodes/bc_pattern.h"
#include "barcodes/linear_work_area.h"
#include "barcodes/symbology_registry.h"
#include "barcodes/upc_ean_layout.h"
#include "databar_encoder.h"
#include "databar_symbol.h"
#include "gs1_composite_symbol.h"
#include "linear_encoders.h"
#include "matrix_family_support.h"

namespace barcodes {
namespace {

using gs1::DataBarKind;

class DataBarRows : public FamilyState {
public:
    gs1::DataBarSymbol symbol;
    // EAN/UPC composites: the guard layout of the matching plain symbol,
    // which their linear part (the last row) keeps when the text is below.
    GuardLayout linearLayout = GuardLayout::None;

    const gs1::SymbolRow& linearRow() const { return symbol.rows.back(); }
    // The linear part's bars in symbol coordinates.
    GuardPlacement linearPlacement(const BCPattern& bcp) const {
        const gs1::SymbolRow& row = linearRow();
        return {row.offset * bcp.module, (symbol.heightUnits() - row.height) * bcp.rowHeight,
                row.height * bcp.rowHeight};
    }
};

// The guard layout in use: an EAN/UPC composite with its text below.
bool DigitGroupsBelow(const DataBarRows& rows, const BCPattern& bcp) {
    return rows.linearLayout != GuardLayout::None && bcp.rec.textPosition >= 1 && bcp.rec.textPosition <= 3;
}

// The member's kind: 0 for an unlisted subType (an empty symbol), -1 for
// the composite members.
int KindOf(int subType) {
    switch (subType) {
    case 46: case 69: return int(DataBarKind::Omnidirectional);
    case 47: case 71: return int(DataBarKind::Truncated);
    case 48: case 73: return int(DataBarKind::Stacked);
    case 56: case 75: return int(DataBarKind::StackedOmnidirectional);
    case 51: case 79: return int(DataBarKind::Limited);
    case 49: case 77: return int(DataBarKind::Expanded);
    case 33: case 34: case 35: case 36: case 37: case 38: case 39: case 40: case 41: case 42:
    case 50: case 52: case 67: case 68: case 70: case 72: case 74: case 76: case 78: case 80: return -1;
    default: return 0;
    }
}

std::string Narrow(std::u16string_view s) {
    std::string out;
    for (char16_t c : s) out.push_back(c < 128 ? char(c) : '\x7f');  // '\x7f' is refused by every encoder
    return out;
}

// Segments per row of Expanded: 0 or less is one row; others are raised to
// an even number within 2..22.
int SegmentsPerRow(int option) {
    if (option <= 0) return 0;
    option = std::clamp(option, 2, 22);
    return option % 2 ? option + 1 : option;
}

// The 13 digits of a DataBar-14 or Limited symbol, or an error number.
int GtinDigits(std::string linear, std::string& digits) {
    if (linear.rfind("(01)", 0) == 0) linear.erase(0, 4);
    if (linear.size() == 14) linear.pop_back();  // the check digit is computed
    if (linear.size() > 14) return kErrDataBarTooLong;
    for (char c : linear)
        if (c < '0' || c > '9') return kErrDataBarRefused;
    digits = std::string(13 - linear.size(), '0') + linear;
    return 0;
}

// "(01)", the 13 digits encoded and the check digit. A custom text that
// begins with "(" is shown unchanged; another one shows its last 13
// characters, with zeros in front, in place of the digits.
std::u16string GtinText(bool ownText, std::u16string_view text, const std::string& digits) {
    const char16_t check = char16_t(gs1::gtin14_check_digit(digits));
    if (!ownText) return u"(01)" + std::u16string(digits.begin(), digits.end()) + check;
    if (!text.empty() && text[0] == u'(') return std::u16string(text);
    std::u16string last(text.substr(text.size() > 13 ? text.size() - 13 : 0));
    last.insert(0, 13 - last.size(), u'0');
    return u"(01)" + last + check;
}

// The text under an EAN/UPC composite: the digits with the check digit's
// place marked by ">" (EAN-8 between "<" and ">"). UPC-E shows, like the
// plain UPC-E symbol, its number system, the six digits and the add-on.
std::u16string UpcEanText(gs1::CompositeMember member, std::u16string text, int addOn, const std::string& digits) {
    auto padded = [&text](size_t n, char16_t c) {
        std::u16string t = text.substr(0, std::min(text.size(), n));
        t.append(n - t.size(), c);
        return t;
    };
    const size_t a = size_t(addOn);
    switch (member) {
    case gs1::CompositeMember::Ean8: text = padded(9 + a, u'0'); return u"<" + text.substr(0, 7 + a) + u">";
    case gs1::CompositeMember::Ean13: text = padded(12 + a, u'0'); return padded(13 + a, u'>');
    case gs1::CompositeMember::UpcA: text = padded(11 + a, u'0'); return padded(12 + a, u'>');
    default: {
        std::u16string upca(digits.begin(), digits.begin() + 11);
        char16_t six[7] = u"000000";
        if (linear::encode_upce_from_upca(upca[0], upca.substr(1, 5).c_str(), upca.substr(6, 5).c_str(), six) != 0)
            std::copy_n(u"000000", 6, six);
        const std::u16string addOnDigits(digits.begin() + 11, digits.begin() + 11 + std::ptrdiff_t(a));
        return upca.substr(0, 1) + std::u16string(six, 6) + addOnDigits + u">";
    }
    }
}

// A composite member: the rows of the whole symbol, the check digit in the
// slot and the text of the linear part (the digits encoded unless the
// caller gave a text of its own).
int SetupComposite(BCPattern& bcp, const std::string& data, bool ownText, DataBarRows& rows) {
    const BarcodeRecord& r = bcp.rec;
    const gs1::CompositeMember member = gs1::composite_member(bcp.subType);
    gs1::CompositeOptions options;
    options.addOnDigits = r.addOnDigits == 2 || r.addOnDigits == 5 ? r.addOnDigits : 0;
    options.linearHeight = std::max(1, r.barHeight / r.moduleWidth);
    options.segmentsPerRow = SegmentsPerRow(r.dataBarOption);
    gs1::CompositeSymbol composite;
    const int result = gs1::build_composite(member, data, options, composite);
    if (result != 0) return result;
    rows.symbol = std::move(composite.rows);
    WorkArea().checkSlot = composite.check;
    switch (member) {
    case gs1::CompositeMember::Gs1128:
    case gs1::CompositeMember::Gs1128CcC:
    case gs1::CompositeMember::Expanded: break;
    case gs1::CompositeMember::Ean8:
    case gs1::CompositeMember::Ean13:
    case gs1::CompositeMember::UpcA:
    case gs1::CompositeMember::UpcE: {
        const std::u16string encoded(composite.linearDigits.begin(), composite.linearDigits.end());
        bcp.text.assign(UpcEanText(member, ownText ? std::u16string(bcp.text.view()) : encoded,
                                   options.addOnDigits, composite.linearDigits).c_str());
        rows.linearLayout = member == gs1::CompositeMember::Ean8    ? GuardLayout::Ean8
                            : member == gs1::CompositeMember::Ean13 ? GuardLayout::Ean13
                            : member == gs1::CompositeMember::UpcA  ? GuardLayout::UpcA
                                                                    : GuardLayout::UpcE;
        break;
    }
    default: bcp.text.assign(GtinText(ownText, bcp.text.view(), composite.linearDigits).c_str()); break;
    }
    return 0;
}

void SetupDataBar(BCPattern& bcp, BarcodeRecord&, const char16_t* data, const char16_t* text) {
    const BarcodeRecord& r = bcp.rec;
    if (!data) bcp.set_bad(kErrEncoder);
    if (r.rotation < 0 || r.rotation > 3) bcp.set_bad(kErrRotation);
    if (r.fontStyle < 0 || r.fontStyle > 3) bcp.set_bad(kErrFontStyle);
    if (r.textPosition < 0 || r.textPosition > 6) bcp.set_bad(kErrTextPosition);
    if (bcp.bad() != 0) return;
    bcp.data.assign(data);
    const bool ownText = text && *text && std::u16string_view(text) != bcp.data.view();
    bcp.text.assign(ownText ? text : data);

    const int kind = KindOf(bcp.subType);
    if (kind == 0) return;  // an empty symbol, no error
    if (r.moduleWidth <= 0) {
        bcp.set_bad(kErrEncoder);
        return;
    }
    std::string linear = Narrow(bcp.data.view());
    if (size_t bar = linear.find('|'); bar != std::string::npos) linear.erase(bar);

    auto rows = std::make_unique<DataBarRows>();
    int result;
    if (kind < 0) {
        result = SetupComposite(bcp, Narrow(bcp.data.view()), ownText, *rows);
    } else if (kind == int(DataBarKind::Expanded)) {
        // Bracketed AI 01 at the start is the same element string.
        if (linear.rfind("(01)", 0) == 0) linear.erase(0, 4).insert(0, "01");
        result = gs1::build_databar(DataBarKind::Expanded, linear, false, SegmentsPerRow(r.dataBarOption),
                                    rows->symbol);
        // What follows "|" is not encoded, so it is not shown either.
        if (!ownText) bcp.text.assign(std::u16string(bcp.data.view().substr(0, bcp.data.view().find(u'|'))).c_str());
    } else {
        std::string digits;
        result = GtinDigits(linear, digits);
        if (result == 0) result = gs1::build_databar(DataBarKind(kind), digits, false, 0, rows->symbol);
        if (result == 0) {
            WorkArea().checkSlot = gs1::gtin14_check_digit(digits);
            bcp.text.assign(GtinText(ownText, bcp.text.view(), digits).c_str());
        }
    }
    if (result != 0) {
        bcp.set_bad(result);
        return;
    }
    bcp.module = bcp.rowHeight = r.moduleWidth;
    bcp.width = rows->symbol.widthModules() * bcp.module;
    bcp.height = rows->symbol.heightUnits() * bcp.rowHeight;
    bcp.family = std::move(rows);
}

// The text of the linear symbols; an unlisted member has no size at all.
void MeasureDataBar(BCPattern& bcp, platform::gdi::HDC dc) {
    const auto* rows = dynamic_cast<const DataBarRows*>(bcp.family.get());
    if (!rows) {
        bcp.marginLeft = bcp.marginTop = bcp.marginRight = bcp.marginBottom = 0;
        return;
    }
    if (!DigitGroupsBelow(*rows, bcp)) {
        bcp.measure_text(dc);
        return;
    }
    // The font and text band of the plain symbol as tall as the linear
    // part; the margins then follow the digit groups where they stand.
    const int height = bcp.height, rowHeight = bcp.rowHeight;
    const GuardPlacement at = rows->linearPlacement(bcp);
    bcp.guard = rows->linearLayout;
    bcp.height = bcp.rowHeight = at.barHeight;
    bcp.measure_text(dc);
    bcp.height = height;
    bcp.rowHeight = rowHeight;
    bcp.marginLeft = bcp.marginTop = bcp.marginRight = bcp.marginBottom = 0;
    GrowMarginsForGuardDigits(bcp, at);
}

// The anchor offsets and turns of the pattern context; a negative
// coordinate becomes 0 only where an offset is subtracted.
void PlaceDataBar(BCPattern& bcp, int x, int y, int anchor) {
    const int column = anchor % 5, row = anchor / 5;
    const int columnOffsets[5] = {-bcp.marginLeft, 0, bcp.width / 2, bcp.width, bcp.width + bcp.marginRight};
    const int rowOffsets[5] = {-bcp.marginTop, 0, bcp.height / 2, bcp.height, bcp.height + bcp.marginBottom};
    const int f = columnOffsets[column], g = rowOffsets[row];
    switch (bcp.rotation) {
    case 1: bcp.originX = std::max(0, x - g); bcp.originY = y + f; break;
    case 2: bcp.originX = x + f; bcp.originY = y + g; break;
    case 3: bcp.originX = x + g; bcp.originY = std::max(0, y - f); break;
    default: bcp.originX = std::max(0, x - f); bcp.originY = std::max(0, y - g); break;
    }
    bcp.cursorX = bcp.cursorY = 0;
}

void DrawDataBar(BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor) {
    const auto* rows = dynamic_cast<const DataBarRows*>(bcp.family.get());
    if (!rows) return;  // an unlisted member draws nothing
    bcp.measure_once(dc);
    PlaceDataBar(bcp, x, y, anchor);
    BrushScope brush(dc, bcp.rec.color);
    const auto previousColour = dc->SetTextColour(bcp.rec.color);
    const bool digitGroups = DigitGroupsBelow(*rows, bcp);
    for (const gs1::SymbolRow& row : rows->symbol.rows) {
        const int h = row.height * bcp.rowHeight;
        // The linear part of an EAN/UPC composite keeps its guard bars long
        // and shortens its data bars for the digits.
        const bool guarded = digitGroups && &row == &rows->linearRow();
        int bar = 0;
        for (size_t i = 0; i < row.modules.size();) {
            size_t j = i;
            while (j < row.modules.size() && row.modules[j] == row.modules[i]) ++j;
            if (row.modules[i]) {
                int top = 0, cut = 0;
                if (guarded) GuardBarTrim(bcp, GuardBarRole(rows->linearLayout, ++bar), top, cut);
                bcp.paint_rect(dc, (row.offset + int(i)) * bcp.module, bcp.cursorY + top, int(j - i) * bcp.module,
                               h - top - cut);
            }
            i = j;
        }
        bcp.cursorY += h;
    }
    const int position = bcp.rec.textPosition;
    if (digitGroups && bcp.font) {
        auto previousFont = dc->SelectFont(bcp.font);
        DrawGuardDigits(bcp, dc, rows->linearPlacement(bcp));
        dc->SelectFont(previousFont);
    } else if (position >= 1 && position <= 6 && bcp.font) {
        auto previousFont = dc->SelectFont(bcp.font);
        const bool below = position <= 3;
        const int column = (position - 1) % 3;
        const int tx = column == 0 ? 0 : column == 1 ? bcp.width / 2 : bcp.width;
        const int ty = below ? bcp.height + bcp.textBand / 5 : 0;
        bcp.draw_text(dc, tx, ty, (column + 1) + 5 * (below ? 1 : 3), bcp.text);
        dc->SelectFont(previousFont);
    }
    dc->SetTextColour(previousColour);
}

const bool registered =
    RegisterSymbologyFamily({43, 66}, {"GS1 DataBar", &SetupDataBar, &MeasureDataBar, &DrawDataBar});

}  // namespace
}  // namespace barcodes
