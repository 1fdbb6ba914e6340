// The program's resource data: every dialog with its caption, every control
// the program binds with its kind and text, every string in English and in
// the second language.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/resource_files.h"
#include "app/window_styles.h"

namespace {

using app::ControlKind;
// Built from the source directory the build passes in, so both tests read the resource files where
// they are kept in the source tree and need no device root prepared first.
const std::filesystem::path kFolder = std::filesystem::path(PRINTER_SOURCE_DIR) / "apps/diagnostics/resources/Selftest";

// Reads the template file once and goes through it in three passes: the dialogs, then the
// controls, then two style bits. The order matters, because the control pass looks dialogs up
// without checking that they exist, and the style checks dereference controls that the control
// pass has already found. A dialog added to the control table therefore needs a row in the dialog
// table too.
TEST(SelftestResources, DialogsCarryTheirCaptionsAndControls) {
    const app::TemplateFile file = app::ReadTemplateFile(kFolder / "templates.txt");
    // The streamed message is evaluated only when the assertion fails, so front() is never called
    // on an empty list. Going on after a parse error would bury its cause under missing dialogs
    // and controls.
    ASSERT_TRUE(file.errors.empty()) << file.errors.front().ToString();
    // Numbers run from 130 to 142 with no row for 141. A dialog in the file without a row here
    // goes unnoticed, since the number of templates is not compared.
    const struct {
        UINT dialog;
        const char* caption;
    } dialogs[] = {{130, "Sensor Settings"}, {131, "Keyboard Layout"}, {132, "Sensor Calibration"},
                   {133, "PEB Calibration"}, {134, "Enter Passcode"},  {135, "Error Log"},
                   {136, "USB Communication Test"}, {137, "Print Preview (one band)"}, {138, "Print Test Menu"},
                   {139, "Diagnostics Menu"}, {140, "Information"}, {142, "Copy Diagnostics Files To USB"}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.dialog);
        // Has to be an ASSERT, because the at() below needs the entry to exist. It ends the whole
        // test, so dialogs after the first missing one are not reported.
        ASSERT_TRUE(file.templates.count(d.dialog));
        const app::DialogTemplate& dialog = file.templates.at(d.dialog);
        EXPECT_EQ(dialog.caption, CString(d.caption));
        // The caption text needs this style as well: without it a window has no title bar to show
        // the text in.
        EXPECT_TRUE(dialog.style & WS_CAPTION);
        // A separate check from the parse errors above: a template can be read without error and
        // still be reported here.
        EXPECT_TRUE(app::CheckTemplate(dialog).empty());
    }
    // Rows are keyed by dialog and id together, since an id is unique only within its dialog: 1034
    // is "Close" in 139 but "Save" in 133, and 1091 is a button in 139 but a check box in 132.
    // Spaces belong to the expected text: 133/1037 ends with one, while 130/1062, with the same
    // words, does not.
    const struct {
        UINT dialog;
        int id;
        ControlKind kind;
        const char* text;  // null: not checked
    } controls[] = {
        {139, 1091, ControlKind::kButton, "Read Sensors"}, {139, 1098, ControlKind::kButton, "Read Error Log"},
        {139, 1101, ControlKind::kButton, "USB Test"}, {139, 1092, ControlKind::kButton, "Tech Support Unlock"},
        {139, 1093, ControlKind::kButton, "Calibrate Sensors"}, {139, 1094, ControlKind::kButton, "Calibrate PEB"},
        {139, 1096, ControlKind::kButton, "Print Tests"}, {139, 1097, ControlKind::kButton, "Keyboard Setup"},
        {139, 1099, ControlKind::kButton, "Copy Files To USB"}, {139, 1035, ControlKind::kButton, "Info"},
        {139, 1034, ControlKind::kButton, "Close"},
        {134, 1009, ControlKind::kEdit, ""}, {134, 1000, ControlKind::kButton, "1"},
        {134, 1008, ControlKind::kButton, "9"}, {134, 1010, ControlKind::kButton, "0"},
        {134, 1035, ControlKind::kButton, "Clear"}, {134, 1036, ControlKind::kButton, "Cancel"},
        {130, 1042, ControlKind::kRadio, "Good"}, {130, 1043, ControlKind::kRadio, "Bad"},
        {130, 1044, ControlKind::kRadio, "Open"}, {130, 1045, ControlKind::kRadio, "Closed"},
        {130, 1046, ControlKind::kRadio, "Set"}, {130, 1047, ControlKind::kRadio, "Not Set"},
        {130, 1048, ControlKind::kRadio, "High"}, {130, 1049, ControlKind::kRadio, "Low"},
        {130, 1050, ControlKind::kRadio, "High"}, {130, 1051, ControlKind::kRadio, "Low"},
        {130, 1052, ControlKind::kRadio, "High"}, {130, 1053, ControlKind::kRadio, "Low"},
        {130, 1064, ControlKind::kRadio, "Disengaged"}, {130, 1065, ControlKind::kRadio, "Engaged"},
        {130, 1060, ControlKind::kStatic, "Diecut Sensor:"}, {130, 1062, ControlKind::kStatic, "Cut Line to Leading Edge:"},
        {130, 1068, ControlKind::kStatic, "Print Line to Diecut:"}, {130, 1069, ControlKind::kStatic, "Diecut to Tape Out:"},
        {130, 1070, ControlKind::kStatic, "Diecut A/D:"}, {130, 1037, ControlKind::kStatic, nullptr},
        {130, 1038, ControlKind::kStatic, nullptr}, {130, 1039, ControlKind::kStatic, nullptr},
        {130, 1040, ControlKind::kStatic, nullptr}, {130, 1041, ControlKind::kStatic, nullptr},
        {130, 1054, ControlKind::kStatic, nullptr}, {130, 1055, ControlKind::kStatic, nullptr},
        {130, 1056, ControlKind::kStatic, nullptr},
        {130, 1071, ControlKind::kStatic, "Note: Install ribbon on the printer when testing for Ribbon Motion Sensor."},
        {130, 1002, ControlKind::kButton, "Read"}, {130, 1034, ControlKind::kButton, "Close"},
        {132, 1030, ControlKind::kStatic, "1.  Remove tape supply"}, {132, 1031, ControlKind::kStatic, "2.  Close cover"},
        {132, 1032, ControlKind::kStatic, "3.  Select sensors to calibrate       (default is all)"},
        {132, 1033, ControlKind::kStatic, nullptr}, {132, 1090, ControlKind::kCheck, "Tape Out"},
        {132, 1091, ControlKind::kCheck, "DieCut"}, {132, 1092, ControlKind::kCheck, "Leading Edge"},
        {132, 1025, ControlKind::kStatic, nullptr}, {132, 1026, ControlKind::kStatic, nullptr},
        {132, 1027, ControlKind::kStatic, nullptr}, {132, 1028, ControlKind::kStatic, nullptr},
        {132, 1029, ControlKind::kButton, "Next"}, {132, 1024, ControlKind::kButton, "Calibrate"},
        {132, 1034, ControlKind::kButton, "Close"},
        {133, 1029, ControlKind::kEdit, nullptr}, {133, 1030, ControlKind::kEdit, nullptr},
        {133, 1031, ControlKind::kEdit, nullptr}, {133, 1032, ControlKind::kEdit, nullptr},
        {133, 1033, ControlKind::kEdit, nullptr}, {133, 1037, ControlKind::kStatic, "Cut Line to Leading Edge: "},
        {133, 1038, ControlKind::kStatic, "Leading Edge to Print Line: "},
        {133, 1039, ControlKind::kStatic, "Print Line to Diecut: "}, {133, 1040, ControlKind::kStatic, "Diecut to Tape Out:"},
        {133, 1041, ControlKind::kStatic, "Rocker Steps: "}, {133, 1067, ControlKind::kRadio, "UI Board"},
        {133, 1068, ControlKind::kRadio, "Driver Board"}, {133, 1069, ControlKind::kRadio, "Defaults"},
        {133, 1034, ControlKind::kButton, "Save"}, {133, 1036, ControlKind::kButton, "Restore"},
        {133, 1043, ControlKind::kButton, "Close"},
        {135, 1011, ControlKind::kListBox, nullptr}, {135, 1034, ControlKind::kButton, "Close"},
        {140, 1036, ControlKind::kStatic, nullptr}, {140, 1037, ControlKind::kStatic, nullptr},
        {140, 1038, ControlKind::kStatic, nullptr}, {140, 1034, ControlKind::kButton, "Close"},
        {131, 1067, ControlKind::kRadio, "Standard QWERTY"}, {131, 1068, ControlKind::kRadio, "Americas QWERTY"},
        {131, 1069, ControlKind::kRadio, "Europe AZERTY"}, {131, 1070, ControlKind::kRadio, "Europe QWERTZ"},
        {131, 1071, ControlKind::kRadio, "Europe QWERTY"}, {131, 1072, ControlKind::kRadio, "Europe CYRILLIC"},
        {131, 1073, ControlKind::kRadio, "Europe SWITCH CYRILLIC"}, {131, 1010, ControlKind::kEdit, nullptr},
        {136, 1074, ControlKind::kStatic, "Insert USB device."}, {136, 1034, ControlKind::kButton, "Close"},
        {138, 1083, ControlKind::kSlider, nullptr}, {138, 1084, ControlKind::kSlider, nullptr},
        {138, 1081, ControlKind::kStatic, nullptr}, {138, 1082, ControlKind::kStatic, nullptr},
        {138, 1077, ControlKind::kRadio, "Single"}, {138, 1078, ControlKind::kRadio, "Continuous"},
        {138, 1088, ControlKind::kGroupBox, "Print Cycle Options"}, {138, 1089, ControlKind::kGroupBox, "Print Status"},
        {138, 1079, ControlKind::kStatic, "Print count: 0"}, {138, 1080, ControlKind::kStatic, "Status: Idle"},
        {138, 1075, ControlKind::kButton, "Print"}, {138, 1076, ControlKind::kButton, "Stop"},
        {138, 1086, ControlKind::kButton, "Preview"}, {138, 1085, ControlKind::kButton, "Cut"},
        {138, 1034, ControlKind::kButton, "Close"},
        {137, 1087, ControlKind::kPlaceholder, nullptr}, {137, 1, ControlKind::kButton, "OK"},
        {142, 1037, ControlKind::kEdit, nullptr}, {142, 1000, ControlKind::kButton, "1"},
        {142, 1010, ControlKind::kButton, "0"}, {142, 1035, ControlKind::kButton, "Clear"},
        {142, 1036, ControlKind::kButton, "Cancel"},
    };
    for (const auto& c : controls) {
        // Names the row in a failure message, as in "139/1091", because the expectations below are
        // the same source lines for every row.
        SCOPED_TRACE(std::to_string(c.dialog) + "/" + std::to_string(c.id));
        const app::ControlTemplate* control = file.templates.at(c.dialog).FindControl(c.id);
        // Stops at the first missing control, as the pointer is dereferenced next. A wrong kind or
        // text only records a failure, so one run lists all of those up to that point.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->kind, c.kind);
        // A row with null text, such as 130/1037, still has to exist and be of the right kind;
        // only the comparison is skipped.
        if (c.text) { EXPECT_EQ(control->text, CString(c.text)); }
    }
    // The passcode field has to mask what is typed. Both lookups here are known to succeed, as
    // 134/1009 and 135/1011 have rows in the table above.
    EXPECT_TRUE(file.templates.at(134).FindControl(1009)->style & ES_PASSWORD);
    // A sorting list box would put the error log's lines in alphabetical order instead of the
    // order they are added in.
    EXPECT_FALSE(file.templates.at(135).FindControl(1011)->style & LBS_SORT);
}

// Holds both language files against one list of ids, so a new string has to be added to the list,
// to the English file and to the German one.
TEST(SelftestResources, EveryStringInBothLanguages) {
    const app::StringFile english = app::ReadStringFile(kFolder / "strings.txt");
    // The file is named after the language prefix, the same "DE_" that the program test writes
    // into the system settings.
    const app::StringFile german = app::ReadStringFile(kFolder / "lang" / "DE_.txt");
    ASSERT_TRUE(english.errors.empty());
    ASSERT_TRUE(german.errors.empty());
    // Six single ids and the 22 from 1113 to 1134 make 28. The ids 1106 to 1110 are left out, so
    // an English string under one of them fails the size check below.
    std::vector<UINT> ids{1102, 1103, 1104, 1105, 1111, 1112};
    for (UINT id = 1113; id <= 1134; ++id) ids.push_back(id);
    for (const UINT id : ids) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(english.strings.count(id));
        ASSERT_TRUE(german.strings.count(id));
        // Catches a text copied over without being translated. A string that is rightly the same
        // in both languages would fail here as well.
        EXPECT_NE(english.strings.at(id), german.strings.at(id));
    }
    // Every listed id was found above and none is listed twice, so equal sizes mean that the
    // English file holds no other string. The German file's size is not compared.
    EXPECT_EQ(english.strings.size(), ids.size());
    EXPECT_EQ(english.strings.at(1102), CString("Code Error."));
    // The space at the end is part of the string, as it is in "Count: " below, and keeps the label
    // apart from a value put after it.
    EXPECT_EQ(english.strings.at(1105), CString("App version: "));
    EXPECT_EQ(english.strings.at(1116), CString("Count: "));
}

}  // namespace
