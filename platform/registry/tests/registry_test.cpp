// The registry file: values written and read back, the file's text, case,
// lines kept as they stand, and changes from several writers at once.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/device_root.h"
#include "platform/last_error.h"
#include "platform/registry.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace registry_test {

using namespace testsupport;
using namespace platform::registry;

constexpr const char* kSuspend = "SYSTEM\\CurrentControlSet\\Control\\Power\\State\\Suspend";

// Each test starts with an empty device root of its own, so no registry file is there until the
// test writes one.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetDeviceRoot(root_.path()); }
    void TearDown() override { platform::SetDeviceRoot({}); }
    fs::path File() const { return root_.path() / "System" / "Registry.reg"; }
    // Writes past the registry and its lock. That works because each registry call reads the file
    // anew.
    void WriteFile(const std::string& text) {
        fs::create_directories(File().parent_path());
        std::ofstream(File()) << text;
    }

    TempFolder root_{"registry"};
};

TEST_F(RegistryTest, ValuesAreWrittenInTheRegistryFileFormat) {
    auto key = Key::Create(Root::LocalMachine, kSuspend);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->Path(), "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Power\\State\\Suspend");
    // A number with the top bit set must come back unsigned, written as eight digits.
    ASSERT_TRUE(key->SetDword("Default", 0xFFFFFFFE));
    ASSERT_TRUE(key->SetString("Note", "say \"hi\" \\ bye"));
    // Slashes count as separators and the last one is dropped, so the header reads "Software\QNT".
    // The empty name is written as "@".
    ASSERT_TRUE(Key::Create(Root::CurrentUser, "Software/QNT/")->SetDword("", 7));
    EXPECT_TRUE(key->Flush());

    // The whole text is compared, so the order of the sections, the single blank line between them
    // and the escapes are all fixed.
    EXPECT_EQ(ReadFile(File()),
              "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Power\\State\\Suspend]\n"
              "\"Default\"=dword:fffffffe\n"
              "\"Note\"=\"say \\\"hi\\\" \\\\ bye\"\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\QNT]\n"
              "@=dword:00000007\n");
    EXPECT_EQ(key->QueryDword("Default"), 0xFFFFFFFEu);
    EXPECT_EQ(key->QueryString("Note"), "say \"hi\" \\ bye");
    EXPECT_EQ(Key::Open(Root::CurrentUser, "Software\\QNT")->QueryDword(""), 7u);
}

TEST_F(RegistryTest, BytesAreWrittenAsHexAndReadBackOnlyWhenWellFormed) {
    auto key = Key::Create(Root::LocalMachine, "Software\\QNT\\QPX");
    ASSERT_TRUE(key);
    // Every byte value once, among them 0 and those above 0x7F, which a signed char would spoil.
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    ASSERT_TRUE(key->SetBinary("data", all));
    ASSERT_TRUE(key->SetBinary("none", {}));
    EXPECT_EQ(key->QueryBinary("DATA"), all);
    // An empty value is written as "hex:" and must come back as no bytes, not as a missing value.
    EXPECT_EQ(key->QueryBinary("none"), std::vector<std::uint8_t>{});
    EXPECT_NE(ReadFile(File()).find("\"data\"=hex:00,01,02,"), std::string::npos);

    // The file is replaced under the open key, which stays usable since it holds only its path.
    // Each value breaks one rule: a single digit, a blank after the comma, two other types, and a
    // comma at the end.
    WriteFile("[HKEY_LOCAL_MACHINE\\Software\\QNT\\QPX]\n"
              "\"short\"=hex:0\n\"spaced\"=hex:00, 01\n\"text\"=\"00\"\n\"dword\"=dword:00000001\n\"trailing\"=hex:00,\n");
    for (const char* name : {"short", "spaced", "text", "dword", "trailing"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(key->QueryBinary(name));
        EXPECT_EQ(platform::GetLastError(), kErrorInvalidData);
    }
}

TEST_F(RegistryTest, KeysAndNamesMatchIgnoringCaseAndKeepTheirSpelling) {
    // The file says "System" and "DEFAULT", while kSuspend says "SYSTEM" and the calls use two
    // more spellings of the name.
    WriteFile("[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Power\\State\\Suspend]\n"
              "\"DEFAULT\"=dword:00000001\n");
    auto key = Key::Open(Root::LocalMachine, kSuspend);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->QueryDword("default"), 1u);
    ASSERT_TRUE(key->SetDword("Default", 3));
    // The number changes, but the spelling in the file stays, and no second line is added for
    // "Default".
    EXPECT_EQ(ReadFile(File()),
              "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Power\\State\\Suspend]\n"
              "\"DEFAULT\"=dword:00000003\n");
}

TEST_F(RegistryTest, MissingKeysAndValuesAndWrongTypesAreTold) {
    // Only "A\B" has a section here. "SYSTEM\A" can be opened because a key lies below it, yet it
    // holds no values; "SYSTEM\AB" merely begins alike and is not found.
    WriteFile("[HKEY_LOCAL_MACHINE\\SYSTEM\\A\\B]\n\"Text\"=\"3\"\n\"Number\"=dword:3\n\"Bytes\"=hex:01,02\n");
    struct Case {
        const char* key;
        const char* value;
        bool keyFound;
        std::optional<std::uint32_t> dword;
        std::uint32_t error;
    };
    const Case cases[] = {
        {"SYSTEM\\A\\B", "Text", true, std::nullopt, kErrorInvalidData},
        {"SYSTEM\\A\\B", "Number", true, std::nullopt, kErrorInvalidData},  // not eight digits
        {"SYSTEM\\A\\B", "Bytes", true, std::nullopt, kErrorInvalidData},
        {"SYSTEM\\A\\B", "Missing", true, std::nullopt, platform::kErrorFileNotFound},
        {"SYSTEM\\A", "Text", true, std::nullopt, platform::kErrorFileNotFound},  // a parent key
        {"SYSTEM\\A\\B\\C", "", false, std::nullopt, platform::kErrorFileNotFound},
        {"SYSTEM\\AB", "", false, std::nullopt, platform::kErrorFileNotFound},
        {"SYSTEM\\[A]", "", false, std::nullopt, platform::kErrorInvalidParameter},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so an error left by the row before cannot pass for this one's.
        platform::SetLastError(0);
        auto key = Key::Open(Root::LocalMachine, c.key);
        ASSERT_EQ(key.has_value(), c.keyFound) << c.key;
        if (key) {
            EXPECT_EQ(key->QueryDword(c.value), c.dword) << c.key << " " << c.value;
        }
        // Where the key was found, the error comes from the query, otherwise from opening the key.
        EXPECT_EQ(platform::GetLastError(), c.error) << c.key << " " << c.value;
    }
    // The same path under the other root is a different key.
    EXPECT_FALSE(Key::Open(Root::CurrentUser, "SYSTEM\\A\\B"));
}

TEST_F(RegistryTest, LinesThatAreNotUnderstoodAreKept) {
    // Holds a preamble that ends in a blank line, a remark and a line that is no value. Saving
    // must neither drop these nor add a second blank line before the section.
    const std::string original =
        "Windows Registry Editor Version 5.00\n"
        "\n"
        "[HKEY_LOCAL_MACHINE\\SYSTEM\\Kept]\n"
        "; a remark\n"
        "\"Bytes\"=hex:01,02\n"
        "something odd\n";
    WriteFile(original);
    ASSERT_TRUE(Key::Open(Root::LocalMachine, "SYSTEM\\Kept")->SetDword("Added", 16));
    // 16 is written as 00000010 in hexadecimal, and the new value goes behind the section's last
    // line.
    EXPECT_EQ(ReadFile(File()), original + "\"Added\"=dword:00000010\n");
}

// Each SetDword reads and rewrites the whole file, so without the exclusive lock a writer would
// put back an old text and lose what others had just added. All 120 values must be there at the
// end.
TEST_F(RegistryTest, WritersInSeveralThreadsLoseNoValue) {
    constexpr int kWriters = 6;
    constexpr int kValues = 20;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([w] {
            // The threads may all try to make the key at once; whoever comes later finds it and
            // adds no second section.
            auto key = Key::Create(Root::LocalMachine, "SYSTEM\\Busy");
            for (int v = 0; v < kValues; ++v)
                key->SetDword("w" + std::to_string(w) + "v" + std::to_string(v), static_cast<std::uint32_t>(w * 100 + v));
        });
    for (auto& t : writers) t.join();
    auto key = Key::Open(Root::LocalMachine, "SYSTEM\\Busy");
    ASSERT_TRUE(key);
    // As v stays below 100, w * 100 + v differs for each pair, so a value stored under a wrong
    // name shows.
    for (int w = 0; w < kWriters; ++w)
        for (int v = 0; v < kValues; ++v)
            EXPECT_EQ(key->QueryDword("w" + std::to_string(w) + "v" + std::to_string(v)),
                      static_cast<std::uint32_t>(w * 100 + v));
}

}  // namespace registry_test
