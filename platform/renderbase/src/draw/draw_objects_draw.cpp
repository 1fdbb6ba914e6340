// Each object kind drawn through the view transform with the drawing
// primitives: the same code for screen, thumbnail, preview and print.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "app/cdc.h"
#include "app/cgdi_object.h"
#include "platform/device_root.h"
#include "renderbase/draw_barcode.h"
#include "renderbase/data_sources.h"
#include "renderbase/draw_label.h"
#include "renderbase/draw_marks.h"
#include "renderbase/draw_objects.h"
#include "renderbase/draw_picture.h"
#include "renderbase/draw_shape.h"
#include "renderbase/draw_text.h"
#include "renderbase/label_printing.h"
#include "renderbase/printer_facts.h"
#include "renderbase/view_callbacks.h"
#include "../text_sizes.h"

namespace gdi = platform::gdi;
namespace draw = renderbase::draw;

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr gdi::ColourRef kEditOutline = gdi::Rgb(128, 128, 128);

// The object's rectangle on the device, turned by its rotation (degrees
// clockwise) about its centre.
draw::DeviceBox BoxOf(const VDrawObj& object, const renderbase::ViewTransform& view) {
    const CRect r = view.ToDevice(object.GetRect());
    draw::DeviceBox box;
    box.centreX = (r.left + r.right) / 2.0;
    box.centreY = (r.top + r.bottom) / 2.0;
    box.width = r.Width();
    box.height = r.Height();
    box.angle = -object.Record().rotation * 10;
    return box;
}

// Where a prompt's lines go in its box: a pixel in from each side, where
// the label's sheet edge may run, and past the room an open text's caret
// takes before them.
draw::DeviceBox PromptLinesBox(draw::DeviceBox box) {
    box.width = std::max(0.0, box.width - 2);
    box.height = std::max(0.0, box.height - 2);
    draw::DeviceBox lines = box;
    lines.width = std::max(0.0, box.width - draw::kCaretReach);
    box.ToDevice(box.width - lines.width / 2, box.height / 2, lines.centreX, lines.centreY);
    return lines;
}

gdi::DeviceContext& Device(CDC& dc) { return *dc.GetSafeHdc(); }

// A thin outline of the box, for objects with nothing to show while editing.
void EditOutline(CDC& dc, const draw::DeviceBox& box) {
    draw::ShapeLook look;
    look.type = draw::shape::kRectangle;
    look.colour = kEditOutline;
    draw::DrawShape(Device(dc), look, box);
}

draw::HorizontalAlign Align(int alignment) {
    switch (alignment) {
        case kAlignCentre: return draw::HorizontalAlign::Centre;
        case kAlignRight: return draw::HorizontalAlign::Right;
        default: return draw::HorizontalAlign::Left;
    }
}

// The frame settings' first value (fit to box), fifth (fit to frame) and
// sixth (vertical).
constexpr std::size_t kFrameFitToBox = 0;
constexpr std::size_t kFrameFitToFrame = 4;
constexpr std::size_t kFrameVertical = 5;

// A text's runs, style and layout in its box: one layout for drawing and
// for finding the character under a finger.
struct TextPlacement {
    draw::DeviceBox box;
    std::vector<draw::TextRun> runs;
    draw::TextStyle style;
    draw::TextLayout layout;
};

// A point of the text's size on the device.
double DevicePoint(const renderbase::ViewTransform& view) {
    return view.Scale() * renderbase::kUnitsPerInch / kPointsPerInch;
}

TextPlacement Place(const VDrawRichText& text, const renderbase::ViewTransform& view) {
    TextPlacement p;
    p.box = BoxOf(text, view);
    const renderbase::TextRecord& record = text.Text();
    if (record.frame[kFrameVertical]) {
        // Vertical text runs down its tall box, read with the head turned
        // right: the lines lie in the box turned a quarter clockwise.
        p.box.angle -= 900;
        std::swap(p.box.width, p.box.height);
    }
    // A prompt's outline, which takes in the caret's room, and its caret
    // then stay inside its box: on the label's face where the box meets
    // the label's edge.
    if (text.prompt) p.box = PromptLinesBox(p.box);
    for (const renderbase::TextRun& run : text.Text().runs) {
        draw::TextRun out;
        out.text = run.text;
        const std::u16string_view face(run.face, std::size_t(run.face.GetLength()));
        std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), out.font.lfFaceName);
        out.pointSize = run.pointSize;
        out.bold = run.bold;
        out.italic = run.italic;
        out.underline = run.underline;
        p.runs.push_back(std::move(out));
    }
    p.style.align = Align(record.alignment);
    p.style.reversed = record.reversed;
    p.style.wrap = record.wrap;
    p.style.colour = text.Record().colour;
    // A maximised text is as large as its size, at most as large as its box
    // holds it, as is one fitted to its box: it never prints larger than
    // the size it shows. So is a prompt, whatever the zoom makes of its
    // letters' widths beside the caret's room.
    if (record.maximize || record.frame[kFrameFitToBox] || record.frame[kFrameFitToFrame] || text.prompt)
        p.style.fit = draw::TextFit::Shrink;
    // Measured in the label's own units, as the label's extent is, so the
    // screen, a thumbnail and the print show the same proportions (a small
    // text at the view's zoom has only a few pixels to the point).
    p.layout = draw::LayoutText(p.runs, p.style, p.box.width, p.box.height, DevicePoint(view),
                                renderbase::kUnitsPerInch / kPointsPerInch);
    return p;
}

struct Edges {
    double left, top, right, bottom;
};

// The box and the lines that stand out of it, in the box's own coordinates.
// Sizes are whole points, so a text scaled to its box may stand out of it by
// less than a point (`point`, in the layout's units): that still counts as
// fitting in height. Across, the lines count as far as their letters' ink
// reaches, so that a text fitted onto the label prints whole at its edges.
Edges Extent(const TextPlacement& p, double point) {
    const draw::TextLayout& layout = p.layout;
    if (layout.lines.empty()) return {0, 0, p.box.width, p.box.height};
    double left = 0, right = p.box.width;
    for (const draw::TextLine& line : layout.lines) {
        left = std::min(left, line.left);
        right = std::max(right, line.left + line.width);
    }
    double top = std::min(0.0, layout.lines.front().top);
    double bottom = std::max(p.box.height, layout.lines.back().top + layout.lines.back().height);
    if (left > -point) left = 0;
    if (top > -point) top = 0;
    if (right < p.box.width + point) right = p.box.width;
    if (bottom < p.box.height + point) bottom = p.box.height;
    for (const draw::TextLine& line : layout.lines) {
        left = std::min(left, line.left - line.inkBefore);
        right = std::max(right, line.left + line.width + line.inkAfter);
    }
    return {left, top, right, bottom};
}

// The text's box grown by its extent and by `lead` before the lines'
// start, turned as the box is.
draw::DeviceBox OutlineBox(const TextPlacement& p, double point, double lead) {
    Edges e = Extent(p, point);
    e.left -= lead;
    draw::DeviceBox outline = p.box;
    p.box.ToDevice((e.left + e.right) / 2, (e.top + e.bottom) / 2, outline.centreX, outline.centreY);
    outline.width = e.right - e.left;
    outline.height = e.bottom - e.top;
    return outline;
}

// The box the letters are drawn in, taking in the lines that stand out of
// the text's own box: what a reversed text's black and an object frame
// surround, so that no letter is left white on white or cut by the frame.
draw::DeviceBox LettersBox(const VDrawRichText& text, const renderbase::ViewTransform& view) {
    return OutlineBox(Place(text, view), DevicePoint(view), 0);
}

}  // namespace

void VDrawRichText::Draw(CDC& dc, const renderbase::ViewTransform& view) const {
    const TextPlacement p = Place(*this, view);
    // The editing view shows nothing of the text, its outline or its caret
    // past the label's left and top edges: nothing prints there, and the
    // outline round an open text reaches out before its first letter.
    gdi::DeviceContext& device = Device(dc);
    const int level = device.Save();
    if (view.editMarks) {
        const CPoint corner = view.ToDevice(CPoint(0, 0));
        gdi::Rect clip = device.ClipBox();
        clip.left = std::max(clip.left, int(corner.x));
        clip.top = std::max(clip.top, int(corner.y));
        const auto region = gdi::Region::FromRect(clip);
        device.SelectClip(&region);
    }
    if (p.style.reversed) {
        draw::ShapeLook black;
        black.filled = true;
        black.colour = p.style.colour;
        draw::DrawShape(Device(dc), black, OutlineBox(p, DevicePoint(view), 0));
    }
    draw::TextEditMarks marks;
    if (view.editMarks && IsOpenForEditing()) {
        marks.caret = true;
        marks.caretIndex = std::size_t(std::max(0, caret));
        marks.highlightBegin = std::size_t(std::max(0, std::min(highlightStart, highlightEnd)));
        marks.highlightEnd = std::size_t(std::max(0, std::max(highlightStart, highlightEnd)));
    }
    // The outline takes in the lines that stand out of the box, so a text
    // typed past its box is not cut through by the box's edge, and round an
    // open text the caret that stands before a line's first letter.
    if (view.editMarks && (PlainText().empty() || IsOpenForEditing()))
        EditOutline(dc, OutlineBox(p, DevicePoint(view), IsOpenForEditing() ? draw::kCaretReach : 0));
    draw::DrawTextBlock(device, p.runs, p.layout, p.style, p.box, marks);
    device.Restore(level);
}

double renderbase::ShownTextScale(const VDrawRichText& text) {
    if (text.PlainText().empty()) return 1.0;
    const renderbase::ViewTransform logical{.zoom = 1.0, .dpi = renderbase::kUnitsPerInch};
    return Place(text, logical).layout.scale;
}

long VDrawRichText::LinesWidth() const {
    const renderbase::ViewTransform logical{.zoom = 1.0, .dpi = renderbase::kUnitsPerInch};
    return long(std::ceil(Place(*this, logical).layout.naturalWidth));
}

namespace {

// The longest text a serial or a date text prints besides the one it shows
// (empty for a text of its own characters): a serial's last value, as its
// count gains digits or letters; a date's longest month and day names and
// two-digit hours.
std::u16string LongestSourceText(const VDrawRichText& text) {
    const renderbase::DataSource& source = text.Record().dataSource;
    std::u16string longest;
    auto keep = [&](const std::u16string& candidate) {
        if (candidate.size() > longest.size()) longest = candidate;
    };
    if (source.kind == kDataSourceSerial) {
        if (const auto last = renderbase::SourceText(source, std::max(0, source.serial.labels - 1), {})) keep(*last);
    } else if (source.kind == kDataSourceDateTime) {
        SYSTEMTIME time{.wYear = 2000, .wDay = 28, .wHour = 22, .wMinute = 59, .wSecond = 59};
        for (time.wMonth = 1; time.wMonth <= 12; ++time.wMonth)
            for (time.wDayOfWeek = 0; time.wDayOfWeek < 7; ++time.wDayOfWeek)
                keep(renderbase::DateTimeText(source.dateTimeFormat.Str(), time));
    }
    return longest;
}

}  // namespace

CRect VDrawRichText::DrawnRect() const {
    CRect drawn = ShownTextRect();
    // The room a longer value of its data source needs is kept for it, so
    // that every label of a job prints it whole.
    const std::u16string longest = LongestSourceText(*this);
    if (longest.size() > PlainText().size()) {
        const std::unique_ptr<VDrawObj> copy = Clone();
        auto& other = static_cast<VDrawRichText&>(*copy);
        other.SetPlainText(longest);
        other.Record().dataSource.kind = kDataSourceConstant;
        drawn.UnionRect(drawn, other.DrawnRect());
    }
    return drawn;
}

namespace {

// The text laid out at one device pixel per logical unit, turned as it
// prints.
TextPlacement LogicalPlacement(const VDrawRichText& text) {
    const renderbase::ViewTransform logical{.zoom = 1.0, .dpi = renderbase::kUnitsPerInch};
    TextPlacement p = Place(text, logical);
    p.box.angle += text.Record().rotation * 10;
    return p;
}

// `rect` grown to take in the edges, given in the box's own coordinates,
// carried into the label's.
CRect TakeIn(CRect rect, const TextPlacement& p, const Edges& e) {
    for (const auto& [x, y] : {std::pair{e.left, e.top}, {e.right, e.top}, {e.right, e.bottom}, {e.left, e.bottom}}) {
        const gdi::Point at = p.box.ToDevicePoint(x, y);
        rect.left = std::min<int>(rect.left, at.x), rect.top = std::min<int>(rect.top, at.y);
        rect.right = std::max<int>(rect.right, at.x), rect.bottom = std::max<int>(rect.bottom, at.y);
    }
    return rect;
}

}  // namespace

CRect VDrawRichText::ShownTextRect() const {
    const CRect box = GetRect();
    if (PlainText().empty()) return box;
    const TextPlacement p = LogicalPlacement(*this);
    return TakeIn(box, p, Extent(p, renderbase::kUnitsPerInch / kPointsPerInch));
}

CRect VDrawRichText::InkRect() const {
    const bool lettersOnly = !PlainText().empty() && Record().rotation == 0 && !Text().reversed &&
                             Record().frameWidth == 0 && Record().dataSource.kind == kDataSourceConstant;
    if (!lettersOnly) return GetBoundingRectWithPen();
    const TextPlacement p = LogicalPlacement(*this);
    const std::vector<draw::TextLine>& lines = p.layout.lines;
    if (lines.empty()) return GetBoundingRectWithPen();
    Edges letters{lines.front().left, lines.front().top, lines.front().left, lines.back().top + lines.back().height};
    for (const draw::TextLine& line : lines) {
        letters.left = std::min(letters.left, line.left - line.inkBefore);
        letters.right = std::max(letters.right, line.left + line.width + line.inkAfter);
    }
    const gdi::Point start = p.box.ToDevicePoint(letters.left, letters.top);
    return TakeIn(CRect(start.x, start.y, start.x, start.y), p, letters);
}

namespace {

// The barcode's symbol as a printer of `printDpi` prints it.
draw::BarcodeLook LookOf(const renderbase::BarcodeRecord& barcode, COLORREF colour, int printDpi) {
    draw::BarcodeLook look;
    look.symbology = barcode.symbologyId;
    look.data = barcode.data;
    look.moduleWidth = barcode.xDimension;
    look.printDpi = printDpi;
    look.barHeight = barcode.barHeight * renderbase::kUnitsPerInch;
    look.ratio = int(std::lround(barcode.ratio * 10));
    look.text = draw::HumanReadable(std::clamp(barcode.humanReadableType, 0, 2));
    look.checkOption = barcode.checkChar;
    look.colour = colour;
    return look;
}

}  // namespace

void VDrawBarCode::Draw(CDC& dc, const renderbase::ViewTransform& view) const {
    const draw::DeviceBox box = BoxOf(*this, view);
    std::u16string why;
    // A print raster gets whole-dot modules; the screen and the previews
    // show the symbol as wide as the printer prints it, the width its box is
    // fitted to.
    // As a picture that cannot be read, on the screen and not on the label.
    const int printDpi = view.printing ? view.dpi : renderbase::LabelPrintDpi();
    if (draw::DrawBarcode(Device(dc), LookOf(barcode_, Record().colour, printDpi), box,
                          view.Scale() * renderbase::kUnitsPerInch, &why, !view.printing) != 0 &&
        !why.empty() && !view.printing)
        draw::DrawReason(Device(dc), box, why);
}

CRect VDrawBarCode::DrawnRect() const {
    // The symbol is drawn from the box's corner at the size it prints: bars
    // and text that the box does not take in still print.
    const CRect box = GetRect();
    const CSize symbol = SymbolSize(renderbase::LabelPrintDpi());
    CRect drawn = box;
    drawn.right = std::max<long>(box.right, box.left + symbol.cx);
    drawn.bottom = std::max<long>(box.bottom, box.top + symbol.cy);
    return drawn;
}

CSize VDrawBarCode::SymbolSize(int dotsPerInch) const {
    if (dotsPerInch <= 0) return {};
    const draw::BarcodeSize measured =
        draw::MeasureBarcode(LookOf(barcode_, Record().colour, dotsPerInch), dotsPerInch);
    if (measured.error != 0) return {};
    auto logical = [&](int dots) { return int(std::lround(double(dots) * renderbase::kUnitsPerInch / dotsPerInch)); };
    return {logical(measured.size.cx), logical(measured.size.cy)};
}

bool VDrawPicture::DrawEditorsEmptyPicture(CDC& dc, const renderbase::ViewTransform& view, bool noPicture) const {
    const renderbase::ViewCallbacks* callbacks = view.callbacks;
    if (view.printing || !callbacks || !callbacks->drawEmptyBitmap) return false;
    CString file = picture_.file;
    const bool countedEmpty = !file.IsEmpty() && callbacks->isPictureEmpty && callbacks->isPictureEmpty(file) != 0;
    if (!countedEmpty && !noPicture) return false;
    const CRect r = view.ToDevice(GetRect());
    CSize size(r.Width(), r.Height());
    if (size.cx <= 0 || size.cy <= 0) return true;
    // The editor draws on a bitmap of the object's size, placed over it.
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, size.cx, size.cy)) return false;
    CBitmap* old = memory.SelectObject(&bitmap);
    callbacks->drawEmptyBitmap(&memory, size);
    dc.BitBlt(r.left, r.top, r.Width(), r.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    return true;
}

namespace {

// The host file of a picture's device path; empty when the path names none
// or would leave the device root.
std::filesystem::path PictureHostFile(const CString& device) {
    try {
        if (!device.IsEmpty()) return platform::ToHostPath(app::ToUtf8(device.Str()));
    } catch (const platform::DevicePathError&) {
    }
    return {};
}

}  // namespace

CString VDrawPicture::PictureName() const { return picture_.file.Mid(picture_.file.ReverseFind(u'\\') + 1); }

bool VDrawPicture::PictureUnreadable() const {
    if (picture_.file.IsEmpty()) return false;
    const std::filesystem::path file = PictureHostFile(picture_.file);
    return file.empty() || !draw::LoadLabelPicture(file, nullptr);
}

void VDrawPicture::Draw(CDC& dc, const renderbase::ViewTransform& view) const {
    const std::filesystem::path file = PictureHostFile(picture_.file);
    std::string why;
    std::shared_ptr<gdi::Bitmap> bitmap;
    if (!file.empty()) bitmap = draw::LoadLabelPicture(file, &why);
    if (!DrawEditorsEmptyPicture(dc, view, !bitmap)) {
        const bool metafile = !file.empty() && draw::PictureSource(file) != file;
        draw::DrawPicture(Device(dc), bitmap.get(), BoxOf(*this, view), picture_.monoImage || (metafile && picture_.wmfMono));
    }
    // A picture named but not readable says which and why on the screen,
    // not on the printed label.
    if (!bitmap && !why.empty() && !view.printing) {
        // The reader names the host file first; the frame names the
        // picture's file as the label does, which a person can import.
        const std::string named = draw::PictureSource(file).string() + ": ";
        if (why.rfind(named, 0) == 0) why.erase(0, named.size());
        draw::DrawReason(Device(dc), BoxOf(*this, view), PictureName().Str() + u": " + app::Utf8ToUtf16(why));
    }
}

void VDrawShape::Draw(CDC& dc, const renderbase::ViewTransform& view) const {
    draw::ShapeLook look;
    look.type = GetType();
    look.filled = shape_.fillStyle == 0;
    look.lineWidth = view.Scale() * shape_.lineWidth;
    look.colour = Record().colour;
    draw::DrawShape(Device(dc), look, BoxOf(*this, view));
}

void VDrawObj::DrawFrame(CDC& dc, const renderbase::ViewTransform& view) const {
    if (record_.frameWidth <= 0 || dynamic_cast<const VDrawShape*>(this)) return;
    draw::ShapeLook look;
    look.type = record_.frameType == 1 ? draw::shape::kRoundedRectangle : draw::shape::kRectangle;
    look.lineWidth = std::max(1.0, view.Scale() * record_.frameWidth);
    look.colour = record_.colour;
    // An object's frame line runs along its box's edge, half inside; a
    // text's runs wholly outside its letters, so that none is cut by it.
    const auto* text = dynamic_cast<const VDrawRichText*>(this);
    draw::DeviceBox box = text ? LettersBox(*text, view) : BoxOf(*this, view);
    const double grown = text ? 2 * look.lineWidth : look.lineWidth;
    box.width += grown;
    box.height += grown;
    draw::DrawShape(Device(dc), look, box);
}

void VDrawPlaceHolder::Draw(CDC& dc, const renderbase::ViewTransform& view) const {
    if (view.editMarks) EditOutline(dc, BoxOf(*this, view));
}

namespace renderbase {

int TextIndexAt(const VDrawRichText& text, const ViewTransform& view, CPoint device) {
    const TextPlacement p = Place(text, view);
    // The device point in the box's own coordinates: the box's turn undone.
    double x0, y0, x1, y1, x2, y2;
    p.box.ToDevice(0, 0, x0, y0);
    p.box.ToDevice(1, 0, x1, y1);
    p.box.ToDevice(0, 1, x2, y2);
    const double dx = device.x - x0, dy = device.y - y0;
    const double bx = dx * (x1 - x0) + dy * (y1 - y0);
    const double by = dx * (x2 - x0) + dy * (y2 - y0);
    return int(p.layout.HitTest(bx, by));
}

CSize SeenLabelSize(const Label& label) {
    const LabelRecord& record = label.Record();
    return record.portrait ? record.size : CSize(record.size.cy, record.size.cx);
}

CSize SeenSheetSize(const Label& label) {
    const CSize printed = PrintedLabelSize(label);
    return label.Record().portrait ? printed : CSize(printed.cy, printed.cx);
}

CRect LabelSheetRect(const Label& label, const ViewTransform& view) {
    const CSize size = SeenLabelSize(label);
    return view.ToDevice(CRect(0, 0, size.cx, size.cy));
}

void DrawLabel(CDC& dc, const Label& label, const ViewTransform& view) {
    const LabelRecord& record = label.Record();
    // The sheet and its frame are the label as it prints, on the screen too.
    const CSize seen = SeenSheetSize(label);
    const CRect sheet = view.ToDevice(CRect(0, 0, seen.cx, seen.cy));
    if (!view.printing) draw::DrawLabelSheet(Device(dc), {sheet.left, sheet.top, sheet.right, sheet.bottom}, record.labelColour);
    for (const auto& object : label.Objects()) {
        if (view.printing && !object->Record().print) continue;
        object->Draw(dc, view);
        object->DrawFrame(dc, view);
    }
    // The sheet's edge and the frame go over the objects: a picture's white
    // background that reaches the edge must not wipe them out.
    if (!view.printing && view.sheetEdge)
        draw::DrawLabelSheetEdge(Device(dc), {sheet.left, sheet.top, sheet.right, sheet.bottom});
    const LabelBorder& border = record.border;
    if (border.print || !view.printing)
        draw::DrawLabelFrame(Device(dc), {sheet.left, sheet.top, sheet.right, sheet.bottom}, border.style,
                             border.colour, view.Scale() * border.width);
}

}  // namespace renderbase
