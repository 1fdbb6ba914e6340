#pragma once
// Data exchange between a dialog's controls and its members:
// UpdateData(FALSE) fills the controls, UpdateData(TRUE) reads and checks
// them. A failed check (a DDX function's own, or the dialog's Fail())
// aborts the exchange; UpdateData then returns FALSE and the focus goes to
// the control that failed.
#include "app/cwnd.h"

// The framework's own failure texts (string ids; built-in English when the
// module chain has none).
constexpr UINT AFX_IDP_PARSE_INT = 0xF110;
constexpr UINT AFX_IDP_PARSE_REAL = 0xF113;
constexpr UINT AFX_IDP_PARSE_UINT = 0xF116;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    // The last control prepared, and whether it is an edit (whose text is
    // selected when the focus returns to it).
    UINT m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;

    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Ends the exchange at once; UpdateData returns FALSE.
    [[noreturn]] void Fail();
};

// Attaches `control` to the dialog's control `id` (once; it gets
// PreSubclassWindow).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
