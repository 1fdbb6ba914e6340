// POSTNET (id 10), PLANET (61), RM4SCC (29) and Intelligent Mail (84): bars
// at a fixed pitch sized in thousandths of an inch, turned into device units
// with the device context's resolution when measured. No text.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "barcodes/barcode_record.h"
#include "barcodes/bc_pattern.h"
#include "barcodes/linear_work_area.h"
#include "barcodes/symbology_registry.h"
#include "intelligent_mail_encoder.h"
#include "matrix_family_support.h"
#include "postal_encoders.h"

namespace barcodes {
namespace {

// What setup leaves for the drawing: the bar heights of POSTNET and PLANET
// ('1' full, '0' half) or the RM4SCC bar states, and the tracker height.
class PostalBars : public FamilyState {
public:
    std::string heights;
    std::vector<uint8_t> states;
    // Sizes in thousandths of an inch, kept so that measuring twice gives
    // the same device sizes.
    int module = 0, width = 0, height = 0;
    int tracker = 0;  // device units, set by measure
};

PostalBars* Bars(BCPattern& bcp) { return dynamic_cast<PostalBars*>(bcp.family.get()); }

// The sizes in thousandths of an inch, in the context (until measured) and
// in the state kept for the drawing.
void KeepSizes(BCPattern& bcp, std::unique_ptr<PostalBars> bars, int module, int width, int height) {
    bars->module = bcp.module = module;
    bars->width = bcp.width = width;
    bars->height = bcp.height = bcp.rowHeight = height;
    bcp.family = std::move(bars);
}

bool CheckRotation(BCPattern& bcp) {
    if (bcp.rec.rotation >= 0 && bcp.rec.rotation <= 3) return true;
    bcp.set_bad(kErrRotation);
    return false;
}

void SetupHeightModulated(BCPattern& bcp, const char16_t* data, bool planet) {
    if (!CheckRotation(bcp)) return;
    const std::u16string_view in = data ? std::u16string_view(data) : std::u16string_view();
    const std::u16string prepared = planet ? postal::planet_prepare(in) : postal::postnet_prepare(in);
    bcp.data.assign(prepared.c_str());
    bcp.text.assign(bcp.data);
    auto bars = std::make_unique<PostalBars>();
    char16_t check = 0;
    if (!(planet ? postal::encode_planet(prepared, bars->heights, check)
                 : postal::encode_postnet(prepared, bars->heights, check))) {
        bcp.set_bad(kErrEncoder);
        return;
    }
    WorkArea().checkSlot = check;
    const int n = static_cast<int>(prepared.size());
    KeepSizes(bcp, std::move(bars), planet ? 20 : 40, planet ? n * 240 + 308 : (n * 240 + 308) * 2,
              planet ? 125 : 250);
}

void SetupPostnet(BCPattern& bcp, BarcodeRecord&, const char16_t* data, const char16_t*) {
    SetupHeightModulated(bcp, data, false);
}

void SetupPlanet(BCPattern& bcp, BarcodeRecord&, const char16_t* data, const char16_t*) {
    SetupHeightModulated(bcp, data, true);
}

void SetupRm4scc(BCPattern& bcp, BarcodeRecord&, const char16_t* data, const char16_t*) {
    if (!CheckRotation(bcp)) return;
    bcp.data.assign(data ? data : u"");
    bcp.text.assign(bcp.data);
    auto bars = std::make_unique<PostalBars>();
    char16_t check = 0;
    // Characters outside 0-9 and A-Z, and data past the 1600 bars of the
    // work area, are refused.
    if (!postal::encode_rm4scc(bcp.data.view(), bars->states, check)) {
        bcp.set_bad(kErrEncoder);
        return;
    }
    WorkArea().checkSlot = check;
    const int n = static_cast<int>(bcp.data.length());
    KeepSizes(bcp, std::move(bars), 40, (n * 192 + 260) * 2, 400);
}

void SetupIntelligentMail(BCPattern& bcp, BarcodeRecord&, const char16_t* data, const char16_t*) {
    if (!CheckRotation(bcp)) return;
    bcp.data.assign(data ? data : u"");
    bcp.text.assign(bcp.data);
    std::u16string bars;
    if (!postal::imb_input_acceptable(bcp.data.view()) || postal::encode_imb(bcp.data.view(), bars) != 0) {
        bcp.set_bad(kErrEncoder);
        return;
    }
    bcp.pattern.assign(bars.c_str());
    KeepSizes(bcp, std::make_unique<PostalBars>(), 20, 3092, std::clamp<int>(bcp.rec.barHeight, 134, 230));
}

int ToDevice(int dpi, int thousandths) { return (dpi * thousandths + 500) / 1000; }

// Thousandths of an inch to device units; the widths go along the bars'
// row, the heights across it, so rotations 1 and 3 swap the resolutions.
void MeasurePostal(BCPattern& bcp, platform::gdi::HDC dc) {
    const bool turned = bcp.rotation == 1 || bcp.rotation == 3;
    const int dpiW = turned ? dc->LogicalPixelsY() : dc->LogicalPixelsX();
    const int dpiH = turned ? dc->LogicalPixelsX() : dc->LogicalPixelsY();
    PostalBars* bars = Bars(bcp);
    if (!bars) return;
    bcp.module = ToDevice(dpiW, bars->module);
    bcp.width = ToDevice(dpiW, bars->width);
    bcp.rowHeight = bcp.height = ToDevice(dpiH, bars->height);
    bars->tracker = ToDevice(dpiH, 50);
    bcp.marginLeft = bcp.marginTop = bcp.marginRight = bcp.marginBottom = 0;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// Where bar k of `count` stands along `span`: span * k / (count - 1) rounded
// half away from zero. The quotient of such small whole numbers is never so
// near a half that a double would round it otherwise, so whole numbers give
// the same places without a division in floating point for every bar.
int BarPlace(int span, int k, int count) {
    if (span < 0 || count < 2) return Round(double(span) * k / (count - 1));
    const long long twice = 2LL * span * k + (count - 1), divisor = 2LL * (count - 1);
    return static_cast<int>(twice / divisor);
}

void DrawPostal(BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor) {
    PostalBars* bars = Bars(bcp);
    if (!bars) return;
    BrushScope brush(dc, bcp.rec.color);
    bcp.measure_once(dc);
    bcp.place(x, y, anchor);
    const int h = bcp.rowHeight, span = bcp.width - bcp.module;
    BoxBatch boxes(bcp, dc);
    switch (bcp.rec.symbology) {
    case 10:
    case 61: {
        const int count = static_cast<int>(bars->heights.size());  // 5n + 7
        const int half = Round(0.4 * h);
        for (int k = 0; k < count; ++k) {
            const int bx = BarPlace(span, k, count);
            if (bars->heights[k] == '1') bcp.paint_rect(dc, bx, 0, bcp.module, h);
            else bcp.paint_rect(dc, bx, h - half, bcp.module, half);
        }
        break;
    }
    case 29: {
        const int count = static_cast<int>(bars->states.size());  // 4n + 6
        const int t = bars->tracker, gap = (h - t) / 2;
        for (int k = 0; k < count; ++k) {
            const int bx = BarPlace(span, k, count);
            switch (bars->states[k]) {
            case postal::kTracker: bcp.paint_rect(dc, bx, gap, bcp.module, t); break;
            case postal::kAscender: bcp.paint_rect(dc, bx, 0, bcp.module, t + gap); break;
            case postal::kDescender: bcp.paint_rect(dc, bx, gap, bcp.module, t + gap); break;
            default: bcp.paint_rect(dc, bx, 0, bcp.module, h); break;
            }
        }
        break;
    }
    default: {
        const int a = Round(0.68 * h);
        const std::u16string_view letters = bcp.pattern.view();
        for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
            const int bx = BarPlace(span, i, 66);
            switch (letters[i]) {
            case u'T': bcp.paint_rect(dc, bx, h - a, bcp.module, Round(0.35 * h)); break;
            case u'D': bcp.paint_rect(dc, bx, h - a, bcp.module, a); break;
            case u'A': bcp.paint_rect(dc, bx, 0, bcp.module, a); break;
            default: bcp.paint_rect(dc, bx, 0, bcp.module, h); break;
            }
        }
        break;
    }
    }
    boxes.Paint();
}

const bool registered = RegisterSymbologyFamily({10}, {"POSTNET", &SetupPostnet, &MeasurePostal, &DrawPostal}) &&
                        RegisterSymbologyFamily({61}, {"PLANET", &SetupPlanet, &MeasurePostal, &DrawPostal}) &&
                        RegisterSymbologyFamily({29}, {"RM4SCC", &SetupRm4scc, &MeasurePostal, &DrawPostal}) &&
                        RegisterSymbologyFamily({84}, {"Intelligent Mail", &SetupIntelligentMail, &MeasurePostal,
                                                       &DrawPostal});

}  // namespace
}  // namespace barcodes
