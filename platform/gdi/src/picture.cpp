// Picture files: PNG through cairo, JPEG through libjpeg, BMP read here.
#include "platform/gdi/picture.h"

#include <cairo.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "pixels.h"
#include "platform/whole_file.h"

namespace platform::gdi {
namespace {

using Bytes = std::span<const std::uint8_t>;

// LoadPicture reads the whole file into memory, picks a decoder by the first bytes rather than the
// file name, and hands it a view of those bytes. Each decoder checks the size stated in the header
// before it creates a 32-bit Bitmap, then fills that bitmap through cairo or pixel by pixel. Every
// refusal passes through Fail, which returns null and prefixes the reason with the file name. The
// error pointer may be null, and a successful load leaves its string untouched.
std::shared_ptr<Bitmap> Fail(std::string* error, const std::filesystem::path& file, const std::string& why) {
    if (error) *error = file.string() + ": " + why;
    return nullptr;
}

// A picture's size as its header gives it, refused before any allocation
// when it has no pixels or too many.
bool SizeFits(long long width, long long height, std::string& why) {
    if (width <= 0 || height <= 0) {
        why = "the picture has no size";
        return false;
    }
    // Dividing the limit avoids forming width * height, and the check above has already ruled out
    // a zero divisor. With integer division the test is exact: for a limit of 100 and a height of
    // 30, a width of 3 passes and 4 is refused.
    if (width > kMostPicturePixels / height) {
        why = "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
              std::to_string(kMostPicturePixels) + " a label can show";
        return false;
    }
    return true;
}

// Most significant byte first, as PNG stores its numbers. There is no bounds check, so the caller
// must know that at + 3 lies inside the data.
std::uint32_t Be(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

std::shared_ptr<Bitmap> LoadPng(const std::filesystem::path& file, const Bytes& data, std::string* error) {
    // The size stands in the header chunk, which comes first.
    static const std::uint8_t header[] = {'I', 'H', 'D', 'R'};
    // The 24 bytes are the 8-byte signature, the chunk's length and name of 4 bytes each, then
    // width at 16 and height at 20. This length check is what permits the two Be reads below.
    if (data.size() < 24 || std::memcmp(data.data() + 12, header, 4) != 0)
        return Fail(error, file, "not a readable PNG picture");
    std::string why;
    if (!SizeFits(Be(data, 16), Be(data, 20), why)) return Fail(error, file, why);
    // Decoded from the bytes read, not from the file opened again: what
    // stands under its name now may be something else.
    Bytes left = data;
    // Cairo pulls the data in pieces through the callback, and each call cuts the piece it copied
    // off the front of left. Running out of bytes is reported as a read error, which surfaces in
    // the status check below.
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* into, unsigned int length) {
            Bytes& rest = *static_cast<Bytes*>(closure);
            if (rest.size() < length) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(into, rest.data(), length);
            rest = rest.subspan(length);
            return CAIRO_STATUS_SUCCESS;
        },
        &left);
    // Cairo reports failure through a surface in an error state, not a null pointer, so the
    // surface is destroyed on this path too.
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        return Fail(error, file, "not a readable PNG picture");
    }
    auto bitmap = Bitmap::Create(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png), 32);
    if (bitmap) {
        cairo_t* cr = cairo_create(bitmap->Surface());
        // White goes down first so that transparent parts of the picture come out white and
        // half-transparent ones blend towards it.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_surface(cr, png, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(png);
    return bitmap ? bitmap : Fail(error, file, "picture too large");
}

struct JpegError {
    // This must stay the first member: libjpeg hands back only a pointer to the manager, and
    // OnJpegError casts that to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Libjpeg requires that error_exit never return, and its default ends the process. This one keeps
// the message text and jumps back to the setjmp in LoadJpeg.
void OnJpegError(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
}

std::shared_ptr<Bitmap> LoadJpeg(const std::filesystem::path& file, const Bytes& data, std::string* error) {
    // Everything that changes after setjmp lives behind this pointer, so the
    // jump back leaves no local in doubt.
    struct Decoding {
        jpeg_decompress_struct info;
        JpegError e;
        std::shared_ptr<Bitmap> bitmap;
        std::vector<std::uint8_t> row;
    };
    const auto d = std::make_unique<Decoding>();
    d->info.err = jpeg_std_error(&d->e.manager);
    d->e.manager.error_exit = OnJpegError;
    jpeg_create_decompress(&d->info);
    // Errors raised by the libjpeg calls below land here with a nonzero value; the first pass gets
    // zero and carries on.
    if (setjmp(d->e.jump)) {
        jpeg_destroy_decompress(&d->info);
        return Fail(error, file, std::string("not a readable JPEG picture: ") + d->e.message);
    }
    jpeg_mem_src(&d->info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d->info, TRUE);
    if (std::string why; !SizeFits(d->info.image_width, d->info.image_height, why)) {
        jpeg_destroy_decompress(&d->info);
        return Fail(error, file, why);
    }
    // Must be set after the header is read, which chooses a default, and before decompression
    // starts. Greyscale files then also deliver three bytes per pixel, as the row buffer and the
    // copy loop expect.
    d->info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d->info);
    d->bitmap = Bitmap::Create(int(d->info.output_width), int(d->info.output_height), 32);
    if (!d->bitmap) {
        jpeg_destroy_decompress(&d->info);
        return Fail(error, file, "picture too large");
    }
    d->row.resize(std::size_t(d->info.output_width) * 3);
    // Cairo must finish pending drawing before the pixels are written directly, and be told with
    // mark_dirty afterwards that they changed.
    cairo_surface_flush(d->bitmap->Surface());
    detail::PixelView view(d->bitmap->Surface());
    while (d->info.output_scanline < d->info.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const int y = int(d->info.output_scanline);
        std::uint8_t* rows[] = {d->row.data()};
        jpeg_read_scanlines(&d->info, rows, 1);
        const std::uint8_t* p = d->row.data();
        for (int x = 0; x < view.Width(); ++x, p += 3) view.Set(x, y, Rgb(p[0], p[1], p[2]));
    }
    cairo_surface_mark_dirty(d->bitmap->Surface());
    jpeg_finish_decompress(&d->info);
    jpeg_destroy_decompress(&d->info);
    return d->bitmap;
}

// Least significant byte first, as BMP stores its numbers: the loop starts at the last byte, so
// 0x34 0x12 gives 0x1234. The caller vouches for the bounds.
std::uint32_t Le(const Bytes& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | b[at + std::size_t(i)];
    return v;
}

// One channel of a pixel read through its bit mask, scaled to 0-255.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    // An absent mask means an absent channel; without this return the search below would never
    // find a set bit.
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    // The largest value the channel can hold. For mask 0x7c00 the shift is 10 and max is 31, so a
    // stored 16 becomes 16 * 255 / 31 = 131, and 31 becomes 255.
    const std::uint32_t max = mask >> shift;
    return std::uint8_t(((pixel & mask) >> shift) * 255 / max);
}

std::shared_ptr<Bitmap> LoadBmp(const std::filesystem::path& file, const Bytes& b, std::string* error) {
    // 14 bytes of file header and 40 of picture header, which covers all the fixed fields read
    // below.
    if (b.size() < 54) return Fail(error, file, "BMP file too short");
    const std::size_t offset = Le(b, 10, 4);
    const std::size_t header = Le(b, 14, 4);
    if (header < 40 || 14 + header > b.size()) return Fail(error, file, "unknown BMP header");
    const long long rawWidth = std::int32_t(Le(b, 18, 4));
    // A negative height means the rows run from the top; -2^31 has no
    // positive in 32 bits, hence the wider type.
    const long long rawHeight = std::int32_t(Le(b, 22, 4));
    const int bits = int(Le(b, 28, 2));
    const std::uint32_t compression = Le(b, 30, 4);
    const bool topDown = rawHeight < 0;
    if (std::string why; !SizeFits(rawWidth, topDown ? -rawHeight : rawHeight, why)) return Fail(error, file, why);
    const int width = int(rawWidth);
    const int height = int(topDown ? -rawHeight : rawHeight);
    if (compression != 0 && compression != 3) return Fail(error, file, "compressed BMP pictures are not read");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Fail(error, file, "BMP depth " + std::to_string(bits) + " is not read");
    // Default masks for 32-bit pixels; 16-bit ones default to five bits per channel. Masks from
    // the file replace either.
    std::uint32_t masks[3] = {0x00ff0000u, 0x0000ff00u, 0x000000ffu};
    if (bits == 16) masks[0] = 0x7c00, masks[1] = 0x03e0, masks[2] = 0x001f;
    if (compression == 3) {
        // The masks follow a 40-byte header, or sit inside a longer one.
        if (14 + 40 + 12 > b.size()) return Fail(error, file, "BMP masks missing");
        for (int i = 0; i < 3; ++i) masks[i] = Le(b, 54 + 4 * std::size_t(i), 4);
    }
    std::vector<ColourRef> palette;
    if (bits <= 8) {
        std::size_t count = Le(b, 46, 4);
        // A count of zero stands for the full table, such as 16 entries at 4 bits.
        if (count == 0) count = std::size_t(1) << bits;
        const std::size_t at = 14 + header;
        if (at + 4 * count > b.size()) return Fail(error, file, "BMP palette cut short");
        for (std::size_t i = 0; i < count; ++i)
            palette.push_back(Rgb(b[at + 4 * i + 2], b[at + 4 * i + 1], b[at + 4 * i]));
    }
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // units, so 12 bytes.
    const std::size_t stride = (std::size_t(width) * std::size_t(bits) + 31) / 32 * 4;
    // The offset is tested first so that the subtraction cannot wrap. Passing this check keeps
    // every row read in the loop inside the data.
    if (offset > b.size() || stride * std::size_t(height) > b.size() - offset)
        return Fail(error, file, "BMP pixels cut short");
    auto bitmap = Bitmap::Create(width, height, 32);
    if (!bitmap) return Fail(error, file, "picture too large");
    cairo_surface_flush(bitmap->Surface());
    detail::PixelView view(bitmap->Surface());
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = b.data() + offset + stride * std::size_t(topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            ColourRef c = kBlack;
            const std::size_t ux = std::size_t(x);
            if (bits <= 8) {
                const int perByte = 8 / bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0; at 1 bit, x = 0 shifts by 7.
                const unsigned index = (row[ux / std::size_t(perByte)] >> ((perByte - 1 - x % perByte) * bits)) &
                                       ((1u << bits) - 1);
                // The file may declare fewer colours than the depth can index, so an index past
                // the table is drawn black.
                c = index < palette.size() ? palette[index] : kBlack;
            } else if (bits == 24) {
                c = Rgb(row[3 * ux + 2], row[3 * ux + 1], row[3 * ux]);
            } else {
                const std::uint32_t p = bits == 16 ? Le(b, std::size_t(row - b.data()) + 2 * ux, 2)
                                                   : Le(b, std::size_t(row - b.data()) + 4 * ux, 4);
                c = Rgb(Channel(p, masks[0]), Channel(p, masks[1]), Channel(p, masks[2]));
            }
            view.Set(x, y, c);
        }
    }
    cairo_surface_mark_dirty(bitmap->Surface());
    return bitmap;
}

}  // namespace

std::shared_ptr<Bitmap> LoadPicture(const std::filesystem::path& file, std::string* error) {
    // Only a regular file of a picture's size is read, and no read throws.
    std::string bytes, why;
    if (!ReadWholeFile(file, bytes, &why, kMostPictureFileBytes)) return Fail(error, file, why);
    // Only a view: bytes owns the memory and must outlive the decoder call.
    const Bytes data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    static const std::uint8_t png[] = {0x89, 'P', 'N', 'G'};
    if (data.size() >= 4 && std::memcmp(data.data(), png, 4) == 0) return LoadPng(file, data, error);
    if (data.size() >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return LoadJpeg(file, data, error);
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') return LoadBmp(file, data, error);
    return Fail(error, file, "not a PNG, BMP or JPEG picture");
}

}  // namespace platform::gdi
