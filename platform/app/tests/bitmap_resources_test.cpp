// Bitmaps loaded by resource id come from the pictures of the module chain;
// an id no module holds loads nothing.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/cdc.h"
#include "app/module_chain.h"
#include "testsupport/program_modules.h"
#include "testsupport/temp_folder.h"

namespace {

// Paints one solid colour and stores it as a PNG, creating the folders above it first. The colour
// parts run from 0 to 1, so a blue of 1 is read back as 255 in the test below. ASSERT_EQ returns
// from the function it stands in, which therefore has to be void.
void WritePicture(const std::filesystem::path& file, int width, int height, double red, double green, double blue) {
    std::filesystem::create_directories(file.parent_path());
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(s, file.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
}

TEST(BitmapResources, LoadBitmapReadsThePictureOfItsIdThroughTheChain) {
    testsupport::DeviceRootFolder root;
    const auto resources = root.Host("/Windows/resources");
    // The id is the file name, in the images folder of the module that programs.Add names below.
    WritePicture(resources / "Layoutdesk" / "images" / "5001.png", 6, 4, 0, 0, 1);
    testsupport::ProgramModules programs;
    programs.Add("Layoutdesk");

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(5001));
    BITMAP info;
    ASSERT_EQ(bitmap.GetBitmap(&info), int(sizeof(BITMAP)));
    EXPECT_EQ(info.bmWidth, 6);
    EXPECT_EQ(info.bmHeight, 4);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap* old = memory.SelectObject(&bitmap);
    // In a 6 by 4 picture (5, 3) is the last pixel, so the far corner must have been loaded too.
    EXPECT_EQ(memory.GetPixel(5, 3), RGB(0, 0, 255));
    // Puts the previous bitmap back, so the picture is no longer selected when both objects are
    // destroyed.
    memory.SelectObject(old);

    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(5002));
    EXPECT_EQ(missing.m_hObject, nullptr);
}

}  // namespace
