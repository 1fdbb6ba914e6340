#pragma once
// The framework's message box: a modal dialog of a built-in template with
// the text and the buttons the type asks for; returns the button's id.
// Every box is recorded, so tests can read what the user was told; a test
// may also answer boxes at once instead of showing them.
#include <functional>
#include <string>
#include <vector>

#include "app/win_types.h"

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The text is the string of that id through the module chain.
int AfxMessageBox(UINT textId, UINT type = MB_OK, UINT helpId = 0);
// Caption null: the application's name.
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);

namespace app {

struct MessageBoxRecord {
    std::u16string caption;
    std::u16string text;
    UINT type = 0;
    int answer = 0;
};
std::vector<MessageBoxRecord> RecordedMessageBoxes();
void ClearRecordedMessageBoxes();
// While set, boxes are not shown but answered by `answerer`.
void SetMessageBoxAnswerer(std::function<int(const MessageBoxRecord&)> answerer);

}  // namespace app
