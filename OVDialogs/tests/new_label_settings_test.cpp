// "NewLabelSettings.ini" read at start: what the file holds becomes the
// settings new labels take, and what it lacks is as on a printer where no
// size was ever set, whatever the settings held before.
#include <gtest/gtest.h>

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

}  // namespace new_label_settings_test
