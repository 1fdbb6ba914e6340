// What the editor reads at start: a waiting store upgrade, the region the
// boot version file's base becomes, and the start-up label.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "hostlayer/cini_file.h"
#include "layoutdesk/startup_files.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Maps the device path to a host file under the current device root, so a DeviceRootFolder must be
// alive when this is called. The stream is a temporary that closes at the end of the statement, so
// the text is on disk before the code under test reads it.
void Write(const CString& devicePath, const std::string& text) {
    const fs::path host = hostlayer::HostFileOf(devicePath);
    fs::create_directories(host.parent_path());
    std::ofstream(host) << text;
}

// A file that cannot be opened reads as an empty string, the same as an empty file; callers that
// care about the difference must check for existence too.
std::string Read(const CString& devicePath) {
    std::ifstream in(hostlayer::HostFileOf(devicePath));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StartupFiles, ANamedBaseBecomesTheRegion) {
    const CString file(u"\\Boot\\version.ini");
    const struct {
        const char* name;
        const char* text;  // null: no file
        bool moved;
        std::string region;
    } cases[] = {
        {"base", "[Version]\nREGION=americas\nBASE=europe\nBUILD=12\n", true, "europe"},
        {"no sections", "REGION=americas\nBASE=apac\nBUILD=12\n", true, "apac"},
        {"no base", "[Version]\nREGION=americas\nBUILD=12\n", false, "americas"},
        {"empty base", "[Version]\nREGION=americas\nBASE=\n", false, "americas"},
        {"no file", nullptr, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::DeviceRootFolder root("baseregion");
        if (c.text) Write(file, c.text);
        // Taken before the call, so that an unmoved file can be compared with its old text.
        const std::string before = Read(file);
        EXPECT_EQ(layoutdesk::MoveBaseToRegion(file), c.moved);
        if (!c.moved) {
            EXPECT_EQ(Read(file), before);
            // Read gives "" for a missing file as well, so this check is what catches a file
            // created in the "no file" case.
            EXPECT_EQ(fs::exists(hostlayer::HostFileOf(file)), c.text != nullptr);
            continue;
        }
        // Constructed after the move, so it reads the result from disk. In the "base" case
        // REGION=americas and BASE=europe must have become REGION=europe with no BASE, and
        // BUILD=12 must have survived the rewrite.
        CIniFile after(file);
        EXPECT_EQ(app::ToUtf8(after.GetStringValue(u"REGION").Str()), c.region);
        EXPECT_FALSE(after.HasKey(u"BASE"));
        EXPECT_EQ(app::ToUtf8(after.GetStringValue(u"BUILD").Str()), "12");
    }
}

TEST(StartupFiles, TheUsbDrivesUpgradeComesFirst) {
    // With both media present the USB drive wins; the card's folder is expected only in the row
    // without a USB folder.
    const struct {
        bool usb, card;
        std::u16string folder;
        UINT title;
    } cases[] = {
        {true, true, u"\\Hard Disk\\StoreUpgrade", layoutdesk::kUsbUpgradeTitle},
        {false, true, u"\\Storage Card\\StoreUpgrade", layoutdesk::kCardUpgradeTitle},
        {true, false, u"\\Hard Disk\\StoreUpgrade", layoutdesk::kUsbUpgradeTitle},
        {false, false, u"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.usb ? "usb" : "") + (c.card ? " card" : ""));
        // Made anew in each pass, so a folder created for one row cannot be found in the next.
        testsupport::DeviceRootFolder root("storeupgrade");
        if (c.usb) fs::create_directories(hostlayer::HostFileOf(u"\\Hard Disk\\StoreUpgrade"));
        if (c.card) fs::create_directories(hostlayer::HostFileOf(u"\\Storage Card\\StoreUpgrade"));
        const auto upgrade = layoutdesk::FindStoreUpgrade(u"\\Hard Disk\\");
        ASSERT_EQ(upgrade.has_value(), c.usb || c.card);
        if (!upgrade) continue;
        EXPECT_EQ(upgrade->folder.Str(), c.folder);
        EXPECT_EQ(upgrade->titleId, c.title);
    }
}

TEST(StartupFiles, TheStartupLabelOnlyWhenItExists) {
    const CString startUp(u"\\Store\\SavedFiles\\DKStartUp.ini");
    const struct {
        const char* name;
        const char* startUpText;  // null: no start-up file
        bool labelExists;
        std::u16string label;
    } cases[] = {
        {"named and there", "openfile=\\Store\\a.lbl\n", true, u"\\Store\\a.lbl"},
        {"named, missing", "openfile=\\Store\\a.lbl\n", false, u""},
        {"empty name", "openfile=\n", true, u""},
        {"no file", nullptr, true, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::DeviceRootFolder root("startuplabel");
        if (c.startUpText) Write(startUp, c.startUpText);
        if (c.labelExists) Write(u"\\Store\\a.lbl", "label");
        // In the "empty name" case a.lbl does exist, so an empty result shows that the label comes
        // from the openfile entry and not from what lies in the store.
        EXPECT_EQ(layoutdesk::StartupLabel(startUp).Str(), c.label);
    }
}

}  // namespace
