#pragma once
// OnLineDlg: the modeless "On Line Status" dialog while a host computer
// prints through the print server: the connection kind, "Communication
// successful." with its icon, and an activity bar that moves one segment a
// bar tick for each activity report (a page that arrived). The main window
// makes it when a host job starts and marks activity on it. At the job's end
// it stays a while to be read, with its status shown, and then asks the
// main window to delete it; a job that starts meanwhile keeps it.
// A job whose data ended early is said to have failed instead.
// Ctrl+Shift+V shows or hides an (empty) data list.
#include <mutex>

#include "app/accelerators.h"
#include "app/controls.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"

class OnLineDlg : public OVDialog {
    DECLARE_DYNAMIC(OnLineDlg)
public:
    static constexpr UINT kTemplateId = 9233;
    static constexpr UINT kAcceleratorTable = 9231;
    static constexpr UINT kToggleDataCommand = 32771;
    static constexpr UINT_PTR kStatusTimerId = 2;
    static constexpr UINT kStatusTimerMs = 2000;
    static constexpr UINT_PTR kBarTimerId = 3;
    static constexpr UINT kBarTimerMs = 150;
    // How long the dialog stays after its job's end: as long as the status
    // takes to come after a start, so that a job that ends sooner is shown
    // no shorter.
    static constexpr UINT_PTR kCloseTimerId = 4;
    static constexpr UINT kCloseAfterMs = kStatusTimerMs;
    // The code (in wParam of the print server's message) the dialog posts
    // to its parent when it has stood long enough after its job's end.
    static constexpr int kStoodLongEnoughCode = 0x10;
    enum : int {
        kConnectionText = 9240, kStatusText = 9241, kBar = 9239, kIconA = 9242, kIconSuccess = 9245,
        kIconB = 9246, kDataList = 9235, kDataButton = 9236, kTitle = 9291, kConnectionLabel = 9348,
    };
    static constexpr COLORREF kRed = 0x291B9F;
    static constexpr COLORREF kBlue = 0x835000;
    static constexpr COLORREF kGrey = 0xC0C0C0;

    // Makes the window at once (OnInitDialog runs inside).
    explicit OnLineDlg(CWnd* parent);
    ~OnLineDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Set by the main window.
    bool m_bZnvConnection = false;
    UINT_PTR m_nStatusTimer = 0;

    // The bar as it stands: the next step (1 to 15), the segment the next
    // step paints, its width and whether it paints red.
    int BarStep() const { return m_nStep; }
    int SegmentLeft() const { return m_nSegmentLeft; }
    int StepWidth() const { return m_nStepWidth; }
    bool RedPhase() const { return m_bPhase; }
    bool DataListShown() const { return m_bListShown; }
    // Marks activity (the print server's report), under the bar's lock.
    void MarkActivity();
    // The activity reports marked so far (the bar shows them a tick apart).
    int ActivityReports();
    // The host job ended: the status is shown (when the job started with
    // it) and the dialog stays kCloseAfterMs before it asks to go.
    void JobEnded();
    // A host job's data ended before the job did: the status says that
    // the communication failed, never that it succeeded, for as long as
    // the dialog stands.
    void JobIncomplete();
    // Stops the count towards closing: a host job started while the dialog
    // stays after the last.
    void StayOpen();
    // Once it has stood kCloseAfterMs after JobEnded, until StayOpen.
    bool StoodLongEnough() const { return m_bStoodLongEnough; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnToggleData();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    static constexpr int kSteps = 15;
    void StepBar();
    void StopTimer(UINT_PTR& timer);
    void UpdateStatus();
    // Shows the one status icon and the text, once: a status shown stays.
    void ShowStatus(OVStatic& icon, UINT text, int status);

    CButton m_Cancel;
    CButton m_ShowData;
    CListBox m_DataList;
    bool m_bListShown = false;
    bool m_bListFlag = false;
    int m_nStep = 1;
    int m_nStepWidth = 0;
    int m_nBarTop = 0;
    int m_nBarBottom = 0;
    int m_nSegmentLeft = 0;
    int m_nSegmentRight = 0;
    bool m_bPhase = true;
    UINT_PTR m_nBarTimer = 0;
    const HWND m_hMainWindow;  // asked to delete the dialog
    UINT_PTR m_nCloseTimer = 0;
    bool m_bStoodLongEnough = false;
    int m_nStepsPending = 0;  // activity reports the bar has not shown yet (under m_StepLock)
    int m_nActivityReports = 0;  // under m_StepLock
    HACCEL m_hAccelerators = nullptr;
    int m_nBarStartLeft = 0;
    int m_nBarStartTop = 0;
    int m_nStatus = -5;  // 2 once success is shown, 3 once failure
    std::mutex m_StepLock;
    OVStatic m_ConnectionLabel;
    OVStatic m_ConnectionText;
    OVStatic m_StatusText;
    OVStaticTitle m_Title;
    OVStatic m_Bar;
    OVStatic m_IconA;
    OVStatic m_IconSuccess;
    OVStatic m_IconB;
};
