#pragma once
// The whole printer with the label editor headless on a screen script, as
// the end-to-end tests run it (the screen pictures the script takes read
// back with testsupport/ocr.h).
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/ocr.h"
#include "testsupport/waiting.h"

namespace printer_on_script {

namespace fs = std::filesystem;
using testsupport::BinDir;
using testsupport::ChildProcess;
using testsupport::WaitUntil;

// The whole printer with the label editor on a script, until the script
// has ended (its program ends, which stops the printer), or, for a script
// that stays, until `done` holds and the printer is stopped.
struct PrinterRun {
    std::optional<int> code;
    std::string output;
};
inline PrinterRun RunPrinter(const fs::path& root, const fs::path& script, const std::function<bool(ChildProcess&)>& done = {}) {
    ChildProcess launcher(BinDir() / "printer-launcher",
                          {"--device-root", root.string(), "--tcp-port", "0", "--program", "layoutdesk"},
                          {{"PRINTER_DISPLAY", "headless:" + script.string()}});
    PrinterRun run;
    if (done) {
        EXPECT_TRUE(WaitUntil([&] { return done(launcher); })) << launcher.Output();
        launcher.Signal(SIGINT);
    }
    run.code = launcher.Wait(std::chrono::minutes(5));
    run.output = launcher.Output();
    return run;
}

// The label editor alone on the device root, headless on the script, until
// it ends (a check that did not hold ends it with a code other than 0).
inline PrinterRun RunLayoutdesk(const fs::path& root, const fs::path& script) {
    ChildProcess layoutdesk(testsupport::BuiltProgram("Layoutdesk"), {},
                            {{"PRINTER_DEVICE_ROOT", root.string()}, {"PRINTER_DISPLAY", "headless:" + script.string()}});
    PrinterRun run;
    if (!layoutdesk.started()) return run;
    run.code = layoutdesk.Wait();
    run.output = layoutdesk.Output();
    return run;
}

}  // namespace printer_on_script
