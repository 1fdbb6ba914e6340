// CFile on device paths in a device root of the test's own: writing and
// reading back, open failures and their causes, exceptions thrown by
// pointer, file status.
#include "app/cfile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/last_error.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Reads the raw bytes through the host's file system, so that what CFile wrote is checked without
// CFile. A file that cannot be opened gives an empty string.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CFile, WritesAndReadsBackThroughDevicePaths) {
    testsupport::DeviceRootFolder root;
    // modeCreate makes the file but not its folder: the "missing folder" case further down expects
    // badPath for that.
    fs::create_directories(root.Host("/Store"));
    {
        CFile file(u"\\Store\\out.bin", CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(CFile::modeCreate | CFile::modeWrite, 0x1001u);
        // Two bytes that are not ASCII and five letters make seven. The first two look like a
        // UTF-16 byte order mark and must still go through as plain data.
        file.Write("\xFF\xFEhello", 7);
        EXPECT_EQ(file.GetLength(), 7u);
        EXPECT_EQ(file.GetFileName(), u"out.bin");
    }  // closed by the destructor
    EXPECT_EQ(Contents(root.Host("/Store/out.bin")), "\xFF\xFEhello");

    CFile file;
    ASSERT_TRUE(file.Open(u"/store/OUT.BIN", CFile::modeRead));  // device paths ignore case
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 2), 2u);
    // Two of the seven bytes are already read, so a request for 16 returns the remaining five. The
    // next read returns 0 and does not throw.
    EXPECT_EQ(file.Read(buffer, 16), 5u);  // fewer at the end
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(file.Read(buffer, 16), 0u);
    // Three back from the end of seven bytes is position 4.
    file.Seek(-3, CFile::end);
    EXPECT_EQ(file.GetPosition(), 4u);
    file.Close();

    // modeCreate empties a file unless modeNoTruncate.
    CFile append(u"\\Store\\out.bin", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    // Moves behind the seven kept bytes, so that the "!" lands after them and not on top of them.
    append.SeekToEnd();
    append.Write("!", 1);
    append.Close();
    EXPECT_EQ(Contents(root.Host("/Store/out.bin")), "\xFF\xFEhello!");
    CFile truncate(u"\\Store\\out.bin", CFile::modeCreate | CFile::modeWrite);
    // Nothing is written here, so opening alone must have emptied the file.
    truncate.Close();
    EXPECT_EQ(Contents(root.Host("/Store/out.bin")), "");
}

TEST(CFile, OpenFailuresGiveTheirCause) {
    testsupport::DeviceRootFolder root;
    fs::create_directories(root.Host("/Store/folder"));
    struct Case {
        const char* name;
        const char16_t* path;
        UINT flags;
        int cause;
        DWORD lastError;
    };
    // Each row is run twice, once through Open and once through the throwing constructor, and both
    // must give the same cause. The last error is compared after Open only.
    const Case cases[] = {
        {"missing file", u"\\Store\\missing.txt", CFile::modeRead, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
        {"missing folder", u"\\Nowhere\\x.txt", CFile::modeCreate | CFile::modeWrite, CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {"a folder", u"\\Store\\folder", CFile::modeWrite, CFileException::accessDenied, ERROR_ACCESS_DENIED},
        {"leaving the root", u"\\..\\..\\etc\\passwd", CFile::modeRead, CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {"empty name", u"", CFile::modeRead, CFileException::badPath, ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFile file;
        CFileException error;
        // Clears the value left by the row before, so the code read below must have been set by
        // this Open.
        SetLastError(0);
        EXPECT_FALSE(file.Open(c.path, c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_EQ(GetLastError(), c.lastError);
        // The exception carries the device path exactly as the caller gave it, not the host path
        // behind it.
        EXPECT_EQ(error.m_strFileName, c.path);

        // The constructor throws the same cause, by pointer.
        int thrown = CFileException::none;
        try {
            CFile opened(c.path, c.flags);
        } catch (CFileException* e) {
            thrown = e->m_cause;
            // The exception arrives as a pointer, so the handler has to release it with Delete
            // once the cause is copied out.
            e->Delete();
        }
        // If nothing was thrown, thrown is still none and the comparison fails, so no separate
        // check for a missing exception is needed.
        EXPECT_EQ(thrown, c.cause);
    }
}

TEST(CFile, ReadingAClosedFileThrows) {
    // Default construction opens nothing, so Read has no file to work on and must report
    // invalidFile.
    CFile file;
    int cause = CFileException::none;
    try {
        char c;
        file.Read(&c, 1);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::invalidFile);
}

TEST(CFile, StatusRemoveAndRename) {
    testsupport::DeviceRootFolder root;
    fs::create_directories(root.Host("/Store"));
    // The temporary stream is closed at the end of this statement, so all five bytes are in the
    // file before its status is asked for.
    std::ofstream(root.Host("/Store/a.txt")) << "12345";

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(u"\\Store", status));
    // A folder may carry further attribute bits, so only the directory bit is compared; the plain
    // file below must have exactly normal.
    EXPECT_EQ(status.m_attribute & CFile::directory, CFile::directory);
    ASSERT_TRUE(CFile::GetStatus(u"\\Store\\a.txt", status));
    EXPECT_EQ(status.m_attribute, CFile::normal);
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_EQ(std::u16string(status.m_szFullName), u"\\Store\\a.txt");
    const CTime now = CTime::GetCurrentTime();
    // The file was written moments ago; a minute of slack keeps a slow machine from failing the
    // test.
    EXPECT_LE((now - status.m_mtime).GetTotalSeconds(), 60);
    EXPECT_FALSE(CFile::GetStatus(u"\\Store\\none.txt", status));

    CFile::Rename(u"\\Store\\a.txt", u"\\Store\\b.txt");
    EXPECT_TRUE(fs::exists(root.Host("/Store/b.txt")));
    // Gives the first case below a target that already exists. Its content is compared after the
    // loop.
    std::ofstream(root.Host("/Store/c.txt")) << "x";
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*op)();
        int cause;
    };
    const Case cases[] = {
        {"rename onto an existing file", [] { CFile::Rename(u"\\Store\\b.txt", u"\\Store\\c.txt"); }, CFileException::accessDenied},
        {"rename a missing file", [] { CFile::Rename(u"\\Store\\x.txt", u"\\Store\\y.txt"); }, CFileException::fileNotFound},
        {"remove a missing file", [] { CFile::Remove(u"\\Store\\x.txt"); }, CFileException::fileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int cause = CFileException::none;
        try {
            c.op();
        } catch (CFileException* e) {
            cause = e->m_cause;
            e->Delete();
        }
        EXPECT_EQ(cause, c.cause);
    }
    // The refused rename must have left its target as it was.
    EXPECT_EQ(Contents(root.Host("/Store/c.txt")), "x");
    // The source of the refused rename must still be there as well: Remove throws fileNotFound for
    // a missing file, which would end the test here.
    CFile::Remove(u"\\Store\\b.txt");
    EXPECT_FALSE(fs::exists(root.Host("/Store/b.txt")));
}

}  // namespace
