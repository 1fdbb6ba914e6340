// The size table of an imported font: found by face in the font folders,
// measured as the drawing layer measures the face, written whole, and its
// progress posted to a window from a worker.
#include "renderbase/font_size_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <thread>

#include "app/cwnd.h"
#include "app/messages.h"
#include "platform/gdi/font.h"
#include "testsupport/files.h"
#include "testsupport/font_files.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;
// The fixture copies this installed font, so the tests need it at this path: copy_file throws when
// the source is not there.
const fs::path kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr UINT kProgress = WM_USER + 55;

// Each test starts with a fresh device root holding one real font, one text file and no size
// table.
class FontSizeTableTest : public ::testing::Test {
protected:
    FontSizeTableTest() {
        fs::create_directories(root / "Fonts");
        fs::copy_file(kFont, root / "Fonts" / "Imported.ttf");
        std::ofstream(root / "Fonts" / "notes.txt") << "not a font";
        // The first folder does not exist, so finding the font also shows that the search goes on
        // past a missing folder.
        table.FontFolders({CString(u"\\Missing"), CString(u"\\Fonts")});
    }
    // Declared before the table, so the folder is set up first and outlives it.
    testsupport::DeviceRootFolder root{"font-table"};
    CFontSizeTable table;
};

TEST_F(FontSizeTableTest, FaceNamesAndTableNames) {
    EXPECT_EQ(CFontSizeTable::GetFontNameFromFile(u"\\Fonts\\Imported.ttf"), CString(u"DejaVu Sans"));
    // A file that is no font, and a path that climbs out through "..", both give an empty name.
    EXPECT_EQ(CFontSizeTable::GetFontNameFromFile(u"\\Fonts\\notes.txt"), CString());
    EXPECT_EQ(CFontSizeTable::GetFontNameFromFile(u"\\..\\outside.ttf"), CString());
    struct Case {
        const char16_t* font;
        const char16_t* table;
    };
    // Only an ending after the last dot of the file name is replaced: A.b.TTF becomes A.b.fsz. The
    // dot in the folder Fon.ts is no ending, so there .fsz is added to A.
    const Case cases[] = {{u"\\Fonts\\A.ttf", u"\\Fonts\\A.fsz"},
                          {u"\\Fonts\\A.b.TTF", u"\\Fonts\\A.b.fsz"},
                          {u"\\Fon.ts\\A", u"\\Fon.ts\\A.fsz"}};
    for (const Case& c : cases) EXPECT_EQ(CFontSizeTable::TableNameFromFontPathName(c.font), CString(c.table));

    table.FaceName(u"dejavu sans");  // faces match without regard to case
    EXPECT_EQ(table.FontPath(), CString(u"\\Fonts\\Imported.ttf"));
    // A face found in no folder must also clear the path found for the face before it.
    table.FaceName(u"No Such Face");
    EXPECT_EQ(table.FontPath(), CString());
    EXPECT_FALSE(table.TableFileExists());
    EXPECT_FALSE(table.GenerateTable(false));
}

// A font is taken only when its characters load with ink, each face of a
// collection as a single font: an empty glyph or profile table opens and
// names its family, yet every character of it would print blank.
TEST_F(FontSizeTableTest, AFontIsReadableOnlyWhenEachFaceDrawsItsCharacters) {
    const std::string whole = testsupport::ReadFile(kFont);
    ASSERT_FALSE(whole.empty());
    const std::string noGlyphs = testsupport::WithTableLength(whole, "glyf", 0);
    const std::string noProfile = testsupport::WithTableLength(whole, "maxp", 0);
    // If the helper changed nothing, the damaged cases would test the whole font.
    ASSERT_NE(noGlyphs, whole);
    ASSERT_NE(noProfile, whole);
    const struct {
        const char* name;
        std::string bytes;
        bool readable;
    } cases[] = {
        {"a whole font", whole, true},
        {"a collection of whole fonts", testsupport::CollectionOf({whole, whole}), true},
        {"the shipped collection", testsupport::ReadFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"), true},
        {"glyph table of length 0", noGlyphs, false},
        {"profile table of length 0", noProfile, false},
        {"a collection of one font without glyphs", testsupport::CollectionOf({noGlyphs}), false},
        {"a collection whose second font has no glyphs", testsupport::CollectionOf({whole, noGlyphs}), false},
        {"a collection whose font lies past its end", testsupport::CollectionOf({whole}).substr(0, 4096), false},
        {"a collection header alone", "ttcf" + std::string(8, '\0'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without bytes, a case expected to be unreadable would pass for the wrong reason.
        ASSERT_FALSE(c.bytes.empty());
        // Every case rewrites the same path, so an answer remembered by path would fail here.
        testsupport::WriteFile(root / "Fonts" / "Case.ttf", c.bytes);
        EXPECT_EQ(CFontSizeTable::FontFileIsReadable(u"\\Fonts\\Case.ttf"), c.readable);
    }
}

TEST_F(FontSizeTableTest, TheTableMeasuresAsTheDrawingLayerDoes) {
    table.FaceName(u"DejaVu Sans");
    EXPECT_FALSE(table.TableFileExists());
    ASSERT_TRUE(table.GenerateTable(false));
    EXPECT_TRUE(table.TableFileExists());
    EXPECT_FALSE(fs::exists(root / "Fonts" / "Imported.fsz.new"));
    const auto rows = CFontSizeTable::ReadTable(u"\\Fonts\\Imported.fsz");
    ASSERT_TRUE(rows.has_value());
    // One row for each whole point size, both ends included, hence the + 1; a row's index is its
    // size less the first size.
    ASSERT_EQ(rows->size(), std::size_t(CFontSizeTable::kLastPointSize - CFontSizeTable::kFirstPointSize + 1));
    for (int size : {CFontSizeTable::kFirstPointSize, 12, 36, CFontSizeTable::kLastPointSize}) {
        SCOPED_TRACE(size);
        const CFontSizeTable::Row& row = (*rows)[size - CFontSizeTable::kFirstPointSize];
        EXPECT_EQ(row.pointSize, size);
        // The drawing layer's font at that em size in thousandths of an inch.
        platform::gdi::LogFont logical;
        // For 12 points this is 12 * 1000 / 72 = 166.67, rounded to 167; for 36 points it is 500.
        // The minus sign asks for the em size.
        logical.height = -static_cast<int>(std::lround(size * 1000.0 / 72));
        logical.faceName = u"DejaVu Sans";
        const auto font = platform::gdi::Font::Create(logical);
        // A substituted face would make the comparisons below meaningless.
        ASSERT_EQ(font->FaceName(), u"DejaVu Sans");
        // The division is whole, so the tolerance is 2 at 12 points and 3 at 36.
        EXPECT_NEAR(row.ascent, font->Metrics().ascent, 2 + size / 20);
        EXPECT_NEAR(row.descent, font->Metrics().descent, 2 + size / 20);
        // The string holds 10 digits and 26 letters in each case, 62 characters, so the quotient
        // is their mean width.
        EXPECT_NEAR(row.averageWidth, font->TextWidth(u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 62.0,
                    2 + size / 20);
    }
    // A damaged table counts as none.
    std::ofstream(root / "Fonts" / "Imported.fsz") << "font size table 1\n4 1 2\n";
    // The file is still there, so the answer must depend on its content.
    EXPECT_FALSE(table.TableFileExists());
}

TEST_F(FontSizeTableTest, ProgressIsPostedFromTheWorkerUpToDone) {
    CWnd window;
    // Posted messages go to the queue of the thread that created the window, so this thread can
    // read what the worker posts.
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"popup", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    table.FaceName(u"DejaVu Sans");
    table.ProgressMessage(kProgress, &window);
    BOOL generated = FALSE;
    std::thread worker([&] { generated = table.GenerateTable(true); });
    // After the join, the result is safe to read and everything the worker posted is already
    // queued.
    worker.join();
    EXPECT_TRUE(generated);

    std::vector<WPARAM> posted;
    MSG msg;
    while (PeekMessage(&msg, window.m_hWnd, kProgress, kProgress, PM_REMOVE)) posted.push_back(msg.wParam);
    // Three entries leave room for an early step, 100 and the done mark, and keep the index size -
    // 2 valid.
    ASSERT_GE(posted.size(), 3u);
    EXPECT_EQ(posted.back(), CFontSizeTable::kProgressDone);
    EXPECT_EQ(posted[posted.size() - 2], 100u);
    // The steps must rise strictly; the loop stops before the last entry, which is the done mark
    // and not a step.
    for (std::size_t i = 1; i + 1 < posted.size(); ++i) EXPECT_GT(posted[i], posted[i - 1]);

    // A face without a file still tells the window it is done.
    table.FaceName(u"No Such Face");
    EXPECT_FALSE(table.GenerateTable(true));
    // The loop above emptied the queue of this message, so the one found here comes from the
    // failed call.
    ASSERT_TRUE(PeekMessage(&msg, window.m_hWnd, kProgress, kProgress, PM_REMOVE));
    EXPECT_EQ(msg.wParam, CFontSizeTable::kProgressDone);
    window.DestroyWindow();
}

}  // namespace
