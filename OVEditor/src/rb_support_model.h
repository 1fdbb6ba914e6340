#pragma once
// What RBSupport's source files share: the running editor's label model and
// main window, and the one-object selection test.
#include "app/cwin_app.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "renderbase/vinterface.h"

namespace oveditor::rb_support {

constexpr int kTextType = 117;

inline VInterface* Model() { return GetEditorVInterface(); }

inline OVEditorMainWnd* MainWindow() { return dynamic_cast<OVEditorMainWnd*>(AfxGetMainWnd()); }

inline bool OneSelected(VInterface* model) { return model && model->GetSelectionCount() == 1; }

// The current label as the user sees it (RBControl::GetLabelSettings):
// inches, a portrait label's width and height exchanged.
struct LabelSettings {
    float width = 0, height = 0;
    int fixedLength = 0, portrait = 0;
};

inline LabelSettings ReadLabelSettings(int sizeFlag) {
    LabelSettings settings;
    unsigned long word = 0;
    RBControl::GetLabelSettings(settings.width, settings.height, settings.fixedLength, settings.portrait, word, 0,
                                nullptr, 0, sizeFlag);
    return settings;
}

}  // namespace oveditor::rb_support
