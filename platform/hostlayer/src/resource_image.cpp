#include "hostlayer/resource_image.h"

#include <array>
#include <fstream>

#include "app/module_chain.h"
#include "platform/device_root.h"

namespace {

// The depth a picture file keeps its pixels at, from its header: a BMP's
// bit count, a PNG's bit depth times its channels; 0 for other files.
int FileBitsPerPixel(const CString& devicePath) {
    std::ifstream in(platform::ResolveDevicePath(app::ToUtf8(devicePath.Str())), std::ios::binary);
    std::array<unsigned char, 30> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return 0;
    if (head[0] == 'B' && head[1] == 'M') return head[28] | (head[29] << 8);
    if (head[1] == 'P' && head[2] == 'N' && head[3] == 'G') {
        const int depth = head[24];
        switch (head[25]) {  // the colour type
        case 0: case 3: return depth;  // grey, palette
        case 2: return depth * 3;      // RGB
        case 4: return depth * 2;      // grey and alpha
        case 6: return depth * 4;      // RGBA
        default: return 0;
        }
    }
    return 0;
}

}  // namespace

CResourceImage::CResourceImage(UINT id, bool transparent, int bitsPerPixel)
    : transparent_(transparent), bitsPerPixel_(bitsPerPixel) {
    // Resources lie in the program folder under the device root.
    if (const auto file = app::Modules().FindImage(id)) {
        const auto relative = file->lexically_relative(platform::DeviceRoot());
        if (!relative.empty() && *relative.begin() != "..") Load(CString(app::Utf8ToUtf16("/" + relative.string())));
    }
    display_ = CSize(GetWidth(), GetHeight());
}

CResourceImage::CResourceImage(const CString& path, int bitsPerPixel, int width, int height)
    : bitsPerPixel_(bitsPerPixel) {
    Load(path);
    if (!image_.IsNull()) {
        try {
            if (const int own = FileBitsPerPixel(path)) bitsPerPixel_ = own;
        } catch (const std::exception&) {
        }
    }
    display_ = CSize(width > 0 ? width : GetWidth(), height > 0 ? height : GetHeight());
}

void CResourceImage::Load(const CString& devicePath) {
    try {
        if (image_.Load(devicePath) != S_OK) image_.Destroy();
    } catch (const std::exception&) {
        image_.Destroy();  // a path that would leave the device
    }
}

int CResourceImage::GetWidth() const { return image_.IsNull() ? 0 : image_.GetWidth(); }
int CResourceImage::GetHeight() const { return image_.IsNull() ? 0 : image_.GetHeight(); }
int CResourceImage::GetBitsPerPixel() const { return image_.IsNull() ? 0 : bitsPerPixel_; }
CSize CResourceImage::GetDisplaySize() const { return display_; }

BOOL CResourceImage::Draw(HDC dc, const RECT& destination) const {
    return image_.IsNull() ? FALSE : image_.Draw(dc, destination);
}
