#pragma once
// PanelPreview: the control panel of the print preview. The print popup
// has put the current label into the label model's print list with its
// first and last label numbers (the print state of the settings); this
// panel has the model compose that job, shows one composed label at a time
// in the label panel's preview control, pages through the labels, and
// either returns to editing (Cancel) or prints (Start Print).
//
//   auto* panel = new PanelPreview(PanelPreview::kTemplateId, controls, 0);
//   panel->Create(PanelPreview::kTemplateId, controls);   // the preview shows
//   panel->Visible(true);
#include "oveditor/ov_nav_panel.h"

class PanelPreview : public OVNavPanel {
    DECLARE_DYNAMIC(PanelPreview)
public:
    static constexpr UINT kTemplateId = 9368;
    static constexpr int kPreviousId = 9391;
    static constexpr int kNextId = 9392;
    static constexpr int kTitleId = 9291;
    static constexpr int kCounterId = 9292;

    PanelPreview(UINT dialogId, CEDialog* parent, int placeholderId);
    // Ends the preview first, so that the main window is never left in it.
    ~PanelPreview() override;

    void OnSetActive() override;
    void OnKillActive() override;
    void UpdateControls(bool notify) override;
    static void BtnHandler(CEThreeStateButton* button, void* panel);
    // Back to editing: the label view instead of the preview, the whole
    // label in view.
    void EndPreview();
    // The label shown, 1 for the first label of the job.
    int CurrentLabelNum() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Composes the job and shows the current label's page.
    void DisplayCurrentPage();

private:
    OVThreeStateButton m_Previous;
    OVThreeStateButton m_Next;
    OVStatic m_Title;
    OVCancelButton m_Cancel;
    OVOKButton m_StartPrint;
    OVStaticHeader m_Counter;
    // In the job's numbering, first to last label number.
    int m_nCurrentLabel = -1;
    CString m_sCounterFormat;
};
