#pragma once
// What the tests of the label-size, frame and tool popups share: the
// control library's recording main window with a label model over a
// scripted printer, in a device root of its own, with this library's
// resources, on the headless screen's simulated clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "../../OVControls/tests/label_model_window.h"
#include "app/message_box.h"
#include "app/module_chain.h"
#include "app/resource_files.h"
#include "display/script.h"
#include "testsupport/program_modules.h"
#include "widgetset/ce_control.h"

namespace objects2_test {

inline void AddDialogsModule(testsupport::ProgramModules& programs) {
    namespace fs = std::filesystem;
    const fs::path target = app::ResourceRoot() / "OVDialogs";
    fs::create_directories(target);
    fs::copy(fs::path(PRINTER_SOURCE_DIR) / "OVDialogs/resources/OVDialogs", target,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    programs.Add("OVDialogs");
}

class PopupTest : public ::testing::Test {
protected:
    PopupTest() {
        AddDialogsModule(programs);
        app::ClearRecordedMessageBoxes();
    }
    ~PopupTest() override { app::SetMessageBoxAnswerer(nullptr); }

    VInterface& Model() { return editor.Model(); }
    display::HeadlessScreen& Screen() { return editor.screen; }

    // The control of a window by id, and the picture it shows (0 for none).
    static CEControl* Control(CWnd& dialog, int id) {
        CWnd* item = dialog.GetDlgItem(id);
        return item ? dynamic_cast<CEControl*>(CWnd::FromHandlePermanent(item->GetSafeHwnd())) : nullptr;
    }
    static UINT PictureOf(CWnd& dialog, int id) {
        CEControl* control = Control(dialog, id);
        if (!control) return 0;
        const auto* image = std::get_if<UINT>(&control->BackgroundImage());
        return image ? *image : 0;
    }
    // The texts of the message boxes shown so far, and forgets them.
    static std::vector<std::u16string> TakeMessages() {
        std::vector<std::u16string> texts;
        for (const auto& box : app::RecordedMessageBoxes()) texts.push_back(box.caption + u": " + box.text);
        app::ClearRecordedMessageBoxes();
        return texts;
    }

    testsupport::ProgramModules programs;
    ovtest::LabelModelWindow editor;
};

}  // namespace objects2_test
