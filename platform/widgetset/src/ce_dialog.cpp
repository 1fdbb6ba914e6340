#include "widgetset/ce_dialog.h"

#include "app/controls.h"
#include "app/screen_surface.h"
#include "app/window_api.h"
#include "drawing.h"

BEGIN_MESSAGE_MAP(CEDialog, CDialog)
    ON_WM_PAINT()
    ON_MESSAGE(WM_ERASEBKGND, &CEDialog::OnEraseBackground)
    ON_MESSAGE(widgetset::kMsgControlHandler, &CEDialog::OnControlHandler)
    ON_MESSAGE(widgetset::kMsgResetFocus, &CEDialog::OnResetFocus)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CEDialog, CDialog)
IMPLEMENT_DYNAMIC(CEPopup, CEDialog)
IMPLEMENT_DYNAMIC(CEMainWnd, CEDialog)

CEDialog::CEDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CEDialog::~CEDialog() = default;

BOOL CEDialog::OnInitDialog() { return CDialog::OnInitDialog(); }

BOOL CEDialog::PreTranslateMessage(MSG* msg) {
    if (InterceptIMEMessage(msg)) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CEDialog::UpdateControls(bool) {}

bool CEDialog::DoControlHandler(CEControl*, int) { return false; }

BOOL CEDialog::InterceptIMEMessage(MSG*) { return FALSE; }

INT_PTR CEDialog::DoModal() {
    modal_ = true;
    const INT_PTR code = CDialog::DoModal();
    modal_ = false;
    return code;
}

void CEDialog::EndThisDialog(int code) {
    if (modal_)
        EndDialog(code);
    else
        DestroyWindow();
}

void CEDialog::Draw(HDC dc) { CEControl::Draw(dc); }

void CEDialog::OnPaint() { PaintWindow(); }

LRESULT CEDialog::OnEraseBackground(WPARAM, LPARAM) { return TRUE; }

LRESULT CEDialog::OnControlHandler(WPARAM code, LPARAM control) {
    auto* ce = reinterpret_cast<CEControl*>(control);
    if (DoControlHandler(ce, int(code))) return TRUE;
    // A button press nobody took is a click, as a plain button reports it:
    // OK and Cancel end the dialog.
    CWnd* button = ce ? ce->Window() : nullptr;
    if (code == BN_CLICKED && button && button->IsKindOf(RUNTIME_CLASS(CButton)) && button->m_hWnd) {
        const int id = button->GetDlgCtrlID();
        return OnCommand(MAKEWPARAM(WORD(id), WORD(BN_CLICKED)), reinterpret_cast<LPARAM>(button->m_hWnd));
    }
    return FALSE;
}

LRESULT CEDialog::OnResetFocus(WPARAM, LPARAM) {
    // The topmost dialog takes the focus back unless one of its own
    // controls holds it.
    CWnd* focus = GetFocus();
    if (!focus || (focus != this && !::IsChild(m_hWnd, focus->m_hWnd))) SetFocus();
    return 0;
}

// --- popup ---

CEPopup::CEPopup(UINT templateId, CWnd* parent) : CEDialog(templateId, parent) { DrawOutline(true); }

BOOL CEPopup::OnInitDialog() { return CEDialog::OnInitDialog(); }

// --- main window ---

CEMainWnd::CEMainWnd(UINT templateId, bool fullScreen, CWnd* parent)
    : CEDialog(templateId, parent), fullScreenAtStart_(fullScreen) {}

BOOL CEMainWnd::OnInitDialog() {
    const BOOL result = CEDialog::OnInitDialog();
    GetWindowRect(&templateRect_);
    if (fullScreenAtStart_) FullScreen(true);
    return result;
}

void CEMainWnd::FullScreen(bool full) {
    if (!m_hWnd) return;
    if (full && !fullScreen_) GetWindowRect(&templateRect_);
    fullScreen_ = full;
    if (full)
        MoveWindow(0, 0, app::Screen()->Width(), app::Screen()->Height());
    else
        MoveWindow(&templateRect_);
}

BOOL CEMainWnd::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && DoAccelerator(msg)) return TRUE;
    const bool key = msg->message == WM_KEYDOWN || msg->message == WM_CHAR || msg->message == WM_IME_COMPOSITION;
    if (!key) return CEDialog::PreTranslateMessage(msg);
    // A switched-on input method takes its keys before the program reads
    // them as typing, the first one too.
    if (InterceptIMEMessage(msg) || InterceptCharMsg(msg)) return TRUE;
    // The main window ends only when the program says so: Return and Escape
    // are not its OK and Cancel but keys like any other, which become their
    // characters for the focus window (Return types a line break).
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) return FALSE;
    return CDialog::PreTranslateMessage(msg);
}

void CEMainWnd::AddAccelerator(UINT virtualKey, UINT modifier, AcceleratorFn fn) {
    for (Accelerator& a : accelerators_) {
        if (a.virtualKey == virtualKey && a.modifier == modifier) {
            a.fn = fn;
            return;
        }
    }
    accelerators_.push_back({virtualKey, modifier, fn});
}

void CEMainWnd::ClearAccelerators() { accelerators_.clear(); }

bool CEMainWnd::DoAccelerator(MSG* msg) {
    if (!msg || msg->message != WM_KEYDOWN) return false;
    const UINT modifier = (::GetKeyState(VK_CONTROL) & 0x8000) ? VK_CONTROL : 0;
    for (const Accelerator& a : accelerators_) {
        if (a.virtualKey == UINT(msg->wParam) && a.modifier == modifier && a.fn) {
            a.fn();
            return true;
        }
    }
    return false;
}

bool CEMainWnd::InterceptCharMsg(MSG*) { return false; }

void CEMainWnd::DoAlignment() {}
