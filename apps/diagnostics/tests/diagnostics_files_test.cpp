// The error log as lines, and the copy of the diagnostics files onto a USB
// drive: names, contents, what the user is told, and a serial number that
// cannot reach outside its folder.
#include <gtest/gtest.h>

#include "diagnostics/diagnostics_files.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace diagnostics_files_test {

using namespace diagnostics;
using testsupport::DeviceRootFolder;
using testsupport::ReadFile;
using testsupport::WriteFile;
namespace fs = std::filesystem;

// Turns the lines into standard strings, so they compare directly with the expected lists.
std::vector<std::u16string> Texts(const std::vector<CString>& lines) {
    std::vector<std::u16string> texts;
    for (const CString& line : lines) texts.push_back(line.Str());
    return texts;
}

// A line counts once its line feed has come, so "C" in the first case is dropped. Carriage returns
// vanish wherever they stand, and each byte becomes the character of the same number: 0x80 gives
// U+0080, with no decoding as UTF-8.
TEST(ErrorLog, LinesEndAtLineFeedsAndTheLastUnendedLineIsLeftOut) {
    using Lines = std::vector<std::u16string>;
    const struct {
        const char* name;
        std::string bytes;
        Lines expected;
    } cases[] = {
        {"CR LF, LF, no end", "A\r\nB\nC", Lines{u"A", u"B"}},
        {"empty", "", Lines{}},
        {"one empty line", "\n", Lines{u""}},
        {"CR alone is dropped", "x\ry\n", Lines{u"xy"}},
        {"bytes from 0x80 keep their code", "caf\xE9\n\x80\xFF\n", Lines{u"caf\u00E9", u"\u0080\u00FF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(SplitLogLines(c.bytes)), c.expected);
    }
}

// A missing file gives no value, while an empty file gives an empty string; the two must stay
// distinct. The last case is 3 << 20 = 3145728 bytes plus the line end, enough to show up a read
// that stops after one small buffer.
TEST(ErrorLog, ReadWholeOrNotAtAll) {
    DeviceRootFolder root("errorlog");
    EXPECT_FALSE(ReadErrorLog().has_value()) << "missing";
    WriteFile(root / "Store" / "Error_Log.txt", "");
    EXPECT_EQ(ReadErrorLog(), std::string());
    const std::string big(3 << 20, 'x');
    WriteFile(root / "Store" / "Error_Log.txt", big + "\r\n");
    EXPECT_EQ(ReadErrorLog(), big + "\r\n");
}

// Dots and slashes go with the letters, so what is left cannot name another folder.
TEST(SerialNumber, OnlyDigitsAreKept) {
    EXPECT_EQ(KeepDigits(CString(u"01a2..\\3/4 5")), CString(u"012345"));
    EXPECT_EQ(KeepDigits(CString(u"..\\..\\")), CString(u""));
}

// Gives every test its own device root, so files from one test can't affect the next.
class CopyToUsb : public ::testing::Test {
protected:
    // Returns the messages in the order they were told; an empty list means the user heard
    // nothing. last_ holds the outcome of the latest call.
    std::vector<CopyMessage> Copy(const char16_t* serial) {
        std::vector<CopyMessage> told;
        last_ = CopyDiagnosticsFiles(CString(serial), [&](const CopyMessage& m) { told.push_back(m); });
        return told;
    }
    fs::path Target() const { return root_ / "Hard Disk" / "TRM52 Diagnostics Files"; }
    // Lists files and folders by relative path, without their contents. Directory order is
    // unspecified, so the list is sorted to make two of them comparable.
    std::vector<std::string> Everything() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(root_.path())) {
            found.push_back(fs::relative(entry.path(), root_.path()).generic_string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    DeviceRootFolder root_{"usbcopy"};
    CopyOutcome last_;
};

TEST_F(CopyToUsb, BothFilesGoUnderTheSerialNumber) {
    WriteFile(root_ / "Store" / "Error_Log.txt", "E1\r\nE2\r\n");
    // A lone 0xE9 byte is not valid UTF-8, so the results file also shows that bytes are copied
    // unconverted.
    WriteFile(root_ / "Store" / "Diagnostics_Results.txt", "R\xE9sults");
    fs::create_directories(root_ / "Hard Disk");
    // The old copy is longer, so a write that did not cut it off would leave its tail behind and
    // fail the comparison below.
    WriteFile(Target() / "TRM520123456789 Error_Log.txt", "an older copy, longer than the new one");

    EXPECT_EQ(Copy(u"0123456789"), (std::vector<CopyMessage>{{CString(u"Both Files Copied Successfully"), true}}));
    EXPECT_TRUE(last_.errorLogCopied && last_.resultsCopied);
    EXPECT_EQ(ReadFile(Target() / "TRM520123456789 Error_Log.txt"), "E1\r\nE2\r\n");
    EXPECT_EQ(ReadFile(Target() / "TRM520123456789 Diagnostics_Results.txt"), "R\xE9sults");
    EXPECT_EQ(ReadFile(root_ / "Store" / "Error_Log.txt"), "E1\r\nE2\r\n") << "sources are left alone";
}

// Both sources exist, so the drive is all that is missing. Comparing the whole list also proves
// that no second message follows.
TEST_F(CopyToUsb, WithoutADriveOnlyThatIsSaid) {
    WriteFile(root_ / "Store" / "Error_Log.txt", "E");
    WriteFile(root_ / "Store" / "Diagnostics_Results.txt", "R");
    EXPECT_EQ(Copy(u"0123456789"), (std::vector<CopyMessage>{{CString(u"No USB Drive Detected"), false}}));
    EXPECT_FALSE(fs::exists(root_ / "Hard Disk")) << "the folder is never made with its parents";
}

// Tries each source as the missing one in turn, on the same drive. The message names the missing
// file and there is no word of success for the other.
TEST_F(CopyToUsb, AMissingSourceIsSaidAndTheOtherStillCopied) {
    fs::create_directories(root_ / "Hard Disk");
    WriteFile(root_ / "Store" / "Diagnostics_Results.txt", "R");
    EXPECT_EQ(Copy(u"9876543210"), (std::vector<CopyMessage>{{CString(u"No Error Log File Found"), false}}));
    EXPECT_FALSE(last_.errorLogCopied);
    EXPECT_EQ(ReadFile(Target() / "TRM529876543210 Diagnostics_Results.txt"), "R");

    fs::remove(root_ / "Store" / "Diagnostics_Results.txt");
    WriteFile(root_ / "Store" / "Error_Log.txt", "E");
    EXPECT_EQ(Copy(u"9876543210"),
              (std::vector<CopyMessage>{{CString(u"No Diagnostics Results File Found"), false}}));
    EXPECT_TRUE(last_.errorLogCopied);
}

// Besides wrong lengths, the list has strings of exactly ten characters, such as "012345678/" and
// "/tmp/12345", which a check of the length alone would let through.
TEST_F(CopyToUsb, OnlyExactlyTenDigitsCopyAnything) {
    WriteFile(root_ / "Store" / "Error_Log.txt", "E");
    WriteFile(root_ / "Store" / "Diagnostics_Results.txt", "R");
    fs::create_directories(root_ / "Hard Disk");
    // Taken after the setup and compared after each serial, so a stray file or an empty folder
    // anywhere under the root would show.
    const auto before = Everything();
    for (const char16_t* serial : {u"", u"012345678", u"01234567890", u"..\\..\\Boot", u"012345678/",
                                   u"..\\1234567", u"0123456789\\..", u"/tmp/12345"}) {
        SCOPED_TRACE(app::ToUtf8(serial));
        EXPECT_TRUE(Copy(serial).empty());
        EXPECT_EQ(Everything(), before);
    }
}

}  // namespace diagnostics_files_test
