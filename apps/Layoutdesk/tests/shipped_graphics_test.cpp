// The "Graphics" the editor ships in its program folder: every picture
// loads and shows ink, a metafile has its PNG rendition beside it, the
// "Shapes" category holds one picture per hot shape, each sign-header
// category is named in "doctype.ini" with its languages and holds the empty
// sign header; the pipe-marker programs' start categories hold their signs,
// each with its text in "picture text.ini", which names only shipped
// pictures; installed, the folder is the program folder's "Graphics", whose
// "ISO Graphics" the picture selector enters and leaves again by taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/module_chain.h"
#include "hostlayer/cini_file.h"
#include "hostlayer/ini_document.h"
#include "layoutdesk/layoutdesk_app.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_graphic.h"
#include "oveditor/popup_graphics_selector.h"
#include "oveditor/rb_support.h"
#include "platform/gdi/picture.h"
#include "renderbase/draw_picture.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGraphics = fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/ProgramFolder/Graphics";

bool HasInk(const platform::gdi::Bitmap& picture) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if ((picture.PixelAt(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
    return false;
}

TEST(ShippedGraphics, EveryPictureLoadsAndEveryMetafileHasItsRendition) {
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kGraphics)) {
        const fs::path file = entry.path();
        const std::string extension = file.extension().string();
        if (extension != ".bmp" && extension != ".png" && extension != ".wmf") continue;
        SCOPED_TRACE(file.string());
        ++pictures;
        const fs::path shown = extension == ".wmf" ? fs::path(file).replace_extension(".png") : file;
        std::string error;
        const auto picture = platform::gdi::LoadPicture(shown, &error);
        ASSERT_TRUE(picture) << error;
        EXPECT_TRUE(HasInk(*picture));
    }
    EXPECT_GE(pictures, 60);
    // At least a few categories of ordinary pictures, in both folders.
    for (const char* category : {"Arrows", "Safety", "ISO Graphics/Warning", "ISO Graphics/Prohibition"})
        EXPECT_TRUE(fs::is_directory(kGraphics / category)) << category;
}

// The kinds of file the picture choice lists.
bool ListedPicture(const fs::path& file) { return file.extension() == ".wmf" || file.extension() == ".bmp"; }

TEST(ShippedGraphics, ThePipeMarkerStartCategoriesHoldSignsThatTheLabelModelDraws) {
    hostlayer::IniDocument docType;
    ASSERT_TRUE(docType.Load(kGraphics / "doctype.ini"));
    for (const char* category : {"HazMat - RURA", "HazMat - GHS Diamond", "WHMIS"}) {
        SCOPED_TRACE(category);
        int pictures = 0;
        for (const auto& entry : fs::directory_iterator(kGraphics / category)) {
            if (!ListedPicture(entry.path())) continue;
            ++pictures;
            std::string error;
            const auto picture = renderbase::draw::LoadLabelPicture(entry.path(), &error);
            ASSERT_TRUE(picture) << entry.path() << ": " << error;
            EXPECT_TRUE(HasInk(*picture)) << entry.path();
        }
        EXPECT_GE(pictures, 7);
        EXPECT_TRUE(docType.Get(category, "Deutsch").has_value());
    }
}

// A section of "picture text.ini" is a category: a folder of "Graphics" or
// of its "ISO Graphics".
TEST(ShippedGraphics, PictureTextsNameShippedPicturesAndEverySignHasOne) {
    hostlayer::IniDocument texts;
    ASSERT_TRUE(texts.Load(kGraphics / "picture text.ini"));
    std::set<fs::path> named;
    for (const std::string& section : texts.SectionNames()) {
        SCOPED_TRACE(section);
        const fs::path folder = fs::is_directory(kGraphics / section) ? kGraphics / section
                                                                       : kGraphics / "ISO Graphics" / section;
        ASSERT_TRUE(fs::is_directory(folder));
        for (const std::string& key : texts.KeyNames(section)) {
            EXPECT_TRUE(fs::is_regular_file(folder / key)) << key;
            EXPECT_TRUE(ListedPicture(folder / key)) << key;
            EXPECT_FALSE(texts.Get(section, key).value_or("").empty()) << key;
            named.insert(folder / key);
        }
    }
    for (const char* category : {"HazMat - RURA", "HazMat - GHS Diamond", "WHMIS", "ISO Graphics/Warning"})
        for (const auto& entry : fs::directory_iterator(kGraphics / category))
            if (ListedPicture(entry.path())) { EXPECT_TRUE(named.count(entry.path())) << entry.path(); }
    EXPECT_EQ(texts.Get("WHMIS", "flammable.wmf"), "Flammable and combustible material");
}

TEST(ShippedGraphics, ShapesHoldOnePicturePerHotShape) {
    std::set<unsigned> shapes;
    for (const auto& entry : fs::directory_iterator(kGraphics / "Shapes")) {
        if (entry.path().extension() != ".wmf") continue;
        const unsigned shape = RBSupport::GetHotShapeSelected(CString(entry.path().filename().u16string()));
        EXPECT_NE(shape, 0u) << entry.path();
        EXPECT_TRUE(shapes.insert(shape).second) << entry.path();
    }
    EXPECT_EQ(shapes, (std::set<unsigned>{101, 102, 103, 105, 106, 107, 109, 110, 111, 112, 113, 114, 143}));
}

TEST(ShippedGraphics, SignHeaderCategoriesCarryTheirLanguagesAndTheEmptyHeader) {
    hostlayer::IniDocument docType;
    ASSERT_TRUE(docType.Load(kGraphics / "doctype.ini"));
    const struct {
        const char* section;
        const char* language;
    } cases[] = {{"sign headers - English", "English"}, {"Sign Headers - Deutsch", "Deutsch"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        const auto languages = docType.Get(c.section, "Language");
        ASSERT_TRUE(languages.has_value());
        EXPECT_NE(languages->find(c.language), std::string::npos);
        const fs::path empty = kGraphics / c.section / "sa020.wmf";
        EXPECT_TRUE(fs::is_regular_file(empty));
        EXPECT_TRUE(RBSupport::PictureIsEmptySignHeader(CString(empty.u16string())));
    }
}

TEST(ShippedGraphics, InstalledAsTheProgramFoldersGraphics) {
    testsupport::DeviceRootFolder root("shippedgraphics");
    ASSERT_TRUE(CLayoutdeskApp::InstallShippedProgramData());
    const fs::path installed = hostlayer::HostFileOf(OrviaSettings()->GraphicsFolder);
    EXPECT_TRUE(fs::is_regular_file(installed / "doctype.ini")) << installed;
    EXPECT_TRUE(fs::is_regular_file(installed / "Shapes" / "circle.wmf"));
    EXPECT_TRUE(fs::is_directory(hostlayer::HostFileOf(OrviaSettings()->IsoGraphicsFolder)));
}

// The editor's picture selector over the installed "Graphics": a tap on
// "ISO Graphics" enters it, a tap on its "-- Up" leads back, and a tap on
// another category shows that one.
class InstalledGraphics : public layoutdesk_test::LayoutdeskTest {
protected:
    // A tap on the category list's row that shows `name`.
    void TapCategory(const char16_t* name) {
        const CStringArray& items = selector->Categories()->Items();
        int row = 0;
        while (row < items.GetSize() && items[row] != CString(name)) ++row;
        ASSERT_LT(row, items.GetSize()) << app::ToUtf8(name) << " is not listed";
        CWnd* button = selector->Categories()->GetDlgItem(OVListBox::kFirstButtonId + row);
        ASSERT_NE(button, nullptr) << app::ToUtf8(name) << " is not on the first page";
        CRect rect;
        button->GetWindowRect(&rect);
        screen.Tap(rect.CenterPoint().x, rect.CenterPoint().y);
        screen.RunUntilIdle();
    }
    std::string Text(int id) const {
        CString text;
        selector->GetDlgItemText(id, text);
        return app::ToUtf8(text.View());
    }

    CString category = CString(u"Arrows");
    std::unique_ptr<PopupGraphicsAndHotShapeSelector> selector;
};

TEST_F(InstalledGraphics, ThePictureSelectorLeavesIsoGraphicsThroughUp) {
    ASSERT_TRUE(CLayoutdeskApp::InstallShippedProgramData());
    layoutdesk_test::RecordingDlg& dlg = Open();
    selector = std::make_unique<PopupGraphicsAndHotShapeSelector>(&dlg, &category);
    ASSERT_TRUE(selector->Create(PopupGraphicsSelector::kTemplateId, &dlg));
    screen.RunUntilIdle();
    ASSERT_EQ(Text(PopupGraphicsSelector::kCategoriesHeaderId), "Category");

    TapCategory(u"ISO Graphics");
    EXPECT_EQ(Text(PopupGraphicsSelector::kCategoriesHeaderId), "ISO Graphics");
    TapCategory(u"-- Up");
    EXPECT_EQ(Text(PopupGraphicsSelector::kCategoriesHeaderId), "Category");
    TapCategory(u"Arrows");
    EXPECT_EQ(Text(PopupGraphicsSelector::kGridHeaderId), "Arrows");
    EXPECT_EQ(app::ToUtf8(category.View()), "Arrows");
    selector->DestroyWindow();
    screen.RunUntilIdle();
}

}  // namespace
