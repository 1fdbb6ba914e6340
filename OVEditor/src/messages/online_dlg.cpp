#include "oveditor/online_dlg.h"

#include "app/cdata_exchange.h"
#include "app/cpaint_dc.h"
#include "app/module_chain.h"
#include "oveditor/oveditor_module.h"
#include "print_support.h"

BEGIN_MESSAGE_MAP(OnLineDlg, OVDialog)
    ON_COMMAND(OnLineDlg::kDataButton, &OnLineDlg::OnToggleData)
    ON_COMMAND(OnLineDlg::kToggleDataCommand, &OnLineDlg::OnToggleData)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(OnLineDlg, OVDialog)

namespace {

constexpr UINT kUsb = 9170, kZnv = 9339, kSuccessful = 9174, kFailed = 9171;
constexpr int kStatusNone = -5, kStatusShown = 2, kStatusFailed = 3;
const CSize kIconSize{36, 34};

}  // namespace

OnLineDlg::OnLineDlg(CWnd* parent)
    : OVDialog(kTemplateId, parent), m_hMainWindow(parent ? parent->GetSafeHwnd() : nullptr) {
    // The editor beneath stays in use: what the person taps or types while
    // a host's job runs, or while the dialog stays after it, acts there at
    // once.
    DisableParentOnPopup(false);
    Create(kTemplateId, parent);
}

OnLineDlg::~OnLineDlg() {
    for (UINT_PTR* timer : {&m_nStatusTimer, &m_nBarTimer, &m_nCloseTimer}) StopTimer(*timer);
    if (m_hAccelerators) DestroyAcceleratorTable(m_hAccelerators);
    if (m_hWnd) DestroyWindow();
}

void OnLineDlg::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, IDCANCEL, m_Cancel);
    DDX_Control(dx, kDataButton, m_ShowData);
    DDX_Control(dx, kDataList, m_DataList);
    DDX_Control(dx, kConnectionLabel, m_ConnectionLabel);
    DDX_Control(dx, kConnectionText, m_ConnectionText);
    DDX_Control(dx, kStatusText, m_StatusText);
    DDX_Control(dx, kTitle, m_Title);
    DDX_Control(dx, kBar, m_Bar);
    DDX_Control(dx, kIconA, m_IconA);
    DDX_Control(dx, kIconSuccess, m_IconSuccess);
    DDX_Control(dx, kIconB, m_IconB);
}

BOOL OnLineDlg::OnInitDialog() {
    OVDialog::OnInitDialog();
    for (const auto& [icon, picture] : {std::pair{&m_IconA, 5188u}, {&m_IconSuccess, 5187u}, {&m_IconB, 5189u}}) {
        icon->BackgroundImage(picture);
        icon->Size(kIconSize.cx, kIconSize.cy);
    }
    m_hAccelerators = LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(kAcceleratorTable));
    m_DataList.ShowWindow(SW_HIDE);
    m_Cancel.ShowWindow(SW_HIDE);
    // Empty, the status would stand as a bar without a word until it comes.
    m_StatusText.Visible(false);
    m_ConnectionText.Text(oveditor::print::Text(m_bZnvConnection ? kZnv : kUsb));

    // The bar's empty look is grey, so that both colours of its segments
    // show on it.
    m_Bar.BackColor(kGrey);
    CRect bar;
    m_Bar.GetClientRect(&bar);
    m_nStepWidth = (bar.right - bar.left) / kSteps + 1;
    m_nBarTop = bar.top;
    m_nBarBottom = bar.bottom;
    m_nBarStartLeft = bar.left;
    m_nBarStartTop = bar.top;
    m_nSegmentLeft = bar.left;
    m_nSegmentRight = bar.left + m_nStepWidth;

    m_ShowData.ShowWindow(SW_HIDE);
    if (!m_nBarTimer) m_nBarTimer = SetTimer(kBarTimerId, kBarTimerMs);
    // Over a popup the person has open the status keeps to the screen's top
    // left corner: a popup's buttons stand to the right and below (the print
    // popup's Cancel Current Print Job, the way to stop the job, among them),
    // and a tap on them stays theirs.
    const HWND popup = ::GetActiveWindow();
    if (popup && popup != m_hMainWindow && popup != m_hWnd)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

BOOL OnLineDlg::PreTranslateMessage(MSG* msg) {
    if (m_hAccelerators && TranslateAccelerator(m_hWnd, m_hAccelerators, msg)) return TRUE;
    return CEDialog::PreTranslateMessage(msg);
}

void OnLineDlg::MarkActivity() {
    std::lock_guard hold(m_StepLock);
    ++m_nStepsPending;
    ++m_nActivityReports;
}

int OnLineDlg::ActivityReports() {
    std::lock_guard hold(m_StepLock);
    return m_nActivityReports;
}

void OnLineDlg::JobEnded() {
    if (m_nStatusTimer) {
        StopTimer(m_nStatusTimer);
        UpdateStatus();
    }
    if (!m_nCloseTimer) m_nCloseTimer = SetTimer(kCloseTimerId, kCloseAfterMs);
}

void OnLineDlg::StayOpen() {
    StopTimer(m_nCloseTimer);
    m_bStoodLongEnough = false;
}

void OnLineDlg::StopTimer(UINT_PTR& timer) {
    if (!timer) return;
    KillTimer(timer);
    timer = 0;
}

void OnLineDlg::StepBar() {
    if (m_nStep == kSteps) {
        m_nStep = 1;
        m_bPhase = !m_bPhase;
    }
    // Drawn through a context taken for this step: it reaches only what of
    // the bar shows now, never a window that has come over the dialog since.
    if (CDC* dc = m_Bar.m_hWnd ? m_Bar.GetDC() : nullptr) {
        const CRect segment(m_nSegmentLeft, m_nBarTop, m_nSegmentRight, m_nBarBottom);
        dc->FillSolidRect(&segment, m_bPhase ? kRed : kBlue);
        m_Bar.ReleaseDC(dc);
    }
    m_nSegmentLeft += m_nStepWidth;
    m_nSegmentRight += m_nStepWidth;
    if (m_nStep == kSteps - 1) {
        m_nSegmentLeft = m_nBarStartLeft;
        m_nSegmentRight = m_nBarStartLeft + m_nStepWidth;
    }
    ++m_nStep;
}

void OnLineDlg::UpdateStatus() { ShowStatus(m_IconSuccess, kSuccessful, kStatusShown); }

void OnLineDlg::JobIncomplete() {
    StopTimer(m_nStatusTimer);
    // A success said before the data broke off is taken back.
    if (m_nStatus == kStatusShown) m_nStatus = kStatusNone;
    ShowStatus(m_IconA, kFailed, kStatusFailed);
}

void OnLineDlg::ShowStatus(OVStatic& icon, UINT text, int status) {
    if (m_nStatus != kStatusNone) return;
    m_nStatus = status;
    for (OVStatic* each : {&m_IconA, &m_IconSuccess, &m_IconB}) each->Visible(false);
    m_StatusText.Text(oveditor::print::Text(text));
    m_StatusText.Visible(true);
    icon.Visible(true);
}

void OnLineDlg::OnTimer(UINT_PTR id) {
    std::lock_guard hold(m_StepLock);
    if (m_nStatusTimer && id == m_nStatusTimer) {
        UpdateStatus();
    } else if (m_nBarTimer && id == m_nBarTimer && m_nStepsPending > 0) {
        StepBar();
        --m_nStepsPending;
    } else if (m_nCloseTimer && id == m_nCloseTimer) {
        StopTimer(m_nCloseTimer);  // asked once
        m_bStoodLongEnough = true;
        ::PostMessage(m_hMainWindow, oveditor::g_uThreadMessage, kStoodLongEnoughCode, 0);
    }
}

void OnLineDlg::OnPaint() {
    CPaintDC dc(this);
    if (m_bListShown) return;
    // The bar paints itself after this dialog; what the step draws on it
    // must come after that paint, not be wiped by it.
    m_Bar.UpdateWindow();
    StepBar();
}

BOOL OnLineDlg::OnEraseBkgnd(CDC* dc) {
    OVDialog::OnEraseBkgnd(dc);
    return FALSE;
}

void OnLineDlg::OnToggleData() {
    m_bListShown = !m_bListShown;
    m_bListFlag = !m_bListFlag;
    if (m_bListShown) {
        m_DataList.ShowWindow(SW_SHOW);
    } else {
        m_DataList.ResetContent();
        m_DataList.ShowWindow(SW_HIDE);
    }
}
