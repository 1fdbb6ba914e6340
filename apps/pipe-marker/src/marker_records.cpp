// The marker records and the marker's labels.
#include "pipe_marker/marker_records.h"

#include "app/clist.h"

namespace pipemarker {

// Supports the list of marker labels, in which an entry pairs a style and a norm with a record of
// that style. The range test relies on the style constants being consecutive, with the standard
// style lowest and the symbol arrow highest. The constructors taking a record copy it and set the
// matching style, and the getters read whichever record is present, so callers need not look at
// the style first.
bool IsMarkerStyle(int style) { return style >= kStyleStandard && style <= kStyleSymbolArrow; }

// A style that is neither rollform nor symbol arrow, even one out of range, gives the standard
// type.
int MarkerTypeOf(int style) {
    if (style == kStyleRollform) return kTypeRollform;
    if (style == kStyleSymbolArrow) return kTypeSymbolArrow;
    return kTypeStandard;
}

// The list is emptied first, so it ends up holding exactly these files in their given order.
void ToStringList(const std::vector<CString>& graphics, CStringList& list) {
    list.RemoveAll();
    for (const CString& file : graphics) list.AddTail(file);
}

}  // namespace pipemarker

namespace {

template <class Record>
std::unique_ptr<Record> CopyOf(const std::unique_ptr<Record>& record) {
    // The copy owns its own record, so editing one entry cannot change another; an absent record
    // stays absent.
    return record ? std::make_unique<Record>(*record) : nullptr;
}

}  // namespace

CClassList::CClassList(const InfoHolderStandard& record, int norm)
    : m_nStyle(pipemarker::kStyleStandard), m_pStandard(std::make_unique<InfoHolderStandard>(record)), m_nNorm(norm) {}

CClassList::CClassList(const InfoHolderRoll& record, int norm)
    : m_nStyle(pipemarker::kStyleRollform), m_pRoll(std::make_unique<InfoHolderRoll>(record)), m_nNorm(norm) {}

CClassList::CClassList(const InfoHolderSymbolArrow& record, int norm)
    : m_nStyle(pipemarker::kStyleSymbolArrow),
      m_pSymbolArrow(std::make_unique<InfoHolderSymbolArrow>(record)),
      m_nNorm(norm) {}

CClassList::CClassList(const CClassList& other)
    : m_nStyle(other.m_nStyle),
      m_pSymbolArrow(CopyOf(other.m_pSymbolArrow)),
      m_pRoll(CopyOf(other.m_pRoll)),
      m_pStandard(CopyOf(other.m_pStandard)),
      m_nNorm(other.m_nNorm) {}

CClassList& CClassList::operator=(const CClassList& other) {
    // The temporary selects move assignment; if the class had none, this line would call itself
    // without end.
    if (this != &other) *this = CClassList(other);
    return *this;
}

// The first record found answers, and an entry without a record gives 0, as in the three getters
// below.
int CClassList::ContentsIndex() const {
    if (m_pStandard) return m_pStandard->contentsIndex;
    if (m_pRoll) return m_pRoll->contentsIndex;
    return m_pSymbolArrow ? m_pSymbolArrow->contentsIndex : 0;
}

double CClassList::MarkerLength() const {
    if (m_pStandard) return m_pStandard->markerLength;
    if (m_pRoll) return m_pRoll->markerLength;
    return m_pSymbolArrow ? m_pSymbolArrow->markerLength : 0;
}

double CClassList::TextHeight() const {
    if (m_pStandard) return m_pStandard->textHeight;
    if (m_pRoll) return m_pRoll->textHeight;
    return m_pSymbolArrow ? m_pSymbolArrow->textHeight : 0;
}

double CClassList::TapeWidth() const {
    if (m_pStandard) return m_pStandard->tapeWidth;
    if (m_pRoll) return m_pRoll->tapeWidth;
    return m_pSymbolArrow ? m_pSymbolArrow->tapeWidth : 0;
}
