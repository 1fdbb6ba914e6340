#pragma once
// What the network pages and Wi-Fi popups share: the texts of the records
// (8-bit in the system's default code page, which is UTF-8 here), narrow
// copies of secrets that are wiped when they go, the messages the pages and
// popups show and the choice lists of the "Select" buttons.
#include <string>
#include <string_view>

#include "app/carray.h"
#include "app/cstring.h"

class CWnd;

namespace ovdialogs::network {

// String ids of the module's table and the editor's.
enum : unsigned {
    kConnectedText = 7051,
    kNotConnectedText = 7052,
    kOthersText = 7088,
    kWiFiDirectText = 7089,
    kInvalidAddressText = 7090,
    kSelectAuthenticationTitle = 7091,
    kSelectKeyIndexTitle = 7092,
    kSelectSecurityTitle = 7093,
    kClientCertificatePrompt = 7094,
    kPrivateKeyPrompt = 7095,
    kCertificateAuthorityPrompt = 7096,
    kPasswordLengthText = 7097,
    kFailedToConnectTitle = 7376,
    kFailedToConnectText = 7377,
    kInvalidDataTitle = 9218,
    kSelectCertificateTitle = 9467,
};

// Images of the bitmap library.
enum : unsigned {
    kSelectNormalImage = 5004,
    kSelectDownImage = 5005,
    kSelectDisabledImage = 5006,
};

std::string Narrow(const CString& text);
CString Wide(std::string_view text);
CString LoadText(unsigned id);

// A narrow copy of a secret, overwritten with zeros when it goes.
class NarrowSecret {
public:
    explicit NarrowSecret(const CString& text) : text_(Narrow(text)) {}
    ~NarrowSecret();
    NarrowSecret(const NarrowSecret&) = delete;
    NarrowSecret& operator=(const NarrowSecret&) = delete;
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// A message of the pages and popups: one button, the error icon.
void ShowMessage(CWnd* parent, const CString& title, const CString& text);
// "Failed to Connect" and what to do about it.
void ShowConnectFailure(CWnd* parent);
// "Invalid Data" with a text.
void ShowInvalidData(CWnd* parent, const CString& text);

// Runs a choice list; `choice` holds the item to preselect (empty: none)
// and gets the one chosen. True when the user chose.
bool ChooseFromList(const CString& title, const CString& prompt, const CStringArray& items, CString& choice);

}  // namespace ovdialogs::network
