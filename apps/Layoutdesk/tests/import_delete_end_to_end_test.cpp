// Menu > Import > Delete on the whole printer with two imported pictures:
// answering No to "Delete file?" keeps the chosen row, so Delete asks about
// the same picture again and Yes then deletes that one only.
#include <gtest/gtest.h>

#include <filesystem>

#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/popup_import.h"

namespace import_delete_end_to_end_test {

namespace fs = std::filesystem;
using display::ScriptStep;
using namespace display::steps;

class ImportDelete : public layoutdesk_test::EndToEndTest {
protected:
    void SetUp() override {
        // Two pictures imported earlier, listed in name order.
        fs::create_directories(imported_);
        const fs::path picture =
            fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/ProgramFolder/Graphics/Safety/caution.bmp";
        fs::copy_file(picture, imported_ / "Pump room.bmp");
        fs::copy_file(picture, imported_ / "Valve.bmp");
        EndToEndTest::SetUp();
    }
    const fs::path imported_ = printer_.Root() / "Store/Imported Graphics/Imported Graphics";
};

TEST_F(ImportDelete, NoKeepsTheRowSoDeleteAsksAboutItAgain) {
    const ScriptStep question = TextIs(OVErrorMsgDlg::kTextId, u"Valve\r\n\r\nDelete file? ");
    PlayWithoutQuit({TapOn(OVMainMenu::kImport), TextIs(OVListBox::kFirstButtonId + 1, u"Valve.bmp"),
                     TapOn(OVListBox::kFirstButtonId + 1), TapOn(PopupImport::kDeleteId), WaitMs(10), question,
                     TapOn(IDNO), TapOn(PopupImport::kDeleteId), WaitMs(10), question, TapOn(IDYES),
                     TextIs(OVListBox::kFirstButtonId, u"Pump room.bmp"), TapOn(IDOK)},
                    [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
    EXPECT_FALSE(fs::exists(imported_ / "Valve.bmp"));
    EXPECT_TRUE(fs::exists(imported_ / "Pump room.bmp"));
}

}  // namespace import_delete_end_to_end_test
