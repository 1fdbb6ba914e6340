#pragma once
// Tests of the editor's controls without an editor main window: the
// control library's fixture (device root, headless screen, a full-screen
// main dialog) with the editor's own resources loaded too.
#include <filesystem>

#include "app/module_chain.h"
#include "ui_test_support/ovcontrols_fixture.h"

namespace oveditor_screen_test {

class EditorScreenTest : public ovcontrols_test::ControlsTest {
protected:
    EditorScreenTest() {
        ovcontrols_test::CopyResources("OVEditor", std::filesystem::path(PRINTER_SOURCE_DIR) /
                                                        "OVEditor/resources/OVEditor");
        app::Modules().AddProgram("OVEditor");
    }
};

}  // namespace oveditor_screen_test
