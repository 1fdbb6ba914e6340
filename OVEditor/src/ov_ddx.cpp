/*
 * Moves numbers between dialog edits and variables and checks them against limits. When a dialog
 * saves, OVDDX reads the edit's text and parses it itself; when it fills, DDX_Text does the work.
 * OVDDV checks the values, and a failure while saving shows a message and abandons the exchange.
 * The failure functions do nothing while a dialog is being filled.
 */
#include "oveditor/ov_ddx.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "app/cdata_exchange.h"
#include "app/messages.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "renderbase/vinterface.h"

namespace {

constexpr UINT kMaxCharsText = 9198;
constexpr UINT kIntegerRangeText = 9216;
constexpr UINT kRealRangeText = 9217;
constexpr UINT kInvalidDataTitle = 9218;
// The longest text a number is read from (terminator included).
constexpr int kNumberBuffer = 400;
constexpr int kIntegerBuffer = 64;

// Shows the failure and abandons the exchange.
[[noreturn]] void Fail(CDataExchange* dx, const CString& message) {
    CString title;
    title.LoadString(kInvalidDataTitle);
    OVErrorMsgDlg(dx->m_pDlgWnd, title, message, OVErrorMsgDlg::kOK, OVErrorMsgDlg::eIconStop).DoModal();
    dx->Fail();
}

// The edit's text, at most `buffer - 1` characters, as 8-bit text.
std::string EditText(CDataExchange* dx, int id, int buffer) {
    // Preparing the edit also makes it the exchange's last control, the one MaxChars refers to.
    HWND edit = dx->PrepareEditCtrl(id);
    CString text;
    if (CWnd* window = CWnd::FromHandle(edit)) window->GetWindowText(text);
    return app::ToUtf8(text.Left(buffer - 1).Str());
}

// The text read as one number with "%lf". Anything after it but spaces,
// such as a unit ("25mm"), makes it no number rather than one in the
// field's own unit; so does "nan", which no range check would refuse.
std::optional<double> ScanReal(const std::string& text) {
    double value = 0;
    int end = 0;
    // The %n stores how far the scan got and is not counted in the result, hence the 1. "25mm"
    // stops at 2 on the m and is refused; "25 " stops at 3, the end, and is accepted.
    if (std::sscanf(text.c_str(), "%lf %n", &value, &end) != 1 || text[end] || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

// --- validation ---

void OVDDV::FailMinMaxInt(CDataExchange* dx, int minimum, int maximum, UINT formatId) {
    // Returns only while filling; when saving, Fail does not come back.
    if (!dx->m_bSaveAndValidate) return;
    CString message;
    message.Format(formatId, minimum, maximum);
    Fail(dx, message);
}

void OVDDV::FailMinMaxReal(CDataExchange* dx, double minimum, double maximum, int precision, UINT formatId) {
    if (!dx->m_bSaveAndValidate) return;
    CString message;
    // The format takes the precision before each of the two limits.
    message.Format(formatId, precision, minimum, precision, maximum);
    Fail(dx, message);
}

void OVDDV::MaxChars(CDataExchange* dx, const CString& text, int limit) {
    if (dx->m_bSaveAndValidate && text.GetLength() > limit) {
        CString message;
        message.Format(kMaxCharsText, limit);
        Fail(dx, message);
    }
    // Sets the limit on the edit exchanged last, so MaxChars has to follow directly after that
    // edit's own exchange.
    if (dx->m_idLastControl && dx->m_bEditLastControl)
        if (CWnd* edit = dx->m_pDlgWnd->GetDlgItem(int(dx->m_idLastControl))) edit->SendMessage(EM_LIMITTEXT, WPARAM(limit), 0);
}

void OVDDV::MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum) {
    if (value < minimum || value > maximum) FailMinMaxInt(dx, minimum, maximum, kIntegerRangeText);
}

void OVDDV::MinMaxDouble(CDataExchange* dx, const double& value, double minimum, double maximum, double tolerance,
                         int precision) {
    // The limits themselves pass, and so does a rounding error up to the tolerance: with 1 to 10
    // and 0.01, 10.005 passes and 10.02 fails. The message names the limits without the tolerance.
    if (value < minimum - tolerance || value > maximum + tolerance)
        FailMinMaxReal(dx, minimum, maximum, precision, kRealRangeText);
}

void OVDDV::MinMaxFloat(CDataExchange* dx, const float& value, float minimum, float maximum, float tolerance,
                        int precision) {
    const double wide = value;
    MinMaxDouble(dx, wide, minimum, maximum, tolerance, precision);
}

void OVDDV::MinMaxFont(CDataExchange* dx, const float& value, float minimum, float maximum, float tolerance,
                       int precision) {
    VInterface* model = GetEditorVInterface();
    int settings[7] = {};
    if (model) model->GetTextSizeSettings(settings);
    // Without a model the settings stay zero, which also leads here. The value and limits are cut
    // to whole numbers, so 10.7 is checked as 10.
    if (settings[6] == 0) {
        MinMaxInt(dx, int(value), int(minimum), int(maximum));
        return;
    }
    const double scale = model ? model->GetFontScaleFactor() : 1.0;
    // Limits and value are divided alike, so the message shows scaled limits: with a factor of 2,
    // 4 to 72 reads 2 to 36. The tolerance applies after scaling.
    const double scaledMinimum = minimum / scale, scaledMaximum = maximum / scale;
    const double scaledValue = value / scale;
    if (scaledValue < scaledMinimum - tolerance || scaledValue > scaledMaximum + tolerance)
        FailMinMaxReal(dx, scaledMinimum, scaledMaximum, precision, kRealRangeText);
}

// --- exchange ---

bool OVDDX::OVDDX_TextWithFormat(CDataExchange* dx, int id, const wchar_t* format, UINT, int* value) {
    const std::string text = EditText(dx, id, kIntegerBuffer);
    std::string narrow;
    // Narrowed character by character, so the format must be plain ASCII, and its one conversion
    // must suit an int.
    for (const wchar_t* c = format; *c; ++c) narrow += char(*c);
    return std::sscanf(text.c_str(), narrow.c_str(), value) == 1;
}

bool OVDDX::OVDDX_TextFloatFormat(CDataExchange* dx, int id, void* value, double, int significantDigits) {
    const auto number = ScanReal(EditText(dx, id, kNumberBuffer));
    if (!number) return false;
    // The digit count tells the type behind the pointer: 6 means a float, anything else a double.
    // A caller that mixes them up would have the wrong number of bytes written.
    if (significantDigits == 6)
        *static_cast<float*>(value) = float(*number);
    else
        *static_cast<double*>(value) = *number;
    return true;
}

void OVDDX::OVDDX_Text(CDataExchange* dx, int id, int& value, int minimum, int maximum) {
    if (!dx->m_bSaveAndValidate) {
        DDX_Text(dx, id, value);
        return;
    }
    // The limits only serve the message for text that is no number; the range itself is checked
    // separately with OVDDV::MinMaxInt.
    if (!OVDDX_TextWithFormat(dx, id, L"%d", AFX_IDP_PARSE_INT, &value))
        OVDDV::FailMinMaxInt(dx, minimum, maximum, kIntegerRangeText);
}

void OVDDX::OVDDX_Text(CDataExchange* dx, int id, float& value, float minimum, float maximum, int precision) {
    if (!dx->m_bSaveAndValidate) {
        DDX_Text(dx, id, value);
        return;
    }
    // Parsed into a local first, so a failed parse leaves the caller's value as it was.
    const auto number = ScanReal(EditText(dx, id, kNumberBuffer));
    if (!number) {
        OVDDV::FailMinMaxReal(dx, minimum, maximum, precision, kRealRangeText);
        return;
    }
    value = float(*number);
}
