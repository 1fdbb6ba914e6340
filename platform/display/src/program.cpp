// Choosing the screen at a program's start.
#include "display/program.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/cwin_app.h"
#include "display/headless_screen.h"
#include "display/sdl_screen.h"

namespace display {

// Cuts at the first colon only, so a script path may hold more of them: "headless:a:b" gives the
// script "a:b". On failure error is set and nothing is returned; on success error is left as it
// was.
std::optional<DisplaySetting> ParseDisplaySetting(std::string_view value, std::string& error) {
    DisplaySetting setting;
    const auto colon = value.find(':');
    const std::string_view kind = value.substr(0, colon);
    const std::string_view rest = colon == std::string_view::npos ? std::string_view() : value.substr(colon + 1);
    if (kind == "window") {
        setting.kind = DisplaySetting::Kind::Window;
        // Plain "window" keeps the zoom a DisplaySetting starts with. "window:" does come in here,
        // with no digits to read, and is refused.
        if (colon != std::string_view::npos) {
            const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), setting.zoom);
            // The check of end refuses trailing characters: "2x" reads as 2 but stops at the x.
            if (ec != std::errc() || end != rest.data() + rest.size() || setting.zoom < 1 || setting.zoom > 8) {
                error = "the zoom of \"window:ZOOM\" is a whole number from 1 to 8";
                return std::nullopt;
            }
        }
        return setting;
    }
    if (kind == "headless") {
        setting.kind = DisplaySetting::Kind::Headless;
        // Empty for both "headless" and "headless:", which RunProgram takes as having no script.
        setting.script = std::string(rest);
        return setting;
    }
    error = "expected window, window:ZOOM, headless or headless:SCRIPT, not \"" + std::string(value) + "\"";
    return std::nullopt;
}

std::optional<DisplaySetting> DisplaySettingFromEnvironment(std::string& error) {
    // A variable set to nothing counts as not set.
    if (const char* value = std::getenv(kDisplayVariable); value && *value) return ParseDisplaySetting(value, error);
    DisplaySetting setting;
    const bool server = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    setting.kind = server ? DisplaySetting::Kind::Window : DisplaySetting::Kind::Headless;
    return setting;
}

int RunProgram(int argc, char** argv) {
    std::string error;
    const auto setting = DisplaySettingFromEnvironment(error);
    if (!setting) {
        std::fprintf(stderr, "%s: %s\n", kDisplayVariable, error.c_str());
        return 2;
    }
    if (setting->kind == DisplaySetting::Kind::Window) {
        // The screen has to outlive AfxWinMain: its destructor takes away the queue's hooks and
        // the shared drawing surface.
        auto screen = SdlScreen::Open(app::kDefaultScreenWidth, app::kDefaultScreenHeight, setting->zoom);
        if (!screen) return 2;
        return AfxWinMain(argc, argv);
    }
    HeadlessScreen screen;
    std::vector<ScriptProblem> problems;
    std::vector<ScriptStep> steps;
    if (!setting->script.empty()) {
        std::ifstream in(setting->script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot read the script %s\n", kDisplayVariable, setting->script.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        steps = ParseScript(text.str(), setting->script.string(), problems);
    }
    // Lines that could not be parsed are already left out of the steps; the program still runs
    // with the rest, and the problems are printed after it ends.
    screen.Attach(std::move(steps), setting->script.parent_path());
    const int code = AfxWinMain(argc, argv);
    for (const auto& problem : problems) std::fprintf(stderr, "%s\n", problem.ToString().c_str());
    for (const auto& failure : screen.Failures()) std::fprintf(stderr, "%s\n", failure.c_str());
    // Any script problem or failed step replaces the program's own code by 3, while 2 means that
    // it never started.
    return problems.empty() && screen.Failures().empty() ? code : 3;
}

}  // namespace display
