#pragma once
// OnLineDlg: the modeless "On Line Status" dialog while a host computer
// prints through the print server: the connection kind, "Communication
// successful." with its icon, and an activity bar that moves one segment at
// the first bar tick after each activity report. The main window makes it
// when a host job starts, marks activity on it and deletes it at the end.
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
    bool m_bStepPending = false;  // activity since the last bar tick
    bool m_bClearBar = false;     // the next step paints the bar grey first

    // The bar as it stands: the next step (1 to 15), the segment the next
    // step paints, its width and whether it paints red.
    int BarStep() const { return m_nStep; }
    int SegmentLeft() const { return m_nSegmentLeft; }
    int StepWidth() const { return m_nStepWidth; }
    bool RedPhase() const { return m_bPhase; }
    bool DataListShown() const { return m_bListShown; }
    // Marks activity (the print server's report), under the bar's lock.
    void MarkActivity();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnToggleData();
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    static constexpr int kSteps = 15;
    void StepBar();
    void UpdateStatus();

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
    CDC* m_pBarDC = nullptr;
    HACCEL m_hAccelerators = nullptr;
    int m_nBarStartLeft = 0;
    int m_nBarStartTop = 0;
    int m_nStatus = -5;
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
