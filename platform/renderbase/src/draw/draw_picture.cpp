/*
 * Loads label pictures from disk through a small in-process store and paints them into a box on
 * the device. A path is first mapped to the file that is really read, then the store is asked, and
 * the disk is decoded only when the file's time or size has changed. Loading reports failure as a
 * null picture, which drawing accepts and turns into an empty frame, so callers can pass the
 * result straight on.
 */
#include "renderbase/draw_picture.h"

#include <cstring>
#include <map>
#include <mutex>
#include <system_error>

#include "paint_turned.h"
#include "platform/debug_output.h"
#include "platform/gdi/picture.h"
#include "renderbase/draw_marks.h"

namespace renderbase::draw {

namespace gdi = platform::gdi;
namespace fs = std::filesystem;

namespace {

// Pictures kept at most; the oldest reading goes first.
constexpr std::size_t kKeptPictures = 32;
// Lightness (0..255 per channel, summed) at or above which a mono pixel is white.
constexpr int kMonoThreshold = 3 * 128;

struct Kept {
    fs::file_time_type written;
    std::uintmax_t size = 0;
    // Set from the store's counter when the file is decoded and not renewed by a hit, so eviction
    // goes by age of reading, not by last use.
    std::uint64_t readAt = 0;
    std::shared_ptr<gdi::Bitmap> picture;
};

struct PictureStore {
    std::mutex lock;
    std::map<fs::path, Kept> kept;
    std::uint64_t readings = 0;
};

PictureStore& Store() {
    static PictureStore store;
    return store;
}

bool HasExtension(const fs::path& file, const char* extension) {
    std::string e = file.extension().string();
    for (char& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
    return e == extension;
}

// The picture with every pixel black or white by its lightness.
std::shared_ptr<gdi::Bitmap> Mono(const gdi::Bitmap& picture) {
    auto mono = gdi::Bitmap::Create(picture.Width(), picture.Height(), 32);
    if (!mono) return nullptr;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const gdi::ColourRef c = picture.PixelAt(x, y);
            // The sum runs from 0 to 765: 200 + 100 + 84 = 384 just turns white, 383 turns black.
            const int light = gdi::RedOf(c) + gdi::GreenOf(c) + gdi::BlueOf(c);
            mono->SetPixel(x, y, light >= kMonoThreshold ? gdi::kWhite : gdi::kBlack);
        }
    return mono;
}

}  // namespace

// A .wmf in any letter case is read from the .png of the same name beside it; other paths pass
// unchanged.
fs::path PictureSource(const fs::path& file) {
    if (!HasExtension(file, ".wmf")) return file;
    fs::path rendition = file;
    rendition.replace_extension(".png");
    return rendition;
}

std::shared_ptr<gdi::Bitmap> LoadLabelPicture(const fs::path& file, std::string* error) {
    const fs::path source = PictureSource(file);
    std::error_code ec;
    const auto written = fs::last_write_time(source, ec);
    // Skipped when the time could not be read, so that ec still holds the first failure.
    const auto size = ec ? 0 : fs::file_size(source, ec);
    if (ec) {
        const std::string why = source.string() + ": " + ec.message();
        platform::DebugOutputOnce("label picture " + why + "; it shows as an empty frame\n");
        if (error) *error = why;
        return nullptr;
    }
    PictureStore& store = Store();
    // Held through the decoding too, so two threads never decode the same file at once, but others
    // wait meanwhile.
    std::lock_guard guard(store.lock);
    auto found = store.kept.find(source);
    if (found != store.kept.end() && found->second.written == written && found->second.size == size)
        return found->second.picture;
    std::string why;
    auto picture = gdi::LoadPicture(source, &why);
    if (!picture) {
        // Drawn as an empty frame on every redraw; said once.
        platform::DebugOutputOnce("label picture " + why + "; it shows as an empty frame\n");
        if (error) *error = why;
        return nullptr;
    }
    // A changed file overwrites its own entry, so only a new path pushes another out.
    if (store.kept.size() >= kKeptPictures && found == store.kept.end()) {
        auto oldest = store.kept.begin();
        for (auto it = store.kept.begin(); it != store.kept.end(); ++it)
            if (it->second.readAt < oldest->second.readAt) oldest = it;
        store.kept.erase(oldest);
    }
    store.kept[source] = {written, size, ++store.readings, picture};
    return picture;
}

void DrawPicture(gdi::DeviceContext& dc, const gdi::Bitmap* picture, const DeviceBox& box, bool mono) {
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) {
        DrawEmptyFrame(dc, box);
        return;
    }
    // Declared outside the branch because picture may point into it until the painting is done.
    std::shared_ptr<gdi::Bitmap> monoCopy;
    if (mono) {
        monoCopy = Mono(*picture);
        if (monoCopy) picture = monoCopy.get();
    }
    PaintTurned(dc, *picture, box, box.width, box.height, mono ? Sampling::Nearest : Sampling::Smooth,
                Blend::Replace);
}

}  // namespace renderbase::draw
