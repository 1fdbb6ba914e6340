#include "pictures.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "app/module_chain.h"
#include "platform/device_root.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/picture.h"

namespace widgetset {

using platform::gdi::DeviceContext;
using platform::gdi::RasterOp;

class Picture {
public:
    explicit Picture(std::unique_ptr<DeviceContext> image) : image_(std::move(image)) {}
    const DeviceContext& Image() const { return *image_; }
    CSize Size() const {
        const auto s = image_->SurfaceSize();
        return CSize(s.cx, s.cy);
    }
    // The mask (white where the picture shows the transparent colour, black
    // elsewhere) and the picture with those pixels black, so that AND with
    // the mask and then OR with the picture leaves the background there.
    std::pair<const DeviceContext*, const DeviceContext*> Keyed(COLORREF transparent) {
        std::lock_guard lock(mutex_);
        auto& keyed = keyed_[transparent];
        if (!keyed.first) {
            const CSize size = Size();
            keyed.first = DeviceContext::CreateImage(size.cx, size.cy);
            keyed.second = DeviceContext::CreateImage(size.cx, size.cy);
            for (int y = 0; y < size.cy; ++y) {
                for (int x = 0; x < size.cx; ++x) {
                    const COLORREF c = image_->GetPixel(x, y);
                    const bool clear = c == transparent;
                    keyed.first->SetPixel(x, y, clear ? platform::gdi::kWhite : platform::gdi::kBlack);
                    keyed.second->SetPixel(x, y, clear ? platform::gdi::kBlack : c);
                }
            }
        }
        return {keyed.first.get(), keyed.second.get()};
    }

private:
    std::unique_ptr<DeviceContext> image_;
    std::mutex mutex_;
    std::map<COLORREF, std::pair<std::unique_ptr<DeviceContext>, std::unique_ptr<DeviceContext>>> keyed_;
};

namespace {

// PNG (its transparent parts over white) and the other kinds (the label
// types' JPEG buttons, BMP) through the drawing layer's reader; the picture
// is drawn from a memory context holding its bitmap.
std::shared_ptr<Picture> ReadPicture(const std::filesystem::path& path, std::string& why) {
    std::shared_ptr<platform::gdi::Bitmap> bitmap = platform::gdi::LoadPicture(path, &why);
    if (!bitmap) return nullptr;
    auto image = DeviceContext::CreateMemory(nullptr);
    image->SelectBitmap(std::move(bitmap));
    return std::make_shared<Picture>(std::move(image));
}

std::mutex g_mutex;
std::map<std::filesystem::path, std::shared_ptr<Picture>> g_pictures;

// The picture of a file, read once: a file that cannot be read is not tried
// again (and `why` is then left empty).
std::shared_ptr<Picture> Cached(const std::filesystem::path& path, std::string& why) {
    std::lock_guard lock(g_mutex);
    auto found = g_pictures.find(path);
    if (found != g_pictures.end()) return found->second;
    auto picture = ReadPicture(path, why);
    g_pictures.emplace(path, picture);
    return picture;
}

// The file a path names.
std::optional<std::filesystem::path> PathOf(const ImageSource& source) {
    if (const CString* path = std::get_if<CString>(&source)) {
        if (path->IsEmpty()) return std::nullopt;
        // A host file as it is; otherwise a file of the device, such as a
        // label type's button picture.
        const std::string text = app::ToUtf8(path->GetString());
        std::error_code error;
        if (std::filesystem::exists(text, error)) return std::filesystem::path(text);
        try {
            return platform::ToHostPath(text);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<Picture> LoadPicture(const ImageSource& source) {
    // A resource's picture that cannot be read gives way to the next
    // module's (a language library's to the program's own).
    if (const UINT* id = std::get_if<UINT>(&source)) return app::LoadResourcePicture(*id, Cached);
    const auto path = PathOf(source);
    std::string why;
    return path ? Cached(*path, why) : nullptr;
}

CSize PictureSize(const Picture& picture) { return picture.Size(); }

COLORREF PicturePixel(const Picture& picture, int x, int y) { return picture.Image().GetPixel(x, y); }

void DrawPicture(HDC dc, const Picture& picture, int x, int y, const CRect& clip, std::optional<COLORREF> transparent) {
    CRect target(x, y, x + picture.Size().cx, y + picture.Size().cy);
    CRect visible;
    if (!dc || !visible.IntersectRect(&target, &clip)) return;
    const int sx = visible.left - x;
    const int sy = visible.top - y;
    if (!transparent) {
        dc->BitBlt(visible.left, visible.top, visible.Width(), visible.Height(), picture.Image(), sx, sy,
                   RasterOp::SrcCopy);
        return;
    }
    auto [mask, image] = const_cast<Picture&>(picture).Keyed(*transparent);
    dc->BitBlt(visible.left, visible.top, visible.Width(), visible.Height(), *mask, sx, sy, RasterOp::SrcAnd);
    dc->BitBlt(visible.left, visible.top, visible.Width(), visible.Height(), *image, sx, sy, RasterOp::SrcPaint);
}

void ForgetPictures() {
    std::lock_guard lock(g_mutex);
    g_pictures.clear();
}

}  // namespace widgetset
