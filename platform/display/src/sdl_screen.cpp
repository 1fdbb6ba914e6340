// The SDL window back end.
#include "display/sdl_screen.h"

#include <SDL.h>
#include <cairo.h>

#include <cstdio>

#include "app/cstring.h"
#include "app/cwait_cursor.h"
#include "app/cwin_app.h"
#include "app/cwnd.h"
#include "app/message_queue.h"
#include "app/messages.h"
#include "app/module_chain.h"
#include "app/processes.h"
#include "app/window_api.h"
#include "platform/gdi/objects.h"

namespace display {
namespace {

// How long a wait for messages lasts at most, so window events are read.
constexpr std::int64_t kPollMs = 10;

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct CursorDeleter {
    void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};

UINT VirtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return UINT('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return UINT('0' + (key - SDLK_0));
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    default: return 0;
    }
}

// Keys whose character comes as text input of its own.
bool HasText(SDL_Keycode key) { return (key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9) || key == SDLK_SPACE; }

// The window's icon from a program's icon resource (a PNG); false when it
// cannot be read.
bool SetWindowIcon(SDL_Window* window, UINT id) {
    const auto file = app::Modules().FindImage(id);
    if (!file) return false;
    cairo_surface_t* image = cairo_image_surface_create_from_png(file->string().c_str());
    bool set = false;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(image);
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            cairo_image_surface_get_data(image), cairo_image_surface_get_width(image),
            cairo_image_surface_get_height(image), 32, cairo_image_surface_get_stride(image),
            SDL_PIXELFORMAT_ARGB8888);
        if (icon) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
            set = true;
        }
    }
    cairo_surface_destroy(image);
    return set;
}

}  // namespace

struct SdlScreen::Handles {
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture;
    std::unique_ptr<SDL_Cursor, CursorDeleter> arrow;
    std::unique_ptr<SDL_Cursor, CursorDeleter> hourglass;
    bool waitShown = false;
    HICON icon = nullptr;  // the main window's icon last looked at
    ~Handles() {
        texture.reset();
        renderer.reset();
        window.reset();
        arrow.reset();
        hourglass.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<SdlScreen> SdlScreen::Open(int width, int height, int zoom) {
    zoom = std::max(1, zoom);
    // A stop signal (Ctrl-C, the launcher's stop) ends the program as it
    // ends one without a window, at once: made into a close of the window
    // it would wait for a person to answer the questions closing asks.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "display: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    auto handles = std::make_unique<Handles>();
    // Made hidden and shown once the renderer exists: making the renderer
    // can replace the window by a new one (SDL moves the drawing onto an
    // OpenGL window of its own). Shown before that, the first window would
    // vanish for a moment, losing a close asked of it meanwhile, and one
    // watching it (a test, a window manager) would take the program for
    // ended.
    handles->window.reset(SDL_CreateWindow("Label printer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           width * zoom, height * zoom, SDL_WINDOW_HIDDEN));
    if (handles->window)
        handles->renderer.reset(SDL_CreateRenderer(handles->window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (handles->renderer)
        handles->texture.reset(SDL_CreateTexture(handles->renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!handles->texture) {
        std::fprintf(stderr, "display: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    handles->arrow.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    handles->hourglass.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT));
    SDL_ShowWindow(handles->window.get());
    SDL_StartTextInput();
    auto surface = std::make_shared<app::ScreenSurface>(width, height);
    app::UseScreen(surface);
    auto screen = std::unique_ptr<SdlScreen>(new SdlScreen(std::move(handles), surface, zoom));
    auto& queue = app::ThisThreadQueue();
    queue.SetWaitLimit(kPollMs);
    SdlScreen* raw = screen.get();
    queue.SetIdleHook([raw] { return raw->Poll(); });
    queue.SetBusyHook([raw] { return raw->Poll(); });
    app::SetScreenHandover([raw](bool away) { raw->HandOver(away); });
    raw->Present(true);
    return screen;
}

SdlScreen::SdlScreen(std::unique_ptr<Handles> handles, std::shared_ptr<app::ScreenSurface> surface, int zoom)
    : handles_(std::move(handles)), surface_(std::move(surface)), zoom_(zoom) {}

SdlScreen::~SdlScreen() {
    app::SetScreenHandover(nullptr);
    if (auto* queue = app::ThisThreadQueueIfAny()) {
        queue->SetIdleHook(nullptr);
        queue->SetBusyHook(nullptr);
        queue->SetWaitLimit(std::nullopt);
    }
    app::UseScreen(nullptr);
}

bool SdlScreen::Poll() {
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        any = true;
        switch (event.type) {
        case SDL_QUIT:
            // Closing the window ends the program as it ends itself (the
            // main window asks its questions first).
            if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
                main->PostMessage(WM_CLOSE);
            else
                PostQuitMessage(0);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            app::InjectPointer(event.type == SDL_MOUSEBUTTONDOWN ? WM_LBUTTONDOWN : WM_LBUTTONUP,
                               POINT{event.button.x / zoom_, event.button.y / zoom_});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.state & SDL_BUTTON_LMASK)
                app::InjectPointer(WM_MOUSEMOVE, POINT{event.motion.x / zoom_, event.motion.y / zoom_});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const UINT vk = VirtualKeyOf(event.key.keysym.sym))
                app::InjectKey(vk, event.type == SDL_KEYDOWN, HasText(event.key.keysym.sym));
            break;
        case SDL_TEXTINPUT: app::InjectText(app::Utf8ToUtf16(event.text.text)); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Present(true);
            break;
        default: break;
        }
    }
    // The main window's big icon (WM_SETICON) is the window's on the desktop.
    HICON icon = nullptr;
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        icon = reinterpret_cast<HICON>(main->SendMessage(WM_GETICON, ICON_BIG, 0));
    if (icon != handles_->icon) {
        handles_->icon = icon;
        const UINT id = app::IconResourceId(icon);
        if (id != 0 && SetWindowIcon(handles_->window.get(), id)) iconId_ = id;
    }
    const bool wait = app::WaitCursorDepth() > 0;
    if (wait != handles_->waitShown) {
        handles_->waitShown = wait;
        SDL_SetCursor(wait ? handles_->hourglass.get() : handles_->arrow.get());
    }
    Present(false);
    return any;
}

void SdlScreen::HandOver(bool away) {
    SDL_Window* window = handles_->window.get();
    if (away) {
        SDL_HideWindow(window);
        return;
    }
    // Presses made on the other program's window are not this one's.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    Present(true);
}

void SdlScreen::Present(bool whole) {
    const auto damage = surface_->TakeDamage();
    if (!damage && !whole) return;
    if (surface_->Dark()) {
        SDL_SetRenderDrawColor(handles_->renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(handles_->renderer.get());
        SDL_RenderPresent(handles_->renderer.get());
        ++frames_;
        return;
    }
    cairo_surface_t* pixels = surface_->Pixels()->Surface();
    cairo_surface_flush(pixels);
    const int stride = cairo_image_surface_get_stride(pixels);
    const unsigned char* data = cairo_image_surface_get_data(pixels);
    // The cairo image and the texture share their layout (32-bit xRGB).
    SDL_UpdateTexture(handles_->texture.get(), nullptr, data, stride);
    SDL_RenderClear(handles_->renderer.get());
    SDL_RenderCopy(handles_->renderer.get(), handles_->texture.get(), nullptr, nullptr);
    SDL_RenderPresent(handles_->renderer.get());
    ++frames_;
}

}  // namespace display
