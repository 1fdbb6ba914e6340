#pragma once
// The whole printer with the label editor headless on a screen script, as
// the end-to-end tests run it, and the words the OCR program reads in the
// screen pictures the script took.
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
#include "testsupport/waiting.h"

namespace printer_on_script {

namespace fs = std::filesystem;
using testsupport::BinDir;
using testsupport::ChildProcess;
using testsupport::ErrorStream;
using testsupport::WaitUntil;

// The words tesseract reads in a screen picture, or in the part of it that
// `crop` names ("WxH+X+Y"), enlarged first: the screen's small type reads
// far better three times the size. A part is made black on white first, so
// that a disabled button's grey word on its dark face reads too.
inline std::string Ocr(const fs::path& shot, const char* language, const std::string& crop = {}) {
    const std::string name = shot.stem().string() + (crop.empty() ? "-large.png" : "-part-large.png");
    const fs::path large = shot.parent_path() / name;
    std::vector<std::string> args{shot.string()};
    if (!crop.empty())
        args.insert(args.end(), {"-crop", crop, "+repage", "-colorspace", "Gray", "-negate", "-threshold", "60%"});
    args.insert(args.end(), {"-resize", "300%", large.string()});
    ChildProcess resize("/usr/bin/convert", args);
    if (resize.Wait() != 0) return "(could not enlarge " + shot.string() + ")";
    // One thread: tesseract's threads spin for long on a busy machine.
    ChildProcess ocr("/usr/bin/tesseract", {large.string(), "stdout", "-l", language}, {{"OMP_THREAD_LIMIT", "1"}},
                     ErrorStream::Apart);
    ocr.Wait(std::chrono::minutes(2));
    return ocr.Output();
}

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

}  // namespace printer_on_script
