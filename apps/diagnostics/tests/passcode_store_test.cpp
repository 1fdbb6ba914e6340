// The passcode lives only as a salted hash: the default is installed once,
// a new code replaces the old one with a fresh salt, and a damaged or
// missing file unlocks nothing.
#include <gtest/gtest.h>

#include "diagnostics/passcode_store.h"
#include "framework/settings_file.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace passcode_store_test {

using namespace diagnostics;
using testsupport::DeviceRootFolder;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Stores passcodes in a settings file under a new device folder for each test and looks at them
// from two sides: the raw bytes show whether and how the file was written, and PasscodeMatches
// shows which code unlocks. The bytes can't tell whether two codes are equal, since the same code
// is stored differently each time. Tests that store a code create the Boot folder first.
std::filesystem::path PasscodeFile(const DeviceRootFolder& root) { return root / "Boot" / "Selftest.ini"; }

TEST(PasscodeStore, TheDefaultIsInstalledOnceAndKeptOnlyAsAHash) {
    DeviceRootFolder root("passcode");
    std::filesystem::create_directories(root / "Boot");
    EXPECT_FALSE(PasscodeMatches(CString(u"408153"))) << "no file: no code unlocks";

    ASSERT_TRUE(InstallDefaultPasscode());
    const std::string stored = ReadFile(PasscodeFile(root));
    EXPECT_EQ(stored.find("408153"), std::string::npos) << stored;
    // "$argon2" begins the encoded form, which carries the algorithm's settings and the salt along
    // with the hash.
    EXPECT_NE(stored.find("$argon2"), std::string::npos) << stored;
    EXPECT_TRUE(PasscodeMatches(CString(u"408153")));
    // Near misses: one digit off, then the right code without its last digit.
    EXPECT_FALSE(PasscodeMatches(CString(u"408154")));
    EXPECT_FALSE(PasscodeMatches(CString(u"40815")));

    ASSERT_TRUE(InstallDefaultPasscode());
    // Equal bytes prove that nothing was written: hashing the same default again would take a new
    // salt and change the file.
    EXPECT_EQ(ReadFile(PasscodeFile(root)), stored) << "an installed file is left as it is";
}

TEST(PasscodeStore, ANewCodeReplacesTheOldWithAFreshSalt) {
    DeviceRootFolder root("passcode");
    std::filesystem::create_directories(root / "Boot");
    ASSERT_TRUE(WritePasscode(CString(u"123456")));
    const std::string first = ReadFile(PasscodeFile(root));
    ASSERT_TRUE(WritePasscode(CString(u"123456")));
    EXPECT_NE(ReadFile(PasscodeFile(root)), first) << "each write salts afresh";
    EXPECT_TRUE(PasscodeMatches(CString(u"123456")));

    // The leading zeros belong to the code, which is text and not a number.
    ASSERT_TRUE(WritePasscode(CString(u"000001")));
    EXPECT_FALSE(PasscodeMatches(CString(u"123456")));
    EXPECT_TRUE(PasscodeMatches(CString(u"000001")));
    // Installing returns true when a file exists, as the first test shows, so the match on the
    // right is really tried.
    EXPECT_FALSE(InstallDefaultPasscode() && PasscodeMatches(CString(u"408153")))
        << "installing never overwrites a configured code";
}

// The power goes once the new code is on disk, before it takes the file's
// name: the old code is there, whole, at that moment and still unlocks.
TEST(PasscodeStore, AWriteCutShortKeepsTheOldCode) {
    DeviceRootFolder root("passcode");
    std::filesystem::create_directories(root / "Boot");
    ASSERT_TRUE(WritePasscode(CString(u"123456")));
    const std::string before = ReadFile(PasscodeFile(root));
    std::string seen;
    // Called inside WritePasscode just before the new file would take the name; returning false
    // makes the write fail there.
    SetSettingsReplaceHookForTesting([&](const std::filesystem::path&) {
        seen = ReadFile(PasscodeFile(root));
        return false;
    });
    // EXPECT, not ASSERT, so that a failure still reaches the next line. The hook outlives the
    // test unless removed, and it refers to the locals `seen` and `root`.
    EXPECT_FALSE(WritePasscode(CString(u"654321")));
    SetSettingsReplaceHookForTesting(nullptr);
    // Also proves that the hook ran, as `seen` would otherwise be empty.
    EXPECT_EQ(seen, before);
    EXPECT_EQ(ReadFile(PasscodeFile(root)), before);
    EXPECT_TRUE(PasscodeMatches(CString(u"123456")));
    EXPECT_FALSE(PasscodeMatches(CString(u"654321")));
}

TEST(PasscodeStore, OnlySixDigitsAreACode) {
    DeviceRootFolder root("passcode");
    std::filesystem::create_directories(root / "Boot");
    // Length alone doesn't decide: "12345a", " 12345" and "12 456" have six characters, and the
    // last entry is six digits outside 0 to 9.
    for (const char16_t* code : {u"", u"12345", u"1234567", u"12345a", u" 12345", u"12 456", u"١٢٣٤٥٦"}) {
        SCOPED_TRACE(app::ToUtf8(code));
        EXPECT_FALSE(IsPasscodeForm(code));
        EXPECT_FALSE(WritePasscode(CString(code)));
    }
    // A refused code is turned away before any file is made.
    EXPECT_FALSE(std::filesystem::exists(PasscodeFile(root)));
    EXPECT_TRUE(IsPasscodeForm(u"000000"));
}

// The stored value is used only as a hash: "Hash=408153" doesn't unlock with 408153.
TEST(PasscodeStore, AnUnreadableSettingAcceptsNoCode) {
    DeviceRootFolder root("passcode");
    const struct {
        const char* name;
        std::string contents;
    } cases[] = {
        {"empty file", ""},
        {"no hash", "[Passcode]\r\n"},
        {"empty hash", "[Passcode]\r\nHash=\r\n"},
        {"the code in the clear", "[Passcode]\r\nHash=408153\r\n"},
        {"a damaged hash", "[Passcode]\r\nHash=$argon2id$v=19$m=65536,t=2,p=1$AAAA$BBBB\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(PasscodeFile(root), c.contents);
        EXPECT_FALSE(PasscodeMatches(CString(u"408153")));
        // An empty code must not match an empty or missing hash either.
        EXPECT_FALSE(PasscodeMatches(CString(u"")));
    }
}

}  // namespace passcode_store_test
