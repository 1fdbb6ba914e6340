// The date/time popup under a fixed clock: its lists are the locale's
// formats and the built-in ones, each once, rendered at the time it opened;
// the format it starts from chooses the boxes, hour style and entries; the
// hour style filters the time list; and the preview and format follow the
// choices.
#include <memory>

#include "display/script.h"
#include "objects_fixture.h"
#include "oveditor/popup_language_clock.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/popup_date_time.h"

namespace {

using objects_test::ObjectsTest;

// Thursday 29 February 2024, 21:05:07 on the printer's clock.
const SYSTEMTIME kFixedTime{2024, 2, 4, 29, 21, 5, 7, 0};

class DateTimePopup : public ObjectsTest {
protected:
    DateTimePopup() {
        SetUserDefaultLCID(kEnglishUnitedStates);
        OrviaSettings()->LastDateTimeFormat = u"MM/dd/yy' 'HH:mm";
    }
    std::unique_ptr<PopupDateTime> OpenDateTime(const char16_t* format = nullptr) {
        auto popup = std::make_unique<PopupDateTime>(nullptr);
        if (format) popup->Format(format);
        // The popup takes the time once, when it opens.
        SetLocalTime(&kFixedTime);
        Open(*popup);
        return popup;
    }
    static OVListBoxControl& List(PopupDateTime& popup, int id) {
        return *static_cast<OVListBoxControl*>(popup.GetDlgItem(id));
    }
    static std::vector<std::u16string> Items(PopupDateTime& popup, int id) {
        std::vector<std::u16string> items;
        const CStringArray& texts = List(popup, id).ListBox()->Items();
        for (INT_PTR i = 0; i < texts.GetSize(); ++i) items.push_back(texts[i].Str());
        return items;
    }
    static bool Checked(PopupDateTime& popup, int id) {
        return static_cast<CEThreeStateCheckboxButton*>(popup.GetDlgItem(id))->Checked();
    }
};

TEST_F(DateTimePopup, ListsShowTheLocalesFormatsThenTheBuiltInOnesOnce) {
    auto popup = OpenDateTime();
    // Locale 1033's short and long dates, then the built-in ones not among
    // them ("MM/dd/yy" is the locale's, in its place).
    EXPECT_EQ(Items(*popup, PopupDateTime::kDateListId),
              (std::vector<std::u16string>{u"2/29/2024", u"2/29/24", u"02/29/24", u"02/29/2024", u"24/02/29",
                                           u"2024-02-29", u"29-Feb-24", u"Thursday, February 29, 2024",
                                           u"February 29, 2024", u"Thursday, 29 February, 2024",
                                           u"29 February, 2024", u"02.29.24", u"29/02/24", u"29.02.24"}));
    // 24-hour style: no format with h or t.
    EXPECT_TRUE(Checked(*popup, PopupDateTime::kHour24Id));
    // "H:mm:ss" and "HH:mm:ss" look alike at this hour; both are listed.
    EXPECT_EQ(Items(*popup, PopupDateTime::kTimeListId),
              (std::vector<std::u16string>{u"21:05:07", u"21:05:07", u"21:05"}));

    Tap(*popup, PopupDateTime::kHour12Id);
    EXPECT_EQ(Items(*popup, PopupDateTime::kTimeListId),
              (std::vector<std::u16string>{u"9:05:07 PM", u"09:05:07 PM", u"09:05 PM", u"09:05"}));
}

TEST_F(DateTimePopup, TheStartingFormatChoosesBoxesHourStyleAndEntries) {
    struct Case {
        const char16_t* format;
        bool date, time, hour24;
        const char16_t* dateEntry;  // the selected texts
        const char16_t* timeEntry;
        const char16_t* preview;
    };
    const Case cases[] = {
        {u"MM/dd/yy' 'HH:mm", true, true, true, u"02/29/24", u"21:05", u"02/29/24 21:05"},
        {u"hh:mm tt", false, true, false, u"2/29/2024", u"09:05 PM", u"09:05 PM"},
        {u"MMMM dd, yyyy", true, false, false, u"February 29, 2024", u"9:05:07 PM", u"February 29, 2024"},
        {u"yyyy.MM.dd", true, false, false, u"2/29/2024", u"9:05:07 PM", u"2/29/2024"},  // in neither list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.format).Str().size());
        auto popup = OpenDateTime(c.format);
        EXPECT_EQ(Checked(*popup, PopupDateTime::kIncludeDateId), c.date);
        EXPECT_EQ(Checked(*popup, PopupDateTime::kIncludeTimeId), c.time);
        EXPECT_EQ(Checked(*popup, PopupDateTime::kHour24Id), c.hour24);
        EXPECT_EQ(Checked(*popup, PopupDateTime::kHour12Id), !c.hour24);
        EXPECT_EQ(List(*popup, PopupDateTime::kDateListId).SelectedString(), CString(c.dateEntry));
        EXPECT_EQ(List(*popup, PopupDateTime::kTimeListId).SelectedString(), CString(c.timeEntry));
        EXPECT_EQ(TextOf(*popup, PopupDateTime::kPreviewId), CString(c.preview));
        EXPECT_EQ(popup->PreviewText(), CString(c.preview));
        popup->DestroyWindow();
    }
}

TEST_F(DateTimePopup, OneIncludeBoxStaysCheckedAndTheFormatFollowsTheChoices) {
    auto popup = OpenDateTime(u"MM/dd/yy' 'HH:mm");
    Tap(*popup, PopupDateTime::kIncludeTimeId);
    EXPECT_FALSE(Checked(*popup, PopupDateTime::kIncludeTimeId));
    EXPECT_EQ(popup->Format(), CString(u"MM/dd/yy"));
    Tap(*popup, PopupDateTime::kIncludeDateId);  // the only one checked
    EXPECT_FALSE(Checked(*popup, PopupDateTime::kIncludeDateId));
    EXPECT_TRUE(Checked(*popup, PopupDateTime::kIncludeTimeId));
    EXPECT_EQ(popup->Format(), CString(u"HH:mm"));
    EXPECT_EQ(popup->PreviewText(), CString(u"21:05"));

    // Choosing a date entry includes the date again.
    List(*popup, PopupDateTime::kDateListId).SelectedIndex(7, true);
    screen.RunUntilIdle();
    EXPECT_TRUE(Checked(*popup, PopupDateTime::kIncludeDateId));
    EXPECT_EQ(popup->Format(), CString(u"dddd, MMMM dd, yyyy' 'HH:mm"));
    EXPECT_EQ(popup->PreviewText(), CString(u"Thursday, February 29, 2024 21:05"));

    // OK keeps the format for the next popup; Cancel empties it.
    popup->OnOK();
    EXPECT_EQ(OrviaSettings()->LastDateTimeFormat, CString(u"dddd, MMMM dd, yyyy' 'HH:mm"));
    popup->DestroyWindow();
    auto next = OpenDateTime();
    EXPECT_EQ(next->Format(), CString(u"dddd, MMMM dd, yyyy' 'HH:mm"));
    next->OnCancel();
    EXPECT_EQ(next->Format(), CString());
    EXPECT_EQ(OrviaSettings()->LastDateTimeFormat, CString(u"dddd, MMMM dd, yyyy' 'HH:mm"));
    next->DestroyWindow();
}

TEST_F(DateTimePopup, AnotherLocaleListsItsOwnFormatsFirst) {
    SetUserDefaultLCID(0x0407);
    auto popup = OpenDateTime(u"HH:mm");
    const auto dates = Items(*popup, PopupDateTime::kDateListId);
    ASSERT_GE(dates.size(), 3u);
    EXPECT_EQ(dates[0], u"29.02.2024");
    EXPECT_EQ(dates[1], u"29.02.24");
    EXPECT_EQ(Items(*popup, PopupDateTime::kTimeListId),
              (std::vector<std::u16string>{u"21:05:07", u"21:05:07", u"21:05", u"21:05"}));
    popup->DestroyWindow();
    SetUserDefaultLCID(kEnglishUnitedStates);
}

TEST_F(DateTimePopup, FormatPartsSplitAtTheQuotedBlank) {
    struct Case {
        const char16_t* format;
        const char16_t* date;
        const char16_t* time;
    };
    const Case cases[] = {
        {u"MM/dd/yy' 'HH:mm", u"MM/dd/yy", u"HH:mm"},
        {u"HH:mm", u"HH:mm", u"HH:mm"},
        {u"' 'hh:mm tt", u"", u"hh:mm tt"},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.format).Str().size());
        EXPECT_EQ(PopupDateTime::DatePart(c.format), CString(c.date));
        EXPECT_EQ(PopupDateTime::TimePart(c.format), CString(c.time));
    }
}

TEST_F(DateTimePopup, ClockSettingsOpensTheClockPopupAndComesBack) {
    auto popup = OpenDateTime();
    screen.Attach({display::steps::WaitMs(10),
                   display::steps::Is(PopupSetupClock::kDateId, "visible", true),
                   display::steps::TapOn(IDCANCEL)},
                  {}, false);
    Tap(*popup, PopupDateTime::kClockSettingsId);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(popup->IsWindowVisible());
}

}  // namespace
