#pragma once
// The per-call barcode context. Every measuring or drawing call builds one:
// it copies the caller's record, validates it and runs the symbology's
// encoder (setup), sizes the symbol with its human-readable text (measure),
// places it at the caller's reference point (place) and paints it in the
// record's colour, turned in quarter turns (draw). It lives for one call.
#include <memory>
#include <vector>

#include "barcodes/barcode_record.h"
#include "barcodes/bc_string.h"
#include "barcodes/error_codes.h"
#include "platform/gdi/device_context.h"

namespace barcodes {

using platform::gdi::HDC;

// What a symbology family keeps between its setup and its drawing within
// one call (matrices, element widths); derive from it and keep it in
// BCPattern::family.
class FamilyState {
public:
    virtual ~FamilyState() = default;
};

// Which UPC/EAN arrangement of guard bars and digit groups a symbol has.
enum class GuardLayout {
    None,
    UpcA,          // ids 1, 58
    UpcATwoPart,   // ids 63, 81: UPC-A followed by Code 128
    Ean13,         // ids 3, 59
    Ean13TwoPart,  // ids 64, 82
    Isbn,          // id 85
    Ean8,          // ids 4, 57
    Ean8Marked,    // id 55
    UpcE,          // id 2
    UpcEFixed,     // ids 17, 18
};

class BCPattern {
public:
    BCPattern() = default;
    BCPattern(const BCPattern&) = delete;
    BCPattern& operator=(const BCPattern&) = delete;
    ~BCPattern();

    // --- the context ---
    int type = 0;      // symbology id
    int subType = 0;   // family member
    int rotation = 0;  // 0..3 quarter turns
    int ratio = 30;    // the record's ratio, 0 replaced by 30
    BarcodeRecord rec{};  // copy of the caller's record
    BCString data;     // the data as the encoder used it
    BCString text;     // the human-readable text
    BCString pattern;  // run-length pattern of a linear symbol
    bool patternStartsWithSpace = false;  // a bearer frame's quiet space comes first
    int width = 0;     // bar area, device units, without the text extents
    int height = 0;
    int module = 0;
    int rowHeight = 0;
    int originX = 0;  // device position of the reference corner (place)
    int originY = 0;
    int cursorX = 0;  // running position while painting
    int cursorY = 0;
    int textBand = 0;  // room the digits take out of the bars
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    std::shared_ptr<platform::gdi::Font> font;  // made by measure
    bool customText = false;
    int rightQuietMark = 0;
    int leftQuietMark = 0;
    GuardLayout guard = GuardLayout::None;
    bool leftChar = false;   // a digit stands left of the bars
    bool rightChar = false;  // a digit or mark stands right of the bars
    std::unique_ptr<FamilyState> family;
    // While a BoxBatch is open, paint_rect gathers its boxes here and the
    // batch paints them in one call.
    std::vector<platform::gdi::Rect>* batch = nullptr;

    long bad() const { return bad_; }
    void set_bad(long n) { bad_ = n; }
    // Records an error found while drawing; the draw call returns it to its
    // caller, who reports it.
    void report_bad(long n);

    // --- the steps ---
    // Dispatch by symbology id; leaves bad() 0 or an error number.
    void setup(BarcodeRecord& caller, const char16_t* data, const char16_t* text);
    // Sizes, font, text band and margins.
    void measure(HDC dc);
    // Measures unless this call has measured already: the draw core
    // measures first, to refuse what the size core refuses, and the
    // drawing routines then go on from that measure.
    void measure_once(HDC dc);
    // The measure of the linear ids (and of families that lay out text the
    // same way): face, height, font, text band and margins.
    void measure_text(HDC dc);
    // Origin from the reference point x, y and the anchor (column + 5 × row).
    void place(int x, int y, int anchor);
    // Dispatch to the family's drawing; linear ids go to draw_linear.
    void draw(HDC dc, int x, int y, int anchor);
    void draw_linear(HDC dc, int x, int y, int anchor);
    // One line of text at (x, y) relative to the origin; alignCode is
    // column + 5 × row of the text's reference point, 6..18.
    void draw_text(HDC dc, int x, int y, int alignCode, const BCString& line);
    // The point and alignment of the one-line text of a symbol without a
    // guard layout, by the text position (1..6).
    void plain_line_point(int& x, int& y, int& alignCode) const;

    // Full size with the text extents.
    long long FullWidth() const { return 0LL + marginLeft + width + marginRight; }
    long long FullHeight() const { return 0LL + marginTop + height + marginBottom; }
    // kErrSymbolTooLarge when the full size does not fit the 16-bit halves
    // of GetBarCodeSize, else 0.
    long size_error() const;

    // Paints the rectangle (x, y, w, h) of symbol coordinates with the
    // selected brush, turned by the rotation around the origin. Inline: a
    // symbol paints its bars and modules through it in their hundreds.
    void paint_rect(HDC dc, int x, int y, int w, int h) const {
        int left, top, width, height;
        switch (rotation) {
            case 1: left = originX + y, top = originY - x - w, width = h, height = w; break;
            case 2: left = originX - x - w, top = originY - y - h, width = w, height = h; break;
            case 3: left = originX - y - h, top = originY + x, width = h, height = w; break;
            default: left = originX + x, top = originY + y, width = w, height = h; break;
        }
        if (batch)
            batch->push_back({left, top, left + width, top + height});
        else
            dc->PatBlt(left, top, width, height, platform::gdi::RasterOp::PatCopy);
    }
    // The device point of a symbol-coordinate text point.
    platform::gdi::Point text_point(int x, int y) const;
    // Width of a wide element of the two-width symbologies by the ratio.
    int wide_width() const {
        return (ratio == 20 || ratio == 25 || ratio == 30) ? module * ratio / 10 : module * (ratio / 100) / (ratio % 100);
    }
    // Text direction of the rotation, in tenths of a degree.
    int escapement() const { return rotation * 900; }

private:
    void linear_setup(BarcodeRecord& caller, const char16_t* data, const char16_t* text);
    void run_length(int divisor);
    long bad_ = 0;
    bool measured_ = false;
};

// Gathers the boxes that paint_rect paints, from its opening to Paint(),
// and paints them at once with the selected brush: the bars and modules of
// one symbol in one call to the device context.
class BoxBatch {
public:
    // Room for a symbol's boxes is taken once rather than grown into, and
    // handed from one batch of the thread to the next.
    BoxBatch(BCPattern& bcp, HDC dc) : bcp_(bcp), dc_(dc) {
        boxes_.swap(Spare());
        boxes_.reserve(kTypicalBoxes);
        bcp_.batch = &boxes_;
    }
    BoxBatch(const BoxBatch&) = delete;
    BoxBatch& operator=(const BoxBatch&) = delete;
    ~BoxBatch() {
        bcp_.batch = nullptr;
        boxes_.clear();
        Spare().swap(boxes_);
    }
    void Paint() {
        if (!boxes_.empty()) dc_->PatCopyBoxes(boxes_);
        boxes_.clear();
    }

private:
    static constexpr std::size_t kTypicalBoxes = 256;
    // The room of the last batch that ended on this thread (a batch opened
    // inside another finds none and takes its own).
    static std::vector<platform::gdi::Rect>& Spare() {
        thread_local std::vector<platform::gdi::Rect> spare;
        return spare;
    }
    BCPattern& bcp_;
    HDC dc_;
    std::vector<platform::gdi::Rect> boxes_;
};

}  // namespace barcodes
