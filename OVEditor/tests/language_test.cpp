// Languages: the library's language library by prefix, the language change
// at run time, the system locale of "languages.ini" and the fixed category
// names.
#include <gtest/gtest.h>

#include "app/locale.h"
#include "app/module_entry.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "renderbase/vinterface.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/oveditor_module.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using oveditor_test::Utf8;
using testsupport::WriteFile;

// Checks text lookup, the language change and the system locale against a small languages.ini and
// a German text file that the constructor writes before a test opens the main window. The language
// prefix lives in OrviaSettings(), outside the fixture, so the destructor puts EN_ back for
// whatever runs next. Some tests drive the change through the main window; others call the locale
// and library functions without opening one.
class Language : public oveditor_test::EditorTest {
protected:
    Language() {
        // The three entries cover the cases of the locale test: no Locale key, a hexadecimal one
        // and one that cannot be read as hexadecimal.
        WriteFile(root / "Windows/languages.ini",
                  "[English]\r\nPrefix=EN_\r\n"
                  "[German]\r\nPrefix=DE_\r\nLocale=407\r\n"
                  "[Klingon]\r\nPrefix=KL_\r\nLocale=qa\r\n");
        // A second language of the library's own, for the test.
        WriteFile(app::ResourceRoot() / "OVEditor/lang/DE_.txt", "9256\tMen\xC3\xBC\n9336\tMeine Etiketten\n");
    }
    ~Language() override { OrviaSettings()->SetLanguage(CString(u"EN_")); }

    std::string Text(UINT id) {
        CString text;
        text.LoadString(id);
        return Utf8(text);
    }
};

TEST_F(Language, ASecondLanguageSwitchesTextsAtRunTime) {
    auto& window = OpenMainWindow();
    EXPECT_EQ(Text(9256), "Menu");
    OVMenuBar* oldBar = window.MenuBar();
    // The handle is copied now because the language change replaces the menu bar; IsWindow can
    // later be asked about the number without touching the old object.
    const HWND oldBarWindow = oldBar->m_hWnd;
    window.calls.clear();

    OrviaSettings()->SetLanguage(CString(u"DE_"));  // as the language popup stores it
    window.DoLanguageChange(CString(u"German"));
    EXPECT_EQ(Text(9256), "Men\xC3\xBC");
    EXPECT_EQ(Text(9257).substr(0, 8), "The Menu");  // not translated: the English text
    EXPECT_NE(oveditor::LanguageLibrary(), nullptr);
    EXPECT_EQ(Utf8(window.Renderbase()->GetVInterface()->GetLanguage()), "German");
    EXPECT_FALSE(::IsWindow(oldBarWindow));
    EXPECT_NE(window.MenuBar(), nullptr);
    EXPECT_EQ(window.CallsOf("ReloadAccelerators"), std::vector<std::string>{"ReloadAccelerators"});
    EXPECT_EQ(GetUserDefaultLCID(), LCID(0x407));
    // The name is found whatever its case, and the answer is the German file's text 9336.
    EXPECT_EQ(Utf8(window.TranslateStringNotInFile(CString(u"MY LABELS"))), "Meine Etiketten");
}

TEST_F(Language, TheLocaleFollowsTheLanguagesEntry) {
    struct Case {
        const char* prefix;
        LCID before;
        LCID after;
    };
    const Case cases[] = {
        {"EN_", 0x40c, 0x409},  // no "Locale": 409
        {"DE_", 0x409, 0x407},
        {"KL_", 0x40c, 0x40c},  // not hexadecimal: the locale stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // Each row starts from a locale that tells the outcomes apart: EN_ starts at 40c, so 409
        // cannot be a leftover, and KL_ starts at 40c, so falling back to 409 would show.
        SetUserDefaultLCID(c.before);
        OrviaSettings()->SetLanguage(CString(c.prefix));
        OVEditorMainWnd::SetSystemLocale();
        EXPECT_EQ(GetUserDefaultLCID(), c.after);
    }
}

TEST_F(Language, OnlyTheFixedCategoryNamesAreTranslated) {
    auto& window = OpenMainWindow();
    struct Case {
        const char16_t* name;
        const char* translated;
    };
    const Case cases[] = {
        {u"my labels", "My Labels"},
        {u"Imported Graphics", "Imported Graphics"},
        {u"DEMO LABELS", "Demo Labels"},
        {u"Other Labels", "Other Labels"},
        {u"", ""},
    };
    // Known names come back in the editor's own spelling, so "my labels" gives "My Labels"; an
    // unknown or empty name comes back as it was passed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translated);
        EXPECT_EQ(Utf8(window.TranslateStringNotInFile(CString(c.name))), c.translated);
    }
}

TEST_F(Language, UnloadingFreesTheLanguageLibraryWithoutAMainWindow) {
    ASSERT_TRUE(OVEditorLoadLanguageDLL(CString(u"DE_")));
    EXPECT_NE(oveditor::LanguageLibrary(), nullptr);
    EXPECT_FALSE(OVEditorLoadLanguageDLL(CString(u"XX_")));
    app::DetachModules();
    EXPECT_EQ(oveditor::LanguageLibrary(), nullptr);
    // Attached again because the modules belong to the whole test program, not to this test.
    app::AttachModules();
}

}  // namespace
