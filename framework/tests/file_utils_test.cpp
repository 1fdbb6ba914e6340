/*
 * Checks the file helpers against a private device root on the host file system. Device paths with
 * backslashes go in through the helpers, while the fixture prepares and inspects the same files
 * directly through host paths, so a helper is not judged by another helper alone. Failures are
 * expected as false or an empty list. The free-space test also changes a simulated value shared by
 * the process, which the fixture resets after each test.
 */
#include "framework/file_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/device_root.h"
#include "platform/free_space.h"
#include "testsupport/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own root with an empty Store folder, plus helpers that write and read files
// by paths relative to that root.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(root_ / "Store"); }
    // Clears the simulated free space, which would otherwise carry over into later tests, and
    // gives the owner back full rights on the root folder itself.
    void TearDown() override {
        platform::SetSimulatedFreeSpace(std::nullopt);
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    }
    // Creates missing parent folders first, and replaces the content if the file exists.
    void Touch(const fs::path& relative, const std::string& text = "x") {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }
    std::string Contents(const fs::path& relative) {
        std::ifstream in(root_ / relative);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    testsupport::DeviceRootFolder device_{"fu"};
    // Initialised from device_, so it must stay declared after it.
    const fs::path root_ = device_.path();
};

TEST(EnsureTrailingBackslashTest, AppendsOnlyWhenMissing) {
    // Only a backslash counts as an ending: "a/" still gets one added, and the empty path becomes
    // "\".
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"", L"\\"}, {L"\\", L"\\"}, {L"\\Store", L"\\Store\\"}, {L"\\Store\\", L"\\Store\\"}, {L"a/", L"a/\\"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(EnsureTrailingBackslash(in), out);
}

TEST_F(FileUtilsTest, ExistenceOfFilesAndFolders) {
    Touch("Store/Jobs/MetaData");
    EXPECT_TRUE(FileExists(L"\\Store\\Jobs\\MetaData"));
    EXPECT_TRUE(FileExists(L"/store/jobs"));  // existing names match ignoring case
    EXPECT_FALSE(FileExists(L"\\Store\\Nothing"));
    EXPECT_TRUE(DirectoryExists(L"\\Store\\Jobs"));
    EXPECT_TRUE(DirectoryExists(L"\\Store\\Jobs\\"));
    EXPECT_FALSE(DirectoryExists(L"\\Store\\Jobs\\MetaData"));
    EXPECT_TRUE(DirectoryExists(L""));  // the root of the device
    // A host path already inside the root is the same place.
    EXPECT_TRUE(FileExists(platform::ToHostPath("\\Store\\Jobs\\MetaData").wstring()));
}

TEST_F(FileUtilsTest, PathsLeavingTheRootAreRefused) {
    Touch("Store/a");
    // The process id keeps the name apart from that of another test process, as the parent of the
    // root may be shared.
    const std::wstring outside = L"\\..\\outside-" + std::to_wstring(::getpid());
    EXPECT_FALSE(FileExists(L"\\Store\\..\\..\\"));
    EXPECT_FALSE(MakeDirectory(outside));
    // Looks at the host directly, since FileExists would refuse this path whether or not the
    // folder had been made.
    EXPECT_FALSE(fs::exists(root_.parent_path() / ("outside-" + std::to_string(::getpid()))));
    EXPECT_FALSE(FileCopy(L"\\Store\\a", outside, true));
    EXPECT_FALSE(FileRename(L"\\Store\\a", outside));
    EXPECT_TRUE(ListDirectory(L"\\..").empty());
    EXPECT_FALSE(DeleteDirectoryTree(L"\\Store\\..\\..", true, nullptr));
    // The source must survive the refused rename as well as the refused tree deletion.
    EXPECT_TRUE(fs::exists(root_ / "Store/a"));
}

TEST_F(FileUtilsTest, MakeDirectoryCreatesOneLevelOnly) {
    EXPECT_TRUE(MakeDirectory(L"\\Store\\Jobs"));
    EXPECT_TRUE(fs::is_directory(root_ / "Store/Jobs"));
    EXPECT_TRUE(MakeDirectory(L"\\Store\\Jobs"));            // exists already
    EXPECT_FALSE(MakeDirectory(L"\\Store\\Missing\\Child"));  // parent missing
    Touch("Store/plain");
    EXPECT_FALSE(MakeDirectory(L"\\Store\\plain"));  // a file is no folder
}

TEST_F(FileUtilsTest, CopyRespectsOverwrite) {
    Touch("Store/src", "new");
    Touch("Store/dst", "old");
    EXPECT_FALSE(FileCopy(L"\\Store\\src", L"\\Store\\dst", false));
    EXPECT_EQ(Contents("Store/dst"), "old");
    EXPECT_TRUE(FileCopy(L"\\Store\\src", L"\\Store\\dst", true));
    EXPECT_EQ(Contents("Store/dst"), "new");
    EXPECT_TRUE(FileCopy(L"\\Store\\src", L"\\Store\\fresh", false));
    EXPECT_EQ(Contents("Store/fresh"), "new");
    EXPECT_FALSE(FileCopy(L"\\Store\\none", L"\\Store\\other", true));
}

TEST_F(FileUtilsTest, RenameAndDelete) {
    Touch("Store/a", "A");
    Touch("Store/b", "B");
    EXPECT_FALSE(FileRename(L"\\Store\\a", L"\\Store\\b"));  // never replaces
    EXPECT_EQ(Contents("Store/b"), "B");
    EXPECT_TRUE(FileRename(L"\\Store\\a", L"\\Store\\c"));
    EXPECT_EQ(Contents("Store/c"), "A");
    EXPECT_FALSE(FileExists(L"\\Store\\a"));
    EXPECT_TRUE(FileDelete(L"\\Store\\c"));
    // The file went with the call before, so deleting it again reports failure.
    EXPECT_FALSE(FileDelete(L"\\Store\\c"));
    EXPECT_FALSE(FileDelete(L"\\Store"));  // folders are not files
}

TEST_F(FileUtilsTest, ListDirectoryGivesBareNamesWithoutDots) {
    Touch("Store/L/a");
    Touch("Store/L/B");
    fs::create_directories(root_ / "Store/L/sub");
    Touch("Store/L/\xC3\xA9t\xC3\xA9");  // UTF-8 on disk, wide in the list
    std::vector<std::wstring> names = ListDirectory(L"\\Store\\L");
    // Directory order is unspecified, so the names are sorted. Code order puts B (0x42) before a
    // (0x61), and the accented name (0xE9) last.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"B", L"a", L"sub", L"\u00e9t\u00e9"}));
    EXPECT_TRUE(ListDirectory(L"\\Store\\Missing").empty());
    fs::create_directories(root_ / "Store/Empty");
    EXPECT_TRUE(ListDirectory(L"\\Store\\Empty").empty());
}

TEST_F(FileUtilsTest, DeleteTreeWithoutRecursionLeavesSubFoldersAndFails) {
    Touch("Store/J/0");
    Touch("Store/J/1");
    Touch("Store/J/sub/deep");
    int deleted = 0;
    // The callback runs once for each of the two files. The sub-folder stays, so J cannot be
    // removed and the result is false although files were deleted.
    EXPECT_FALSE(DeleteDirectoryTree(L"\\Store\\J", false, [&] { ++deleted; }));
    EXPECT_EQ(deleted, 2);
    EXPECT_FALSE(fs::exists(root_ / "Store/J/0"));
    EXPECT_TRUE(fs::exists(root_ / "Store/J/sub/deep"));
}

TEST_F(FileUtilsTest, DeleteTreeCountsOnlyTopLevelFilesAndRemovesReadOnlyOnes) {
    Touch("Store/J/0");
    Touch("Store/J/MetaData");
    Touch("Store/J/TransferDone");
    Touch("Store/J/sub/a");
    Touch("Store/J/sub/b");
    Touch("Store/J/sub/deeper/c");
    // On POSIX systems, removing a file needs write permission on its folder, not on the file, so
    // a read-only file must not stop the deletion.
    fs::permissions(root_ / "Store/J/0", fs::perms::owner_read, fs::perm_options::replace);
    fs::create_symlink(root_ / "Store", root_ / "Store/J/link");  // goes as a link, not followed
    int deleted = 0;
    EXPECT_TRUE(DeleteDirectoryTree(L"\\Store\\J", true, [&] { ++deleted; }));
    // The callback counts 0, MetaData, TransferDone and the link, which makes 4. The three files
    // below sub are deleted without being counted.
    EXPECT_EQ(deleted, 4);
    EXPECT_FALSE(fs::exists(root_ / "Store/J"));
    // Store is the target of the link, so its survival shows the link was removed without
    // following it.
    EXPECT_TRUE(fs::exists(root_ / "Store"));
}

TEST_F(FileUtilsTest, DeleteTreeLeavesDotNamesAndThenFails) {
    Touch("Store/J/.hidden");
    Touch("Store/J/x");
    // The entry with a leading dot is left alone, which keeps J from becoming empty and makes the
    // call fail, yet x is still deleted. A null callback is accepted.
    EXPECT_FALSE(DeleteDirectoryTree(L"\\Store\\J", true, nullptr));
    EXPECT_TRUE(fs::exists(root_ / "Store/J/.hidden"));
    EXPECT_FALSE(fs::exists(root_ / "Store/J/x"));
    EXPECT_FALSE(DeleteDirectoryTree(L"\\Store\\Missing", true, nullptr));
}

TEST_F(FileUtilsTest, DiskSpaceReportsTheVolumeAndHonoursSimulation) {
    std::uint64_t free = 0, total = 0;
    ASSERT_TRUE(DiskSpace("\\Store", free, total));
    EXPECT_GT(total, 0u);
    EXPECT_LE(free, total);
    platform::SetSimulatedFreeSpace(10 * 1024 * 1024);
    ASSERT_TRUE(DiskSpace("\\Store", free, total));
    // The simulated value replaces the free figure exactly: 10 * 1024 * 1024 is 10485760 bytes.
    EXPECT_EQ(free, 10u * 1024 * 1024);
    // The value set in this process is taken away first, so that the 4096 below can come only from
    // the file.
    platform::SetSimulatedFreeSpace(std::nullopt);
    // The simulation file speaks for every process of the root.
    fs::create_directories(platform::SimulatedFreeSpaceFile().parent_path());
    std::ofstream(platform::SimulatedFreeSpaceFile()) << 4096;
    ASSERT_TRUE(DiskSpace("/Store", free, total));
    EXPECT_EQ(free, 4096u);
    // A missing folder fails even while the simulation file is in place.
    EXPECT_FALSE(DiskSpace("\\Store\\Missing", free, total));
}

}  // namespace
