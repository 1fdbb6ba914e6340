// The more-tools popup: each tool ends it, the upgrades with 1 as OK does,
// "Diagnostics" with 2 as Cancel does, after the diagnostics program of the
// program folder ran to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "display/script.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/popup_more_options.h"
#include "testsupport/built_programs.h"
#include "testsupport/files.h"
#include "testsupport/program_modules.h"
#include "ui_test_support/editor_fixture.h"
#include "ui_test_support/label_model_window.h"

namespace {

namespace fs = std::filesystem;
using display::steps::TapOn;
using P = PopupMoreOptions;

// The control library's recording main window over a label model, with
// this library's resources.
class MoreOptions : public ::testing::Test {
protected:
    MoreOptions() {
        oveditor_test::CopyResources("OVDialogs", "OVDialogs/resources/OVDialogs");
        programs.Add("OVDialogs");
    }
    display::HeadlessScreen& Screen() { return editor.screen; }
    // "Selftest.exe" of the program folder is a probe that records its start.
    void InstallDiagnostics() {
        std::string device = app::ToUtf8(OrviaSettings()->DiagnosticsProgram.Str());
        std::replace(device.begin(), device.end(), '\\', '/');
        const fs::path host = editor.root.Host(device);
        fs::create_directories(host.parent_path());
        fs::create_symlink(testsupport::BuiltProgram("process-probe"), host);
    }
    std::string Probe() const {
        const fs::path file = editor.root / "probe.txt";
        return fs::exists(file) ? testsupport::ReadFile(file) : std::string();
    }

    testsupport::ProgramModules programs;
    ovtest::LabelModelWindow editor;
};

TEST_F(MoreOptions, EachToolEndsThePopupWithItsCode) {
    InstallDiagnostics();
    const struct {
        const char* name;
        int button;
        INT_PTR code;
        bool diagnosticsRan;
    } cases[] = {
        {"upgrade from a USB drive", P::kUsbUpgradeId, IDOK, false},
        {"upgrade from a PC", P::kPcUpgradeId, IDOK, false},
        {"diagnostics", P::kDiagnosticsId, IDCANCEL, true},
        {"OK", IDOK, IDOK, false},
        {"Cancel", IDCANCEL, IDCANCEL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(editor.root / "probe.txt");
        P popup(editor.window.operator->());
        Screen().Attach({TapOn(c.button)});
        EXPECT_EQ(popup.DoModal(), c.code);
        EXPECT_EQ(Screen().Failures(), std::vector<std::string>{});
        // The popup waited for the program: its record is complete.
        const std::string probe = Probe();
        if (c.diagnosticsRan) {
            EXPECT_NE(probe.find("image=" + app::ToUtf8(OrviaSettings()->DiagnosticsProgram.Str())),
                      std::string::npos)
                << probe;
            EXPECT_NE(probe.find("args=\n"), std::string::npos) << probe;
        } else {
            EXPECT_EQ(probe, "");
        }
    }
}

}  // namespace
