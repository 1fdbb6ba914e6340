#pragma once
// OVIMEAwareDialog: the base of every popup whose edits take pinyin input.
// Where the system has the input method and the popup has an edit, an
// input-method button appears at its top right; the button or Ctrl+Space
// switches the input method, the popup's own pinyin window then takes the
// keys, and the characters it commits are typed into the edit that has (or
// last had) the focus. Elsewhere it is an ordinary OVDialog.
//
//   class PopupName : public OVIMEAwareDialog {
//       bool EditControlIsIMEEligible(CWnd* edit) override { return edit->GetDlgCtrlID() == IDC_NAME; }
//   };
#include <memory>

#include "ovcontrols/ov_dialog.h"

class CEThreeStateButton;
class OVCheckBox;
class PopupChineseIME;

class OVIMEAwareDialog : public OVDialog {
    DECLARE_DYNAMIC(OVIMEAwareDialog)
public:
    static constexpr int kIMEButtonId = 9133;

    OVIMEAwareDialog(UINT dialogId, CWnd* parent);
    // Switching the input method off here switches it off in the main
    // window too; switching it on never does.
    ~OVIMEAwareDialog() override;

    BOOL OnInitDialog() override;
    BOOL InterceptIMEMessage(MSG* msg) override;
    static void IMEBtnHandler(CEThreeStateButton* button, void* user);

    bool IMEOn() const { return m_bIMEOn; }
    OVCheckBox* IMEButton() const { return m_pIMEButton.get(); }
    PopupChineseIME* IMEPopup() const { return m_pIMEPopup.get(); }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void ToggleIME();
    // Places the pinyin window at the focused edit.
    void SetIMEPosition();
    // Whether the edit takes pinyin input; any edit by default.
    virtual bool EditControlIsIMEEligible(CWnd* edit);
    // For popups whose edits are hidden: no input-method button, no input.
    void HideIMEButton();
    // Committed characters go to the edit that last had the focus.
    void ForgetFocusedEdit() { m_hFocusedEdit = nullptr; }

    afx_msg void OnEditCtlSetFocus(UINT id);
    afx_msg void OnEditCtlKillFocus(UINT id);
    afx_msg LRESULT OnSendCharMessage(WPARAM character, LPARAM data);
    afx_msg LRESULT OnIMEVisiblityChange(WPARAM visible, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<PopupChineseIME> m_pIMEPopup;
    bool m_bIMEOn = false;
    bool m_bEligible = false;
    bool m_bHasEdit = false;
    bool m_bFirstFocus = true;
    std::unique_ptr<OVCheckBox> m_pIMEButton;
    HWND m_hLastEdit = nullptr;
    HWND m_hFocusedEdit = nullptr;
};
