#pragma once
// PopupPrint: where the user starts printing the current label: how many
// copies, or which label numbers of a label with several items, the mirror
// option, the preview, the advanced settings and, on a printer with a print
// queue, the cancel of the job that is printing. Start Print checks the
// label against the installed supply, puts the current label on the label
// model's print list and keeps the same print state in the settings; the
// caller prints when the popup ends with IDOK:
//
//   PopupPrint popup(this);
//   if (popup.DoModal() == IDOK) DoPrintWithCurrentSettings();
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_edit.h"
#include "ovcontrols/ov_static.h"

class PopupPrint : public OVDialog {
    DECLARE_DYNAMIC(PopupPrint)
public:
    static constexpr UINT kTemplateId = 9235;
    // Control ids.
    enum : int {
        kCopiesLabel = 9283, kPreview = 9279, kMirror = 9280, kCopies = 9282, kTitle = 9291,
        kAdvanced = 9281, kPrintAll = 9284, kFromLabel = 9362, kToLabel = 9363, kFrom = 9364, kTo = 9365,
        kXYCutText = 9537, kXYCutPicture = 9538, kCancelJob = 9554, kSelectLabels = 9285, kRangeBox = 9367,
    };

    explicit PopupPrint(CWnd* parent);
    ~PopupPrint() override;

    // Only the copies field, without preview and mirror; set before DoModal.
    bool CopiesControlsOnly() const { return m_bCopiesControlsOnly; }
    void CopiesControlsOnly(bool only) { m_bCopiesControlsOnly = only; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateControls(bool notify) override;
    // Cancel Current Print Job, shown on a printer with a print queue,
    // enabled while a job prints there.
    void UpdateCancelJob();
    // The popup that stands, or null: the printer's jobs change while it
    // does.
    static PopupPrint* Standing() { return standing_ && standing_->m_hWnd ? standing_ : nullptr; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Reads and checks the fields and the supply, then sets up the print
    // list and the settings' print state; false (nothing set up) when a
    // check failed.
    bool UpdatePrintJobSettings();
    // False, after telling the user, when the label is wider than the
    // printable width, or (on the program types with a length limit)
    // longer than the printable length, by more than 0.05 inch.
    bool CheckLabelAgainstSupply();
    void UpdateXYCutBladeHeightStatus();
    static void BtnHandler(CEThreeStateButton* button, void* user);

private:
    // The range of label numbers is shown, not the copies.
    bool RangeFace() const { return m_bSeveralItems && !m_bCopiesControlsOnly; }

    OVStatic m_CopiesLabel;
    OVThreeStateButton m_Preview;
    OVOKButton m_StartPrint;
    OVCancelButton m_Cancel;
    OVThreeStateCheckboxButton m_Mirror;
    OVEdit m_CopiesEdit;
    OVStaticTitle m_Title;
    OVThreeStateButton m_Advanced;
    OVRadioButton m_PrintAll;
    OVStatic m_FromLabel;
    OVStatic m_ToLabel;
    OVEdit m_FromEdit;
    OVEdit m_ToEdit;
    OVStatic m_XYCutText;
    OVStatic m_XYCutPicture;
    OVThreeStateButton m_CancelJob;
    OVRadioButton m_SelectLabels;
    OVGroupBox m_RangeBox;

    bool m_bSeveralItems = false;
    int m_nCopies = 1;
    int m_nFromLabel = 0;
    int m_nToLabel = 0;
    bool m_bCopiesControlsOnly = false;
    static inline PopupPrint* standing_ = nullptr;
};
