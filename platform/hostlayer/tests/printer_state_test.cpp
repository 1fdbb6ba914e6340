// The printer state file: defaults for what is missing or unreadable, every
// value back as it was written, and what a person wrote beside them kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <set>

#include "hostlayer/ce_printer.h"
#include "framework/settings_file.h"
#include "hostlayer/ini_document.h"
#include "hostlayer/live_printer_link.h"
#include "hostlayer/printer_events.h"
#include "hostlayer/printer_state.h"
#include "platform/debug_output.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace printer_state_test {

using namespace testsupport;
using hostlayer::LoadPrinterState;
using hostlayer::PrinterState;
using hostlayer::SavePrinterState;

TEST(PrinterState, AMissingOrDamagedFileGivesTheDefaults) {
    DeviceRootFolder root("state");
    const PrinterState defaults;
    const struct {
        const char* name;
        std::optional<std::string> bytes;
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"junk", std::string("\x00\xFF\x13garbage\x80", 12)},
        {"numbers that are not", "[Printer]\r\nType=sixty-five\r\nDPI=\r\n[Settings]\r\nDensity=1,05\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(hostlayer::PrinterStatePath());
        if (c.bytes) WriteFile(hostlayer::PrinterStatePath(), *c.bytes);
        const PrinterState state = LoadPrinterState();
        EXPECT_EQ(state.printerType, defaults.printerType);
        EXPECT_EQ(state.dpi, defaults.dpi);
        EXPECT_EQ(state.density, defaults.density);
        EXPECT_EQ(state.rasterWidth, defaults.rasterWidth);
    }
    EXPECT_EQ(hostlayer::PrinterStatePath(), root / "printer.ini");
}

TEST(PrinterState, AMissingFileIsSaidOncePerProgramHoweverOftenItIsRead) {
    for (int i = 0; i < 3; ++i) {
        DeviceRootFolder root("state");
        for (int n = 0; n < 3; ++n) LoadPrinterState();
    }
    // Said by the first read, in whichever root: a second saying is refused.
    EXPECT_FALSE(platform::DebugOutputOnce("anything", "printer state: no file"));
}

TEST(PrinterState, GoodValuesBesideBadOnesAreRead) {
    DeviceRootFolder root("state");
    WriteFile(hostlayer::PrinterStatePath(),
              "[printer]\r\ntype=58\r\nDPI=two hundred\r\nRasterWidth=0x320\r\n[Settings]\r\nDensity=0.85\r\n"
              "CutForce=-3\r\n");
    const PrinterState state = LoadPrinterState();
    EXPECT_EQ(state.printerType, 58);
    EXPECT_EQ(state.dpi, PrinterState{}.dpi);
    EXPECT_EQ(state.rasterWidth, 800);
    EXPECT_DOUBLE_EQ(state.density, 0.85);
    EXPECT_EQ(state.cutForce, -3);
}

TEST(PrinterState, EveryValueComesBackAsWrittenAndCommentsStay) {
    DeviceRootFolder root("state");
    WriteFile(hostlayer::PrinterStatePath(), "; the test printer\r\n[Printer]\r\nType=56\r\n");
    PrinterState state;
    state.printerType = 60;
    state.version = "2.3.4 beta";
    state.density = 1.15;
    state.thermistor = -12.5;
    state.lifetimeDots = 5'000'000'000;
    state.peb = "1,2,3,4,5";
    state.maxLabelLength = 99.75;
    state.interfaceStatus[9] = "Office Net";
    state.parameterBlock = "00ff10";
    ASSERT_TRUE(SavePrinterState(state));

    const PrinterState back = LoadPrinterState();
    EXPECT_EQ(back.printerType, 60);
    EXPECT_EQ(back.version, "2.3.4 beta");
    EXPECT_DOUBLE_EQ(back.density, 1.15);
    EXPECT_DOUBLE_EQ(back.thermistor, -12.5);
    EXPECT_EQ(back.lifetimeDots, 5'000'000'000);
    EXPECT_EQ(back.peb, "1,2,3,4,5");
    EXPECT_DOUBLE_EQ(back.maxLabelLength, 99.75);
    EXPECT_EQ(back.interfaceStatus[9], "Office Net");
    EXPECT_EQ(back.interfaceStatus[0], PrinterState{}.interfaceStatus[0]);
    EXPECT_EQ(back.parameterBlock, "00ff10");
    EXPECT_EQ(ReadLines(hostlayer::PrinterStatePath()).front(), "; the test printer");
}

// Damage a person or a stick brings: a line the engine cannot read is named
// once, and the state is never written into a file that holds one (it would
// land beside the person's lines, as a second section).
TEST(PrinterState, ADamagedFileIsNamedAndNotWrittenOver) {
    const struct {
        const char* name;
        std::string bytes;
        std::int64_t dpi;
        std::optional<std::size_t> unreadableLine;
        bool saved;
    } cases[] = {
        {"section header without its ]", "[Printer\r\nDPI=600\r\n", 300, 1, false},
        {"damaged header after good lines", "[Printer]\r\nDPI=600\r\n[Settings\r\nDensity=0.5\r\n", 600, 3, false},
        {"carriage returns alone as line ends", "[Printer]\rType=58\rDPI=600\r", 600, std::nullopt, true},
        {"a NUL byte", std::string("[Printer]\r\nDPI=600\r\n\0", 21), 300, std::nullopt, false},
        {"UTF-32", std::string("[\0\0\0P\0\0\0]\0\0\0", 12), 300, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRootFolder root("state");
        const fs::path file = hostlayer::PrinterStatePath();
        WriteFile(file, c.bytes);
        PrinterState state = LoadPrinterState();
        EXPECT_EQ(state.dpi, c.dpi);
        if (c.unreadableLine) {
            // Said by the load: a second saying is refused.
            EXPECT_FALSE(platform::DebugOutputOnce("printer state " + file.string() + ": line " +
                                                   std::to_string(*c.unreadableLine) +
                                                   " is neither a section, a setting nor a comment; the settings "
                                                   "after it may be read as the section's before it or not at all\n"));
        }
        state.printerType = 60;
        EXPECT_EQ(SavePrinterState(state), c.saved);
        if (!c.saved) {
            EXPECT_EQ(ReadFile(file), c.bytes);
            continue;
        }
        const std::string saved = ReadFile(file);
        EXPECT_EQ(saved.find("[Printer]"), saved.rfind("[Printer]")) << saved;
        EXPECT_EQ(saved.find('\n'), std::string::npos) << "the file's own line ends stay";
        const PrinterState back = LoadPrinterState();
        EXPECT_EQ(back.printerType, 60);
        EXPECT_EQ(back.dpi, c.dpi);
    }
}

// The programs pick their link from the file before anything else reads it:
// a damaged [Link] header that leaves them on the live link is named there.
TEST(PrinterState, ADamagedLinkHeaderIsNamedWhereTheLinkIsChosen) {
    const struct {
        const char* name;
        std::string bytes;
        std::size_t unreadableLine;
    } cases[] = {
        {"header without its ]", "[Link\r\nKind=scripted\r\n", 1},
        {"header without its [", "[Printer]\r\nDPI=300\r\nLink]\r\nKind=scripted\r\n", 3},
        {"a flipped byte in place of its ]", "[Printer]\r\nDPI=300\r\n\r\n[Link\xDD\r\nKind=scripted\r\n", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRootFolder root("state");
        const fs::path file = hostlayer::PrinterStatePath();
        WriteFile(file, c.bytes);
        EXPECT_TRUE(std::dynamic_pointer_cast<hostlayer::LivePrinterLink>(hostlayer::MakeConfiguredPrinterLink()));
        // Said by the choice: a second saying is refused.
        EXPECT_FALSE(platform::DebugOutputOnce("printer state " + file.string() + ": line " +
                                               std::to_string(c.unreadableLine) +
                                               " is neither a section, a setting nor a comment; the settings "
                                               "after it may be read as the section's before it or not at all\n"));
    }
}

TEST(PrinterState, NumberListsReadWhatTheyCan) {
    const struct {
        std::string text;
        std::vector<std::uint32_t> numbers;
    } cases[] = {
        {"1,2,3,4", {1, 2, 3, 4}},
        {"7", {7, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"1,x,3,4294967295,9", {1, 0, 3, 4294967295u}},
        {"-1,4294967296,2,3", {0, 0, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hostlayer::SplitNumbers(c.text, 4), c.numbers);
    }
    EXPECT_EQ(hostlayer::JoinNumbers({300, 0, 4294967295u}), "300,0,4294967295");
}

// Every number of the state file, whole or in a list, written at the ends
// of its range, just past them and as the extremes a damaged file or a
// careless person gives: each value the printer cannot use is said once,
// with its section, key and range, and its default is taken; a value it can
// use is kept. Each field's range is written out here, so a field that takes
// any number fails, and so does a field of numbers missing from the table.
// The sanitizers watch every read. A label made from the facts read stays a
// label a head can print.
TEST(PrinterState, EveryNumberOutsideWhatThePrinterCanUseIsSaidOnceAndTakesItsDefault) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kLargest32 = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kWord = 0xFFFFFFFF, kColour = 0xFFFFFF, kDots = 9600;
    const struct Pinned {
        const char* section;
        const char* key;
        std::int64_t low;
        std::int64_t high;
        int entries;  // of a list of numbers; 0: one number
        // The largest value usable in every entry at once, where the entries
        // together must leave room (-1: high), and what the range text says
        // after its numbers.
        std::int64_t usableInEach = -1;
        const char* rangeAfter = ")";
    } ranges[] = {
        {"Printer", "Type", 0, 127, 0},
        {"Printer", "QUOR", 0, 1, 0},
        {"Printer", "WidthCode", 0, 15, 0},
        {"Printer", "DPI", 0, 1200, 0},
        {"Printer", "RasterWidth", 0, kDots, 0},
        {"Printer", "FullColor", 0, 1, 0},
        {"Printer", "Monochrome", 0, 1, 0},
        {"Printer", "Plotknife", 0, 1, 0},
        {"Printer", "HeadLift", 0, 1, 0},
        {"Printer", "Cutter", 0, 1, 0},
        {"Printer", "SpecialMargins", 0, 1, 0},
        {"Printer", "PrintQueue", 0, 1, 0},
        {"Printer", "DataHandlers", 0, 1, 0},
        {"Settings", "Density", 0, 10, 0},
        {"Settings", "UserAdjustableSpeed", 0, 1, 0},
        {"Settings", "PrintSpeed", 0, 100000, 0},
        {"Settings", "InstalledMediaSpeed", 0, 100000, 0},
        {"Settings", "MaxPrintSpeed", 0, 100000, 0},
        {"Settings", "CutterSpeed", 0, 100000, 0},
        {"Settings", "KeyboardLayout", -1000, 1000, 0},
        {"Settings", "CutForce", -1000, 1000, 0},
        {"Settings", "BladeHeight", -1000, 1000, 0},
        {"Sensors", "Word", 0, kWord, 0},
        {"Sensors", "HeadVoltage", 0, 65535, 0},
        {"Sensors", "Thermistor", -273, 1000, 0},
        {"Sensors", "HeadResistance", 0, kLargest32, 0},
        {"Sensors", "Epot248", 0, 255, 0},
        {"Sensors", "Epot249", 0, 255, 0},
        {"Sensors", "Epot250", 0, 255, 0},
        {"Sensors", "LeadingEdgeIntensity", 0, 65535, 0},
        {"Sensors", "EdgeNotchIntensity", 0, 65535, 0},
        {"Sensors", "Analog", 0, 65535, 4},
        {"Sensors", "ColorPots", 0, 65535, 4},
        {"Sensors", "XYForces", 0, 65535, 2},
        {"Sensors", "CalibrationResult", 0, kWord, 0},
        {"PEB", "Current", 0, kWord, 5},
        {"PEB", "Factory", 0, kWord, 5},
        {"PEB", "XYCutter", 0, kWord, 9},
        {"Lifetime", "Cuts", 0, kLargest, 0},
        {"Lifetime", "PrintedDots", 0, kLargest, 0},
        {"Lifetime", "HeadLifts", 0, kLargest, 0},
        {"Reminders", "CutterCycles", 0, kLargest32, 0},
        {"Reminders", "PrintheadInches", 0, kLargest32, 0},
        {"Reminders", "WiperInches", 0, kLargest32, 0},
        {"Limits", "MinCutTextSize", 0, 100000, 0},
        {"Limits", "MinCutShapeSize", 0, 100000, 0},
        {"Limits", "MinLabelLength", 0, 1000, 0},
        {"Limits", "MaxLabelLength", 0, 1000, 0},
        {"Limits", "MinLabelWidth", 0, 48, 0},
        {"Limits", "MaxLabelWidth", 0, 48, 0},
        // Equal margins on the default 4-in head of 1200 dots leave 1200 - 2 * 591 = 18 dots, a 4-pt text's 17.
        {"Limits", "Margins", 0, kDots, 4, 591, " leaving room for a 4-pt text"},
        {"Status", "ErrorNumber", 0, 65535, 0},
        {"Status", "ActiveJobs", 0, kLargest32, 0},
        {"Status", "RibbonSwap", 0, 1, 0},
        {"Supplies", "RibbonColor", 0, kColour, 0},
        {"Supplies", "ReportedRibbonColor", 0, kColour, 0},
        {"Supplies", "RibbonInfoOfFirstPrint", 0, 255, 0},
        {"Supplies", "Mediachip", 0, 1, 0},
        {"Supplies", "MediaNumber", 0, kLargest32, 0},
        {"Supplies", "RibbonNumber", 0, kLargest32, 0},
        {"Supplies", "HasSupplyNumbers", 0, 1, 0},
        {"Supplies", "DieCut", 0, 1, 0},
        {"Supplies", "LabelLength", 0, 1000000, 0},
        {"Supplies", "Color", 0, kColour, 0},
        {"Supplies", "Preprinted", 0, 1, 0},
    };
    // Texts that can read as numbers: kept as written, whatever they say.
    const auto isText = [](const std::string& section, const std::string& key) {
        return section == "Interfaces" || (section == "Printer" && (key == "Version" || key == "PrinterID"));
    };
    DeviceRootFolder root("state");
    // The fields that hold numbers, from a file the defaults were saved to.
    ASSERT_TRUE(SavePrinterState(PrinterState{}));
    hostlayer::IniDocument defaults;
    ASSERT_TRUE(defaults.Load(hostlayer::PrinterStatePath()));
    const auto isNumberList = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789.,-") == std::string::npos;
    };
    // The whole number a text stands for; none past 64 bits.
    const auto number = [](const std::string& text) -> std::optional<__int128> {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    };
    std::set<std::string> pinnedSeen;
    int swept = 0;
    for (const std::string& section : defaults.SectionNames()) {
        for (const std::string& key : defaults.KeyNames(section)) {
            const std::string standard = *defaults.Get(section, key);
            if (!isNumberList(standard)) continue;
            const auto pinned = std::find_if(std::begin(ranges), std::end(ranges), [&](const Pinned& p) {
                return p.section == section && p.key == key;
            });
            const bool text = isText(section, key);
            ASSERT_TRUE(text || pinned != std::end(ranges)) << "[" << section << "] " << key << " has no range here";
            if (!text) pinnedSeen.insert(section + "/" + key);
            const int entries = text ? 1 : std::max(pinned->entries, 1);
            std::vector<std::string> singles = {"0",           "-1",         "2147483647", "-2147483648",
                                                "9223372036854775807", "-9223372036854775808"};
            if (!text) {
                singles.push_back(std::to_string(pinned->low));
                singles.push_back(std::to_string(pinned->high));
                singles.push_back(std::to_string(pinned->low - 1));
                if (pinned->high < kLargest) singles.push_back(std::to_string(pinned->high + 1));
                if (pinned->usableInEach >= 0) {
                    singles.push_back(std::to_string(pinned->usableInEach));
                    singles.push_back(std::to_string(pinned->usableInEach + 1));
                }
            }
            // Each value once: a fault is said once per program.
            std::sort(singles.begin(), singles.end());
            singles.erase(std::unique(singles.begin(), singles.end()), singles.end());
            std::vector<std::string> values;
            for (const std::string& single : singles) {
                std::string value = single;
                for (int i = 1; i < entries; ++i) value += "," + single;
                values.push_back(value);
            }
            // One number more than a list holds.
            if (!text && pinned->entries) values.push_back(standard + ",0");
            for (const std::string& value : values) {
                SCOPED_TRACE("[" + section + "] " + key + "=" + value);
                ++swept;
                WriteFile(hostlayer::PrinterStatePath(), "[" + section + "]\r\n" + key + "=" + value + "\r\n");
                testing::internal::CaptureStderr();
                const PrinterState state = LoadPrinterState();
                LoadPrinterState();
                const std::string said = testing::internal::GetCapturedStderr();
                ASSERT_TRUE(SavePrinterState(state));
                hostlayer::IniDocument back;
                ASSERT_TRUE(back.Load(hostlayer::PrinterStatePath()));
                const std::string taken = *back.Get(section, key);
                bool usable = true;
                if (!text) {
                    std::size_t start = 0;
                    int count = 0;
                    for (;;) {
                        const std::size_t comma = std::min(value.find(',', start), value.size());
                        const auto n = number(value.substr(start, comma - start));
                        const std::int64_t high = pinned->usableInEach >= 0 ? pinned->usableInEach : pinned->high;
                        usable &= ++count <= entries && n && *n >= pinned->low && *n <= high;
                        if (comma == value.size()) break;
                        start = comma + 1;
                    }
                }
                if (usable) {
                    EXPECT_EQ(said, "");
                    EXPECT_EQ(std::stod(taken.substr(0, taken.find(','))), std::stod(value.substr(0, value.find(','))));
                } else {
                    EXPECT_EQ(taken, standard);
                    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
                    std::string range = std::to_string(pinned->low) + " to " + std::to_string(pinned->high);
                    if (pinned->entries) range = "up to " + std::to_string(pinned->entries) + " numbers from " + range;
                    EXPECT_NE(said.find(section + "/" + key + " \"" + value +
                                        "\" is outside what the printer can use (" + range + pinned->rangeAfter),
                              std::string::npos)
                        << said;
                }
                // What a label is made of, in dots and inches.
                const auto margins = hostlayer::SplitNumbers(state.margins, 4);
                EXPECT_GE(state.dpi, 0);
                EXPECT_LE(state.dpi, 1200);
                EXPECT_LE(state.rasterWidth, 9600);
                for (std::uint32_t margin : margins) EXPECT_LE(margin, 9600u);
                EXPECT_LE(state.supplyLabelLength, 1'000'000);
                EXPECT_GE(state.lifetimeDots, 0);
                EXPECT_GE(state.lifetimeCuts, 0);
                EXPECT_LE(state.maxLabelLength, 1000.0);
                EXPECT_LE(state.maxLabelWidth, 48.0);
            }
        }
    }
    // Every field of the table is in the file of defaults.
    EXPECT_EQ(pinnedSeen.size(), std::size(ranges));
    EXPECT_GT(swept, 500);
}

// A lifetime counter at or near its largest value, or a damaged one, as the
// print engine and the programs count into it: one that would pass the
// largest value stays there and says so once; a negative one is damaged,
// said once, and starts afresh.
TEST(PrinterState, LifetimeCountersNeverPassTheirLargestValueNorStayNegative) {
    DeviceRootFolder root("state");
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    const struct {
        const char* name;
        std::string dots;
        std::uint64_t added;
        std::int64_t counted;
        bool said;
    } cases[] = {
        {"far from the largest", "1000", 245, 1245, false},
        {"at the largest", "9223372036854775807", 245, kLargest, false},
        {"just below it", "9223372036854775800", 245, kLargest, false},
        {"the most a program can add", "5", std::numeric_limits<std::uint64_t>::max(), kLargest, false},
        {"negative", "-5", 245, 245, true},
        {"the smallest", "-9223372036854775808", 245, 245, true},
        {"past the largest", "9223372036854775808", 245, 245, true},
    };
    // Reaching the largest value is said once in the program, by whichever
    // count reaches it first.
    std::string reachedLargest;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(hostlayer::PrinterStatePath(), "[Lifetime]\r\nPrintedDots=" + c.dots + "\r\nCuts=7\r\n");
        testing::internal::CaptureStderr();
        hostlayer::LifetimeCounter counter;
        EXPECT_TRUE(counter.Add(c.added, 1));
        EXPECT_TRUE(counter.Add(0, 1));
        std::string said = testing::internal::GetCapturedStderr();
        const PrinterState state = LoadPrinterState();
        EXPECT_EQ(state.lifetimeDots, c.counted);
        EXPECT_EQ(state.lifetimeCuts, 9);
        if (const auto at = said.find("has reached its largest value"); at != std::string::npos) {
            const auto start = said.rfind('\n', at) == std::string::npos ? 0 : said.rfind('\n', at) + 1;
            reachedLargest += said.substr(start, said.find('\n', at) + 1 - start);
            said.erase(start, said.find('\n', at) + 1 - start);
        }
        EXPECT_EQ(!said.empty(), c.said) << said;
        EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
        if (c.said) {
            EXPECT_NE(said.find("Lifetime/PrintedDots \"" + c.dots + "\""), std::string::npos) << said;
        }
    }
    EXPECT_EQ(std::count(reachedLargest.begin(), reachedLargest.end(), '\n'), 1) << reachedLargest;
}

// While the state file cannot be replaced (a read-only folder or file: its
// rename refused) the counts are kept and said once; once it can, they are
// all written.
TEST(PrinterState, LifetimeCountsWaitWhileTheFileCannotBeReplaced) {
    DeviceRootFolder root("state");
    WriteFile(hostlayer::PrinterStatePath(), "[Lifetime]\r\nPrintedDots=100\r\nCuts=1\r\n");
    const std::string before = ReadFile(hostlayer::PrinterStatePath());
    hostlayer::LifetimeCounter counter;
    SetSettingsReplaceHookForTesting([](const fs::path& temporary) {
        fs::remove(temporary);
        return false;
    });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(counter.Add(10, 1));
    EXPECT_FALSE(counter.Add(20, 2));
    const std::string said = testing::internal::GetCapturedStderr();
    SetSettingsReplaceHookForTesting(nullptr);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("the lifetime counts cannot be written now; they are kept"), std::string::npos) << said;
    EXPECT_EQ(ReadFile(hostlayer::PrinterStatePath()), before);
    EXPECT_TRUE(counter.Add(5, 0));
    const PrinterState state = LoadPrinterState();
    EXPECT_EQ(state.lifetimeDots, 135);
    EXPECT_EQ(state.lifetimeCuts, 4);
}

// Margins are in range only while the printable area they leave holds a
// text of the smallest size, 4 pt (17 dots at 300 dpi, 34 at 600), across
// the head and along the label (the die-cut label's length, or the longest
// label on continuous supply); others are said once and the default, no
// margins, is taken. A printer with less room than that to begin with
// takes margins of 0.
TEST(PrinterState, MarginsThatLeaveNoRoomForTheSmallestTextAreSaidOnceAndTakeTheirDefault) {
    DeviceRootFolder root("state");
    const struct {
        const char* name;
        std::string file;  // beside [Limits] Margins
        std::string margins;
        bool taken;
    } cases[] = {
        {"none", "", "0,0,0,0", true},
        {"32 in each", "", "9600,9600,9600,9600", false},
        {"17 dots left across a 4-in head", "", "600,0,583,0", true},
        {"16 dots left across a 4-in head", "", "600,0,584,0", false},
        {"the head's whole width on one side", "", "1200,0,0,0", false},
        {"34 dots left across a 600-dpi head", "[Printer]\r\nDPI=600\r\nRasterWidth=2400\r\n", "0,0,2366,0", true},
        {"33 dots left across a 600-dpi head", "[Printer]\r\nDPI=600\r\nRasterWidth=2400\r\n", "0,0,2367,0", false},
        {"17 dots left along a 1-in die-cut label", "[Supplies]\r\nDieCut=1\r\nLabelLength=1000\r\n", "0,200,0,83",
         true},
        {"16 dots left along a 1-in die-cut label", "[Supplies]\r\nDieCut=1\r\nLabelLength=1000\r\n", "0,200,0,84",
         false},
        {"32 in top and bottom on continuous supply of 100 in", "", "0,9600,0,9600", true},
        {"along a label shorter than the text", "[Supplies]\r\nDieCut=1\r\nLabelLength=50\r\n", "0,0,0,0", true},
        {"and a margin on it", "[Supplies]\r\nDieCut=1\r\nLabelLength=50\r\n", "0,1,0,0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(hostlayer::PrinterStatePath(), c.file + "[Limits]\r\nMargins=" + c.margins + "\r\n");
        testing::internal::CaptureStderr();
        const PrinterState state = LoadPrinterState();
        LoadPrinterState();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(state.margins, c.taken ? c.margins : PrinterState{}.margins);
        if (c.taken) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find("Limits/Margins \"" + c.margins + "\" is outside what the printer can use"),
                      std::string::npos)
                << said;
            EXPECT_NE(said.find("leaving room for a 4-pt text"), std::string::npos) << said;
        }
    }
}

TEST(PrinterEvents, PrintSideChangesBecomeEventNumbers) {
    namespace ep = vocabulary::engine_properties;
    const struct {
        const VocabularyProperty& property;
        std::string before, after;
        int event;
    } cases[] = {
        {ep::SubstratePartNumber, "Y-4060-1", "Y-2000-3", hostlayer::kEventSupplyChange},
        {ep::SubstrateYNumber, "4060", "2000", 9},
        {ep::RibbonPartNumber, "R-4330-1", "R-1000-1", 9},
        {ep::RibbonYNumber, "4330", "4331", 9},
        {ep::RibbonYNumber, "4330", "4330", -1},
        {ep::PrinterErrorNumber, "0", "55", 55},
        {ep::PrinterErrorNumber, "55", "1027", 1027},
        {ep::PrinterErrorNumber, "55", "0", hostlayer::kEventErrorsCleared},
        {ep::PrinterErrorNumber, "0", "0", -1},
        {ep::PrinterErrorNumber, "0", "3", -1},  // below the error numbers
        {ep::PageWidthInDots, "1200", "800", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property.name) + " " + c.before + " -> " + c.after);
        EXPECT_EQ(hostlayer::EventForChange(c.property.identifier, c.before, c.after), c.event);
    }
}

}  // namespace printer_state_test
