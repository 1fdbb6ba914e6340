// A picture brought from the USB stick with Menu > Import and placed on a
// label, on the whole printer: once the picture is deleted with Import >
// Delete, the saved label opened again names the missing picture in its
// empty frame, and Print asks before a page without it goes out: No sends
// nothing, Yes prints the label without the picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/window_api.h"
#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/popup_graphics_selector.h"
#include "oveditor/popup_import.h"
#include "renderbase/view_window.h"
#include "testsupport/files.h"
#include "testsupport/ocr.h"
#include "testsupport/survey_lines.h"
#include "testsupport/temp_folder.h"

namespace missing_picture_end_to_end_test {

namespace fs = std::filesystem;
namespace gdi = platform::gdi;
using display::ScriptStep;
using namespace display::steps;

const char16_t* const kPicture = u"Pump room.bmp";

class MissingPicture : public layoutdesk_test::EndToEndTest {
protected:
    void SetUp() override {
        // The stick, plugged in, holds a one-colour picture under a name of
        // its own.
        fs::create_directories(printer_.Root() / "Hard Disk");
        fs::copy_file(fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/ProgramFolder/Graphics/Safety/caution.bmp",
                      printer_.Root() / "Hard Disk" / "Pump room.bmp");
        EndToEndTest::SetUp();
    }
    // Where the picture selector lists the category of imported pictures,
    // read from a survey of the selector as it opens.
    ScriptStep ImportedCategoryRow() {
        const fs::path survey = folder_.path() / "selector.txt";
        PlayWithoutQuit({WaitMs(10), Survey(survey.string()), TapOn(IDCANCEL)},
                        [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
        for (const testsupport::SurveyLine& line : testsupport::ReadSurvey(testsupport::ReadFile(survey)))
            if (line.dialog == OVListBox::kTemplateId && line.caption == "Imported Graphics")
                return ScriptStep{.kind = ScriptStep::Kind::Tap,
                                  .x = (line.left + line.right) / 2,
                                  .y = (line.top + line.bottom) / 2};
        ADD_FAILURE() << "no row of imported pictures in the selector:\n" << testsupport::ReadFile(survey);
        return WaitMs(0);
    }
    // The note the screen shows inside the object's box on the label view,
    // read by OCR, its lines joined by spaces.
    std::string NoteShownIn(const VDrawObj& object) {
        renderbase::LabelView& view = *GetEditorVInterface()->GetView();
        CRect box = view.MeasuredGeometry().ToView(object.GetRect());
        box.OffsetRect(CRect(*app::ScreenRect(view.m_hWnd)).TopLeft());
        const fs::path shot = folder_.path() / "view.png";
        EXPECT_TRUE(screen_.Shot(shot));
        const std::string crop = std::to_string(box.Width()) + "x" + std::to_string(box.Height()) + "+" +
                                 std::to_string(box.left) + "+" + std::to_string(box.top);
        return testsupport::Joined(testsupport::ReadWords(shot, {.screen = true, .crop = crop, .colouredType = true}));
    }
    testsupport::TempFolder folder_{"missingpicture"};
};

long InkDots(const gdi::Bitmap& page) {
    long dots = 0;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) dots += layoutdesk_test::IsInk(page.PixelAt(x, y));
    return dots;
}

TEST_F(MissingPicture, IsNamedOnTheScreenAndPrintAsksBeforeALabelGoesOutWithoutIt) {
    // Menu > Import: the stick's picture into the printer.
    ScriptStep imported = Is(PopupImport::kDeleteId, "enabled", true);
    imported.kind = ScriptStep::Kind::Await;
    FromMenu({TapOn(OVMainMenu::kImport), TextIs(OVListBox::kFirstButtonId, kPicture),
              TapOn(OVListBox::kFirstButtonId), TapOn(PopupImport::kImportId), imported, TapOn(IDOK)});

    // A new label with the imported picture, saved.
    StartLabelType(u"Custom Label", {});
    Settle();
    const ScriptStep row = ImportedCategoryRow();
    PlayWithoutQuit({WaitMs(10), row, WaitMs(10), TextIs(PopupGraphicsSelector::kGridHeaderId, u"Imported Graphics"),
                     TapOn(OVListBox::kFirstButtonId)},
                    [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
    Settle();
    VInterface* model = GetEditorVInterface();
    ASSERT_EQ(model->GetLabelObjectCount(), 1);
    const auto withPicture = Print();
    ASSERT_TRUE(withPicture);
    const long pictureInk = InkDots(*withPicture);
    ASSERT_GT(pictureInk, 1000);
    FromMenu({TapOn(OVMainMenu::kSaveFile), WaitMs(10), Type(u"Pump"), TapOn(IDOK)});
    Home();

    // Import > Delete of the imported picture.
    FromMenu({TapOn(OVMainMenu::kImport), TextIs(OVListBox::kFirstButtonId, kPicture),
              TapOn(OVListBox::kFirstButtonId), TapOn(PopupImport::kDeleteId), WaitMs(10),
              TextIs(OVErrorMsgDlg::kTextId, u"Pump room\r\n\r\nDelete file? "), TapOn(IDYES), TapOn(IDOK)});

    // The label opened again names the picture where it stood.
    FromMenu({TapOn(OVMainMenu::kOpenFile), WaitMs(10), TapOn(OVListBox::kFirstButtonId)});
    ASSERT_FALSE(window_->OnHomePage());
    model->DeselectAll();
    Settle();
    // The name may break at its space to fit the box.
    const std::string shown = NoteShownIn(*model->GetHeadObject());
    EXPECT_NE(shown.find("Pump room.bmp"), std::string::npos) << shown;

    // Print asks, naming it; No sends nothing.
    const auto pagesBefore = printer_.PrintedPictures().size();
    const ScriptStep question = TextIs(OVErrorMsgDlg::kTextId, u"Picture file not found:\r\nPump room.bmp\r\n\r\nPrint without it?");
    PlayWithoutQuit({TapOn(IDOK), WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Warning"), question, TapOn(IDNO)},
                    [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
    Settle();
    EXPECT_EQ(model->GetLastPrintReport().outcome, renderbase::PrintOutcome::kCancelled);

    // Yes prints the label, without the picture.
    const auto before = printer_.PrintedPictures();
    PlayWithoutQuit({TapOn(IDOK), WaitMs(10), question, TapOn(IDYES)},
                    [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
    ASSERT_TRUE(testsupport::WaitUntil([&] { return printer_.PrintedPictures().size() > before.size(); }));
    EXPECT_EQ(printer_.PrintedPictures().size(), pagesBefore + 1) << "No sent a page";
    fs::path printed;
    for (const fs::path& picture : printer_.PrintedPictures())
        if (std::find(before.begin(), before.end(), picture) == before.end()) printed = picture;
    std::string error;
    const auto page = gdi::LoadPicture(printed, &error);
    ASSERT_TRUE(page) << error;
    EXPECT_EQ(InkDots(*page), 0);
}

}  // namespace missing_picture_end_to_end_test
