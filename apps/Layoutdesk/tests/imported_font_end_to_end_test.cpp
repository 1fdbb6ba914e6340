// A font brought from the USB stick with Menu > Import on the whole
// printer, of a family the machine has too: a text a person sets in that
// family by the Font popup prints in the imported face, and still does
// after the editor starts again.
#include <gtest/gtest.h>

#include <filesystem>

#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/popup_import.h"
#include "ovdialogs/panel_text.h"

namespace imported_font_end_to_end_test {

namespace fs = std::filesystem;
namespace gdi = platform::gdi;
using display::ScriptStep;
using namespace display::steps;
using layoutdesk_test::IsInk;

// The extra-light style of the machine's own family: its file names its
// family "DejaVu Sans", as the machine's regular face does.
const fs::path kExtraLight = "/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf";
const std::u16string kFamily = u"DejaVu Sans";

// How much ink a page's text leaves and how tall it stands.
struct Ink {
    long dots = 0;
    long height = 0;
};

Ink InkOf(const gdi::Bitmap& page) {
    Ink ink;
    const CRect box = layoutdesk_test::InkBox(CRect(0, 0, page.Width(), page.Height()),
                                              [&](int x, int y) { return page.PixelAt(x, y); });
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) ink.dots += IsInk(page.PixelAt(x, y));
    ink.height = box.Height();
    return ink;
}

class ImportedFont : public layoutdesk_test::EndToEndTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kExtraLight));
        // The stick, plugged in, holds the font under a name of its own.
        fs::create_directories(printer_.Root() / "Hard Disk");
        fs::copy_file(kExtraLight, printer_.Root() / "Hard Disk/Plant.ttf");
        EndToEndTest::SetUp();
    }
    // A new text typed on the home page, all its characters set in the
    // family through the text panel's Font popup, where the family stands
    // at `place` of the list.
    void TypeATextInTheFamily(int place) {
        screen_.Text(u"Boiler 42");
        Settle();
        screen_.Run(TapOn(PanelText::kSelectAllId));
        Settle();
        const int item = OVListBox::kFirstButtonId + place;
        PlayWithoutQuit({TextIs(item, kFamily), TapOn(item), TapOn(IDOK)},
                        [&] { screen_.Run(TapOn(PanelText::kFontId)); });
        Settle();
    }
    // Menu > Import > Fonts, the stick's font chosen and imported; OK once
    // its size table is made and it stands in the imported list.
    void ImportTheFont() {
        ScriptStep imported = Is(PopupImport::kDeleteId, "enabled", true);
        imported.kind = ScriptStep::Kind::Await;
        PlayWithoutQuit({TapOn(OVMainMenu::kImport), TapOn(PopupImport::kFontsId),
                         TextIs(OVListBox::kFirstButtonId, u"Plant.ttf"), TapOn(OVListBox::kFirstButtonId),
                         TapOn(PopupImport::kImportId), imported, TapOn(IDOK)},
                        [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        Settle();
    }
};

TEST_F(ImportedFont, ItsFamilyPrintsTheImportedFaceAlsoAfterARestart) {
    // Before the import the family is the machine's, second in the list.
    TypeATextInTheFamily(1);
    const auto machinePage = Print();
    ASSERT_TRUE(machinePage);
    const Ink machine = InkOf(*machinePage);
    ASSERT_GT(machine.dots, 0);

    // The label in that family prints the imported face once it is there:
    // the extra-light face prints the same text as tall with far less ink.
    ImportTheFont();
    EXPECT_TRUE(fs::exists(printer_.Root() / "Store/Imported Fonts/Plant.ttf"));
    const auto check = [&](const std::shared_ptr<gdi::Bitmap>& page) {
        ASSERT_TRUE(page);
        const Ink imported = InkOf(*page);
        EXPECT_NEAR(imported.height, machine.height, machine.height / 10) << lastPrinted_;
        EXPECT_LT(imported.dots, machine.dots * 2 / 3) << lastPrinted_;
    };
    {
        SCOPED_TRACE("the label open at the import");
        check(Print());
    }
    // After a restart the imported family comes first in the list, and a
    // new text set in it prints its face.
    Home();
    RestartEditor();
    SCOPED_TRACE("a new text after a restart");
    TypeATextInTheFamily(0);
    check(Print());
}

}  // namespace imported_font_end_to_end_test
