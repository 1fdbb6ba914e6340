#pragma once
// The callbacks through which the label model tells the editor what happens
// in its view and asks it for what needs the editor's look, language or
// dialogs. Each slot is a plain function pointer that the programs store
// (null: nothing is called and the model goes on as if answered 1, or as
// the slot's comment says). Called on the UI thread only.
//
//   label->Callbacks().onObjectSelected = &RBCallbacks::OnObjectSelected;
#include "app/cdc.h"
#include "app/cpoint.h"
#include "app/crect.h"
#include "app/csize.h"
#include "app/cstring.h"

namespace renderbase {

struct ViewCallbacks {
    // --- the editor's own ---
    // A new selection: the selected object's type, -1 for none.
    int (*onObjectSelected)(int type) = nullptr;
    // The label's content or state changed (a move, a size, an edit).
    int (*onLabelChanged)() = nullptr;
    // The open text was edited; keepSize 1 when its size must stay.
    int (*onTextObjectUpdate)(int keepSize) = nullptr;
    // Text typed while no text is open, for a new text object.
    int (*onTextString)(const CString& text) = nullptr;
    // Before a press on the view (view client coordinates); 0 leaves the
    // press unhandled. One slot for the framework's pre-processing and the
    // editor's, which replaces it; the user pointer is callbackUser.
    int (*preLButtonDown)(CPoint* point, void* user) = nullptr;
    // A touch on the view begins (label coordinates) and ends.
    int (*onTouchStart)(int x, int y) = nullptr;
    int (*onTouchEnd)() = nullptr;
    // The model asks for the editor's default screen: a tap beside the label.
    int (*onDefaultScreen)() = nullptr;
    int (*onLabelLoadedForPrinting)() = nullptr;
    // A corner or an edge handle asks the selected object's box to be `wanted`
    // (label units, as its rectangle), its corner `anchor` staying: the
    // editor sizes it as far as the label lets it, 1 when that changed the
    // label (one undo step). Null: the box is stretched to `wanted`.
    int (*resizeSelected)(const CRect& wanted, CPoint anchor) = nullptr;

    // --- the framework's ---
    void (*translateDate)(CString& text) = nullptr;
    int (*updateControls)(bool now, void* user) = nullptr;
    // Draws the look of a picture object without a picture, on a context of
    // `size`; null: the model's own empty frame.
    int (*drawEmptyBitmap)(CDC* dc, CSize& size) = nullptr;
    int (*isPictureEmpty)(CString& file) = nullptr;
    int (*genericDialog)(CString title, CString text, int buttons, void* user) = nullptr;
    int (*monoWrongColour)(unsigned long colour, void* user) = nullptr;
    // The text of a label-model message number; 0 when it has none (the
    // model keeps its own text then).
    int (*resourceString)(CString* text, unsigned id, void* user) = nullptr;
    int (*objectPrintError)(int kind, void* user) = nullptr;
    // A finger moves on the view, and lifts (label coordinates); the third
    // argument is callbackUser.
    int (*mouseMove)(int x, int y, void* user) = nullptr;
    int (*lButtonUp)(int x, int y, void* user) = nullptr;

    // Asked for a picture object's file while the object is opened
    // (OpenSelected): the file in and out, *accepted set non-zero when the
    // answer is to be taken; `param` is the model's callback parameter
    // (GetCallbackParam). The other arguments are passed as 0.
    int (*pictureFile)(int index, CString& file, int* accepted, int& a, int& b, int c, void* param) = nullptr;

    // Handed to the slots that take a user pointer.
    void* callbackUser = nullptr;
};

}  // namespace renderbase
