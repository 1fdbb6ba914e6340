#pragma once
// The screen's pixels: one colour bitmap that every window and paint
// context draws into, clipped to the part of its window that shows. A
// display back end presents what was drawn since it last looked.
//
// While the printer sleeps the screen is dark: it shows black (PixelAt,
// WritePng and the back ends say so), windows still draw into the pixels,
// and what they drew shows again once the screen is lit.
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/win_types.h"

namespace platform::gdi {
class Bitmap;
}

namespace app {

constexpr int kDefaultScreenWidth = 800;
constexpr int kDefaultScreenHeight = 480;

class ScreenSurface {
public:
    ScreenSurface(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::shared_ptr<platform::gdi::Bitmap>& Pixels() const { return pixels_; }
    // What was drawn since the last call; the whole screen after it went
    // dark or was lit again.
    std::optional<RECT> TakeDamage();
    // What the screen shows.
    COLORREF PixelAt(int x, int y) const;
    bool WritePng(const std::filesystem::path& path) const;

    bool Dark() const { return dark_; }
    void SetDark(bool dark);

private:
    int width_;
    int height_;
    std::shared_ptr<platform::gdi::Bitmap> pixels_;
    std::atomic<bool> dark_{false};
};

// The process's screen, made at the default size on first use.
std::shared_ptr<ScreenSurface> Screen();
// Installs a screen (another size); before any window is drawn.
void UseScreen(std::shared_ptr<ScreenSurface> screen);

}  // namespace app
