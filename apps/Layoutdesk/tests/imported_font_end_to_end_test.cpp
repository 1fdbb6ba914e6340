// A font brought from the USB stick with Menu > Import on the whole
// printer, of a family the machine has too: a text a person sets in that
// family by the Font popup shows in the imported face in the popup's
// preview, on the label view and on the printed page alike, and still does
// after the editor starts again.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/screen_surface.h"
#include "app/window_api.h"
#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_scroll_bar.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/popup_font.h"
#include "oveditor/popup_import.h"
#include "ovdialogs/panel_text.h"
#include "renderbase/view_window.h"
#include "testsupport/files.h"
#include "testsupport/survey_lines.h"
#include "testsupport/temp_folder.h"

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
// A bold italic face of another of the machine's families.
const fs::path kSerifBoldItalic = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf";
const std::u16string kSerif = u"DejaVu Serif";

// How much ink a text leaves in a part of a picture and how tall it stands;
// `ink`(x, y) tells whether a pixel is the text's.
struct Ink {
    long dots = 0;
    long height = 0;
};

template <class IsText>
Ink InkIn(const CRect& part, const IsText& ink) {
    Ink measured;
    const CRect box = layoutdesk_test::InkBox(part, [&](int x, int y) { return ink(x, y) ? 0u : 0xFFFFFFu; });
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x) measured.dots += ink(x, y);
    measured.height = box.Height();
    return measured;
}

Ink InkOf(const gdi::Bitmap& page) {
    return InkIn(CRect(0, 0, page.Width(), page.Height()), [&](int x, int y) { return IsInk(page.PixelAt(x, y)); });
}

// The same text in the face before the import and in the imported one:
// as tall, and with far less ink where it is the extra-light face.
void ExpectTheLightFace(const Ink& imported, const Ink& machine) {
    ASSERT_GT(machine.dots, 0);
    EXPECT_NEAR(imported.height, machine.height, machine.height / 10 + 1);
    EXPECT_LT(imported.dots, machine.dots * 2 / 3) << imported.dots << " of " << machine.dots;
}

// The text as the popup's preview, the label view and the page show it.
struct Shown {
    Ink preview, view, page;
};

class ImportedFont : public layoutdesk_test::EndToEndTest {
protected:
    // The font the stick holds: the file copied there, under that name.
    explicit ImportedFont(fs::path font = kExtraLight, std::u16string name = u"Plant.ttf")
        : font_(std::move(font)), fileName_(std::move(name)) {}

    void SetUp() override {
        ASSERT_TRUE(fs::exists(font_));
        // The stick, plugged in, holds the font.
        fs::create_directories(printer_.Root() / "Hard Disk");
        fs::copy_file(font_, printer_.Root() / "Hard Disk" / app::ToUtf8(fileName_));
        EndToEndTest::SetUp();
    }
    // The family's row at `place` of the Font popup's list, tapped.
    static std::vector<ScriptStep> TapTheRow(int place, const std::u16string& family = kFamily) {
        const int item = OVListBox::kFirstButtonId + place;
        return {TextIs(item, family), TapOn(item)};
    }
    // The text panel's Font popup opened, the `choice` made in it and OK;
    // the popup's preview as it stood before OK.
    Ink ChooseInTheFontPopup(std::vector<ScriptStep> choice) {
        const fs::path shot = folder_.path() / "font.png", survey = folder_.path() / "font.txt";
        choice.insert(choice.end(), {Shot(shot), Survey(survey), TapOn(IDOK)});
        PlayWithoutQuit(std::move(choice), [&] { screen_.Run(TapOn(PanelText::kFontId)); });
        Settle();
        const auto picture = gdi::LoadPicture(shot);
        if (!picture) {
            ADD_FAILURE() << "no shot of the popup";
            return {};
        }
        for (const testsupport::SurveyLine& w : testsupport::ReadSurvey(testsupport::ReadFile(survey)))
            if (w.dialog == PopupFont::kTemplateId && w.id == PopupFont::kPreviewId) {
                // The preview writes light on the popup's dark face.
                return InkIn(CRect(w.left, w.top, w.right, w.bottom),
                             [&](int x, int y) { return !IsInk(picture->PixelAt(x, y)); });
            }
        ADD_FAILURE() << "no preview in the popup";
        return {};
    }
    // The text as the label view shows it, unselected.
    Ink OnTheView() {
        VInterface* model = GetEditorVInterface();
        model->DeselectAll();
        Settle();
        renderbase::LabelView& view = *model->GetView();
        CRect box = view.MeasuredGeometry().ToView(model->GetHeadObject()->GetRect());
        box.OffsetRect(CRect(*app::ScreenRect(view.m_hWnd)).TopLeft());
        return InkIn(box, [&](int x, int y) { return IsInk(app::Screen()->PixelAt(x, y)); });
    }
    // A new text in the family at `place` of the Font popup's list, on the
    // view and printed.
    Shown ANewTextInTheFamily(int place) { return ANewText(TapTheRow(place)); }
    // A new text typed on the home page, all its characters set by the
    // `choice` in the Font popup, on the view and printed.
    Shown ANewText(std::vector<ScriptStep> choice) {
        Shown shown;
        screen_.Text(u"Boiler 42");
        Settle();
        screen_.Run(TapOn(PanelText::kSelectAllId));
        Settle();
        shown.preview = ChooseInTheFontPopup(std::move(choice));
        shown.view = OnTheView();
        const auto page = Print();
        if (page) shown.page = InkOf(*page);
        return shown;
    }
    // Menu > Import > Fonts, the stick's font chosen and imported; OK once
    // its size table is made and it stands in the imported list.
    void ImportTheFont() {
        ScriptStep imported = Is(PopupImport::kDeleteId, "enabled", true);
        imported.kind = ScriptStep::Kind::Await;
        PlayWithoutQuit({TapOn(OVMainMenu::kImport), TapOn(PopupImport::kFontsId),
                         TextIs(OVListBox::kFirstButtonId, fileName_), TapOn(OVListBox::kFirstButtonId),
                         TapOn(PopupImport::kImportId), imported, TapOn(IDOK)},
                        [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        Settle();
    }

    testsupport::TempFolder folder_{"importedfont"};

private:
    fs::path font_;
    std::u16string fileName_;
};

TEST_F(ImportedFont, ThePreviewTheViewAndThePageShowTheImportedFaceAlsoAfterARestart) {
    // Before the import the family is the machine's, second in the list.
    const Shown machine = ANewTextInTheFamily(1);
    ASSERT_GT(machine.preview.dots, 0);
    ASSERT_GT(machine.view.dots, 0);
    ASSERT_GT(machine.page.dots, 0);

    // The label in that family shows and prints the imported face once it
    // is there.
    ImportTheFont();
    EXPECT_TRUE(fs::exists(printer_.Root() / "Store/Imported Fonts/Plant.ttf"));
    {
        SCOPED_TRACE("the label open at the import");
        ExpectTheLightFace(OnTheView(), machine.view);
        const auto page = Print();
        ASSERT_TRUE(page);
        ExpectTheLightFace(InkOf(*page), machine.page);
    }
    // The imported family comes first in the list: a new text set in it
    // shows that face in the preview, on the view and on the page, at
    // once and after a restart.
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "a new text after a restart" : "a new text after the import");
        Home();
        if (restart) RestartEditor();
        const Shown imported = ANewTextInTheFamily(0);
        ExpectTheLightFace(imported.preview, machine.preview);
        ExpectTheLightFace(imported.view, machine.view);
        ExpectTheLightFace(imported.page, machine.page);
    }
}

// As a person does it on the text just typed, its caret still after the
// last character: the family chosen in the Font popup, where it is the
// first row, and OK. The label shows and prints the face the preview
// showed, and the popup opened again stands on it.
class ImportedFontOnATextJustTyped : public ImportedFont {
protected:
    static constexpr int kFamilyRow = OVListBox::kFirstButtonId;

    void ExpectTheChoiceTakes(const std::vector<ScriptStep>& choice) {
        ImportTheFont();
        // A new text starts in "Arial", the machine's regular face under
        // another name.
        screen_.Text(u"Boiler 42");
        Settle();
        const Shown machine = AsItStands({});
        Home();
        screen_.Text(u"Boiler 42");
        Settle();
        const Shown chosen = AsItStands(choice);
        ExpectTheLightFace(chosen.preview, machine.preview);
        ExpectTheLightFace(chosen.view, machine.view);
        ExpectTheLightFace(chosen.page, machine.page);
    }

private:
    // The text after the `choice` in the Font popup and OK: the preview
    // before OK, the view and the page.
    Shown AsItStands(const std::vector<ScriptStep>& choice) {
        Shown shown;
        shown.preview = ChooseInTheFontPopup(choice);
        if (!choice.empty())
            PlayWithoutQuit({Is(kFamilyRow, "checked", true), TapOn(IDCANCEL)},
                            [&] { screen_.Run(TapOn(PanelText::kFontId)); });
        shown.view = OnTheView();
        if (const auto page = Print()) shown.page = InkOf(*page);
        return shown;
    }
};

TEST_F(ImportedFontOnATextJustTyped, ATapOnTheFamilysRow) { ExpectTheChoiceTakes(TapTheRow(0)); }

// The popup opens on the text's "Arial", the second row, with ▲ greyed:
// ▼ goes to the next page and ▲ back onto the family's row.
TEST_F(ImportedFontOnATextJustTyped, TheListsArrowsDownAPageAndUpOntoTheFamilysRow) {
    ExpectTheChoiceTakes({TextIs(kFamilyRow + 1, u"Arial"), Is(kFamilyRow + 1, "checked", true),
                          Is(OVVerticalScrollbar::kUpButtonId, "enabled", false),
                          TapOn(OVVerticalScrollbar::kDownButtonId), TapOn(OVVerticalScrollbar::kUpButtonId),
                          TextIs(kFamilyRow, kFamily), Is(kFamilyRow, "checked", true)});
}

// A bold italic face of a family the machine has, imported from the stick:
// its family comes first in the Font popup, and picking that row gives the
// imported face, B and I lit as it is, in the preview, on the view and on
// the page: as the machine's family with B and I pressed shows, not as the
// machine's upright face.
class ImportedBoldItalicFace : public ImportedFont {
protected:
    ImportedBoldItalicFace() : ImportedFont(kSerifBoldItalic, u"DejaVuSerif-BoldItalic.ttf") {}
};

TEST_F(ImportedBoldItalicFace, PickingItsFamilyGivesThatFaceWithBoldAndItalicLit) {
    // The machine's family before the import, at its place in the list.
    constexpr int kSerifRow = 4;
    const Shown upright = ANewText(TapTheRow(kSerifRow, kSerif));
    Home();
    std::vector<ScriptStep> pressed = TapTheRow(kSerifRow, kSerif);
    pressed.insert(pressed.end(), {TapOn(PopupFont::kBoldId), TapOn(PopupFont::kItalicId)});
    const Shown boldItalic = ANewText(pressed);
    Home();

    ImportTheFont();
    // The text starts in the family last chosen: another one first.
    std::vector<ScriptStep> picked = {TextIs(OVListBox::kFirstButtonId + 1, u"Arial"),
                                      TapOn(OVListBox::kFirstButtonId + 1), TextIs(OVListBox::kFirstButtonId, kSerif),
                                      TapOn(OVListBox::kFirstButtonId)};
    picked.insert(picked.end(), {Is(PopupFont::kBoldId, "checked", true), Is(PopupFont::kItalicId, "checked", true),
                                 Is(PopupFont::kUnderlineId, "checked", false)});
    const Shown imported = ANewText(picked);
    const struct {
        const char* where;
        Ink imported, boldItalic, upright;
    } places[] = {{"preview", imported.preview, boldItalic.preview, upright.preview},
                  {"view", imported.view, boldItalic.view, upright.view},
                  {"page", imported.page, boldItalic.page, upright.page}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.where);
        ASSERT_GT(p.upright.dots, 0);
        // Bold: a good deal more ink than the upright face has.
        EXPECT_GT(p.boldItalic.dots, p.upright.dots * 6 / 5);
        EXPECT_NEAR(p.imported.dots, p.boldItalic.dots, p.boldItalic.dots / 20 + 1);
        EXPECT_NEAR(p.imported.height, p.boldItalic.height, p.boldItalic.height / 20 + 1);
    }
}

}  // namespace imported_font_end_to_end_test
