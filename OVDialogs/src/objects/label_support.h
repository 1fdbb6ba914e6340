#pragma once
// What the object panels ask of the running editor's label: its main
// window, the room for new objects and the fitting of the objects, in the
// label model's units.
#include <functional>
#include <optional>

#include "app/crect.h"
#include "app/cstring.h"

class CBarcodeData;
class CWnd;
class OVEditorMainWnd;
class VDrawObj;
class VInterface;

namespace ovdialogs {

// The program's editor main window; null when there is none.
OVEditorMainWnd* EditorMainWnd();

// Keeps the main window from switching the control panel while a panel
// selects, creates or replaces objects itself; the main window's choice
// comes back at the end of the scope.
class PanelSwitchingOff {
public:
    explicit PanelSwitchingOff(OVEditorMainWnd* main);
    PanelSwitchingOff() : PanelSwitchingOff(EditorMainWnd()) {}
    ~PanelSwitchingOff();
    PanelSwitchingOff(const PanelSwitchingOff&) = delete;
    PanelSwitchingOff& operator=(const PanelSwitchingOff&) = delete;

private:
    OVEditorMainWnd* main_;
    bool previous_;
};

// What a length in inches is multiplied by for the popups to show it: 25.4
// when the label model shows millimetres, else 1.
float DisplayScale();

// On a printer with spot colours the label model draws new objects in the
// main window's current object colour.
void TakeCurrentObjectColour(VInterface& model);

// The Size arrows of the one selected object, as the fitting sizes it in
// the free room about its place (the sizing area, clear of the other
// objects), where it stays at an edge of the room it stands at, else about
// its middle; one step of the label's. A text steps by its whole points to
// `points`, or as far towards them as the room holds; another object by
// `factor` as the label model resizes it, or as far towards it. The
// ...Changes questions say whether a press would change anything.
bool SizeStepChanges(VInterface& model, float factor);
void StepSelectedSize(VInterface& model, float factor);
bool TextSizeStepChanges(VInterface& model, int points);
void StepSelectedText(VInterface& model, int points);
// Whether a panel offers the Size arrow of the factor: within the size
// `limit` the arrow keeps to, and where a press would change the selected
// object's size.
bool SizeArrowOffered(bool limit, float factor);
// The Density popup's choice for the selected barcode, whose settings
// `record` holds: taken where its symbol at that density lies in the free
// room about its place (its bars shortened as the fitting shortens them),
// and placed there about its place; else refused with the message of a
// barcode too large for the label over `parent`, the barcode kept as it was
// (false).
bool SetSelectedBarcodeDensity(CWnd* parent, VInterface& model, CBarcodeData& record, int mils);

// Where a new object as large as `wanted` goes: in the free room about
// `touch` (where given), else in the largest free room, as large as that
// room holds up to `wanted` and clear of every object. Empty where no room
// is left.
CRect NewObjectPlace(VInterface& model, CSize wanted, std::optional<CPoint> touch);

// The object just made takes its place as a new object: where it was made
// about `touch` (where given) if it lies there clear of every object, else
// about `touch` in the free room there, else in the largest free room, at
// the largest of its sizes up to the one it was made at that the room
// holds. Where none holds it, it is taken away again and the person is told,
// by its name (false).
bool PlaceNewObject(VInterface& model, VDrawObj& made, std::optional<CPoint> touch);

// Lays every object out on the label as it now is (a new size, a new
// frame), as the fitting answers; where it refuses, the objects that cannot
// fit are named in a message over `parent`, titled `changeTitle` when the
// change has a name of its own (else it is a change of size), nothing is
// changed and the change is to be taken back (false).
bool FitObjectsOntoLabel(CWnd* parent, const CString& changeTitle = {});

// Tells the person, over `parent`, that what they asked for does not fit
// the label: a barcode too large, `names` (each on a line of its own after
// a line break) saying which; otherwise that the label does not fit,
// `names` the texts that do not. A change with a name of its own
// (`changeTitle`) is said under that name.
void SayDoesNotFit(CWnd* parent, bool barcode, const CString& names = CString(), const CString& changeTitle = {});

// Makes `change` of the whole label one step of the label's and, with
// `fit`, brings its objects onto the changed label from where and as large
// as they lay before it (a scale the change gave them with the label is
// taken back; the fitting alone lays them out): the change stands and
// the label's undo history starts afresh; or, when an object cannot be
// fitted, said as FitObjectsOntoLabel says it, the label's objects and
// record are put back as they were (false) and the caller restores the rest
// (printer, view, modified flag).
bool ChangeLabelAndFit(CWnd* parent, VInterface& model, bool fit, const std::function<void()>& change,
                       const CString& changeTitle = {});

}  // namespace ovdialogs
