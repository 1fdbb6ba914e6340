/*
 * Embeds dialogs as child windows of another dialog and lets a container show one of several at a
 * time. A panel may take the place of a placeholder control in its parent. In the container,
 * adding the first panel and every way of switching lead to Activate, which notifies and hides the
 * old panel, then shows and notifies the new one. The active panel is kept as an index into the
 * list, so removals must adjust it.
 */
#include "widgetset/ce_panel.h"

#include "app/window_api.h"

IMPLEMENT_DYNAMIC(CEPanel, CEDialog)

namespace {

// Paints a shown window and then everything shown inside it, parents first,
// so that each is drawn over its parent's background.
void RedrawNow(HWND hwnd) {
    // A hidden window ends the walk for its whole subtree, so panels that are not active cost
    // nothing here.
    if (!hwnd || !::IsWindowVisible(hwnd)) return;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    ::UpdateWindow(hwnd);
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) RedrawNow(child);
}

}  // namespace
IMPLEMENT_DYNAMIC(CEPanelContainer, CEPanel)

CEPanel::CEPanel(UINT templateId, CEDialog* parent, int placeholderId)
    : CEDialog(templateId, parent), parentDialog_(parent), placeholderId_(placeholderId) {}

CEPanel::~CEPanel() = default;

BOOL CEPanel::Create(UINT templateId, CWnd* parent) {
    if (!CEDialog::Create(templateId, parent)) return FALSE;
    if (!(GetStyle() & WS_CHILD) && parent) {
        // A panel lives inside its parent whatever its template says.
        ModifyStyle(WS_POPUP, WS_CHILD);
        // The style is changed first because SetParent does not itself turn a popup into a child.
        SetParent(parent);
        MoveWindow(0, 0, Width(), Height(), FALSE);
    }
    if (placeholderId_ && parent) {
        if (CWnd* placeholder = parent->GetDlgItem(placeholderId_)) {
            CRect place;
            placeholder->GetWindowRect(&place);
            // GetWindowRect gives screen coordinates, but a child is moved in its parent's client
            // coordinates.
            parent->ScreenToClient(&place);
            placeholder->ShowWindow(SW_HIDE);
            MoveWindow(&place, FALSE);
        }
    }
    return TRUE;
}

BOOL CEPanel::PreTranslateMessage(MSG* msg) {
    // Kept from the dialog base class, which would take Return and Escape as OK and Cancel and so
    // could end the panel alone inside its parent.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) return FALSE;
    return CEDialog::PreTranslateMessage(msg);
}

void CEPanel::OnSetActive() {}

void CEPanel::OnKillActive() {}

// --- container ---

CEPanelContainer::CEPanelContainer(UINT templateId, CEDialog* parent, int placeholderId)
    : CEPanel(templateId, parent, placeholderId) {}

CEPanelContainer::~CEPanelContainer() = default;

int CEPanelContainer::IndexOf(const CEPanel* panel) const {
    for (std::size_t i = 0; i < panels_.size(); ++i)
        if (panels_[i].panel == panel) return int(i);
    return -1;
}

bool CEPanelContainer::AddPanel(CEPanel* panel, int id) {
    if (!panel || IndexOf(panel) >= 0) return false;
    for (const Entry& e : panels_)
        if (e.id == id) return false;
    panels_.push_back({panel, id});
    // With no active panel, at first or after the active one was deleted, the new panel is
    // activated at once, so its OnSetActive runs inside this call.
    if (active_ < 0) return Activate(int(panels_.size()) - 1, kSlideNone);
    if (panel->m_hWnd) panel->ShowWindow(SW_HIDE);
    return true;
}

bool CEPanelContainer::SetActivePanel(int id, int direction) {
    for (std::size_t i = 0; i < panels_.size(); ++i)
        if (panels_[i].id == id) return Activate(int(i), direction);
    return false;
}

bool CEPanelContainer::SetActivePanel(CEPanel* panel, int direction) {
    const int index = IndexOf(panel);
    return index >= 0 && Activate(index, direction);
}

bool CEPanelContainer::SetPanelIndex(int index, int direction) {
    if (index < 0 || index >= int(panels_.size())) return false;
    return Activate(index, direction);
}

bool CEPanelContainer::GoToPrevPanel() { return active_ > 0 && Activate(active_ - 1, kSlideBack); }

bool CEPanelContainer::GoToNextPanel() {
    return active_ >= 0 && active_ + 1 < int(panels_.size()) && Activate(active_ + 1, kSlideForward);
}

CEPanel* CEPanelContainer::GetActivePanel() const { return active_ >= 0 ? panels_[std::size_t(active_)].panel : nullptr; }

int CEPanelContainer::GetActivePanelID() const { return active_ >= 0 ? panels_[std::size_t(active_)].id : -1; }

// Callers must pass a valid index, as it is not checked here. The direction is recorded even when
// the panel is already active; in that case no handler runs and the result is still true.
bool CEPanelContainer::Activate(int index, int direction) {
    lastDirection_ = direction;
    if (index == active_) return true;
    CEPanel* coming = panels_[std::size_t(index)].panel;
    if (CEPanel* leaving = GetActivePanel()) {
        leaving->OnKillActive();
        // The handler may have deleted panels: look both up again.
        if (IndexOf(leaving) >= 0 && leaving->m_hWnd) leaving->ShowWindow(SW_HIDE);
        index = IndexOf(coming);
        if (index < 0) return false;
    }
    active_ = index;
    if (coming->m_hWnd) coming->ShowWindow(SW_SHOW);
    coming->OnSetActive();
    // No slide: the end state is drawn at once.
    RedrawNow(m_hWnd);
    return true;
}

// The container deletes the panel, so it must come from new and the caller's pointer is dead
// afterwards. Deleting the active panel activates no other.
void CEPanelContainer::DeletePanel(CEPanel* panel) {
    const int index = IndexOf(panel);
    if (index < 0) return;
    // The entry goes before the window is destroyed, so a lookup made meanwhile no longer finds
    // the panel. With active_ 2, removing index 0 makes it 1, still the same panel.
    panels_.erase(panels_.begin() + index);
    if (index == active_)
        active_ = -1;
    else if (index < active_)
        --active_;
    if (panel->m_hWnd) panel->DestroyWindow();
    delete panel;
}
