// Data exchange and validation: what an edit's text gives, and the
// "Invalid Data" message that a value out of its limits shows.
#include <gtest/gtest.h>

#include <functional>

#include "app/cdata_exchange.h"
#include "app/messages.h"
#include "display/script.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/ov_ddx.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::WaitMs;

// A popup whose exchange is the test's.
class ExchangeDialog : public OVDialog {
public:
    ExchangeDialog() : OVDialog(oveditor_test::kEditsTemplate, nullptr) {}
    // Each test puts its own exchange here, and it may be replaced between saves. It is still
    // empty when the fixture creates the dialog, and calling an empty std::function throws, hence
    // the check below.
    std::function<void(CDataExchange*)> exchange;

protected:
    void DoDataExchange(CDataExchange* dx) override {
        OVDialog::DoDataExchange(dx);
        if (exchange) exchange(dx);
    }
};

class DataExchange : public oveditor_test::EditorTest {
protected:
    DataExchange() {
        OpenMainWindow();
        dialog.Create(oveditor_test::kEditsTemplate, &*main);
        screen.RunUntilIdle();
    }
    // This body runs before the base fixture is torn down, so the dialog's window goes while its
    // parent is still there.
    ~DataExchange() override {
        if (dialog.m_hWnd) dialog.DestroyWindow();
    }

    // Saves with `text` in edit 1001; a refused value must show `message`,
    // which the script closes.
    bool Save(const char16_t* text, const std::u16string& message) {
        dialog.SetDlgItemText(1001, text);
        // The script is attached first because UpdateData does not return until the message is
        // closed. For a value that should be accepted, nothing is attached to close a message.
        if (!message.empty())
            screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Data"),
                           TextIs(OVErrorMsgDlg::kTextId, message), TapOn(IDOK)},
                          {}, false);
        const bool saved = dialog.UpdateData(TRUE);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        return saved;
    }

    ExchangeDialog dialog;
};

TEST_F(DataExchange, WholeNumbersWithinTheirLimits) {
    int value = -1;
    // The exchange reads the edit into `value` and the check then looks at the result, so the
    // order matters. Both work on the test's variable through the reference.
    dialog.exchange = [&](CDataExchange* dx) {
        OVDDX::OVDDX_Text(dx, 1001, value, 0, 99);
        OVDDV::MinMaxInt(dx, value, 0, 99);
    };
    struct Case {
        const char16_t* text;
        bool saved;
        int value;  // when saved
    };
    const std::u16string range = u"Enter an integer between 0 and 99.";
    // Digits at the start are enough, so "12abc" gives 12. Text without any is refused, although a
    // plain 0 would lie within the limits.
    const Case cases[] = {
        {u"0", true, 0}, {u"99", true, 99}, {u"100", false, 0}, {u"-1", false, 0},
        {u"12abc", true, 12}, {u"", false, 0}, {u"abc", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.text));
        // The reset to -1 is outside the limits, so a value left from the case before cannot pass
        // for a saved one.
        value = -1;
        const bool saved = Save(c.text, c.saved ? u"" : range);
        EXPECT_EQ(saved, c.saved);
        if (c.saved) {
            EXPECT_EQ(value, c.value);
        }
    }
    // Loading fills the edit and never fails.
    value = 123;
    EXPECT_TRUE(dialog.UpdateData(FALSE));
    CString shown;
    dialog.GetDlgItemText(1001, shown);
    EXPECT_EQ(shown.Str(), u"123");
}

TEST_F(DataExchange, RealNumbersWithATolerance) {
    float value = 0;
    // With the tolerance of 0.001 the lower limit is in effect 0.499: 0.4995 passes and 0.49 does
    // not. The last argument sets the decimals in the message, here 0.50 and 3.00.
    dialog.exchange = [&](CDataExchange* dx) {
        OVDDX::OVDDX_Text(dx, 1001, value, 0.5f, 3.0f, 2);
        OVDDV::MinMaxFloat(dx, value, 0.5f, 3.0f, 0.001f, 2);
    };
    const std::u16string range = u"Enter a number between 0.50 and 3.00";
    struct Case {
        const char16_t* text;
        bool saved;
        float value;
    };
    // Stricter than whole numbers: spaces around the number are allowed, but anything after it, as
    // in "2mm", is refused. A value within the tolerance is kept as typed and not moved to the
    // limit.
    const Case cases[] = {
        {u"0.4995", true, 0.4995f}, {u"3.001", true, 3.001f}, {u"3.01", false, 0}, {u"0.49", false, 0},
        {u"", false, 0},           {u"x1", false, 0},         {u" 2.5 ", true, 2.5f}, {u"2mm", false, 0},
        {u"2,5", false, 0},        {u"nan", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.text));
        EXPECT_EQ(Save(c.text, c.saved ? u"" : range), c.saved);
        if (c.saved) {
            EXPECT_FLOAT_EQ(value, c.value);
        }
    }
}

TEST_F(DataExchange, TextLengthIsLimitedAndTheEditTakesNoMore) {
    CString text;
    dialog.exchange = [&](CDataExchange* dx) {
        DDX_Text(dx, 1001, text);
        OVDDV::MaxChars(dx, text, 5);
    };
    EXPECT_TRUE(Save(u"abcde", u""));
    EXPECT_FALSE(Save(u"abcdef", u"Enter no more than 5 characters."));
    // Once checked, the edit refuses more typing than the limit.
    dialog.SetDlgItemText(1001, u"");
    CWnd* edit = dialog.GetDlgItem(1001);
    // Selecting everything and replacing it acts like typing, which the edit's limit holds back.
    // Setting the text outright is not limited that way, which is why Save could put six
    // characters in.
    edit->SendMessage(EM_SETSEL, 0, -1);
    edit->SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"1234567"));
    CString typed;
    dialog.GetDlgItemText(1001, typed);
    EXPECT_EQ(typed.Str(), u"12345");
}

TEST_F(DataExchange, FontSizeLimitsAreReadInTheTextUnit) {
    VInterface* model = main->Renderbase()->GetVInterface();
    struct Case {
        int precision;
        float value;
        bool saved;
        std::u16string message;
    };
    // Sizes in points; the limits and the tolerance are read in the text
    // unit: points as integers, inches (72 points) and millimetres
    // (72 / 25.4 points) as numbers.
    const Case cases[] = {
        {0, 72.9f, true, u""},
        {0, 73.0f, false, u"Enter an integer between 4 and 72."},
        {1, 80.0f, false, u"Enter a number between 0.1 and 1.0"},
        {1, 72.9f, true, u""},
        {2, 80.0f, false, u"Enter a number between 1.4 and 25.4"},
        {2, 72.2f, true, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The last of the seven settings chooses the text unit: 0 points, 1 inches, 2 millimetres.
        int settings[7] = {0, 0, 0, 0, 0, 0, c.precision};
        model->SetTextSizeSettings(settings);
        float value = c.value;
        // The tolerance of 0.1 counts in the unit shown. In inches 72.9 points is 1.0125, within
        // 1.1, but 80 points is 1.11. In millimetres 72.2 points is 25.47, within 25.5.
        dialog.exchange = [&](CDataExchange* dx) { OVDDV::MinMaxFont(dx, value, 4.0f, 72.0f, 0.1f, 1); };
        // This exchange reads no edit, so the text is left empty and the value under test is the
        // captured one.
        EXPECT_EQ(Save(u"", c.message), c.saved);
    }
}

}  // namespace
