// The built European program in a device root of its own, headless with a
// script, as a person or a test starting it by hand would: it reaches its
// start panel, and a saved marker named on its command line is shown.
#include <gtest/gtest.h>

#include <fstream>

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

TEST(EuroDuctlabelProgram, StartsOnItsStartPanelOrWithTheSavedMarker) {
    const struct {
        const char* what;
        std::vector<std::string> args;
        int visible;  // the start panel's button that shows
    } cases[] = {
        {"no marker", {}, kNewFileButton},
        {"a saved marker", {"SavedFile", "x\\Store\\Line%^4.pmd"}, kEditButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder root("euroroot");
        TempFolder scripts("euroscript");
        {
            // One Standard label, "Water".
            pipemarker::MarkerList labels;
            InfoHolderStandard water;
            water.legend = u"Water";
            labels.emplace_back(water, 2);
            std::filesystem::create_directories(root.path() / "Store");
            std::ofstream(root.path() / "Store" / "Line 4.pmd", std::ios::binary)
                << pipemarker::EncodeMarker(labels, pipemarker::Variant::kEuro);
        }
        std::ofstream(scripts / "euro.script") << "wait 500\ncheck " << kLabelView << " visible yes\ncheck "
                                               << c.visible << " visible yes\nshot euro.png\n";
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
