// The text and object property interfaces over the label model.
#include "renderbase/property_interfaces.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "renderbase/vinterface.h"
#include "text_sizes.h"

namespace {

// Index into a text's frame settings; TextAtSize zeroes this entry in its copy.
constexpr std::size_t kFrameFitToFrame = 4;  // the frame settings' auto size

}  // namespace

// --- text properties ---

std::vector<VDrawObj*> VInterfaceTextProperties::Objects(int sel, VDrawObj* obj) {
    // For a selection, obj is ignored. Any other sel value falls back to obj, and a null obj gives
    // an empty list, which the methods below treat as having no target.
    if (sel == kSelectSelection) return owner_.Doc().Selection();
    return obj ? std::vector<VDrawObj*>{obj} : std::vector<VDrawObj*>{};
}

// Narrows Objects() to rich texts and keeps their order. Barcodes and shapes drop out here, so the
// setters built on this pass over them in a mixed selection.
std::vector<VDrawRichText*> VInterfaceTextProperties::Targets(int sel, VDrawObj* obj) {
    std::vector<VDrawRichText*> texts;
    for (VDrawObj* object : Objects(sel, obj))
        if (auto* text = dynamic_cast<VDrawRichText*>(object)) texts.push_back(text);
    return texts;
}

// The getters answer for this one text, even when the selection holds several that differ. It is
// the first rich text, not necessarily the first object.
VDrawRichText* VInterfaceTextProperties::First(int sel, VDrawObj* obj) {
    std::vector<VDrawRichText*> texts = Targets(sel, obj);
    return texts.empty() ? nullptr : texts.front();
}

// Setters that take an undo step call this once, after their arguments and targets are checked and
// before the first object is altered, so a refused call leaves no step behind.
void VInterfaceTextProperties::Changing(bool undoable) { owner_.Changing(undoable); }

CString VInterfaceTextProperties::GetText(int sel, VDrawObj* obj) {
    // The first text, barcode or unfilled prompt decides the answer; other objects ahead of it are
    // skipped.
    for (VDrawObj* object : Objects(sel, obj)) {
        // A template prompt still to fill shows its prompt; it holds no text
        // of the user's yet.
        if (object->Record().undefined) return CString();
        if (auto* t = dynamic_cast<VDrawRichText*>(object)) return CString(t->PlainText());
        if (auto* barcode = dynamic_cast<VDrawBarCode*>(object)) return CString(barcode->Barcode().data);
    }
    return CString();
}

BOOL VInterfaceTextProperties::SetText(int sel, VDrawObj* obj, const CString& text) {
    std::vector<VDrawObj*> objects = Objects(sel, obj);
    // Objects that hold no text are dropped before Changing(), so a selection of shapes alone
    // returns FALSE without an undo step.
    std::erase_if(objects, [](VDrawObj* o) {
        return !dynamic_cast<VDrawRichText*>(o) && !dynamic_cast<VDrawBarCode*>(o);
    });
    if (objects.empty()) return FALSE;
    Changing();
    for (VDrawObj* object : objects) {
        object->Record().undefined = false;  // the prompt is filled
        if (auto* barcode = dynamic_cast<VDrawBarCode*>(object)) {
            barcode->Barcode().data = text.Str();
            // The box is fitted after the new data is stored, because the fit has to be made for
            // that data.
            owner_.FitBarcodeBox(*barcode);
            continue;
        }
        // The static cast relies on the filter above: whatever is not a barcode here is a rich
        // text.
        auto* t = static_cast<VDrawRichText*>(object);
        t->SetPlainText(text.Str());
        // The old caret and highlight may lie beyond the end of a shorter new text, so the caret
        // goes to the end and the highlight collapses onto it.
        t->caret = text.GetLength();
        t->highlightStart = t->highlightEnd = t->caret;
    }
    return TRUE;
}

CString VInterfaceTextProperties::GetHighlightedText(int sel, VDrawObj* obj) {
    VDrawRichText* t = First(sel, obj);
    if (!t) return CString();
    // Relies on from <= to, both within the text: substr throws for a start past the end. A
    // highlight from 2 to 5 in "LABEL" gives "BEL", and an empty highlight gives an empty string.
    const auto [from, to] = t->Highlight();
    return CString(t->PlainText().substr(std::size_t(from), std::size_t(to - from)));
}

// Picks the font that ChangeFont would act on: the first highlighted character's or the typing
// font in an open text, and the first character's in a closed one.
renderbase::TextRun VInterfaceTextProperties::ShownFont(const VDrawRichText& t) {
    if (!t.IsOpenForEditing()) return t.RunAt(0);
    const auto [from, to] = t.Highlight();
    return from < to ? t.RunAt(from) : t.TypingFont();
}

BOOL VInterfaceTextProperties::ChangeFont(int sel, VDrawObj* obj,
                                          const std::function<void(renderbase::TextRun&)>& change) {
    std::vector<VDrawRichText*> texts = Targets(sel, obj);
    if (texts.empty()) return FALSE;
    // An open text with characters changes its highlighted characters, or
    // with none highlighted the font of the characters typed next; any
    // other text changes as a whole.
    const auto atCaret = [](const VDrawRichText* t) {
        // An open text without characters does not count as being at the caret; it takes the
        // whole-text path below, which changes its empty run.
        const auto [from, to] = t->Highlight();
        return t->IsOpenForEditing() && from == to && !t->PlainText().empty();
    };
    // A font chosen for characters not yet typed alters nothing in the label, so the undo step is
    // taken only when at least one text is restyled.
    if (!std::all_of(texts.begin(), texts.end(), atCaret)) Changing();
    for (VDrawRichText* t : texts) {
        if (atCaret(t)) {
            // The change sets only some attributes, so it is applied to a copy of the current
            // typing font and the others carry over.
            renderbase::TextRun font = t->TypingFont();
            change(font);
            t->typingFont = font;
            continue;
        }
        // Texts at the caret have been dealt with, so an empty highlight here means a closed text
        // or one without characters, and both are restyled as a whole.
        const auto [from, to] = t->Highlight();
        if (t->IsOpenForEditing() && from < to)
            t->RestyleRange(from, to, change);
        else
            t->RestyleRange(0, int(t->PlainText().size()), change);
        // A text without characters keeps its font in its empty run.
        if (t->PlainText().empty())
            for (renderbase::TextRun& run : t->Text().runs) change(run);
    }
    return TRUE;
}

void VInterfaceTextProperties::ClearTextHighlighting(int sel, VDrawObj* obj) {
    // Collapsing both ends onto the caret leaves the caret where it was. Highlighting is not label
    // content, so only a redraw follows.
    for (VDrawRichText* t : Targets(sel, obj)) t->highlightStart = t->highlightEnd = t->caret;
    owner_.RedrawView();
}

CString VInterfaceTextProperties::GetTextFontName(int sel, VDrawObj* obj) {
    VDrawRichText* t = First(sel, obj);
    return t ? ShownFont(*t).face : CString();
}

BOOL VInterfaceTextProperties::SetTextFontName(int sel, VDrawObj* obj, const LOGFONT* font, int) {
    if (!font) return FALSE;
    // The face name is a fixed array; searching no further than LF_FACESIZE keeps the read inside
    // it even when no terminator is found.
    std::u16string face(font->lfFaceName, std::find(font->lfFaceName, font->lfFaceName + LF_FACESIZE, u'\0'));
    if (face.empty()) return FALSE;
    return ChangeFont(sel, obj, [&](renderbase::TextRun& run) { run.face = CString(face); });
}

// The size a text prints at, which a text fitted into its box prints smaller
// than its own.
int VInterfaceTextProperties::GetTextFontSize(int sel, VDrawObj* obj, int) {
    VDrawRichText* t = First(sel, obj);
    if (!t || t->Text().runs.empty()) return 0;
    // Only the first run is reported, rounded to a whole number: 12 points shown at a scale of 0.5
    // gives 6.
    return int(std::lround(t->Text().runs.front().pointSize * renderbase::ShownTextScale(*t)));
}

// A scaling scales the size the text prints at: a text its box holds
// smaller than its own size shrinks from the size it shows.
BOOL VInterfaceTextProperties::SetTextFontSize(int sel, VDrawObj* obj, int size, int, double factor, bool undoable) {
    std::vector<VDrawRichText*> texts = Targets(sel, obj);
    // A positive size wins and factor is then ignored; factor counts only when size is zero or
    // negative. With neither positive the call is refused.
    if (texts.empty() || (size <= 0 && factor <= 0)) return FALSE;
    Changing(undoable);
    for (VDrawRichText* t : texts) {
        if (size <= 0) {
            // For a 20-point text shown at 0.5, thus at 10, a factor of 0.8 gives a scaling of 0.4
            // and a new size of 8. Runs of different sizes keep their proportions.
            renderbase::ScaleTextSizes(*t, renderbase::ShownTextScale(*t) * factor);
            continue;
        }
        // An absolute size goes to every run, so differences in size within the text are levelled.
        for (renderbase::TextRun& run : t->Text().runs) run.pointSize = size;
    }
    return TRUE;
}

// Builds a resized copy that the caller owns and leaves the original and the undo history alone.
// Returns null when obj is null or not a rich text, or when the shown or requested size is not
// positive.
std::unique_ptr<VDrawRichText> VInterfaceTextProperties::TextAtSize(VDrawObj* obj, int size, long wrap, bool box) {
    VDrawRichText* t = First(kSelectObject, obj);
    const int shown = t ? GetTextFontSize(kSelectObject, t) : 0;
    if (shown <= 0 || size <= 0) return nullptr;
    // Ownership moves from the clone's pointer to one of the derived type; the cast relies on a
    // rich text cloning to a rich text.
    std::unique_ptr<VDrawRichText> sized(static_cast<VDrawRichText*>(t->Clone().release()));
    // With a first run of 20 points shown at 0.5, shown is 10; asking for 15 scales by 0.5 * 15 /
    // 10 = 0.75, which makes that run 15.
    renderbase::ScaleTextSizes(*sized, renderbase::ShownTextScale(*t) * size / shown);
    // Both kinds of fitting are switched off in the copy, as they would change the requested size
    // again to suit the box.
    sized->Text().maximize = false;
    sized->Text().frame[kFrameFitToFrame] = 0;
    if (box) {
        const CRect r = sized->GetRect();
        // The box grows from its top left corner in the ratio of the sizes: 200 by 40 at a factor
        // of 1.5 becomes 300 by 60. Neither side falls below 1.
        const double factor = double(size) / shown;
        sized->SetRect(CRect(r.TopLeft(), CSize(std::max(1, int(std::lround(r.Width() * factor))),
                                                std::max(1, int(std::lround(r.Height() * factor))))));
    }
    // Comes after the box scaling so that an explicit wrap width replaces the scaled one; the
    // height stays.
    if (wrap > 0) {
        sized->Text().wrap = true;
        CRect box = sized->GetRect();
        box.right = box.left + int(wrap);
        sized->SetRect(box);
    }
    return sized;
}

// The member pointer names the style flag to read, so one body serves them all. The answer is 0
// also when there is no text.
int VInterfaceTextProperties::Style(int sel, VDrawObj* obj, bool renderbase::TextRun::*member) {
    VDrawRichText* t = First(sel, obj);
    return t && ShownFont(*t).*member ? 1 : 0;
}

BOOL VInterfaceTextProperties::SetStyle(int sel, VDrawObj* obj, bool renderbase::TextRun::*member, int on) {
    // Going through ChangeFont makes a style follow the same highlight and caret rules as a font
    // face.
    return ChangeFont(sel, obj, [&](renderbase::TextRun& run) { run.*member = on != 0; });
}

BOOL VInterfaceTextProperties::SetTextWrap(int sel, VDrawObj* obj, int width) {
    std::vector<VDrawRichText*> texts = Targets(sel, obj);
    if (texts.empty() || width < 0) return FALSE;
    Changing();
    for (VDrawRichText* t : texts) {
        // Width 0 turns wrapping off and leaves the box as it is; a positive width turns it on and
        // moves the right edge, with the left edge fixed.
        t->Text().wrap = width > 0;
        if (width == 0) continue;
        CRect box = t->GetRect();
        box.right = box.left + width;
        t->SetRect(box);
    }
    return TRUE;
}

int VInterfaceTextProperties::GetTextMaximize(int sel, VDrawObj* obj) {
    VDrawRichText* t = First(sel, obj);
    return t && t->Text().maximize ? 1 : 0;
}

BOOL VInterfaceTextProperties::SetTextMaximize(int sel, VDrawObj* obj, int on) {
    std::vector<VDrawRichText*> texts = Targets(sel, obj);
    if (texts.empty()) return FALSE;
    Changing();
    for (VDrawRichText* t : texts) t->Text().maximize = on != 0;
    return TRUE;
}

BOOL VInterfaceTextProperties::DoTextRecalc(int sel, VDrawObj* obj) { return !Targets(sel, obj).empty(); }

int VInterfaceTextProperties::GetTextAlignmentHorizontal(int sel, VDrawObj* obj) {
    VDrawRichText* t = First(sel, obj);
    return t ? t->Text().alignment : 0;
}

BOOL VInterfaceTextProperties::SetTextAlignmentHorizontal(int sel, VDrawObj* obj, int alignment) {
    std::vector<VDrawRichText*> texts = Targets(sel, obj);
    // The range test relies on the alignment constants being consecutive from left to right.
    if (texts.empty() || alignment < kAlignLeft || alignment > kAlignRight) return FALSE;
    Changing();
    for (VDrawRichText* t : texts) t->Text().alignment = alignment;
    return TRUE;
}

int VInterfaceTextProperties::GetTextReversed(int sel, VDrawObj* obj) {
    VDrawRichText* t = First(sel, obj);
    return t && t->Text().reversed ? 1 : 0;
}

BOOL VInterfaceTextProperties::SetTextReversed(int sel, VDrawObj* obj, int on) {
    std::vector<VDrawRichText*> texts = Targets(sel, obj);
    if (texts.empty()) return FALSE;
    Changing();
    for (VDrawRichText* t : texts) t->Text().reversed = on != 0;
    return TRUE;
}

int VInterfaceTextProperties::GetCaretPos(int sel, VDrawObj* obj) {
    VDrawRichText* t = First(sel, obj);
    // -1 means there is no text, since 0 is a valid caret position before the first character.
    return t ? t->caret : -1;
}

BOOL VInterfaceTextProperties::SetCaretPos(int sel, VDrawObj* obj, int position) {
    VDrawRichText* t = First(sel, obj);
    if (!t) return FALSE;
    // The position after the last character is allowed, so in a text of five characters 9 becomes
    // 5 and -1 becomes 0.
    t->caret = std::clamp(position, 0, int(t->PlainText().size()));
    t->highlightStart = t->highlightEnd = t->caret;
    return TRUE;
}

BOOL VInterfaceTextProperties::ShowCaret(int sel, VDrawObj* obj, int show) {
    VDrawRichText* t = First(sel, obj);
    if (!t) return FALSE;
    // The open state also steers ShownFont and ChangeFont: once closed, a text shows and changes
    // its font as a whole.
    t->SetOpenForEditing(show != 0);
    return TRUE;
}

BOOL VInterfaceTextProperties::SetTextPrompt(int sel, VDrawObj* obj, int on) {
    std::vector<VDrawRichText*> texts = Targets(sel, obj);
    for (VDrawRichText* t : texts) t->prompt = on != 0;
    return !texts.empty();
}

// --- object properties ---

std::vector<VDrawObj*> VInterfaceObjectProperties::Targets(int sel, VDrawObj* obj) {
    if (sel == kSelectSelection) return owner_.Doc().Selection();
    return obj ? std::vector<VDrawObj*>{obj} : std::vector<VDrawObj*>{};
}

COLORREF VInterfaceObjectProperties::GetObjectColor(int sel, VDrawObj* obj) {
    std::vector<VDrawObj*> objects = Targets(sel, obj);
    // The mask keeps the three colour bytes and drops the top byte of the COLORREF. No object
    // gives 0, the same value as black.
    return objects.empty() ? 0 : objects.front()->Record().colour & 0xFFFFFF;
}

int VInterfaceObjectProperties::GetObjectCuttable(int sel, VDrawObj* obj) {
    std::vector<VDrawObj*> objects = Targets(sel, obj);
    // Needs both a label setup that allows cut objects and a first object of a suitable type.
    if (objects.empty() || !owner_.AreCutObjectsAllowed()) return 0;
    int type = objects.front()->GetType();
    return IsShapeType(type) || type == kTextObjectType ? 1 : 0;
}

int VInterfaceObjectProperties::IsObjectXYCut(int sel, VDrawObj* obj) {
    std::vector<VDrawObj*> objects = Targets(sel, obj);
    // Reads the mark stored on the object, whether or not cutting is allowed at present, so this
    // can be 1 while GetObjectCuttable gives 0.
    return !objects.empty() && objects.front()->Record().cut ? 1 : 0;
}

int VInterfaceObjectProperties::IsObjectWMFMono(int sel, VDrawObj* obj) {
    std::vector<VDrawObj*> objects = Targets(sel, obj);
    // Only the first object is looked at; a picture further on in the selection does not count.
    auto* picture = objects.empty() ? nullptr : dynamic_cast<VDrawPicture*>(objects.front());
    return picture && picture->Picture().wmfMono ? 1 : 0;
}

int VInterfaceObjectProperties::IsObjectMonoImage(int sel, VDrawObj* obj) {
    std::vector<VDrawObj*> objects = Targets(sel, obj);
    auto* picture = objects.empty() ? nullptr : dynamic_cast<VDrawPicture*>(objects.front());
    return picture && picture->Picture().monoImage ? 1 : 0;
}

CRect VInterfaceObjectProperties::GetObjectSize(int sel, VDrawObj* obj) {
    std::vector<VDrawObj*> objects = Targets(sel, obj);
    return objects.empty() ? CRect() : objects.front()->GetRect();
}

BOOL VInterfaceObjectProperties::SetObjectPrintable(int sel, VDrawObj* obj, int printable) {
    std::vector<VDrawObj*> objects = Targets(sel, obj);
    // Has to come before the test below, since all_of is true for an empty list.
    if (objects.empty()) return FALSE;
    // A placeholder is made unprintable as it is put down: no step of the
    // label's undo history nor a change to be saved, as its coming and going
    // is none.
    const bool placeholdersOnly = std::all_of(objects.begin(), objects.end(), [](VDrawObj* object) {
        return object->GetType() == kPlaceholderObjectType;
    });
    if (placeholdersOnly)
        owner_.RedrawView();
    else
        owner_.Changing();
    for (VDrawObj* object : objects) object->Record().print = printable != 0;
    return TRUE;
}
