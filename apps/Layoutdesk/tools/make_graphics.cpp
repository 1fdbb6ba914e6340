// Writes the pictures the editor ships in its program folder's "Graphics":
// a few categories of pictures (1-bit BMP, which every printer shows), the
// "ISO Graphics" folder with categories of its own, the "Shapes" category
// (one picture per hot shape, named as the editor tells the shapes apart) and
// the sign headers with the empty header "sa020.wmf". A metafile is shipped
// as an empty metafile with its PNG rendition beside it, which is what the
// label model draws.
//
//   layoutdesk-graphics apps/Layoutdesk/ProgramFolder/Graphics
//
// The "doctype.ini" of the folder, with the sign headers' languages, is
// written by hand beside the pictures.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/objects.h"
#include "renderbase/draw_box.h"
#include "renderbase/draw_shape.h"

namespace {

namespace fs = std::filesystem;
namespace gdi = platform::gdi;
namespace draw = renderbase::draw;

using Painter = std::function<void(gdi::DeviceContext&, int width, int height)>;

constexpr gdi::ColourRef kInk = gdi::kBlack;
constexpr gdi::ColourRef kPaper = gdi::ColourRef(0xFFFFFF);

std::unique_ptr<gdi::DeviceContext> Paint(int width, int height, const Painter& paint) {
    auto dc = gdi::DeviceContext::CreateImage(width, height);
    dc->FillSolidRect({0, 0, width, height}, kPaper);
    dc->SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 1, kInk));
    dc->SelectBrush(gdi::Brush::CreateSolid(kInk));
    paint(*dc, width, height);
    return dc;
}

void Put16(std::string& out, unsigned value) {
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

bool WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

// A 1-bit BMP, bottom-up, black ink on white: dark pixels become ink.
bool WriteBmp(const fs::path& file, const gdi::DeviceContext& dc, int width, int height) {
    const int stride = ((width + 31) / 32) * 4;
    const std::uint32_t pixels = std::uint32_t(stride * height), offset = 14 + 40 + 8;
    std::string out = "BM";
    Put32(out, offset + pixels);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, std::uint32_t(width));
    Put32(out, std::uint32_t(height));
    Put16(out, 1);
    Put16(out, 1);
    for (int i = 0; i < 6; ++i) Put32(out, i == 4 ? 2 : 0);  // no compression; two colours
    Put32(out, 0);                                                  // palette: black, then white
    Put32(out, 0xFFFFFF);
    for (int y = height - 1; y >= 0; --y) {
        std::string row(std::size_t(stride), '\0');
        for (int x = 0; x < width; ++x) {
            const gdi::ColourRef c = dc.GetPixel(x, y);
            const int light = int(c & 0xFF) + int((c >> 8) & 0xFF) + int((c >> 16) & 0xFF);
            if (light >= 3 * 128) row[std::size_t(x / 8)] = char(row[std::size_t(x / 8)] | (0x80 >> (x % 8)));
        }
        out += row;
    }
    return WriteFile(file, out);
}

// An empty metafile: its header and the end record.
bool WriteEmptyMetafile(const fs::path& file) {
    std::string out;
    Put16(out, 1);       // in memory
    Put16(out, 9);       // header words
    Put16(out, 0x0300);  // version
    Put32(out, 12);      // file words
    Put16(out, 0);       // objects
    Put32(out, 3);       // largest record, in words
    Put16(out, 0);
    Put32(out, 3);  // the end record
    Put16(out, 0);
    return WriteFile(file, out);
}

bool Picture(const fs::path& folder, const std::string& name, int width, int height, const Painter& paint) {
    return WriteBmp(folder / (name + ".bmp"), *Paint(width, height, paint), width, height);
}

bool Metafile(const fs::path& folder, const std::string& name, int width, int height, const Painter& paint) {
    return WriteEmptyMetafile(folder / (name + ".wmf")) && Paint(width, height, paint)->WritePng(folder / (name + ".png"));
}

void Text(gdi::DeviceContext& dc, gdi::Rect area, const std::u16string& text, int height, gdi::ColourRef colour) {
    gdi::LogFont logical;
    logical.height = -height;
    logical.weight = 700;
    logical.faceName = u"Arial";
    dc.SelectFont(gdi::Font::Create(logical));
    dc.SetBackgroundMode(gdi::BackgroundMode::Transparent);
    dc.SetTextColour(colour);
    dc.DrawText(text, area, gdi::draw_text::kCenter | gdi::draw_text::kVCenter | gdi::draw_text::kSingleLine);
}

void Shape(gdi::DeviceContext& dc, int type, double width, double height, double centreX, double centreY,
           gdi::ColourRef colour = kInk) {
    draw::ShapeLook look;
    look.type = type;
    look.filled = true;
    look.colour = colour;
    draw::DeviceBox box;
    box.centreX = centreX, box.centreY = centreY, box.width = width, box.height = height;
    draw::DrawShape(dc, look, box);
}

// An arrow pointing up, turned by quarter turns.
Painter Arrow(int quarterTurns) {
    return [quarterTurns](gdi::DeviceContext& dc, int w, int h) {
        const std::vector<std::pair<double, double>> up = {{0.5, 0.1}, {0.85, 0.5}, {0.62, 0.5}, {0.62, 0.9},
                                                           {0.38, 0.9}, {0.38, 0.5}, {0.15, 0.5}};
        std::vector<gdi::Point> points;
        for (auto [x, y] : up) {
            for (int i = 0; i < quarterTurns; ++i) std::tie(x, y) = std::pair{1 - y, x};
            points.push_back({int(x * w), int(y * h)});
        }
        dc.Polygon(points);
    };
}

void WarningTriangle(gdi::DeviceContext& dc, int w, int h) {
    Shape(dc, draw::shape::kTriangle, w * 0.9, h * 0.8, w / 2.0, h / 2.0);
    Shape(dc, draw::shape::kTriangle, w * 0.66, h * 0.58, w / 2.0, h * 0.57, kPaper);
    Text(dc, {0, int(h * 0.35), w, int(h * 0.85)}, u"!", h / 3, kInk);
}

void Prohibition(gdi::DeviceContext& dc, int w, int h) { Shape(dc, draw::shape::kNot, w * 0.9, h * 0.9, w / 2.0, h / 2.0); }

void Mandatory(const std::u16string& mark, gdi::DeviceContext& dc, int w, int h) {
    Shape(dc, draw::shape::kCircle, w * 0.9, h * 0.9, w / 2.0, h / 2.0);
    Text(dc, {0, 0, w, h}, mark, h / 3, kPaper);
}

void FirstAid(gdi::DeviceContext& dc, int w, int h) {
    dc.FillSolidRect({w / 20, h / 20, w - w / 20, h - h / 20}, kInk);
    Shape(dc, draw::shape::kCross, w * 0.7, h * 0.7, w / 2.0, h / 2.0, kPaper);
}

void Recycle(gdi::DeviceContext& dc, int w, int h) {
    for (int i = 0; i < 3; ++i) Arrow(i)(dc, w, h);
    Shape(dc, draw::shape::kCircle, w * 0.3, h * 0.3, w / 2.0, h / 2.0, kPaper);
}

// A sign header: a band across, with its word or empty (the header still to
// choose). The band is inked, the word paper-coloured.
Painter SignHeader(const std::u16string& word) {
    return [word](gdi::DeviceContext& dc, int w, int h) {
        dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 4, kInk));
        dc.SelectBrush(gdi::Brush::CreateNull());
        dc.Rectangle(2, 2, w - 2, h - 2);
        if (word.empty()) return;
        dc.FillSolidRect({8, 8, w - 8, h - 8}, kInk);
        Text(dc, {0, 0, w, h}, word, h / 2, kPaper);
    };
}

struct HotShape {
    const char* name;
    int type;
    double width, height;  // of the 100 by 100 picture
};

const HotShape kHotShapes[] = {
    {"rectangle", draw::shape::kRectangle, 90, 60},
    {"rounded rectangle", draw::shape::kRoundedRectangle, 90, 60},
    {"square", draw::shape::kSquare, 80, 80},
    {"circle", draw::shape::kCircle, 80, 80},
    {"ellipse", draw::shape::kEllipse, 90, 60},
    {"diamond", draw::shape::kDiamond, 80, 90},
    {"not", draw::shape::kNot, 80, 80},
    {"star", draw::shape::kStar, 90, 90},
    {"arrow", draw::shape::kArrow, 90, 60},
    {"triangle", draw::shape::kTriangle, 90, 80},
    {"seal", draw::shape::kSeal, 90, 90},
    {"cross", draw::shape::kCross, 80, 80},
    {"hexagon", draw::shape::kHexagon, 90, 80},
};

bool WriteAll(const fs::path& root) {
    std::error_code ec;
    auto folder = [&](const std::string& name) {
        const fs::path path = root / name;
        fs::create_directories(path, ec);
        return path;
    };
    constexpr int kSide = 160;
    const fs::path arrows = folder("Arrows"), safety = folder("Safety");
    const fs::path warning = folder("ISO Graphics/Warning"), prohibition = folder("ISO Graphics/Prohibition"),
                   mandatory = folder("ISO Graphics/Mandatory");
    const fs::path shapes = folder("Shapes");
    const fs::path english = folder("sign headers - English"), german = folder("Sign Headers - Deutsch");

    bool ok = Picture(arrows, "arrow up", kSide, kSide, Arrow(0)) &&
              Picture(arrows, "arrow right", kSide, kSide, Arrow(1)) &&
              Picture(arrows, "arrow down", kSide, kSide, Arrow(2)) &&
              Picture(arrows, "arrow left", kSide, kSide, Arrow(3)) &&
              Picture(safety, "first aid", kSide, kSide, FirstAid) &&
              Picture(safety, "recycle", kSide, kSide, Recycle) &&
              Picture(safety, "caution", kSide, kSide, WarningTriangle) &&
              Picture(warning, "general warning", kSide, kSide, WarningTriangle) &&
              Picture(prohibition, "general prohibition", kSide, kSide, Prohibition) &&
              Picture(mandatory, "general mandatory", kSide, kSide,
                      [](gdi::DeviceContext& dc, int w, int h) { Mandatory(u"!", dc, w, h); }) &&
              Picture(mandatory, "read manual", kSide, kSide,
                      [](gdi::DeviceContext& dc, int w, int h) { Mandatory(u"i", dc, w, h); });
    for (const HotShape& s : kHotShapes)
        ok = ok && Metafile(shapes, s.name, 100, 100, [&s](gdi::DeviceContext& dc, int w, int h) {
                 Shape(dc, s.type, s.width, s.height, w / 2.0, h / 2.0);
             });
    constexpr int kHeaderWidth = 400, kHeaderHeight = 100;
    for (const fs::path& headers : {english, german})
        ok = ok && Metafile(headers, "sa020", kHeaderWidth, kHeaderHeight, SignHeader(u""));
    ok = ok && Metafile(english, "danger", kHeaderWidth, kHeaderHeight, SignHeader(u"DANGER")) &&
         Metafile(english, "warning", kHeaderWidth, kHeaderHeight, SignHeader(u"WARNING")) &&
         Metafile(english, "caution", kHeaderWidth, kHeaderHeight, SignHeader(u"CAUTION")) &&
         Metafile(german, "gefahr", kHeaderWidth, kHeaderHeight, SignHeader(u"GEFAHR")) &&
         Metafile(german, "warnung", kHeaderWidth, kHeaderHeight, SignHeader(u"WARNUNG")) &&
         Metafile(german, "vorsicht", kHeaderWidth, kHeaderHeight, SignHeader(u"VORSICHT"));
    return ok && !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: layoutdesk-graphics GRAPHICS-FOLDER\n");
        return 1;
    }
    if (!WriteAll(argv[1])) {
        std::fprintf(stderr, "layoutdesk-graphics: a picture could not be written\n");
        return 2;
    }
    return 0;
}
