// The printing path's tables: the label model's text numbers and bar code
// errors against the texts they must give, the resource data that holds
// them read line by line, every string the printing dialogs load present,
// the job bar's arithmetic and the look of an empty picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/cimage.h"
#include "app/module_chain.h"
#include "app/resource_files.h"
#include "oveditor/label_texts.h"
#include "oveditor/ov_callbacks.h"
#include "platform/gdi/device_context.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The library's resources in the test's device root, searched as a
// program's.
class PrintTables : public ::testing::Test {
protected:
    // The member root is constructed before this body runs, although it is declared below it, so
    // the folders made here land in the test's own device root.
    PrintTables() {
        const fs::path target = app::ResourceRoot() / "OVEditor";
        fs::create_directories(target);
        // Copying is recursive, and files already in the target are overwritten; without that
        // option an existing file would make the copy throw and fail the test before it starts.
        fs::copy(fs::path(PRINTER_SOURCE_DIR) / "OVEditor/resources/OVEditor", target,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        app::Modules().AddProgram("OVEditor");
    }
    // Held as a member so that the device root lasts for the whole test body, not just for the
    // constructor.
    testsupport::DeviceRootFolder root{"printtables"};
};

// Reads one string resource by id. The result of LoadString is not looked at: the text starts
// empty, so the tests recognise an id that loads nothing by an empty text.
CString Loaded(unsigned id) {
    CString text;
    text.LoadString(id);
    return text;
}

// A result of 0 has two meanings here, which is why both the result and the text are checked.
// Number 8 answers 0 and writes a single space, because its text is fixed and has no string id;
// number 7 answers 0 and writes nothing.
TEST_F(PrintTables, LabelModelNumbersGiveTheirTextsAndStringIds) {
    const struct {
        unsigned number;
        const char16_t* text;
        int result;
    } cases[] = {
        {1, u"in", 9192},
        {2, u"inch", 9193},
        {3, u"inches", 9194},
        {4, u"mm", 9195},
        {5, u"millimeter", 9196},
        {6, u"millimeters", 9197},
        {8, u" ", 0},
        {13, u"< Text >", 9367},
        {18, u"Invalid Data", 9379},
        {39, u"Warning", 9380},
        {59,
         u"Length too long for cutting. Select a shorter length, or remove cut out elements from your "
         u"document.\r\n\r\n\r\nLabel Length:  %0.3f %s\r\n\r\nMaximum Length:  %0.3f %s",
         9376},
        {62, u"Install media color:  %s  or press OK to print  with current media.", 9375},
        {65, u"arial.tvf", 0},
        {66, u"arial.tvf", 0},
        {70, u"<Next Object>", 9368},
        {71, u"pts", 9365},
        {72, u"Install ribbon color: %s\r\n\r\nOr, press OK to print with current color: %s.", 9461},
        {79, u"UPCA", 9283},
        {81, u"EAN/JAN-13", 9282},
        {83, u"Code 39", 9272},
        {85, u"Interleaved 2-of-5", 9274},
        {86, u"Code 128 Auto", 9273},
        {94, u"PDF417 (2D)", 9348},
        {132, u"QR Code (2D)", 9340},
        // Bar code errors answer through the same lookup.
        {24, u"Invalid characters for given symbology", 9369},
        {38, u"Bar code is larger than the maximum document length.", 9374},
        // Neither a text nor a bar code error: the text stays.
        {7, u"unchanged", 0},
        {9, u"unchanged", 0},
        {25, u"unchanged", 0},
        {133, u"unchanged", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Filled anew for each row, so that a lookup which leaves the text alone can be told from
        // one which writes it.
        CString text(u"unchanged");
        EXPECT_EQ(OVCallbacks::OVGetVrekResString(&text, c.number, nullptr), c.result);
        EXPECT_EQ(text.Str(), c.text);
    }
}

// Checks the id for each error and then the message that the id loads, so a right id with a wrong
// or missing resource fails as well.
TEST_F(PrintTables, BarcodeErrorsGiveTheirMessagesAndOthersNothing) {
    const struct {
        int error;
        int id;
        const char16_t* message;
    } known[] = {
        {24, 9369, u"Invalid characters for given symbology"},
        {29, 9541, u"The current bar code symbology requires 11, 13, 16 digits."},
        {30, 9542, u"The current bar code symbology requires 12, 14, 17 digits."},
        {31, 9534, u"The current bar code symbology requires 7, 9, or 12 digits."},
        {32, 9535, u"The current bar code symbology requires 12,14,17 digits."},
        {33, 9536, u"The current bar code symbology requires 11, 13, 16 digits."},
        {34, 9537, u"The current bar code symbology requires 2 to 50 digits."},
        {35, 9538, u"The current bar code symbology requires 19 digits."},
        {36, 9539, u"The current bar code symbology requires 2000 or less digits."},
        {37, 9540, u"Bar code contains fewer than two or more than the maximum allowed characters."},
        {38, 9374, u"Bar code is larger than the maximum document length."},
        {73, 9529, u"The current bar code symbology requires 1 to 50 digits."},
        {76, 9530, u"The current bar code symbology requires 1 to 4296 digits."},
        {77, 9531, u"The current bar code symbology requires 3 to 2000 characters."},
    };
    for (const auto& k : known) {
        SCOPED_TRACE(k.error);
        // Starts at a value that no row expects, so an id that was not written cannot pass.
        int id = -1;
        EXPECT_TRUE(OVCallbacks::GetBarcodeErrorIDForRenderbaseError(k.error, id));
        EXPECT_EQ(id, k.id);
        EXPECT_EQ(Loaded(unsigned(id)).Str(), k.message);
    }
    // The numbers lie close around the known ones: 23 and 25 on either side of 24, 28 and 39 at
    // the ends of 29 to 38, and 72, 74, 75 and 78 around 73, 76 and 77.
    for (int error : {0, 1, 23, 25, 26, 27, 28, 39, 72, 74, 75, 78}) {
        SCOPED_TRACE(error);
        // An arbitrary id that must survive the call: a failed lookup leaves the caller's variable
        // untouched.
        int id = 4711;
        EXPECT_FALSE(OVCallbacks::GetBarcodeErrorIDForRenderbaseError(error, id));
        EXPECT_EQ(id, 4711);
    }
}

TEST_F(PrintTables, TheShippedTablesReadCleanlyAndDamagedLinesAreNamed) {
    std::vector<std::string> problems;
    const auto shipped = oveditor::LabelTexts::Read(oveditor::LabelTextsFile(), &problems);
    EXPECT_EQ(problems, std::vector<std::string>{});
    // Both totals are exact, so adding or removing a line in the shipped data means changing them
    // here. The 14 errors are the 14 rows of the known table in the test above.
    EXPECT_EQ(shipped.Texts().size(), 25u);
    EXPECT_EQ(shipped.BarcodeErrors().size(), 14u);

    const fs::path damaged = root / "damaged.txt";
    testsupport::WriteFile(damaged,
                           "# comment\n"
                           "text 1 9192\n"
                           "text x 9193\n"
                           "fixed 8 no quotes\n"
                           "barcode 24\n"
                           "colour 3 9194\n"
                           "fixed 65 \"arial.tvf\"\n");
    // Emptied so that nothing from the first read can enter the comparison below.
    problems.clear();
    const auto read = oveditor::LabelTexts::Read(damaged, &problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"damaged.txt:3: no number", "damaged.txt:4: no quoted text",
                                                  "damaged.txt:5: no string id",
                                                  "damaged.txt:6: unknown kind \"colour\""}));
    EXPECT_EQ(read.Texts().size(), 2u);
    // The quotes in the file only delimit the text and are not part of it.
    EXPECT_EQ(read.Text(65)->fixedText, CString(u"arial.tvf"));
    // The only bar code line lacked its string id, and a damaged line adds no entry.
    EXPECT_TRUE(read.BarcodeErrors().empty());
}

TEST_F(PrintTables, EveryStringThePrintingDialogsLoadExists) {
    for (unsigned id : {9170u, 9174u, 9186u, 9187u, 9188u, 9189u, 9192u, 9193u, 9194u, 9195u, 9196u, 9197u,
                        9271u, 9339u, 9344u, 9357u, 9385u, 9388u, 9402u, 9433u, 9434u, 9460u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Loaded(id).IsEmpty());
    }
    // Every id the tables name.
    for (const auto& [number, entry] : oveditor::Tables().Texts()) {
        SCOPED_TRACE(number);
        // An entry with string id 0 carries a fixed text, such as the font name under 65, and has
        // no resource to load.
        if (entry.stringId) { EXPECT_FALSE(Loaded(entry.stringId).IsEmpty()); }
    }
}

// Labels count from 1, so label 3 of 4 at 50 percent means two finished labels and half of
// another: (2 x 100 + 50) / 4 = 62.5, which must come out as 62, rounded down.
TEST(ComposingProgress, TheJobBarCombinesTheLabelAndItsPercent) {
    const struct {
        int percent, label, labels, job;
    } cases[] = {
        {50, 3, 4, 62}, {0, 1, 4, 0}, {100, 4, 4, 100}, {100, 1, 4, 25}, {37, 1, 1, 37}, {100, 1, 1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "% of " << c.label << "/" << c.labels);
        EXPECT_EQ(OVCallbacks::JobPercent(c.percent, c.label, c.labels), c.job);
    }
}

// The empty picture: a 100 x 100 picture of one colour in a module of its
// own, searched before the library.
TEST_F(PrintTables, AnEmptyPictureIsTheScaledPlaceholderInADashedFrameWithCornerMarks) {
    constexpr COLORREF kGreen = RGB(0, 200, 0);
    fs::create_directories(app::ResourceRoot() / "EmptyPicture" / "images");
    auto picture = platform::gdi::DeviceContext::CreateImage(100, 100);
    picture->FillSolidRect({0, 0, 100, 100}, kGreen);
    // Everything below depends on this picture, so the test stops here if it cannot be written.
    ASSERT_TRUE(picture->WritePng(app::ResourceRoot() / "EmptyPicture" / "images" / "5028.png"));
    app::Modules().AddProgram("EmptyPicture");
    // Searched first: a fresh chain order puts it after OVEditor, which has
    // no pictures.

    CImage target;
    ASSERT_TRUE(target.Create(200, 100, 32));
    CDC dc;
    dc.Attach(target.GetDC());
    CSize size(200, 100);
    EXPECT_EQ(OVCallbacks::DrawEmptyBitmap(&dc, size), 1);
    // Detached before the image takes its device context back, because a CDC deletes the context
    // it still holds when it is destroyed, and this one belongs to the image.
    dc.Detach();
    target.ReleaseDC();

    // The picture is narrower than the target: scale 100 / 50 x 0.6 = 1.2,
    // so it spans x 40 to 160, and 110 high it fills the height.
    for (int x : {41, 100, 158}) EXPECT_EQ(target.GetPixel(x, 50), kGreen) << x;
    // Five pixels outside the picture's span on either side. Row 50 is also clear of the corner
    // marks, which reach only 28 rows in from the top and the bottom.
    for (int x : {35, 165}) EXPECT_EQ(target.GetPixel(x, 50), RGB(255, 255, 255)) << x;
    const auto black = [&](int x, int y) { return target.GetPixel(x, y) == RGB(0, 0, 0); };
    // Dashes of the frame along the top and the left.
    int top = 0, left = 0;
    for (int x = 0; x < 200; ++x) top += black(x, 0);
    for (int y = 0; y < 100; ++y) left += black(0, y);
    // Lower bounds only, out of 200 and 100 pixels: the test asks for a visible frame without
    // fixing the pattern of its dashes.
    EXPECT_GT(top, 20);
    EXPECT_GT(left, 10);
    // A corner mark 28 long from each corner along the diagonal, nothing
    // beyond it.
    const struct {
        // A corner pixel and the step that leads from it into the picture; 199 and 99 are the last
        // column and row of the 200 x 100 target.
        int x0, y0, dx, dy;
    } corners[] = {{0, 0, 1, 1}, {199, 0, -1, 1}, {199, 99, -1, -1}, {0, 99, 1, -1}};
    for (const auto& c : corners) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0);
        int along = 0, beyond = 0;
        // Starts at 1 because the corner pixel itself belongs to the frame. From (199, 0) the walk
        // runs from (198, 1) to (171, 28).
        for (int i = 1; i <= 28; ++i) along += black(c.x0 + i * c.dx, c.y0 + i * c.dy);
        // Pixel 29 is left open as a margin for the end of the mark. On the left side the walk
        // stops at x 39, just short of the picture at x 40.
        for (int i = 30; i < 40; ++i) beyond += black(c.x0 + i * c.dx, c.y0 + i * c.dy);
        EXPECT_GT(along, 8);
        EXPECT_EQ(beyond, 0);
    }
}

}  // namespace
