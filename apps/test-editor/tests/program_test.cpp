// The built test editor in a device root of its own, headless with a
// script, as a person or a test starting it by hand would.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/device_root.h"
#include "renderbase/vinterface.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"

namespace program_test {

using namespace testsupport;

constexpr int kLabelView = 9002;

// A label file with one text, written into the device root.
void SaveLabel(const fs::path& root) {
    platform::SetDeviceRoot(root);
    {
        VInterface model(nullptr, nullptr, nullptr);
        model.CreateLabel(u"");
        auto* text = dynamic_cast<VDrawRichText*>(model.CreateNewObject(kTextObjectType, CRect(100, 100, 1900, 600), 0, 1));
        ASSERT_NE(text, nullptr);
        text->SetPlainText(u"Hello");
        fs::create_directories(root / "Store" / "SavedFiles");
        ASSERT_NE(model.SaveToFile(u"\\Store\\SavedFiles\\hello.lbl"), 0);
    }
    platform::SetDeviceRoot({});
}

// The text of the message dialog.
constexpr int kMessageText = 9237;

TEST(TestEditorProgram, OpensTheLabelNamedOnItsCommandLine) {
    const struct {
        const char* what;
        const char* label;  // null: none
        bool complaint;     // the label model reports a file it cannot read
    } cases[] = {
        {"a label", "\\Store\\SavedFiles\\hello.lbl", false},
        {"no label", nullptr, false},
        {"a missing label", "\\Store\\SavedFiles\\missing.lbl", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder root("testeditorroot");
        TempFolder scripts("testeditorscript");
        SaveLabel(root.path());
        std::ofstream script(scripts / "editor.script");
        // A label that will not open says why on the screen; OK goes on.
        if (c.complaint) {
            std::string quoted;  // a backslash is written twice inside a script's quotes
            for (const char* p = c.label; *p; ++p) quoted += *p == '\\' ? std::string("\\\\") : std::string(1, *p);
            script << "wait 500\ncheck " << kMessageText << " text \"no label file " << quoted << "\"\ntap 1\n";  // OK
        }
        script << "wait 500\ncheck " << kLabelView << " visible yes\nshot editor.png\n";
        script.close();
        std::vector<std::string> args;
        if (c.label) args.push_back(c.label);
        ChildProcess editor(BuiltProgram("test-editor"), args,
                            {{"PRINTER_DEVICE_ROOT", root.path().string()},
                             {"PRINTER_DISPLAY", "headless:" + (scripts / "editor.script").string()}});
        ASSERT_TRUE(editor.started());
        EXPECT_EQ(editor.Wait(), 0) << editor.Output();
        EXPECT_EQ(editor.Output().find("no template"), std::string::npos) << editor.Output();
        EXPECT_EQ(editor.Output().find("label model:") != std::string::npos, c.complaint) << editor.Output();
        EXPECT_TRUE(fs::exists(scripts / "editor.png"));
    }
}

}  // namespace program_test
