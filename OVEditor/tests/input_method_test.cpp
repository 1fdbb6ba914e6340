// The editor main window's pinyin input: switching it on and off with the
// label's text font following, characters chosen in the popup reaching the
// program, and the imported fonts joining the system's fonts once.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/messages.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/ov_ch_dict.h"
#include "oveditor/ov_status_bar.h"
#include "oveditor/popup_chinese_ime.h"
#include "platform/gdi/font.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::WriteFile;

// A program whose typed characters are recorded as the open text would take them.
class TypingEditorWnd : public oveditor_test::TestEditorWnd {
public:
    // Overrides the main window's handler and records the character instead of passing it on to a
    // label. The cast keeps 16 bits, enough for the characters these tests type.
    void DoCharMessage(UINT character) override { typed += char16_t(character); }
    std::u16string typed;
};

class InputMethod : public oveditor_test::EditorTest {
protected:
    InputMethod() {
        WriteFile(root / "Store/Hostlayer.ini", "[HostCore]\r\nIMESupported=1\r\n");
        WriteFile(root / "Windows/languages.ini",
                  "[English]\r\nPrefix=EN_\r\nDefaultFont=Arial\r\n"
                  "[SimChinese]\r\nPrefix=SC_\r\nDefaultFont=WenQuanYi Micro Hei\r\n");
        // The dictionary tables are static and outlive a single test. They are cleared before the
        // small dictionary is written, so that lookups read this file and not entries from an
        // earlier test.
        OVCHDict::ClearTables();
        // The syllable ni gets two candidates in this order: 20320, which is U+4F60, and 20321,
        // which is U+4F61.
        WriteFile(root / "Windows/CHDICT/SGLCHAR/n.txt", "ni[20320 20321]\r\n");
    }
    ~InputMethod() override {
        // The window is closed before the tables are cleared, so that its popup is gone by the
        // time the entries are dropped.
        CloseTyping();
        OVCHDict::ClearTables();
    }

    TypingEditorWnd& OpenTyping() {
        typing.emplace();
        CEPrinter::Create(link);
        // The application's main window pointer is set before Create, so code that runs during
        // creation already finds this window.
        theApp.m_pMainWnd = &*typing;
        typing->Create(oveditor_test::kMainTemplate, nullptr);
        screen.RunUntilIdle();
        return *typing;
    }
    // The order matters: the window is destroyed, pending messages run while the object still
    // exists, the application's pointer is cleared, and then the object goes. With no window open,
    // the destroy step is skipped and the rest does no harm.
    void CloseTyping() {
        if (typing && typing->GetSafeHwnd()) typing->DestroyWindow();
        screen.RunUntilIdle();
        theApp.m_pMainWnd = nullptr;
        typing.reset();
    }
    // Hands typed characters to the window's input method as its message
    // loop does; those it does not take would go on to the label.
    std::u16string Type(OVEditorMainWnd& window, std::u16string_view keys) {
        std::u16string passed;
        for (char16_t key : keys) {
            MSG msg{};
            msg.hwnd = window.m_hWnd;
            msg.message = WM_CHAR;
            msg.wParam = key;
            // Keys the input method takes are left out of the result, so an empty string means
            // that it took them all.
            if (!window.InterceptIMEMessage(&msg)) passed += key;
            screen.RunUntilIdle();
        }
        return passed;
    }
    CString DefaultFont() { return main->Renderbase()->GetVInterface()->GetDefaultFontName(); }

    std::optional<TypingEditorWnd> typing;
};

TEST_F(InputMethod, ChosenCharactersReachTheProgramAndNothingElseDoes) {
    TypingEditorWnd& window = OpenTyping();
    EXPECT_EQ(Type(window, u"ab"), u"ab") << "the input is off";
    // The popup is not made until the input is first switched on.
    EXPECT_EQ(window.ChineseIME(), nullptr);

    window.ToggleIME();
    ASSERT_NE(window.ChineseIME(), nullptr);
    EXPECT_TRUE(window.ChineseIME()->InputOn());
    // The letters n and i select the syllable and 2 picks its second candidate, U+4F61. None of
    // the three keys is passed on to the label.
    EXPECT_EQ(Type(window, u"ni2"), u"");
    EXPECT_EQ(window.typed, u"\u4F61");
    EXPECT_EQ(Type(window, u","), u"");
    EXPECT_EQ(window.typed, u"\u4F61\uFF0C") << "punctuation in full width";

    // A single letter leaves the syllable unfinished, so the popup stays open. The input is then
    // switched off in the middle of it.
    EXPECT_EQ(Type(window, u"n"), u"");
    EXPECT_TRUE(window.ChineseIME()->IsWindowVisible());
    EXPECT_FALSE(window.StatusBar()->Enabled()) << "the screen parts wait while the popup shows";
    window.ToggleIME();
    EXPECT_FALSE(window.ChineseIME()->IsWindowVisible()) << "switching off hides the popup";
    EXPECT_TRUE(window.StatusBar()->Enabled());
    // With the input off again, the key is passed on, and the unfinished letter from before has no
    // effect on it.
    EXPECT_EQ(Type(window, u"n"), u"n");
}

TEST_F(InputMethod, TheLabelFontFollowsTheInput) {
    OpenMainWindow();
    // Tahoma differs from the Arial that languages.ini names for English. The second step
    // therefore shows that switching off restores the font in use before, not the language's
    // default.
    main->Renderbase()->GetVInterface()->SetDefaultFontName(u"Tahoma");
    const struct {
        const char* name;
        CString font;
    } steps[] = {
        {"on: the language's font", u"WenQuanYi Micro Hei"},
        {"off: the font for Latin text", u"Tahoma"},
        {"on: the font last used with the input", u"WenQuanYi Micro Hei"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        main->ToggleIME();
        EXPECT_EQ(DefaultFont(), step.font);
    }
    // The language is given by its section name in languages.ini, not by its prefix.
    EXPECT_EQ(main->IMELanguage(true), CString(u"SimChinese"));
    EXPECT_EQ(main->IMELanguage(false), CString(u"English"));
}

TEST_F(InputMethod, WithoutSupportThereIsNoLanguageAndNoPopup) {
    // This replaces the setting written by the fixture, and it has to happen before the main
    // window opens.
    WriteFile(root / "Store/Hostlayer.ini", "[HostCore]\r\nIMESupported=0\r\n");
    OpenMainWindow();
    EXPECT_EQ(main->IMELanguage(true), CString());
    EXPECT_EQ(main->ChineseIME(), nullptr);
}

TEST_F(InputMethod, ImportedFontsAreAddedOnceAndLeaveWithTheWindow) {
    const fs::path imported = root / "Store/Imported Fonts";
    fs::create_directories(imported);
    // The copy has a file name unrelated to its family, so the lookup by family name works only if
    // the font itself was loaded.
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf", imported / "Maths.ttf");
    auto known = [] {
        const auto families = platform::gdi::FontFamilies();
        return std::find(families.begin(), families.end(), u"DejaVu Math TeX Gyre") != families.end();
    };
    // If the system already knew the family, the later checks would prove nothing, so the test
    // stops here.
    ASSERT_FALSE(known());

    OpenMainWindow();
    EXPECT_TRUE(known());
    // Opening the window has already added the font. Had this second call added it again, one
    // removal on closing would leave the family known, and the last check would fail.
    main->InitializeImportedFonts(false);
    EXPECT_EQ(main->ImportedFontFiles().GetSize(), 1);
    CloseMainWindow();
    EXPECT_FALSE(known()) << "removed as often as it was added";
}

}  // namespace
