#pragma once
// The objects of a label. Every object has a common record (id, type code,
// rectangle in logical units, rotation, colour, print and cut flags, ...) and
// its kind's own record; an object copies as a whole (Clone), so undo,
// copy and paste work on whole values. Each kind draws itself on a CDC
// through a view transform.
//
//   auto text = std::make_unique<VDrawRichText>(id, CRect(0, 0, 2000, 500));
//   text->Text().runs.push_back({.text = u"Hello"});
//   text->Draw(dc, view);
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/crect.h"
#include "app/cstring.h"
#include "app/gdi_calls.h"
#include "app/win_types.h"
#include "renderbase/records.h"
#include "renderbase/view_transform.h"

class CDC;

// Object type codes.
constexpr int kNoObjectType = -1;
constexpr int kShapeTypeFirst = 101;   // rectangle
constexpr int kShapeTypeLast = 114;
constexpr int kShapeTypeExtra = 143;
constexpr int kPictureObjectType = 115;
constexpr int kTextObjectType = 117;
constexpr int kBarcodeObjectType = 118;
constexpr int kExportedObjectType = 135;
constexpr int kPlaceholderObjectType = 142;
constexpr bool IsShapeType(int type) {
    return (type >= kShapeTypeFirst && type <= kShapeTypeLast) || type == kShapeTypeExtra;
}

// Where an object's text comes from.
constexpr int kDataSourceConstant = 0;
constexpr int kDataSourceSerial = 1;
constexpr int kDataSourceDateTime = 2;

// Horizontal alignment of a text.
constexpr int kAlignLeft = 0;
constexpr int kAlignCentre = 1;
constexpr int kAlignRight = 2;

// Select options: 2 = skipped when Tab walks the objects.
constexpr int kSelectOptionSkipOnTab = 2;

namespace renderbase {

// A serial number: start text, how many labels, step, how the end is
// given, and fixed text before and after the number.
struct SerialData {
    CString start = CString(u"1");
    int labels = 1;
    int changeBy = 1;
    int endType = 0;
    CString before;
    CString after;
    bool operator==(const SerialData&) const = default;
};

struct DataSource {
    int kind = kDataSourceConstant;
    SerialData serial;
    CString dateTimeFormat;   // framework date format ("MM/dd/yy' 'HH:mm")
    int dateTimeOption = 0;
    bool operator==(const DataSource&) const = default;
};

// What every object has.
struct ObjectRecord {
    int id = 0;
    int type = kNoObjectType;
    CRect rect;                // logical units, normalised; before rotation
    int rotation = 0;          // degrees clockwise: 0, 90, 180 or 270
    COLORREF colour = 0;       // 0x00BBGGRR
    bool print = true;
    bool cut = false;          // cut out by an XY cutter
    int selectOption = 0;
    bool autoSize = false;
    bool undefined = false;    // a template prompt still to fill
    CString prompt;            // the prompt text of an undefined object
    CString promptCategory;    // the picture category a prompt offers first
    DataSource dataSource;
    // The frame around an object other than a shape (a shape's line is its
    // own): pen width in logical units, 0 for none; border type 0 square
    // corners, 1 rounded.
    int frameWidth = 0;
    int frameType = 0;
    // Members of the file this version does not know, kept verbatim (a JSON
    // object's text) so that a re-save does not drop them.
    std::string unknown;
    bool operator==(const ObjectRecord&) const = default;
};

// One run of a text: characters with one font.
struct TextRun {
    std::u16string text;
    CString face = CString(u"Arial");
    int pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Members of the run in its file that this reader does not know (JSON
    // text), written back on the next save as the object's are.
    std::string unknown;
    bool operator==(const TextRun&) const = default;
    // The same font, whatever the characters.
    bool SameStyle(const TextRun& other) const {
        return face == other.face && pointSize == other.pointSize && bold == other.bold && italic == other.italic &&
               underline == other.underline;
    }
};

struct TextRecord {
    std::vector<TextRun> runs;
    int alignment = kAlignLeft;
    bool reversed = false;        // light text on a dark box
    // Frame settings: frame type (fit to box), justification, two kept
    // values, auto size or fit to frame, vertical.
    std::array<int, 6> frame{};
    bool maximize = false;
    // Lines wider than the box break at spaces: a text that would otherwise
    // have to be smaller than the smallest size to fit.
    bool wrap = false;
    // How the cutter weeds around a cut text: 0 not at all, 1 around each
    // line, 2 around the whole object.
    int weeding = 0;
    bool operator==(const TextRecord&) const = default;
};

// The ranges of the enumerated and sized fields below that the editor
// writes and the drawing takes; a label file holding others is refused.
constexpr int kMostSerialLabels = 999;        // the serial popup's largest count
constexpr int kMostSerialEndType = 2;         // 0 ending value, 1 total number, 2 taken as 1
constexpr int kMostWeeding = 2;
constexpr int kMostHumanReadableType = 2;     // 0 none, 1 above, 2 below
constexpr int kMostCheckChar = 2;             // the barcode library's check options
constexpr double kLeastBarHeight = 0.001;     // inches: one logical unit
constexpr double kMostBarHeight = 1000;       // inches
constexpr double kMostRatio = 10;             // wide to narrow; 0 the symbology's own
// The densities a barcode is offered in: its narrow bar 10 to 80 thousandths
// of an inch, in steps of 10.
constexpr int kNarrowestModule = 10;
constexpr int kModuleStep = 10;
constexpr int kMostPointSize = 4000;          // the text panel goes to 1275
constexpr long long kMostCoordinate = 10'000'000;  // logical units, about 250 m

// The fields a barcode panel reads and writes.
struct BarcodeRecord {
    int symbologyId = 1;
    std::u16string data;
    float barHeight = 0.5f;        // inches
    int xDimension = 10;           // thousandths of an inch
    float ratio = 2.5f;
    int humanReadableType = 1;     // 0 none
    int checkChar = 0;
    int hrCheckChar = 0;
    int hrStartStop = 0;
    int objectOption = 0;          // kept as given
    bool operator==(const BarcodeRecord&) const = default;
};

struct PictureRecord {
    CString file;                  // device path ("\Store\Graphics\a.png")
    bool wmfMono = false;          // a WMF drawn in one colour
    bool monoImage = false;        // a bitmap reduced to one colour
    bool operator==(const PictureRecord&) const = default;
};


// The box a rectangle covers on the label after turning it by `rotation`
// degrees about its centre (quarter turns).
CRect RotatedBounds(const CRect& rect, int rotation);

}  // namespace renderbase

class VDrawObj {
public:
    explicit VDrawObj(const renderbase::ObjectRecord& record) : record_(record) {}
    virtual ~VDrawObj() = default;

    // A deep copy with the same id.
    virtual std::unique_ptr<VDrawObj> Clone() const = 0;
    // Takes the whole content of an object of the same kind, so an undo can
    // restore an object in place; false (nothing taken) for another kind.
    virtual bool Assign(const VDrawObj& other) = 0;
    // Draws the object through the view transform (the object's own code,
    // the same for screen, thumbnail, preview and print).
    virtual void Draw(CDC& dc, const renderbase::ViewTransform& view) const = 0;
    // The object's frame, when it has one: a line centred on the box's edge,
    // as the bounding rectangle with pen counts it.
    void DrawFrame(CDC& dc, const renderbase::ViewTransform& view) const;

    renderbase::ObjectRecord& Record() { return record_; }
    const renderbase::ObjectRecord& Record() const { return record_; }
    int GetId() const { return record_.id; }
    int GetType() const { return record_.type; }
    const CRect& GetRect() const { return record_.rect; }
    void SetRect(const CRect& rect);

    BOOL IsTextObject() const { return record_.type == kTextObjectType; }
    BOOL IsOpenForEditing() const { return open_; }
    void SetOpenForEditing(bool open) { open_ = open; }
    // Objects laid out by the program itself (placeholders) are not moved
    // by layout changes of the label.
    BOOL IsExcludedFromLayout() const { return record_.type == kPlaceholderObjectType; }
    // The smallest rectangle holding the object as drawn, pen and rotation
    // included (logical units).
    CRect GetBoundingRectWithPen() const;
    // The same without the pen: where the object shows on the label.
    CRect ShownRect() const;
    // Where the object draws before its rotation: its box, or more where
    // its content runs out of the box (logical units).
    virtual CRect DrawnRect() const { return record_.rect; }
    // Where it prints ink: as GetBoundingRectWithPen, but for a text whose
    // box is larger than its letters (logical units).
    virtual CRect InkRect() const { return GetBoundingRectWithPen(); }
    // Equal records (what a save stores).
    virtual bool SameContent(const VDrawObj& other) const;
    // Whether the editor may turn the object's characters to upper or lower
    // case: only a text of its own characters, not one that a serial or
    // date/time source composes.
    virtual bool TextCaseCanChange() const { return false; }

protected:
    VDrawObj(const VDrawObj&) = default;
    VDrawObj& operator=(const VDrawObj&) = default;
    virtual int PenWidth() const { return record_.frameWidth; }

private:
    renderbase::ObjectRecord record_;
    bool open_ = false;
};

class VDrawRichText : public VDrawObj {
public:
    VDrawRichText(const renderbase::ObjectRecord& record, const renderbase::TextRecord& text = {});
    std::unique_ptr<VDrawObj> Clone() const override;
    bool Assign(const VDrawObj& other) override;
    void Draw(CDC& dc, const renderbase::ViewTransform& view) const override;
    bool SameContent(const VDrawObj& other) const override;
    bool TextCaseCanChange() const override { return Record().dataSource.kind == kDataSourceConstant; }
    // A text at its own size may run out of its box: the box together with
    // the laid-out lines.
    CRect DrawnRect() const override;
    // How wide its lines are laid out at its own size (logical units).
    long LinesWidth() const;
    // Where the characters it shows now draw; DrawnRect also takes in the
    // longest value its data source prints.
    CRect ShownTextRect() const;
    // Its letters alone where nothing else of it prints: unturned, neither
    // reversed nor framed, of its own characters. The empty part of its box
    // takes no room from other objects.
    CRect InkRect() const override;

    renderbase::TextRecord& Text() { return text_; }
    const renderbase::TextRecord& Text() const { return text_; }
    // All runs' characters in order.
    std::u16string PlainText() const;
    // Replaces the characters, keeping the first run's font.
    void SetPlainText(const std::u16string& text);
    // The first run's font as a LOGFONT (height = -point size).
    LOGFONT LogicalFont() const;

    // Editing by character index into PlainText(). Runs of the same font
    // are joined and empty runs dropped; a text without characters keeps
    // one empty run, so it keeps its font.
    //
    // The font of the character at `index` (the first run's past the end).
    renderbase::TextRun RunAt(int index) const;
    // Characters [from, to) replaced by `text` in `font` (its own text
    // ignored).
    void ReplaceRange(int from, int to, const std::u16string& text, const renderbase::TextRun& font);
    // The runs of characters [from, to) changed by `change`, split where
    // the range begins and ends.
    void RestyleRange(int from, int to, const std::function<void(renderbase::TextRun&)>& change);
    // What the next typed character looks like: the font chosen at the
    // caret, else that of the character before the caret (the first
    // character's at the start), at the text's size.
    renderbase::TextRun TypingFont() const;
    // The highlighted range, in order and within the text.
    std::pair<int, int> Highlight() const;
    // Editing begins anew: the caret at the end, nothing highlighted, no
    // font chosen at the caret.
    void ResetEditing();

    // Editing state while open: caret index and the highlighted range
    // between highlightStart (where the highlight began: a drag's first
    // point, the caret before Shift moved it) and highlightEnd (the caret).
    int caret = 0;
    int highlightStart = 0;
    int highlightEnd = 0;
    // The font that Bold, Italic, Underline or Font chose with nothing
    // highlighted, for the characters typed next; dropped when the caret
    // moves elsewhere.
    std::optional<renderbase::TextRun> typingFont;
    // A program's prompt in place of label content (the home page's "Type
    // or touch here..."), never saved: drawn with the caret's room before
    // its lines inside its box, and smaller where that room leaves its
    // lines too little.
    bool prompt = false;

protected:
    // Its frame stands wholly outside its letters.
    int PenWidth() const override { return 2 * Record().frameWidth; }

private:
    renderbase::TextRecord text_;
};

class VDrawBarCode : public VDrawObj {
public:
    VDrawBarCode(const renderbase::ObjectRecord& record, const renderbase::BarcodeRecord& barcode = {});
    std::unique_ptr<VDrawObj> Clone() const override;
    bool Assign(const VDrawObj& other) override;
    void Draw(CDC& dc, const renderbase::ViewTransform& view) const override;
    bool SameContent(const VDrawObj& other) const override;
    // The box, and the symbol where it stands out of it.
    CRect DrawnRect() const override;

    renderbase::BarcodeRecord& Barcode() { return barcode_; }
    const renderbase::BarcodeRecord& Barcode() const { return barcode_; }
    // The symbol's size (logical units, before rotation) as a printer of
    // that resolution prints it, quiet zones included; empty when its data
    // cannot be encoded.
    CSize SymbolSize(int dotsPerInch) const;

private:
    renderbase::BarcodeRecord barcode_;
};

// Pictures (type 115) and exported objects (135).
class VDrawPicture : public VDrawObj {
public:
    VDrawPicture(const renderbase::ObjectRecord& record, const renderbase::PictureRecord& picture = {});
    std::unique_ptr<VDrawObj> Clone() const override;
    bool Assign(const VDrawObj& other) override;
    void Draw(CDC& dc, const renderbase::ViewTransform& view) const override;
    bool SameContent(const VDrawObj& other) const override;

    renderbase::PictureRecord& Picture() { return picture_; }
    const renderbase::PictureRecord& Picture() const { return picture_; }
    // The name of the picture's file, without its folders.
    CString PictureName() const;
    // Whether a picture is named whose file cannot be read (missing,
    // damaged, or beyond the device): it would print as a blank.
    bool PictureUnreadable() const;

private:
    // On the editor's view, a picture object without a picture (or whose
    // file the editor counts as empty) shows the editor's placeholder; true
    // when it did.
    bool DrawEditorsEmptyPicture(CDC& dc, const renderbase::ViewTransform& view, bool noPicture) const;

    renderbase::PictureRecord picture_;
};

// Shapes 101-114 and 143: rectangle, ellipse, lines, arrows, ...
class VDrawShape : public VDrawObj {
public:
    VDrawShape(const renderbase::ObjectRecord& record, const ShapeAttributes& shape = {});
    std::unique_ptr<VDrawObj> Clone() const override;
    bool Assign(const VDrawObj& other) override;
    void Draw(CDC& dc, const renderbase::ViewTransform& view) const override;
    bool SameContent(const VDrawObj& other) const override;

    // The shape's own attributes: fill and line styles, line width and the
    // kept values. The others (position, size, print and cut flags, ...)
    // belong to the object record; the label model fills them in when it
    // hands the attributes out and keeps them at their defaults here.
    ShapeAttributes& Shape() { return shape_; }
    const ShapeAttributes& Shape() const { return shape_; }

protected:
    int PenWidth() const override { return shape_.fillStyle == 1 ? shape_.lineWidth : 0; }

private:
    ShapeAttributes shape_;
};

// A place kept free on the label for the program (type 142).
class VDrawPlaceHolder : public VDrawObj {
public:
    explicit VDrawPlaceHolder(const renderbase::ObjectRecord& record);
    std::unique_ptr<VDrawObj> Clone() const override;
    bool Assign(const VDrawObj& other) override;
    void Draw(CDC& dc, const renderbase::ViewTransform& view) const override;
};

namespace renderbase {
// A new, empty object of the type code's kind (null for an unknown code).
std::unique_ptr<VDrawObj> MakeObject(int type, int id, const CRect& rect);
}  // namespace renderbase
