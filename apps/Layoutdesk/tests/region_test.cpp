// The units of new labels from the printer's region, or its locale.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "hostlayer/cini_file.h"
#include "layoutdesk/region.h"
#include "testsupport/temp_folder.h"

namespace {

TEST(RegionUnits, FromTheVersionFileOrTheLocale) {
    // Each row with a file pairs it with a locale that alone would give the other unit, so the
    // result shows the file decided: "region=americas" with 1031 gives 0, though 1031 without a
    // file gives 1.
    const struct {
        std::optional<std::string> file;  // none: no "version.ini"
        LCID locale;
        // Where region and base differ, base decides: americas with base europe gives 1.
        int unit;
        bool asiaPacific;
    } cases[] = {
        {"region=americas\n", 1031, 0, false},
        {"region=AMERICAS\nbase=Americas\n", 1031, 0, false},
        {"region=americas\nbase=europe\n", 1033, 1, false},
        {"region=europe\n", 1033, 1, false},
        {"region=apac\nbase=apac\n", 1033, 1, true},
        {"[Version]\nregion=americas\n", 1031, 0, false},  // in a section of its own
        {"", 1033, 1, false},                                // a file without a region
        {std::nullopt, 1033, 0, false},
        {std::nullopt, 2057, 1, false},
        {std::nullopt, 1031, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.file ? *c.file : "no file") + " locale " + std::to_string(c.locale));
        // Made anew on each pass, so no earlier row's file is found by the rows that have none.
        testsupport::DeviceRootFolder root("region");
        const CString path(u"\\Windows\\version.ini");
        // Tests for a value, not for text: the "" row still writes an empty file.
        if (c.file) {
            std::filesystem::create_directories(root.Host("/Windows"));
            // The temporary stream closes at the end of this statement, so the text is written out
            // before the read below.
            std::ofstream(hostlayer::HostFileOf(path)) << *c.file;
        }
        const layoutdesk::RegionUnits region = layoutdesk::ReadRegionUnits(path, c.locale);
        EXPECT_EQ(region.unit, c.unit);
        EXPECT_EQ(region.asiaPacific, c.asiaPacific);
    }
}

}  // namespace
