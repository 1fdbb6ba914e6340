// The "Graphics" the editor ships in its program folder: every picture
// loads and shows ink, a metafile has its PNG rendition beside it, the
// "Shapes" category holds one picture per hot shape, each sign-header
// category is named in "doctype.ini" with its languages and holds the empty
// sign header; installed, the folder is the program folder's "Graphics".
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/module_chain.h"
#include "hostlayer/cini_file.h"
#include "hostlayer/ini_document.h"
#include "layoutdesk/layoutdesk_app.h"
#include "oveditor/rb_support.h"
#include "ovcontrols/ov_settings.h"
#include "platform/gdi/picture.h"
#include "testsupport/temp_folder.h"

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
    EXPECT_GE(pictures, 30);
    // At least a few categories of ordinary pictures, in both folders.
    for (const char* category : {"Arrows", "Safety", "ISO Graphics/Warning", "ISO Graphics/Prohibition"})
        EXPECT_TRUE(fs::is_directory(kGraphics / category)) << category;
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

}  // namespace
