// The plain control objects: each member is a message to the window.
#include "app/controls.h"

// Wraps the built-in control windows in objects whose members send a message and cast the reply,
// so the state stays with the window and no copy of it is kept here. Each Create passes its
// control's window class name to CWnd::Create. Signed indexes are widened through INT_PTR, so that
// -1 reaches the window as -1 at full pointer width. Ranges travel as two 16-bit halves of one
// LPARAM, which limits the values they can carry.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"Static", text, style, rect, parent, id);
}

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"Button", caption, style, rect, parent, id);
}
int CButton::GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, WPARAM(check)); }
// Keeps the low byte of the style, where the button type is stored: 0x50010003 gives 3.
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFF; }

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"Edit", u"", style, rect, parent, id);
}
// The third argument has no name because it is ignored: the message sent is the same whatever the
// caller passes.
void CEdit::SetSel(int start, int end, BOOL) { SendMessage(EM_SETSEL, WPARAM(INT_PTR(start)), LPARAM(end)); }
void CEdit::SetSel(DWORD selection, BOOL noScroll) {
    // Low word is the start, high word the end: 0x00050002 selects from 2 to 5. Going through
    // SHORT turns 0xFFFF into -1 instead of 65535.
    SetSel(int(SHORT(LOWORD(selection))), int(SHORT(HIWORD(selection))), noScroll);
}
// The window writes both ends through the pointers. They start at 0, so the results are defined
// even if nothing is written.
void CEdit::GetSel(int& start, int& end) const {
    DWORD s = 0;
    DWORD e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = int(s);
    end = int(e);
}
DWORD CEdit::GetSel() const { return DWORD(SendMessage(EM_GETSEL)); }
void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo) { SendMessage(EM_REPLACESEL, WPARAM(canUndo), reinterpret_cast<LPARAM>(text)); }
void CEdit::SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, WPARAM(ch)); }
TCHAR CEdit::GetPasswordChar() const { return TCHAR(SendMessage(EM_GETPASSWORDCHAR)); }

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"ListBox", u"", style, rect, parent, id);
}
int CListBox::AddString(LPCTSTR text) { return int(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
int CListBox::InsertString(int index, LPCTSTR text) {
    return int(SendMessage(LB_INSERTSTRING, WPARAM(INT_PTR(index)), reinterpret_cast<LPARAM>(text)));
}
int CListBox::DeleteString(UINT index) { return int(SendMessage(LB_DELETESTRING, index)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetCount() const { return int(SendMessage(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return int(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int index) { return int(SendMessage(LB_SETCURSEL, WPARAM(INT_PTR(index)))); }
// The caller's buffer needs room for GetTextLen(index) characters and the terminating null, as no
// size is passed along.
int CListBox::GetText(int index, LPTSTR buffer) const {
    return int(SendMessage(LB_GETTEXT, WPARAM(INT_PTR(index)), reinterpret_cast<LPARAM>(buffer)));
}
void CListBox::GetText(int index, CString& text) const {
    const int length = GetTextLen(index);
    // A negative length is the error reply, for instance for an index that isn't in the list. The
    // text is then emptied, so the caller doesn't keep an old value.
    if (length < 0) {
        text.Empty();
        return;
    }
    // One extra place for the null that LB_GETTEXT writes. For "abc" the buffer holds 4 units and
    // is cut back to 3 before it becomes a CString.
    std::u16string buffer(std::size_t(length) + 1, u'\0');
    GetText(index, buffer.data());
    buffer.resize(std::size_t(length));
    text = CString(std::move(buffer));
}
int CListBox::GetTextLen(int index) const { return int(SendMessage(LB_GETTEXTLEN, WPARAM(INT_PTR(index)))); }
int CListBox::FindStringExact(int startAfter, LPCTSTR text) const {
    return int(SendMessage(LB_FINDSTRINGEXACT, WPARAM(INT_PTR(startAfter)), reinterpret_cast<LPARAM>(text)));
}
int CListBox::SetItemData(int index, std::uintptr_t data) {
    return int(SendMessage(LB_SETITEMDATA, WPARAM(INT_PTR(index)), LPARAM(data)));
}
// The cast undoes the one in SetItemData, so pointers survive the round trip. An error reply of -1
// arrives as the largest uintptr_t and looks the same as an item storing that value.
std::uintptr_t CListBox::GetItemData(int index) const {
    return std::uintptr_t(SendMessage(LB_GETITEMDATA, WPARAM(INT_PTR(index))));
}
int CListBox::SetItemHeight(int index, UINT height) {
    return int(SendMessage(LB_SETITEMHEIGHT, WPARAM(INT_PTR(index)), LPARAM(height)));
}
int CListBox::GetItemHeight(int index) const { return int(SendMessage(LB_GETITEMHEIGHT, WPARAM(INT_PTR(index)))); }
int CListBox::GetTopIndex() const { return int(SendMessage(LB_GETTOPINDEX)); }
// Draws nothing; a list box with the owner-draw style needs a derived class or its parent to
// supply the drawing.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"msctls_trackbar32", u"", style, rect, parent, id);
}
void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw) {
    // Each bound keeps only its low 16 bits: 70000 would be sent as 4464, and -5 as 0xFFFB.
    SendMessage(TBM_SETRANGE, WPARAM(redraw), MAKELPARAM(WORD(minimum), WORD(maximum)));
}
void CSliderCtrl::GetRange(int& minimum, int& maximum) const {
    // Two separate messages, so a range changed between them could give bounds that don't belong
    // together.
    minimum = GetRangeMin();
    maximum = GetRangeMax();
}
int CSliderCtrl::GetRangeMin() const { return int(SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return int(SendMessage(TBM_GETRANGEMAX)); }
// TRUE asks the window to redraw the thumb at its new position.
void CSliderCtrl::SetPos(int position) { SendMessage(TBM_SETPOS, TRUE, LPARAM(position)); }
int CSliderCtrl::GetPos() const { return int(SendMessage(TBM_GETPOS)); }

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"msctls_progress32", u"", style, rect, parent, id);
}
// The WORD casts keep a negative bound's sign bits out of the other half: -1 is packed as 0xFFFF.
void CProgressCtrl::SetRange(short lower, short upper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(WORD(lower), WORD(upper))); }
int CProgressCtrl::SetPos(int position) { return int(SendMessage(PBM_SETPOS, WPARAM(position))); }
int CProgressCtrl::GetPos() const { return int(SendMessage(PBM_GETPOS)); }
