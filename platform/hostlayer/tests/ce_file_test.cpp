// The file helpers on device paths: path texts, the finder's order of
// calls, deleting folder trees, finding by name, whole text files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

#include "hostlayer/ce_file.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace ce_file_test {

using namespace testsupport;

// The file part is what follows the last slash of either kind, so a path ending in one has none.
// The name loses just its last extension (archive.tar.gz gives archive.tar), and the dot that
// begins .hidden starts no extension. The user form drops the leading slash.
TEST(CEFile, PathTexts) {
    const struct {
        const char* path;
        const char* filePart;
        const char* noExtension;
        const char* user;
    } cases[] = {
        {"\\Store\\Labels\\box.lbl", "box.lbl", "box", "Store\\Labels\\box.lbl"},
        {"/Store/archive.tar.gz", "archive.tar.gz", "archive.tar", "Store/archive.tar.gz"},
        {"plain", "plain", "plain", "plain"},
        {"\\Store\\.hidden", ".hidden", ".hidden", "Store\\.hidden"},
        {"\\Store\\", "", "", "Store\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CEFile::GetFilePart(CString(c.path)), CString(c.filePart));
        EXPECT_EQ(CEFile::GetNameNoExtension(CString(c.path)), CString(c.noExtension));
        EXPECT_EQ(CEFile::UserPathName(CString(c.path)), CString(c.user));
    }
}

TEST(CEFile, RealPathsMakeTheirFoldersAndFilesReadAndWrite) {
    DeviceRootFolder root("files");
    // With true, the folders above f.txt are made on the way, and a path with forward slashes and
    // no leading one comes back in device form.
    EXPECT_EQ(CEFile::RealPathName(CString("Store/New/Deep/f.txt"), true), CString("\\Store\\New\\Deep\\f.txt"));
    EXPECT_TRUE(fs::is_directory(root / "Store" / "New" / "Deep"));
    CEFile file;
    ASSERT_TRUE(file.Open(CString("\\Store\\New\\Deep\\f.txt"), CEFile::modeCreateWrite));
    // The FF FE mark, then eight little-endian UTF-16 units: a, CR, LF, NUL, space, CR, LF, b.
    // That is 2 + 16 = 18 bytes; the length is given because the zeros would end a C string.
    ASSERT_TRUE(file.Write("\xFF\xFE" "a\0\r\0\n\0\0\0 \0\r\0\n\0b\0", 18));
    file.Close();
    // The same file in other letter case: device paths ignore case even where the host's file
    // system does not.
    ASSERT_TRUE(file.Open(CString("\\store\\new\\deep\\F.TXT"), CEFile::modeRead));
    char bytes[32];
    EXPECT_EQ(file.Read(bytes, sizeof bytes), 18u);
    file.Close();
    // A path that climbs out of the device root does not open.
    EXPECT_FALSE(file.Open(CString("\\..\\outside"), CEFile::modeCreateWrite));

    // The UTF-16 file as text, then line by line without the blank one.
    CString text = CEFile::ReadTextFile(CString("\\Store\\New\\Deep\\f.txt"));
    CString line;
    std::vector<CString> lines;
    while (CEFile::GetNextNonBlankLine(text, line)) lines.push_back(line);
    // A line of NUL and space counts as non-blank and comes back whole; its length of 2 keeps the
    // NUL from ending the literal.
    EXPECT_EQ(lines, (std::vector<CString>{CString(u"a"), CString(std::u16string(u"\0 ", 2)), CString(u"b")}));
}

TEST(CCeFileFind, TheLastMatchIsMadeCurrentByTheCallThatReturnsZero) {
    DeviceRootFolder root("find");
    for (const char* name : {"a.lbl", "b.lbl", "c.txt"}) WriteFile(root / "Store" / name, "x");
    fs::create_directories(root / "Store" / "d.lbl");

    CCeFileFind find;
    ASSERT_TRUE(find.FindFile(CString("\\Store\\*.lbl")));
    // A set, as the order in which a folder lists its entries is not fixed.
    std::set<std::string> seen;
    BOOL more = TRUE;
    int calls = 0;
    // The match is read after each call, whatever the call answered: stopping at the zero before
    // reading would lose the third one.
    while (more) {
        more = find.FindNextFileW();
        ++calls;
        seen.insert(app::ToUtf8(find.GetFileName().Str()) + (find.IsDirectory() ? "/" : ""));
        EXPECT_EQ(find.GetFilePath(), CString("\\Store\\") + find.GetFileName());
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(seen, (std::set<std::string>{"a.lbl", "b.lbl", "d.lbl/"}));
    EXPECT_FALSE(find.FindNextFileW());
    EXPECT_FALSE(find.FindFile(CString("\\Store\\*.none")));
    EXPECT_FALSE(find.FindFile(CString("\\Missing\\*")));
}

TEST(CCeFileFind, FolderTreesGoWholeReadOnlyFilesIncludedAndNamesAreFoundBelow) {
    DeviceRootFolder root("find");
    WriteFile(root / "Store" / "Tree" / "one.txt", "1");
    WriteFile(root / "Store" / "Tree" / "Sub" / "Deeper" / "Target.TTF", "2");
    WriteFile(root / "Store" / "Tree" / "Sub" / "locked.txt", "3");
    ::chmod((root / "Store" / "Tree" / "Sub" / "locked.txt").c_str(), 0444);

    // The trailing backslash is not doubled, and the answer carries the letter case on disk, not
    // that of the name asked for.
    EXPECT_EQ(CCeFileFind::RecursiveFind(CString("\\Store\\Tree\\"), CString("target.ttf")),
              CString("\\Store\\Tree\\Sub\\Deeper\\Target.TTF"));
    EXPECT_EQ(CCeFileFind::RecursiveFind(CString("\\Store\\Tree"), CString("none")), CString());
    EXPECT_TRUE(CCeFileFind::DeleteDirectory(CString("\\Store\\Tree")));
    EXPECT_FALSE(fs::exists(root / "Store" / "Tree"));
    EXPECT_TRUE(fs::exists(root / "Store"));
}

}  // namespace ce_file_test
