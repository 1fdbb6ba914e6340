#include "network_text.h"

#include "app/cwnd.h"
#include "app/message_box.h"
#include "hostlayer/network_world.h"

#if __has_include("oveditor/ov_error_msg_dlg.h")
#include "oveditor/ov_error_msg_dlg.h"
#define NETWORK_HAS_ERROR_DIALOG 1
#endif
#if __has_include("oveditor/ov_popup_list_selection.h")
#include "oveditor/ov_popup_list_selection.h"
#define NETWORK_HAS_LIST_SELECTION 1
#endif

namespace ovdialogs::network {

std::string Narrow(const CString& text) { return app::ToUtf8(text.Str()); }

CString Wide(std::string_view text) { return app::FromUtf8(text); }

CString LoadText(unsigned id) {
    CString text;
    text.LoadString(id);
    return text;
}

NarrowSecret::~NarrowSecret() { hostlayer::WipeSecret(text_); }

void ShowMessage(CWnd* parent, const CString& title, const CString& text) {
#ifdef NETWORK_HAS_ERROR_DIALOG
    OVErrorMsgDlg message(parent, title, text, 0, OVErrorMsgDlg::OVErrorMsgIcon_t(4));
    message.DoModal();
#else
    ::MessageBox(parent ? parent->m_hWnd : nullptr, text, title, MB_OK | MB_ICONERROR);
#endif
}

void ShowConnectFailure(CWnd* parent) {
    ShowMessage(parent, LoadText(kFailedToConnectTitle), LoadText(kFailedToConnectText));
}

void ShowInvalidData(CWnd* parent, const CString& text) { ShowMessage(parent, LoadText(kInvalidDataTitle), text); }

bool ChooseFromList(const CString& title, const CString& prompt, const CStringArray& items, CString& choice) {
#ifdef NETWORK_HAS_LIST_SELECTION
    OVPopupListSelection list(title, prompt, items, nullptr);
    if (!choice.IsEmpty()) list.SelectedString(choice);
    if (list.DoModal() != IDOK) return false;
    choice = list.SelectedString();
    return true;
#else
    (void)title;
    (void)prompt;
    (void)items;
    (void)choice;
    return false;
#endif
}

}  // namespace ovdialogs::network
