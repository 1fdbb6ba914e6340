#pragma once
// What the control tests share: the headless screen (its simulated clock,
// taps and waits), a host window that records what its controls hand to
// it, and a control drawn on a picture of its own size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/headless_screen.h"
#include "app/cwnd.h"
#include "app/message_queue.h"
#include "app/window_api.h"
#include "platform/gdi/device_context.h"
#include "widgetset/ce_control.h"

namespace widgetset_test {

// A top-level window covering the screen; records each control handler call
// as "<control id>:<code>". (It catches the call in WindowProc rather than a
// message map, so that several test files can share this header.)
class HostWnd : public CWnd {
public:
    std::vector<std::string> calls;
    LRESULT WindowProc(UINT message, WPARAM code, LPARAM control) override {
        if (message != widgetset::kMsgControlHandler) return CWnd::WindowProc(message, code, control);
        auto* ce = reinterpret_cast<CEControl*>(control);
        calls.push_back(std::to_string(ce->Window()->GetDlgCtrlID()) + ":" + std::to_string(int(code)));
        return TRUE;
    }
};

class WidgetsetTest : public ::testing::Test {
protected:
    WidgetsetTest() { host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 480), nullptr, 0); }
    ~WidgetsetTest() override { host.DestroyWindow(); }
    // Dispatches everything that is ready now.
    void Pump() { screen.RunUntilIdle(); }
    void Press(int x, int y) { screen.Press(x, y); }
    void Release(int x, int y) { screen.Release(x, y); }
    void Tap(int x, int y) { screen.Tap(x, y); }
    // Lets `ms` of simulated time pass, dispatching what falls due.
    void Wait(int ms) { screen.Wait(ms); }
    // The control drawn on a white picture of its client size.
    static std::unique_ptr<platform::gdi::DeviceContext> Render(CEControl& control) {
        CRect client;
        control.Window()->GetClientRect(&client);
        auto dc = platform::gdi::DeviceContext::CreateImage(client.Width(), client.Height());
        control.Draw(dc.get());
        return dc;
    }

    display::HeadlessScreen screen;
    HostWnd host;
};

// A picture file of one colour, with a 2 x 2 square of `corner` at the
// top-left.
inline std::filesystem::path WritePicture(const std::filesystem::path& path, int width, int height, COLORREF colour,
                                          COLORREF corner) {
    auto dc = platform::gdi::DeviceContext::CreateImage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) dc->SetPixel(x, y, (x < 2 && y < 2) ? corner : colour);
    dc->WritePng(path);
    return path;
}

}  // namespace widgetset_test
