// The built European program in a device root of its own, headless with a
// script, as a person or a test starting it by hand would: it reaches its
// start panel, a saved marker named on its command line is shown, and one
// that is no regular file is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "app/messages.h"
#include "pipe_marker/marker_file.h"
#include "platform/device_root.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"

namespace euro_built_program_test {

using namespace testsupport;

constexpr int kLabelView = 9002;
constexpr int kNewFileButton = 1044;
constexpr int kEditButton = 1043;

// The saved marker "Line 4.pmd" in the device root: one Standard label,
// "Water", or a pipe nobody writes to.
void PutMarkerFile(const std::filesystem::path& root, bool pipe) {
    const std::filesystem::path file = root / "Store" / "Line 4.pmd";
    std::filesystem::create_directories(file.parent_path());
    if (pipe) {
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        return;
    }
    pipemarker::MarkerList labels;
    InfoHolderStandard water;
    water.legend = u"Water";
    labels.emplace_back(water, 2);
    std::ofstream(file, std::ios::binary) << pipemarker::EncodeMarker(labels, pipemarker::Variant::kEuro);
}

TEST(EuroDuctlabelProgram, StartsOnItsStartPanelOrWithTheSavedMarker) {
    const std::vector<std::string> savedFile = {"SavedFile", "x\\Store\\Line%^4.pmd"};
    const std::string shown = "check " + std::to_string(kLabelView) + " visible yes\n";
    const auto panelWith = [&](int button) { return shown + "check " + std::to_string(button) + " visible yes\n"; };
    const struct {
        const char* what;
        std::vector<std::string> args;
        bool pipe;
        std::string script;  // after the program has started
    } cases[] = {
        {"no marker", {}, false, panelWith(kNewFileButton)},
        {"a saved marker", savedFile, false, panelWith(kEditButton)},
        // A pipe held the program in its first read; it is no marker file,
        // said so, and the start panel follows.
        {"a saved marker that is a pipe", savedFile, true,
         "check " + std::to_string(IDOK) + " visible yes\ntap " + std::to_string(IDOK) + "\nwait 500\n" +
             panelWith(kNewFileButton)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder root("euroroot");
        TempFolder scripts("euroscript");
        PutMarkerFile(root.path(), c.pipe);
        std::ofstream(scripts / "euro.script") << "wait 500\n" << c.script << "shot euro.png\n";
        ChildProcess program(BuiltProgram("EuroDuctlabel"), c.args,
                             {{"PRINTER_DEVICE_ROOT", root.path().string()},
                              {"PRINTER_DISPLAY", "headless:" + (scripts / "euro.script").string()}});
        ASSERT_TRUE(program.started());
        // The script ends; the program then waits for the user, so it is ended.
        EXPECT_EQ(program.Wait(), 0) << program.Output();
        EXPECT_TRUE(std::filesystem::exists(scripts / "euro.png"));
    }
}

}  // namespace euro_built_program_test
