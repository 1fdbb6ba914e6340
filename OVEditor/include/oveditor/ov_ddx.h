#pragma once
// Data exchange and validation for the touch-screen popups: OVDDX reads
// numbers from edit controls, OVDDV checks texts and numbers. A failure is
// shown in the message dialog titled "Invalid Data" and fails the exchange,
// so the popup stays open on the failing control.
//
//   void PopupCopies::DoDataExchange(CDataExchange* dx) {
//       OVDDX::OVDDX_Text(dx, IDC_COPIES, m_nCopies, 1, 999);
//       OVDDV::MinMaxInt(dx, m_nCopies, 1, 999);
//   }
#include "app/cstring.h"
#include "app/win_types.h"

class CDataExchange;

class OVDDV {
public:
    // Saving a longer text fails; otherwise the last edit is limited to it.
    static void MaxChars(CDataExchange* dx, const CString& text, int limit);
    static void MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum);
    static void MinMaxFloat(CDataExchange* dx, const float& value, float minimum, float maximum, float tolerance,
                            int precision);
    static void MinMaxDouble(CDataExchange* dx, const double& value, double minimum, double maximum,
                             double tolerance, int precision);
    // A font size in the label model's text units.
    static void MinMaxFont(CDataExchange* dx, const float& value, float minimum, float maximum, float tolerance,
                           int precision);

protected:
    friend class OVDDX;
    static void FailMinMaxInt(CDataExchange* dx, int minimum, int maximum, UINT formatId);
    static void FailMinMaxReal(CDataExchange* dx, double minimum, double maximum, int precision, UINT formatId);
};

class OVDDX {
public:
    static void OVDDX_Text(CDataExchange* dx, int id, int& value, int minimum, int maximum);
    static void OVDDX_Text(CDataExchange* dx, int id, float& value, float minimum, float maximum, int precision);

protected:
    // Scans the edit's text with the format into `value`; true when one
    // field was converted. The prompt id is the caller's to show.
    static bool OVDDX_TextWithFormat(CDataExchange* dx, int id, const wchar_t* format, UINT promptId, int* value);
    // Reads a number into a float (6 significant digits) or a double.
    static bool OVDDX_TextFloatFormat(CDataExchange* dx, int id, void* value, double, int significantDigits);
};
