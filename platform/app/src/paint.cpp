// Window and paint contexts on the screen: each draws only on the part of
// its window that shows (inside every ancestor, under no window above it),
// and a paint context only on the part that needs painting.
#include <functional>
#include <map>
#include <mutex>

#include "app/screen_surface.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"
#include "window_state.h"

namespace app {
namespace {

using platform::gdi::Region;
using platform::gdi::RegionOp;

platform::gdi::Rect ToGdi(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Guards only the slot, not the drawing. Callers get their own shared pointer, so a surface in use
// outlives its replacement by UseScreen.
std::mutex g_screenMutex;
std::shared_ptr<ScreenSurface>& ScreenSlot() {
    static std::shared_ptr<ScreenSurface> screen;
    return screen;
}

// Contexts handed out by GetDC and BeginPaint, until released.
std::mutex g_contextsMutex;
// Owns each context under its own address as the handle, so erasing an entry destroys the context.
std::map<HDC, std::unique_ptr<platform::gdi::DeviceContext>>& Contexts() {
    static std::map<HDC, std::unique_ptr<platform::gdi::DeviceContext>> contexts;
    return contexts;
}

// A window and the windows in it painted away from the screen (see
// PaintOffScreen), on this thread.
struct OffScreen {
    HWND root;
    HWND leftOut;
    // As large as the screen, so windows draw here at the same coordinates as on the screen.
    std::shared_ptr<platform::gdi::Bitmap> pixels;
};
// Points to a local of PaintOffScreen while that sends its paint messages, and is null otherwise.
// Being per thread, it leaves painting on other threads on the screen.
thread_local const OffScreen* t_offScreen = nullptr;

// The off-screen painting `record` belongs to, or null.
const OffScreen* OffScreenOfLocked(WindowTable& table, const WindowRecord& record) {
    if (!t_offScreen) return nullptr;
    // Walks from the window up through its ancestors. The left-out window is tested before the
    // root, so whatever lies in it counts as not belonging even though the root is further up.
    for (const WindowRecord* r = &record; r; r = table.Find(r->parent)) {
        if (r->hwnd == t_offScreen->leftOut) return nullptr;
        if (r->hwnd == t_offScreen->root) return t_offScreen;
    }
    return nullptr;
}

// The screen pixels of the window that show, under the table lock: inside
// every ancestor, under no window above it. Painted off the screen, only
// the windows in the painted one count, the one left out not.
Region VisibleRegionLocked(WindowTable& table, const WindowRecord& record, const OffScreen* offScreen = nullptr) {
    // For example, a window spanning 100 to 300 across in a parent spanning 50 to 250 keeps 100 to
    // 250; a sibling above it from 200 to 400 at the same height takes that down to 100 to 200.
    Region visible = Region::FromRect(ToGdi(ScreenRectLocked(table, record)));
    const auto subtractAbove = [&](const std::vector<HWND>& siblings, HWND self) {
        const auto at = std::find(siblings.begin(), siblings.end(), self);
        if (at == siblings.end()) return;
        // Sibling lists run from the lowest window to the highest, so only those after this one
        // can cover it.
        for (auto it = at + 1; it != siblings.end(); ++it) {
            const WindowRecord* above = table.Find(*it);
            if (above && (above->style & WS_VISIBLE) && !(offScreen && *it == offScreen->leftOut))
                visible = Region::Combine(visible, Region::FromRect(ToGdi(ScreenRectLocked(table, *above))), RegionOp::Diff);
        }
    };
    // The siblings of each ancestor count too, since they cover what lies inside it. Off the
    // screen the walk stops at the root, so neither its parent nor windows above it cut anything
    // away.
    for (const WindowRecord* r = &record; r && !(offScreen && r->hwnd == offScreen->root); r = table.Find(r->parent)) {
        if (const WindowRecord* parent = table.Find(r->parent)) {
            visible = Region::Combine(visible, Region::FromRect(ToGdi(ScreenRectLocked(table, *parent))), RegionOp::And);
            subtractAbove(parent->children, r->hwnd);
        } else {
            subtractAbove(table.TopLevel(), r->hwnd);
        }
    }
    return visible;
}

// `onlyClient` is relative to the window's top left corner; without it the whole visible part can
// be drawn on. An unknown window gives null.
HDC MakeContext(HWND hwnd, const std::optional<RECT>& onlyClient) {
    auto screen = Screen();
    auto& table = WindowTable::Get();
    std::unique_ptr<platform::gdi::DeviceContext> dc;
    {
        std::lock_guard guard(table.Mutex());
        const WindowRecord* r = table.Find(hwnd);
        if (!r) return nullptr;
        const RECT at = ScreenRectLocked(table, *r);
        const OffScreen* offScreen = OffScreenOfLocked(table, *r);
        Region visible = VisibleRegionLocked(table, *r, offScreen);
        // A window that is not visible still gets a context, with an empty region, so callers can
        // draw as usual without any effect.
        if (!VisibleLocked(table, *r)) visible = Region();
        if (onlyClient) {
            RECT part = *onlyClient;
            // The region is in screen coordinates: 10,10,50,40 in a window at 200,100 becomes
            // 210,110,250,140.
            part.left += at.left;
            part.right += at.left;
            part.top += at.top;
            part.bottom += at.top;
            visible = Region::Combine(visible, Region::FromRect(ToGdi(part)), RegionOp::And);
        }
        // The window's corner is the origin, so callers draw in window coordinates while the
        // clipping stays in screen ones.
        dc = platform::gdi::DeviceContext::CreateView(offScreen ? offScreen->pixels : screen->Pixels(),
                                                      {at.left, at.top}, visible);
    }
    if (!dc) return nullptr;
    const HDC handle = dc.get();
    // Taken only after the table lock is released, so the two are not nested here.
    std::lock_guard guard(g_contextsMutex);
    Contexts().emplace(handle, std::move(dc));
    return handle;
}

}  // namespace

// Takes no table lock itself, so the caller must hold it. Subtracting top-level windows is enough,
// as children show only inside them.
void PaintDesktopLocked(WindowTable& table, const RECT& screen) {
    Region uncovered = Region::FromRect(ToGdi(screen));
    for (HWND top : table.TopLevel()) {
        const WindowRecord* r = table.Find(top);
        if (r && (r->style & WS_VISIBLE))
            uncovered = Region::Combine(uncovered, Region::FromRect(ToGdi(ScreenRectLocked(table, *r))), RegionOp::Diff);
    }
    // Screen() locks its own mutex under the table lock here, so nothing holding that mutex may
    // wait for the table.
    if (auto dc = platform::gdi::DeviceContext::CreateView(Screen()->Pixels(), {0, 0}, uncovered))
        dc->FillSolidRect(ToGdi(screen), platform::gdi::kBlack);
}

ScreenSurface::ScreenSurface(int width, int height)
    : width_(width), height_(height), pixels_(platform::gdi::Bitmap::Create(width, height, 32)) {
    auto dc = platform::gdi::DeviceContext::CreateView(pixels_, {0, 0}, Region::FromRect({0, 0, width, height}));
    dc->FillSolidRect({0, 0, width, height}, platform::gdi::kBlack);
}

std::optional<RECT> ScreenSurface::TakeDamage() {
    const auto damage = pixels_->TakeDamage();
    if (!damage) return std::nullopt;
    return RECT{damage->left, damage->top, damage->right, damage->bottom};
}

// While dark, points inside read black and the pixels stay untouched; points outside get the
// bitmap's own answer, as when lit.
COLORREF ScreenSurface::PixelAt(int x, int y) const {
    if (dark_ && x >= 0 && y >= 0 && x < width_ && y < height_) return platform::gdi::kBlack;
    return pixels_->PixelAt(x, y);
}

bool ScreenSurface::WritePng(const std::filesystem::path& path) const {
    if (!dark_) return pixels_->WritePng(path);
    // Writes a black picture of the same size, so the real pixels are kept for when the screen is
    // lit again.
    const auto black = platform::gdi::Bitmap::Create(width_, height_, 32);
    if (!black) return false;
    auto dc = platform::gdi::DeviceContext::CreateView(black, {0, 0}, Region::FromRect({0, 0, width_, height_}));
    dc->FillSolidRect({0, 0, width_, height_}, platform::gdi::kBlack);
    return black->WritePng(path);
}

void ScreenSurface::SetDark(bool dark) {
    // The exchange tells whether the state really changed: setting dark twice adds damage once.
    // The damage is the whole surface, since every pixel may look different.
    if (dark_.exchange(dark) != dark) pixels_->AddDamage({0, 0, width_, height_});
}

std::shared_ptr<ScreenSurface> Screen() {
    std::lock_guard guard(g_screenMutex);
    auto& screen = ScreenSlot();
    // Made on first use, unless UseScreen has already put one in the slot.
    if (!screen) screen = std::make_shared<ScreenSurface>(kDefaultScreenWidth, kDefaultScreenHeight);
    return screen;
}

namespace {
// Per thread, so a watcher sees only paints begun on the thread that set it.
thread_local std::function<void(HWND)> t_paintWatcher;
}

void WatchPaints(std::function<void(HWND)> watcher) { t_paintWatcher = std::move(watcher); }

void UseScreen(std::shared_ptr<ScreenSurface> screen) {
    std::lock_guard guard(g_screenMutex);
    // A null pointer empties the slot, and the next Screen() call makes a default one.
    ScreenSlot() = std::move(screen);
}

}  // namespace app

using namespace app;

HDC GetDC(HWND hwnd) { return MakeContext(hwnd, std::nullopt); }

int ReleaseDC(HWND, HDC dc) {
    std::lock_guard guard(g_contextsMutex);
    // Destroys the context; a handle that is unknown or already released gives 0.
    return Contexts().erase(dc) ? 1 : 0;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    if (!paint) return nullptr;
    *paint = PAINTSTRUCT{};
    std::optional<RECT> invalid;
    bool erase = false;
    {
        auto& table = WindowTable::Get();
        std::lock_guard guard(table.Mutex());
        if (WindowRecord* r = table.Find(hwnd)) {
            invalid = r->invalid;
            erase = r->erase;
            // Cleared before the painting starts, so an area invalidated meanwhile is kept for
            // another paint instead of being wiped at the end.
            r->invalid.reset();
            r->erase = false;
            // This paint covers the children under it, and a child painted
            // on its own since the area went invalid would stay covered:
            // they paint again after it.
            if (invalid)
                for (HWND child : r->children)
                    if (WindowRecord* c = table.Find(child); c && (c->style & WS_VISIBLE)) {
                        // Child rectangles are relative to the parent: an invalid 0,0,100,80 is
                        // -30,-20,70,60 for a child at 30,20.
                        const RECT inChild{invalid->left - c->rect.left, invalid->top - c->rect.top,
                                           invalid->right - c->rect.left, invalid->bottom - c->rect.top};
                        InvalidateLocked(table, *c, &inChild, true);
                    }
        }
    }
    // Called with the table lock released, so the watcher can use the table. Paints off the screen
    // are not reported.
    if (t_paintWatcher && !t_offScreen) t_paintWatcher(hwnd);
    paint->rcPaint = invalid.value_or(RECT{});
    // With nothing invalid the context is limited to an empty rectangle, rather than opened to the
    // whole window.
    paint->hdc = MakeContext(hwnd, invalid.value_or(RECT{}));
    // The window erases through the clipped paint context before the caller draws. An answer of 0
    // sets fErase, which leaves the erasing to the caller.
    if (paint->hdc && erase) paint->fErase = !SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0);
    return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (paint && paint->hdc) ReleaseDC(hwnd, paint->hdc);
    return TRUE;
}

namespace app {

std::shared_ptr<platform::gdi::Bitmap> PaintOffScreen(HWND root, HWND leftOut) {
    const auto screen = Screen();
    auto pixels = platform::gdi::Bitmap::Create(screen->Width(), screen->Height(), 32);
    // There is one off-screen painting per thread at a time; a nested call gives null.
    if (!pixels || t_offScreen) return nullptr;
    // The windows to paint, parents before what lies in them, lower ones
    // first, with what waits to be painted on the screen.
    struct Window {
        HWND hwnd;
        std::optional<RECT> invalid;
        bool erase;
    };
    std::vector<Window> windows;
    auto& table = WindowTable::Get();
    {
        std::lock_guard guard(table.Mutex());
        const std::function<void(HWND)> collect = [&](HWND hwnd) {
            const WindowRecord* r = table.Find(hwnd);
            // A skipped window takes its children with it. Windows of other threads are skipped
            // because t_offScreen is not set there.
            if (!r || hwnd == leftOut || !(r->style & WS_VISIBLE) || r->thread != GetCurrentThreadId()) return;
            // Handles and copies are kept, not record pointers, because a window may be gone by
            // the time its turn comes.
            windows.push_back({hwnd, r->invalid, r->erase});
            for (HWND child : r->children) collect(child);
        };
        collect(root);
    }
    const OffScreen offScreen{root, leftOut, pixels};
    t_offScreen = &offScreen;
    for (const Window& window : windows) {
        {
            // Held only to mark the window; BeginPaint takes the same lock while the message is
            // handled.
            std::lock_guard guard(table.Mutex());
            WindowRecord* r = table.Find(window.hwnd);
            if (!r) continue;
            // The whole window in its own coordinates: one at 40,30,240,130 gets 0,0,200,100.
            r->invalid = RECT{0, 0, r->rect.right - r->rect.left, r->rect.bottom - r->rect.top};
            r->erase = true;
        }
        SendMessage(window.hwnd, WM_PAINT, 0, 0);
    }
    // Must be cleared before `offScreen` goes out of scope, and so that later contexts draw on the
    // screen again.
    t_offScreen = nullptr;
    // What waited to be painted on the screen still waits.
    std::lock_guard guard(table.Mutex());
    for (const Window& window : windows)
        if (WindowRecord* r = table.Find(window.hwnd)) {
            // Overwrites both what BeginPaint cleared and what the painting of a parent marked
            // invalid.
            r->invalid = window.invalid;
            r->erase = window.erase;
        }
    return pixels;
}

}  // namespace app
