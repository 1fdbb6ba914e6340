// Measuring: the font of the human-readable text, the band the digits take
// out of the bars, and how far the text reaches beyond the bar area.
#include <algorithm>
#include <cmath>

#include "barcodes/bc_pattern.h"
#include "barcodes/symbology_registry.h"
#include "barcodes/upc_ean_layout.h"
#include "structured_text.h"

namespace barcodes {
namespace {

using platform::gdi::Font;
using platform::gdi::LogFont;

std::u16string FaceOf(const BarcodeRecord& rec, HDC dc) {
    std::u16string face(rec.fontFace, std::find(rec.fontFace, rec.fontFace + kFontFaceUnits, u'\0'));
    while (!face.empty() && face.back() == u' ') face.pop_back();
    if (face.empty()) face = dc->FaceName();
    return face;
}

int FontHeight(const BarcodeRecord& rec, int rotation, HDC dc) {
    if (rec.fontSize > 0) return rec.fontSize;
    if (rec.fontSize < 0) {
        const bool across = rotation == 1 || rotation == 3;
        int dpi;
        if (rec.resolutionX == 0 || rec.resolutionY == 0)
            dpi = across ? dc->LogicalPixelsX() : dc->LogicalPixelsY();
        else
            dpi = across ? rec.resolutionX : rec.resolutionY;
        return int(std::lround(double(rec.fontSize) * dpi / 72.0));
    }
    return dc->TextExtent(u"X").cy;
}

std::shared_ptr<Font> MakeFont(const std::u16string& face, int height, const BCPattern& bcp) {
    LogFont lf;
    lf.height = height;
    lf.escapement = lf.orientation = bcp.escapement();
    lf.weight = (bcp.rec.fontStyle & 1) ? platform::gdi::kWeightBold : platform::gdi::kWeightNormal;
    lf.italic = (bcp.rec.fontStyle & 2) != 0;
    lf.faceName = face;
    return Font::Shared(lf);
}

void Grow(int& margin, int atLeast) { margin = std::max(margin, atLeast); }

}  // namespace

void MeasureWithText(BCPattern& bcp, HDC dc) { bcp.measure_text(dc); }

void BCPattern::measure(HDC dc) {
    font.reset();
    measured_ = true;
    if (const SymbologyFamily* f = FindSymbologyFamily(type)) {
        if (f->measure) f->measure(*this, dc);
        return;
    }
    measure_text(dc);
}

void BCPattern::measure_once(HDC dc) {
    if (!measured_) measure(dc);
}

long BCPattern::size_error() const {
    const long long w = FullWidth(), h = FullHeight();
    return w < 0 || h < 0 || w > 0xFFFF || h > 0xFFFF ? kErrSymbolTooLarge : kErrNone;
}

void BCPattern::measure_text(HDC dc) {
    font.reset();
    const std::u16string face = FaceOf(rec, dc);
    int fontHeight = FontHeight(rec, rotation, dc);
    font = MakeFont(face, fontHeight, *this);
    customText = false;

    // Guard-layout digits are held to about six modules wide.
    const bool guarded = guard != GuardLayout::None;
    if (guarded) {
        const long g = 6L * module;
        const long w = font->TextWidth(u"0123456789");
        if (w > 0 && (w > 10 * g || w < 8 * g)) {
            fontHeight = int(long(fontHeight) * 10 * g / w);
            font = MakeFont(face, fontHeight, *this);
        }
    }

    const int position = rec.textPosition;
    textBand = position == 0 ? 0 : std::min(font->Metrics().height, height / 2);
    if (position == 0) return;

    // Id 86 keeps room after its text for the boxed check character.
    const std::u16string measured = std::u16string(text.view()) + StructuredTextReserve(*this);
    const std::u16string_view line = measured;
    const int tw = font->TextWidth(line);
    const int th = font->Metrics().height;
    const char16_t first = line.empty() ? u' ' : line.front();
    const char16_t last = line.empty() ? u' ' : line.back();
    const platform::gdi::AbcWidths firstAbc = font->CharAbc(first);
    const int ol = -firstAbc.a;
    const int orr = -font->CharAbc(last).c;
    const int fw = firstAbc.Advance();
    const int fh = th;
    const bool below = position <= 3;
    const int column = (position - 1) % 3;  // 0 left, 1 centred, 2 right

    if (guarded && below) Grow(marginBottom, fh - textBand / 2);
    if (guarded && !below) Grow(marginTop, fh - textBand / 2);
    // A plain line below the bars starts a fifth of the text band under
    // them (ids 6 and 13 right under them); its whole cell stays in the box.
    if (!guarded && below) Grow(marginBottom, th + ((type == 6 || type == 13) ? 0 : textBand / 5));
    if (!guarded && !below) Grow(marginTop, th);
    if (type == 85) Grow(marginTop, th);

    if (leftChar) {
        Grow(marginLeft, module + fw - firstAbc.a);
        if (below)
            Grow(marginTop, fh - height);
        else
            Grow(marginBottom, fh - height);
    } else if (column == 0) {
        Grow(marginLeft, ol);
    } else if (column == 1) {
        Grow(marginLeft, tw / 2 + ol - width / 2);
    } else {
        Grow(marginLeft, tw + ol - width);
    }

    if (rightChar) {
        if (!(rec.addOnDigits != 0 && rightQuietMark == 0)) Grow(marginRight, module + fw - firstAbc.c);
    } else if (column == 0) {
        Grow(marginRight, orr + tw - width);
    } else if (column == 1) {
        Grow(marginRight, tw / 2 + width / 2 + orr - width);
    } else {
        Grow(marginRight, orr);
    }

    // The digit groups of a guard layout, the quiet-zone marks wider than a
    // digit and the ISBN line all stay inside the reported box.
    if (guarded) GrowMarginsForGuardDigits(*this, 0);
    // So does everything the structured text draws.
    if (type == 86 && !guarded) {
        int tx, ty, alignCode;
        plain_line_point(tx, ty, alignCode);
        GrowMarginsForStructuredText(*this, tx, ty, alignCode);
    }
}

}  // namespace barcodes
