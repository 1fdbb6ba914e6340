#include "hostlayer/resource_image.h"

#include "app/module_chain.h"
#include "platform/device_root.h"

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
