// The exported barcode interface: the handle table of barcode records and
// the size and draw cores over a fresh pattern context per call.
#include "barcodes/vbarcode_interface.h"

#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "barcodes/barcode_record.h"
#include "barcodes/bc_pattern.h"
#include "barcodes/library_lock.h"

namespace barcodes {
namespace {

using platform::gdi::HDC;

// What measuring reads from the device context: its resolutions, its face
// name (the face of a record without one) and, for a record with font size
// 0, the cell height of "X" in its font.
struct DeviceKey {
    int dpiX = 0;
    int dpiY = 0;
    std::u16string face;
    int cellHeight = 0;

    DeviceKey(HDC dc, const BarcodeRecord& record)
        : dpiX(dc->LogicalPixelsX()), dpiY(dc->LogicalPixelsY()), face(dc->FaceName()),
          cellHeight(record.fontSize == 0 ? dc->TextExtent(u"X").cy : 0) {}
    bool operator==(const DeviceKey&) const = default;
};

// The last symbol a size call set up and measured, with everything that
// went into it, so that the draw call after it need not encode it again.
// A symbol depends on nothing else: the record, the data, the text and what
// measuring reads from the device context. Setup writes a few fields back
// into the record (the PDF417 shape counts, an aspect ratio it replaced);
// none of them changes what setup makes of the record when read again, so
// the record as it was before or after that setup serves alike.
struct CachedSymbol {
    BarcodeRecord before{};
    BarcodeRecord after{};
    std::u16string data;
    std::u16string text;
    DeviceKey device;
    std::unique_ptr<BCPattern> pattern;

    bool Serves(const BarcodeRecord& record, const char16_t* d, const char16_t* t, const DeviceKey& k) const {
        return (record == before || record == after) && data == (d ? d : u"") && text == (t ? t : u"") &&
               device == k;
    }
};

// A record and the last symbol set up for it; the symbol goes with its
// record.
struct HandleEntry {
    BarcodeRecord record{};
    std::unique_ptr<CachedSymbol> cached;
};

// Records by handle. A handle is a non-zero 32-bit id, never reused while
// its record lives.
struct HandleTable {
    std::map<std::uint32_t, std::unique_ptr<HandleEntry>> records;
    std::uint32_t next = 1;
};

HandleTable& Handles() {
    static HandleTable table;
    return table;
}

HandleEntry* Find(std::uint32_t handle) {
    auto& records = Handles().records;
    auto it = records.find(handle);
    return it == records.end() ? nullptr : it->second.get();
}

// Keeps the device context's drawing state across one call.
class SavedState {
public:
    explicit SavedState(HDC dc) : dc_(dc), level_(dc->Save()) {}
    ~SavedState() { dc_->Restore(level_); }

private:
    HDC dc_;
    int level_;
};

// Setup and measure of one call: the error number, or 0 with the context
// measured and its full size within the 16-bit halves of GetBarCodeSize.
long SetUpAndMeasure(BCPattern& bcp, HDC dc, BarcodeRecord& record, const char16_t* data, const char16_t* text) {
    bcp.setup(record, data, text);
    if (bcp.bad() == 0) bcp.measure(dc);
    if (bcp.bad() == 0) bcp.set_bad(bcp.size_error());
    return bcp.bad();
}

// The entry's symbol for this call, set up and measured: the cached one
// when it serves (taken out of the entry), else a fresh one.
std::unique_ptr<BCPattern> SymbolFor(HandleEntry& entry, HDC dc, const char16_t* data, const char16_t* text,
                                     const DeviceKey& device) {
    if (entry.cached && entry.cached->Serves(entry.record, data, text, device)) {
        entry.record = entry.cached->after;
        std::unique_ptr<BCPattern> bcp = std::move(entry.cached->pattern);
        entry.cached.reset();
        return bcp;
    }
    entry.cached.reset();
    auto bcp = std::make_unique<BCPattern>();
    SetUpAndMeasure(*bcp, dc, entry.record, data, text);
    return bcp;
}

// A reference point beyond this lies so far off any surface that the symbol
// (at most 16 bits a side) shows nowhere; held here, the placement sums stay
// within int. A point far left or above still moves to 0, as every point
// left of or above the context does.
int ReachableCoordinate(int v) {
    constexpr int kFar = 1 << 30;
    return std::clamp(v, -kFar, kFar);
}

// The first place of `c` in the NUL-terminated `s`, or null (the NUL is
// never found).
const char16_t* findchr(const char16_t* s, char16_t c) {
    for (; *s; ++s)
        if (*s == c) return s;
    return nullptr;
}

}  // namespace

VBarcodeInterface::VBarcodeInterface() = default;
VBarcodeInterface::VBarcodeInterface(const VBarcodeInterface&) = default;
VBarcodeInterface& VBarcodeInterface::operator=(const VBarcodeInterface&) = default;
VBarcodeInterface::~VBarcodeInterface() = default;

std::uint32_t VBarcodeInterface::CreateBarCode(
    std::int32_t symbology, std::int32_t subType, std::int32_t rotation, std::uint32_t color,
    std::int32_t moduleWidth, std::int32_t barHeight, std::int32_t textPosition, const char16_t* fontFace,
    std::int32_t fontSize, std::int32_t fontStyle, std::int32_t addOnDigits, std::int32_t ratio,
    std::int32_t checkOption, std::int32_t readerInit, std::int32_t rightQuietMark, std::int32_t leftQuietMark,
    std::int32_t securityLevel, std::int32_t rows, std::int32_t columns, std::int32_t truncated,
    std::int32_t aspectRatio, std::int32_t microSize, std::int32_t microAspectRatio, std::int32_t microMode,
    std::int32_t microModeValue, std::int32_t reserved, std::int32_t resolutionX, std::int32_t resolutionY,
    std::int32_t mesaTwoSided, std::int32_t mesaSeparatorRows, std::int32_t dataBarOption, std::int32_t qrModel,
    std::int32_t qrEccLevel, std::int32_t spaceAdjust, std::int32_t barAdjust) {
    std::lock_guard guard(LibraryLock());
    std::unique_ptr<HandleEntry> entry(new (std::nothrow) HandleEntry{});
    if (!entry) return 0;
    BarcodeRecord* r = &entry->record;
    r->symbology = symbology;
    r->subType = subType;
    r->rotation = rotation;
    r->color = color;
    r->moduleWidth = moduleWidth;
    r->barHeight = barHeight;
    r->textPosition = textPosition;
    if (fontFace)
        for (int i = 0; i < kFontFaceUnits - 1 && fontFace[i]; ++i) r->fontFace[i] = fontFace[i];
    r->fontSize = fontSize;
    r->fontStyle = fontStyle;
    r->addOnDigits = addOnDigits;
    r->ratio = ratio;
    r->checkOption = checkOption;
    r->readerInit = readerInit;
    r->rows = rows;
    r->columns = columns;
    r->kitOption = 1;
    r->rightQuietMark = rightQuietMark;
    r->leftQuietMark = leftQuietMark;
    r->securityLevel = securityLevel;
    r->truncated = truncated;
    r->aspectRatio = aspectRatio;
    r->microSize = microSize;
    r->microAspectRatio = microAspectRatio;
    r->microMode = microMode;
    r->microModeValue = microModeValue;
    r->reserved = reserved;
    r->resolutionX = symbology == 27 ? 300 : resolutionX;
    r->resolutionY = symbology == 27 ? 300 : resolutionY;
    r->matrixFormat = 6;
    r->matrixEcc = 26;
    r->matrixRectangular = 0;
    r->mesaTwoSided = mesaTwoSided;
    r->mesaSeparatorRows = mesaSeparatorRows;
    r->dataBarOption = dataBarOption;
    r->qrModel = qrModel;
    r->qrEccLevel = qrEccLevel;
    r->spaceAdjust = spaceAdjust;
    r->barAdjust = barAdjust;

    HandleTable& table = Handles();
    if (table.records.size() >= 0xFFFFFFF0u) return 0;
    while (table.next == 0 || table.records.count(table.next)) ++table.next;
    const std::uint32_t handle = table.next++;
    try {
        table.records.emplace(handle, std::move(entry));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return handle;
}

void VBarcodeInterface::DeleteBarCode(std::uint32_t handle) {
    std::lock_guard guard(LibraryLock());
    Handles().records.erase(handle);
}

bool LookUpBarcodeRecord(std::uint32_t handle, BarcodeRecord& out) {
    std::lock_guard guard(LibraryLock());
    const HandleEntry* entry = Find(handle);
    if (!entry) return false;
    out = entry->record;
    return true;
}

bool ReplaceBarcodeRecord(std::uint32_t handle, const BarcodeRecord& record) {
    std::lock_guard guard(LibraryLock());
    HandleEntry* entry = Find(handle);
    if (!entry) return false;
    entry->record = record;
    return true;
}

namespace {

// The size core behind GetBarCodeSize.
std::uint32_t sizebar(platform::gdi::HDC dc, std::uint32_t handle, const char16_t* data, const char16_t* text) {
    if (!dc) return std::uint32_t(kErrNoDeviceContext);
    std::lock_guard guard(LibraryLock());
    HandleEntry* entry = Find(handle);
    if (!entry) return std::uint32_t(kErrNoEncoder);
    SavedState saved(dc);
    const BarcodeRecord before = entry->record;
    DeviceKey device(dc, before);
    std::unique_ptr<BCPattern> bcp = SymbolFor(*entry, dc, data, text, device);
    const long e = bcp->bad();
    const std::uint32_t size =
        e != kErrNone ? std::uint32_t(e) : (std::uint32_t(bcp->FullHeight()) << 16) | std::uint32_t(bcp->FullWidth());
    // Kept for the draw call that usually follows.
    entry->cached.reset(new (std::nothrow) CachedSymbol{before, entry->record, data ? data : u"", text ? text : u"",
                                                        std::move(device), std::move(bcp)});
    return size;
}

// The draw core behind DrawBarCodeToHDC.
std::int32_t drawbar(platform::gdi::HDC dc, std::int32_t x, std::int32_t y, std::int32_t anchor, std::uint32_t handle,
                     const char16_t* data, const char16_t* text) {
    if (!dc) return kErrNoDeviceContext;
    std::lock_guard guard(LibraryLock());
    HandleEntry* entry = Find(handle);
    if (!entry) return kErrNoEncoder;
    SavedState saved(dc);
    // What the size core refuses is not drawn either. Drawing changes the
    // symbol's state, so a drawn symbol is not kept.
    std::unique_ptr<BCPattern> symbol = SymbolFor(*entry, dc, data, text, DeviceKey(dc, entry->record));
    BCPattern& bcp = *symbol;
    if (anchor < 0 || anchor > 24) bcp.report_bad(kErrAnchor);
    // A drawing that fails records its error (report_bad) and is never
    // reported as drawn.
    if (bcp.bad() == 0) bcp.draw(dc, ReachableCoordinate(x), ReachableCoordinate(y), anchor);
    return std::int32_t(bcp.bad());
}

}  // namespace

std::uint32_t VBarcodeInterface::GetBarCodeSize(platform::gdi::HDC dc, std::uint32_t handle, const char16_t* data,
                                                const char16_t* text) {
    return sizebar(dc, handle, data, text);
}

std::int32_t VBarcodeInterface::DrawBarCodeToHDC(platform::gdi::HDC dc, std::int32_t x, std::int32_t y,
                                                 std::int32_t anchor, std::uint32_t handle, const char16_t* data,
                                                 const char16_t* text) {
    return drawbar(dc, x, y, anchor, handle, data, text);
}

std::int32_t VBarcodeInterface::AreTheseCharactersValid(WideString data, std::int32_t symbology,
                                                        std::int32_t upperCase) {
    static const char16_t kDigits[] = u"0123456789";
    static const char16_t kCode39[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    static const char16_t kCodabar[] = u"0123456789-$:/.+ABCD";
    const std::u16string_view text = data.View();
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        char16_t c = *it;
        bool ok;
        switch (symbology) {
            case 1: case 2: case 3: case 4: case 7: case 17: case 18:
                ok = c != 0 && findchr(kDigits, c) != nullptr;
                break;
            case 5: case 15:
                if (upperCase && c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
                ok = c != 0 && findchr(kCode39, c) != nullptr;
                break;
            case 8:
                ok = c >= 32 && c <= 126;
                break;
            case 9:
                ok = c != 0 && findchr(kCodabar, c) != nullptr;
                break;
            default:
                ok = c <= 127;
                break;
        }
        if (!ok) return 0;
    }
    return 1;
}

}  // namespace barcodes
