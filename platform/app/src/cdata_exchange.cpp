// Data exchange: preparing controls, failing, and DDX for texts and numbers.
#include "app/cdata_exchange.h"

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <type_traits>

#include "app/message_box.h"

namespace {

// Thrown by Fail() and caught by UpdateData only.
struct ExchangeFailed {};

CString FailureText(UINT id, const char16_t* fallback) {
    CString text;
    if (!text.LoadString(id)) text = fallback;
    return text;
}

// Turns each UTF-16 unit outside ASCII into '?', which the number parsers stop at, so such text is
// refused instead of being partly read.
std::string Narrow(const CString& text) {
    std::string out;
    for (char16_t c : text.View()) out += c < 0x80 ? char(c) : '?';
    return out;
}

// The control's text as a number of the wanted kind, or a failure with the
// framework's message.
template <class T>
T ParseOrFail(CDataExchange* dx, int id, UINT prompt, const char16_t* fallback) {
    CString text;
    dx->m_pDlgWnd->GetDlgItemText(id, text);
    const std::string digits = Narrow(text.Trim());
    const char* begin = digits.c_str();
    char* end = nullptr;
    // The strto functions set errno on overflow but never clear it, so an older error would
    // otherwise reject a good number.
    errno = 0;
    T value{};
    bool ok = !digits.empty();
    if constexpr (std::is_same_v<T, int>) {
        const long v = std::strtol(begin, &end, 10);
        // Needed where long is 64 bits: 3000000000 parses without an error there but does not fit
        // an int.
        ok = ok && v >= INT32_MIN && v <= INT32_MAX;
        value = int(v);
    } else if constexpr (std::is_same_v<T, UINT>) {
        const unsigned long v = std::strtoul(begin, &end, 10);
        // strtoul accepts a minus sign and wraps the value, so "-1" has to be refused by its first
        // character.
        ok = ok && digits[0] != '-' && v <= UINT32_MAX;
        value = UINT(v);
    } else {
        value = T(std::strtod(begin, &end));
    }
    // The whole text must be used up: "12a" stops at 'a' and fails.
    ok = ok && errno == 0 && end && *end == '\0';
    if (!ok) {
        // The message comes before the throw, so UpdateData moves the focus only after the box has
        // returned.
        AfxMessageBox(FailureText(prompt, fallback), MB_ICONEXCLAMATION);
        dx->Fail();
    }
    return value;
}

template <class T>
void Exchange(CDataExchange* dx, int id, T& value, UINT prompt, const char16_t* fallback, const char* format) {
    // Records the control as an edit first, so that a failure while parsing leads UpdateData back
    // to it with its text selected.
    dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        // Fail() throws out of ParseOrFail, so on bad input the variable keeps its old value.
        value = ParseOrFail<T>(dx, id, prompt, fallback);
        return;
    }
    char buffer[64];
    if constexpr (std::is_floating_point_v<T>)
        std::snprintf(buffer, sizeof buffer, format, double(value));
    else
        std::snprintf(buffer, sizeof buffer, format, value);
    dx->m_pDlgWnd->SetDlgItemText(id, CString(buffer));
}

}  // namespace

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

HWND CDataExchange::PrepareCtrl(int id) {
    m_idLastControl = UINT(id);
    m_bEditLastControl = FALSE;
    return ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    const HWND hwnd = PrepareCtrl(id);
    // Must follow PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return hwnd;
}

// Unwinds DoDataExchange, skipping the exchanges after the failing one. Call it only under
// UpdateData, which catches the exception.
void CDataExchange::Fail() { throw ExchangeFailed{}; }

// FALSE means the exchange stopped part-way; variables already saved before the failing control
// keep their new values.
BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const ExchangeFailed&) {
        if (!saveAndValidate) return FALSE;
        // Back to the control that failed, its text selected for retyping.
        if (HWND failed = ::GetDlgItem(m_hWnd, int(dx.m_idLastControl))) {
            ::SetFocus(failed);
            if (dx.m_bEditLastControl) ::SendMessage(failed, EM_SETSEL, 0, -1);
        }
        return FALSE;
    }
    return TRUE;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // An attached control is left alone, so running the exchange again does not subclass it twice.
    if (control.m_hWnd) return;
    const HWND hwnd = dx->PrepareCtrl(id);
    if (!hwnd || !control.SubclassWindow(hwnd)) {
        std::fprintf(stderr, "dialog: no control %d to attach\n", id);
        dx->Fail();
    }
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        dx->m_pDlgWnd->GetDlgItemText(id, value);
    else
        dx->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    Exchange(dx, id, value, AFX_IDP_PARSE_INT, u"Please enter an integer.", "%d");
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
    Exchange(dx, id, value, AFX_IDP_PARSE_UINT, u"Please enter a positive integer.", "%u");
}

// Six significant digits are shown, so loading and saving can change a value: 1234567 appears as
// 1.23457e+06 and reads back as 1234570.
void DDX_Text(CDataExchange* dx, int id, float& value) {
    Exchange(dx, id, value, AFX_IDP_PARSE_REAL, u"Please enter a number.", "%.6g");
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
    Exchange(dx, id, value, AFX_IDP_PARSE_REAL, u"Please enter a number.", "%.15g");
}
