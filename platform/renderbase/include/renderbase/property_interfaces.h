#pragma once
#include <memory>
// The text and object property interfaces of the label model. Every member
// names its objects by a selector and an object: selector 2 (object null)
// means the selection (getters read the first selected object, setters
// change every selected object of the right kind); selector 0 means the
// object given. A change records one undo step and marks the document
// modified; a call that finds no object of the right kind returns 0 or an
// empty text and changes nothing.
#include <functional>
#include <vector>

#include "app/crect.h"
#include "app/cstring.h"
#include "app/gdi_calls.h"
#include "app/win_types.h"
#include "renderbase/draw_objects.h"

class VInterface;

// Selectors.
constexpr int kSelectSelection = 2;
constexpr int kSelectObject = 0;

class VInterfaceTextProperties {
public:
    explicit VInterfaceTextProperties(VInterface& owner) : owner_(owner) {}

    // The text of a text object; a barcode's text is its data.
    CString GetText(int sel, VDrawObj* obj);
    BOOL SetText(int sel, VDrawObj* obj, const CString& text);
    CString GetHighlightedText(int sel, VDrawObj* obj);
    void ClearTextHighlighting(int sel, VDrawObj* obj);

    // Face, bold, italic and underline: read from the highlighted
    // characters of an open text (the first of them), or with none
    // highlighted the font at the caret; a closed text shows its first
    // character's. Set on the highlighted characters of an open text, or
    // with none highlighted at the caret for the characters typed next
    // (no undo step: the label is not changed yet); a closed or empty text
    // changes as a whole. Sizes always change the whole text.
    CString GetTextFontName(int sel, VDrawObj* obj);
    BOOL SetTextFontName(int sel, VDrawObj* obj, const LOGFONT* font, int unused = 0);
    // Points; the third argument is passed through.
    int GetTextFontSize(int sel, VDrawObj* obj, int unused = 1);
    // size > 0 sets that size; otherwise the size is scaled by factor. mode
    // is passed through; undoable records an undo step.
    BOOL SetTextFontSize(int sel, VDrawObj* obj, int size, int mode, double factor, bool undoable);
    // The text `obj` as it would be shown at `size` points, no longer held
    // by its box, with `box` its box sized with its letters and, with a
    // width above 0, its lines wrapped at it: a copy, the label not changed;
    // null without a text or a size.
    std::unique_ptr<VDrawRichText> TextAtSize(VDrawObj* obj, int size, long wrap = 0, bool box = false);
    int GetTextFontBold(int sel, VDrawObj* obj) { return Style(sel, obj, &renderbase::TextRun::bold); }
    BOOL SetTextFontBold(int sel, VDrawObj* obj, int on, int = 0) {
        return SetStyle(sel, obj, &renderbase::TextRun::bold, on);
    }
    int GetTextFontItalic(int sel, VDrawObj* obj) { return Style(sel, obj, &renderbase::TextRun::italic); }
    BOOL SetTextFontItalic(int sel, VDrawObj* obj, int on, int = 0) {
        return SetStyle(sel, obj, &renderbase::TextRun::italic, on);
    }
    int GetTextFontUnderline(int sel, VDrawObj* obj) { return Style(sel, obj, &renderbase::TextRun::underline); }
    BOOL SetTextFontUnderline(int sel, VDrawObj* obj, int on, int = 0) {
        return SetStyle(sel, obj, &renderbase::TextRun::underline, on);
    }
    // With a width above 0 the text's box becomes that wide and its lines
    // break at spaces to stay within it; 0 breaks them at line breaks only.
    BOOL SetTextWrap(int sel, VDrawObj* obj, int width);
    int GetTextMaximize(int sel, VDrawObj* obj);
    BOOL SetTextMaximize(int sel, VDrawObj* obj, int on);
    // Fits an auto-sized text's rectangle to its characters again.
    BOOL DoTextRecalc(int sel, VDrawObj* obj);
    int GetTextAlignmentHorizontal(int sel, VDrawObj* obj);
    BOOL SetTextAlignmentHorizontal(int sel, VDrawObj* obj, int alignment);
    int GetTextReversed(int sel, VDrawObj* obj);
    BOOL SetTextReversed(int sel, VDrawObj* obj, int on);

    // Caret index in the text's characters (-1 without a text object).
    int GetCaretPos(int sel, VDrawObj* obj);
    BOOL SetCaretPos(int sel, VDrawObj* obj, int position);
    BOOL ShowCaret(int sel, VDrawObj* obj, int show);
    // Marks the text as a prompt (VDrawRichText::prompt); no undo step,
    // the label's content is not changed.
    BOOL SetTextPrompt(int sel, VDrawObj* obj, int on);

private:
    // The objects addressed: the selection, or the object given.
    std::vector<VDrawObj*> Objects(int sel, VDrawObj* obj);
    std::vector<VDrawRichText*> Targets(int sel, VDrawObj* obj);
    VDrawRichText* First(int sel, VDrawObj* obj);
    static renderbase::TextRun ShownFont(const VDrawRichText& text);
    BOOL ChangeFont(int sel, VDrawObj* obj, const std::function<void(renderbase::TextRun&)>& change);
    // Records an undo step once and marks the document modified.
    void Changing(bool undoable = true);
    int Style(int sel, VDrawObj* obj, bool renderbase::TextRun::*member);
    BOOL SetStyle(int sel, VDrawObj* obj, bool renderbase::TextRun::*member, int on);

    VInterface& owner_;
};

class VInterfaceObjectProperties {
public:
    explicit VInterfaceObjectProperties(VInterface& owner) : owner_(owner) {}

    // Low 24 bits: the colour.
    COLORREF GetObjectColor(int sel, VDrawObj* obj);
    int GetObjectCuttable(int sel, VDrawObj* obj);
    int IsObjectXYCut(int sel, VDrawObj* obj);
    int IsObjectWMFMono(int sel, VDrawObj* obj);
    int IsObjectMonoImage(int sel, VDrawObj* obj);
    // The object's rectangle in logical units (empty without one).
    CRect GetObjectSize(int sel, VDrawObj* obj);
    BOOL SetObjectPrintable(int sel, VDrawObj* obj, int printable);

private:
    std::vector<VDrawObj*> Targets(int sel, VDrawObj* obj);

    VInterface& owner_;
};
