// The diagnostics program's dialogs on the headless screen over the
// scripted printer link: the menu and its passcode, sensor readout and
// calibration, keyboard layout, USB test and the copy to a USB drive.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/device_change.h"
#include "app/message_box.h"
#include "app/module_chain.h"
#include "diagnostics/menu_dialogs.h"
#include "diagnostics/passcode_store.h"
#include "diagnostics/selftest_dialogs.h"
#include "diagnostics/selftest_ids.h"
#include "display/headless_screen.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/scripted_printer_link.h"
#include "selftest_module.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/script_failures.h"

namespace selftest_dialogs_test {

namespace fs = std::filesystem;
using display::ScriptStep;
using Kind = ScriptStep::Kind;
using namespace display::steps;
using hostlayer::PrinterState;

// Taps the keypad's keys for the digits.
void TapDigits(std::vector<ScriptStep>& steps, std::u16string_view digits) {
    // The keys '1' to '9' have the consecutive ids 1000 to 1008, so '5' gives 1000 + 4 = 1004. '0'
    // has to be a special case because its key is 1010, past the entry field 1009. Nothing checks
    // the characters: one that isn't a digit would give the id of some other control or of none.
    for (const char16_t d : digits) steps.push_back(TapOn(d == u'0' ? 1010 : 1000 + (d - u'1')));
}

// Each test gets a fresh fixture. The device root is declared first, so it is in place before the
// constructor's body writes into it and is removed only after the screen and the link are gone. A
// test sets the printer's state through the link, lists its steps and hands them to Run with a
// dialog.
class SelftestDialogs : public ::testing::Test {
protected:
    // The install helper's ASSERTs only leave the helper, so the lines after it still run.
    // GoogleTest then skips the test body because a fatal failure was recorded.
    SelftestDialogs() {
        diagnostics::InstallSelftestModuleForTest();
        fs::create_directories(root / "Boot");
        app::ClearRecordedMessageBoxes();
        // Message boxes get OK at once, since no step of a script has to answer them. What they
        // said is checked afterwards through Boxes().
        app::SetMessageBoxAnswerer([](const app::MessageBoxRecord&) { return IDOK; });
        link = std::make_shared<hostlayer::ScriptedPrinterLink>();
        // The test keeps its own pointer to the same link, so it can change the printer's state
        // and read the commands sent while CEPrinter uses it.
        CEPrinter::Create(link);
    }
    // TearDown runs before the destructor, while the screen still exists and can be asked for its
    // failures.
    void TearDown() override { ui_test_support::ExpectNoScriptFailures(screen); }
    ~SelftestDialogs() override {
        // The printer and the answerer outlive a fixture, so both are taken back here and the next
        // test starts from its own.
        CEPrinter::Destroy();
        app::SetMessageBoxAnswerer(nullptr);
    }
    static std::vector<std::pair<std::u16string, UINT>> Boxes() {
        std::vector<std::pair<std::u16string, UINT>> boxes;
        // Keeps just the text and type of a box, so that a test can compare the whole list, its
        // order and its length in one expectation.
        for (const auto& box : app::RecordedMessageBoxes()) boxes.emplace_back(box.text, box.type);
        return boxes;
    }
    template <class Dialog>
    void Run(Dialog& dialog, std::vector<ScriptStep> steps) {
        // The steps must be attached before DoModal, which doesn't return until the dialog has
        // ended. They therefore have to close the dialog themselves, unless it closes on its own,
        // as the copy dialog does at its last digit.
        screen.Attach(std::move(steps));
        dialog.DoModal();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        // Catches a dialog that ended too early: its remaining steps would never have run, and so
        // would not have shown up as failures.
        EXPECT_TRUE(screen.Finished());
    }

    testsupport::DeviceRootFolder root{"selftest"};
    display::HeadlessScreen screen;
    std::shared_ptr<hostlayer::ScriptedPrinterLink> link;
};

constexpr int kTechnicianOnly[] = {1093, 1094, 1096, 1099};

TEST_F(SelftestDialogs, TheConfiguredPasscodeShowsTheTechnicianButtons) {
    for (const char16_t* code : {u"408153", u"271828"}) {
        SCOPED_TRACE(app::ToUtf8(code));
        app::ClearRecordedMessageBoxes();
        // Compared as a string_view because == on two char16_t pointers would compare addresses,
        // not text.
        if (std::u16string_view(code) == u"408153") {
            ASSERT_TRUE(diagnostics::InstallDefaultPasscode());
        } else {
            ASSERT_TRUE(diagnostics::WritePasscode(CString(code)));
        }
        std::vector<ScriptStep> steps;
        // Steps run in the order they were pushed, so these checks see the menu before the
        // passcode is typed and the same checks further down see it afterwards.
        for (const int id : kTechnicianOnly) steps.push_back(Is(id, "visible", false));
        steps.push_back(Is(1097, "visible", true));
        steps.push_back(TapOn(1092));
        // Five digits: nothing yet.
        TapDigits(steps, std::u16string_view(code).substr(0, 5));
        // The entry field still being visible shows that the passcode dialog has not closed after
        // five digits.
        steps.push_back(Is(1009, "visible", true));
        // Only the sixth digit is left, '3' or '8'. It is enough to unlock: no confirming key is
        // tapped before the buttons are expected.
        TapDigits(steps, std::u16string_view(code).substr(5));
        for (const int id : kTechnicianOnly) steps.push_back(Is(id, "visible", true));
        steps.push_back(TapOn(1034));
        CSelftestDlg menu;
        Run(menu, steps);
        EXPECT_TRUE(Boxes().empty());

        // A new start is locked again.
        std::vector<ScriptStep> again;
        for (const int id : kTechnicianOnly) again.push_back(Is(id, "visible", false));
        again.push_back(TapOn(1034));
        CSelftestDlg restarted;
        Run(restarted, again);
    }
}

TEST_F(SelftestDialogs, AWrongCodeSaysSoOnceAndEmptiesTheEntry) {
    ASSERT_TRUE(diagnostics::InstallDefaultPasscode());
    std::vector<ScriptStep> steps;
    // Differs from the default passcode in its last digit only. The sixth digit triggers the
    // check, and the field is expected to be empty straight after it.
    TapDigits(steps, u"408154");
    steps.push_back(TextIs(1009, u""));
    TapDigits(steps, u"40");
    steps.push_back(TapOn(1035));  // Clear
    steps.push_back(TextIs(1009, u""));
    steps.push_back(TapOn(1036));  // Cancel
    CPasscodeDlg passcode;
    Run(passcode, steps);
    EXPECT_FALSE(passcode.unlocked);
    // Exactly one box is expected, so the two digits typed and cleared afterwards must not have
    // raised a second one.
    EXPECT_EQ(Boxes(), (std::vector<std::pair<std::u16string, UINT>>{{u"Code Error.", MB_ICONERROR}}));
}

TEST_F(SelftestDialogs, SensorWordsSelectOneButtonOfEachPair) {
    // Pairs in the order of the sensor word's bits 0x01 .. 0x40.
    const std::pair<int, int> pairs[] = {{1052, 1053}, {1050, 1051}, {1048, 1049}, {1042, 1043},
                                         {1044, 1045}, {1046, 1047}, {1064, 1065}};
    // All bits set, no bit set, then each bit alone, which would show up two swapped pairs. For
    // 0x04 only bit 2 is set: 1048 is checked and 1049 is not, while in the other six pairs the
    // second button is checked.
    for (const long word : {0x7FL, 0L, 0x01L, 0x02L, 0x04L, 0x08L, 0x10L, 0x20L, 0x40L}) {
        SCOPED_TRACE(word);
        link->SetValues([word](PrinterState& s) {
            s.sensorWord = word;
            s.headVoltage = 24;
            s.thermistor = 31.5;
            // The fields don't follow the order of this list: the first value, 300, is expected in
            // 1039, the second, 600, in 1037, the third, 150, in 1038 and the fourth, 40, in 1041.
            s.peb = "300,600,150,40,90";
        });
        std::vector<ScriptStep> steps{TapOn(1002)};
        for (int bit = 0; bit < 7; ++bit) {
            const bool set = (word >> bit) & 1;
            steps.push_back(Is(pairs[bit].first, "checked", set));
            steps.push_back(Is(pairs[bit].second, "checked", !set));
        }
        steps.push_back(TextIs(1055, u"24.00"));
        steps.push_back(TextIs(1056, u"31.50\u00B0C"));
        steps.push_back(TextIs(1037, u"600"));
        steps.push_back(TextIs(1038, u"150"));
        steps.push_back(TextIs(1039, u"300"));
        steps.push_back(TextIs(1041, u"40"));
        steps.push_back(TextIs(1040, u""));
        steps.push_back(TapOn(1034));
        CQUORSensorReadDlg dialog;
        Run(dialog, steps);
    }
}

TEST_F(SelftestDialogs, AQuorPrinterHidesTheDiecutRows) {
    for (const bool quor : {true, false}) {
        SCOPED_TRACE(quor);
        link->SetValues([quor](PrinterState& s) { s.quor = quor; });
        std::vector<ScriptStep> steps;
        for (const int id : {1054, 1069, 1040, 1070, 1060, 1050, 1051}) steps.push_back(Is(id, "visible", !quor));
        steps.push_back(Is(1071, "visible", quor));
        steps.push_back(TextIs(1068, quor ? u"Print Line to Edge Notch" : u"Print Line to Diecut:"));
        steps.push_back(TextIs(1062, quor ? u"Print Line to Cutter" : u"Cut Line to Leading Edge:"));
        steps.push_back(TapOn(1034));
        CQUORSensorReadDlg dialog;
        Run(dialog, steps);
    }
}

TEST_F(SelftestDialogs, CalibrationAsksForTheTickedSensorsOnce) {
    // In the mask, 4 asks for the leading edge sensor and 1 for tape out, so both together give 5.
    // The result uses the same bits but counts only for the sensors asked for: in the last case 7
    // comes back, yet with mask 4 tape out still reads "No". One finished sensor is enough for the
    // status "Done".
    const struct {
        const char* name;
        bool untickTapeOut;
        long result;
        unsigned mask;
        std::u16string status, leadingEdge, tapeOut;
    } cases[] = {
        {"all ticked, all done", false, 7, 5, u"Calibration status: Done", u"Leading Edge Sensor: Yes",
         u"Tape Out Sensor: Yes"},
        {"leading edge only done", false, 4, 5, u"Calibration status: Done", u"Leading Edge Sensor: Yes",
         u"Tape Out Sensor: No"},
        {"nothing done", false, 0, 5, u"Calibration status: None Calibrated", u"Leading Edge Sensor: No",
         u"Tape Out Sensor: No"},
        {"tape out unticked", true, 7, 4, u"Calibration status: Done", u"Leading Edge Sensor: Yes",
         u"Tape Out Sensor: No"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link->SetValues([&](PrinterState& s) {
            s.calibrationResult = c.result;
            s.quor = 1;
        });
        std::vector<ScriptStep> steps{Is(1031, "visible", false), Is(1024, "visible", false), TapOn(1029),
                                      Is(1031, "visible", true),  Is(1030, "enabled", false), TapOn(1029),
                                      Is(1090, "checked", true),  Is(1092, "checked", true), Is(1091, "visible", false)};
        // This tap has to come between the second and third taps on 1029, while the tick boxes are
        // showing, because the third moves on from them.
        if (c.untickTapeOut) steps.push_back(TapOn(1090));
        steps.push_back(TapOn(1029));
        steps.push_back(Is(1029, "enabled", false));
        steps.push_back(TapOn(1024));
        steps.push_back(TextIs(1028, c.status));
        steps.push_back(TextIs(1027, c.leadingEdge));
        steps.push_back(TextIs(1025, c.tapeOut));
        steps.push_back(Is(1026, "visible", false));
        steps.push_back(Is(1024, "enabled", false));
        steps.push_back(TapOn(1024));  // disabled: no second run
        steps.push_back(TapOn(1034));
        // The link is shared by all cases and its command list keeps growing, so each case counts
        // from where the last one stopped.
        const auto before = link->Commands().size();
        CQUORSensorCalibrateDlg dialog;
        Run(dialog, steps);
        const auto commands = link->Commands();
        // An ASSERT, so that back() is never called on an empty list.
        ASSERT_EQ(commands.size(), before + 1);
        EXPECT_EQ(commands.back(), "CalibrateSensors " + std::to_string(c.mask));
    }
}

TEST_F(SelftestDialogs, KeyboardLayoutsOnTheirButtons) {
    const struct {
        long stored;
        // A stored value selects button 1067 plus the value, so 4 gives 1071. The out-of-range
        // values 9 and -1 both select 1068.
        int selected;
    } cases[] = {{4, 1071}, {0, 1067}, {6, 1073}, {9, 1068}, {-1, 1068}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        link->SetValues([&](PrinterState& s) { s.keyboardLayout = c.stored; });
        std::vector<ScriptStep> steps;
        for (int id = 1067; id <= 1073; ++id) steps.push_back(Is(id, "checked", id == c.selected));
        steps.push_back(TapOn(1034));
        CKeyboardLayoutDlg dialog;
        Run(dialog, steps);
    }
    // Choosing "Europe CYRILLIC" stores 5, empties the test box and selects it alone.
    CKeyboardLayoutDlg dialog;
    std::vector<ScriptStep> steps{TapOn(1010), {.kind = Kind::Text, .text = u"qwerty"}, TextIs(1010, u"qwerty"),
                                  TapOn(1072), TextIs(1010, u"")};
    for (int id = 1067; id <= 1073; ++id) steps.push_back(Is(id, "checked", id == 1072));
    steps.push_back(TapOn(1034));
    Run(dialog, steps);
    // Button 1072 is the sixth from 1067, hence 1072 - 1067 = 5.
    EXPECT_EQ(link->State()->keyboardLayout, 5);
}

TEST_F(SelftestDialogs, UsbDevicesAreReportedAsTheyComeAndGo) {
    CUSBDlg dialog;
    // Created without a modal loop, so that the test can send device messages itself and read the
    // line after each.
    ASSERT_TRUE(dialog.Create(diagnostics::IDD_USB_TEST));
    CString text;
    dialog.GetDlgItemText(1074, text);
    EXPECT_EQ(text, CString(u"Insert USB Device"));

    DEV_BROADCAST_PORT port;
    // Six characters: the five of the name and its terminating null.
    std::char_traits<char16_t>::copy(port.dbcp_name, u"DSK1:", 6);
    DEV_BROADCAST_VOLUME volume;
    volume.dbcv_unitmask = 0x4;
    DEV_BROADCAST_OEM oem;
    oem.dbco_identifier = 77;
    DEV_BROADCAST_HDR other{sizeof(DEV_BROADCAST_HDR), 5, 0};
    const struct {
        const char* name;
        UINT event;
        const void* record;
        std::u16string expected;
    } cases[] = {
        {"port", DBT_DEVICEARRIVAL, &port, u"USB Device detected! DSK1:"},
        {"removal", DBT_DEVICEREMOVECOMPLETE, &port, u"USB Device removed."},
        {"volume", DBT_DEVICEARRIVAL, &volume, u"USB Device detected! "},
        {"other event ignored", 0x8001, &port, u"USB Device detected! "},
        {"oem", DBT_DEVICEARRIVAL, &oem, u"USB Device detected! "},
        {"another kind", DBT_DEVICEARRIVAL, &other, u"USB Device detected! "},
    };
    // The cases share one dialog and depend on their order. The ignored event carries the port
    // record, so had it been handled the line would show "DSK1:" again instead of the text left by
    // the volume.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SendMessage returns only after the dialog has handled the message, so the text can be
        // read at once.
        EXPECT_EQ(SendMessage(dialog.m_hWnd, WM_DEVICECHANGE, c.event, reinterpret_cast<LPARAM>(c.record)), 0);
        dialog.GetDlgItemText(1074, text);
        EXPECT_EQ(text.Str(), c.expected);
    }
    // No DoModal ends this window, so the test destroys it itself.
    dialog.DestroyWindow();
}

TEST_F(SelftestDialogs, CopyToUsbRunsAtTheTenthDigit) {
    testsupport::WriteFile(root / "Store" / "Error_Log.txt", "E");
    testsupport::WriteFile(root / "Store" / "Diagnostics_Results.txt", "R");
    fs::create_directories(root / "Hard Disk");
    const fs::path folder = root / "Hard Disk" / "TRM52 Diagnostics Files";

    // Nine digits, Clear, then typed separators that never stay.
    std::vector<ScriptStep> steps;
    // One digit short of the ten that start the copy. Clear must therefore leave nothing behind,
    // neither a folder nor a message box.
    TapDigits(steps, u"123456789");
    steps.push_back(TapOn(1035));
    steps.push_back(TextIs(1037, u""));
    steps.push_back(TapOn(1037));
    steps.push_back({.kind = Kind::Text, .text = u"..\\/"});
    steps.push_back(TextIs(1037, u""));
    steps.push_back(TapOn(1036));
    CopyToUSBDlg cancelled;
    Run(cancelled, steps);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(Boxes().empty());

    std::vector<ScriptStep> copy;
    // There is no closing step: the tenth digit both copies the files and ends the dialog. The
    // leading zero must survive into the file names below, so the number is kept as text.
    TapDigits(copy, u"0123456789");
    CopyToUSBDlg dialog;
    Run(dialog, copy);
    EXPECT_TRUE(dialog.m_errorLogCopied && dialog.m_resultsCopied);
    EXPECT_EQ(testsupport::ReadFile(folder / "TRM520123456789 Error_Log.txt"), "E");
    EXPECT_EQ(testsupport::ReadFile(folder / "TRM520123456789 Diagnostics_Results.txt"), "R");
    EXPECT_EQ(Boxes(), (std::vector<std::pair<std::u16string, UINT>>{
                           {u"Both Files Copied Successfully", MB_OK | MB_ICONINFORMATION}}));
}

}  // namespace selftest_dialogs_test
