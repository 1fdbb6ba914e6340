// Dialogs from templates: building the window and its controls, the modal
// loop with its owner disabled, and the OK/Cancel defaults.
#include "app/cdialog.h"

#include <cstdio>

#include "app/cwin_app.h"
#include "app/module_chain.h"
#include "app/resource_files.h"
#include "app/screen_surface.h"
#include "control_painting.h"

namespace {

// Turns a dialog template into a window with controls and runs it, either modal or modeless.
// DoModal and Create look the template up by number and pass it to their Indirect forms, which
// both use Build. Build creates the windows hidden and then sends WM_INITDIALOG, which reaches
// OnInitDialog through the message map. The modal form disables the owner, loops until EndDialog
// records a result in endCode_, then enables the owner again and destroys the window. The modeless
// form returns with the window still in place.
const char16_t* ClassNameOf(app::ControlKind kind) {
    switch (kind) {
    case app::ControlKind::kStatic: return u"Static";
    case app::ControlKind::kButton:
    case app::ControlKind::kRadio:
    case app::ControlKind::kCheck:
    case app::ControlKind::kGroupBox: return u"Button";
    case app::ControlKind::kEdit: return u"Edit";
    case app::ControlKind::kListBox: return u"ListBox";
    case app::ControlKind::kSlider: return u"msctls_trackbar32";
    case app::ControlKind::kProgress: return u"msctls_progress32";
    default: return u"";
    }
}

// These bits are added to the template's own style. Radio buttons, check boxes and group boxes
// share the Button class, so the style is what tells them apart.
DWORD KindStyle(app::ControlKind kind) {
    switch (kind) {
    case app::ControlKind::kRadio: return BS_AUTORADIOBUTTON;
    case app::ControlKind::kCheck: return BS_AUTOCHECKBOX;
    case app::ControlKind::kGroupBox: return BS_GROUPBOX;
    default: return 0;
    }
}

}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), templateId_(templateId) {}

// Returns false when a window can't be created, and also when the initialisation handler has
// destroyed the dialog.
bool CDialog::Build(const app::DialogTemplate& dialog, CWnd* parent) {
    CSize size = app::DialogUnitsToPixels(SIZE(dialog.size));
    const bool child = dialog.style & WS_CHILD;
    // The template's size covers the area below the caption. The window therefore grows by the
    // caption's height, and the controls move down by the same amount further on.
    const int captionBar = app::HasCaptionBar(dialog.style) ? app::kCaptionHeight : 0;
    size.cy += captionBar;
    CRect rect(0, 0, size.cx, size.cy);
    if (!child) {
        // Centred on the screen.
        const auto screen = app::Screen();
        // A 400 by 300 dialog on an 800 by 480 screen moves to 200, 90. A child dialog stays at 0,
        // 0 in its parent.
        rect.OffsetRect((screen->Width() - size.cx) / 2, (screen->Height() - size.cy) / 2);
    }
    app::WindowSpec spec;
    spec.className = u"#32770";
    spec.text = std::u16string(dialog.caption.View());
    // The window starts hidden even if the template asks for WS_VISIBLE, so that it isn't seen
    // before its controls exist and are filled. The callers show it afterwards.
    spec.style = (dialog.style & ~WS_VISIBLE) | (child ? 0 : WS_POPUP);
    spec.rect = rect;
    spec.parent = child && parent ? parent->m_hWnd : nullptr;
    if (!app::CreateWindowRecord(spec, this)) return false;
    for (const auto& control : dialog.controls) {
        app::WindowSpec item;
        item.className = ClassNameOf(control.kind);
        item.text = std::u16string(control.text.View());
        item.style = WS_CHILD | WS_VISIBLE | control.style | KindStyle(control.kind);
        item.rect = app::DialogUnitsToPixels(RECT(control.rect));
        item.rect.top += captionBar;
        item.rect.bottom += captionBar;
        item.parent = m_hWnd;
        item.id = control.id;
        // No C++ object is given for a control. A derived dialog can bind its members in
        // OnInitDialog, as CFileDialog does with SubclassDlgItem.
        if (!app::CreateWindowRecord(item, nullptr)) return false;
    }
    // The handle is kept in a local because the handler may destroy the window, after which m_hWnd
    // can't be relied on for the check.
    const HWND self = m_hWnd;
    // A nonzero answer asks for the default focus. A handler that has set the focus itself returns
    // FALSE to keep it.
    const LRESULT focusDefault = SendMessage(WM_INITDIALOG, 0, 0);
    if (!::IsWindow(self)) return false;
    if (focusDefault) {
        // The first enabled tab stop takes the focus.
        for (HWND h = ::GetWindow(self, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDPREV))
            if ((::GetWindowLong(h, GWL_STYLE) & WS_TABSTOP) && ::IsWindowEnabled(h) && ::IsWindowVisible(h)) {
                ::SetFocus(h);
                break;
            }
    }
    return true;
}

INT_PTR CDialog::DoModal() {
    const auto dialog = app::Modules().FindTemplate(templateId_);
    if (!dialog) {
        std::fprintf(stderr, "dialog: no template %u\n", templateId_);
        return -1;
    }
    return DoModalIndirect(*dialog);
}

INT_PTR CDialog::DoModalIndirect(const app::DialogTemplate& dialog) {
    CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    // The owner is the parent's top-level window (none for a program's main
    // dialog, which is its own main window).
    HWND owner = parent ? parent->m_hWnd : nullptr;
    while (HWND up = ::GetParent(owner)) owner = up;
    // The focus the popup gives back is read before the owner is disabled,
    // which takes the focus from everything inside it.
    const HWND hadFocus = ::GetFocus();
    // The +1 here is paired with the -1 below, which also runs when Build fails. An early return
    // between them would leave the owner disabled.
    if (owner) app::AddModalDisable(owner, 1);
    INT_PTR code = -1;
    if (Build(dialog, parent)) {
        ShowWindow(SW_SHOW);
        // EndDialog may already have been called by OnInitDialog.
        code = endCode_ ? endCode_ : RunModalLoop();
        // A result recorded by EndDialog takes precedence over the value the loop returned.
        if (endCode_) code = endCode_;
    }
    // The owner is enabled before the dialog is destroyed, because a disabled window can't take
    // the activation back.
    if (owner) app::AddModalDisable(owner, -1);
    if (m_hWnd) DestroyWindow();
    // The owner may have been destroyed while the loop ran, and so may the window that had the
    // focus.
    if (owner && ::IsWindow(owner)) {
        ::SetActiveWindow(owner);
        if (::IsWindow(hadFocus)) ::SetFocus(hadFocus);
    }
    // A result left here would make the next DoModal on this object skip its loop and return at
    // once.
    endCode_ = 0;
    return code;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    templateId_ = templateId;
    m_pParentWnd = parent;
    const auto dialog = app::Modules().FindTemplate(templateId);
    if (!dialog) {
        std::fprintf(stderr, "dialog: no template %u\n", templateId);
        return FALSE;
    }
    return CreateIndirect(*dialog, parent);
}

BOOL CDialog::CreateIndirect(const app::DialogTemplate& dialog, CWnd* parent) {
    m_pParentWnd = parent;
    if (!Build(dialog, parent)) return FALSE;
    // Build has removed WS_VISIBLE from the window's style, so the template's own style is
    // consulted here.
    if (dialog.style & WS_VISIBLE) ShowWindow(SW_SHOW);
    return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
    // FALSE copies from the members to the controls, and TRUE in OnOK copies the other way.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A failed exchange or validation leaves the dialog open for the user to correct the input.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
    // The result is stored first, so that a call made from OnInitDialog, before the loop runs,
    // still reaches DoModalIndirect. A modeless dialog is hidden here and not destroyed.
    endCode_ = result;
    if (ContinueModal())
        EndModalLoop(result);
    else
        ShowWindow(SW_HIDE);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control) control->SetFocus();
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    // Keys meant for windows outside this dialog and its descendants are left to the caller.
    if (msg->message != WM_KEYDOWN || !m_hWnd || (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)))
        return FALSE;
    if (msg->wParam == VK_ESCAPE) {
        // Going through WM_COMMAND lets a derived class's message map handle the key just as it
        // would the button.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return TRUE;
    }
    if (msg->wParam == VK_RETURN) {
        const HWND focus = ::GetFocus();
        const DWORD style = DWORD(::GetWindowLong(focus, GWL_STYLE));
        // A multiline edit that wants Enter receives it as a line break. Both style bits are
        // needed for that.
        if ((style & ES_MULTILINE) && (style & ES_WANTRETURN)) return FALSE;
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return TRUE;
    }
    return FALSE;
}
