#pragma once
// RBSupport: questions and actions on the label of the running editor,
// for every editor module. Each works on the label model that the main
// window's label-view control holds (GetEditorVInterface) and does nothing,
// or answers the neutral value, when there is none.
class RBSupport {
public:
    virtual ~RBSupport() = default;

    // The editor's preferences for the label model.
    static void SetDefaultOrviaPreferences();
    // The text defaults of new text objects.
    static void InitializeDefaultTextSettings();
};
