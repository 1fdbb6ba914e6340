#pragma once
// RBCallbacks: the label editor's answers to the label model. On top of the
// editor framework's set it installs ten callbacks that turn the model's
// events (a selection, a change, a touch, typed text, a new object's
// place) into calls on the main window, which they find through the
// application each time.
//
//   callbacks.SetupCallbacks(GetEditorVInterface());
#include "app/cpoint.h"
#include "app/crect.h"
#include "app/cstring.h"
#include "oveditor/ov_callbacks.h"

class RBCallbacks : public OVCallbacks {
public:
    RBCallbacks() = default;

    void SetupCallbacks(VInterface* vi) override;
    // Puts the editor's press callback into the model, or takes it out.
    static void EnableLButtonPreProcessing(VInterface* vi, bool on);

    // Where the last touch on the label view began (label coordinates).
    CPoint LastTouchPoint() const { return lastTouch_; }

    static int OnObjectSelected(int type);
    static int OnLabelChanged();
    static int OnTextObjectUpdate(int keepSize);
    static int OnTextString(const CString& text);
    // Whether the model handles the press: only with a label panel, and
    // only when none of its tool windows took it.
    static int PreLButtonDown(CPoint* point, void* user);
    static int OnTouchStart(int x, int y);
    static int OnTouchEnd();
    static int OnDefaultScreen();
    static int OnLabelLoadedForPrinting();

private:
    CPoint lastTouch_{0, 0};
};
