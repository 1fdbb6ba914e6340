// The folder copy popup over folders of the test's own device root: the
// tree copied with its nested folders, replaced read-only files, the
// progress per file, and what a failure gives back.
#include <gtest/gtest.h>

#include <fstream>

#include "oveditor/popup_copy_files.h"
#include "platform/device_root.h"
#include "ui_test_support/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::WriteFile;

// A window that records the progress the copy reports to it.
class ProgressRecorder : public PopupCopyFiles {
public:
    using PopupCopyFiles::PopupCopyFiles;
    // One entry for each message received, in the order of copying.
    std::vector<int> percents;
    std::vector<std::string> names;

protected:
    // The message carries a pointer to a CString. Its text is copied here, while the message is
    // being handled, and the message then goes on to the popup's own handler so that the popup
    // works as usual.
    afx_msg LRESULT OnName(WPARAM name, LPARAM l) {
        names.push_back(oveditor_test::Utf8(*reinterpret_cast<const CString*>(name)));
        return OnUpdateName(name, l);
    }
    afx_msg LRESULT OnPercent(WPARAM percent, LPARAM l) {
        percents.push_back(int(percent));
        return OnUpdateStatusBar(percent, l);
    }
    DECLARE_MESSAGE_MAP()
};

// The message map of the derived class is searched first, so these entries catch both messages
// ahead of the popup's own handlers, which need not be virtual.
BEGIN_MESSAGE_MAP(ProgressRecorder, PopupCopyFiles)
ON_MESSAGE(PopupCopyFiles::kUpdateNameMessage, &ProgressRecorder::OnName)
ON_MESSAGE(PopupCopyFiles::kUpdateStatusMessage, &ProgressRecorder::OnPercent)
END_MESSAGE_MAP()

std::string Read(const fs::path& file) {
    // Binary mode keeps the bytes as they are on the disk.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CopyFiles : public oveditor_test::EditorTest {
protected:
    CopyFiles() { OpenMainWindow(); }
    // The two folders are static and shared by all popups, so they are set again before each run.
    // DoModal returns when the copy has ended, with IDOK or IDCANCEL.
    int Copy(PopupCopyFiles& popup, const char16_t* from, const char16_t* to) {
        PopupCopyFiles::SourceDir(from);
        PopupCopyFiles::DestDir(to);
        return int(popup.DoModal());
    }
};

TEST_F(CopyFiles, TheTreeIsCopiedWithItsFoldersAndReadOnlyFilesReplaced) {
    // Three files of 50, 100 and 50 bytes at different depths give the total of 200 checked below.
    WriteFile(root / "Hard Disk/Upgrade/a.bin", std::string(50, 'a'));
    WriteFile(root / "Hard Disk/Upgrade/Nested/Deeper/b.bin", std::string(100, 'b'));
    WriteFile(root / "Hard Disk/Upgrade/Nested/c.bin", std::string(50, 'c'));
    WriteFile(root / "Store/Upgrade/a.bin", "old");
    // The older file in the destination is made read-only, so the copy has to get past that to
    // replace it.
    fs::permissions(root / "Store/Upgrade/a.bin", fs::perms::owner_read, fs::perm_options::replace);

    ProgressRecorder popup(&*main);
    popup.TitleString(9326);
    // A device path that begins with a backslash lies under the test's root: \Store\Upgrade is
    // root / "Store/Upgrade".
    EXPECT_EQ(Copy(popup, u"\\Hard Disk\\Upgrade", u"\\Store\\Upgrade"), IDOK);
    EXPECT_EQ(Read(root / "Store/Upgrade/a.bin"), std::string(50, 'a'));
    EXPECT_EQ(Read(root / "Store/Upgrade/Nested/Deeper/b.bin"), std::string(100, 'b'));
    EXPECT_EQ(Read(root / "Store/Upgrade/Nested/c.bin"), std::string(50, 'c'));
    EXPECT_EQ(PopupCopyFiles::TotalBytes(), 200u);
    EXPECT_EQ(PopupCopyFiles::CopiedBytes(), 200u);
    // Progress comes once per file and not for folders. Only the last value is checked, as the
    // files may come in any order.
    ASSERT_EQ(popup.percents.size(), 3u);
    EXPECT_EQ(popup.percents.back(), 100);
    EXPECT_EQ(popup.names.size(), 3u);
}

TEST_F(CopyFiles, FiftyBytesOfTwoHundredShow25) {
    WriteFile(root / "Hard Disk/Two/first.bin", std::string(50, 'x'));
    WriteFile(root / "Hard Disk/Two/second.bin", std::string(150, 'y'));
    fs::create_directories(root / "Store/Two");
    ProgressRecorder popup(&*main);
    EXPECT_EQ(Copy(popup, u"\\Hard Disk\\Two", u"\\Store\\Two"), IDOK);
    ASSERT_EQ(popup.names.size(), 2u);
    // Either file may come first: 50 of 200 bytes is 25 percent, 150 of 200 is 75. The second file
    // always brings it to 100.
    EXPECT_EQ(popup.percents[0], popup.names[0] == "first.bin" ? 25 : 75);
    EXPECT_EQ(popup.percents[1], 100);
}

TEST_F(CopyFiles, AnEmptyFolderEndsAtOnceAndAMissingOneFails) {
    fs::create_directories(root / "Hard Disk/Empty");
    fs::create_directories(root / "Store/Empty");
    ProgressRecorder empty(&*main);
    EXPECT_EQ(Copy(empty, u"\\Hard Disk\\Empty", u"\\Store\\Empty"), IDOK);
    // With no files there is no total to divide by, and no percentage is reported.
    EXPECT_TRUE(empty.percents.empty());

    ProgressRecorder missing(&*main);
    EXPECT_EQ(Copy(missing, u"\\Hard Disk\\None", u"\\Store\\None"), IDCANCEL);
}

TEST_F(CopyFiles, AFileThatCannotBeCopiedMakesTheCopyFail) {
    WriteFile(root / "Hard Disk/Some/fine.bin", "fine");
    WriteFile(root / "Hard Disk/Some/Sub/x.bin", "x");
    // The destination's sub-folder cannot be made: a file has its name.
    WriteFile(root / "Store/Some/Sub", "in the way");
    ProgressRecorder popup(&*main);
    EXPECT_EQ(Copy(popup, u"\\Hard Disk\\Some", u"\\Store\\Some"), IDCANCEL);
    // The failure does not undo the rest: the file that could be copied is there in full.
    EXPECT_EQ(Read(root / "Store/Some/fine.bin"), "fine");
    // Called directly, without a window to report to, CopyDir tells of the failure by its return
    // value.
    EXPECT_TRUE(PopupCopyFiles::CopyDir(u"\\Hard Disk\\Some\\", u"\\Store\\Other\\", nullptr) == false);
}

}  // namespace
