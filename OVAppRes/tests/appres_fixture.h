#pragma once
// What the resource library's tests share: the editor library's test
// program set-up (device root, resources, scripted printer, headless
// screen, an editor main window) with this library's resources and entry,
// and a resource interface on the main window's label model.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/module_entry.h"
#include "oveditor/get_editor_vinterface.h"
#include "ovappres/vres_interface.h"
#include "platform/device_root.h"
#include "testsupport/files.h"
#include "ui_test_support/editor_fixture.h"

namespace ovappres_test {

class AppResTest : public oveditor_test::EditorTest {
protected:
    AppResTest() : EditorTest({{"OVAppRes", "OVAppRes/resources/OVAppRes"}}) {
        OpenMainWindow();
        model = GetEditorVInterface();
        res = std::make_unique<VResInterface>(model);
    }
    ~AppResTest() override { res.reset(); }

    static std::filesystem::path Host(const CString& devicePath) {
        return platform::ResolveDevicePath(app::ToUtf8(devicePath.View()));
    }
    static void Write(const CString& devicePath, const std::string& bytes) {
        testsupport::WriteFile(Host(devicePath), bytes);
    }
    static void Folder(const CString& devicePath) { std::filesystem::create_directories(Host(devicePath)); }

    VInterface* model = nullptr;
    std::unique_ptr<VResInterface> res;
};

}  // namespace ovappres_test
