#pragma once
// How the editor's screen parts reach the label model: through the
// program's main window, whose label-view control holds it.
class VInterface;

namespace oveditor {

// The label model of the program's main window; null without a main
// window or without a label view.
VInterface* EditorLabelModel();

}  // namespace oveditor
