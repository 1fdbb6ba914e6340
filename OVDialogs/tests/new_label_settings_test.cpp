// "NewLabelSettings.ini" read at start: what the file holds becomes the
// settings new labels take, and what it lacks is as on a printer where no
// size was ever set, whatever the settings held before.
#include <gtest/gtest.h>

#include <algorithm>

#include "ovcontrols/ov_settings.h"
#include "ovdialogs/new_label_settings.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace new_label_settings_test {

TEST(NewLabelSettingsFile, WhatTheFileLacksIsAsBeforeAnySizeWasSet) {
    const struct {
        const char* name;
        const char* lines;  // after the section's header; nullptr: no file
        bool portrait;
        bool fixedLength;
        float length;
        float width;
    } cases[] = {
        {"no file", nullptr, false, false, OVSettings::DefaultNewLabelLength, 0.0f},
        {"an empty file", "", false, false, OVSettings::DefaultNewLabelLength, 0.0f},
        {"a size without an orientation", "FixedLength=1\r\nLength=2.000000\r\nWidth=4.000000\r\n", false, true, 2.0f,
         4.0f},
        {"portrait", "Portrait=1\r\nFixedLength=0\r\nLength=3.000000\r\nWidth=4.000000\r\n", true, false, 3.0f, 4.0f},
        {"landscape", "Portrait=0\r\nFixedLength=1\r\nLength=1.500000\r\nWidth=2.000000\r\n", false, true, 1.5f, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::DeviceRootFolder root{"newlabel"};
        std::filesystem::create_directories(root / "Store");
        if (c.lines)
            testsupport::WriteFile(root / "Store" / "NewLabelSettings.ini",
                                   std::string("[NewLabelSettings]\r\nVersion=1\r\n") + c.lines);
        // What an earlier run or supply reading left in the settings.
        OVSettings& settings = *OrviaSettings();
        settings.NewLabelPortrait = !c.portrait;
        settings.NewLabelFixedLength = !c.fixedLength;
        settings.NewLabelLength = 7.0f;
        settings.NewLabelWidth = 9.0f;
        NewLabelSettings().Load();
        EXPECT_EQ(settings.NewLabelPortrait, c.portrait);
        EXPECT_EQ(settings.NewLabelFixedLength, c.fixedLength);
        EXPECT_FLOAT_EQ(settings.NewLabelLength, c.length);
        EXPECT_FLOAT_EQ(settings.NewLabelWidth, c.width);
        EXPECT_EQ(settings.NewLabelSizeSet(), c.width > 0);
    }
    OrviaSettings()->NewLabelWidth = 0.0f;
    OrviaSettings()->NewLabelPortrait = false;
}

// A value Size & Orientation would not take on the printer (here one of
// 300 dpi and a 4-in head: lengths of 0.25 to 100 in, widths of 0.1 to 4 in,
// flags of 0 or 1) is named once and takes its default; a fixed length
// that cannot be used leaves new labels of automatic length, not of the
// default 100 in. The limits themselves are taken.
TEST(NewLabelSettingsFile, AValueSizeAndOrientationWouldNotTakeIsNamedOnceAndTakesItsDefault) {
    const struct {
        const char* lines;
        const char* named;  // the key and value named; nullptr: nothing said
        bool fixedLength;
        float length;
        float width;
        bool portrait = false;
    } cases[] = {
        {"FixedLength=1\r\nLength=0.001\r\nWidth=1.000000\r\n", "Length \"0.001\"", false, 100.0f, 1.0f},
        {"FixedLength=1\r\nLength=1e30\r\nWidth=1.000000\r\n", "Length \"1e30\"", false, 100.0f, 1.0f},
        {"FixedLength=1\r\nLength=1000\r\nWidth=1.000000\r\n", "Length \"1000\"", false, 100.0f, 1.0f},
        {"FixedLength=1\r\nLength=abc\r\nWidth=1.000000\r\n", "Length \"abc\"", false, 100.0f, 1.0f},
        {"FixedLength=1\r\nLength=-2\r\nWidth=1.000000\r\n", "Length \"-2\"", false, 100.0f, 1.0f},
        {"FixedLength=1\r\nLength=2.000000\r\nWidth=0.01\r\n", "Width \"0.01\"", true, 2.0f, 0.0f},
        {"FixedLength=1\r\nLength=2.000000\r\nWidth=4.5\r\n", "Width \"4.5\"", true, 2.0f, 0.0f},
        {"FixedLength=1\r\nLength=2.000000\r\nWidth=nan\r\n", "Width \"nan\"", true, 2.0f, 0.0f},
        {"FixedLength=7\r\nLength=2.000000\r\nWidth=1.000000\r\n", "FixedLength \"7\"", false, 2.0f, 1.0f},
        {"Portrait=yes\r\nFixedLength=1\r\nLength=2.000000\r\nWidth=1.000000\r\n", "Portrait \"yes\"", true, 2.0f,
         1.0f},
        {"Portrait=1\r\nFixedLength=1\r\nLength=0.250000\r\nWidth=0.100000\r\n", nullptr, true, 0.25f, 0.1f, true},
        {"FixedLength=1\r\nLength=100.000000\r\nWidth=4.000000\r\n", nullptr, true, 100.0f, 4.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        testsupport::DeviceRootFolder root{"newlabel"};
        const std::string bytes = std::string("[NewLabelSettings]\r\nVersion=1\r\n") + c.lines;
        testsupport::WriteFile(root / "Store" / "NewLabelSettings.ini", bytes);
        testing::internal::CaptureStderr();
        NewLabelSettings().Load();
        NewLabelSettings().Load();
        const std::string said = testing::internal::GetCapturedStderr();
        const OVSettings& settings = *OrviaSettings();
        EXPECT_EQ(settings.NewLabelFixedLength, c.fixedLength);
        EXPECT_FLOAT_EQ(settings.NewLabelLength, c.length);
        EXPECT_FLOAT_EQ(settings.NewLabelWidth, c.width);
        EXPECT_EQ(settings.NewLabelPortrait, c.portrait);
        if (c.named) {
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find("NewLabelSettings.ini: " + std::string(c.named) +
                                " is not what Size & Orientation takes on this printer; its default is taken"),
                      std::string::npos)
                << said;
        } else {
            EXPECT_EQ(said, "");
        }
        // The file stays as the person left it.
        EXPECT_EQ(testsupport::ReadFile(root / "Store" / "NewLabelSettings.ini"), bytes);
    }
    OrviaSettings()->NewLabelWidth = 0.0f;
    OrviaSettings()->NewLabelPortrait = false;
}

// The file is kept as the settings files are: one refused at start is set
// aside before a new one is made, said once; one behind a link stays a link
// and keeps a person's own lines when Size & Orientation writes it; a
// write that fails is said once.
TEST(NewLabelSettingsFile, ADamagedFileIsSetAsideAndALinkedOneIsWrittenInPlace) {
    namespace fs = std::filesystem;
    {
        testsupport::DeviceRootFolder root{"newlabel"};
        const std::string damaged = "[NewLabelSettings]\r\nVersion=1\r\nLength=2" + std::string(1, '\0') + "\r\n";
        testsupport::WriteFile(root / "Store" / "NewLabelSettings.ini", damaged);
        testing::internal::CaptureStderr();
        NewLabelSettings().Load();
        NewLabelSettings().Load();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testsupport::CountOf(said, "could not be read; it is kept as NewLabelSettings.ini.damaged"), 1u)
            << said;
        EXPECT_EQ(testsupport::ReadFile(root / "Store" / "NewLabelSettings.ini.damaged"), damaged);
        EXPECT_FALSE(OrviaSettings()->NewLabelSizeSet());
    }
    testsupport::DeviceRootFolder root{"newlabel"};
    const fs::path kept = root / "elsewhere" / "sizes.ini", file = root / "Store" / "NewLabelSettings.ini";
    testsupport::WriteFile(kept, "; sizes of the shop\r\n[NewLabelSettings]\r\nVersion=1\r\nWidth=1.000000\r\n");
    fs::create_directories(file.parent_path());
    fs::create_symlink(kept, file);
    OVSettings& settings = *OrviaSettings();
    settings.NewLabelFixedLength = true;
    settings.NewLabelLength = 3.0f;
    settings.NewLabelWidth = 2.0f;
    NewLabelSettings().Save();
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(testsupport::ReadFile(kept),
              "; sizes of the shop\r\n[NewLabelSettings]\r\nVersion=1\r\nWidth=2.000000\r\nPortrait=0\r\n"
              "FixedLength=1\r\nCustomWidth=0\r\nLength=3.000000\r\n");

    const std::string before = testsupport::ReadFile(kept);
    SetSettingsReplaceHookForTesting([](const fs::path& temporary) {
        fs::remove(temporary);
        return false;
    });
    testing::internal::CaptureStderr();
    settings.NewLabelLength = 4.0f;
    NewLabelSettings().Save();
    NewLabelSettings().Save();
    const std::string said = testing::internal::GetCapturedStderr();
    SetSettingsReplaceHookForTesting(nullptr);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(testsupport::CountOf(said, "NewLabelSettings.ini could not be written"), 1u) << said;
    EXPECT_EQ(testsupport::ReadFile(kept), before);
    settings.NewLabelWidth = 0.0f;
    settings.NewLabelFixedLength = false;
}

}  // namespace new_label_settings_test
