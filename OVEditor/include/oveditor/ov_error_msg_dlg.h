#pragma once
// OVErrorMsgDlg: the one message dialog of the editor programs. Built from
// a firmware error number it shows the printer model's catalogue entry,
// takes over the printer's events while open and closes by itself when the
// printer is ready again; built from a title and a text it asks the user.
// Only one is on screen at a time: a second returns IDCANCEL unseen.
//
//   OVErrorMsgDlg ask(this, 9218u, 9216u, OVErrorMsgDlg::kYesNo, OVErrorMsgDlg::eIconWarning);
//   if (ask.DoModal() == IDYES) ...
//   OVErrorMsgDlg error(80, this);        // a firmware error
//   error.DoModal();
#include <memory>

#include "app/cstring.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"

class CErrMsgInfo;
class CEThreeStateButton;

class OVErrorMsgDlg : public OVDialog {
    DECLARE_DYNAMIC(OVErrorMsgDlg)
public:
    static constexpr UINT kTemplateId = 9234;
    // Icons left of the title; any other value shows none.
    enum OVErrorMsgIcon_t { eIconNone = 0, eIconError = 1, eIconWarning = 2, eIconInfo = 3, eIconStop = 4 };
    // Button sets; the result is the id of the button pressed (IDOK 1,
    // IDCANCEL 2, IDYES 6, IDNO 7).
    static constexpr int kOK = 0;
    static constexpr int kOKCancel = 1;
    static constexpr int kYesNoCancel = 3;
    static constexpr int kYesNo = 4;
    // "File Error": the title over a file that cannot be opened or saved.
    static constexpr UINT kFileErrorTitle = 9391;

    // A firmware error.
    OVErrorMsgDlg(int errorNumber, CWnd* parent);
    // A prompt.
    OVErrorMsgDlg(CWnd* parent, const CString& title, const CString& text, int buttons, OVErrorMsgIcon_t icon);
    OVErrorMsgDlg(CWnd* parent, UINT titleId, UINT textId, int buttons, OVErrorMsgIcon_t icon);
    // A prompt whose buttons carry these captions (string ids): OK and
    // Cancel, Yes No and Cancel, or Yes and No by the button set.
    OVErrorMsgDlg(CWnd* parent, const CString& title, const CString& text, UINT caption1, UINT caption2,
                  UINT caption3, int buttons, OVErrorMsgIcon_t icon);
    ~OVErrorMsgDlg() override;

    BOOL OnInitDialog() override;
    // IDCANCEL at once while another message dialog is on screen.
    INT_PTR DoModal() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    bool PrintJobWasCancelledByFirmware() const { return m_bPrintJobWasCancelledByFirmware; }
    void PrintJobWasCancelledByFirmware(bool cancelled) { m_bPrintJobWasCancelledByFirmware = cancelled; }
    void InitGenericDlgVariables(const CString& title, const CString& text, int buttons, OVErrorMsgIcon_t icon);
    // The animation; it plays only in a dialog built from an error number.
    void SetBitmaps(const UINT* frames, UINT count, int stepMs);
    // False when the printer queues its jobs, else `cancels`.
    static bool PrinterCancelsPrintJobOnError(bool cancels);
    // The name of the label model's spot colour of that value, else "?".
    static CString GetColorString(COLORREF colour);
    // The colour the job needs, and the installed ribbon's; a colour
    // without a name is named by its components ("R255, G0, B0").
    static void GetRequiredColorData(CString& name, COLORREF& colour);
    static void GetReportedColorData(CString& name, COLORREF& colour);
    static void BtnHandler(CEThreeStateButton* button, void* dialog);
    // "File Error" with the reason (the label model's, as it says it) and OK.
    static void ShowFileError(CWnd* parent, const CString& reason);

    // A message dialog is on screen.
    static bool m_sbErrorIsAlreadyDisplayed;
    // An error dialog has suspended the print server.
    static bool m_sbPrintServerSuspend;

    // What the dialog shows, for tests and derived dialogs.
    const CString& TitleText() const { return m_sTitle; }
    const CString& MessageText() const { return m_sText; }
    int ButtonSet() const { return m_nButtons; }
    int CatalogueMode() const { return m_nMode; }
    OVErrorMsgIcon_t Icon() const { return m_eIcon; }
    UINT FrameCount() const { return m_nFrameCount; }
    UINT CurrentFrame() const { return m_nFrameCount ? m_pFrames[m_nCurrentFrame] : 0; }
    int AnimationStep() const { return m_nAnimationStep; }

    // Control ids of template 9234.
    static constexpr int kTitleId = 9244;
    static constexpr int kIconId = 9256;
    static constexpr int kTextId = 9237;
    static constexpr int kPictureId = 9257;
    static constexpr int kNumberId = 9238;
    static constexpr int kProgressId = 9243;
    static constexpr int kFirstSwatchId = 9526;
    static constexpr int kSecondSwatchId = 9527;
    static constexpr int kYesId = 6;
    static constexpr int kNoId = 7;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    bool PictureIsVisible() const { return m_pFrames && m_nFrameCount != 0; }

    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnPrinterMessage(WPARAM event, LPARAM);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void InitMemberVariables();
    // Title, text, icon, mode and animation of the error number.
    void GetDlgTitleAndErrMsg();
    void ApplyComputedText();
    void SuspendServerForHostJob();
    // OnInitDialog's steps.
    void PrepareControls();
    void LayOutPrompt();
    void LayOutPrinterError();
    void AddColourSwatches();
    void SetButtonPositionsAndVisibility();
    void SetErrorIcon();
    void SetTextAndPictureSizes();
    void ShowFrame();
    void AdvanceProgressControl();
    void CreateAndPositionColorButton(COLORREF first, COLORREF second, bool two);
    void ApplyCaptions();
    // The main window prints (itself or for a host).
    static bool MainWindowPrints();

    OVStaticTitle m_Title;
    OVStatic m_Icon;
    OVStatic m_Message;
    OVStatic m_Picture;
    OVStatic m_Number;
    OVStatic m_Progress;
    OVOKButton m_OK;
    OVThreeStateButton m_Yes;
    OVThreeStateButton m_No;
    OVCancelButton m_Cancel;
    std::unique_ptr<OVColorButton> m_pSwatch1;
    std::unique_ptr<OVColorButton> m_pSwatch2;

    std::unique_ptr<CErrMsgInfo> m_pErrMsgInfo;
    UINT_PTR m_nProgressTimer = 0;
    UINT_PTR m_nAnimationTimer = 0;
    int m_nMode = 0;
    int m_nErrorNumber = -1;
    bool m_bPrinterReady = false;
    bool m_bPrintJobWasCancelledByFirmware = false;
    bool m_bCatalogueDialog = false;
    bool m_bShowNumber = false;
    int m_nProgressX = 0;
    int m_nButtons = kOK;
    UINT m_nFrameCount = 0;
    const UINT* m_pFrames = nullptr;
    UINT m_nCurrentFrame = 0;
    HWND m_hSavedMessagingWindow = nullptr;
    bool m_bTookOverEvents = false;
    CString m_sTitle;
    CString m_sText;
    UINT m_nCaptions[3] = {};
    bool m_bUseCaptions = false;
    bool m_bCancelledWhilePrinting = false;
    OVErrorMsgIcon_t m_eIcon = eIconNone;
    int m_nAnimationStep = 850;
};
