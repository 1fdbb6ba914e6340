#pragma once
// Dialogs built from templates of the module chain: DoModal runs one in a
// modal loop over its disabled owner and returns its end code; Create makes
// a modeless one. Each template control becomes a plain child window of its
// kind; DDX_Control attaches a C++ control object to one.
//
//   class CPasswordDlg : public CDialog {
//   public:
//       CPasswordDlg() : CDialog(9013) {}
//       CString m_password;
//       void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 1001, m_password); }
//   };
//   CPasswordDlg dlg;
//   if (dlg.DoModal() == IDOK) Use(dlg.m_password);
#include "app/cwnd.h"

namespace app {
struct DialogTemplate;
}

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // The end code (IDOK, IDCANCEL or the one given to EndDialog); -1 when
    // the template cannot be found or the dialog cannot be made.
    virtual INT_PTR DoModal();
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // A modeless dialog from a template record rather than an id.
    BOOL CreateIndirect(const app::DialogTemplate& dialog, CWnd* parent = nullptr);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);
    void GotoDlgCtrl(CWnd* control);
    BOOL PreTranslateMessage(MSG* msg) override;

    // The template the dialog was made from (0 for one made from a record).
    UINT TemplateId() const { return templateId_; }

    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    // Runs the dialog modally from a template record.
    INT_PTR DoModalIndirect(const app::DialogTemplate& dialog);
    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // Makes the window and its controls and runs WM_INITDIALOG.
    bool Build(const app::DialogTemplate& dialog, CWnd* parent);

    UINT templateId_ = 0;
    int endCode_ = 0;
};
