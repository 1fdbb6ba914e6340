// The language and clock set-up popups over the editor's main window: the
// language list and the unit, the language change with and without the
// restart message, the sleep time-outs and the clock handed to the printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/module_chain.h"
#include "app/screen_surface.h"
#include "app/window_api.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/popup_language_clock.h"
#include "platform/device_clock.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using display::steps::Is;
using display::steps::TapOn;
using display::steps::TextIs;
using oveditor_test::Utf8;
using testsupport::WriteFile;

class SetupPopups : public oveditor_test::EditorTest {
protected:
    SetupPopups() {
        // German and English share a screen font; Japanese asks for a
        // restart when it is switched to or from.
        WriteFile(root / "Windows/languages.ini",
                  "[English]\r\nPrefix=EN_\r\nScreenfont=Tahoma\r\nGerman=Englisch\r\n"
                  "[German]\r\nPrefix=DE_\r\nScreenfont=Tahoma\r\nGerman=Deutsch\r\n"
                  "[Japanese]\r\nPrefix=JA_\r\nScreenfont=Tahoma\r\nReboot=1\r\nGerman=Japanisch\r\n");
        // The restart such a switch asks for is refused here, so that it
        // does not end the test program.
        WriteFile(root / "System/RefuseReset", "");
    }
    ~SetupPopups() override { OrviaSettings()->SetLanguage(CString(u"EN_")); }

    template <typename Popup>
    int Run(std::vector<display::ScriptStep> steps, Popup& popup) {
        steps.insert(steps.begin(), display::steps::WaitMs(10));
        screen.Attach(std::move(steps), {}, false);
        const int result = int(popup.DoModal());
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        return result;
    }
    static CEDateTimeCtrl& Picker(CWnd& popup, int id) {
        return *dynamic_cast<CEDateTimeCtrl*>(CWnd::FromHandlePermanent(popup.GetDlgItem(id)->GetSafeHwnd()));
    }
    // A finger on one field of a picker.
    void TapField(CWnd& popup, int id, int field) {
        CPoint at = Picker(popup, id).FieldRect(field).CenterPoint();
        Picker(popup, id).ClientToScreen(&at);
        screen.Tap(at.x, at.y);
    }
    int UnitOption() {
        int options[8] = {};
        GetEditorVInterface()->GetDocumentOptions(options);
        return options[0];
    }
};

TEST_F(SetupPopups, TheLanguageInForceChangesOnlyTheUnit) {
    auto& window = OpenMainWindow();
    OrviaSettings()->SetLanguage(CString(u"EN_"));
    window.calls.clear();
    PopupSetupLocalization popup(&window);
    // The list shows the names as the current language writes them; the
    // current one is selected. Taps reach a list item through its list.
    EXPECT_EQ(Run({Is(PopupSetupLocalization::kInchesId, "checked", true),
                   TapOn(PopupSetupLocalization::kMillimetresId), TapOn(IDOK)},
                  popup),
              IDOK);
    EXPECT_EQ(UnitOption(), 1);
    EXPECT_TRUE(window.CallsOf("DoLanguageChange").empty());
    EXPECT_EQ(Utf8(OrviaSettings()->LanguagePrefix()), "EN_");

    PopupSetupLocalization again(&window);
    EXPECT_EQ(Run({Is(PopupSetupLocalization::kMillimetresId, "checked", true), TapOn(IDCANCEL)}, again), IDCANCEL);
}

TEST_F(SetupPopups, ANewLanguageIsStoredAndChangedToWithTheRestartMessageWhenNeeded) {
    const struct {
        const char* name;
        const char16_t* chosen;  // as English writes it
        const char* prefix;
        const char* language;
        bool message;
    } cases[] = {
        {"same screen font", u"German", "DE_", "German", false},
        {"a restart", u"Japanese", "JA_", "Japanese", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrviaSettings()->SetLanguage(CString(u"EN_"));
        auto& window = OpenMainWindow();
        GetEditorVInterface()->SetLanguage(CString(u"English"));
        window.calls.clear();
        PopupSetupLocalization popup(&window);
        popup.Create(PopupSetupLocalization::kTemplateId, &window);
        screen.RunUntilIdle();
        auto* list = static_cast<OVListBoxControl*>(popup.GetDlgItem(PopupSetupLocalization::kLanguagesId));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Utf8(list->SelectedString()), "English");
        list->SelectedString(CString(c.chosen));
        // The message dialog, when it comes, is closed by the script.
        std::vector<display::ScriptStep> steps;
        if (c.message) steps = {display::steps::WaitMs(10), TextIs(OVErrorMsgDlg::kTextId, u"\nRebooting the system..."), TapOn(IDOK)};
        screen.Attach(steps, {}, false);
        popup.SendMessage(WM_COMMAND, IDOK, 0);
        screen.RunUntilIdle();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_EQ(Utf8(OrviaSettings()->LanguagePrefix()), c.prefix);
        EXPECT_EQ(window.CallsOf("DoLanguageChange"), std::vector<std::string>{std::string("DoLanguageChange ") + c.language});
        if (popup.GetSafeHwnd()) popup.DestroyWindow();
        CloseMainWindow();
    }
}

TEST_F(SetupPopups, TheBootTimeUpgradeTextsAreWrittenAgainInTheNewLanguage) {
    WriteFile(app::ResourceRoot() / "OVEditor/lang/DE_.txt", "9326\tKopiere Datei:\n");
    OrviaSettings()->SetLanguage(CString(u"EN_"));
    auto& window = OpenMainWindow();
    GetEditorVInterface()->SetLanguage(CString(u"English"));
    std::filesystem::remove(root / "Boot/Upgrade.ini");
    PopupSetupLocalization popup(&window);
    popup.Create(PopupSetupLocalization::kTemplateId, &window);
    screen.RunUntilIdle();
    static_cast<OVListBoxControl*>(popup.GetDlgItem(PopupSetupLocalization::kLanguagesId))->SelectedString(CString(u"German"));
    popup.SendMessage(WM_COMMAND, IDOK, 0);
    screen.RunUntilIdle();
    std::ifstream in(root / "Boot/Upgrade.ini", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("Copying=Kopiere Datei:"), std::string::npos) << text;
    if (popup.GetSafeHwnd()) popup.DestroyWindow();
}

TEST_F(SetupPopups, AnUnknownSleepTimeoutSelectsNeverAndOKStoresTheSelectedOne) {
    const struct {
        int stored;
        const char16_t* selected;
    } cases[] = {{600, u"10 Minutes"}, {3600, u"1 Hour"}, {0, u"Never"}, {700, u"Never"}, {-1, u"Never"}};
    auto& window = OpenMainWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        window.SetSleepTimeout(c.stored);
        PopupSetupClock popup(&window);
        popup.Create(PopupSetupClock::kTemplateId, &window);
        screen.RunUntilIdle();
        auto* list = static_cast<OVListBoxControl*>(popup.GetDlgItem(PopupSetupClock::kSleepListId));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Utf8(list->SelectedString()), Utf8(CString(c.selected)));
        list->SelectedIndex(2, false);
        popup.SendMessage(WM_COMMAND, IDOK, 0);
        screen.RunUntilIdle();
        EXPECT_EQ(window.GetSleepTimeout(), 600);
        if (popup.GetSafeHwnd()) popup.DestroyWindow();
    }
}

TEST_F(SetupPopups, ThePrinterClockTakesTheDateOfOnePickerAndTheTimeOfTheOther) {
    auto& window = OpenMainWindow();
    window.SetSleepTimeout(300);
    PopupSetupClock popup(&window);
    popup.Create(PopupSetupClock::kTemplateId, &window);
    screen.RunUntilIdle();
    Picker(popup, PopupSetupClock::kDateId).SetTime(CTime(2026, 3, 14, 1, 2, 3));
    Picker(popup, PopupSetupClock::kTimeId).SetTime(CTime(2026, 3, 14, 9, 26, 53));
    // A person taps the day and types it, then the minutes.
    TapField(popup, PopupSetupClock::kDateId, 1);
    screen.Text(u"07");
    TapField(popup, PopupSetupClock::kTimeId, 1);
    screen.Text(u"41");
    EXPECT_EQ(Utf8(popup.DatePicker().Text()), "03/07/2026");
    EXPECT_EQ(Utf8(popup.TimePicker().Text()), "09:41:53 AM");
    popup.SendMessage(WM_COMMAND, IDOK, 0);
    screen.RunUntilIdle();
    const auto commands = link->Commands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), "SetRTC 2026-03-07 09:41:53"), commands.end());
    EXPECT_EQ(window.GetSleepTimeout(), 300);
    if (popup.GetSafeHwnd()) popup.DestroyWindow();
}

// A clock the device cannot keep (a folder stands where its file goes) is
// not taken as set: the printer hears of no new time and the debug output
// says which time was refused; the sleep time-out is stored all the same.
TEST_F(SetupPopups, AClockThatCannotBeSetIsWrittenToTheDebugOutput) {
    auto& window = OpenMainWindow();
    window.SetSleepTimeout(300);
    std::filesystem::create_directories(platform::DeviceClockFile() / "in the way");
    PopupSetupClock popup(&window);
    popup.Create(PopupSetupClock::kTemplateId, &window);
    screen.RunUntilIdle();
    Picker(popup, PopupSetupClock::kDateId).SetTime(CTime(2026, 3, 7, 1, 2, 3));
    Picker(popup, PopupSetupClock::kTimeId).SetTime(CTime(2026, 3, 7, 9, 41, 53));
    static_cast<OVListBoxControl*>(popup.GetDlgItem(PopupSetupClock::kSleepListId))->SelectedIndex(2, false);
    testing::internal::CaptureStderr();
    popup.SendMessage(WM_COMMAND, IDOK, 0);
    screen.RunUntilIdle();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("clock: the printer's clock could not be set to 2026-03-07 09:41:53"), std::string::npos) << log;
    const auto commands = link->Commands();
    EXPECT_TRUE(std::none_of(commands.begin(), commands.end(),
                             [](const std::string& command) { return command.starts_with("SetRTC"); }));
    EXPECT_EQ(window.GetSleepTimeout(), 600);
    if (popup.GetSafeHwnd()) popup.DestroyWindow();
}

// Opened, the popup shows the clock running: the seconds move on the screen
// until the person changes the time.
TEST_F(SetupPopups, TheTimeShownRunsOnWhileThePopupIsOpen) {
    auto& window = OpenMainWindow();
    PopupSetupClock popup(&window);
    popup.Create(PopupSetupClock::kTemplateId, &window);
    screen.RunUntilIdle();
    CTime start;
    popup.TimePicker().GetTime(start);
    const CRect box(*app::ScreenRect(popup.GetDlgItem(PopupSetupClock::kTimeId)->m_hWnd));
    const auto pixels = [&] {
        std::vector<COLORREF> out;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) out.push_back(app::Screen()->PixelAt(x, y));
        return out;
    };
    const auto before = pixels();
    screen.Wait(61000);
    EXPECT_EQ(Utf8(popup.TimePicker().Text()), Utf8((start + CTimeSpan(61)).Format(u"%I:%M:%S %p")));
    EXPECT_NE(pixels(), before) << "the shown time moves";
    TapField(popup, PopupSetupClock::kTimeId, 2);
    screen.Text(u"00");
    const CString set = popup.TimePicker().Text();
    screen.Wait(5000);
    EXPECT_EQ(popup.TimePicker().Text(), set);
    popup.DestroyWindow();
}

// The date and the time stand alike in their boxes, centred: as much room
// to the left of the text as to its right.
TEST_F(SetupPopups, TheDateAndTheTimeAreCentredInTheirBoxes) {
    auto& window = OpenMainWindow();
    PopupSetupClock popup(&window);
    popup.Create(PopupSetupClock::kTemplateId, &window);
    screen.RunUntilIdle();
    for (const int id : {PopupSetupClock::kDateId, PopupSetupClock::kTimeId}) {
        SCOPED_TRACE(id);
        const HWND picker = popup.GetDlgItem(id)->m_hWnd;
        CRect box(*app::ScreenRect(picker));
        box.DeflateRect(3, 3);  // the frame
        const COLORREF back = app::Screen()->PixelAt(box.left, box.top);
        int first = box.right, last = box.left - 1;
        for (int x = box.left; x < box.right; ++x)
            for (int y = box.top; y < box.bottom; ++y)
                if (app::Screen()->PixelAt(x, y) != back) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_LE(first, last) << "the picker shows its value";
        EXPECT_NEAR(first - box.left, box.right - 1 - last, 4);
    }
    popup.DestroyWindow();
}

}  // namespace
