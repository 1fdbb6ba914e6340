// The README's main command in a desktop session (a virtual X server): the
// printer's screen opens as a window with the label editor's home page, and
// closing the window ends the editor and stops the printer, as Ctrl-C does.
#include <cairo.h>
#include <signal.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <vector>
#include <memory>
#include <string>

#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

// Last: its macros ("None", "Status") would change the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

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

// The mapped top-level window of the process; 0 while there is none.
Window WindowOf(Display* display, pid_t pid) {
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
            if (pid_t(*reinterpret_cast<unsigned long*>(data)) == pid &&
                XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
                found = children[i];
        }
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return found;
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

TEST(LauncherWindow, TheMainCommandShowsTheHomeScreenAndClosingItStopsThePrinter) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    DisplayPtr display = OpenDisplay();
    ASSERT_NE(display, nullptr);

    // The home page as the headless screen draws it, for comparison.
    TempFolder reference("windowref"), root("windowroot");
    std::ofstream(reference / "home.script") << "wait 500\nidle\nshot home.png\n";
    ChildProcess alone(BinDir() / "Layoutdesk", {},
                       {{"PRINTER_DEVICE_ROOT", (reference / "device").string()},
                        {"PRINTER_DISPLAY", "headless:" + (reference / "home.script").string()}});
    ASSERT_EQ(alone.Wait(), 0) << alone.Output();

    ChildProcess launcher(BinDir() / "printer-launcher", {"--device-root", root.path().string(), "--tcp-port", "0"});
    const pid_t editor = StartedPid(launcher, "Layoutdesk.exe");
    ASSERT_GT(editor, 0) << launcher.Output();
    Window window = 0;
    double likeness = 0;
    EXPECT_TRUE(WaitUntil([&] {
        window = WindowOf(display.get(), editor);
        likeness = window ? Likeness(display.get(), window, reference / "home.png") : 0;
        return likeness > 0.9;
    })) << likeness << "\n" << launcher.Output();
    ASSERT_NE(window, 0u);

    AskToClose(display.get(), window);
    EXPECT_EQ(launcher.Wait(std::chrono::minutes(2)), 0) << launcher.Output();
    EXPECT_NE(launcher.Output().find("Layoutdesk.exe ended (exit code 0); stopping the printer"), std::string::npos)
        << launcher.Output();
}

}  // namespace
