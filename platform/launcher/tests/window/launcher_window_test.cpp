// The README's main command in a desktop session (a virtual X server): the
// printer's screen opens as a window with the label editor's home page, and
// closing the window ends the editor and stops the printer, as Ctrl-C does.
// Taps are real pointer presses of the X server (its XTEST extension, driven
// by xdotool): a label type's button starts its program in a window of its
// own, which takes the screen until it is closed.
#include <cairo.h>
#include <signal.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>
#include <memory>
#include <optional>
#include <string>

#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

// Last: its macros ("None", "Status") would change the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace launcher_window_test {

using namespace testsupport;

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// The X server's display; a window that goes while it is read gives no
// picture instead of ending the test.
DisplayPtr OpenDisplay() {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    return DisplayPtr(XOpenDisplay(nullptr));
}

// The pid the launcher gave for the program, once it said it.
pid_t StartedPid(ChildProcess& launcher, const std::string& name) {
    const std::string said = "started " + name + " (pid ";
    if (!launcher.WaitForOutput(said, std::chrono::minutes(5))) return 0;
    const std::string output = launcher.Output();
    return static_cast<pid_t>(std::stol(output.substr(output.find(said) + said.size())));
}

// The mapped top-level window of a process the test takes; 0 while there
// is none.
Window WindowOf(Display* display, const std::function<bool(pid_t)>& wanted) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) return 0;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success && data && items == 1) {
            XWindowAttributes attributes;
            if (wanted(pid_t(*reinterpret_cast<unsigned long*>(data))) &&
                XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
                found = children[i];
        }
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return found;
}

Window WindowOf(Display* display, pid_t pid) {
    return WindowOf(display, [pid](pid_t owner) { return owner == pid; });
}

// The built program a process runs (its device name is a link to it).
std::string ProgramOf(pid_t pid) {
    std::error_code error;
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error).filename().string();
}

// The share of the window's pixels that equal the picture's.
double Likeness(Display* display, Window window, const fs::path& png) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
    double share = 0;
    if (XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap)) {
        const unsigned char* data = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        long same = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto expected = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
                same += (XGetPixel(image, x, y) & 0xFFFFFF) == expected;
            }
        share = double(same) / (double(width) * height);
        XDestroyImage(image);
    }
    cairo_surface_destroy(picture);
    return share;
}

void AskToClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// A finger's tap at a point of the window, as the X server's own pointer.
testing::AssertionResult Tap(Window window, int x, int y) {
    ChildProcess tool(XDOTOOL_PROGRAM, {"mousemove", "--sync", "--window", std::to_string(window), std::to_string(x),
                                        std::to_string(y), "click", "1"});
    const auto code = tool.Wait();
    if (code == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "xdotool: " << tool.Output();
}

class LauncherWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr);
        display_ = OpenDisplay();
        ASSERT_NE(display_, nullptr);
        // The home page as the headless screen draws it, for comparison,
        // shortly after the start: left untouched until its next timer, the
        // printer would sleep and show a dark screen.
        std::ofstream(reference_ / "home.script") << "wait 2000\nshot home.png\n";
        ChildProcess alone(BinDir() / "Layoutdesk", {},
                           {{"PRINTER_DEVICE_ROOT", (reference_ / "device").string()},
                            {"PRINTER_DISPLAY", "headless:" + (reference_ / "home.script").string()}});
        ASSERT_EQ(alone.Wait(), 0) << alone.Output();
    }
    // The main command until its window shows the home page.
    void Start() {
        launcher_.emplace(BinDir() / "printer-launcher",
                          std::vector<std::string>{"--device-root", root_.path().string(), "--tcp-port", "0"});
        editor_ = StartedPid(*launcher_, "Layoutdesk.exe");
        ASSERT_GT(editor_, 0) << launcher_->Output();
        ASSERT_TRUE(ShowsHome());
    }
    // The editor back from another program joins the printer again first,
    // which under the sanitizers on a loaded machine takes minutes.
    testing::AssertionResult ShowsHome() {
        double likeness = 0;
        if (WaitUntil(
                [&] {
                    window_ = WindowOf(display_.get(), editor_);
                    likeness = window_ ? Likeness(display_.get(), window_, reference_ / "home.png") : 0;
                    return likeness > 0.9;
                },
                std::chrono::minutes(4)))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the home page is not shown (likeness " << likeness << ")\n"
                                           << launcher_->Output();
    }
    // Closing the editor's window stops the printer as Ctrl-C does.
    void CloseAndStop() {
        AskToClose(display_.get(), window_);
        EXPECT_EQ(launcher_->Wait(std::chrono::minutes(2)), 0) << launcher_->Output();
        EXPECT_NE(launcher_->Output().find("Layoutdesk.exe ended (exit code 0); stopping the printer"),
                  std::string::npos)
            << launcher_->Output();
    }

    DisplayPtr display_;
    TempFolder reference_{"windowref"}, root_{"windowroot"};
    std::optional<ChildProcess> launcher_;
    pid_t editor_ = 0;
    Window window_ = 0;
};

TEST_F(LauncherWindow, TheMainCommandShowsTheHomeScreenAndClosingItStopsThePrinter) {
    Start();
    CloseAndStop();
}

// More Label Types, then Duct Labels: the duct-label program opens its own
// window while the editor's is hidden; once it has ended, closed as a user
// closes it or killed, the editor's home page shows again.
TEST_F(LauncherWindow, ATapOnALabelTypeStartsItsProgramInAWindowOfItsOwn) {
    if (std::string(XDOTOOL_PROGRAM).empty()) GTEST_SKIP() << "xdotool is not installed (tools/packages-test.txt)";
    Start();
    constexpr int kMoreLabelTypes[] = {680, 385}, kDuctLabels[] = {440, 115};
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "closed");
        ASSERT_TRUE(Tap(window_, kMoreLabelTypes[0], kMoreLabelTypes[1]));
        // The popup covers the home page.
        ASSERT_TRUE(WaitUntil([&] { return Likeness(display_.get(), window_, reference_ / "home.png") < 0.9; }))
            << "no popup after the tap on More Label Types at " << kMoreLabelTypes[0] << "," << kMoreLabelTypes[1]
            << "\n"
            << launcher_->Output();
        ASSERT_TRUE(Tap(window_, kDuctLabels[0], kDuctLabels[1]));

        Window duct = 0;
        pid_t program = 0;
        EXPECT_TRUE(WaitUntil([&] {
            duct = WindowOf(display_.get(), [&](pid_t owner) {
                program = owner;
                return ProgramOf(owner) == "Ductlabel";
            });
            return duct != 0 && WindowOf(display_.get(), editor_) == 0;
        })) << "no duct-label program's window, with the editor's hidden, after the tap on Duct Labels at "
            << kDuctLabels[0] << "," << kDuctLabels[1] << "\n"
            << launcher_->Output();
        ASSERT_NE(duct, 0u);

        // Without a marker there is nothing to save: closed, the program
        // ends at once. A close that comes while the program is still
        // starting up can go by unheard, so it is asked again every few
        // seconds until the window is gone, as a person would click again.
        if (killed) {
            ::kill(program, SIGKILL);
        } else {
            auto asked = std::chrono::steady_clock::time_point();
            EXPECT_TRUE(WaitUntil([&] {
                if (!WindowOf(display_.get(), program)) return true;
                if (std::chrono::steady_clock::now() - asked > std::chrono::seconds(5)) {
                    AskToClose(display_.get(), duct);
                    asked = std::chrono::steady_clock::now();
                }
                return false;
            })) << "the duct-label program's window stays after asking it to close\n"
                << launcher_->Output();
        }
        EXPECT_TRUE(ShowsHome());
    }
    CloseAndStop();
}

}  // namespace launcher_window_test
