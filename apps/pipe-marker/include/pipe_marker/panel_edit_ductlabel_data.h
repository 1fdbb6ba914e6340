#pragma once
// PanelEditDuctlabelData: the European program's start panel in the main
// window's controls area. Before a marker exists it offers "Create New
// File" and "Open Saved File"; once one exists, "Edit Label Data". Its
// title is the document type's translated name.
#include "pipe_marker/marker_panel.h"

class PanelEditDuctlabelData : public pipemarker::MarkerPanel {
    DECLARE_DYNAMIC(PanelEditDuctlabelData)
public:
    static constexpr UINT kTemplateId = 163;

    explicit PanelEditDuctlabelData(CEDialog* container);

protected:
    void LayOut() override;
};
