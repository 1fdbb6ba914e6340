// VInterface: the pipe-marker builders.
#include "app/clist.h"
#include "legend_layout.h"
#include "renderbase/draw_shape.h"
#include "renderbase/vinterface.h"

using namespace renderbase;

namespace {

constexpr int kArrowShape = draw::shape::kArrow;
constexpr int kRectangleShape = draw::shape::kRectangle;
// Values of markerCutOut_; 0 means that neither the arrows nor the label's border is cut.
// SetDuctlabelCutOut clamps to kCutOutLabel, so that must stay the highest mode.
constexpr int kCutOutArrows = 1;
constexpr int kCutOutLabel = 2;

// GetNext returns the element and moves the position on, so the loop ends when the position turns
// null. The list's order is kept, which matters to CreateSymbolsDuctlabel: it takes the first
// file.
std::vector<CString> Files(const CStringList& list) {
    std::vector<CString> files;
    for (POSITION at = list.GetHeadPosition(); at;) files.push_back(list.GetNext(at));
    return files;
}

}  // namespace

// Replaces all of markerInfo_ at once. The builders below read it while they run, so it has to be
// set before they are called; a label already built keeps its old look.
void VInterface::SetDuctlabelInfo(const CString& tapeWidthText, double tapeWidth, double markerLength,
                                  double textHeight, const CString& normName, const CString& infoText,
                                  const CString& backgroundName, COLORREF background, const CString& textColourName,
                                  COLORREF textColour, int normValue, int otherNorm) {
    markerInfo_ = {.tapeWidthText = tapeWidthText, .tapeWidth = tapeWidth, .markerLength = markerLength,
                   .textHeight = textHeight, .normName = normName, .infoText = infoText,
                   .backgroundName = backgroundName, .textColourName = textColourName, .background = background,
                   .textColour = textColour, .normValue = normValue, .otherNorm = otherNorm};
}

// A null position means the current label. Returns 0 when the position has no label and 1 once the
// marker is built; whatever the label held before is cleared.
int VInterface::BuildMarker(POSITION position, const MarkerLayout& layout) {
    Label* label = position ? LabelAt(position) : &document_.Current();
    if (!label) return 0;
    Changing();
    label->Clear();
    LabelRecord& record = label->Record();
    // The marker runs along the feed and is read along its length.
    record.size = CSize(layout.width, layout.length);
    // PrintRaster turns a label that is not portrait a quarter clockwise, which brings the
    // marker's length back along the feed.
    record.portrait = false;
    record.standardSize = false;
    record.border.cut = markerCutOut_ == kCutOutLabel;
    for (const MarkerElement& e : layout.elements) {
        // Asked afresh in each round, because the previous element's object has joined the label
        // by then.
        const int id = label->NextFreeId();
        std::unique_ptr<VDrawObj> object;
        switch (e.part) {
            case MarkerPart::kBand:
                object = MakeObject(kRectangleShape, id, e.rect);
                object->Record().colour = markerInfo_.background;
                break;
            case MarkerPart::kArrow:
                object = MakeObject(kArrowShape, id, e.rect);
                object->Record().colour = markerInfo_.textColour;
                object->Record().rotation = e.rotation;
                object->Record().cut = markerCutOut_ == kCutOutArrows;
                break;
            case MarkerPart::kLegend: {
                auto text = std::make_unique<VDrawRichText>(ObjectRecord{.id = id, .type = kTextObjectType, .rect = e.rect});
                // The text goes in before the loop below, which sets size and face on the runs
                // that the text object then holds.
                text->SetPlainText(e.text);
                // One or more line breaks count as two lines; only a text without a break is sized
                // as a single line.
                const int lines = e.text.find(u'\n') == std::u16string::npos ? 1 : 2;
                const CString face = LegendFace();
                for (TextRun& run : text->Text().runs) {
                    run.pointSize = LegendPointSize(e.rect.Height(), lines);
                    run.face = face;
                }
                text->Record().colour = markerInfo_.textColour;
                object = std::move(text);
                break;
            }
            case MarkerPart::kPicture: {
                auto picture = MakeObject(kPictureObjectType, id, e.rect);
                // The cast is unchecked: it relies on MakeObject giving a VDrawPicture for
                // kPictureObjectType.
                static_cast<VDrawPicture&>(*picture).Picture().file = e.file;
                object = std::move(picture);
                break;
            }
        }
        if (object) label->Add(std::move(object));
    }
    return 1;
}

// Offers the default run's face to the font callback and takes the name it fills in, if it reports
// a font and the name is not empty; otherwise the default face stays. BuildLegendMarker lays out
// with this face and BuildMarker sets it on the runs, so both must get the same answer or the text
// would not match its measured space.
CString VInterface::LegendFace() const {
    const CString face = TextRun{}.face;
    LOGFONTW font{};
    BOOL found = FALSE;
    if (!m_pFontByNameCallback) return face;
    m_pFontByNameCallback(font, found, face);
    return found && font.lfFaceName[0] ? CString(font.lfFaceName) : face;
}

// Lays the marker out within its set length first and asks only if that is too long. Returns 2
// when the answer is 1, with the label left untouched; otherwise the result is BuildMarker's 0 or
// 1.
int VInterface::BuildLegendMarker(POSITION label, const MarkerContent& content) {
    const CString face = LegendFace();
    MarkerLayout layout = LayOutLegendMarkerIn(face, markerInfo_, content, false);
    if (layout.TooLong()) {
        // Stored in inches before the callback runs, so the needed length is already there while
        // the question is open. The cast keeps the fraction: a length of one and a half times
        // kUnitsPerInch gives 1.5.
        markerNeeded_ = double(layout.needed) / kUnitsPerInch;
        int answer = 2;  // without a callback the marker grows
        if (m_pDataTooLongCallback) m_pDataTooLongCallback(answer);
        if (answer == 1) return 2;
        // Any answer but 1 comes here, and the last argument now lets the layout grow.
        layout = LayOutLegendMarkerIn(face, markerInfo_, content, true);
    }
    return BuildMarker(label, layout);
}

int VInterface::CreateStandardDuctlabel(POSITION label, const CString& legend, const CString& comment,
                                        const CStringList& graphics, const CString&, int arrowDirection,
                                        int arrowBefore, int arrowAfter, int) {
    // The direction is clamped before the cast, so that it is one of the values 0 to 2: -1 becomes
    // 0 and 7 becomes 2. The unnamed parameters have no effect.
    const MarkerContent content{.legend = legend.Str(), .comment = comment.Str(), .graphics = Files(graphics),
                                .arrows = static_cast<ArrowDirection>(std::clamp(arrowDirection, 0, 2)),
                                .arrowBefore = arrowBefore != 0, .arrowAfter = arrowAfter != 0};
    return BuildLegendMarker(label, content);
}

int VInterface::CreateRollformDuctlabel(POSITION label, const CString& legend, const CString& comment,
                                        const CStringList& graphics) {
    // The arrow fields are not named here and keep the defaults of MarkerContent.
    return BuildLegendMarker(label, {.legend = legend.Str(), .comment = comment.Str(), .graphics = Files(graphics)});
}

int VInterface::CreateRollformDuctlabel(POSITION label, const CString& legend, const CString& comment,
                                        const CString&, const CStringList& graphics, int) {
    return CreateRollformDuctlabel(label, legend, comment, graphics);
}

int VInterface::CreateSymbolsDuctlabel(POSITION label, const CStringList& graphics, int kind, int) {
    const std::vector<CString> files = Files(graphics);
    // Only the first file is used; an empty list passes an empty name on to the layout.
    return BuildMarker(label, LayOutSymbolMarker(markerInfo_, files.empty() ? CString() : files.front(), kind));
}

// Goes straight to BuildMarker, without the too-long question, so the result is 0 or 1 and never
// 2.
int VInterface::CreateSymbolsDuctlabel(POSITION label, const CString& symbolFile, double, int kind, int) {
    return BuildMarker(label, LayOutSymbolMarker(markerInfo_, symbolFile, kind));
}

// Hands back the mode and the current label's position. The unnamed int reference is not written,
// so the caller's variable keeps its value.
POSITION VInterface::GetDuctlabelCutOut(const CString&, const CString&, int&, int& mode) const {
    mode = markerCutOut_;
    return document_.CurrentPosition();
}

void VInterface::SetDuctlabelCutOut(const CString&, const CString&, int mode, int) {
    // Out-of-range modes go to the nearest end: -3 becomes 0 and 5 becomes 2. BuildMarker reads
    // the mode, so a change shows only in markers built afterwards.
    markerCutOut_ = std::clamp(mode, 0, kCutOutLabel);
}
