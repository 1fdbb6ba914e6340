// The unit chosen in the label editor's Localization is the pipe-marker
// programs' too: their dimension pages show lengths in it.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "app/messages.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/popup_language_clock.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"

namespace pipe_marker_unit_program_test {

using namespace testsupport;

// The pipe-marker programs' controls: the start panel's Create New File,
// the style page's Standard, and the standard dimensions page's length unit.
constexpr int kNewFileButton = 1044;
constexpr int kStandardStyle = 1001;
constexpr int kEuroLengthUnitId = 1171;
constexpr int kDuctLengthUnitId = 1061;

std::string Tap(int id) { return "tap " + std::to_string(id) + "\nwait 300\n"; }

// Runs a built program on the device root with the script; its exit code
// (a check that did not hold ends it with a code other than 0).
std::optional<int> RunProgram(const char* program, const TempFolder& root, const std::filesystem::path& script,
                       const std::string& steps, std::string& output) {
    std::ofstream(script) << "wait 500\n" << steps;
    ChildProcess run(BuiltProgram(program), {},
                     {{"PRINTER_DEVICE_ROOT", root.path().string()},
                      {"PRINTER_DISPLAY", "headless:" + script.string()}});
    if (!run.started()) return std::nullopt;
    const std::optional<int> code = run.Wait();
    output = run.Output();
    return code;
}

TEST(PipeMarkerPrograms, ShowLengthsInTheUnitChosenInTheEditor) {
    const struct {
        const char* program;
        int unitId;  // the standard dimensions page's length unit
        const char* inches;
        const char* millimetres;
    } programs[] = {
        {"EuroDuctlabel", kEuroLengthUnitId, "in", "cm"},
        {"Ductlabel", kDuctLengthUnitId, "in", "mm"},
    };
    TempFolder root("unitroot"), scripts("unitscripts");
    // Create New File, the Standard style: the dimensions page.
    const auto unitShown = [&](const auto& p, const char* unit) {
        SCOPED_TRACE(std::string(p.program) + " in " + unit);
        std::string output;
        const std::string steps = Tap(kNewFileButton) + Tap(kStandardStyle) + "check " + std::to_string(p.unitId) +
                                  " text \"" + unit + "\"\n";
        EXPECT_EQ(RunProgram(p.program, root, scripts / "marker.script", steps, output), 0) << output;
    };
    for (const auto& p : programs) unitShown(p, p.inches);

    // Menu > Setup > Localization > Millimeters, OK, in the label editor.
    std::string output;
    const std::string localization = Tap(OVMenuBar::kMenuButtonId) + Tap(OVMainMenu::kSetup) +
                                     Tap(PopupSetupLayoutdesk::kLocalizationId) +
                                     Tap(PopupSetupLocalization::kMillimetresId) + Tap(IDOK);
    ASSERT_EQ(RunProgram("Layoutdesk", root, scripts / "editor.script", localization, output), 0) << output;
    for (const auto& p : programs) unitShown(p, p.millimetres);
}

}  // namespace pipe_marker_unit_program_test
