#pragma once
// The whole printer run by its launcher under a private device root (from
// the shared test support), what it printed, and what a stopped printer
// must leave behind.
#include <cairo.h>
#include <signal.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>
#include <set>

#include "framework/settings_file.h"
#include "hostlayer/ini_document.h"
#include "launcher/qpx_sample.h"
#include "platform/whole_file.h"
#include "printer_test_support/spooler_test_support.h"
#include "spooler/job_metadata.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/launched_printer.h"
#include "testsupport/socket_client.h"
#include "testsupport/temp_folder.h"

namespace wholeprinter {

namespace fs = std::filesystem;
using testsupport::BinDir;
using testsupport::ChildProcess;
using testsupport::LaunchedPrinter;
using testsupport::SendOverTcp;
using testsupport::TempFolder;
using testsupport::WaitUntil;

// True when the process is gone for good (ended and reaped).
inline bool ProcessGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// The pid of the n-th start of a program (from 1) once the launcher said it;
// 0 when it did not.
inline pid_t NthStart(ChildProcess& launcher, const std::string& name, std::size_t n) {
    const std::string started = "printer-launcher: started " + name + " (pid ";
    pid_t pid = 0;
    WaitUntil([&] {
        const std::string output = launcher.Output();
        std::size_t at = std::string::npos;
        for (std::size_t seen = 0; seen < n; ++seen) {
            at = output.find(started, at == std::string::npos ? 0 : at + 1);
            if (at == std::string::npos) return false;
        }
        pid = static_cast<pid_t>(std::stol(output.substr(at + started.size())));
        return true;
    });
    return pid;
}

// The folders directly inside a folder.
inline std::vector<fs::path> Folders(const fs::path& folder) {
    std::vector<fs::path> folders;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_directory()) folders.push_back(entry.path());
    return folders;
}

// The first page of the first job printed under the root, once there is
// one; empty when none came.
inline fs::path FirstPrintedPage(const fs::path& root) {
    fs::path picture;
    WaitUntil([&] {
        for (const auto& folder : Folders(root / "Printed"))
            if (fs::exists(folder / "0.png")) picture = folder / "0.png";
        return !picture.empty();
    });
    return picture;
}

// A printed page as dots: each pixel painted on white, dark counts as a dot.
struct PrintedPage {
    int width = 0;
    int height = 0;
    std::vector<bool> dots;
    bool Dot(int x, int y) const { return dots[static_cast<std::size_t>(y) * width + x]; }
};

inline std::optional<PrintedPage> ReadPng(const fs::path& file) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return std::nullopt;
    }
    PrintedPage page;
    page.width = cairo_image_surface_get_width(png);
    page.height = cairo_image_surface_get_height(png);
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.width, page.height);
    cairo_t* cr = cairo_create(canvas);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(canvas);
    const unsigned char* data = cairo_image_surface_get_data(canvas);
    const int stride = cairo_image_surface_get_stride(canvas);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, data + y * stride + x * 4, 4);
            const int luminance = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
            page.dots.push_back(luminance < 3 * 128);
        }
    cairo_surface_destroy(canvas);
    cairo_surface_destroy(png);
    return page;
}

// Whether the printed page shows exactly the dots of the QPX page (the
// printed page may be wider, blank beyond the rows' width).
inline bool ShowsPage(const PrintedPage& printed, const qpxsample::Page& sent, std::string& why) {
    if (printed.height != static_cast<int>(sent.rows.size())) {
        why = "height " + std::to_string(printed.height) + " for " + std::to_string(sent.rows.size()) + " rows";
        return false;
    }
    for (int y = 0; y < printed.height; ++y)
        for (int x = 0; x < printed.width; ++x)
            if (printed.Dot(x, y) != qpxsample::DotAt(sent, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y))) {
                why = "dot " + std::to_string(x) + "," + std::to_string(y) + " differs";
                return false;
            }
    return true;
}

// What a stopped printer must not leave: half-written files of any of its
// programs, settings files whose check sum fails, a printer state file,
// pictures or metadata that cannot be read.
inline std::vector<std::string> HalfWrittenFiles(const fs::path& root) {
    std::vector<std::string> bad;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        const std::string text = path.string();
        auto endsWith = [&](const std::string& tail) {
            return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
        };
        if (endsWith(".tmp") || endsWith(".new") || endsWith(".part") || endsWith("_") ||
            name == spooler::kMetaDataScratchName) {
            bad.push_back(text + " (left half-written)");
        } else if (path == root / "printer.ini") {
            // The printer state file (the engine counts into it) is a plain
            // ini file, not a property settings file.
            hostlayer::IniDocument ini;
            if (!ini.Load(path) || !ini.UnreadableLines().empty()) bad.push_back(text + " (printer state cannot be read)");
        } else if (endsWith(".ini")) {
            std::string bytes;
            SettingsLines lines;
            if (!platform::ReadWholeFile(path, bytes) || (bytes.size() > 2 && ParseSettingsBytes(bytes, lines) != 1))
                bad.push_back(text + " (settings file does not check)");
        } else if (endsWith(".png")) {
            if (!ReadPng(path)) bad.push_back(text + " (picture cannot be read)");
        } else if (name == "MetaData") {
            if (!spooler_test::ReadFrameFile(path)) bad.push_back(text + " (metadata cannot be read)");
        }
    }
    return bad;
}

}  // namespace wholeprinter
