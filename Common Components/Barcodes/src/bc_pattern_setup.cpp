// Setup of the pattern context: the dispatch by symbology id and the linear
// setup shared by every linear symbology.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "barcodes/bc_pattern.h"
#include "barcodes/linear_work_area.h"
#include "barcodes/symbology_registry.h"
#include "linear_symbologies.h"

namespace barcodes {
namespace {

constexpr std::size_t kMaxDataLength = 100;
constexpr std::size_t kMaxTextLength = 100;
// One more than the largest size a side of a symbol can have.
constexpr long long kSizeLimit = 0x10000;

bool RatioIsValid(int ratio) {
    if (ratio == 0 || ratio == 20 || ratio == 25 || ratio == 30) return true;
    const int wide = ratio / 100, narrow = ratio % 100;
    return ratio > 0 && wide >= 1 && wide <= 15 && narrow >= 1 && narrow <= 10;
}

// A copy of the caller's record and the fields the later steps read from it
// (a ratio of 0 is the default 3 : 1).
void TakeRecord(BCPattern& p, const BarcodeRecord& caller) {
    p.rec = caller;
    p.type = p.rec.symbology;
    p.subType = p.rec.subType;
    p.rotation = p.rec.rotation;
    p.ratio = p.rec.ratio == 0 ? 30 : p.rec.ratio;
    p.rightQuietMark = p.rec.rightQuietMark;
    p.leftQuietMark = p.rec.leftQuietMark;
}

// Which of the record's sizes a symbology reads.
struct SizeFields {
    bool module = true;
    bool barHeight = false;
    bool text = false;  // font size and the resolution its points are read at
    bool resolution = false;
    bool adjustments = false;
};

SizeFields SizeFieldsOf(int id, bool family) {
    switch (id) {
        case 10: case 27: case 29: case 61: case 84:  // sized in fixed units
            return {false};
        case 28: case 30: case 31: case 54: case 83:
            return {};
        case 22: case 23: case 24: case 25: case 26:
            return {true, true};
        case 16: case 44:
            return {true, false, false, true};
        case 53:
            return {true, true, false, true};
        case 43: case 66:
            return {true, true, true, true};
        default:
            return family ? SizeFields{} : SizeFields{true, true, true, true, true};
    }
}

// Every size a symbol is made of stays within what GetBarCodeSize can
// report (16 bits a side), so that no sum or product of them can overflow
// while the symbol is measured and drawn; a module needs a width. Checked
// before anything is encoded.
long SizeError(const BarcodeRecord& r, bool family) {
    constexpr std::int64_t kMax = 0xFFFF;
    const auto within = [](std::int64_t v, std::int64_t low) { return v >= low && v <= kMax; };
    const SizeFields reads = SizeFieldsOf(r.symbology, family);
    if (reads.module && r.moduleWidth <= 0) return kErrEncoder;
    const bool fits = (!reads.module || within(r.moduleWidth, 1)) && (!reads.barHeight || within(r.barHeight, 0)) &&
                      (!reads.text || within(r.fontSize, -kMax)) &&
                      (!reads.resolution || (within(r.resolutionX, 0) && within(r.resolutionY, 0))) &&
                      (!reads.adjustments || (within(r.spaceAdjust, -kMax) && within(r.barAdjust, -kMax)));
    return fits ? kErrNone : kErrSymbolTooLarge;
}

}  // namespace

BCPattern::~BCPattern() = default;

void BCPattern::setup(BarcodeRecord& caller, const char16_t* dataIn, const char16_t* textIn) {
    data = BCString();
    text = BCString();
    pattern = BCString();
    marginLeft = marginTop = marginRight = marginBottom = 0;
    bad_ = 0;
    measured_ = false;
    const SymbologyFamily* family = FindSymbologyFamily(caller.symbology);
    if (family || linear::FindLinearSymbology(caller.symbology)) {
        if (const long e = SizeError(caller, family != nullptr); e != kErrNone) {
            TakeRecord(*this, caller);
            set_bad(e);
            return;
        }
    }
    if (family && family->setup) {
        TakeRecord(*this, caller);
        family->setup(*this, caller, dataIn, textIn);
        return;
    }
    linear_setup(caller, dataIn, textIn);
}

void BCPattern::linear_setup(BarcodeRecord& caller, const char16_t* dataIn, const char16_t* textIn) {
    // 1, 2: data and text; the data is shown unless a different text is given.
    bad_ = 0;
    customText = false;
    data.assign(dataIn ? dataIn : u"");
    text.assign(textIn ? textIn : u"");
    if (text.empty() || text == data)
        text = data;
    else
        customText = true;

    // 3: the record.
    TakeRecord(*this, caller);
    font.reset();

    // 4: field checks; the last failing one decides.
    bool addOnValid = true;
    if (rec.fontStyle < 0 || rec.fontStyle > 3) set_bad(kErrFontStyle);
    if (rec.textPosition < 0 || rec.textPosition > 6) set_bad(kErrTextPosition);
    if (rec.addOnDigits != 0 && rec.addOnDigits != 2 && rec.addOnDigits != 5) {
        set_bad(kErrAddOnDigits);
        addOnValid = false;
    }
    if (!RatioIsValid(rec.ratio)) set_bad(kErrRatio);
    if (rec.rotation < 0 || rec.rotation > 3) set_bad(kErrRotation);
    if (rec.checkOption < 0 || rec.checkOption > 2) set_bad(kErrCheckOption);
    const bool fieldsValid = bad_ == 0;

    // 5: an encoder for the id.
    const linear::LinearSymbology* symbology = linear::FindLinearSymbology(type);
    if (!symbology || !symbology->encode) {
        set_bad(kErrNoEncoder);
        return;
    }
    guard = symbology->guard;

    // 6: lengths.
    if (text.length() > kMaxTextLength) set_bad(kErrTextTooLong);
    if (data.length() > kMaxDataLength) set_bad(kErrDataTooLong);
    if (data.length() > kMaxDataLength || text.length() > kMaxTextLength) return;

    // 7: a clean work area with the data.
    LinearWorkArea& area = WorkArea();
    area.Reset();
    std::memcpy(area.data, data.c_str(), data.length() * sizeof(char16_t));

    // 8, 9: the encoder; its refusal replaces every field error.
    if (symbology->encode(*this, addOnValid ? rec.addOnDigits : 0) != 0) {
        set_bad(kErrEncoder);
        return;
    }
    if (area.overflow) {
        set_bad(kErrDataTooLong);
        return;
    }

    // 10: a custom text shows the check character in place of its first "_".
    if (bad_ == 0 && customText && area.checkSlot != 0) {
        const std::size_t n = text.length();
        for (std::size_t i = 0; i < n; ++i)
            if (text[i] == u'_') {
                *text.at(i) = char16_t(area.checkSlot);
                break;
            }
    }

    // 11, 12: geometry and the run-length pattern, only from checked fields.
    // The bars are at least a unit high, and so is the symbol.
    if (fieldsValid) {
        module = rec.moduleWidth;
        const long long bearers = (rec.bearerMode & 1) ? 2LL * rec.moduleWidth * rec.bearerWidth : 0;
        height = rowHeight = int(std::clamp<long long>(rec.barHeight + bearers, 1, kSizeLimit));
        textBand = height / 2;
        run_length(symbology->divisor);
    }

    // 13: nothing to encode.
    if (data.empty()) set_bad(kErrEmptyData);
}

void BCPattern::run_length(int divisor) {
    // The divisors (1 and 2) are powers of two: a shift rather than a
    // division per element.
    const bool shifts = std::has_single_bit(unsigned(divisor));
    const int divisorShift = std::countr_zero(unsigned(divisor));
    const LinearWorkArea& area = WorkArea();
    const bool adjust = module + rec.barAdjust > 0 && module + rec.spaceAdjust > 0 &&
                        (rec.barAdjust != 0 || rec.spaceAdjust != 0);
    const bool closingSpaceCounts = rec.bearerMode == 1;
    const int wideWidth = wide_width();
    patternStartsWithSpace = area.moduleCount > 0 && !area.ModuleAt(0);
    // One pass over the modules into one buffer; the pattern takes it whole.
    std::u16string elements;
    elements.reserve(std::size_t(area.moduleCount));
    long long total = 0;
    int i = 0;
    while (i < area.moduleCount) {
        const bool bar = area.ModuleAt(i);
        const int c = area.RunFrom(i);
        i += c;
        if (i >= area.moduleCount && !bar && !closingSpaceCounts) break;
        if (c == area.wide) {
            elements.push_back(u'0');
            total += wideWidth;
        } else {
            const int counted = std::max(c, divisor);  // a shorter run is one module still
            const int k = shifts ? counted >> divisorShift : counted / divisor;
            elements.push_back(char16_t(u'0' + k));
            total += 1LL * k * module;
        }
        if (adjust) total += bar ? rec.barAdjust : rec.spaceAdjust;
    }
    pattern = BCString(elements);
    // Beyond the limit the size core refuses the symbol.
    width = int(std::min<long long>(total, kSizeLimit));
}

}  // namespace barcodes
