// The pinyin input method and the imported fonts.
#include "oveditor/ov_editor_main_wnd.h"

// The base window decides what happens to the message; its answer is returned unchanged, so
// input-method messages get no treatment here that is special to the editor.
BOOL OVEditorMainWnd::InterceptIMEMessage(MSG* msg) { return OVMainWnd::InterceptIMEMessage(msg); }

LRESULT OVEditorMainWnd::OnSendCharMessage(WPARAM, LPARAM) { return 0; }

LRESULT OVEditorMainWnd::OnIMEVisiblityChange(WPARAM, LPARAM) { return 0; }

CString OVEditorMainWnd::IMELanguage(bool) { return CString(); }

void OVEditorMainWnd::ProcessImportedFont(const CString&, OVDialog*) {}

void OVEditorMainWnd::InitializeImportedFonts(bool) {}

void OVEditorMainWnd::ReleaseImportedFonts() {}
