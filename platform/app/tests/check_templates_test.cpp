// The check-templates tool over a fixture module folder: each problem once,
// with file and line (an id given in two files of the module among them),
// and the exit status telling whether any was found.
#include <gtest/gtest.h>

#include <fstream>

#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(CheckTemplatesTool, ReportsEveryProblemWithFileAndLine) {
    testsupport::TempFolder folder("check");
    const fs::path module = folder / "OVDialogs";
    Write(module / "templates.txt",
          "dialog 7000 100 50 0 8 \"Tahoma\" \"ok\"\n"
          "edit 1 0 0 100 50 0 \"\"\n"
          "dialog 7001 100 50 0 8 \"Tahoma\" \"bad\"\n"
          "edit 1 90 0 20 10 0 \"\"\n"
          "button 1 0 0 10 10 0 \"\"\n"
          "dialog 7002 100 50 0 8 \"Tahoma\" \"unknown\"\n"
          "dial 2 0 0 10 10 0 \"\"\n");
    Write(module / "strings.txt", "7019\tgood\n7020 no tab\n");
    Write(module / "lang/DE_.txt", "7019\tgut\n");
    Write(module / "accelerators.txt", "9231 V SUPER 1\n");
    // Split by subject: read as their kind; a data file of the module's own
    // is not a resource file.
    Write(module / "templates-print.txt", "dialog 7100 100 50 0 8 \"Tahoma\" \"\"\ndial 1 0 0 10 10 0 \"\"\n");
    Write(module / "strings-print.txt", "7100\tfine\n7101 no tab\n7019\tagain\n");
    Write(module / "label-texts.txt", "text 1 9192\n");

    testsupport::ChildProcess tool(testsupport::BuiltProgram("check-templates"), {module.string()});
    ASSERT_EQ(tool.Wait(), 1);
    const std::string m = module.string();
    EXPECT_EQ(tool.Output(), m + "/accelerators.txt:1: unknown accelerator flag \"SUPER\"\n" +
                                 m + "/strings-print.txt:2: a string line is an id, a tab and the text\n" +
                                 m + "/strings.txt:2: a string line is an id, a tab and the text\n" +
                                 m + "/strings.txt:0: id 7019 is also given in strings-print.txt\n" +
                                 m + "/templates-print.txt:2: unknown control kind \"dial\"\n" +
                                 m + "/templates.txt:7: unknown control kind \"dial\"\n" +
                                 m + "/templates.txt:4: edit 1 of dialog 7001 lies outside the dialog\n" +
                                 m + "/templates.txt:5: button 1 of dialog 7001: the id is used twice\n");

    testsupport::ChildProcess clean(testsupport::BuiltProgram("check-templates"), {(module / "lang").string()});
    EXPECT_EQ(clean.Wait(), 0);
    EXPECT_EQ(clean.Output(), "");
}

}  // namespace
