#pragma once
// How every part of the library reaches the label model: through the
// program's main window, whose label-view control holds it.
#include "app/cstring.h"

class VInterface;

namespace ovcontrols {

// The label model of the program's main window; null without a main
// window or without a label view.
VInterface* LabelModel();

// The label model's language; empty without a label model.
CString LabelModelLanguage();

}  // namespace ovcontrols
