#pragma once
// What the control library's tests share: a device root of their own with
// the library's resources (and the bitmap library's) in the program folder,
// the library started as a program starts it, settings made anew for each
// test, the headless screen on its simulated clock, and a full-screen main
// dialog to open popups over.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/module_chain.h"
#include "app/module_entry.h"
#include "app/resource_files.h"
#include "app/screen_surface.h"
#include "app/window_api.h"
#include "display/headless_screen.h"
#include "platform/gdi/device_context.h"
#include "testsupport/module_resources.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/fresh_settings.h"
#include "ui_test_support/script_failures.h"
#include "widgetset/ce_dialog.h"

namespace ovcontrols_test {

// A full-screen main dialog with nothing on it.
class MainDialog : public CEMainWnd {
public:
    MainDialog() : CEMainWnd(0, true, nullptr) {}
    void Open() {
        app::DialogTemplate screen;
        screen.size = CSize(534, 296);
        screen.style = WS_POPUP | WS_VISIBLE;
        CreateIndirect(screen, nullptr);
        BackColor(RGB(200, 200, 200));
    }
};

using testsupport::CopyResources;

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() {
        CopyResources("OVControls", std::filesystem::path(PRINTER_SOURCE_DIR) / "OVControls/resources/OVControls");
        app::AttachModules();
        ui_test_support::StartFromFreshSettings();
        main.Open();
        screen.RunUntilIdle();
    }
    void TearDown() override { ui_test_support::ExpectNoScriptFailures(screen); }
    ~ControlsTest() override {
        if (main.m_hWnd) main.DestroyWindow();
        screen.RunUntilIdle();
        app::DetachModules();
    }

    // The colour the screen shows at a point.
    COLORREF At(int x, int y) { return app::Screen()->PixelAt(x, y); }

    testsupport::DeviceRootFolder root{"ovcontrols"};
    display::HeadlessScreen screen;
    MainDialog main;
};

// A control made on `parent` and bound to `control` as a dialog binds its
// template's controls (PreSubclassWindow runs).
inline void Bind(CWnd& control, CWnd& parent, const char16_t* className, const CRect& rect, int id,
                 DWORD style = WS_CHILD | WS_VISIBLE, const std::u16string& text = u"") {
    app::WindowSpec spec;
    spec.className = className;
    spec.style = style;
    spec.rect = rect;
    spec.parent = parent.m_hWnd;
    spec.id = id;
    spec.text = text;
    ASSERT_TRUE(control.SubclassWindow(app::CreateWindowRecord(spec, nullptr)));
}

// A button control bound to `button`.
inline void BindButton(CWnd& button, CWnd& parent, const CRect& rect, int id) {
    Bind(button, parent, u"Button", rect, id, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW);
}

// A control's window rectangle in screen pixels.
inline CRect ScreenRect(const CWnd& wnd) {
    CRect r;
    wnd.GetWindowRect(&r);
    return r;
}

}  // namespace ovcontrols_test
