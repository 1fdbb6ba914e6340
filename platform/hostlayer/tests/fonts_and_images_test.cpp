// The system's fonts by face name and pictures by resource id or file.
#include <gtest/gtest.h>

#include <cairo.h>

#include "hostlayer/resource_image.h"
#include "hostlayer/system_fonts.h"
#include "testsupport/temp_folder.h"

namespace fonts_and_images_test {

using namespace testsupport;

// Checks that fonts are found by face name and pictures by device path, and that failed lookups
// give a null font or an unloaded picture. The picture test writes a PNG under a temporary device
// root, then asks for it with backslashes and different letter case.
void WritePicture(const fs::path& file, int width, int height) {
    fs::create_directories(file.parent_path());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
}

TEST(SystemFonts, FacesAreFoundWithoutRegardToCase) {
    SystemFonts fonts;
    ASSERT_GT(fonts.GetCount(), 0);
    const CString first(fonts.GetAt(0)->lfFaceName);
    CString shouted = first;
    shouted.MakeUpper();
    LOGFONT* found = fonts.LogFontFromFaceName(shouted);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(CString(found->lfFaceName), first);
    EXPECT_EQ(fonts.LogFontFromFaceName(CString("No Such Face")), nullptr);
    // The count is one past the last index: with 5 fonts, index 5 must give null.
    EXPECT_EQ(fonts.GetAt(fonts.GetCount()), nullptr);
}

TEST(CResourceImage, PictureFilesLoadWithTheirSizeAndMissingOnesDoNot) {
    DeviceRootFolder root("images");
    WritePicture(root / "Hard Disk" / "logo.png", 37, 21);
    // The 120 by 90 passed here is the display size, kept apart from the file's own 37 by 21.
    CResourceImage picture(CString("\\Hard Disk\\LOGO.png"), 16, 120, 90);
    ASSERT_TRUE(picture.IsLoaded());
    EXPECT_EQ(picture.GetWidth(), 37);
    EXPECT_EQ(picture.GetHeight(), 21);
    // Cairo's RGB24 takes 32 bits a pixel in memory, but the PNG stores three 8-bit channels.
    EXPECT_EQ(picture.GetBitsPerPixel(), 24) << "the file's own depth: 8-bit RGB";
    EXPECT_EQ(picture.GetDisplaySize(), CSize(120, 90));

    // The second path climbs above the device root and must end like a missing file.
    for (const char* path : {"\\Hard Disk\\none.png", "\\..\\..\\etc\\passwd"}) {
        SCOPED_TRACE(path);
        CResourceImage missing{CString(path), 16};
        EXPECT_FALSE(missing.IsLoaded());
        EXPECT_EQ(missing.GetWidth(), 0);
    }
    CResourceImage noResource(987654u, false, 16);
    EXPECT_FALSE(noResource.IsLoaded());
}

}  // namespace fonts_and_images_test
