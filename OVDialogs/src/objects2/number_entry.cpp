/*
 * Converts between the text of an edit and a float, and checks ranges on saving. ExchangeNumber
 * does the conversion and ValidateRange the limits, so a caller can read a number without
 * enforcing its range. Both report failure through TellRange, which shows the message, fails the
 * exchange and doesn't return.
 */
#include "objects2/number_entry.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/cdata_exchange.h"
#include "app/cwnd.h"
#include "app/cstring.h"
#include "app/message_box.h"
#include "ovdialogs/popup_label_width.h"

namespace ovdialogs {

namespace {

constexpr const char16_t* kInvalidDataTitle = u"Invalid Data";

[[noreturn]] void TellRange(CDataExchange* dx, double minimum, double maximum, int precision) {
    char text[128];
    std::snprintf(text, sizeof text, "Enter a number between %.*f and %.*f", precision, minimum, precision, maximum);
    const std::u16string message = app::Utf8ToUtf16(text);
    MessageBox(dx->m_pDlgWnd ? dx->m_pDlgWnd->GetSafeHwnd() : nullptr, message.c_str(), kInvalidDataTitle, MB_OK);
    dx->Fail();
}

}  // namespace

void ExchangeNumber(CDataExchange* dx, int editId, float& value, double minimum, double maximum, int precision) {
    // Preparing the edit also records it as the current one, so a ValidateRange that fails right
    // after this call points the user to the same edit.
    HWND edit = dx->PrepareEditCtrl(editId);
    CWnd* window = CWnd::FromHandle(edit);
    if (!dx->m_bSaveAndValidate) {
        window->SetWindowText(PopupLabelWidth::FormatLength(value));
        return;
    }
    CString text;
    window->GetWindowText(text);
    const std::string narrow = app::ToUtf8(text.Str());
    char* end = nullptr;
    const double read = std::strtod(narrow.c_str(), &end);
    // strtod leaves end at the start when it converts nothing, as for an empty text or "abc".
    // "2.5in" passes as 2.5. The limits serve only the message here; a number outside them is
    // still stored.
    if (end == narrow.c_str()) TellRange(dx, minimum, maximum, precision);
    value = float(read);
}

void ValidateRange(CDataExchange* dx, double value, double minimum, double maximum, double tolerance,
                   int precision) {
    if (!dx->m_bSaveAndValidate) return;
    if (value < minimum - tolerance || value > maximum + tolerance) TellRange(dx, minimum, maximum, precision);
}

}  // namespace ovdialogs
