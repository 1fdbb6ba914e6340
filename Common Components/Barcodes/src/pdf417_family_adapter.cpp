// PDF417 (id 16), MicroPDF417 (id 44) and TLC39 (id 53) over the PDF417
// encoder kit: the record's options to the kit, the symbol's size back, and
// the kit's one-bit bitmap stretched onto the device context in the
// record's colour.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "barcodes/barcode_record.h"
#include "barcodes/bc_pattern.h"
#include "barcodes/symbology_registry.h"
#include "matrix_family_support.h"
#include "platform/pdf417/pdf417_kit.h"
#include "tlc39_text.h"

namespace barcodes {
namespace {

namespace kit = platform::pdf417;

constexpr int kMaxBitmapModule = 40;
constexpr std::size_t kMaxTlc39Text = 278;

// What drawing needs: the kit with its options and the encoded symbol.
struct KitSymbol : FamilyState {
    kit::Kit options;
    std::unique_ptr<kit::Symbol> symbol;
    bool resolutionFromDevice = false;  // the record had no resolution
};

struct Resolution {
    int x = 0;
    int y = 0;
};

std::string RatioText(int ratio) {
    switch (ratio) {
    case 20: return "2:1";
    case 25: return "2.5:1";
    case 30: return "3:1";
    default: break;
    }
    const int narrow = ratio % 100 == 0 ? 1 : ratio % 100;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f:1", static_cast<double>(ratio / 100) / narrow);
    return text;
}

bool IsCode39Character(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' || c == '/' || c == ' ' ||
           c == '$' || c == '+' || c == '%';
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string ConvertTlc39Text(std::string s) {
    static constexpr char kSigns[10] = {';', '<', '>', '@', '[', '\\', ']', '_', '`', '~'};
    for (char& c : s)
        if (c == '\x1d') c = '*';
    for (size_t i = 1; i < s.size(); ++i) {
        if (!IsDigit(s[i])) continue;
        if (IsUpper(s[i - 1]) && i + 1 < s.size() && IsUpper(s[i + 1])) {
            s[i] = kSigns[s[i] - '0'];
            continue;
        }
        while (i + 1 < s.size() && !IsUpper(s[i + 1])) ++i;  // on to the next letter
    }
    return s;
}

namespace {

// Encodes with the kit and sizes the symbol; records -9 on failure.
void Encode(BCPattern& bcp, BarcodeRecord& caller, const std::string& bytes, Resolution res) {
    auto state = std::make_unique<KitSymbol>();
    kit::Kit& k = state->options;
    const BarcodeRecord& r = bcp.rec;
    const int type = bcp.type;
    const double m = static_cast<double>(r.moduleWidth) / res.x;  // module size in inches
    const int module = static_cast<int>(std::lround(m * res.x));
    const auto writer = [&] {
        // A rotation outside 0..3 is already recorded (-11); the symbol is
        // still encoded upright so that only a data refusal replaces it.
        const int turns = bcp.rotation >= 0 && bcp.rotation <= 3 ? bcp.rotation : 0;
        if (module <= kMaxBitmapModule) k.SetBitmapWriter(res.x * 65536 + module, turns * 256);
    };
    std::string data = bytes;
    k.ResetOptions();
    if (type == 16) {
        k.SetErrorCorrectionLevel(r.securityLevel);
        if (r.rows != 0 || r.columns != 0) k.SetRowsColumns(r.columns, r.rows);
        else k.SetAutomaticSize();
        k.SetForm(r.truncated != 0 ? kit::kFormTruncated : kit::kFormPdf417);
        if (caller.aspectRatio < 1 || caller.aspectRatio > 10) caller.aspectRatio = 3;
        k.SetAspectRatio(std::to_string(caller.aspectRatio) + ":1");
    } else {
        k.SetForm(r.microSize * 256 + kit::kFormMicro);
        if (r.microMode >= 0 && r.microMode <= 4) k.SetMicroMode(r.microMode, r.microModeValue);
        int aspect = r.microAspectRatio;
        if (aspect < 1 || aspect > 10) {
            aspect = 1;
            if (type == 44) caller.microAspectRatio = 1;
        }
        k.SetAspectRatio(std::to_string(aspect) + ":1");
    }
    writer();
    if (type == 53) {
        const double barHeight = r.barHeight / (100.0 * r.moduleWidth / res.x);
        k.SetLinkedLinear(RatioText(bcp.ratio), static_cast<int>(barHeight));
    }
    const auto* in = reinterpret_cast<const std::uint8_t*>(data.data());
    state->symbol = k.CreateSymbol(in, data.size());
    int ok = 0;
    if (state->symbol) {
        if (type == 44 && r.readerInit != 0) {
            // Reader initialisation: mode 0, value 1 and the alternative encoding.
            const int mode = k.MicroMode(), value = k.MicroModeValue();
            k.SetMicroMode(0, 1);
            k.SetAlternativeEncoding(true);
            ok = k.Encode(*state->symbol, data.size());
            k.SetAlternativeEncoding(false);
            k.SetMicroMode(mode, value);
        } else {
            ok = k.Encode(*state->symbol, data.size());
        }
    }
    if (ok != 1) {
        bcp.width = bcp.height = bcp.module = bcp.rowHeight = 0;
        bcp.set_bad(kErrEncoder);
        return;
    }
    const kit::Dimensions dims = k.GetDimensions(*state->symbol);
    caller.kitOption = type == 16 ? ((dims.rows & 0xff) << 8) | (dims.columns & 0xff) : 0;
    bcp.module = bcp.rowHeight = 0;
    if (type == 53) {
        bcp.width = dims.widthModules;
        bcp.height = dims.heightModules;
    } else {
        bcp.width = static_cast<int>(std::lround(m * dims.widthModules * res.x)) & 0xffff;
        bcp.height = static_cast<int>(std::lround(m * dims.heightModules * res.y)) & 0xffff;
    }
    state->resolutionFromDevice = bcp.rec.resolutionX == 0 || bcp.rec.resolutionY == 0;
    bcp.family = std::move(state);
}

// The bytes for the kit, or false (-9 recorded) when they cannot be.
bool Prepare(BCPattern& bcp, const char16_t* data, std::string& bytes) {
    if (!NarrowToBytes(data, bytes)) {
        bcp.set_bad(kErrEncoder);
        return false;
    }
    if (bcp.type != 53) return true;
    const size_t bar = bytes.find('|');
    if (bar == std::string::npos) {
        bcp.set_bad(kErrEncoder);
        return false;
    }
    const std::string partA = bytes.substr(0, bar);
    bool valid = partA.size() >= 6;
    for (size_t i = 0; valid && i < partA.size(); ++i)
        valid = IsCode39Character(partA[i]) && (i >= 6 || IsDigit(partA[i]));
    std::string partB = bytes.substr(bar + 1);
    if (partB.empty()) partB = "TEST";
    std::string stripped;
    for (char c : partB)
        if (c != '*') stripped.push_back(c);
    partB = ConvertTlc39Text(stripped);
    if (!valid || partB.size() > kMaxTlc39Text) {
        bcp.set_bad(kErrEncoder);
        return false;
    }
    bytes = partA.substr(0, 6) + "|" + partB;
    return true;
}

// The record's resolutions; those that are 0 come from the device context
// (300 when there is none yet: measure corrects them).
Resolution ResolutionOf(const BarcodeRecord& r, platform::gdi::HDC dc) {
    Resolution res{r.resolutionX, r.resolutionY};
    if (res.x == 0 || res.y == 0) {
        res.x = dc ? dc->LogicalPixelsX() : 300;
        res.y = dc ? dc->LogicalPixelsY() : 300;
    }
    return res;
}

void SetupPdf417Family(BCPattern& bcp, BarcodeRecord& caller, const char16_t* data, const char16_t*) {
    bcp.font.reset();
    bcp.data.assign(data ? data : u"");
    const BarcodeRecord& r = bcp.rec;
    if (r.rotation < 0 || r.rotation > 3) bcp.set_bad(kErrRotation);
    if (bcp.type == 16 && (r.securityLevel < 0 || r.securityLevel > 8)) {
        bcp.set_bad(kErrSecurityLevel);
        return;
    }
    if (bcp.type == 44 && (r.microSize < 0 || r.microSize > 33)) {
        bcp.set_bad(kErrMicroSize);
        return;
    }
    if (bcp.type == 53 && (r.microSize < 23 || r.microSize > 33)) {
        bcp.set_bad(kErrMicroSize);
        return;
    }
    // A module of no width cannot be divided into a module size.
    if (r.moduleWidth <= 0) {
        bcp.set_bad(kErrEncoder);
        return;
    }
    std::string bytes;
    if (!Prepare(bcp, data, bytes)) return;
    Encode(bcp, caller, bytes, ResolutionOf(r, nullptr));
}

// With no resolution in the record the symbol is sized again with the
// device context's.
void MeasurePdf417Family(BCPattern& bcp, platform::gdi::HDC dc) {
    const auto* state = dynamic_cast<const KitSymbol*>(bcp.family.get());
    if (state == nullptr || !state->resolutionFromDevice) return;
    std::string bytes;
    if (!Prepare(bcp, bcp.data.c_str(), bytes)) return;
    BarcodeRecord scratch = bcp.rec;  // the caller's record was written in setup
    Encode(bcp, scratch, bytes, ResolutionOf(bcp.rec, dc));
}

void DrawPdf417Family(BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor) {
    bcp.measure_once(dc);
    const auto* state = dynamic_cast<const KitSymbol*>(bcp.family.get());
    if (state == nullptr || !state->symbol) {
        bcp.report_bad(kErrEncoder);
        return;
    }
    // Placement of its own: the anchor's offsets in the unturned symbol.
    const int column = anchor % 5, row = anchor / 5;
    const int c = column <= 1 ? 0 : column == 2 ? bcp.width / 2 : bcp.width;
    const int r = row <= 1 ? 0 : row == 2 ? bcp.height / 2 : bcp.height;
    const bool turned = bcp.rotation == 1 || bcp.rotation == 3;
    bcp.originX = turned ? x - r : x - c;
    bcp.originY = turned ? y - c : y - r;
    if (bcp.type == 53) {
        bcp.originX = std::max(bcp.originX, 0);
        bcp.originY = std::max(bcp.originY, 0);
    }

    const kit::Kit& k = state->options;
    std::vector<std::uint8_t> bitmap(k.BitmapSize(*state->symbol));
    if (bitmap.empty() || !k.RenderBitmap(*state->symbol, bitmap.data(), bitmap.size())) return;
    const kit::BitmapHeader header = kit::Kit::ReadHeader(bitmap.data());
    if (header.width <= 0 || header.height <= 0) return;
    const std::size_t stride = (std::size_t(header.width) + 31) / 32 * 4;
    if (bitmap.size() < sizeof(kit::BitmapHeader) + kit::kColourTableBytes + stride * std::size_t(header.height))
        return;
    // The light modules keep the context's background colour and the dark
    // ones take the record's, as a copy of the one-bit bitmap would.
    const int w = turned ? bcp.height : bcp.width;
    const int h = turned ? bcp.width : bcp.height;
    dc->FillRect({bcp.originX, bcp.originY, bcp.originX + w, bcp.originY + h},
                 *platform::gdi::Brush::CreateSolid(dc->BackgroundColour()));
    BrushScope brush(dc, bcp.rec.color);
    const OneBitRows rows{bitmap.data() + sizeof(kit::BitmapHeader) + kit::kColourTableBytes, stride, header.width,
                          header.height, true};
    PaintDarkRuns(dc, rows, bcp.originX, bcp.originY, w, h);
}

const bool registered = RegisterSymbologyFamily(
    {16, 44, 53}, {"PDF417 family", &SetupPdf417Family, &MeasurePdf417Family, &DrawPdf417Family});

}  // namespace
}  // namespace barcodes
