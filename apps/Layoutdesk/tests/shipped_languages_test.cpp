// The languages a delivered printer offers: with the files it ships put into
// the device root as the program puts them at its start, Menu > Setup >
// Localization lists English and German, and a person changes the language
// by taps and changes it back.
#include <gtest/gtest.h>

#include "app/module_chain.h"
#include "display/script.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/popup_language_clock.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

using display::steps::TapOn;
using display::steps::TextIs;
using layoutdesk_test::LayoutdeskTest;
using layoutdesk_test::Utf8;

constexpr int kFirstItem = OVListBox::kFirstButtonId;

class ShippedLanguages : public LayoutdeskTest {
protected:
    ~ShippedLanguages() override { OrviaSettings()->SetLanguage(CString(u"EN_")); }

    // Menu > Setup > Localization: the list's two entries read `first` and
    // `second`; the one at `pick` is chosen with OK.
    void ChooseLanguage(const char16_t* first, const char16_t* second, int pick) {
        screen.Attach({TapOn(OVMainMenu::kSetup), TapOn(PopupSetupLayoutdesk::kLocalizationId), TextIs(kFirstItem, first),
                       TextIs(kFirstItem + 1, second), TapOn(kFirstItem + pick), TapOn(IDOK)},
                      {}, false);
        const HWND menu = app::FindControl(nullptr, OVMenuBar::kMenuButtonId);
        ASSERT_NE(menu, nullptr);
        const CRect place(*app::ScreenRect(menu));
        screen.Tap(place.CenterPoint().x, place.CenterPoint().y);
        screen.Wait(500);
        EXPECT_TRUE(screen.Finished());
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    }
};

TEST_F(ShippedLanguages, ThePersonChangesTheLanguageByTapsAndBack) {
    ASSERT_TRUE(app::InstallDeviceFiles());
    Open();
    ChooseLanguage(u"English", u"German", 1);
    EXPECT_EQ(Utf8(OrviaSettings()->LanguagePrefix()), "DE_");
    EXPECT_EQ(Utf8(GetEditorVInterface()->GetLanguage()), "German");
    // German names the languages in German.
    ChooseLanguage(u"Englisch", u"Deutsch", 0);
    EXPECT_EQ(Utf8(OrviaSettings()->LanguagePrefix()), "EN_");
    EXPECT_EQ(Utf8(GetEditorVInterface()->GetLanguage()), "English");
}

}  // namespace
