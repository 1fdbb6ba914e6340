#pragma once
// Measures of the current label that the label-size and frame popups share:
// the display unit, the size tolerance, the media width across the web and
// the label frame widths. Each reads the running editor's label model and
// answers a neutral value without one.
#include "app/crect.h"

class VInterface;
class OVMainWnd;

namespace ovdialogs {

// The running editor's main window and its label model (null without).
OVMainWnd* EditorWindow();
VInterface* EditorModel();

// 25.4 when the label model shows millimetres, else 1.
float DisplayScale();
// How far two sizes in the display unit may differ and still be equal:
// 0.0254 mm or 0.001 inch.
float SizeTolerance();
// The media width across the web in inches: the label's page size across
// the web less the printer's two margins across it.
float CrossWebPageSize();

// The area of the current label that the printer can print, in label-model
// units: the label less the printer's unprintable margins and the
// settings' label margin.
CRect PrintableLabelArea();

// Whether the selected object may be stretched (sized in one direction):
// not turned, not a circle, square, "not" sign or exported object, and not
// a text that is cut out.
bool CanStretchSelectedObject();

// The label frame widths in label-model units: the nominal widths 5, 10
// and 20 scaled to the label's height (a 4-inch label takes them as they
// are), rounded half away from zero.
int NarrowLabelFrameWidth();
int MediumLabelFrameWidth();
int WideLabelFrameWidth();

}  // namespace ovdialogs
