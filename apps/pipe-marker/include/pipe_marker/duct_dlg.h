#pragma once
// CDuctlabelDlg: the duct-label program's main window, a pipe-marker main
// window (PipeMarkerMainWnd) with the edit panel (162) in its controls
// area. Its status bar shows "Label %d of %d".
#include "pipe_marker/marker_panel.h"
#include "pipe_marker/pipe_marker_main_wnd.h"

namespace ductlabel {

// The edit panel: "Create New File" and "Open Saved File" before a marker
// exists, "Edit Pipe Marker Data" once one does.
class PanelEditDuctlabelData : public pipemarker::MarkerPanel {
    DECLARE_DYNAMIC(PanelEditDuctlabelData)
public:
    static constexpr UINT kTemplateId = 162;

    explicit PanelEditDuctlabelData(CEDialog* container);
};

}  // namespace ductlabel

class CDuctlabelDlg : public pipemarker::PipeMarkerMainWnd {
    DECLARE_DYNAMIC(CDuctlabelDlg)
public:
    static constexpr UINT kProgramName = 117;
    static constexpr UINT kEditLabelDataText = 120;
    static constexpr int kStartingHeader = 118, kStartingBody = 119;
    static constexpr int kEditingHeader = 121, kEditingBody = 122;
    static const pipemarker::PipeMarkerWindowTexts kTexts;

    CDuctlabelDlg();
    ~CDuctlabelDlg() override;

    ductlabel::PanelEditDuctlabelData* EditPanel() const {
        return static_cast<ductlabel::PanelEditDuctlabelData*>(Panel());
    }

protected:
    OVNavPanel* MakePanel(OVContainerControls& controls) override;
    UINT PanelTemplateId() const override { return ductlabel::PanelEditDuctlabelData::kTemplateId; }
};
