#pragma once
// PanelEditDuctlabelData: the European program's start panel in the main
// window's controls area. Before a marker exists it offers "Create New
// File" and "Open Saved File"; once one exists, "Edit Label Data". Its
// title is the document type's translated name; the help topic follows
// whether a marker exists.
#include "oveditor/ov_nav_panel.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"

class PanelEditDuctlabelData : public OVNavPanel {
    DECLARE_DYNAMIC(PanelEditDuctlabelData)
public:
    static constexpr UINT kTemplateId = 163;
    static constexpr int kTitleId = 1067;
    static constexpr int kEditId = 1043;
    static constexpr int kNewFileId = 1044;
    static constexpr int kOpenId = 1045;

    explicit PanelEditDuctlabelData(CEDialog* container);

    BOOL OnInitDialog() override;
    void UpdateControls(bool notify) override;
    static void BtnHandler(CEThreeStateButton* button, void* panel);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    OVStaticTitle title_;
    OVThreeStateButton edit_;
    OVThreeStateButton newFile_;
    OVThreeStateButton open_;
};
