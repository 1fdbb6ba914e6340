#pragma once
// The answers of the wizard for one label of a pipe marker, one record per
// marker style, and the marker: its labels in order. The records carry the
// fields of both pipe-marker programs (the European one uses the legend
// and its comment, the other two legend lines, supplemental data and one
// symbol file); each program's marker file writes its own (marker_file.h).
// Lengths are inches.
#include <memory>
#include <vector>

#include "app/cstring.h"
#include "app/win_types.h"

class CStringList;

namespace pipemarker {

// The marker styles (the Style page's button ids).
constexpr int kStyleStandard = 1001;
constexpr int kStyleRollform = 1002;
constexpr int kStyleSymbolArrow = 1003;
// The label model's marker types for them.
constexpr int kTypeStandard = 0;
constexpr int kTypeRollform = 1;
constexpr int kTypeSymbolArrow = 2;
// Cut-out modes, arrow directions, symbol kinds and the symbol type buttons.
constexpr int kNoCut = 0;
constexpr int kCutAroundArrows = 1;
constexpr int kCutAroundLabel = 2;
constexpr int kArrowBoth = 2;
constexpr int kSymbolArrowType = 1007;
constexpr int kSymbolType = 1008;
// The norm value of an entry that has none.
constexpr int kNormNotSet = 99;

// Whose program: the European one or the duct-label one.
enum class Variant { kEuro, kDuct };

// The marker file's byte streams (marker_file.cpp).
class MarkerWriter;
class MarkerReader;

bool IsMarkerStyle(int style);
// The label model's marker type of a style.
int MarkerTypeOf(int style);

}  // namespace pipemarker

struct InfoHolderStandard {
    int cutOutMode = pipemarker::kNoCut;
    std::vector<CString> graphics;
    int arrowDirection = pipemarker::kArrowBoth;
    CString supplementalData;
    CString infoText;
    CString tapeWidthText = CString(u".5");
    BOOL arrowAfterLegend = 1;
    BOOL arrowBeforeLegend = 1;
    CString backgroundColourName;
    CString textColourName;
    double markerLength = 5.0;
    double textHeight = 0.3125;
    double tapeWidth = 0.5;
    int graphicsCount = 0;
    CString legend;          // the European legend
    CString legendComment;   // its comment (the signal word in CLP mode)
    CString legendLine1;     // the duct-label legend's two lines
    CString legendLine2;
    CString clpComment;
    int sizeIndex = 0;
    int contentsIndex = 0;
    COLORREF textColour = 0;
    COLORREF backgroundColour = 0;

    void Reset() { *this = InfoHolderStandard(); }
    void CopyFrom(const InfoHolderStandard& other) { *this = other; }
    bool operator==(const InfoHolderStandard&) const = default;
    // The record's body in the program's marker file; `lastOfFile`: the
    // duct-label body may end before its cut-out mode (older files). False
    // when the body is damaged.
    void WriteRecord(pipemarker::MarkerWriter& out, pipemarker::Variant variant) const;
    bool ReadRecord(pipemarker::MarkerReader& in, pipemarker::Variant variant, bool lastOfFile);
};

struct InfoHolderRoll {
    std::vector<CString> graphics;
    CString backgroundColourName;
    CString textColourName;
    int graphicsCount = 0;
    CString legend;
    CString legendComment;
    CString legendLine1;
    CString legendLine2;
    CString clpComment;
    int sizeIndex = 0;
    int contentsIndex = 0;
    CString infoText;
    CString pipeDiameterText;
    double markerLength = 0;
    double textHeight = 0;
    double tapeWidth = 0;
    CString tapeWidthText;
    COLORREF textColour = 0;
    COLORREF backgroundColour = 0;

    void Reset() { *this = InfoHolderRoll(); }
    void CopyFrom(const InfoHolderRoll& other) { *this = other; }
    bool operator==(const InfoHolderRoll&) const = default;
    void WriteRecord(pipemarker::MarkerWriter& out, pipemarker::Variant variant) const;
    bool ReadRecord(pipemarker::MarkerReader& in, pipemarker::Variant variant);
};

struct InfoHolderSymbolArrow {
    int symbolKind = 0;
    int graphicsCount = 0;
    std::vector<CString> graphics;
    CString symbolFile;  // the one symbol of the duct-label program
    int symbolTypeButton = pipemarker::kSymbolArrowType;
    double tapeWidth = 0;
    CString tapeWidthText;
    CString infoText;
    CString backgroundColourName;
    CString textColourName;
    int contentsIndex = 0;
    CString pipeDiameterText;
    int sizeIndex = 0;
    double textHeight = 0;
    double markerLength = 0;
    COLORREF textColour = 0;
    COLORREF backgroundColour = 0;

    void Reset() { *this = InfoHolderSymbolArrow(); }
    void CopyFrom(const InfoHolderSymbolArrow& other) { *this = other; }
    bool operator==(const InfoHolderSymbolArrow&) const = default;
    // The duct-label body: the kind and the symbol file (the marker file
    // reads it itself).
    void WriteRecord(pipemarker::MarkerWriter& out) const;
    // The European body's graphics strings alone, after the kind and the
    // count that the marker file writes and reads itself; reading appends
    // `graphicsCount` strings.
    void WriteGraphics(pipemarker::MarkerWriter& out) const;
    bool ReadGraphics(pipemarker::MarkerReader& in);
};

// One label of a marker: its style, the record of that style (the other
// two are null) and the colour norm it was made in.
class CClassList {
public:
    CClassList() = default;
    explicit CClassList(const InfoHolderStandard& record, int norm);
    explicit CClassList(const InfoHolderRoll& record, int norm);
    explicit CClassList(const InfoHolderSymbolArrow& record, int norm);
    CClassList(const CClassList& other);
    CClassList& operator=(const CClassList& other);
    CClassList(CClassList&&) = default;
    CClassList& operator=(CClassList&&) = default;
    virtual ~CClassList() = default;

    int m_nStyle = pipemarker::kStyleStandard;
    std::unique_ptr<InfoHolderSymbolArrow> m_pSymbolArrow;
    std::unique_ptr<InfoHolderRoll> m_pRoll;
    std::unique_ptr<InfoHolderStandard> m_pStandard;
    int m_nNorm = pipemarker::kNormNotSet;

    // The record's values that the marker file's header holds.
    int ContentsIndex() const;
    double MarkerLength() const;
    double TextHeight() const;
    double TapeWidth() const;
};

namespace pipemarker {

using MarkerList = std::vector<CClassList>;

// The graphics as the label model takes them.
void ToStringList(const std::vector<CString>& graphics, CStringList& list);

}  // namespace pipemarker
