#pragma once
// Message maps: the static table of each class that says which handler
// takes which message, searched from the object's class up through its
// bases. Each ON_... entry wraps its handler in a small function made for
// the handler's signature, so a handler declared with the wrong parameters
// or result does not compile.
//
//   class CMyDialog : public CDialog {
//       ...
//       afx_msg void OnTimer(UINT_PTR id);
//       afx_msg LRESULT OnPrinterEvent(WPARAM event, LPARAM);
//       DECLARE_MESSAGE_MAP()
//   };
//   BEGIN_MESSAGE_MAP(CMyDialog, CDialog)
//       ON_WM_TIMER()
//       ON_MESSAGE(0x8800, &CMyDialog::OnPrinterEvent)
//       ON_BN_CLICKED(IDC_START, &CMyDialog::OnStart)
//   END_MESSAGE_MAP()
#include "app/cobject.h"
#include "app/messages.h"

class CCmdTarget;
class CWnd;
class CDC;
class CScrollBar;
struct tagCREATESTRUCT;
struct tagDRAWITEMSTRUCT;

#define afx_msg

using AfxThunk = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;            // the message; WM_COMMAND for commands and notifications
    UINT nCode;               // notification code of WM_COMMAND
    UINT nID;                 // first control or command id
    UINT nLastID;             // last one (same as nID for one)
    const UINT* pRegistered;  // a registered message's number, read when dispatching
    AfxThunk pfn;             // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Looks for a WM_COMMAND entry of this id and notification code along
    // the class chain and calls it.
    virtual BOOL OnCmdMsg(UINT id, int code);

    // Wait cursor shown until ended; calls nest.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

public:
    // The first entry of the map chain that takes this message (or, for
    // WM_COMMAND, this id and code); null when none does.
    const AFX_MSGMAP_ENTRY* FindEntry(UINT message, UINT code, UINT id) const;
};

#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const AFX_MSGMAP* GetThisMessageMap();      \
    const AFX_MSGMAP* GetMessageMap() const override;  \
                                                       \
public:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
        using ThisClass [[maybe_unused]] = theClass; /* a map may have no entries */   \
        using TheBaseClass = baseClass;                                               \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                \
    { 0, 0, 0, 0, nullptr, nullptr }                                                     \
    };                                                                                   \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &entries[0]}; \
    return &messageMap;                                                                  \
    }

// The handler as a member of ThisClass with exactly this signature.
#define APP_HANDLER(signature, memberFxn) static_cast<signature>(memberFxn)
#define APP_CALL(signature, memberFxn) (static_cast<ThisClass*>(t)->*APP_HANDLER(signature, memberFxn))

#define APP_MSG_ENTRY(message, body) \
    {message, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { body }},

#define APP_X_LPARAM(l) int(SHORT(LOWORD(std::uintptr_t(l))))
#define APP_Y_LPARAM(l) int(SHORT(HIWORD(std::uintptr_t(l))))

#define ON_WM_CREATE() \
    APP_MSG_ENTRY(WM_CREATE, return APP_CALL(int (ThisClass::*)(tagCREATESTRUCT*), &ThisClass::OnCreate)(reinterpret_cast<tagCREATESTRUCT*>(l));)
#define ON_WM_DESTROY() APP_MSG_ENTRY(WM_DESTROY, APP_CALL(void (ThisClass::*)(), &ThisClass::OnDestroy)(); return 0;)
#define ON_WM_SIZE() \
    APP_MSG_ENTRY(WM_SIZE, APP_CALL(void (ThisClass::*)(UINT, int, int), &ThisClass::OnSize)(UINT(w), APP_X_LPARAM(l), APP_Y_LPARAM(l)); return 0;)
#define ON_WM_PAINT() APP_MSG_ENTRY(WM_PAINT, APP_CALL(void (ThisClass::*)(), &ThisClass::OnPaint)(); return 0;)
#define ON_WM_ERASEBKGND() \
    APP_MSG_ENTRY(WM_ERASEBKGND, return APP_CALL(BOOL (ThisClass::*)(CDC*), &ThisClass::OnEraseBkgnd)(CDC::FromHandle(HDC(w)));)
#define ON_WM_TIMER() APP_MSG_ENTRY(WM_TIMER, APP_CALL(void (ThisClass::*)(UINT_PTR), &ThisClass::OnTimer)(UINT_PTR(w)); return 0;)
#define APP_MOUSE_ENTRY(message, fn) \
    APP_MSG_ENTRY(message, APP_CALL(void (ThisClass::*)(UINT, CPoint), &ThisClass::fn)(UINT(w), CPoint(APP_X_LPARAM(l), APP_Y_LPARAM(l))); return 0;)
#define ON_WM_LBUTTONDOWN() APP_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() APP_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() APP_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_MOUSEMOVE() APP_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_ACTIVATE()                                                                                     \
    APP_MSG_ENTRY(WM_ACTIVATE, APP_CALL(void (ThisClass::*)(UINT, CWnd*, BOOL), &ThisClass::OnActivate)(     \
                                   UINT(LOWORD(w)), CWnd::FromHandle(HWND(l)), BOOL(HIWORD(w))); return 0;)
#define ON_WM_CLOSE() APP_MSG_ENTRY(WM_CLOSE, APP_CALL(void (ThisClass::*)(), &ThisClass::OnClose)(); return 0;)
#define APP_KEY_ENTRY(message, fn) \
    APP_MSG_ENTRY(message, APP_CALL(void (ThisClass::*)(UINT, UINT, UINT), &ThisClass::fn)(UINT(w), UINT(l & 0xffff), UINT(std::uintptr_t(l) >> 16)); return 0;)
#define ON_WM_CHAR() APP_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_KEYDOWN() APP_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() APP_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_HSCROLL()                                                                                        \
    APP_MSG_ENTRY(WM_HSCROLL, APP_CALL(void (ThisClass::*)(UINT, UINT, CScrollBar*), &ThisClass::OnHScroll)(   \
                                  UINT(LOWORD(w)), UINT(HIWORD(w)), reinterpret_cast<CScrollBar*>(CWnd::FromHandle(HWND(l)))); return 0;)
#define ON_WM_VSCROLL()                                                                                        \
    APP_MSG_ENTRY(WM_VSCROLL, APP_CALL(void (ThisClass::*)(UINT, UINT, CScrollBar*), &ThisClass::OnVScroll)(   \
                                  UINT(LOWORD(w)), UINT(HIWORD(w)), reinterpret_cast<CScrollBar*>(CWnd::FromHandle(HWND(l)))); return 0;)
#define ON_WM_DRAWITEM()                                                                                        \
    APP_MSG_ENTRY(WM_DRAWITEM, APP_CALL(void (ThisClass::*)(int, tagDRAWITEMSTRUCT*), &ThisClass::OnDrawItem)(  \
                                   int(w), reinterpret_cast<tagDRAWITEMSTRUCT*>(l)); return TRUE;)
#define ON_WM_CANCELMODE() APP_MSG_ENTRY(WM_CANCELMODE, APP_CALL(void (ThisClass::*)(), &ThisClass::OnCancelMode)(); return 0;)
#define ON_WM_CAPTURECHANGED() \
    APP_MSG_ENTRY(WM_CAPTURECHANGED, APP_CALL(void (ThisClass::*)(CWnd*), &ThisClass::OnCaptureChanged)(CWnd::FromHandle(HWND(l))); return 0;)
#define ON_WM_SETFOCUS() \
    APP_MSG_ENTRY(WM_SETFOCUS, APP_CALL(void (ThisClass::*)(CWnd*), &ThisClass::OnSetFocus)(CWnd::FromHandle(HWND(w))); return 0;)
#define ON_WM_KILLFOCUS() \
    APP_MSG_ENTRY(WM_KILLFOCUS, APP_CALL(void (ThisClass::*)(CWnd*), &ThisClass::OnKillFocus)(CWnd::FromHandle(HWND(w))); return 0;)
#define ON_WM_SHOWWINDOW() \
    APP_MSG_ENTRY(WM_SHOWWINDOW, APP_CALL(void (ThisClass::*)(BOOL, UINT), &ThisClass::OnShowWindow)(BOOL(w), UINT(l)); return 0;)
#define ON_WM_DEVICECHANGE() \
    APP_MSG_ENTRY(WM_DEVICECHANGE, return APP_CALL(BOOL (ThisClass::*)(UINT, std::uintptr_t), &ThisClass::OnDeviceChange)(UINT(w), std::uintptr_t(l));)

// Any message to a handler LRESULT (WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
    APP_MSG_ENTRY(message, return APP_CALL(LRESULT (ThisClass::*)(WPARAM, LPARAM), memberFxn)(w, l);)
// A registered message: `idVariable` is a UINT holding its number.
#define ON_REGISTERED_MESSAGE(idVariable, memberFxn)                                                   \
    {0, 0, 0, 0, &idVariable, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                        \
         return APP_CALL(LRESULT (ThisClass::*)(WPARAM, LPARAM), memberFxn)(w, l);                      \
     }},

// Commands and control notifications (WM_COMMAND).
#define ON_CONTROL(code, id, memberFxn)                                                        \
    {WM_COMMAND, UINT(code), UINT(id), UINT(id), nullptr, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
         APP_CALL(void (ThisClass::*)(), memberFxn)();                                          \
         return 0;                                                                             \
     }},
#define ON_CONTROL_RANGE(code, firstId, lastId, memberFxn)                                                 \
    {WM_COMMAND, UINT(code), UINT(firstId), UINT(lastId), nullptr, [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT { \
         APP_CALL(void (ThisClass::*)(UINT), memberFxn)(UINT(LOWORD(w)));                                 \
         return 0;                                                                                       \
     }},
#define ON_COMMAND(id, memberFxn) ON_CONTROL(0, id, memberFxn)
#define ON_COMMAND_RANGE(firstId, lastId, memberFxn) ON_CONTROL_RANGE(0, firstId, lastId, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
