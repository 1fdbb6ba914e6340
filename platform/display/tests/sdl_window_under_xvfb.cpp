// The window back end under a virtual X server: a click made of SDL mouse
// events reaches the control under it, keys and typed text reach the focus
// window, and the main window's icon becomes the window's.
#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/controls.h"
#include "app/cwin_app.h"
#include "app/messages.h"
#include "app/module_chain.h"
#include "display/sdl_screen.h"
#include "fixture_dialog.h"
#include "testsupport/temp_folder.h"

// Last: its macros ("None", "Status") would change the names above.
#include <X11/Xlib.h>

namespace {

// A panel that notes the commands of its controls.
class Panel : public CWnd {
public:
    std::vector<int> clicked;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (HIWORD(wParam) == BN_CLICKED) clicked.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

void PushButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushKey(SDL_Keycode key, Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// Reads the window's events and dispatches what they made.
void Serve(display::SdlScreen& screen) {
    screen.Poll();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    screen.Poll();
}

TEST(SdlScreenTest, AClickOfTheMouseReachesTheButtonUnderItAndTextTheFocusEdit) {
    for (const int zoom : {1, 2}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        auto screen = display::SdlScreen::Open(800, 480, zoom);
        ASSERT_NE(screen, nullptr);
        Panel panel;
        ASSERT_TRUE(panel.CreateEx(0, nullptr, u"panel", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 480), nullptr, 0));
        CButton left, right;
        ASSERT_TRUE(left.Create(u"Left", WS_VISIBLE, CRect(100, 100, 200, 150), &panel, 11));
        ASSERT_TRUE(right.Create(u"Right", WS_VISIBLE, CRect(300, 100, 400, 150), &panel, 12));
        CEdit edit;
        ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(100, 200, 400, 230), &panel, 13));
        Serve(*screen);

        PushButton(SDL_MOUSEBUTTONDOWN, 350 * zoom, 125 * zoom);
        PushButton(SDL_MOUSEBUTTONUP, 350 * zoom, 125 * zoom);
        Serve(*screen);
        EXPECT_EQ(panel.clicked, std::vector<int>{12});

        // Letters come as a key press and, separately, as text: typed once.
        PushButton(SDL_MOUSEBUTTONDOWN, 150 * zoom, 215 * zoom);
        PushButton(SDL_MOUSEBUTTONUP, 150 * zoom, 215 * zoom);
        PushKey(SDLK_a, SDL_KEYDOWN);
        PushText("a");
        PushKey(SDLK_a, SDL_KEYUP);
        PushText("\xC3\xA9");
        PushKey(SDLK_BACKSPACE, SDL_KEYDOWN);
        PushKey(SDLK_BACKSPACE, SDL_KEYUP);
        PushText("b");
        Serve(*screen);
        CString text;
        edit.GetWindowText(text);
        EXPECT_EQ(text, CString(u"ab"));
        EXPECT_GT(screen->Frames(), 0);
    }
}

// The fixture dialog as a modal dialog in the window: the finger (mouse)
// puts the focus in the name, text is typed, and a click on OK ends it.
class ClickedFixture : public fixture::FixtureDialog {
public:
    int zoom = 1;
    BOOL OnInitDialog() override {
        const BOOL result = FixtureDialog::OnInitDialog();
        const auto centre = [this](int id) {
            const auto r = *app::ScreenRect(GetDlgItem(id)->m_hWnd);
            return POINT{(r.left + r.right) / 2 * zoom, (r.top + r.bottom) / 2 * zoom};
        };
        for (const POINT p : {centre(fixture::kName)}) {
            PushButton(SDL_MOUSEBUTTONDOWN, p.x, p.y);
            PushButton(SDL_MOUSEBUTTONUP, p.x, p.y);
        }
        PushText("Ada");
        const POINT ok = centre(IDOK);
        PushButton(SDL_MOUSEBUTTONDOWN, ok.x, ok.y);
        PushButton(SDL_MOUSEBUTTONUP, ok.x, ok.y);
        return result;
    }
};

TEST(SdlScreenTest, TheFixtureDialogRunsModallyInTheWindow) {
    testsupport::DeviceRootFolder root;
    auto screen = display::SdlScreen::Open(800, 480, 2);
    ASSERT_NE(screen, nullptr);
    fixture::InstallFixtureModule();
    ClickedFixture dialog;
    dialog.zoom = screen->Zoom();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_name, CString(u"Ada"));
    EXPECT_GT(screen->Frames(), 0);
}

// What the X server saw happen to top-level windows while the screen
// opened: one window mapped and none unmapped (windows made and dropped
// unseen do not matter). A window that is replaced after it is shown loses
// a close asked of it meanwhile, and those watching it take its program for
// ended.
TEST(SdlScreenTest, TheWindowShownAtTheStartIsTheOneThatStays) {
    Display* watcher = XOpenDisplay(nullptr);
    ASSERT_NE(watcher, nullptr);
    XSelectInput(watcher, DefaultRootWindow(watcher), SubstructureNotifyMask);
    XSync(watcher, False);
    {
        auto screen = display::SdlScreen::Open(800, 480, 1);
        ASSERT_NE(screen, nullptr);
        // The screen's own requests were all done before it returned; the
        // round trip brings every event they made.
        XSync(watcher, False);
        std::vector<Window> mapped;
        int unmapped = 0;
        while (XPending(watcher)) {
            XEvent event;
            XNextEvent(watcher, &event);
            if (event.type == MapNotify) mapped.push_back(event.xmap.window);
            unmapped += event.type == UnmapNotify;
        }
        ASSERT_EQ(mapped.size(), 1u);
        EXPECT_EQ(unmapped, 0);
        XWindowAttributes attributes;
        ASSERT_TRUE(XGetWindowAttributes(watcher, mapped[0], &attributes));
        EXPECT_EQ(attributes.map_state, IsViewable);
    }
    XCloseDisplay(watcher);
}

// The program's icon set on its main window (WM_SETICON) shows as the
// window's; an icon whose picture is missing leaves the one shown.
TEST(SdlScreenTest, TheMainWindowsIconIsTheWindows) {
    testsupport::DeviceRootFolder root;
    const std::filesystem::path images = app::ResourceRoot() / "Iconic" / "images";
    std::filesystem::create_directories(images);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(picture, (images / "128.png").string().c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(picture);
    app::Modules().AddProgram("Iconic");

    auto screen = display::SdlScreen::Open(800, 480, 1);
    ASSERT_NE(screen, nullptr);
    CWinApp theApp;
    Panel main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 480), nullptr, 0));
    theApp.m_pMainWnd = &main;
    Serve(*screen);
    EXPECT_EQ(screen->IconId(), 0u);
    main.SetIcon(app::IconHandle(128), TRUE);
    Serve(*screen);
    EXPECT_EQ(screen->IconId(), 128u);
    main.SetIcon(app::IconHandle(129), TRUE);
    Serve(*screen);
    EXPECT_EQ(screen->IconId(), 128u);
    theApp.m_pMainWnd = nullptr;
}

}  // namespace
