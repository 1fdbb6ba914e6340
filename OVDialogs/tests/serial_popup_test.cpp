// The serial popup on the label model's sequences: the sample of the first
// values and the last for 2 to 5 labels, alphabetic starts, the step's sign
// in ending-value mode, and the ranges checked on OK.
#include <memory>

#include "app/message_box.h"
#include "app/system_calls.h"
#include "objects_fixture.h"
#include "display/script.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "ovdialogs/popup_serial.h"

namespace {

using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::WaitMs;
using objects_test::ObjectsTest;

class SerialPopup : public ObjectsTest {
protected:
    // The popup starts from the values in OrviaSettings()->Serial, so what an earlier popup
    // accepted with OK shows up in the next one opened.
    std::unique_ptr<PopupSerial> OpenSerial() {
        auto popup = std::make_unique<PopupSerial>(true, nullptr);
        Open(*popup);
        return popup;
    }
};

// In total-number mode the end is derived and its field is disabled: start 1, step 1 and 4 labels
// give 1 + 3 * 1 = 4.
TEST_F(SerialPopup, AFreshPopupCountsFourLabelsFromOne) {
    auto popup = OpenSerial();
    EXPECT_TRUE(static_cast<CButton*>(popup->GetDlgItem(PopupSerial::kTotalNumberId))->GetCheck());
    EXPECT_EQ(TextOf(*popup, PopupSerial::kStartId), CString(u"1"));
    EXPECT_EQ(TextOf(*popup, PopupSerial::kChangeById), CString(u"1"));
    EXPECT_EQ(TextOf(*popup, PopupSerial::kTotalId), CString(u"4"));
    // The end is compared with the label model's own answer as well as with the literal, which
    // ties the popup's arithmetic to the model's.
    EXPECT_EQ(TextOf(*popup, PopupSerial::kEndId), Model().GetDataSequenceEndValue(u"1", 4, 1));
    EXPECT_EQ(TextOf(*popup, PopupSerial::kEndId), CString(u"4"));
    EXPECT_EQ(popup->SeqSample(), CString(u"1,2,3,4"));
    EXPECT_EQ(TextOf(*popup, PopupSerial::kSampleId), CString(u"1,2,3,4"));
    EXPECT_FALSE(popup->GetDlgItem(PopupSerial::kEndId)->IsWindowEnabled());
    EXPECT_TRUE(popup->GetDlgItem(PopupSerial::kTotalId)->IsWindowEnabled());
}

// Up to four labels are listed in full; from five on, the first three are followed by dots and the
// last. The start's width is kept: 007 in steps of 5 ends at 7 + 4 * 5 = 27, shown as 027, and 100
// less 10 shows as 090. The texts before and after surround each value in the sample but not the
// end field, which holds a bare 14.
TEST_F(SerialPopup, SampleShowsTheFirstValuesAndTheLast) {
    struct Case {
        const char16_t* start;
        const char16_t* step;
        const char16_t* total;
        const char16_t* before;
        const char16_t* after;
        const char16_t* sample;
        const char16_t* end;
    };
    const Case cases[] = {
        {u"1", u"1", u"2", u"", u"", u"1,2", u"2"},
        {u"1", u"1", u"3", u"", u"", u"1,2,3", u"3"},
        {u"1", u"1", u"4", u"", u"", u"1,2,3,4", u"4"},
        {u"1", u"1", u"5", u"", u"", u"1,2,3...5", u"5"},
        {u"007", u"5", u"5", u"", u"", u"007,012,017...027", u"027"},
        {u"100", u"-10", u"4", u"", u"", u"100,090,080,070", u"070"},
        {u"A", u"1", u"4", u"", u"", u"A,B,C,D", u"D"},
        {u"c", u"-1", u"3", u"", u"", u"c,b,a", u"a"},
        {u"8", u"2", u"4", u"No. ", u"!", u"No. 8!,No. 10!,No. 12!,No. 14!", u"14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.sample).Str().size());
        auto popup = OpenSerial();
        SetText(*popup, PopupSerial::kStartId, c.start);
        SetText(*popup, PopupSerial::kChangeById, c.step);
        SetText(*popup, PopupSerial::kTotalId, c.total);
        SetText(*popup, PopupSerial::kBeforeId, c.before);
        SetText(*popup, PopupSerial::kAfterId, c.after);
        EXPECT_EQ(popup->SeqSample(), CString(c.sample));
        EXPECT_EQ(TextOf(*popup, PopupSerial::kSampleId), CString(c.sample));
        EXPECT_EQ(TextOf(*popup, PopupSerial::kEndId), CString(c.end));
        // The popup is destroyed without OK, so the typed values aren't stored and the next case
        // opens on the same starting values.
        popup->DestroyWindow();
    }
}

TEST_F(SerialPopup, AlphabeticStartsCountOneLetterInStepsOfOne) {
    auto popup = OpenSerial();
    // Beeps made so far are taken and dropped here, so that the comparison below sees only the one
    // the typed start causes.
    app::TakeBeeps();
    SetText(*popup, PopupSerial::kStartId, u"AB");
    EXPECT_EQ(TextOf(*popup, PopupSerial::kStartId), CString(u"A"));
    EXPECT_EQ(app::TakeBeeps(), std::vector<UINT>{MB_ICONEXCLAMATION});

    struct Case {
        const char16_t* typed;
        const char16_t* shown;
    };
    // With a letter as start only 1 and -1 stand. The 3 comes right after an accepted -1 and still
    // turns into 1, which shows that a refused step is reset and not put back to the previous one.
    const Case cases[] = {{u"5", u"1"}, {u"-1", u"-1"}, {u"3", u"1"}, {u"1", u"1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.typed).Str().size());
        SetText(*popup, PopupSerial::kChangeById, c.typed);
        EXPECT_EQ(TextOf(*popup, PopupSerial::kChangeById), CString(c.shown));
    }
    // A step other than one on a numeric start turns to one when the start
    // becomes a letter.
    SetText(*popup, PopupSerial::kStartId, u"5");
    // A step of 7 is accepted here because the start is numeric again; it is the change of start
    // below that rewrites it.
    SetText(*popup, PopupSerial::kChangeById, u"7");
    SetText(*popup, PopupSerial::kStartId, u"x");
    EXPECT_EQ(TextOf(*popup, PopupSerial::kChangeById), CString(u"1"));
    // Characters no sequence counts empty the start.
    SetText(*popup, PopupSerial::kStartId, u"1-A");
    EXPECT_EQ(TextOf(*popup, PopupSerial::kStartId), CString(u""));
}

// On a numeric start a refused step brings back the last good one. Setting 3 first matters,
// because with the initial 1 a restored step would look the same as a reset one.
TEST_F(SerialPopup, ZeroOrLettersInTheStepKeepThePreviousStep) {
    auto popup = OpenSerial();
    SetText(*popup, PopupSerial::kChangeById, u"3");
    for (const char16_t* typed : {u"0", u"x", u"3x"}) {
        SetText(*popup, PopupSerial::kChangeById, typed);
        EXPECT_EQ(TextOf(*popup, PopupSerial::kChangeById), CString(u"3"));
    }
    EXPECT_EQ(popup->ChangeBy(), 3);
}

// The two modes swap which field is typed and which is derived: here the end is enabled and the
// total is computed from the range.
TEST_F(SerialPopup, EndingValueModeTakesTheStepsSignAndCountFromTheRange) {
    auto popup = OpenSerial();
    Tap(*popup, PopupSerial::kEndingValueId);
    EXPECT_TRUE(popup->GetDlgItem(PopupSerial::kEndId)->IsWindowEnabled());
    EXPECT_FALSE(popup->GetDlgItem(PopupSerial::kTotalId)->IsWindowEnabled());
    SetText(*popup, PopupSerial::kStartId, u"10");
    SetText(*popup, PopupSerial::kEndId, u"1");
    // The 2 is typed without a sign and becomes -2 because the end, 1, lies below the start, 10.
    SetText(*popup, PopupSerial::kChangeById, u"2");
    EXPECT_EQ(TextOf(*popup, PopupSerial::kChangeById), CString(u"-2"));
    EXPECT_EQ(popup->ChangeBy(), -2);
    // 10, 8, 6, 4, 2: the last one at or before the end (the label model
    // keeps the start's width).
    EXPECT_EQ(TextOf(*popup, PopupSerial::kTotalId), CString(u"5"));
    // The last value is the last one reached, not the end typed: 9 / 2 gives 4 whole steps, so 5
    // labels, and 10 - 4 * 2 = 2, shown as 02.
    EXPECT_EQ(popup->SeqSample().Str(), u"10,08,06...02");

    // Back up again, in letters.
    SetText(*popup, PopupSerial::kStartId, u"b");
    // From b to f is four steps of one, so five labels. The step left at -2 by the numeric range
    // has become 1, since the start is a letter and the range now runs upwards.
    SetText(*popup, PopupSerial::kEndId, u"f");
    EXPECT_EQ(TextOf(*popup, PopupSerial::kChangeById), CString(u"1"));
    EXPECT_EQ(TextOf(*popup, PopupSerial::kTotalId), CString(u"5"));
    EXPECT_EQ(popup->SeqSample().Str(), u"b,c,d...f");
    // An end of another kind than the start becomes "2".
    SetText(*popup, PopupSerial::kStartId, u"3");
    SetText(*popup, PopupSerial::kEndId, u"Q");
    EXPECT_EQ(TextOf(*popup, PopupSerial::kEndId), CString(u"2"));
}

// The limit of 2 to 999 labels holds in both modes. In ending-value mode the count comes from the
// range, so an end of 5000 from start 1 in steps of 1 means 5000 labels and is refused, while 12
// passes.
TEST_F(SerialPopup, RangesAreCheckedOnOK) {
    struct Case {
        const char* name;
        bool endingValue;
        const char16_t* field;  // what is typed, into the total or the step
        int fieldId;
        const char16_t* message;  // empty: accepted
    };
    const Case cases[] = {
        {"total 1000", false, u"1000", PopupSerial::kTotalId, u"Enter an integer between 2 and 999."},
        {"total 1", false, u"1", PopupSerial::kTotalId, u"Enter an integer between 2 and 999."},
        {"total 999", false, u"999", PopupSerial::kTotalId, u""},
        {"step 20000000", false, u"20000000", PopupSerial::kChangeById,
         u"Enter an integer between -10000000 and 10000000."},
        {"range of 5000 labels", true, u"5000", PopupSerial::kEndId, u"Enter an integer between 2 and 999."},
        {"range of 12 labels", true, u"12", PopupSerial::kEndId, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted case stores its values on OK, so without this reset the total of 999 would
        // be the next popup's starting value.
        OrviaSettings()->Serial = {};
        auto popup = OpenSerial();
        // The mode is switched before typing, because the end field is disabled in total-number
        // mode.
        if (c.endingValue) Tap(*popup, PopupSerial::kEndingValueId);
        SetText(*popup, c.fieldId, c.field);
        // The taps are attached before OnOK so that they are waiting when the message opens.
        // Accepted cases attach none.
        if (*c.message) {
            // The message dialog says why; its OK closes it.
            screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Data"),
                           TextIs(OVErrorMsgDlg::kTextId, c.message), TapOn(IDOK)},
                          {}, false);
        }
        popup->OnOK();
        screen.RunUntilIdle();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen.Finished());
        // Visibility must match the presence of a message in both directions: a refused value
        // keeps the popup open and an accepted one closes it.
        EXPECT_EQ(popup->IsWindowVisible() != FALSE, *c.message != 0) << "the popup stays open only after a message";
        popup->DestroyWindow();
    }
}

// The three popups share the stored serial settings and depend on their order: the first stores A
// and 6, the second shows them and is cancelled, and the third still starts from A.
TEST_F(SerialPopup, OKKeepsTheValuesForTheNextPopupAndCancelDoesNot) {
    {
        auto popup = OpenSerial();
        SetText(*popup, PopupSerial::kStartId, u"A");
        SetText(*popup, PopupSerial::kTotalId, u"6");
        popup->OnOK();
        EXPECT_EQ(popup->StartValue(), CString(u"A"));
        EXPECT_EQ(popup->NumLabels(), 6);
        EXPECT_EQ(popup->EndType(), PopupSerial::kTotalNumber);
        popup->DestroyWindow();
    }
    {
        auto popup = OpenSerial();
        EXPECT_EQ(TextOf(*popup, PopupSerial::kStartId), CString(u"A"));
        EXPECT_EQ(TextOf(*popup, PopupSerial::kTotalId), CString(u"6"));
        // The end is not typed but worked out from the stored values: six labels from A reach F.
        EXPECT_EQ(TextOf(*popup, PopupSerial::kEndId), CString(u"F"));
        SetText(*popup, PopupSerial::kStartId, u"7");
        popup->OnCancel();
        popup->DestroyWindow();
    }
    // The 7 typed before Cancel must not have reached the settings.
    EXPECT_EQ(OrviaSettings()->Serial.Start, CString(u"A"));

    // An empty start takes the last one the sample used.
    auto popup = OpenSerial();
    SetText(*popup, PopupSerial::kStartId, u"");
    popup->OnOK();
    EXPECT_EQ(popup->StartValue(), CString(u"A"));
    popup->DestroyWindow();
}

// The constructor's first argument decides for the texts before and after the counter; the start
// field refuses input-method text either way.
TEST_F(SerialPopup, OnlyTheTextAroundTheCounterTakesInputMethodText) {
    for (bool inputMethod : {true, false}) {
        SCOPED_TRACE(inputMethod);
        PopupSerial popup(inputMethod, nullptr);
        Open(popup);
        EXPECT_EQ(popup.EditControlIsIMEEligible(popup.GetDlgItem(PopupSerial::kBeforeId)), inputMethod);
        EXPECT_EQ(popup.EditControlIsIMEEligible(popup.GetDlgItem(PopupSerial::kAfterId)), inputMethod);
        EXPECT_FALSE(popup.EditControlIsIMEEligible(popup.GetDlgItem(PopupSerial::kStartId)));
        popup.DestroyWindow();
    }
}

}  // namespace
