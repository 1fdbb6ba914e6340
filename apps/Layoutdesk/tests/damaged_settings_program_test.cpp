// Settings files a stick, a careless edit or a power cut left damaged, met
// by the built label editor: a value the printer or Size & Orientation
// cannot use is named once and its default taken, so the label is as
// without it; the barcode defaults file is changed in place, and only when
// a default changes, a damaged one set aside before a new one is written.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "hostlayer/ini_document.h"
#include "layoutdesk/panel_launcher.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/panel_object.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_status_bar.h"
#include "printer_on_script.h"
#include "testsupport/files.h"
#include "testsupport/survey_lines.h"
#include "testsupport/temp_folder.h"

namespace damaged_settings_program_test {

using namespace testsupport;
using printer_on_script::PrinterRun;
using printer_on_script::RunLayoutdesk;

constexpr std::int64_t kDotsBefore = 123456;

// Continuous supply on the scripted link, a red ribbon (a print asks once
// whether to print with it), the printed rows counted from kDotsBefore.
const std::string kPrinter =
    "[Link]\r\nKind=scripted\r\n[Supplies]\r\nRibbonColor=255\r\nReportedRibbonColor=255\r\n[Lifetime]\r\nPrintedDots=" +
    std::to_string(kDotsBefore) + "\r\n";

struct LabelRun {
    std::string output;
    std::string labelSize;  // the status bar's
    std::int64_t rows = 0;  // printed
    std::string newLabelSettings;  // the file's bytes after the run
};

// "AB" typed on the home page and printed once (OK to the ribbon's
// question), on a printer of that state file.
LabelRun PrintAB(const std::string& printer, const std::function<void(const fs::path& store)>& files = {}) {
    TempFolder root("damagedsettings"), scripts("damagedsettingsscript");
    WriteFile(root / "printer.ini", printer);
    fs::create_directories(root / "Store");
    if (files) files(root / "Store");
    std::ofstream(scripts / "ab.script") << "wait 1000\ntext \"AB\"\nwait 500\nsurvey typed.txt\ntap "
                                         << OVMenuBar::kPrintButtonId << "\nwait 300\ntap " << IDOK
                                         << "\nwait 500\ntap " << IDOK << "\nwait 2000\nidle\n";
    const PrinterRun run = RunLayoutdesk(root.path(), scripts / "ab.script");
    EXPECT_EQ(run.code, 0) << run.output;
    LabelRun result{run.output};
    for (const SurveyLine& window : ReadSurvey(ReadFile(scripts / "typed.txt")))
        if (window.id == OVStatusBar::kCaptionId) result.labelSize = window.caption;
    hostlayer::IniDocument state;
    EXPECT_TRUE(state.Load(root / "printer.ini"));
    result.rows = std::stoll(state.Get("Lifetime", "PrintedDots").value_or("0")) - kDotsBefore;
    result.newLabelSettings = ReadFile(root / "Store" / "NewLabelSettings.ini");
    return result;
}

// Margins that leave no room for a 4-pt text (32 in on each side of a 4-in
// head) are named once and the printer takes none: the label's size and
// its page are those of a printer without them.
TEST(DamagedSettingsProgram, MarginsThatLeaveNoRoomForATextAreNamedOnceAndTheLabelIsAsWithoutThem) {
    const LabelRun plain = PrintAB(kPrinter);
    const LabelRun margins = PrintAB(kPrinter + "[Limits]\r\nMargins=9600,9600,9600,9600\r\n");
    EXPECT_NE(plain.labelSize, "");
    EXPECT_EQ(margins.labelSize, plain.labelSize);
    EXPECT_GT(plain.rows, 0);
    EXPECT_EQ(margins.rows, plain.rows);
    EXPECT_EQ(CountOf(margins.output, "Limits/Margins \"9600,9600,9600,9600\" is outside what the printer can use"), 1u)
        << margins.output;
    EXPECT_EQ(CountOf(plain.output, "Limits/Margins"), 0u) << plain.output;
}

// A length or width in "NewLabelSettings.ini" that Size & Orientation would
// not take is named once and its default taken: a length, new labels of
// automatic length (the label and page a file without a fixed length
// gives), a width, the supply's (those of a printer without the file). The
// file stays as the person left it.
TEST(DamagedSettingsProgram, NewLabelSizesSizeAndOrientationWouldNotTakeAreNamedOnceAndTakeTheirDefaults) {
    const std::string header = "[NewLabelSettings]\r\nVersion=1\r\nPortrait=0\r\n";
    const std::string fixed = header + "FixedLength=1\r\nCustomWidth=1\r\n";
    const auto store = [](const std::string& bytes) {
        return [bytes](const fs::path& folder) { WriteFile(folder / "NewLabelSettings.ini", bytes); };
    };
    const LabelRun automatic = PrintAB(kPrinter, store(header + "FixedLength=0\r\nCustomWidth=1\r\nWidth=1.000000\r\n"));
    const LabelRun supply = PrintAB(kPrinter);
    const struct {
        const char* lines;
        const char* named;
        const LabelRun& as;
    } cases[] = {
        {"Length=0.001\r\nWidth=1.000000\r\n", "Length \"0.001\"", automatic},
        {"Length=1e30\r\nWidth=1.000000\r\n", "Length \"1e30\"", automatic},
        {"Length=1000\r\nWidth=1.000000\r\n", "Length \"1000\"", automatic},
        {"Length=abc\r\nWidth=1.000000\r\n", "Length \"abc\"", automatic},
        {"Length=2.000000\r\nWidth=0.01\r\n", "Width \"0.01\"", supply},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const LabelRun run = PrintAB(kPrinter, store(fixed + c.lines));
        EXPECT_EQ(run.newLabelSettings, fixed + c.lines);
        EXPECT_EQ(run.labelSize, c.as.labelSize);
        EXPECT_GT(run.rows, 0);
        EXPECT_EQ(run.rows, c.as.rows);
        EXPECT_EQ(CountOf(run.output, "NewLabelSettings.ini: " + std::string(c.named) +
                                          " is not what Size & Orientation takes on this printer"),
                  1u)
            << run.output;
        EXPECT_EQ(CountOf(run.output, "NewLabelSettings.ini"), 1u) << run.output;
    }
    // A length and width it takes, as Size & Orientation writes them, make
    // the next label, named nowhere: a 2 in fixed length prints 600 rows.
    const LabelRun taken = PrintAB(kPrinter, store(fixed + "Length=2.000000\r\nWidth=1.000000\r\n"));
    EXPECT_EQ(CountOf(taken.output, "NewLabelSettings.ini"), 0u) << taken.output;
    EXPECT_NE(taken.labelSize.find("2.00"), std::string::npos) << taken.labelSize;
    EXPECT_EQ(taken.rows, 600);
}

std::string Tap(int id) { return "tap " + std::to_string(id) + "\n"; }

const std::string kPreferences =
    "[Preferences]\r\nEditFlag=1\r\nCreateOpen=0\r\nSnapToGrid=0\r\nGridSize=50\r\nSelectAll=0\r\nHandleWindows=1\r\n"
    "AfterNumber1=0\r\nAfterNumber2=0\r\nSavedView=0\r\nDefaultNumber=1\r\nFontFolders=2\r\n"
    "FontFolder1=\\Store\\Imported Fonts\r\nFontFolder2=\\Windows\\Fonts\r\n"
    "[TextDefaults]\r\nFontName=Arial\r\nJustification=1\r\nPointSize=24\r\nCapsLock=0\r\nBold=0\r\nTextUnits=0\r\n"
    "[BarcodeDefaults]\r\nSymbology=8\r\nXDimension=10\r\nRatio=2.5\r\nBarHeight=0.5\r\nHumanReadable=1\r\n"
    "CheckChar=0\r\nHRCheckChar=0\r\nHRStartStop=0\r\nOptionFlag=0\r\n";
const std::string kOwnLines = "; a note of the person\r\n[MyOwn]\r\nKeep=this\r\n";

// An Interleaved 2-of-5 barcode "1234" on a new custom label: the barcode
// defaults change (the files here have Code 128 Auto, 8).
PrinterRun AddBarcode(const TempFolder& root) {
    TempFolder scripts("barcodescript");
    std::ofstream(scripts / "barcode.script") << "wait 500\n"
                                              << Tap(PanelLauncher::kFirstLauncherId + 1) << "wait 500\n"
                                              << Tap(PanelObject::kBarcodeId) << "wait 300\n"
                                              << Tap(OVListBox::kFirstButtonId + 3) << "text \"1234\"\n"
                                              << Tap(IDOK) << "wait 500\n";
    PrinterRun run = RunLayoutdesk(root.path(), scripts / "barcode.script");
    EXPECT_EQ(run.code, 0) << run.output;
    return run;
}

// The file's bytes as the preferences the program now holds would leave
// them, changed in place: every value the file holds after, set into the
// file as it was before.
std::string ChangedInPlace(const std::string& before, const std::string& after) {
    hostlayer::IniDocument expected, written;
    EXPECT_TRUE(expected.Parse(before));
    EXPECT_TRUE(written.Parse(after));
    for (const std::string& section : written.SectionNames())
        for (const std::string& key : written.KeyNames(section)) expected.Set(section, key, *written.Get(section, key));
    return expected.Serialize();
}

// A readable file, or one behind a link, keeps its comments, sections and
// keys of its own where they were; a barcode edit that changes no default
// writes nothing.
TEST(DamagedSettingsProgram, TheBarcodeDefaultsFileIsChangedInPlaceAndOnlyWhenADefaultChanges) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "behind a link" : "a file");
        TempFolder root("barcodedefaults");
        const fs::path file = root / "Store" / "OrviaPrefs.ini";
        const fs::path kept = linked ? root / "elsewhere" / "OrviaPrefs.ini" : file;
        const std::string before = kPreferences + kOwnLines;
        WriteFile(kept, before);
        if (linked) {
            fs::create_directories(file.parent_path());
            fs::create_symlink(kept, file);
        }
        const PrinterRun run = AddBarcode(root);
        const std::string after = ReadFile(kept);
        EXPECT_EQ(fs::is_symlink(file), linked);
        EXPECT_EQ(after, ChangedInPlace(before, after));
        EXPECT_NE(after.find(kOwnLines), std::string::npos) << after;
        EXPECT_EQ(after.find("Symbology=8\r\n"), std::string::npos) << after;
        EXPECT_EQ(CountOf(run.output, "OrviaPrefs.ini"), 0u) << run.output;
        if (linked) continue;

        // The same barcode once more: the defaults stay, and so does the file.
        struct stat was {};
        ASSERT_EQ(::stat(file.c_str(), &was), 0);
        AddBarcode(root);
        struct stat now {};
        ASSERT_EQ(::stat(file.c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, was.st_ino);
        EXPECT_EQ(ReadFile(file), after);
    }
}

// A file refused at start is set aside as it is (bytes, pipe or link)
// before the first changed default writes a new one, said once; a file that
// cannot be written is said once and left as it is.
TEST(DamagedSettingsProgram, ABarcodeDefaultsFileRefusedAtStartIsSetAsideBeforeANewOneIsWritten) {
    std::string utf32("\xFF\xFE\0\0", 4);
    for (char c : kPreferences) utf32 += std::string{c, '\0', '\0', '\0'};
    const struct {
        const char* name;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"one NUL byte", [](const fs::path& file) { WriteFile(file, "[Preferences]\r\nEdit" + std::string(1, '\0') + kPreferences.substr(19)); }},
        {"UTF-32", [&](const fs::path& file) { WriteFile(file, utf32); }},
        {"17 MiB", [](const fs::path& file) {
             WriteFile(file, kPreferences);
             fs::resize_file(file, 17u << 20);  // sparse: no time or disk spent
         }},
        {"a pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root("barcodedefaults");
        const fs::path file = root / "Store" / "OrviaPrefs.ini", aside = root / "Store" / "OrviaPrefs.ini.damaged";
        fs::create_directories(file.parent_path());
        c.damage(file);
        const fs::file_type kind = fs::symlink_status(file).type();
        const std::string bytes = kind == fs::file_type::regular ? ReadFile(file) : std::string();
        const PrinterRun run = AddBarcode(root);
        EXPECT_EQ(CountOf(run.output, "could not be read; it is kept as OrviaPrefs.ini.damaged and a new one is made"), 1u)
            << run.output;
        EXPECT_EQ(fs::symlink_status(aside).type(), kind);
        if (kind == fs::file_type::regular) {
            EXPECT_EQ(ReadFile(aside), bytes);
        }
        hostlayer::IniDocument written;
        EXPECT_TRUE(written.Load(file));
        EXPECT_TRUE(written.Get("BarcodeDefaults", "Symbology").has_value());
        EXPECT_FALSE(fs::exists(root / "Store" / "OrviaPrefs.ini.damaged2"));
    }

    // The temporary file every write goes through cannot be made.
    TempFolder root("barcodedefaults");
    const fs::path file = root / "Store" / "OrviaPrefs.ini";
    WriteFile(file, kPreferences);
    fs::create_directories(root / "Store" / "OrviaPrefs.ini.tmp");
    const PrinterRun run = AddBarcode(root);
    EXPECT_EQ(CountOf(run.output, "OrviaPrefs.ini could not be written"), 1u) << run.output;
    EXPECT_EQ(ReadFile(file), kPreferences);
}

}  // namespace damaged_settings_program_test
