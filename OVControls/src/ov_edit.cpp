/*
 * Gives edit fields the theme's colours and fonts, adds a password field with length limits, and
 * turns a static control into an input-method field with its own caret. In that last one, changes
 * of text, position or visibility end in RecalcCursor, which measures the caret's place and starts
 * a timer; each tick inverts the caret so that it blinks. InterceptIMEMessage turns key messages
 * into a new text and cursor position.
 */
#include "ovcontrols/ov_edit.h"

#include "app/cdc.h"
#include "app/cgdi_object.h"
#include "app/gdi_calls.h"
#include "ov_look.h"

IMPLEMENT_DYNAMIC(OVEdit, CEEdit)
IMPLEMENT_DYNAMIC(OVPasswordEntry, OVEdit)
IMPLEMENT_DYNAMIC(OVIMEEdit, CEStatic)

BEGIN_MESSAGE_MAP(OVPasswordEntry, OVEdit)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(OVIMEEdit, CEStatic)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace look = ovcontrols::look;

namespace {

void ApplyEditLook(CEControl& edit) {
    edit.ForeColor(look::Theme().EditTextColor);
    edit.BackColor(look::Theme().EditBackColor);
    edit.Font(look::EditFont());
}

constexpr TCHAR kTab = 9;
constexpr TCHAR kBackspace = 8;

}  // namespace

OVEdit::OVEdit() { ApplyEditLook(*this); }

void OVEdit::PreSubclassWindow() {
    CEdit::PreSubclassWindow();
    ApplyEditLook(*this);
}

// --- password ---

OVPasswordEntry::~OVPasswordEntry() { ClearMemberPassword(); }

void OVPasswordEntry::PreSubclassWindow() {
    OVEdit::PreSubclassWindow();
    // The character is set by a message, which needs the window, so this cannot be done in a
    // constructor.
    SendMessage(EM_SETPASSWORDCHAR, WPARAM(u'*'));
}

void OVPasswordEntry::ClearMemberPassword() {
    for (int i = 0; i < password_.GetLength(); ++i) password_.SetAt(i, 0);
}

const CString& OVPasswordEntry::GetPassword() {
    ClearMemberPassword();
    if (m_hWnd) GetWindowText(password_);
    return password_;
}

bool OVPasswordEntry::Validate() {
    const int length = GetPassword().GetLength();
    // Both limits count as valid: with 4 and 8, lengths 4 and 8 pass while 3 and 9 fail.
    return minimum_ <= length && length <= maximum_;
}

void OVPasswordEntry::ClearPassword() {
    const int length = GetPassword().GetLength();
    if (!m_hWnd) return;
    // The field gets as many spaces as it had characters, so six characters become six spaces and
    // not an empty text.
    SetWindowText(CString(std::u16string(std::size_t(length), u' ')));
    Invalidate(TRUE);
}

// Code that reads any control's text gets an empty string here; GetPassword is the way to the real
// content.
CString OVPasswordEntry::Text() const { return CString(); }

void OVPasswordEntry::OnDestroy() {
    // Must come before the base class call, while the window still exists and its text can be
    // replaced.
    ClearPassword();
    OVEdit::OnDestroy();
}

// --- input-method field ---

void OVIMEEdit::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    ForeColor(look::Theme().IMEEditForegroundColor);
    BackColor(look::Theme().IMEEditBackgroundColor);
    Font(look::InputMethodFont());
    RecalcCursor();
}

void OVIMEEdit::CursorPos(int position) {
    cursorPos_ = position;
    RecalcCursor();
}

void OVIMEEdit::Text(const CString& text) {
    CEStatic::Text(text);
    RecalcCursor();
}

void OVIMEEdit::RecalcCursor() {
    if (!m_hWnd) return;
    // The repaint wipes a caret still drawn at the old place; inverting at the new place could not
    // remove it.
    Invalidate(TRUE);
    if (!cursorVisible_) return;
    CDC* dc = GetDC();
    CFont* oldFont = Font() ? dc->SelectObject(Font()) : nullptr;
    CRect client;
    GetClientRect(&client);
    const CString head = CEControl::Text().Left(cursorPos_);
    CRect measured = client;
    // DT_CALCRECT measures without drawing, and the right edge of the text before the cursor is
    // the caret's x. With no text before it, a bar character is measured for its height and the
    // left edge is used.
    dc->DrawText(head.IsEmpty() ? CString(u"|") : head, &measured, DT_CALCRECT | DT_NOPREFIX);
    const int x = head.IsEmpty() ? measured.left : measured.right;
    caret_ = CRect(x, measured.top, x + 2, measured.bottom);
    if (oldFont) dc->SelectObject(oldFont);
    ReleaseDC(dc);
    if (!timer_) timer_ = SetTimer(kCaretTimer, kCaretPeriodMs);
}

void OVIMEEdit::DrawCursor() {
    if (!m_hWnd) return;
    CDC* dc = GetDC();
    // Drawing the same lines twice with an XOR pen restores the pixels, so each call switches the
    // caret on or off. The loop includes both edges: from 10 to 12 it inverts three columns.
    const int oldMix = dc->SetROP2(R2_XORPEN);
    CPen pen(PS_SOLID, 1, look::Theme().IMEEditCursorColor);
    CPen* oldPen = dc->SelectObject(&pen);
    for (int x = caret_.left; x <= caret_.right; ++x) {
        dc->MoveTo(x, caret_.top);
        dc->LineTo(x, caret_.bottom);
    }
    dc->SelectObject(oldPen);
    dc->SetROP2(oldMix);
    ReleaseDC(dc);
}

void OVIMEEdit::OnTimer(UINT_PTR id) {
    if (cursorVisible_) DrawCursor();
    CEStatic::OnTimer(id);
}

void OVIMEEdit::CursorVisible(bool visible) {
    // The timer stops first; RecalcCursor then starts a new one just when the caret is to be
    // visible.
    KillCursorTimer();
    cursorVisible_ = visible;
    RecalcCursor();
}

void OVIMEEdit::KillCursorTimer() {
    if (!timer_) return;
    if (m_hWnd) KillTimer(timer_);
    // RecalcCursor takes zero to mean that no timer runs, so this lets it start one again.
    timer_ = 0;
}

void OVIMEEdit::OnDestroy() {
    KillCursorTimer();
    CEStatic::OnDestroy();
}

// TRUE means the key was dealt with here, FALSE leaves it to the caller, as for Tab.
int OVIMEEdit::InterceptIMEMessage(MSG* msg) {
    if (!msg) return FALSE;
    const CString text = CEControl::Text();
    const int length = text.GetLength();
    const int pos = cursorPos_;
    if (msg->message == WM_CHAR) {
        const auto ch = TCHAR(msg->wParam);
        if (ch == kTab) return FALSE;
        if (ch == kBackspace) {
            if (pos < 1) return TRUE;
            CString head = text.Left(pos);
            // The position changes before the text, because Text measures the caret from it.
            // Backspace at 2 in "abcd" joins "a" and "cd" and leaves the cursor at 1.
            cursorPos_ = pos - 1;
            Text(head.Left(head.GetLength() - 1) + text.Right(length - pos));
            return TRUE;
        }
        cursorPos_ = pos + 1;
        Text(text.Left(pos) + CString(std::u16string(1, ch)) + text.Right(length - pos));
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN) {
        switch (msg->wParam) {
            case VK_LEFT:
            case VK_RIGHT:
                // The arrow keys are swallowed, so they do not move the cursor.
                return TRUE;
            case VK_DELETE:
                // Delete at 2 in "abcd" leaves "abd" with the cursor in place; at the end of the
                // text there is nothing to remove, but the key still counts as handled.
                if (pos < length) Text(text.Left(pos) + text.Right(length - pos - 1));
                return TRUE;
            default:
                return FALSE;
        }
    }
    return FALSE;
}
