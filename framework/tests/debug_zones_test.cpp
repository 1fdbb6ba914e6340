// The debug zones: their defaults, stored values and flags.
#include "framework/debug_zones.h"

#include <gtest/gtest.h>

#include "framework/property_file.h"
#include "framework/property_vocabulary.h"
#include "framework_test_support.h"

namespace debug_zones_test {

using namespace test_support;

const std::string kGroup = vocabulary::groups::DebugZone.identifier;

// The zones that start on: Error, Warning, PropertyWarning, ThreadIds.
const std::vector<std::pair<std::string, bool>> kDefaults = {
    {"Enable Error Debug Zone", true}, {"Enable Warning Debug Zone", true}, {"Enable Info Debug Zone", false},
    {"DebugZoneProperty", false},      {"DebugZonePropertyWarning", true},  {"Debug Zone DeInit", false},
    {"Debug Zone PICL", false},        {"DebugZoneUsb", false},             {"DebugZonePrintJob", false},
    {"DebugZoneBattery", false},       {"DebugZoneRamp", false},            {"DebugZoneInit", false},
    {"Debug Zone Manufacturing", false}, {"LeakTracking", false},           {"ThreadIds", true},
    {"DebugZoneRzl", false},           {"DebugZoneBT", false},
};

// kDefaults is indexed by the numeric value of DebugZone, so its order must match both the enum
// and vocabulary::debug_zones::All: entry 0 is Error, entry 7 is Usb. A zone added in one place
// has to be added at the same position in the others.
class DebugZonesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Flags are process-wide: start every test from the defaults.
        for (std::size_t i = 0; i < kDefaults.size(); ++i) DebugZoneFlag(static_cast<DebugZone>(i)) = kDefaults[i].second;
    }
    std::shared_ptr<PropertyFile> Open() {
        return std::make_shared<PropertyFile>(factory, 251, 251, L"/Store/Z.ini", L"/Store/ZO.ini");
    }
    // Gives null for a property that is not a BoolProperty, so a zone registered with another type
    // fails the ASSERT_TRUE in the defaults test.
    static std::shared_ptr<BoolProperty> Zone(PropertyFile& store, std::size_t index) {
        return std::dynamic_pointer_cast<BoolProperty>(
            store.Find(vocabulary::debug_zones::All[index].identifier, kGroup));
    }

    DeviceRoot root;
    std::shared_ptr<ThreadFactory> factory = std::make_shared<ThreadFactory>(253);
};

TEST_F(DebugZonesTest, WithoutSettingsEveryZoneHasItsDefault) {
    auto store = Open();
    DebugZones(store);
    // Checked first because the loop uses one index for both tables and would run past the end of
    // a shorter vocabulary.
    ASSERT_EQ(std::size(vocabulary::debug_zones::All), kDefaults.size());
    for (std::size_t i = 0; i < kDefaults.size(); ++i) {
        SCOPED_TRACE(kDefaults[i].first);
        auto zone = Zone(*store, i);
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->Name(), kDefaults[i].first);
        EXPECT_EQ(zone->GetText(), kDefaults[i].second ? "True" : "False");
        EXPECT_EQ(IsDebugZoneOn(static_cast<DebugZone>(i)), kDefaults[i].second);
    }
}

TEST_F(DebugZonesTest, AStoredValueAppliesToPropertyAndFlag) {
    const auto& error = vocabulary::debug_zones::All[0];
    // Error starts on, so the stored False differs from the default and a flag that is off can
    // only come from the file. The file is written before the store is opened.
    WriteFile(root / "Store/Z.ini",
               WithTrailer(kGroup + ":" + error.identifier + "|Debug Zone:" + error.name + "=False\n"));
    auto store = Open();
    DebugZones(store);
    EXPECT_FALSE(Zone(*store, 0)->GetValue());
    EXPECT_FALSE(IsDebugZoneOn(DebugZone::Error));
}

TEST_F(DebugZonesTest, SettingAZoneSwitchesItsFlagAndIsStored) {
    auto store = Open();
    DebugZones(store);
    auto usb = Zone(*store, static_cast<std::size_t>(DebugZone::Usb));
    // Only the word false, in either case shown, switches a zone off; "0" and the empty text
    // switch it on. Usb starts off and every step flips the previous state, so a SetText without
    // effect would be noticed.
    for (const auto& [text, on] : std::vector<std::pair<std::string, bool>>{
             {"true", true}, {"FALSE", false}, {"0", true}, {"False", false}, {"", true}}) {
        usb->SetText(text);
        EXPECT_EQ(IsDebugZoneOn(DebugZone::Usb), on) << text;
    }
    // The last text set was the empty one, which counts as true, so the flushed file must hold
    // True rather than the text as given.
    store->Flush();
    const std::string text = CheckedText(root / "Store/Z.ini");
    EXPECT_NE(text.find("|Debug Zone:DebugZoneUsb=True\n"), std::string::npos) << text;
}

}  // namespace debug_zones_test
