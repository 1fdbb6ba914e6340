// The duct-label program's main window and its edit panel.
#include "pipe_marker/duct_dlg.h"

#include "oveditor/ov_container_controls.h"

// Ties the duct-label texts to the shared main window: one text table serves both the window and
// the edit panel that MakePanel builds, so the two show the same wording.
IMPLEMENT_DYNAMIC(CDuctlabelDlg, pipemarker::PipeMarkerMainWnd)
IMPLEMENT_DYNAMIC(ductlabel::PanelEditDuctlabelData, pipemarker::MarkerPanel)

const pipemarker::PipeMarkerWindowTexts CDuctlabelDlg::kTexts{
    .languageLibrary = u"ductlabel.dll",
    .programName = kProgramName,
    .editLabelDataText = kEditLabelDataText,
    .startingHeader = kStartingHeader,
    .startingBody = kStartingBody,
    .editingHeader = kEditingHeader,
    .editingBody = kEditingBody,
    .reloadsLanguage = false,
};

namespace ductlabel {

PanelEditDuctlabelData::PanelEditDuctlabelData(CEDialog* container)
    : MarkerPanel(kTemplateId, container, CDuctlabelDlg::kTexts) {}

}  // namespace ductlabel

CDuctlabelDlg::CDuctlabelDlg() : PipeMarkerMainWnd(kTexts) {}

CDuctlabelDlg::~CDuctlabelDlg() = default;

OVNavPanel* CDuctlabelDlg::MakePanel(OVContainerControls& controls) {
    // The panel is handed over as a raw pointer; nothing in this class keeps or deletes it.
    return new ductlabel::PanelEditDuctlabelData(&controls);
}
