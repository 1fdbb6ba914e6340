// The library as a program starts it: its texts join the resource search,
// a language library's texts win over the English ones, and the end frees
// the language library once.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/cstring.h"
#include "app/module_chain.h"
#include "app/module_entry.h"
#include "ovdialogs/ov_dialogs_module.h"
#include "testsupport/module_resources.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;

void CopyResources(const char* module) {
    testsupport::CopyResources(module, fs::path(module) / "resources" / module);
}

std::u16string Text(UINT id) {
    CString text;
    text.LoadString(id);
    return text.Str();
}

class DialogsModule : public ::testing::Test {
protected:
    DialogsModule() {
        CopyResources("OVControls");
        CopyResources("OVDialogs");
    }
    testsupport::DeviceRootFolder root{"ovdialogs_module"};
};

TEST_F(DialogsModule, AttachingJoinsTheSearchAndALanguageWins) {
    ASSERT_TRUE(app::AttachModules());
    const std::u16string english = u"Label not found. \r\n\r\nCheck the label ID and try again.";
    EXPECT_EQ(Text(7028), english);
    EXPECT_EQ(ovdialogs::LanguageLibrary(), nullptr);  // no "EN_" texts are shipped

    const struct {
        const char* prefix;
        bool loaded;
        std::u16string text;
    } cases[] = {{"DE_", true, u"Etikett nicht gefunden. \r\n\r\nPrüfen Sie die Etiketten-ID und versuchen Sie es erneut."},
                 {"XX_", false, english}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        OVDialogsLoadLanguageDLL(CString(c.prefix));
        EXPECT_EQ(ovdialogs::LanguageLibrary() != nullptr, c.loaded);
        EXPECT_EQ(Text(7028), c.text);
    }
    app::DetachModules();
}

TEST_F(DialogsModule, DetachingFreesTheLanguageLibraryOnce) {
    ASSERT_TRUE(app::AttachModules());
    OVDialogsLoadLanguageDLL(CString(u"DE_"));
    HINSTANCE language = ovdialogs::LanguageLibrary();
    ASSERT_NE(language, nullptr);
    app::DetachModules();
    EXPECT_EQ(ovdialogs::LanguageLibrary(), nullptr);
    // Freed already: a second free finds nothing loaded.
    EXPECT_FALSE(app::Modules().Free(language));
    EXPECT_FALSE(app::Modules().FindString(7028).has_value());
}

}  // namespace
