/*
 * Moves edit values between a popup and its variables and checks them on saving. Both exchange
 * functions send a failed check to Refuse, which shows the message and then fails the exchange
 * without returning. Code after a Refuse call therefore runs only for accepted values.
 */
#include "value_checks.h"

#include <charconv>
#include <string>

#include "app/message_box.h"

namespace ovdialogs {

namespace {

constexpr const char16_t* kInvalidDataTitle = u"Invalid Data";

[[noreturn]] void Refuse(CDataExchange* dx, const CString& message) {
    MessageBox(dx->m_pDlgWnd->m_hWnd, message, kInvalidDataTitle, MB_OK);
    dx->Fail();
}

// Exactly one integer, blanks around it allowed.
bool ReadInteger(const CString& text, int& value) {
    std::string ascii;
    // A character beyond ASCII becomes '?', which the parser rejects, instead of being cut down to
    // a byte that might pass as a digit.
    for (char16_t c : text.Str()) ascii.push_back(c < 0x80 ? char(c) : '?');
    const auto first = ascii.find_first_not_of(" \t");
    const auto last = ascii.find_last_not_of(" \t");
    if (first == std::string::npos) return false;
    const char* begin = ascii.data() + first;
    const char* end = ascii.data() + last + 1;
    // std::from_chars accepts a minus but no plus, so "+12" is parsed from the 1.
    if (*begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Both tests matter: "12a" parses as 12 but stops before the end, and a number too big for int
    // sets the error.
    return error == std::errc() && stop == end;
}

}  // namespace

void ExchangeText(CDataExchange* dx, int id, CString& value, int maxChars) {
    DDX_Text(dx, id, value);
    if (dx->m_bSaveAndValidate && value.GetLength() > maxChars) {
        CString message;
        message.Format(u"Enter no more than %d characters.", maxChars);
        Refuse(dx, message);
    }
}

void ExchangeInt(CDataExchange* dx, int id, int& value, int least, int most) {
    if (!dx->m_bSaveAndValidate) {
        DDX_Text(dx, id, value);
        return;
    }
    dx->PrepareEditCtrl(id);
    CString text;
    dx->m_pDlgWnd->GetDlgItemText(id, text);
    int read = 0;
    if (!ReadInteger(text, read) || read < least || read > most) {
        CString message;
        message.Format(u"Enter an integer between %d and %d.", least, most);
        Refuse(dx, message);
    }
    // Reached only after the checks, so a refused entry leaves the caller's value as it was.
    value = read;
}

}  // namespace ovdialogs
