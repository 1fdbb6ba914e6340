// Thumbnails and picture files of the choosers.
#include "oveditor/rb_support.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/cdc.h"
#include "app/cimage.h"
#include "hostlayer/ce_file.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "platform/device_root.h"
#include "renderbase/vinterface.h"

namespace {

constexpr int kThumbnailBitsPerPixel = 16;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kThumbnailGrey = 0xAAAAAA;
constexpr COLORREF kLabelFrameColour = 0xC0C0C0;
constexpr COLORREF kLabelShadowColour = 0xAAAAAA;
constexpr int kTempLabelMode = 4;

// Lends the image's context as a CDC for the length of one drawing.
class ImageDC {
public:
    // The image must outlive this object, which holds a reference to it and gives the context back
    // in its destructor.
    explicit ImageDC(const CImage& image) : image_(image), dc_(CDC::FromHandle(image.GetDC())) {}
    ~ImageDC() { image_.ReleaseDC(); }
    // A copy would release the same context a second time.
    ImageDC(const ImageDC&) = delete;
    ImageDC& operator=(const ImageDC&) = delete;
    CDC* operator->() const { return dc_; }
    CDC* get() const { return dc_; }

private:
    const CImage& image_;
    CDC* dc_;
};

bool RecreateImage(CImage& image, int width, int height) {
    // CImage::Create expects an image without a bitmap, so the old one is dropped first. If Create
    // fails, the old picture is gone as well.
    image.Destroy();
    return image.Create(width, height, kThumbnailBitsPerPixel) != FALSE;
}

bool EndsWithNoCase(const CString& text, const char16_t* ending) {
    const CString tail(ending);
    // The text must be longer than the ending, so a bare ".bmp" does not count.
    return text.GetLength() > tail.GetLength() && text.Right(tail.GetLength()).CompareNoCase(tail) == 0;
}

// The picture's place in a width x height box: its aspect ratio kept,
// filling the longer side and centred along the other.
CRect FittedPictureRect(const CSize& natural, const CSize& box) {
    // A 200 x 100 picture in a 64 x 64 box gets height 32 and top 16, hence (0,16,64,48).
    if (natural.cy < natural.cx) {
        const int height = int(double(box.cx) / natural.cx * natural.cy);
        const int top = (box.cy - height) / 2;
        return CRect(0, top, box.cx, top + height);
    }
    // Square pictures come here too and fill a square box. A height of 0 takes the full box width
    // instead of dividing by zero.
    const int width = natural.cy > 0 ? int(double(box.cy) / natural.cy * natural.cx) : box.cx;
    const int left = (box.cx - width) / 2;
    return CRect(left, 0, left + width, box.cy);
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    // Lowest byte first: 54 in four bytes is written as 54, 0, 0, 0.
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// One bitmap row in the file's layout, without its padding.
void PutPixelRow(std::vector<std::uint8_t>& out, const CImage& image, int y) {
    const int bits = image.GetBPP();
    for (int x = 0; x < image.GetWidth(); ++x) {
        const COLORREF colour = image.GetPixel(x, y);
        const unsigned r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
        // The low three bits of each channel are dropped: red 255, green 128, blue 0 become 31, 16
        // and 0, packed as 0x7E00.
        if (bits == 16) {
            // An uncompressed 16-bit bitmap means five bits per channel.
            PutLittleEndian(out, ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3), 2);
        } else {
            // Bitmap files store blue first, then green and red; a 32-bit pixel has a fourth byte,
            // written as 0.
            out.push_back(std::uint8_t(b));
            out.push_back(std::uint8_t(g));
            out.push_back(std::uint8_t(r));
            if (bits == 32) out.push_back(0);
        }
    }
}

}  // namespace

CString RBSupport::MakeThumbnailName(const CString& path) {
    const int dot = path.ReverseFind(u'.');
    // "sign.wmf" becomes "sign.bmp"; a path without a dot just gets the ending added.
    return (dot < 0 ? path : path.Left(dot)) + CString(u".bmp");
}

int RBSupport::GetFileCount(const CString& folder) {
    CCeFileFind finder;
    if (!finder.FindFile(folder + CString(u"\\*.*"))) return 0;
    int count = 0;
    bool more = true;
    while (more) {
        // FindNextFile must run before the first name can be read, and it returns FALSE on the
        // last entry while that entry is still valid. The name is therefore counted before the
        // loop ends. Subfolders count as well.
        more = finder.FindNextFileW() != FALSE;
        const CString name = finder.GetFileName();
        if (name != CString(u".") && name != CString(u"..")) ++count;
    }
    return count;
}

bool RBSupport::ImportedGraphicsExist() {
    return GetFileCount(OrviaSettings()->ImportedGraphicsFolder) != 0;
}

bool RBSupport::WMFToImage(const CString& path, bool option, CImage& image, const CSize& size) {
    // An image that already holds a bitmap is drawn into as it is; its size is not compared with
    // the one asked for.
    if (image.IsNull() && !image.Create(size.cx, size.cy, kThumbnailBitsPerPixel)) return false;
    VInterface* model = GetEditorVInterface();
    ImageDC dc(image);
    // The white ground is laid before anything can fail, so a false result can still leave a blank
    // white image behind.
    dc->FillSolidRect(CRect(0, 0, size.cx, size.cy), kWhite);
    if (!model) return false;
    CSize natural;
    POSITION picture = model->SetTempBitmap(path, nullptr, &natural, size.cx, size.cy, option);
    if (!picture) return false;
    model->DrawTempPicture(picture, dc.get(), FittedPictureRect(natural, size));
    // The temporary picture is held by the model and must be removed once drawn.
    model->DeleteTempBitmap();
    return true;
}

bool RBSupport::GraphicsFileToThumbnail(const CString& path, CImage& image, int size, bool option) {
    // The label model gets the first try. Bitmaps it cannot take are loaded directly and stretched
    // over the whole square, without keeping their aspect ratio.
    if (WMFToImage(path, option, image, CSize(size, size))) return true;
    if (!EndsWithNoCase(path, u".bmp")) return false;
    CImage bitmap;
    if (bitmap.Load(path) != S_OK) return false;
    // Replaced after the load has succeeded, so an unreadable file does not cost the caller the
    // image.
    if (!RecreateImage(image, size, size)) return false;
    ImageDC dc(image);
    return bitmap.StretchBlt(dc->GetSafeHdc(), 0, 0, size, size) != FALSE;
}

bool RBSupport::GraphicsThumbnailMaker(const CString& path, int size, CImage* image) {
    return image && GraphicsFileToThumbnail(path, *image, size, false);
}

bool RBSupport::TemplateThumbnailMaker(const CString& path, int size, CImage* image) {
    // Shows the bitmap of the same name beside the template, not the template itself.
    return image && GraphicsFileToThumbnail(MakeThumbnailName(path), *image, size, false);
}

bool RBSupport::LabelThumbnailMaker(const CString& path, int size, CImage* image) {
    if (!image || !RecreateImage(*image, size, size)) return false;
    ImageDC dc(*image);
    dc->FillSolidRect(CRect(0, 0, size, size), kThumbnailGrey);
    VInterface* model = GetEditorVInterface();
    // A missing model or an unreadable label still counts as success and gives a plain grey
    // thumbnail; false means that there is no image to draw on.
    if (!model) return true;
    // The temporary label is drawn fitted to the thumbnail, the view zoomed
    // to the whole label meanwhile; the view's own scroll and zoom come back
    // as the user left them.
    const ViewPlace place = GetViewPlace();
    // From here to SetViewPlace there must be no early return, or the user's view would stay
    // zoomed out.
    ZoomAll();
    if (POSITION label = model->SetTempLabel(path, kTempLabelMode, nullptr, nullptr)) {
        model->MarkLabelTemplateObjects(1, label);
        model->DrawTempLabel(label, dc.get(), CRect(0, 0, size, size), 1, kLabelFrameColour, 1, kLabelShadowColour, 0);
        model->DeleteTempLabel(label);
    }
    SetViewPlace(place);
    return true;
}

bool RBSupport::SaveImageToBMPFile(CImage& image, const CString& path) {
    if (image.IsNull()) return false;
    const int width = image.GetWidth(), height = image.GetHeight(), bits = image.GetBPP();
    // Rows are padded to whole groups of 4 bytes: 5 pixels of 16 bits are 80 bits, rounded up to 3
    // groups, so 12 bytes of which 2 are padding.
    const std::uint32_t stride = std::uint32_t((bits * width + 31) / 32) * 4;
    const std::uint32_t imageBytes = stride * std::uint32_t(height);
    constexpr std::uint32_t kHeaderBytes = 54;
    constexpr std::uint32_t kInfoHeaderBytes = 40;
    constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

    std::vector<std::uint8_t> bytes;
    bytes.reserve(kHeaderBytes + imageBytes);
    // The header fields follow in the fixed order of the format: 14 bytes of file header, then the
    // 40 of the info header, together the 54 at which the pixels start.
    bytes.push_back('B');
    bytes.push_back('M');
    PutLittleEndian(bytes, kHeaderBytes + imageBytes, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, kHeaderBytes, 4);
    PutLittleEndian(bytes, kInfoHeaderBytes, 4);
    PutLittleEndian(bytes, std::uint32_t(width), 4);
    PutLittleEndian(bytes, std::uint32_t(height), 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, std::uint32_t(bits), 2);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, imageBytes, 4);
    PutLittleEndian(bytes, kPixelsPerMetre, 4);
    PutLittleEndian(bytes, kPixelsPerMetre, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 0, 4);
    // A positive height in the header means that the bottom row comes first.
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t rowStart = bytes.size();
        PutPixelRow(bytes, image, y);
        // Fills the row with zeros up to the stride.
        bytes.resize(rowStart + stride, 0);
    }

    // Written beside the target and renamed over it, so a failed write
    // never leaves half a bitmap or spoils the one there.
    const std::filesystem::path target = platform::ResolveDevicePath(app::ToUtf8(path.View()));
    std::filesystem::path temporary = target;
    // The ending is added to the full name, "a.bmp.part", which keeps the file in the target's
    // folder so that the rename stays on one volume.
    temporary += ".part";
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Pushes buffered bytes out now, so that a full disk shows in the test below and not after
        // the rename.
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // The stream's block has ended and closed the file by now; Windows would refuse to rename it
    // while open.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}
