// Menu > Save File on the whole printer, by taps and keys as a person works
// it: a new category's name is typed the moment its popup opens, and the
// label goes into that category.
#include <gtest/gtest.h>

#include <filesystem>

#include "end_to_end_fixture.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/file_popups.h"
#include "oveditor/ov_main_menu.h"
#include "platform/device_root.h"

namespace save_file_end_to_end_test {

namespace fs = std::filesystem;
using namespace layoutdesk_test;

class SaveFile : public EndToEndTest {};

// New Category, then the name typed at once: it fills the box and lights
// OK; the category is made, chosen, and the label saved in it.
TEST_F(SaveFile, ANewCategorysNameTypedAtOnceMakesTheCategoryTheLabelGoesInto) {
    screen_.Text(u"Bay 7");
    Settle();
    ASSERT_FALSE(window_->OnHomePage());
    FromMenu({TapOn(OVMainMenu::kSaveFile), WaitMs(10), TapOn(PopupFileBase::kNewCategoryId), WaitMs(10),
              Is(IDOK, "enabled", false), Type(u"Freezer"), TextIs(PopupCreateCategory::kNameId, u"Freezer"),
              Is(IDOK, "enabled", true), TapOn(IDOK), WaitMs(10), Type(u"Bay 7"), TapOn(IDOK)});
    const fs::path saved = platform::ToHostPath(app::ToUtf8(OrviaSettings()->SavedFilesFolder.Str()));
    EXPECT_TRUE(fs::is_directory(saved / "Freezer")) << saved;
    EXPECT_TRUE(fs::exists(saved / "Freezer" / ("Bay 7." + app::ToUtf8(OrviaSettings()->DocumentExtension.Str()))))
        << saved;
    EXPECT_FALSE(GetEditorVInterface()->IsDocumentModified());
}

}  // namespace save_file_end_to_end_test

