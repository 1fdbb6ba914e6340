#pragma once
// CEDialog: a dialog from a template that carries the control interface:
// its background colour and picture, and the control handler that the
// controls on it call through InvokeControlHandler. CEPopup is the modal
// popup with an outline; CEMainWnd the full-screen main dialog of a
// program, which also keeps the keyboard accelerators.
//
//   class CMyPopup : public CEPopup {
//       bool DoControlHandler(CEControl* control, int code) override {
//           if (control->Window()->GetDlgCtrlID() == IDC_DENSITY) { ...; return true; }
//           return CEPopup::DoControlHandler(control, code);
//       }
//   };
#include <vector>

#include "app/cdialog.h"
#include "widgetset/ce_control.h"

class CEDialog : public CDialog, public CEControl {
    DECLARE_DYNAMIC(CEDialog)
public:
    CEDialog() = default;
    CEDialog(UINT templateId, CWnd* parent);
    ~CEDialog() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Brings every control up to date with the dialog's data; `notify`:
    // handlers may run.
    virtual void UpdateControls(bool notify);
    // A control of this dialog hands over an event (a touch, a selection);
    // true when handled.
    virtual bool DoControlHandler(CEControl* control, int code);
    // A chance to take input-method messages before anything else; true
    // when taken.
    virtual BOOL InterceptIMEMessage(MSG* msg);
    // Ends a modal dialog with `code`; destroys a modeless one.
    virtual void EndThisDialog(int code);

    void Draw(HDC dc) override;

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM);
    afx_msg LRESULT OnControlHandler(WPARAM code, LPARAM control);
    afx_msg LRESULT OnResetFocus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    bool modal_ = false;

public:
    INT_PTR DoModal() override;
};

class CEPopup : public CEDialog {
    DECLARE_DYNAMIC(CEPopup)
public:
    CEPopup(UINT templateId, CWnd* parent);
    BOOL OnInitDialog() override;
};

class CEMainWnd : public CEDialog {
    DECLARE_DYNAMIC(CEMainWnd)
public:
    using AcceleratorFn = void (*)();

    // `fullScreen`: the dialog covers the whole screen once initialised.
    CEMainWnd(UINT templateId, bool fullScreen, CWnd* parent);

    BOOL OnInitDialog() override;
    // Covers the screen (true) or returns to the template's size.
    void FullScreen(bool full);
    bool IsFullScreen() const { return fullScreen_; }
    BOOL PreTranslateMessage(MSG* msg) override;

    // A key press of `virtualKey` with `modifier` (0, or VK_CONTROL held)
    // calls `fn`; a later entry for the same keys replaces an earlier one.
    void AddAccelerator(UINT virtualKey, UINT modifier, AcceleratorFn fn);
    void ClearAccelerators();
    // Runs the accelerator of a key press; true when one ran.
    virtual bool DoAccelerator(MSG* msg);
    // The keys the main window handles itself before the focus window sees
    // them; true when taken. By default none (Escape and Return never close
    // the main window, whatever this answers).
    virtual bool InterceptCharMsg(MSG* msg);
    // Touch calibration: the screen needs none, so the settings always exist
    // and aligning does nothing.
    virtual void DoAlignment();
    bool AlignmentSettingsExist() const { return true; }

private:
    struct Accelerator {
        UINT virtualKey;
        UINT modifier;
        AcceleratorFn fn;
    };
    std::vector<Accelerator> accelerators_;
    bool fullScreenAtStart_;
    bool fullScreen_ = false;
    CRect templateRect_;
};
