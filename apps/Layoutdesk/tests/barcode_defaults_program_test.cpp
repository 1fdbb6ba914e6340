// Barcode defaults outlive the program: confirmed in one run of the built
// program, they are what the next run's new barcodes take.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "layoutdesk/panel_launcher.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_barcode_defaults.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "printer_on_script.h"
#include "testsupport/temp_folder.h"

namespace barcode_defaults_program_test {

using namespace testsupport;

std::string Tap(int id) { return "tap " + std::to_string(id) + "\n"; }
std::string Checked(int id, bool yes) { return "check " + std::to_string(id) + " checked " + (yes ? "yes\n" : "no\n"); }

// Runs the built program on the device root with the script; its exit code
// (a check that did not hold ends it with a code other than 0).
int RunLayoutdesk(const TempFolder& root, const TempFolder& scripts, const std::string& name, const std::string& script,
                  std::string& output) {
    std::ofstream(scripts / name) << script;
    const printer_on_script::PrinterRun run = printer_on_script::RunLayoutdesk(root.path(), scripts / name);
    output = run.output;
    return run.code.value_or(-1);
}

TEST(LayoutdeskProgram, BarcodeDefaultsConfirmedInOneRunShapeTheNextRunsBarcodes) {
    TempFolder root("layoutdeskroot");
    TempFolder scripts("layoutdeskscript");
    std::filesystem::create_directories(root / "Store");
    const int interleaved = OVListBox::kFirstButtonId + 3;  // the fourth symbology, "Interleaved 2-of-5"
    const int ratio3 = PopupSetupBarcodeDefaults::kRatio3Id;

    // Menu, System Setup, Barcode Defaults: Interleaved 2-of-5 at 3:1 in place
    // of the first start's choices, OK; the set-up page is left with Cancel.
    std::string output;
    const std::string first = "wait 500\n" + Tap(OVMenuBar::kMenuButtonId) + "wait 300\n" + Tap(OVMainMenu::kSetup) +
                              "wait 300\n" + Tap(PopupSetupLayoutdesk::kBarcodeDefaultsId) + "wait 300\n" +
                              Checked(interleaved, false) + Checked(ratio3, false) + Tap(interleaved) + Tap(ratio3) +
                              Checked(ratio3, true) + Tap(IDOK) + "wait 300\n" + Tap(IDCANCEL) + "wait 300\n" +
                              "check " + std::to_string(PanelLauncher::kCaptionId) + " visible yes\n";
    ASSERT_EQ(RunLayoutdesk(root, scripts, "first.script", first, output), 0) << output;

    // A new custom label and a barcode on it: the barcode popup offers the
    // saved symbology, and the new barcode has the saved ratio.
    const std::string next = "wait 500\n" + Tap(PanelLauncher::kFirstLauncherId + 1) + "wait 500\n" +
                             Tap(PanelObject::kBarcodeId) + "wait 300\n" + Checked(interleaved, true) +
                             "text \"1234\"\n" + Tap(IDOK) + "wait 500\n" + Checked(PanelBarcode::kRatio3Id, true) +
                             Checked(PanelBarcode::kRatio2Id, false);
    EXPECT_EQ(RunLayoutdesk(root, scripts, "next.script", next, output), 0) << output;
}

// The last barcode made is what the defaults are (the next barcode starts
// with its symbology): the defaults popup shows it in that run and, with
// the barcode popup of the next new barcode, after a restart too, though
// the defaults popup was never confirmed.
TEST(LayoutdeskProgram, TheLastBarcodesSymbologyIsTheStoredDefaultBeforeAndAfterARestart) {
    TempFolder root("layoutdeskroot");
    TempFolder scripts("layoutdeskscript");
    std::filesystem::create_directories(root / "Store");
    const int code128 = OVListBox::kFirstButtonId + 1;  // "Code 128 Auto"
    const int upca = OVListBox::kFirstButtonId + 4;     // "UPCA", the first start's default
    const std::string defaultsShowCode128 = Tap(OVMenuBar::kMenuButtonId) + "wait 300\n" +
                                            Tap(OVMainMenu::kSetup) + "wait 300\n" +
                                            Tap(PopupSetupLayoutdesk::kBarcodeDefaultsId) + "wait 300\n" +
                                            Checked(code128, true) + Checked(upca, false) + Tap(IDCANCEL) +
                                            "wait 300\n" + Tap(IDCANCEL) + "wait 300\n";
    const std::string newBarcode = Tap(PanelLauncher::kFirstLauncherId + 1) + "wait 500\n" +
                                   Tap(PanelObject::kBarcodeId) + "wait 300\n";

    // A new custom label and a Code 128 Auto barcode on it; then the
    // defaults popup.
    std::string output;
    const std::string first = "wait 500\n" + newBarcode + Checked(upca, true) + Tap(code128) +
                              "text \"BIN-A3-0042\"\n" + Tap(IDOK) + "wait 500\n" + defaultsShowCode128;
    ASSERT_EQ(RunLayoutdesk(root, scripts, "first.script", first, output), 0) << output;

    // After a restart: the defaults popup on the home page, then the
    // barcode popup of a new barcode.
    const std::string next = "wait 500\n" + defaultsShowCode128 + "check " +
                             std::to_string(PanelLauncher::kCaptionId) + " visible yes\n" + newBarcode +
                             Checked(code128, true) + Checked(upca, false);
    EXPECT_EQ(RunLayoutdesk(root, scripts, "next.script", next, output), 0) << output;
}

}  // namespace barcode_defaults_program_test
