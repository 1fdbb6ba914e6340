// The object kinds: copies, comparison, text helpers and the factory by
// type code. Their drawing lives in src/draw/.
#include "renderbase/draw_objects.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace {

// Copies `from` into `to` when both are exactly of kind T.
template <class T>
bool AssignSameKind(T& to, const VDrawObj& from) {
    auto* same = dynamic_cast<const T*>(&from);
    // The cast alone would also accept a class derived from T, and the assignment would then copy
    // only its T part, so the exact types are compared too. On a mismatch `to` stays as it was.
    if (!same || typeid(*same) != typeid(to)) return false;
    to = *same;
    return true;
}

// `rect` turned clockwise by a multiple of 90 degrees about `centre`.
CRect TurnedAbout(const CRect& rect, CPoint centre, int rotation) {
    CRect turned;
    bool first = true;
    for (const CPoint corner : {rect.TopLeft(), CPoint(rect.right, rect.top), rect.BottomRight(),
                                CPoint(rect.left, rect.bottom)}) {
        int dx = corner.x - centre.x, dy = corner.y - centre.y;
        // One quarter turn takes (dx, dy) to (-dy, dx), which is clockwise with y growing
        // downwards: (10, 0) becomes (0, 10). The double modulo lifts negative angles, so -90
        // becomes 270 and takes three turns.
        for (int turn = ((rotation % 360) + 360) % 360; turn >= 90; turn -= 90) dx = std::exchange(dy, dx), dx = -dx;
        const CPoint p(centre.x + dx, centre.y + dy);
        if (first) turned = CRect(p, p);
        turned.left = std::min(turned.left, p.x), turned.top = std::min(turned.top, p.y);
        turned.right = std::max(turned.right, p.x), turned.bottom = std::max(turned.bottom, p.y);
        first = false;
    }
    return turned;
}

}  // namespace

// Swaps width and height about the centre: (0, 0, 100, 40) becomes (30, -30, 70, 70). A rotation
// that is not a multiple of 180 is handled as a quarter turn, whatever its value.
CRect renderbase::RotatedBounds(const CRect& rect, int rotation) {
    if (rotation % 180 == 0) return rect;
    CPoint centre = rect.CenterPoint();
    int halfW = rect.Height() / 2, halfH = rect.Width() / 2;
    // The far edges add the full size, not a second half, so an odd height of 41 halves to 20 but
    // still gives a width of 41.
    return CRect(centre.x - halfW, centre.y - halfH, centre.x - halfW + rect.Height(),
                 centre.y - halfH + rect.Width());
}

void VDrawObj::SetRect(const CRect& rect) {
    record_.rect = rect;
    record_.rect.NormalizeRect();
}

// When the drawn area differs from the object's own rectangle, it must turn about the centre of
// that rectangle. Turned about its own centre, it would drift away from the object.
CRect VDrawObj::ShownRect() const {
    const CRect drawn = DrawnRect();
    return drawn == record_.rect ? renderbase::RotatedBounds(drawn, record_.rotation)
                                 : TurnedAbout(drawn, record_.rect.CenterPoint(), record_.rotation);
}

CRect VDrawObj::GetBoundingRectWithPen() const {
    CRect bounds = ShownRect();
    // Half the pen lies outside the edge; it is rounded up, so a width of 3 adds 2 on each side.
    int half = (PenWidth() + 1) / 2;
    bounds.InflateRect(half, half);
    return bounds;
}

// Compares the base record only; the overrides below first check the kind and then add their own
// record.
bool VDrawObj::SameContent(const VDrawObj& other) const { return record_ == other.record_; }

VDrawRichText::VDrawRichText(const renderbase::ObjectRecord& record, const renderbase::TextRecord& text)
    : VDrawObj(record), text_(text) {}

std::unique_ptr<VDrawObj> VDrawRichText::Clone() const { return std::make_unique<VDrawRichText>(*this); }

bool VDrawRichText::Assign(const VDrawObj& other) { return AssignSameKind(*this, other); }

// Caret, highlight and typing font are left out, so moving the caret does not make two texts
// differ.
bool VDrawRichText::SameContent(const VDrawObj& other) const {
    auto* text = dynamic_cast<const VDrawRichText*>(&other);
    return text && VDrawObj::SameContent(other) && text_ == text->text_;
}

std::u16string VDrawRichText::PlainText() const {
    std::u16string all;
    for (const auto& run : text_.runs) all += run.text;
    return all;
}

// All runs collapse into one with the first run's style. The caret is cut back to the new length,
// counted in UTF-16 units: 5 becomes 3 for "abc".
void VDrawRichText::SetPlainText(const std::u16string& text) {
    renderbase::TextRun first = text_.runs.empty() ? renderbase::TextRun{} : text_.runs.front();
    first.text = text;
    text_.runs.assign(1, first);
    int length = int(text.size());
    caret = std::clamp(caret, 0, length);
    highlightStart = highlightEnd = caret;
}

namespace {

// Runs of one font joined, empty runs dropped; one empty run is left of a
// text without characters so that it keeps its font.
void JoinRuns(std::vector<renderbase::TextRun>& runs) {
    if (runs.empty()) return;
    const renderbase::TextRun first = runs.front();
    std::vector<renderbase::TextRun> joined;
    for (renderbase::TextRun& run : runs) {
        if (run.text.empty()) continue;
        if (!joined.empty() && joined.back().SameStyle(run))
            joined.back().text += run.text;
        else
            joined.push_back(std::move(run));
    }
    if (joined.empty()) {
        joined.push_back(first);
        joined.back().text.clear();
    }
    runs = std::move(joined);
}

// Splits the runs so that one begins at character `index`; returns the
// index of that run (runs.size() at the end).
std::size_t SplitAt(std::vector<renderbase::TextRun>& runs, int index) {
    int at = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const int length = int(runs[r].text.size());
        // A boundary needs no cut: with runs "abc" and "de", index 3 returns 1 and changes
        // nothing. Index 1 cuts "abc" into "a" and "bc" and also returns 1, now the run "bc".
        if (index == at) return r;
        if (index < at + length) {
            renderbase::TextRun tail = runs[r];
            tail.text.erase(0, std::size_t(index - at));
            runs[r].text.resize(std::size_t(index - at));
            runs.insert(runs.begin() + std::ptrdiff_t(r) + 1, std::move(tail));
            return r + 1;
        }
        at += length;
    }
    return runs.size();
}

}  // namespace

// A character on a boundary belongs to the run that starts there. For an index past the end, or a
// text without characters, the first run stands in.
renderbase::TextRun VDrawRichText::RunAt(int index) const {
    int at = 0;
    for (const renderbase::TextRun& run : text_.runs) {
        at += int(run.text.size());
        if (index < at) return run;
    }
    return text_.runs.empty() ? renderbase::TextRun{} : text_.runs.front();
}

// An empty `text` only deletes and an empty range only inserts; a `to` below `from` counts as an
// empty range. Caret and highlight are not moved here, so the caller has to do that.
void VDrawRichText::ReplaceRange(int from, int to, const std::u16string& text, const renderbase::TextRun& font) {
    const int length = int(PlainText().size());
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    if (text_.runs.empty()) text_.runs.emplace_back();
    // The cut at `from` comes first because the cut at `to` can only add a run behind `first`,
    // which leaves that index valid. Replacing 2 to 4 of "abcdef" gives "ab", "cd", "ef" and
    // erases run 1.
    const std::size_t first = SplitAt(text_.runs, from);
    const std::size_t end = SplitAt(text_.runs, to);
    text_.runs.erase(text_.runs.begin() + std::ptrdiff_t(first), text_.runs.begin() + std::ptrdiff_t(end));
    renderbase::TextRun inserted = font;
    inserted.text = text;
    // Inserted even when its text is empty, so that a text deleted completely keeps `font` in its
    // one remaining run.
    text_.runs.insert(text_.runs.begin() + std::ptrdiff_t(first), std::move(inserted));
    JoinRuns(text_.runs);
}

void VDrawRichText::RestyleRange(int from, int to, const std::function<void(renderbase::TextRun&)>& change) {
    const int length = int(PlainText().size());
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    if (from == to) return;
    const std::size_t first = SplitAt(text_.runs, from);
    const std::size_t end = SplitAt(text_.runs, to);
    for (std::size_t r = first; r < end; ++r) change(text_.runs[r]);
    JoinRuns(text_.runs);
}

renderbase::TextRun VDrawRichText::TypingFont() const {
    // The character before the caret sets the style, so typing after a bold word stays bold; at
    // caret 0 the first character sets it.
    renderbase::TextRun font = RunAt(std::max(0, caret - 1));
    if (typingFont) {
        const int size = font.pointSize;
        font = *typingFont;
        font.pointSize = size;  // sizes change with the whole text
    }
    font.text.clear();
    return font;
}

std::pair<int, int> VDrawRichText::Highlight() const {
    const int length = int(PlainText().size());
    // The ends may be stored in either order and may lie past a text that has become shorter: 7
    // and 3 in a text of 5 give 3 and 5.
    return {std::clamp(std::min(highlightStart, highlightEnd), 0, length),
            std::clamp(std::max(highlightStart, highlightEnd), 0, length)};
}

void VDrawRichText::ResetEditing() {
    caret = highlightStart = highlightEnd = int(PlainText().size());
    typingFont.reset();
}

LOGFONT VDrawRichText::LogicalFont() const {
    renderbase::TextRun first = text_.runs.empty() ? renderbase::TextRun{} : text_.runs.front();
    LOGFONT font{};
    font.lfHeight = -first.pointSize;
    font.lfWeight = first.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = first.italic;
    font.lfUnderline = first.underline;
    font.lfCharSet = DEFAULT_CHARSET;
    std::u16string_view face(first.face.GetString());
    // One place is kept for the terminating zero, which the zeroed `font` already holds; longer
    // names are cut.
    std::size_t n = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
    std::copy_n(face.begin(), n, font.lfFaceName);
    return font;
}

VDrawBarCode::VDrawBarCode(const renderbase::ObjectRecord& record, const renderbase::BarcodeRecord& barcode)
    : VDrawObj(record), barcode_(barcode) {}

std::unique_ptr<VDrawObj> VDrawBarCode::Clone() const { return std::make_unique<VDrawBarCode>(*this); }

bool VDrawBarCode::Assign(const VDrawObj& other) { return AssignSameKind(*this, other); }

bool VDrawBarCode::SameContent(const VDrawObj& other) const {
    auto* barcode = dynamic_cast<const VDrawBarCode*>(&other);
    return barcode && VDrawObj::SameContent(other) && barcode_ == barcode->barcode_;
}

VDrawPicture::VDrawPicture(const renderbase::ObjectRecord& record, const renderbase::PictureRecord& picture)
    : VDrawObj(record), picture_(picture) {}

std::unique_ptr<VDrawObj> VDrawPicture::Clone() const { return std::make_unique<VDrawPicture>(*this); }

bool VDrawPicture::Assign(const VDrawObj& other) { return AssignSameKind(*this, other); }

bool VDrawPicture::SameContent(const VDrawObj& other) const {
    auto* picture = dynamic_cast<const VDrawPicture*>(&other);
    return picture && VDrawObj::SameContent(other) && picture_ == picture->picture_;
}

VDrawShape::VDrawShape(const renderbase::ObjectRecord& record, const ShapeAttributes& shape)
    : VDrawObj(record), shape_(shape) {}

std::unique_ptr<VDrawObj> VDrawShape::Clone() const { return std::make_unique<VDrawShape>(*this); }

bool VDrawShape::Assign(const VDrawObj& other) { return AssignSameKind(*this, other); }

bool VDrawShape::SameContent(const VDrawObj& other) const {
    auto* shape = dynamic_cast<const VDrawShape*>(&other);
    return shape && VDrawObj::SameContent(other) && shape_ == shape->shape_;
}

VDrawPlaceHolder::VDrawPlaceHolder(const renderbase::ObjectRecord& record) : VDrawObj(record) {}

std::unique_ptr<VDrawObj> VDrawPlaceHolder::Clone() const { return std::make_unique<VDrawPlaceHolder>(*this); }

bool VDrawPlaceHolder::Assign(const VDrawObj& other) { return AssignSameKind(*this, other); }

namespace renderbase {

std::unique_ptr<VDrawObj> MakeObject(int type, int id, const CRect& rect) {
    ObjectRecord record;
    record.id = id;
    record.type = type;
    record.rect = rect;
    record.rect.NormalizeRect();
    switch (type) {
    // A new text starts with one empty run, so it has a font before anything is typed.
    case kTextObjectType: return std::make_unique<VDrawRichText>(record, TextRecord{.runs = {TextRun{}}});
    case kBarcodeObjectType: return std::make_unique<VDrawBarCode>(record);
    // Both types share one class; the type in the record keeps them apart.
    case kPictureObjectType:
    case kExportedObjectType: return std::make_unique<VDrawPicture>(record);
    case kPlaceholderObjectType: return std::make_unique<VDrawPlaceHolder>(record);
    default:
        if (IsShapeType(type)) return std::make_unique<VDrawShape>(record);
        // An unknown type gives null, which Label::Add accepts and returns as null without adding
        // anything.
        return nullptr;
    }
}

}  // namespace renderbase
