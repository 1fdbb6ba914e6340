// Thumbnails and picture files: thumbnail names, folder counts, the
// placeholder pictures, pictures fitted into thumbnails through the label
// model, bitmap files read back by ImageMagick, and label thumbnails.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/cimage.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/rb_support.h"
#include "platform/device_root.h"
#include "testsupport/files.h"
#include "renderbase/vinterface.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/editor_fixture.h"

namespace {

namespace fs = std::filesystem;

// A COLORREF holds blue in its high byte and red in its low byte, so 0x0000FF is red and 0xFF0000
// is blue.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kWhite = 0xFFFFFF;

// An empty answer means that convert is not installed; the PictureThumbnails tests skip themselves
// on it.
std::string ImageMagick() { return fs::exists("/usr/bin/convert") ? "/usr/bin/convert" : ""; }

// Runs ImageMagick's convert on the arguments; its standard output.
std::string Convert(const std::string& args) {
    std::string output;
    // The error output is dropped and the exit status is not used, so a failed run shows only as
    // empty output or a missing file. The shell splits the arguments at spaces.
    if (FILE* pipe = popen((ImageMagick() + " " + args + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// A picture of one colour, written by ImageMagick.
void WritePicture(const fs::path& file, int width, int height, const std::string& colour) {
    fs::create_directories(file.parent_path());
    // TrueColor keeps a picture of a single colour from being written with a palette.
    Convert("-size " + std::to_string(width) + "x" + std::to_string(height) + " xc:" + colour + " -type TrueColor " +
            file.string());
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(fs::exists(file)) << file;
}

// The pixels of a picture file as ImageMagick reads them, by (x, y), from
// its text listing ("x,y: (r,g,b)  ...").
std::map<std::pair<int, int>, COLORREF> PixelsRead(const fs::path& file) {
    std::map<std::pair<int, int>, COLORREF> pixels;
    std::istringstream lines(Convert(file.string() + " -depth 8 txt:-"));
    std::string line;
    while (std::getline(lines, line)) {
        int x = 0, y = 0, r = 0, g = 0, b = 0;
        // Only lines that give all five numbers count, so the heading of the listing is skipped.
        // "4,2: (248,0,0)" becomes the pixel (4, 2) with the colour RGB(248, 0, 0).
        if (std::sscanf(line.c_str(), "%d,%d: (%d,%d,%d", &x, &y, &r, &g, &b) == 5) pixels[{x, y}] = RGB(r, g, b);
    }
    return pixels;
}

// Within what 16 bits per pixel keep of a colour.
bool Near(COLORREF a, COLORREF b) {
    // Compares channel by channel, because a difference of the whole numbers would weigh blue far
    // above red. 0xAA against 0xA8 differs by 2 and passes; more than 8 in one channel fails.
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
    return true;
}

// What a pixel of that depth holds of a colour: 16 bits keep five bits of
// each channel, which readers widen each in their own way.
COLORREF Kept(COLORREF colour, int bits) { return bits == 16 ? colour & 0xF8F8F8 : colour; }

// Only an extension of the file name itself is replaced: the dot in the folder "a.b" stays, and a
// name without an extension gets ".bmp" added. The placeholders are known by file name in either
// case, with or without a folder, but the extension has to match.
TEST(PictureNames, ThumbnailNamesAndPlaceholderPictures) {
    const struct {
        const char16_t* path;
        const char16_t* thumbnail;
    } names[] = {
        {u"\\Store\\SavedFiles\\My Labels\\Warning.lbl", u"\\Store\\SavedFiles\\My Labels\\Warning.bmp"},
        {u"\\Templates\\a.b\\Sign.tpl", u"\\Templates\\a.b\\Sign.bmp"},
        {u"\\Store\\NoExtension", u"\\Store\\NoExtension.bmp"},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(app::ToUtf8(n.path));
        EXPECT_EQ(RBSupport::MakeThumbnailName(CString(n.path)), CString(n.thumbnail));
    }

    EXPECT_TRUE(RBSupport::PictureIsEmptyGraphics(CString(u"\\Graphics\\Signs\\Replaceable Graphic.WMF")));
    EXPECT_TRUE(RBSupport::PictureIsEmptyGraphics(CString(u"replaceable graphic.wmf")));
    EXPECT_FALSE(RBSupport::PictureIsEmptyGraphics(CString(u"\\Graphics\\replaceable graphic.png")));
    EXPECT_TRUE(RBSupport::PictureIsEmptySignHeader(CString(u"\\Graphics\\Headers\\SA020.wmf")));
    EXPECT_FALSE(RBSupport::PictureIsEmptySignHeader(CString(u"\\Graphics\\Headers\\sa021.wmf")));
}

// Subfolders count as entries, so two files and "Sub" give 3. A missing folder gives 0, the same
// as an empty one.
TEST(PictureFolders, FileCountsEntriesOfAFolder) {
    testsupport::DeviceRootFolder root{"filecount"};
    fs::create_directories(root / "Store" / "Empty");
    testsupport::WriteFile(root / "Store" / "Three" / "a.lbl", "a");
    testsupport::WriteFile(root / "Store" / "Three" / "b.bmp", "b");
    fs::create_directories(root / "Store" / "Three" / "Sub");
    EXPECT_EQ(RBSupport::GetFileCount(CString(u"\\Store\\Empty")), 0);
    EXPECT_EQ(RBSupport::GetFileCount(CString(u"\\Store\\Three")), 3);
    EXPECT_EQ(RBSupport::GetFileCount(CString(u"\\Store\\Missing")), 0);
}

class PictureThumbnails : public oveditor_test::EditorTest {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so no test here has to ask for
        // ImageMagick again.
        if (ImageMagick().empty()) GTEST_SKIP() << "ImageMagick (Debian imagemagick) is not installed";
    }
};

// The wide picture is scaled by 88 / 200 = 0.44 to 88 x 44 and centred, which leaves (88 - 44) / 2
// = 22 white rows above and below. The tall one is the same turned on its side.
TEST_F(PictureThumbnails, PicturesKeepTheirAspectCentredOnWhite) {
    // The pictures are drawn through the label model, which draws nothing without a label view.
    OpenMainWindow();
    WritePicture(root / "Graphics" / "wide.png", 200, 100, "red");
    WritePicture(root / "Graphics" / "tall.png", 100, 200, "red");
    const struct {
        const char16_t* path;
        CRect picture;  // where red must be, in the 88 x 88 thumbnail
    } cases[] = {
        {u"\\Graphics\\wide.png", CRect(0, 22, 88, 66)},
        {u"\\Graphics\\tall.png", CRect(22, 0, 66, 88)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.path));
        CImage image;
        ASSERT_TRUE(RBSupport::GraphicsThumbnailMaker(CString(c.path), 88, &image));
        ASSERT_EQ(image.GetWidth(), 88);
        ASSERT_EQ(image.GetHeight(), 88);
        EXPECT_EQ(image.GetBPP(), 16);
        int wrong = 0;
        for (int y = 0; y < 88; ++y) {
            for (int x = 0; x < 88; ++x) {
                // PtInRect leaves out the right and bottom edges, so row 66 of the wide picture is
                // already outside.
                const bool inside = c.picture.PtInRect(CPoint(x, y));
                // Leaves out one pixel on each side of every edge: for the wide picture rows 21,
                // 22, 65 and 66, and columns 0 and 87.
                const bool onEdge = x == c.picture.left - 1 || x == c.picture.right || y == c.picture.top - 1 ||
                                    y == c.picture.bottom || x == c.picture.left || y == c.picture.top ||
                                    x == c.picture.right - 1 || y == c.picture.bottom - 1;
                if (onEdge) continue;  // the edges may be smoothed
                // Counted instead of checked one by one, so a misplaced picture gives one failure
                // and not thousands.
                if (image.GetPixel(x, y) != (inside ? kRed : kWhite)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(PictureThumbnails, ABitmapTheLabelModelCannotDrawIsStretched) {
    // Without a label view the label model draws nothing; a ".BMP" file is
    // still shown through the plain bitmap loader, stretched to the square.
    WritePicture(root / "Graphics" / "ARROW.BMP", 30, 10, "blue");
    // The same picture under another type: below it must fail, which shows that the plain loader
    // serves only bitmaps.
    WritePicture(root / "Graphics" / "arrow.png", 30, 10, "blue");
    CImage image;
    ASSERT_TRUE(RBSupport::GraphicsThumbnailMaker(CString(u"\\Graphics\\ARROW.BMP"), 20, &image));
    EXPECT_EQ(image.GetWidth(), 20);
    // Blue in opposite corners proves the stretching. With its aspect kept, the 30 x 10 picture
    // would be about 7 rows high in the 20 x 20 square and leave the corners uncovered.
    EXPECT_EQ(image.GetPixel(0, 0), COLORREF(0xFF0000));
    EXPECT_EQ(image.GetPixel(19, 19), COLORREF(0xFF0000));

    CImage notBitmap;
    EXPECT_FALSE(RBSupport::GraphicsThumbnailMaker(CString(u"\\Graphics\\arrow.png"), 20, &notBitmap));
    CImage missing;
    EXPECT_FALSE(RBSupport::GraphicsThumbnailMaker(CString(u"\\Graphics\\none.bmp"), 20, &missing));
}

// Checks the file twice: its size and signature byte by byte, then its pixels through a reader
// that shares no code with the writer.
TEST_F(PictureThumbnails, BitmapFilesReadBackAsTheImagePixels) {
    // The folder has to exist first, since saving does not create it.
    fs::create_directories(root / "Store");
    // Channel values that five bits hold exactly; odd widths test the row padding.
    const COLORREF colours[] = {RGB(248, 0, 0), RGB(0, 248, 0), RGB(0, 0, 248), RGB(8, 136, 200), RGB(248, 248, 248)};
    for (int bits : {16, 24, 32}) {
        for (const CSize size : {CSize(5, 3), CSize(7, 2)}) {
            SCOPED_TRACE(std::to_string(bits) + " bits, width " + std::to_string(size.cx));
            CImage image;
            ASSERT_TRUE(image.Create(size.cx, size.cy, bits));
            // Each row starts two colours further on than the last, so rows written in the wrong
            // order or shifted by bad padding do not match.
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x) image.SetPixel(x, y, colours[(x + 2 * y) % 5]);
            const CString path(u"\\Store\\thumb.bmp");
            ASSERT_TRUE(RBSupport::SaveImageToBMPFile(image, path));
            const fs::path file = root / "Store" / "thumb.bmp";
            const std::string bytes = testsupport::ReadFile(file);
            // Rows are padded to whole groups of 32 bits. Five pixels of 16 bits are 80 bits, and
            // (80 + 31) / 32 x 4 gives 12 bytes, 2 of them padding.
            const int stride = (image.GetBPP() * size.cx + 31) / 32 * 4;
            // A bitmap file starts with headers of 14 and 40 bytes, 54 together. With 3 rows of 12
            // bytes the file has 90.
            EXPECT_EQ(bytes.size(), std::size_t(54 + stride * size.cy));
            EXPECT_EQ(bytes.substr(0, 2), "BM");

            const auto pixels = PixelsRead(file);
            // Must hold before the loop below, where at() throws for a pixel that was not read.
            ASSERT_EQ(pixels.size(), std::size_t(size.cx * size.cy));
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x)
                    EXPECT_EQ(Kept(pixels.at({x, y}), bits), Kept(image.GetPixel(x, y), bits)) << x << "," << y;
        }
    }
    // No ".part" file may be left beside the finished bitmap.
    EXPECT_FALSE(fs::exists(root / "Store" / "thumb.bmp.part"));
}

TEST(PictureFiles, ABitmapThatCannotBeWrittenLeavesNothing) {
    testsupport::DeviceRootFolder root{"bitmapfail"};
    CImage image;
    // The image itself is good, so the failure below comes from the missing folder alone.
    ASSERT_TRUE(image.Create(4, 4, 16));
    EXPECT_FALSE(RBSupport::SaveImageToBMPFile(image, CString(u"\\Store\\Missing Folder\\thumb.bmp")));
    EXPECT_FALSE(fs::exists(root / "Store" / "Missing Folder"));
    // Never created, so there are no pixels to save; the call must fail without leaving a file.
    CImage empty;
    EXPECT_FALSE(RBSupport::SaveImageToBMPFile(empty, CString(u"\\thumb.bmp")));
    EXPECT_FALSE(fs::exists(root / "thumb.bmp"));
}

using PictureThumbnailsOfLabels = oveditor_test::EditorTest;

TEST_F(PictureThumbnailsOfLabels, ALabelIsDrawnFromItsFileAndTheViewStaysAsItWas) {
    VInterface& model = *OpenMainWindow().Renderbase()->GetVInterface();
    // Puts an object on the label, so that the saved file holds more than an empty sheet.
    model.CreateNewObject(101, CRect(100, 100, 900, 400), model.GetNextFreeObjectId(), 0);
    ASSERT_NE(model.SaveToFile(CString(u"\\Store\\Box.lbl"), CString(u""), 0), 0);
    model.SetViewZoomFactor(2.0, 0);
    model.SetScrollPosition(30, 40, 0);
    // Read back instead of compared with 2.0 and (30, 40), so the test holds even if the model
    // adjusts what it is given.
    const CPoint scroll = model.GetScrollPosition();
    const double zoom = model.GetViewZoomFactor();

    CImage image;
    ASSERT_TRUE(image.Create(10, 10, 32));  // a maker always makes its own image
    ASSERT_TRUE(RBSupport::LabelThumbnailMaker(CString(u"\\Store\\Box.lbl"), 64, &image));
    EXPECT_EQ(image.GetWidth(), 64);
    EXPECT_EQ(image.GetBPP(), 16);
    // The corner shows the grey around the label sheet, compared loosely because 16 bits cannot
    // hold 0xAA exactly.
    EXPECT_TRUE(Near(image.GetPixel(0, 0), 0xAAAAAA));
    // Counts against the corner pixel of the same image, so the rounding of the grey plays no
    // part. The sheet must cover more than 512 of the 4096 pixels.
    int notGrey = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) notGrey += image.GetPixel(x, y) != image.GetPixel(0, 0);
    EXPECT_GT(notGrey, 64 * 8);  // the label sheet is drawn
    // The thumbnail is drawn with the model that the user's view depends on, so both scroll
    // position and zoom must be as they were.
    EXPECT_EQ(model.GetScrollPosition(), scroll);
    EXPECT_DOUBLE_EQ(model.GetViewZoomFactor(), zoom);

    CImage missing;
    // A label that does not exist still counts as success and gives a picture whose centre is the
    // background grey, so callers cannot use the result to find out whether the file is there.
    EXPECT_TRUE(RBSupport::LabelThumbnailMaker(CString(u"\\Store\\None.lbl"), 32, &missing));
    EXPECT_EQ(missing.GetPixel(16, 16), image.GetPixel(0, 0));
}

}  // namespace
