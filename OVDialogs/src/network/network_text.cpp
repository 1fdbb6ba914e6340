/*
 * Small helpers the network pages share: conversion between UTF-8 and the controls' text, loading
 * of string resources, and modal message and choice dialogs.
 */
#include "network_text.h"

#include "hostlayer/network_world.h"
#include "oveditor/list_controls.h"
#include "oveditor/ov_error_msg_dlg.h"

namespace ovdialogs::network {

std::string Narrow(const CString& text) { return app::ToUtf8(text.Str()); }

CString Wide(std::string_view text) { return app::FromUtf8(text); }

CString LoadText(unsigned id) {
    CString text;
    text.LoadString(id);
    return text;
}

// Wipes the text when the object goes out of scope, on early returns too.
NarrowSecret::~NarrowSecret() { hostlayer::WipeSecret(text_); }

void ShowMessage(CWnd* parent, const CString& title, const CString& text) {
    OVErrorMsgDlg message(parent, title, text, OVErrorMsgDlg::kOK, OVErrorMsgDlg::eIconStop);
    message.DoModal();
}

void ShowConnectFailure(CWnd* parent) {
    ShowMessage(parent, LoadText(kFailedToConnectTitle), LoadText(kFailedToConnectText));
}

void ShowInvalidData(CWnd* parent, const CString& text) { ShowMessage(parent, LoadText(kInvalidDataTitle), text); }

// A choice that is not empty is preselected. It is overwritten only on OK, so cancelling returns
// false and leaves it unchanged.
bool ChooseFromList(const CString& title, const CString& prompt, const CStringArray& items, CString& choice) {
    OVPopupListSelection list(title, prompt, items, nullptr);
    if (!choice.IsEmpty()) list.SelectedString(choice);
    if (list.DoModal() != IDOK) return false;
    choice = list.SelectedString();
    return true;
}

}  // namespace ovdialogs::network
