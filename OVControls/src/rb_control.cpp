/*
 * Hosts the label model's view inside a static control. The control owns the print interface, the
 * model and a child frame window; Initialize creates the frame, and the frame's creation message
 * hands the view its client area. Later size changes resize the frame to fill the control.
 * GetLabelSettings is separate from this and reads the label's size from the shared label model.
 */
#include "ovcontrols/rb_control.h"

#include "app/cwin_app.h"
#include "hostlayer/ce_resizer.h"
#include "inkbase/vprint_interface.h"
#include "label_model.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/system_settings.h"
#include "renderbase/vinterface.h"

namespace {

// The largest object, inches.
constexpr double kMaxDrawObjectSize = 120.0;
constexpr float kMillimetresPerInch = 25.4f;

}  // namespace

BEGIN_MESSAGE_MAP(RBControl, CEStatic)
    ON_WM_SIZE()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(RBControl, CEStatic)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

CMainFrame::CMainFrame(RBControl* owner, VInterface* model) : m_pInterface(model), m_pOwner(owner) {
    // Used without a test, so the frame must be given a model that is not null.
    m_pInterface->CreateNewPrinterObj(CString());
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) { return CFrameWnd::PreCreateWindow(cs); }

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    // Reparenting comes before the client area is read, so the view is set up with the frame
    // already inside its owner.
    if (m_pOwner) SetParent(m_pOwner);
    CRect client;
    GetClientRect(&client);
    if (m_pInterface) m_pInterface->SetupView(client.left, client.top, client.right, client.bottom, this, true);
    return 0;
}

RBControl::RBControl()
    : m_pPrintInterface(std::make_unique<VPrintInterface>()),
      m_pInterface(std::make_unique<VInterface>(AfxGetApp(), m_pPrintInterface.get(), nullptr)) {
    m_pInterface->SetCanResizeFreeformTextObjects(true);
    m_pInterface->SetCanStretchFreeformTextObjects(true);
    m_pInterface->SetLanguage(OVSettings::GetSystemSettings()->GetSystemLanguage());
    m_pInterface->SetMaxDrawObjectValues(kMaxDrawObjectSize, kMaxDrawObjectSize);
    m_pInterface->SetupTemplateDirInfo();
}

RBControl::~RBControl() {
    // The frame's window (with the label model's view) goes first, then the
    // label model, then the colours it was made with.
    if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd)) m_pFrame->DestroyWindow();
    m_pFrame.reset();
    m_pInterface.reset();
    m_pPrintInterface.reset();
}

bool RBControl::Initialize() {
    DontDrawBackground(true);
    m_pFrame = std::make_unique<CMainFrame>(this, m_pInterface.get());
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    // Create sends the creation message before it returns, so the view is set up inside this call
    // and the model must already exist. If it fails, the frame object remains without a window.
    if (!m_pFrame->Create(nullptr, u"Signova Control", WS_CHILD, client, this, nullptr, 0)) return false;
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->UpdateWindow();
    return true;
}

void RBControl::FitFrame(int width, int height) {
    // Size messages can arrive before Initialize has run, or after it failed.
    if (!m_pFrame || !m_pFrame->m_hWnd) return;
    m_pFrame->MoveWindow(0, 0, width, height, TRUE);
    m_pFrame->Invalidate();
}

void RBControl::OnSize(UINT type, int cx, int cy) {
    CEStatic::OnSize(type, cx, cy);
    FitFrame(cx, cy);
}

void RBControl::Bounds(const CRect& rect, bool repaint) {
    // The base class gets the rectangle as given, while the frame needs it in screen pixels.
    // Repainting is held back until the frame has been fitted too.
    CEControl::Bounds(rect, false);
    CRect actual = rect;
    ToScreenPixels(actual);
    FitFrame(actual.Width(), actual.Height());
    if (repaint) Invalidate();
}

// Returns FALSE and leaves the outputs untouched when there is no label model. Millimetres are
// given only if the caller asks and the model is in metric scale.
BOOL RBControl::GetLabelSettings(float& width, float& height, int& fixedLength, int& portrait,
                                 unsigned long& dataWord, int labelIndex, POSITION label, int metric, int) {
    VInterface* model = ovcontrols::LabelModel();
    if (!model) return FALSE;
    portrait = model->IsLabelPrinterPortrait(labelIndex, label);

    float length = 0.0f;
    float labelWidth = 0.0f;
    float pageWidth = 0.0f;
    DWORD word = 0;
    int continuous = 0;
    model->GetLabelData(length, labelWidth, pageWidth, word, continuous, fixedLength, labelIndex, label);
    // The model fills a DWORD, which need not be the same type as the caller's unsigned long,
    // hence the local copy.
    dataWord = word;

    // The label data's size, not the logical one, so a size set in
    // millimetres shows as it was typed.
    width = portrait ? length : labelWidth;
    height = portrait ? labelWidth : length;

    const float factor = metric && model->IsMetricScale() ? kMillimetresPerInch : 1.0f;
    width *= factor;
    height *= factor;
    return TRUE;
}
