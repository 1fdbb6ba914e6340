// VInterface: selection, objects, text editing, geometry and handles.
#include <algorithm>
#include <cmath>

#include "renderbase/draw_label.h"
#include "renderbase/draw_picture.h"
#include "renderbase/vinterface.h"
#include "text_sizes.h"

namespace {

// Carries out the editor's commands on the label: choosing objects, creating and deleting them,
// typing into texts, and scaling, moving or turning them. The shared state is document_, whose
// selection supplies the objects that many of the methods work on. The usual order of an edit is
// to check the input, leave early when nothing would change, call Changing(), and only then alter
// the objects. Changes of selection alone just redraw the view. Scaling runs through ResizeObject,
// which hands barcodes to ResizeBarcode, since their box follows from the symbol and is not set
// freely.
VDrawRichText* AsText(VDrawObj* object) { return dynamic_cast<VDrawRichText*>(object); }

// The smallest object side that handles and resizing leave (logical units).
constexpr int kMinimumSide = 10;

// Symbologies whose symbol size follows the module alone, not a bar height:
// MaxiCode, Data Matrix (two ids), Aztec Code and QR Code.
bool IsMatrixSymbol(int symbology) {
    constexpr int kMatrixSymbologies[] = {27, 28, 30, 54, 83};
    return std::find(std::begin(kMatrixSymbologies), std::end(kMatrixSymbologies), symbology) !=
           std::end(kMatrixSymbologies);
}

}  // namespace

// --- selection ---

int VInterface::GetSelectedObjectType() const {
    VDrawObj* first = document_.FirstSelected();
    return first ? first->GetType() : kNoObjectType;
}

// CloseSelected works on the current selection, so it has to run before DeselectAll; the other way
// round it would find nothing to close and the old text would stay open for editing.
void VInterface::SetSelectByObject(VDrawObj* object, int) {
    CloseSelected(0);
    document_.DeselectAll();
    document_.Select(object);
    RedrawView();
}

// With add set, the earlier selection is kept and a text open in it stays open. Without it, the
// selection is closed and emptied first, as in SetSelectByObject.
void VInterface::Select(VDrawObj* object, int add, int, int) {
    if (!add) {
        CloseSelected(0);
        document_.DeselectAll();
    }
    document_.Select(object);
    RedrawView();
}

// Closes just this object. Unlike CloseSelected, it records no undo step and leaves the text's
// highlight as it was.
void VInterface::Deselect(VDrawObj* object, int, int) {
    if (object) object->SetOpenForEditing(false);
    document_.Deselect(object);
    RedrawView();
}

void VInterface::DeselectAll() {
    CloseSelected(0);
    document_.DeselectAll();
    RedrawView();
}

int VInterface::GetObjectSelectOption(int, VDrawObj* object) const { return object ? object->Record().selectOption : 0; }

// Asks only the first selected object; others in the selection may differ.
BOOL VInterface::IsSelectedOpen() const {
    VDrawObj* first = document_.FirstSelected();
    return first && first->IsOpenForEditing();
}

// Works on exactly one selected object. A picture is never opened for editing: the user is asked
// for its file instead, and that answer is returned. A text is opened, and anything else gives
// FALSE.
BOOL VInterface::OpenSelected() {
    std::vector<VDrawObj*> selection = document_.Selection();
    if (selection.size() == 1) {
        if (auto* picture = dynamic_cast<VDrawPicture*>(selection.front())) return AskPictureFile(*picture);
    }
    VDrawRichText* text = selection.size() == 1 ? AsText(selection.front()) : nullptr;
    if (!text) return FALSE;
    // Opening and closing a text are steps of their own, which the callers
    // drop where they are part of a change.
    if (!text->IsOpenForEditing()) document_.RecordUndo();
    // The caret stays where it was while the text stayed selected (a text
    // closed to be scaled and opened again); a newly selected text has it
    // at the end.
    const int length = int(text->PlainText().size());
    // The text may have become shorter since the caret was set: a caret at 12 in a text of 5
    // characters is brought back to 5.
    text->caret = std::clamp(text->caret, 0, length);
    // Calling this on a text that is already open must not lose its highlight, so the highlight is
    // collapsed only on the way from closed to open.
    if (!text->IsOpenForEditing()) text->highlightStart = text->highlightEnd = text->caret;
    text->SetOpenForEditing(true);
    RedrawView();
    return TRUE;
}

// The callback starts from the present file name, and the choice is read back from the same
// variable. It counts only if the callback returns nonzero and also sets accepted.
BOOL VInterface::AskPictureFile(VDrawPicture& picture) {
    if (!callbacks_.pictureFile) return FALSE;
    CString file = picture.Picture().file;
    int accepted = 0, a = 0, b = 0;
    if (!callbacks_.pictureFile(0, file, &accepted, a, b, 0, callbackParam_) || !accepted) return FALSE;
    // A file outside the device root is refused, as at creation.
    if (file.IsEmpty() || !renderbase::HostPathOf(file)) return FALSE;
    // Choosing the same file again is a success but no change, so it returns before Changing().
    if (file == picture.Picture().file) return TRUE;
    Changing();
    picture.Picture().file = file;
    return TRUE;
}

// The undo step is recorded before the flags are cleared, and only if the first selected object
// was open. Every selected text then has its highlight collapsed to its caret, whether it was open
// or not.
void VInterface::CloseSelected(int) {
    if (IsSelectedOpen()) document_.RecordUndo();
    for (VDrawObj* object : document_.Selection()) {
        object->SetOpenForEditing(false);
        if (VDrawRichText* text = AsText(object)) text->highlightStart = text->highlightEnd = text->caret;
    }
    RedrawView();
}

BOOL VInterface::IsSelectedCutObject() const {
    VDrawObj* first = document_.FirstSelected();
    return first && first->Record().cut;
}

// Also TRUE when nothing is selected or the first selected object is no picture, as the cast then
// gives null. FALSE therefore means a picture with a file name.
BOOL VInterface::IsSelectedGraphicEmpty() const {
    auto* picture = dynamic_cast<VDrawPicture*>(document_.FirstSelected());
    return !picture || picture->Picture().file.IsEmpty();
}

BOOL VInterface::IsSelectedBarcodeEmpty() const {
    auto* barcode = dynamic_cast<VDrawBarCode*>(document_.FirstSelected());
    return !barcode || barcode->Barcode().data.empty();
}

void VInterface::DeleteSelection() {
    // This is a copy of the selection, so deleting the objects cannot disturb the loop that walks
    // it.
    std::vector<VDrawObj*> selection = document_.Selection();
    if (selection.empty()) return;
    Changing();
    for (VDrawObj* object : selection) document_.DeleteObject(object);
}

// Collects first and deletes afterwards, because deleting inside the first loop would alter the
// list being walked. Selected texts are spared unless includeSelected is set, so a text just being
// filled can survive. Returns how many were deleted.
int VInterface::DeleteEmptyTextObjects(int includeSelected) {
    std::vector<VDrawObj*> empty;
    for (const auto& object : document_.Current().Objects()) {
        VDrawRichText* text = AsText(object.get());
        if (text && text->PlainText().empty() && (includeSelected || !document_.IsSelected(text)))
            empty.push_back(text);
    }
    if (empty.empty()) return 0;
    Changing();
    for (VDrawObj* object : empty) document_.DeleteObject(object);
    return int(empty.size());
}

// --- objects ---

VDrawObj* VInterface::CreateNewObject(int type, const CRect& rect, int id, int select) {
    // An id that is zero, negative or already used on the current label is replaced by a free one,
    // so callers must read the id from the returned object.
    if (id <= 0 || document_.Current().Find(id)) id = document_.NextFreeObjectId();
    CRect placed = rect;
    LimitToMaxSize(placed);
    // A type that cannot be made ends here with null, before Changing(), so a failed creation
    // leaves no undo step.
    std::unique_ptr<VDrawObj> object = renderbase::MakeObject(type, id, placed);
    if (!object) return nullptr;
    object->Record().colour = drawingColour_;
    if (VDrawRichText* text = AsText(object.get())) {
        // The defaults go to the first run, so this relies on a newly made text having at least
        // one.
        text->Text().runs.front().face = objectSettings_.GetDefaultFontName();
        text->Text().runs.front().pointSize = objectSettings_.GetDefaultTextPointSize();
        text->Text().alignment = defaultJustification_;
        text->Text().runs.front().bold = defaultBold_;
        text->Text().runs.front().italic = currentItalic_;
        text->Text().runs.front().underline = currentUnderline_;
    }
    if (auto* barcode = dynamic_cast<VDrawBarCode*>(object.get())) barcode->Barcode() = barcodeDefaults_;
    if (auto* shape = dynamic_cast<VDrawShape*>(object.get()))
        shape->Shape().lineWidth = objectSettings_.GetDefaultPenWidth();
    // A placeholder only keeps a place free while the user adds an object:
    // its coming and going is no step that Undo should take back, nor a
    // change of the label to be saved.
    if (type == kPlaceholderObjectType)
        RedrawView();
    else
        Changing();
    // The label takes ownership here. The pointer returned to the caller is only a reference to
    // the object and must not be deleted.
    VDrawObj* added = document_.Current().Add(std::move(object));
    if (select) SetSelectByObject(added);
    return added;
}

// The box may be given by any two opposite corners. A file name that HostPathOf cannot map refuses
// the picture, while an empty name makes one still to be filled.
VDrawPicture* VInterface::CreateNewGraphic(CPoint topLeft, CPoint bottomRight, const CString& file, int type, int id,
                                           bool select, bool) {
    if (type != kPictureObjectType && type != kExportedObjectType) return nullptr;
    if (!file.IsEmpty() && !renderbase::HostPathOf(file)) return nullptr;
    CRect rect(topLeft, bottomRight);
    rect.NormalizeRect();
    // A picture that can be read takes its own aspect: the box's height and
    // the width that goes with it.
    const std::optional<std::string> host = file.IsEmpty() ? std::nullopt : renderbase::HostPathOf(file);
    // A file that cannot be loaded does not stop the creation: the bitmap is null and the box
    // keeps the shape it was given.
    const auto bitmap = host ? renderbase::draw::LoadLabelPicture(*host) : nullptr;
    // The height is kept and the width derived: a box 200 high for a bitmap of 400 by 100 becomes
    // 200 * 400 / 100 = 800 wide. The width never falls below 1, and CreateNewObject may still
    // limit the size.
    if (bitmap && bitmap->Height() > 0 && rect.Height() > 0)
        rect.right = rect.left + std::max(1L, std::lround(double(rect.Height()) * bitmap->Width() / bitmap->Height()));
    auto* picture = dynamic_cast<VDrawPicture*>(CreateNewObject(type, rect, id, select));
    if (picture) picture->Picture().file = file;
    return picture;
}

BOOL VInterface::DeleteObject(int, VDrawObj* object, int) {
    // The id alone is not enough, since an object of another label can have the same one; the
    // object found must be this very one. The pointer is read for its id, so it must still be
    // valid.
    if (!object || document_.Current().Find(object->GetId()) != object) return FALSE;
    if (object->GetType() == kPlaceholderObjectType)
        RedrawView();
    else
        Changing();
    return document_.DeleteObject(object);
}

VDrawObj* VInterface::GetHeadObject() const {
    const auto& objects = document_.Current().Objects();
    return objects.empty() ? nullptr : objects.front().get();
}

VDrawObj* VInterface::GetNextObject(VDrawObj* object, int) const { return document_.Current().Next(object); }

BOOL VInterface::LabelHasUndefinedObjects() const { return GetNextUndefinedObject() != nullptr; }

VDrawObj* VInterface::GetNextUndefinedObject() const {
    for (const auto& object : document_.Current().Objects())
        if (object->Record().undefined) return object.get();
    return nullptr;
}

VDrawObj* VInterface::GetNextUndefinedTextObject() const {
    for (const auto& object : document_.Current().Objects())
        if (object->Record().undefined && object->IsTextObject()) return object.get();
    return nullptr;
}

void VInterface::SetObjectUndefined(VDrawObj* object, bool undefined, const CString& prompt,
                                    const CString& promptCategory) {
    if (!object) return;
    Changing();
    object->Record().undefined = undefined;
    object->Record().prompt = prompt;
    object->Record().promptCategory = promptCategory;
}

// Both strings are emptied first, so a caller who ignores the result does not go on with an
// earlier prompt. Several selected objects count as no prompt.
BOOL VInterface::GetSelectedTemplatePrompt(CString& prompt, CString& category) const {
    prompt = category = CString();
    VDrawObj* first = GetSelectionCount() == 1 ? document_.FirstSelected() : nullptr;
    if (!first) return FALSE;
    prompt = first->Record().prompt;
    category = first->Record().promptCategory;
    return TRUE;
}

CRect VInterface::GetObjectBoundingRectWithPen(VDrawObj* object, int) const {
    return object ? object->GetBoundingRectWithPen() : CRect();
}

CString VInterface::GetLabelPictureFilenameFromObject(int, VDrawObj* object, POSITION) const {
    auto* picture = dynamic_cast<VDrawPicture*>(object);
    return picture ? picture->Picture().file : CString();
}

void VInterface::SetObjectAutoSize(VDrawObj* object, int on) {
    // Setting the flag to what it already is returns before Changing() and so makes no undo step.
    if (!object || object->Record().autoSize == (on != 0)) return;
    Changing();
    object->Record().autoSize = on != 0;
}

// --- text objects ---

BOOL VInterface::SetTextFromObject(VDrawObj* object, const CString& text, bool undoable) {
    // The cast gives null both for a null object and for one that is no text, so this one test
    // covers the two.
    VDrawRichText* t = AsText(object);
    if (!t) return FALSE;
    Changing(undoable);
    t->SetPlainText(text.Str());
    t->caret = text.GetLength();
    t->highlightStart = t->highlightEnd = t->caret;
    return TRUE;
}

// Works out the range from..to that is to be replaced, then does typing and deleting with the same
// ReplaceRange call; a deletion merely replaces the range with nothing. The text must be open for
// editing.
BOOL VInterface::SendChar(VDrawObj* object, WCHAR ch) {
    VDrawRichText* t = AsText(object);
    if (!t || !t->IsOpenForEditing()) return FALSE;
    // What is typed into a template prompt replaces the prompt.
    const bool prompt = t->Record().undefined;
    const int length = int(t->PlainText().size());
    auto [from, to] = t->Highlight();
    // Without a highlight the range is empty and sits at the caret, which is clamped in case the
    // text has become shorter.
    if (from == to) from = to = std::clamp(t->caret, 0, length);
    if (prompt) from = 0, to = length;
    // What replaces a highlight takes the font of its first character.
    renderbase::TextRun font = t->TypingFont();
    // A font the user has chosen for typing wins; otherwise the first replaced character decides.
    if (from < to && !t->typingFont) font = t->RunAt(from);
    std::u16string typed;
    if (ch == u'\b' || ch == kDeleteForward) {
        if (prompt) return FALSE;  // nothing of the user's to delete yet
        // In a text of 5 characters with the caret at 5, backspace gives the range 4..5. Delete
        // forward gives 5..5, which is empty and returns FALSE below, before an undo step is made.
        if (from == to && ch == u'\b') from = std::max(0, from - 1);
        if (from == to && ch == kDeleteForward) to = std::min(length, to + 1);
        if (from == to) return FALSE;
    } else {
        typed.assign(1, char16_t(ch));
    }
    Changing();
    // From the first typed character on, the text is the user's own and no longer a prompt, so the
    // next character is inserted and does not replace everything.
    t->Record().undefined = false;
    t->ReplaceRange(from, to, typed, font);
    // After a deletion typed is empty, so the caret lands at the start of the removed range; after
    // typing it lands behind the new character.
    t->caret = t->highlightStart = t->highlightEnd = from + int(typed.size());
    // The characters typed carry the chosen font; after a deletion the
    // caret's neighbours decide again.
    t->typingFont.reset();
    return TRUE;
}

void VInterface::HighlightAllText() {
    VDrawRichText* t = AsText(document_.FirstSelected());
    if (!t) return;
    t->highlightStart = 0;
    t->highlightEnd = int(t->PlainText().size());
    t->caret = t->highlightEnd;
    RedrawView();
}

// The text is looked up by id on the label given, which need not be the current one. Changing() is
// called only for the current label.
BOOL VInterface::SetLabelTextFontNameFromObjectID(int, int id, const CString& face, POSITION label) {
    renderbase::Label* l = LabelAt(label);
    VDrawRichText* t = l ? AsText(l->Find(id)) : nullptr;
    if (!t) return FALSE;
    if (l == &document_.Current()) Changing();
    for (renderbase::TextRun& run : t->Text().runs) run.face = face;
    return TRUE;
}

// --- geometry ---

void VInterface::FitBarcodeBox(VDrawBarCode& barcode) const {
    // The box takes its size from the symbol at the printer's resolution and keeps its top left
    // corner. Rotation is not applied, as the stored box is the unturned one.
    const CSize symbol = barcode.SymbolSize(printer_.dpi);
    if (symbol.cx <= 0 || symbol.cy <= 0) return;  // nothing to draw: the box stays as a place to fill
    const CRect rect = barcode.GetRect();
    barcode.SetRect(CRect(rect.TopLeft(), symbol));
}

// False means that there is no symbol to measure, and ResizeObject then scales the plain box. True
// means that the barcode has been dealt with, even if the step was taken back because the symbol
// grew too large.
bool VInterface::ResizeBarcode(VDrawBarCode& barcode, double factor) {
    if (barcode.SymbolSize(printer_.dpi).cx <= 0) return false;
    renderbase::BarcodeRecord& b = barcode.Barcode();
    const renderbase::BarcodeRecord before = b;
    if (IsMatrixSymbol(b.symbologyId)) {
        // A step too small to change a whole module still moves by one.
        int module = int(std::lround(b.xDimension * factor));
        // With a module of 20 and a factor of 1.02, 20.4 rounds back to 20, so the module is set
        // to 21; otherwise repeated small steps would never move it.
        if (module == b.xDimension) module += factor > 1 ? 1 : -1;
        b.xDimension = std::max(1, module);
    } else {
        // Stopped at the heights the label file's reader takes.
        b.barHeight = float(std::clamp(b.barHeight * factor, renderbase::kLeastBarHeight, renderbase::kMostBarHeight));
    }
    FitBarcodeBox(barcode);
    const CRect box = barcode.GetRect();
    if (box.Width() <= maxObjectSize_.cx && box.Height() <= maxObjectSize_.cy) return true;
    // A symbol beyond the largest size is not cut down, since its box must match its modules and
    // bars. The old record is restored and the box refitted to it.
    b = before;
    FitBarcodeBox(barcode);
    return true;
}

// Across is the label's width in portrait and its height in landscape, as seen on screen; along is
// the other direction. Unlimited length frees only the second: a landscape label seen 300 high
// takes a symbol of 900 by 200, because 200 fits across and 900 is not checked.
bool VInterface::SymbolFitsLabel(const VDrawBarCode& barcode, const renderbase::Label& label) const {
    const CSize symbol = barcode.SymbolSize(printer_.dpi);
    const CRect turned = renderbase::RotatedBounds(CRect(CPoint(0, 0), symbol), barcode.Record().rotation);
    const bool portrait = label.Record().portrait;
    const CSize seen = renderbase::SeenLabelSize(label);
    const long across = portrait ? turned.Width() : turned.Height();
    const long along = portrait ? turned.Height() : turned.Width();
    return across <= (portrait ? seen.cx : seen.cy) &&
           (label.Record().unlimitedLength || along <= (portrait ? seen.cy : seen.cx));
}

// Each run is scaled and rounded by itself and stays between 1 and kMostPointSize: 12 by 1.5 gives
// 18, while 1 by 0.4 would round to 0 and is kept at 1.
void renderbase::ScaleTextSizes(VDrawRichText& text, double factor) {
    for (TextRun& run : text.Text().runs)
        run.pointSize = int(std::clamp<long>(std::lround(run.pointSize * factor), 1, kMostPointSize));
}

// Does not call Changing() itself, so that SelectedObjectRectResizedBy can run it on a copy
// without an undo step. Callers that alter the label must call it first.
void VInterface::ResizeObject(VDrawObj& object, double factor) {
    auto* barcode = dynamic_cast<VDrawBarCode*>(&object);
    if (barcode && ResizeBarcode(*barcode, factor)) return;
    CRect rect = object.GetRect();
    // A width of 12 halved would be 6 and is held at 10, so that the object can still be grasped.
    int width = std::max(kMinimumSide, int(std::lround(rect.Width() * factor)));
    int height = std::max(kMinimumSide, int(std::lround(rect.Height() * factor)));
    CRect resized(rect.left, rect.top, rect.left + width, rect.top + height);
    LimitToMaxSize(resized);
    object.SetRect(resized);
    if (VDrawRichText* text = AsText(&object)) renderbase::ScaleTextSizes(*text, factor);
}

void VInterface::ResizeSelectedObject(double factor) {
    std::vector<VDrawObj*> selection = document_.Selection();
    if (selection.empty() || factor <= 0) return;
    // Called once before the loop, so that the whole selection is resized as one change.
    Changing();
    for (VDrawObj* object : selection) ResizeObject(*object, factor);
}

// Runs the same ResizeObject as the real command, so the rectangle shown beforehand obeys the same
// limits. Gives an empty rectangle unless exactly one object is selected.
CRect VInterface::SelectedObjectRectResizedBy(double factor) {
    std::vector<VDrawObj*> selection = document_.Selection();
    if (selection.size() != 1 || factor <= 0) return CRect();
    // Sized on a copy: the label stays as it is.
    std::unique_ptr<VDrawObj> copy = selection.front()->Clone();
    ResizeObject(*copy, factor);
    return copy->GetBoundingRectWithPen();
}

// Shrinks but never enlarges. A symbol that already fits returns TRUE without a change; FALSE
// after shrinking means that it is as small as these steps allow and still too large.
BOOL VInterface::FitSelectedBarcodeInto(CSize room) {
    std::vector<VDrawObj*> selection = document_.Selection();
    auto* barcode = selection.size() == 1 ? dynamic_cast<VDrawBarCode*>(selection.front()) : nullptr;
    if (!barcode || barcode->SymbolSize(printer_.dpi).cx <= 0) return FALSE;
    // The room as the symbol lies before it is turned.
    if (barcode->Record().rotation % 180) std::swap(room.cx, room.cy);
    // How far the symbol must shrink across its modules and along its bars.
    auto shrink = [&] {
        // Measured anew at each call, since the loops below alter the barcode between calls. A
        // room of 300 for a symbol of 400 gives 0.75; 1 or more means that it fits.
        const CSize symbol = barcode->SymbolSize(printer_.dpi);
        return std::pair(double(room.cx) / symbol.cx, double(room.cy) / symbol.cy);
    };
    auto fits = [&] { return shrink().first >= 1 && shrink().second >= 1; };
    if (fits()) return TRUE;
    Changing();
    renderbase::BarcodeRecord& b = barcode->Barcode();
    // The module governs both sides here, so the smaller ratio is used: 0.9 one way and 0.6 the
    // other scale by 0.6.
    if (IsMatrixSymbol(b.symbologyId)) {
        while (!fits() && b.xDimension > 1) ResizeBarcode(*barcode, std::min(shrink().first, shrink().second));
        return fits();
    }
    // Bars shorten until they fit or can shorten no more; the text under
    // them keeps its size.
    for (float before = -1; shrink().second < 1 && b.barHeight != before;) {
        // One pass is seldom enough, as the text does not shrink: bars of 80 with text of 20 in a
        // room of 50 go to 40, then to about 33. A height that no longer changes ends the loop.
        before = b.barHeight;
        ResizeBarcode(*barcode, shrink().second);
    }
    // Starts at the largest multiple of the step below the present module. If the step were 10, a
    // module of 35 would start at 30, and one of 30 at 20.
    for (int module = (b.xDimension - 1) / renderbase::kModuleStep * renderbase::kModuleStep;
         module >= renderbase::kNarrowestModule && !fits(); module -= renderbase::kModuleStep) {
        // Set directly, because ResizeBarcode would change the bar height of such a symbol and not
        // its module.
        b.xDimension = module;
        FitBarcodeBox(*barcode);
    }
    return fits();
}

void VInterface::MoveSelectedObject(CSize offset, int) {
    std::vector<VDrawObj*> selection = document_.Selection();
    if (selection.empty() || (offset.cx == 0 && offset.cy == 0)) return;
    Changing();
    for (VDrawObj* object : selection) {
        CRect rect = object->GetRect();
        rect.OffsetRect(offset);
        object->SetRect(rect);
    }
}

void VInterface::RotateSelectedObject(int degrees) {
    std::vector<VDrawObj*> selection = document_.Selection();
    // Brings any angle into 0 to 359: -90 becomes 270 and 450 becomes 90. What is then no multiple
    // of 90 is refused. The result replaces the object's rotation and is not added to it.
    int rotation = ((degrees % 360) + 360) % 360;
    if (selection.empty() || rotation % 90) return;
    Changing();
    for (VDrawObj* object : selection) object->Record().rotation = rotation;
}

// The angle is value / divisor, in whole degrees as the divisor is 1. Without a selection the
// result is -1 and both references stay untouched.
int VInterface::GetSelectedRotationData(int& value, int& divisor, int) const {
    VDrawObj* first = document_.FirstSelected();
    if (!first) return -1;
    value = first->Record().rotation;
    divisor = 1;
    return value;
}

// Edges are 0 left, 1 top, 2 right and 3 bottom of the stored, unturned box. The amount follows
// the coordinates, so a positive one narrows the object at the left but widens it at the right.
void VInterface::StretchSelectedObject(int edge, long amount) {
    std::vector<VDrawObj*> selection = document_.Selection();
    if (selection.empty() || edge < 0 || edge > 3 || amount == 0) return;
    Changing();
    for (VDrawObj* object : selection) {
        CRect rect = object->GetRect();
        switch (edge) {
        // The moved edge stops short of the opposite one: left 100 and right 150 with an amount of
        // 60 gives 140, not 160, which leaves the smallest side of 10.
        case 0: rect.left = std::min<long>(rect.left + amount, rect.right - kMinimumSide); break;
        case 1: rect.top = std::min<long>(rect.top + amount, rect.bottom - kMinimumSide); break;
        case 2: rect.right = std::max<long>(rect.right + amount, rect.left + kMinimumSide); break;
        case 3: rect.bottom = std::max<long>(rect.bottom + amount, rect.top + kMinimumSide); break;
        }
        LimitToMaxSize(rect);
        object->SetRect(rect);
    }
}
