// The European program's start panel.
#include "pipe_marker/panel_edit_ductlabel_data.h"

#include "ovcontrols/doc_type_file.h"
#include "oveditor/get_editor_vinterface.h"
#include "pipe_marker/euro_dlg.h"
#include "renderbase/vinterface.h"

// Lays out the start panel and gives it the title of the current document type. The title is
// fitted to the panel's width, the buttons are made to match and moved down, and the translated
// name replaces the title text if there is one.
IMPLEMENT_DYNAMIC(PanelEditDuctlabelData, pipemarker::MarkerPanel)

namespace {

constexpr int kMoveDown = 6;
constexpr int kTitleMargin = 40;

// The translated name of the label model's document type; empty without one.
CString GetDocTypeName() {
    VInterface* model = GetEditorVInterface();
    const CString path = model ? model->GetDocTypePath() : CString();
    if (path.IsEmpty()) return CString();
    CDocTypeFile docType(path);
    return docType.TranslatedStringOrEmpty(u"Name");
}

// The shift is relative to the present bounds, so each further LayOut call would move the buttons
// down again.
void MoveDown(CEControl& control, int by) {
    CRect bounds = control.Bounds();
    bounds.OffsetRect(0, by);
    control.Bounds(bounds);
}

}  // namespace

PanelEditDuctlabelData::PanelEditDuctlabelData(CEDialog* container)
    : MarkerPanel(kTemplateId, container, CEuroDuctlabelDlg::kTexts) {}

void PanelEditDuctlabelData::LayOut() {
    CRect panel;
    GetClientRect(&panel);
    title_.Width(panel.Width() - kTitleMargin);
    newFile_.Size(open_.Width(), open_.Height());
    for (CEControl* button : {static_cast<CEControl*>(&edit_), static_cast<CEControl*>(&newFile_),
                              static_cast<CEControl*>(&open_)})
        MoveDown(*button, kMoveDown);
    // With no model, no path or no translation, the title keeps the text it has.
    if (const CString name = GetDocTypeName(); !name.IsEmpty()) title_.Text(name);
}
