#pragma once
// The screen in a window on the desktop, for people: the left mouse button
// is the finger, keys and typed text go to the focus window, and the
// screen's pixels are shown at a whole-number zoom. Time is the real clock.
#include <memory>

#include "app/screen_surface.h"

namespace display {

class SdlScreen {
public:
    // Null when no window can be opened (no display server); the reason
    // goes to standard error.
    static std::unique_ptr<SdlScreen> Open(int width = app::kDefaultScreenWidth,
                                           int height = app::kDefaultScreenHeight, int zoom = 1);
    ~SdlScreen();
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    // Reads the window's events into this thread's queue and shows what was
    // drawn; the message loops call it whenever they go idle.
    bool Poll();
    int Zoom() const { return zoom_; }
    // Hides the window while a program started by this one has the screen,
    // and shows it again (away false) when that program has ended.
    void HandOver(bool away);
    // How many times the window was updated.
    int Frames() const { return frames_; }
    // The icon resource the window shows (the main window's big icon), 0
    // for SDL's own.
    unsigned IconId() const { return iconId_; }

private:
    struct Handles;
    SdlScreen(std::unique_ptr<Handles> handles, std::shared_ptr<app::ScreenSurface> surface, int zoom);
    void Present(bool whole);

    std::unique_ptr<Handles> handles_;
    std::shared_ptr<app::ScreenSurface> surface_;
    int zoom_;
    int frames_ = 0;
    unsigned iconId_ = 0;
};

}  // namespace display
