// The marker-record file: its two layouts, the block of labels that differ
// from the first, and the checked reader.
#include "pipe_marker/marker_file.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>

#include "framework/settings_file.h"
#include "platform/device_root.h"
#include "platform/whole_file.h"

namespace pipemarker {

namespace {

// The block after the bodies: its tag and the version of its layout.
constexpr char kBlockTag[4] = {'P', 'M', 'L', 'B'};
constexpr std::int32_t kBlockVersion = 1;
// The fewest bytes a string takes: its length and the terminating unit.
constexpr std::size_t kSmallestString = 6;
// The ranges of the enumerated values the programs write.
constexpr int kMostArrowDirection = kArrowBoth;
constexpr int kMostSymbolKind = 1;
// Sizes no tape has: the tapes the programs offer are 0.5 to 6 inches wide
// and no marker is longer than a roll holds. A tape of symbols beyond them
// would be laid out in millions of parts, or in numbers that overflow.
constexpr double kNarrowestTape = 0.25;
constexpr double kWidestTape = 12;
constexpr double kLongestMarker = 1200;

bool Within(int value, int least, int most) { return value >= least && value <= most; }

// The host path of a marker file's device path; none for an empty path or
// one that would leave the device.
std::optional<std::filesystem::path> HostPathOf(const CString& path) {
    if (path.IsEmpty()) return std::nullopt;
    try {
        return platform::ToHostPath(app::ToUtf8(path.Str()));
    } catch (const platform::DevicePathError&) {
        return std::nullopt;
    }
}

}  // namespace

// The file's values, little-endian, as the records and the file functions
// write them.
class MarkerWriter {
public:
    void Int(std::int32_t value) {
        const auto v = std::uint32_t(value);
        for (int shift = 0; shift < 32; shift += 8) bytes_ += char((v >> shift) & 0xFF);
    }
    void Double(double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 0; shift < 64; shift += 8) bytes_ += char((bits >> shift) & 0xFF);
    }
    void String(const CString& text) {
        Int(text.GetLength());
        for (char16_t unit : text.Str()) Unit(unit);
        Unit(0);
    }
    // A count of strings, then the strings.
    void Strings(const std::vector<CString>& texts) {
        Int(std::int32_t(texts.size()));
        Texts(texts);
    }
    // The strings alone.
    void Texts(const std::vector<CString>& texts) {
        for (const CString& text : texts) String(text);
    }
    void Raw(const char* data, std::size_t size) { bytes_.append(data, size); }
    std::string Take() { return std::move(bytes_); }

private:
    void Unit(char16_t unit) {
        bytes_ += char(unit & 0xFF);
        bytes_ += char(unit >> 8);
    }
    std::string bytes_;
};

// The file's values read back, each checked against the bytes left; a
// false answer means the file is damaged.
class MarkerReader {
public:
    explicit MarkerReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Left() const { return bytes_.size() - at_; }
    bool Int(std::int32_t& value) {
        if (Left() < 4) return false;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(bytes_[at_ + std::size_t(i)])) << (8 * i);
        at_ += 4;
        value = std::int32_t(v);
        return true;
    }
    // A length or size from `least` to `most` inches (no NaN).
    bool Size(double& value, double least, double most) {
        if (Left() < 8) return false;
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= std::uint64_t(std::uint8_t(bytes_[at_ + std::size_t(i)])) << (8 * i);
        at_ += 8;
        std::memcpy(&value, &bits, sizeof value);
        return value >= least && value <= most;
    }
    bool String(CString& text) {
        std::int32_t length = 0;
        if (!Int(length) || length < 0) return false;
        const std::size_t units = std::size_t(length) + 1;
        if (units * 2 > Left()) return false;
        std::u16string value;
        for (std::size_t i = 0; i < units; ++i) {
            const auto low = std::uint8_t(bytes_[at_ + 2 * i]);
            const auto high = std::uint8_t(bytes_[at_ + 2 * i + 1]);
            const char16_t unit = char16_t(low | (high << 8));
            if (unit == 0) break;
            value += unit;
        }
        at_ += units * 2;
        text = CString(std::move(value));
        return true;
    }
    // A count of strings, then the strings.
    bool Strings(std::vector<CString>& texts, int& count) { return Count(count) && Texts(texts, count); }
    // A count of strings that the bytes left can hold.
    bool Count(int& count) {
        return Int(count) && count >= 0 && std::size_t(count) <= Left() / kSmallestString;
    }
    // `count` strings appended to `texts`.
    bool Texts(std::vector<CString>& texts, int count) {
        for (int i = 0; i < count; ++i)
            if (!String(texts.emplace_back())) return false;
        return true;
    }
    bool Tag() {
        if (Left() < sizeof kBlockTag || std::memcmp(bytes_.data() + at_, kBlockTag, sizeof kBlockTag) != 0)
            return false;
        at_ += sizeof kBlockTag;
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

namespace {

// The part of a label's record that the header (or the block) holds.
struct Common {
    int style = kStyleStandard;
    int norm = kNormNotSet;
    int contentsIndex = 0;
    double markerLength = 0, textHeight = 0, tapeWidth = 0;

    static Common Of(const CClassList& label) {
        return {label.m_nStyle,         label.m_nNorm,        label.ContentsIndex(),
                label.MarkerLength(),   label.TextHeight(),   label.TapeWidth()};
    }
    bool operator==(const Common&) const = default;

    void Write(MarkerWriter& out, bool withNorm) const {
        out.Int(style);
        if (withNorm) out.Int(norm);
        out.Int(contentsIndex);
        out.Double(markerLength);
        out.Double(textHeight);
        out.Double(tapeWidth);
    }
    // The label this part starts: a record of the style with its values.
    CClassList NewLabel() const {
        CClassList label;
        if (style == kStyleRollform)
            label = CClassList(InfoHolderRoll(), norm);
        else if (style == kStyleSymbolArrow)
            label = CClassList(InfoHolderSymbolArrow(), norm);
        else
            label = CClassList(InfoHolderStandard(), norm);
        Apply(label);
        return label;
    }
    template <class Record>
    void ApplyTo(Record& record) const {
        record.contentsIndex = contentsIndex;
        record.markerLength = markerLength;
        record.textHeight = textHeight;
        record.tapeWidth = tapeWidth;
    }
    void Apply(CClassList& label) const {
        if (label.m_pStandard) ApplyTo(*label.m_pStandard);
        if (label.m_pRoll) ApplyTo(*label.m_pRoll);
        if (label.m_pSymbolArrow) ApplyTo(*label.m_pSymbolArrow);
    }
};

void WriteBody(MarkerWriter& out, const CClassList& label, int style, Variant variant) {
    if (style == kStyleStandard) {
        (label.m_pStandard ? *label.m_pStandard : InfoHolderStandard()).WriteRecord(out, variant);
    } else if (style == kStyleRollform) {
        (label.m_pRoll ? *label.m_pRoll : InfoHolderRoll()).WriteRecord(out, variant);
    } else {
        const InfoHolderSymbolArrow r = label.m_pSymbolArrow ? *label.m_pSymbolArrow : InfoHolderSymbolArrow();
        if (variant == Variant::kDuct) return r.WriteRecord(out);
        out.Int(r.symbolKind);
        out.Int(std::int32_t(r.graphics.size()));
        r.WriteGraphics(out);
    }
}

// A body into the label's record of its style; `lastOfFile`: the
// duct-label Standard body may end before its cut-out mode (older files).
bool ReadBody(MarkerReader& in, CClassList& label, Variant variant, bool lastOfFile) {
    if (InfoHolderStandard* r = label.m_pStandard.get()) return r->ReadRecord(in, variant, lastOfFile);
    if (InfoHolderRoll* r = label.m_pRoll.get()) return r->ReadRecord(in, variant);
    InfoHolderSymbolArrow* r = label.m_pSymbolArrow.get();
    if (!r || !in.Int(r->symbolKind) || !Within(r->symbolKind, 0, kMostSymbolKind)) return false;
    if (variant == Variant::kDuct) return in.String(r->symbolFile);
    return in.Count(r->graphicsCount) && r->ReadGraphics(in);
}

bool ReadSizes(MarkerReader& in, Common& common) {
    // No text is taller than the widest tape; the narrowest tapes carry none.
    return in.Size(common.markerLength, 0, kLongestMarker) && in.Size(common.textHeight, 0, kWidestTape) &&
           in.Size(common.tapeWidth, kNarrowestTape, kWidestTape);
}

// A standard marker is cut to one of the lengths its sizes list, none of
// them 0; laid out at no length it would ask for a recommended length it
// does not have.
bool HasItsLength(const Common& common) { return common.style != kStyleStandard || common.markerLength > 0; }

bool ReadCommon(MarkerReader& in, Common& common, bool withNorm) {
    return in.Int(common.style) && (!withNorm || (in.Int(common.norm) && Within(common.norm, 0, kNormNotSet))) &&
           in.Int(common.contentsIndex) && common.contentsIndex >= 0 && ReadSizes(in, common);
}

// The block of labels that differ: each label whole, in its own style.
std::optional<MarkerList> ReadBlock(MarkerReader& in, std::size_t count, Variant variant) {
    std::int32_t version = 0;
    if (!in.Tag() || !in.Int(version) || version != kBlockVersion) return std::nullopt;
    MarkerList labels;
    for (std::size_t i = 0; i < count; ++i) {
        Common common;
        if (!ReadCommon(in, common, true) || !IsMarkerStyle(common.style) || !HasItsLength(common)) return std::nullopt;
        CClassList label = common.NewLabel();
        if (!ReadBody(in, label, variant, false)) return std::nullopt;
        labels.push_back(std::move(label));
    }
    return labels;
}

}  // namespace

CString GetMarkerFileName(const CString& labelPath) {
    const int dot = labelPath.ReverseFind(u'.');
    if (dot < 1) return CString();
    return labelPath.Left(dot) + u".pmd";
}

std::string EncodeMarker(const MarkerList& labels, Variant variant) {
    MarkerWriter out;
    if (labels.empty()) return out.Take();
    const Common header = Common::Of(labels.front());
    out.Int(header.style);
    out.Int(std::int32_t(labels.size()));
    out.Int(header.norm);
    out.Int(header.contentsIndex);
    out.Double(header.markerLength);
    out.Double(header.textHeight);
    out.Double(header.tapeWidth);
    bool agree = true;
    for (const CClassList& label : labels) {
        WriteBody(out, label, header.style, variant);
        agree = agree && Common::Of(label) == header;
    }
    if (agree) return out.Take();
    out.Raw(kBlockTag, sizeof kBlockTag);
    out.Int(kBlockVersion);
    for (const CClassList& label : labels) {
        Common::Of(label).Write(out, true);
        WriteBody(out, label, label.m_nStyle, variant);
    }
    return out.Take();
}

std::optional<MarkerList> DecodeMarker(std::string_view bytes, Variant variant, bool firstOnly) {
    MarkerReader in(bytes);
    Common header;
    int count = 0;
    if (!in.Int(header.style) || !in.Int(count) || !in.Int(header.norm)) return std::nullopt;
    if (!in.Int(header.contentsIndex) || !ReadSizes(in, header)) return std::nullopt;
    // A style that is none of the three, or no labels, is an empty marker.
    if (!IsMarkerStyle(header.style) || count == 0) return MarkerList();
    if (count < 0 || count > kMostLabels || header.contentsIndex < 0 || !Within(header.norm, 0, kNormNotSet) ||
        !HasItsLength(header))
        return std::nullopt;

    MarkerList labels;
    for (int i = 0; i < count; ++i) {
        CClassList label = header.NewLabel();
        if (!ReadBody(in, label, variant, i == count - 1)) return std::nullopt;
        labels.push_back(std::move(label));
    }
    if (in.Left() > 0) {
        std::optional<MarkerList> differing = ReadBlock(in, std::size_t(count), variant);
        if (!differing || in.Left() > 0) return std::nullopt;
        labels = std::move(*differing);
    }
    if (firstOnly && labels.size() > 1) labels.resize(1);
    return labels;
}

bool WriteMarkerFile(const CString& path, const MarkerList& labels, Variant variant) {
    if (labels.empty()) return false;
    const std::optional<std::filesystem::path> host = HostPathOf(path);
    if (!host) return false;
    // A marker is saved beside its label: a missing folder is no place for it.
    std::error_code error;
    if (!std::filesystem::is_directory(host->parent_path(), error)) return false;
    // Temporary file, flushed, renamed over the old one: never a moment
    // without a whole marker file.
    return ReplaceFileBytes(*host, EncodeMarker(labels, variant));
}

ReadResult LoadDuctlabelFile(const CString& path, Variant variant, MarkerList& labels, bool firstOnly) {
    labels.clear();
    const std::optional<std::filesystem::path> host = HostPathOf(path);
    if (!host) return ReadResult::kCannotOpen;
    // Only a regular file is read: a pipe or a device would hold the program
    // in its first read.
    std::string bytes;
    if (!platform::ReadWholeFile(*host, bytes)) {
        // Far more than 999 labels fill: damage, refused before it is held.
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(*host, error);
        const bool tooLarge =
            !error && std::filesystem::is_regular_file(*host, error) && size > platform::kMostWholeFileBytes;
        return tooLarge ? ReadResult::kDamaged : ReadResult::kCannotOpen;
    }
    std::optional<MarkerList> read = DecodeMarker(bytes, variant, firstOnly);
    if (!read) return ReadResult::kDamaged;
    labels = std::move(*read);
    return ReadResult::kRead;
}

}  // namespace pipemarker

// The records' bodies in the marker file.

using namespace pipemarker;

void InfoHolderStandard::WriteRecord(MarkerWriter& out, Variant variant) const {
    const bool euro = variant == Variant::kEuro;
    out.String(euro ? legend : legendLine1);
    out.String(euro ? legendComment : legendLine2);
    out.String(euro ? clpComment : supplementalData);
    out.Int(arrowDirection);
    out.Int(arrowAfterLegend);
    out.Int(arrowBeforeLegend);
    if (euro) out.Int(cutOutMode);
    out.Strings(graphics);
    if (!euro) out.Int(cutOutMode);
}

bool InfoHolderStandard::ReadRecord(MarkerReader& in, Variant variant, bool lastOfFile) {
    const bool euro = variant == Variant::kEuro;
    if (!in.String(euro ? legend : legendLine1) || !in.String(euro ? legendComment : legendLine2) ||
        !in.String(euro ? clpComment : supplementalData) ||
        !in.Int(arrowDirection) || !in.Int(arrowAfterLegend) || !in.Int(arrowBeforeLegend))
        return false;
    if (!Within(arrowDirection, 0, kMostArrowDirection) || !Within(arrowAfterLegend, 0, 1) ||
        !Within(arrowBeforeLegend, 0, 1))
        return false;
    if (euro)
        return in.Int(cutOutMode) && Within(cutOutMode, kNoCut, kCutAroundLabel) && in.Strings(graphics, graphicsCount);
    if (!in.Strings(graphics, graphicsCount)) return false;
    if (lastOfFile && in.Left() == 0) {
        cutOutMode = kNoCut;
        return true;
    }
    return in.Int(cutOutMode) && Within(cutOutMode, kNoCut, kCutAroundLabel);
}

void InfoHolderRoll::WriteRecord(MarkerWriter& out, Variant variant) const {
    const bool euro = variant == Variant::kEuro;
    out.String(euro ? legend : legendLine1);
    out.String(euro ? legendComment : legendLine2);
    if (euro) out.String(clpComment);
    out.Strings(graphics);
}

bool InfoHolderRoll::ReadRecord(MarkerReader& in, Variant variant) {
    const bool euro = variant == Variant::kEuro;
    if (!in.String(euro ? legend : legendLine1) || !in.String(euro ? legendComment : legendLine2)) return false;
    if (euro && !in.String(clpComment)) return false;
    return in.Strings(graphics, graphicsCount);
}

void InfoHolderSymbolArrow::WriteRecord(MarkerWriter& out) const {
    out.Int(symbolKind);
    out.String(symbolFile);
}

void InfoHolderSymbolArrow::WriteGraphics(MarkerWriter& out) const { out.Texts(graphics); }

bool InfoHolderSymbolArrow::ReadGraphics(MarkerReader& in) { return in.Texts(graphics, graphicsCount); }
