// Writes the pictures the editor ships in its program folder's "Graphics":
// a few categories of pictures (1-bit BMP, which every printer shows), the
// "ISO Graphics" folder with categories of its own, the "Shapes" category
// (one picture per hot shape, named as the editor tells the shapes apart),
// the sign headers with the empty header "sa020.wmf", and the hazard signs
// the pipe-marker programs start their picture choice in ("HazMat - RURA",
// "HazMat - GHS Diamond", "WHMIS"), with "picture text.ini" giving each sign
// its text. A metafile is shipped as an empty metafile with its PNG rendition
// beside it, which is what the label model draws. The signs are plain
// drawings of our own in black on white, so that every printer prints them.
//
//   layoutdesk-graphics apps/Layoutdesk/ProgramFolder/Graphics [apps/Layoutdesk/Applications]
//
// With the second folder it also writes the pipe-marker label types' button
// faces into their application folders (see WriteMarkerFaces).
//
// The "doctype.ini" of the folder, with the sign headers' languages, is
// written by hand beside the pictures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include <jpeglib.h>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/objects.h"
#include "button_looks.h"
#include "renderbase/draw_box.h"
#include "renderbase/draw_shape.h"

namespace {

namespace fs = std::filesystem;
namespace gdi = platform::gdi;
namespace draw = renderbase::draw;

using Painter = std::function<void(gdi::DeviceContext&, int width, int height)>;

// The drawings use two colours, black and white, so the 1-bit pictures lose nothing but smoothed
// edges when WriteBmp reduces them.
constexpr gdi::ColourRef kInk = gdi::kBlack;
constexpr gdi::ColourRef kPaper = gdi::ColourRef(0xFFFFFF);

// Each picture gets a fresh image filled with paper, with a one-pixel ink pen and a solid ink
// brush selected before the painter runs. Painters such as Arrow rely on that starting state and
// select nothing themselves. The caller owns the returned image and reads its pixels or saves it.
std::unique_ptr<gdi::DeviceContext> Paint(int width, int height, const Painter& paint) {
    auto dc = gdi::DeviceContext::CreateImage(width, height);
    dc->FillSolidRect({0, 0, width, height}, kPaper);
    dc->SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 1, kInk));
    dc->SelectBrush(gdi::Brush::CreateSolid(kInk));
    paint(*dc, width, height);
    return dc;
}

// Low byte first, whatever the machine's own byte order, as BMP and metafile fields need it:
// 0x0300 goes out as 00 03. Bits above the sixteenth are dropped.
void Put16(std::string& out, unsigned value) {
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

// The low half goes first, so the palette's white, 0xFFFFFF, becomes the bytes FF FF FF 00.
void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Binary mode keeps the bytes as they are, which the pictures need and which leaves the text
// file's own line ends alone. The folder must exist already; when the file cannot be opened the
// stream stays failed and the result is false.
bool WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

// A 1-bit BMP, bottom-up, black ink on white: dark pixels become ink.
bool WriteBmp(const fs::path& file, const gdi::DeviceContext& dc, int width, int height) {
    // BMP rows are padded to whole 32-bit words: 160 pixels take 5 words, or 20 bytes, and 100
    // pixels take 4 words, or 16 bytes, the last 28 bits unused.
    const int stride = ((width + 31) / 32) * 4;
    // The pixels start after the 14-byte file header, the 40-byte picture header and two 4-byte
    // palette entries, at byte 62. A picture of 160 by 160 has 3200 bytes of pixels and so a file
    // size of 3262.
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
    // Six fields in a row: compression, picture size, the two resolutions, colours used and
    // important colours. Only the fifth, index 4, is not zero; a picture size of zero is allowed
    // for uncompressed pixels.
    for (int i = 0; i < 6; ++i) Put32(out, i == 4 ? 2 : 0);  // no compression; two colours
    Put32(out, 0);                                                  // palette: black, then white
    Put32(out, 0xFFFFFF);
    // A positive height in the header means that the bottom row is stored first, so the rows are
    // walked upwards; counting the other way would turn the picture upside down.
    for (int y = height - 1; y >= 0; --y) {
        std::string row(std::size_t(stride), '\0');
        for (int x = 0; x < width; ++x) {
            const gdi::ColourRef c = dc.GetPixel(x, y);
            // The sum of the three colour parts runs from 0 to 765, and 384 is the dividing line,
            // so the grey of a smoothed edge goes to whichever side it is nearer.
            const int light = int(c & 0xFF) + int((c >> 8) & 0xFF) + int((c >> 16) & 0xFF);
            // A set bit picks palette entry 1, white; rows start as all zero, which is black. The
            // leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
            if (light >= 3 * 128) row[std::size_t(x / 8)] = char(row[std::size_t(x / 8)] | (0x80 >> (x % 8)));
        }
        out += row;
    }
    return WriteFile(file, out);
}

// An empty metafile: its header and the end record.
bool WriteEmptyMetafile(const fs::path& file) {
    // The header is 9 words and the end record 3, which gives the 12 words of the file size. The
    // end record is also the largest one, hence the 3 there. Adding a record means changing both
    // numbers.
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

// The image made by Paint is a temporary that lives until WriteBmp has returned, so the reference
// passed to it stays valid.
bool Picture(const fs::path& folder, const std::string& name, int width, int height, const Painter& paint) {
    return WriteBmp(folder / (name + ".bmp"), *Paint(width, height, paint), width, height);
}

// Both files share one base name, which is what ties the rendition to its metafile. The metafile
// is written first, and if that fails nothing is painted and no PNG is written.
bool Metafile(const fs::path& folder, const std::string& name, int width, int height, const Painter& paint) {
    return WriteEmptyMetafile(folder / (name + ".wmf")) && Paint(width, height, paint)->WritePng(folder / (name + ".png"));
}

// Writes one centred line, without wrapping, and leaves its font and text colour selected. The
// transparent background keeps the area behind the letters as it was, which matters for
// paper-coloured words on an inked band.
void Text(gdi::DeviceContext& dc, gdi::Rect area, const std::u16string& text, int height, gdi::ColourRef colour) {
    gdi::LogFont logical;
    // In a Windows LOGFONT a negative height asks for the size of the characters themselves,
    // without the extra room of the line above them.
    logical.height = -height;
    logical.weight = 700;
    logical.faceName = u"Arial";
    dc.SelectFont(gdi::Font::Create(logical));
    dc.SetBackgroundMode(gdi::BackgroundMode::Transparent);
    dc.SetTextColour(colour);
    dc.DrawText(text, area, gdi::draw_text::kCenter | gdi::draw_text::kVCenter | gdi::draw_text::kSingleLine);
}

// Takes the centre and full size in pixels, not the corners, and always fills the shape. Fractions
// are passed on unrounded, unlike the points that Area::At gives.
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
    // The outline is given as fractions of the picture, tip first, and filled with whatever pen
    // and brush are selected, so a caller must have set them.
    return [quarterTurns](gdi::DeviceContext& dc, int w, int h) {
        const std::vector<std::pair<double, double>> up = {{0.5, 0.1}, {0.85, 0.5}, {0.62, 0.5}, {0.62, 0.9},
                                                           {0.38, 0.9}, {0.38, 0.5}, {0.15, 0.5}};
        std::vector<gdi::Point> points;
        for (auto [x, y] : up) {
            // One quarter turn clockwise takes (x, y) to (1 - y, x): the tip at (0.5, 0.1) goes to
            // (0.9, 0.5) and points right, then to (0.5, 0.9) and points down. The pair is built
            // from the old values before either is assigned, and the loop variables are copies, so
            // the list of corners is unchanged.
            for (int i = 0; i < quarterTurns; ++i) std::tie(x, y) = std::pair{1 - y, x};
            points.push_back({int(x * w), int(y * h)});
        }
        dc.Polygon(points);
    };
}

// Up, right and down arrows are laid over each other through the same centre. The paper circle has
// to come last, as it clears the middle where their shafts cross; in a picture of 160 it is 48
// across.
void Recycle(gdi::DeviceContext& dc, int w, int h) {
    for (int i = 0; i < 3; ++i) Arrow(i)(dc, w, h);
    Shape(dc, draw::shape::kCircle, w * 0.3, h * 0.3, w / 2.0, h / 2.0, kPaper);
}

// A sign header: a band across, with its word or empty (the header still to
// choose). The band is inked, the word paper-coloured.
Painter SignHeader(const std::u16string& word) {
    // The word is captured by copy, so the painter does not depend on the caller's string.
    return [word](gdi::DeviceContext& dc, int w, int h) {
        dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 4, kInk));
        // With no brush the rectangle is an outline only, so the empty header stays paper inside.
        // The band of a header with a word starts at 8, which leaves a strip of paper between it
        // and the frame.
        dc.SelectBrush(gdi::Brush::CreateNull());
        dc.Rectangle(2, 2, w - 2, h - 2);
        if (word.empty()) return;
        dc.FillSolidRect({8, 8, w - 8, h - 8}, kInk);
        Text(dc, {0, 0, w, h}, word, h / 2, kPaper);
    };
}

// Where a symbol is drawn: a square of the picture whose own coordinates run
// from 0 to 1 across and down, so that one drawing serves every sign and size.
struct Area {
    // Kept as fractions of pixels, so that nested areas do not add up rounding errors; only At
    // rounds. A square sign of 160 gives its symbol the area at 28.8 with side 102.4, where the
    // point (0.5, 0) becomes pixel (80, 29).
    double left, top, side;
    gdi::Point At(double x, double y) const {
        return {int(std::lround(left + x * side)), int(std::lround(top + y * side))};
    }
    // The square at (x, y) of the given side, in this area's coordinates.
    Area Inside(double x, double y, double size) const { return {left + x * side, top + y * side, size * side}; }
};

// A symbol's ink and the paper it cuts out of it: dark on light, or light
// on dark on a mandatory or safe-condition sign.
struct Colours {
    // Symbols must draw with these two and not with kInk and kPaper, or they would vanish on the
    // signs where Sign swaps them.
    gdi::ColourRef ink = kInk, paper = kPaper;
};

using Symbol = std::function<void(gdi::DeviceContext&, const Area&, const Colours&)>;

// The pen has the brush's colour, so a filled figure gets no edge of another colour. Both stay
// selected until the next call changes them.
void Solid(gdi::DeviceContext& dc, gdi::ColourRef colour) {
    dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 1, colour));
    dc.SelectBrush(gdi::Brush::CreateSolid(colour));
}

// Selects its own colour, so the order of calls matters only for what covers what. The corners are
// joined in the order given and the last is joined to the first.
void Poly(gdi::DeviceContext& dc, const Area& a, std::initializer_list<std::pair<double, double>> points,
          gdi::ColourRef colour) {
    Solid(dc, colour);
    std::vector<gdi::Point> device;
    for (const auto& [x, y] : points) device.push_back(a.At(x, y));
    dc.Polygon(device);
}

// Takes left, top, right and bottom edges, not a width and height. Going through At gives an edge
// shared with another figure the same pixel for both.
void Block(gdi::DeviceContext& dc, const Area& a, double l, double t, double r, double b, gdi::ColourRef colour) {
    Poly(dc, a, {{l, t}, {r, t}, {r, b}, {l, b}}, colour);
}

void Oval(gdi::DeviceContext& dc, const Area& a, double l, double t, double r, double b, gdi::ColourRef colour) {
    Solid(dc, colour);
    const gdi::Point from = a.At(l, t), to = a.At(r, b);
    dc.Ellipse(from.x, from.y, to.x, to.y);
}

void Ring(gdi::DeviceContext& dc, const Area& a, double l, double t, double r, double b, double width,
          const Colours& c) {
    Oval(dc, a, l, t, r, b, c.ink);
    Oval(dc, a, l + width, t + width, r - width, b - width, c.paper);
}

// A straight stroke of the given width between two points.
void Stroke(gdi::DeviceContext& dc, const Area& a, double x0, double y0, double x1, double y1, double width,
            gdi::ColourRef colour) {
    // The ends must differ, as the length is divided by on the next line.
    const double length = std::hypot(x1 - x0, y1 - y0);
    // Half the width at right angles to the stroke, added on one side and taken off on the other.
    // For the downward stroke in Reactive, from (0.80, 0.10) to (0.80, 0.70) with width 0.14, this
    // is (-0.07, 0), so the bar spans 0.73 to 0.87. The ends are cut square at the two points.
    const double nx = -(y1 - y0) / length * width / 2, ny = (x1 - x0) / length * width / 2;
    Poly(dc, a, {{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, colour);
}

// Position and size are in the area's coordinates, with the position as the centre. The shape's
// box is square, so a type with other proportions would be stretched to it.
void ShapeIn(gdi::DeviceContext& dc, const Area& a, int type, double x, double y, double size, gdi::ColourRef colour) {
    Shape(dc, type, size * a.side, size * a.side, a.left + x * a.side, a.top + y * a.side, colour);
}

// Makes a symbol from a letter, so that it can stand in the sign table like the drawn ones. The
// letter is nine tenths of the area high and centred in it.
Symbol Letter(std::u16string letter) {
    return [letter](gdi::DeviceContext& dc, const Area& a, const Colours& c) {
        const gdi::Point from = a.At(0, 0), to = a.At(1, 1);
        Text(dc, {from.x, from.y, to.x, to.y}, letter, int(a.side * 0.9), c.ink);
    };
}

// The symbols the signs are made of: plain drawings of what they warn of.
void Flame(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    Poly(dc, a,
         {{0.50, 0.00}, {0.62, 0.22}, {0.72, 0.12}, {0.84, 0.42}, {0.86, 0.70}, {0.74, 0.92}, {0.56, 1.00},
          {0.40, 1.00}, {0.22, 0.90}, {0.14, 0.68}, {0.18, 0.42}, {0.30, 0.24}, {0.36, 0.40}},
         c.ink);
    // The inner flame is cut out in paper, so it has to follow the inked outline.
    Poly(dc, a, {{0.50, 0.45}, {0.64, 0.68}, {0.62, 0.88}, {0.50, 0.95}, {0.38, 0.88}, {0.36, 0.68}}, c.paper);
}

void FlameOverCircle(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    // The ring goes first because it clears its inside. The flame then takes the upper half: at
    // size 0.5 its base falls at 0.50, just where the ring begins.
    Ring(dc, a, 0.18, 0.50, 0.82, 1.00, 0.12, c);
    Flame(dc, a.Inside(0.25, 0.0, 0.5), c);
}

void Explosion(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    ShapeIn(dc, a, draw::shape::kStar, 0.5, 0.58, 0.8, c.ink);
    ShapeIn(dc, a, draw::shape::kCircle, 0.5, 0.62, 0.22, c.paper);
    // Four loose pieces, given by their top left corners. The list takes its element type from its
    // first entry, which is why only that one names std::pair.
    for (const auto& [x, y] : {std::pair{0.05, 0.05}, {0.85, 0.02}, {0.0, 0.5}, {0.88, 0.45}})
        Block(dc, a, x, y, x + 0.12, y + 0.12, c.ink);
}

void Skull(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    Stroke(dc, a, 0.12, 0.62, 0.88, 0.98, 0.09, c.ink);
    Stroke(dc, a, 0.12, 0.98, 0.88, 0.62, 0.09, c.ink);
    // Knobs at the four ends of the crossed strokes; at 0.14 across they stand out from strokes
    // that are 0.09 wide.
    for (const auto& [x, y] : {std::pair{0.12, 0.62}, {0.88, 0.62}, {0.12, 0.98}, {0.88, 0.98}})
        Oval(dc, a, x - 0.07, y - 0.07, x + 0.07, y + 0.07, c.ink);
    // Head and jaw overlap between 0.40 and 0.50 and so join into one figure. The eyes, nose and
    // teeth below are paper cut out of it and must come after both.
    Oval(dc, a, 0.24, 0.00, 0.76, 0.50, c.ink);
    Block(dc, a, 0.35, 0.40, 0.65, 0.60, c.ink);
    Oval(dc, a, 0.32, 0.18, 0.46, 0.32, c.paper);
    Oval(dc, a, 0.54, 0.18, 0.68, 0.32, c.paper);
    Poly(dc, a, {{0.50, 0.34}, {0.45, 0.43}, {0.55, 0.43}}, c.paper);
    for (double x : {0.42, 0.49, 0.56}) Block(dc, a, x, 0.50, x + 0.03, 0.60, c.paper);
}

void Corrosion(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    Stroke(dc, a, 0.04, 0.08, 0.36, 0.30, 0.12, c.ink);
    Stroke(dc, a, 0.64, 0.30, 0.96, 0.08, 0.12, c.ink);
    for (const auto& [x, y] : {std::pair{0.38, 0.40}, {0.40, 0.52}, {0.58, 0.40}, {0.56, 0.52}})
        Oval(dc, a, x - 0.04, y - 0.05, x + 0.04, y + 0.05, c.ink);
    // A surface and a hand, each with a bite out of it.
    Block(dc, a, 0.02, 0.66, 0.46, 0.80, c.ink);
    Poly(dc, a, {{0.28, 0.66}, {0.38, 0.66}, {0.33, 0.74}}, c.paper);
    Block(dc, a, 0.54, 0.66, 0.98, 0.94, c.ink);
    // Three slits that stop at 0.80, while the block goes on to 0.94, leave four fingers joined at
    // the bottom.
    for (double x : {0.64, 0.75, 0.86}) Block(dc, a, x, 0.66, x + 0.03, 0.80, c.paper);
    Poly(dc, a, {{0.60, 0.66}, {0.70, 0.66}, {0.65, 0.74}}, c.paper);
}

void Cross(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    Stroke(dc, a, 0.12, 0.12, 0.88, 0.88, 0.18, c.ink);
    Stroke(dc, a, 0.12, 0.88, 0.88, 0.12, 0.18, c.ink);
}

void Environment(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    Block(dc, a, 0.20, 0.40, 0.27, 0.80, c.ink);
    // The crown reaches down to 0.48 and the trunk starts at 0.40, so the two overlap and rounding
    // cannot open a gap between them. The fish's tail overlaps its body by 0.02 for the same end.
    Poly(dc, a, {{0.24, 0.02}, {0.44, 0.48}, {0.04, 0.48}}, c.ink);
    Block(dc, a, 0.00, 0.80, 1.00, 0.86, c.ink);
    // A fish on its back.
    Oval(dc, a, 0.46, 0.56, 0.84, 0.76, c.ink);
    Poly(dc, a, {{0.82, 0.66}, {0.98, 0.54}, {0.98, 0.78}}, c.ink);
    Oval(dc, a, 0.52, 0.62, 0.57, 0.67, c.paper);
}

void GasCylinder(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    // RoundRect is called directly and draws with the selected pen and brush, so the colour has to
    // be set here; the helpers further down set their own.
    Solid(dc, c.ink);
    const gdi::Point from = a.At(0.30, 0.24), to = a.At(0.70, 1.00);
    dc.RoundRect(from.x, from.y, to.x, to.y, int(a.side * 0.3), int(a.side * 0.2));
    // The neck ends at 0.26, a little inside the body that starts at 0.24, so that the parts join
    // at small sizes too.
    Block(dc, a, 0.42, 0.12, 0.58, 0.26, c.ink);
    Block(dc, a, 0.34, 0.02, 0.66, 0.12, c.ink);
}

void Exclamation(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    Poly(dc, a, {{0.38, 0.02}, {0.62, 0.02}, {0.56, 0.68}, {0.44, 0.68}}, c.ink);
    Oval(dc, a, 0.39, 0.78, 0.61, 1.00, c.ink);
}

void HealthHazard(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    Oval(dc, a, 0.38, 0.00, 0.62, 0.26, c.ink);
    Poly(dc, a, {{0.18, 1.00}, {0.18, 0.50}, {0.34, 0.30}, {0.66, 0.30}, {0.82, 0.50}, {0.82, 1.00}}, c.ink);
    // The star is in the paper colour and cuts into the chest, so it comes after the body.
    ShapeIn(dc, a, draw::shape::kStar, 0.5, 0.66, 0.42, c.paper);
}

void Biohazard(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    // Each ring clears its own inside, so a later one cuts through those before it. The small ring
    // in the middle is drawn last and is the one that stays whole.
    for (const auto& [x, y] : {std::pair{0.5, 0.28}, {0.28, 0.66}, {0.72, 0.66}})
        Ring(dc, a, x - 0.24, y - 0.24, x + 0.24, y + 0.24, 0.08, c);
    Ring(dc, a, 0.38, 0.42, 0.62, 0.66, 0.07, c);
}

void OtherToxicEffects(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    Block(dc, a, 0.02, 0.08, 0.66, 0.26, c.ink);
    Block(dc, a, 0.25, 0.26, 0.43, 0.96, c.ink);
    // The mark is the whole Exclamation symbol, scaled to about a third and set to the right of
    // the stem.
    Exclamation(dc, a.Inside(0.66, 0.3, 0.34), c);
}

void Reactive(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    // The letter is made and drawn in one go, in a smaller area at the left, which leaves room for
    // the mark beside it.
    Letter(u"R")(dc, a.Inside(0.0, 0.1, 0.7), c);
    Stroke(dc, a, 0.80, 0.10, 0.80, 0.70, 0.14, c.ink);
    Oval(dc, a, 0.73, 0.62, 0.87, 0.78, c.ink);
    Stroke(dc, a, 0.66, 0.10, 0.94, 0.10, 0.05, c.ink);
}

void Lightning(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    Poly(dc, a,
         {{0.56, 0.00}, {0.22, 0.56}, {0.46, 0.56}, {0.34, 1.00}, {0.80, 0.40}, {0.56, 0.40}, {0.72, 0.00}},
         c.ink);
}

void Cigarette(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    Block(dc, a, 0.08, 0.58, 0.72, 0.72, c.ink);
    // The gap from 0.72 to 0.76 sets the tip apart from the rest. The two strokes after it meet at
    // (0.24, 0.32) and make one bent line.
    Block(dc, a, 0.76, 0.58, 0.92, 0.72, c.ink);
    Stroke(dc, a, 0.16, 0.50, 0.24, 0.32, 0.05, c.ink);
    Stroke(dc, a, 0.24, 0.32, 0.16, 0.12, 0.05, c.ink);
}

void Drop(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    Oval(dc, a, 0.24, 0.40, 0.76, 0.96, c.ink);
    // The triangle's base at 0.60 is 0.48 wide, slightly less than the oval is at that height, so
    // its corners stay hidden inside the oval.
    Poly(dc, a, {{0.50, 0.00}, {0.26, 0.60}, {0.74, 0.60}}, c.ink);
}

void Glasses(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    Ring(dc, a, 0.04, 0.36, 0.44, 0.70, 0.07, c);
    Ring(dc, a, 0.56, 0.36, 0.96, 0.70, 0.07, c);
    // Drawn after both rings, since each clears its inside, and reaching 0.02 into the rim of
    // each.
    Block(dc, a, 0.42, 0.46, 0.58, 0.52, c.ink);
}

void Helmet(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    Oval(dc, a, 0.14, 0.22, 0.86, 0.98, c.ink);
    // Wipes off the lower part of the oval to leave a dome. The brim must follow, as it starts at
    // 0.58 and covers the cut edge.
    Block(dc, a, 0.10, 0.62, 0.90, 1.00, c.paper);
    Block(dc, a, 0.04, 0.58, 0.96, 0.70, c.ink);
    Block(dc, a, 0.47, 0.22, 0.53, 0.58, c.paper);
}

void Door(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    Block(dc, a, 0.56, 0.04, 0.96, 0.96, c.ink);
    // Paper inside the ink leaves a frame 0.07 thick at the left, top and right. Both blocks end
    // at 0.96, so the doorway is open at the bottom.
    Block(dc, a, 0.63, 0.11, 0.89, 0.96, c.paper);
    Poly(dc, a,
         {{0.04, 0.44}, {0.28, 0.44}, {0.28, 0.30}, {0.52, 0.52}, {0.28, 0.74}, {0.28, 0.60}, {0.04, 0.60}},
         c.ink);
}

void FirstAidCross(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    ShapeIn(dc, a, draw::shape::kCross, 0.5, 0.5, 0.9, c.ink);
}

void Extinguisher(gdi::DeviceContext& dc, const Area& a, const Colours& c) {
    // Needed for the same reason as in GasCylinder: RoundRect takes the colour that is selected.
    Solid(dc, c.ink);
    const gdi::Point from = a.At(0.30, 0.30), to = a.At(0.66, 1.00);
    dc.RoundRect(from.x, from.y, to.x, to.y, int(a.side * 0.3), int(a.side * 0.2));
    Block(dc, a, 0.40, 0.16, 0.56, 0.30, c.ink);
    Stroke(dc, a, 0.44, 0.16, 0.80, 0.06, 0.06, c.ink);
    Stroke(dc, a, 0.56, 0.22, 0.86, 0.50, 0.06, c.ink);
}

// Stands in for a symbol on a sign that is only its frame. Sign calls the symbol without testing
// it, and calling an empty std::function would throw.
void NoSymbol(gdi::DeviceContext&, const Area&, const Colours&) {}

// The frames of the signs; the symbol goes in the room each leaves.
enum class Frame { kSquare, kDiamond, kCircle, kTriangle, kProhibition, kMandatory, kSafeCondition };

// Combines any frame with any symbol: the frame is painted first, then the symbol gets the square
// left free inside it and the colours that show there. Only the prohibition sign works the other
// way round. Both arguments are copied into the painter.
Painter Sign(Frame frame, const Symbol& symbol) {
    return [frame, symbol](gdi::DeviceContext& dc, int w, int h) {
        // The sign is as large as the shorter side and stands at the top left, so it keeps its
        // shape in a picture that is not square but is not centred there.
        const Area whole{0, 0, double(std::min(w, h))};
        // The second pair is swapped, ink for paper, for the two frames that are filled with ink.
        const Colours onPaper, onInk{kPaper, kInk};
        switch (frame) {
            case Frame::kSquare:
                // Borders are made like Ring's, an inked figure with a smaller paper one on top;
                // here the border is 0.06 wide, about 10 of 160 pixels.
                Block(dc, whole, 0.03, 0.03, 0.97, 0.97, kInk);
                Block(dc, whole, 0.09, 0.09, 0.91, 0.91, kPaper);
                // The return also ends the case, so no break is needed. A frame that has to draw
                // over its symbol must call it without return, as the prohibition sign does.
                return symbol(dc, whole.Inside(0.18, 0.18, 0.64), onPaper);
            case Frame::kDiamond:
                Poly(dc, whole, {{0.5, 0.01}, {0.99, 0.5}, {0.5, 0.99}, {0.01, 0.5}}, kInk);
                Poly(dc, whole, {{0.5, 0.09}, {0.91, 0.5}, {0.5, 0.91}, {0.09, 0.5}}, kPaper);
                return symbol(dc, whole.Inside(0.26, 0.26, 0.48), onPaper);
            case Frame::kCircle:
                Ring(dc, whole, 0.03, 0.03, 0.97, 0.97, 0.07, onPaper);
                // The square's corners lie about 0.396 from the centre and the ring's hole has a
                // radius of 0.40, so a symbol that fills its area still clears the ring.
                return symbol(dc, whole.Inside(0.22, 0.22, 0.56), onPaper);
            case Frame::kTriangle:
                Poly(dc, whole, {{0.5, 0.04}, {0.97, 0.92}, {0.03, 0.92}}, kInk);
                Poly(dc, whole, {{0.5, 0.20}, {0.84, 0.84}, {0.16, 0.84}}, kPaper);
                // The area sits below the middle, centred at about 0.59, because the triangle is
                // widest towards its base.
                return symbol(dc, whole.Inside(0.33, 0.42, 0.34), onPaper);
            case Frame::kProhibition:
                symbol(dc, whole.Inside(0.2, 0.2, 0.6), onPaper);
                // The bar goes over the symbol with a margin of paper, so
                // that it shows on the ink too.
                Stroke(dc, whole, 0.18, 0.18, 0.82, 0.82, 0.16, kPaper);
                return ShapeIn(dc, whole, draw::shape::kNot, 0.5, 0.5, 0.92, kInk);
            case Frame::kMandatory:
                Oval(dc, whole, 0.04, 0.04, 0.96, 0.96, kInk);
                return symbol(dc, whole.Inside(0.22, 0.22, 0.56), onInk);
            case Frame::kSafeCondition:
                Block(dc, whole, 0.04, 0.04, 0.96, 0.96, kInk);
                return symbol(dc, whole.Inside(0.16, 0.16, 0.68), onInk);
        }
    };
}

// A picture of a category: its file name, its sign and its text in
// "picture text.ini".
struct SignPicture {
    // Used without extension for the file and with it for the key in the text file, so it must be
    // unique within its category: a second one would overwrite the first picture.
    const char* name;
    Frame frame;
    Symbol symbol;
    // Written as the rest of one line after the equals sign, so it must not hold a line break.
    const char* text;
};

// One folder of signs and one section of the text file. Folder and section are separate because
// the ISO categories lie a level deeper but are listed by their own name alone.
struct Category {
    const char* folder;  // below "Graphics"
    const char* section; // of "picture text.ini": the category's name
    bool metafiles;      // metafiles with their renditions, else 1-bit BMP
    std::vector<SignPicture> pictures;
};

// The one place to add a sign or a category: WriteSigns takes both the pictures and their texts
// from this table, in this order. One drawing may serve several entries with different frames, and
// the same name may return in another category, as "environment" does.
std::vector<Category> SignCategories() {
    using F = Frame;
    return {
        {"HazMat - RURA", "HazMat - RURA", true,
         {{"flammable", F::kSquare, Flame, "Flammable"},
          {"explosive", F::kSquare, Explosion, "Explosive"},
          {"oxidising", F::kSquare, FlameOverCircle, "Oxidising"},
          {"toxic", F::kSquare, Skull, "Toxic"},
          {"corrosive", F::kSquare, Corrosion, "Corrosive"},
          {"harmful", F::kSquare, Cross, "Harmful"},
          {"environment", F::kSquare, Environment, "Dangerous for the environment"}}},
        {"HazMat - GHS Diamond", "HazMat - GHS Diamond", true,
         {{"flame", F::kDiamond, Flame, "Flammable"},
          {"exploding bomb", F::kDiamond, Explosion, "Explosive"},
          {"flame over circle", F::kDiamond, FlameOverCircle, "Oxidising"},
          {"gas cylinder", F::kDiamond, GasCylinder, "Gas under pressure"},
          {"corrosion", F::kDiamond, Corrosion, "Corrosive"},
          {"skull and crossbones", F::kDiamond, Skull, "Acute toxicity"},
          {"exclamation mark", F::kDiamond, Exclamation, "Harmful"},
          {"health hazard", F::kDiamond, HealthHazard, "Serious health hazard"},
          {"environment", F::kDiamond, Environment, "Hazardous to the aquatic environment"}}},
        {"WHMIS", "WHMIS", true,
         {{"compressed gas", F::kCircle, GasCylinder, "Compressed gas"},
          {"flammable", F::kCircle, Flame, "Flammable and combustible material"},
          {"oxidizing", F::kCircle, FlameOverCircle, "Oxidizing material"},
          {"poisonous", F::kCircle, Skull, "Poisonous and infectious material causing immediate and serious toxic effects"},
          {"other toxic effects", F::kCircle, OtherToxicEffects, "Poisonous and infectious material causing other toxic effects"},
          {"biohazardous", F::kCircle, Biohazard, "Biohazardous infectious material"},
          {"corrosive", F::kCircle, Corrosion, "Corrosive material"},
          {"dangerously reactive", F::kCircle, Reactive, "Dangerously reactive material"}}},
        {"ISO Graphics/Warning", "Warning", false,
         {{"general warning", F::kTriangle, Exclamation, "General warning"},
          {"electricity", F::kTriangle, Lightning, "Warning: electricity"},
          {"flammable", F::kTriangle, Flame, "Warning: flammable material"},
          {"toxic", F::kTriangle, Skull, "Warning: toxic material"},
          {"corrosive", F::kTriangle, Corrosion, "Warning: corrosive substance"}}},
        {"ISO Graphics/Prohibition", "Prohibition", false,
         {{"general prohibition", F::kProhibition, NoSymbol, "General prohibition"},
          {"no smoking", F::kProhibition, Cigarette, "No smoking"},
          {"no open flame", F::kProhibition, Flame, "No open flame"},
          {"not drinking water", F::kProhibition, Drop, "Not drinking water"}}},
        {"ISO Graphics/Mandatory", "Mandatory", false,
         {{"general mandatory", F::kMandatory, Exclamation, "General mandatory action"},
          {"read manual", F::kMandatory, Letter(u"i"), "Refer to the manual"},
          {"wear eye protection", F::kMandatory, Glasses, "Wear eye protection"},
          {"wear head protection", F::kMandatory, Helmet, "Wear head protection"}}},
        {"ISO Graphics/Safe Condition", "Safe Condition", false,
         {{"emergency exit", F::kSafeCondition, Door, "Emergency exit"},
          {"first aid", F::kSafeCondition, FirstAidCross, "First aid"}}},
        {"ISO Graphics/Fire Equipment", "Fire Equipment", false,
         {{"fire extinguisher", F::kSafeCondition, Extinguisher, "Fire extinguisher"}}},
    };
}

// The signs' pictures, and "picture text.ini" with the text of each: one
// section per category, the picture's file name as key.
bool WriteSigns(const fs::path& root) {
    constexpr int kSide = 160;
    std::string texts;
    bool ok = true;
    // The returned table is kept alive for the whole loop, so the references to its categories and
    // pictures stay valid.
    for (const Category& category : SignCategories()) {
        const fs::path folder = root / category.folder;
        std::error_code ec;
        // A folder that exists already is no error, so the tool can run again over its own output.
        fs::create_directories(folder, ec);
        texts += std::string("[") + category.section + "]\r\n";
        for (const SignPicture& p : category.pictures) {
            const Painter paint = Sign(p.frame, p.symbol);
            // After the first failure, no more pictures are painted, although the loop goes on
            // collecting texts.
            ok = ok && !ec &&
                 (category.metafiles ? Metafile(folder, p.name, kSide, kSide, paint)
                                     : Picture(folder, p.name, kSide, kSide, paint));
            // The extension must follow the same choice as the writing above, since the key names
            // the file. A first entry reads "flammable.wmf=Flammable".
            texts += std::string(p.name) + (category.metafiles ? ".wmf" : ".bmp") + "=" + p.text + "\r\n";
        }
        texts += "\r\n";
    }
    // The text file is written last and only when each picture it names was written.
    return ok && WriteFile(root / "picture text.ini", texts);
}

// The name becomes the file name of the shape's picture, and the type picks the outline that Shape
// draws.
struct HotShape {
    const char* name;
    int type;
    double height;  // in the 100 by 100 picture; the width by the shape's own proportions
};

const HotShape kHotShapes[] = {
    {"rectangle", draw::shape::kRectangle, 60},
    {"rounded rectangle", draw::shape::kRoundedRectangle, 60},
    {"square", draw::shape::kSquare, 80},
    {"circle", draw::shape::kCircle, 80},
    {"ellipse", draw::shape::kEllipse, 60},
    {"diamond", draw::shape::kDiamond, 90},
    {"not", draw::shape::kNot, 80},
    {"star", draw::shape::kStar, 90},
    {"arrow", draw::shape::kArrow, 60},
    {"triangle", draw::shape::kTriangle, 80},
    {"seal", draw::shape::kSeal, 90},
    {"cross", draw::shape::kCross, 80},
    {"hexagon", draw::shape::kHexagon, 80},
};

// Makes the folders first, as the picture writers do not create them, then writes category by
// category. A picture that fails stops the ones after it, since each step runs only while the
// result so far is true.
bool WriteAll(const fs::path& root) {
    std::error_code ec;
    // Creates the folder, with those above it where needed, and hands back its path.
    auto folder = [&](const std::string& name) {
        const fs::path path = root / name;
        fs::create_directories(path, ec);
        return path;
    };
    constexpr int kSide = 160;
    const fs::path arrows = folder("Arrows"), safety = folder("Safety");
    const fs::path shapes = folder("Shapes");
    const fs::path english = folder("sign headers - English"), german = folder("Sign Headers - Deutsch");

    // The chain is evaluated from left to right and ends at the first failure; the signs and their
    // text file are its last step.
    bool ok = Picture(arrows, "arrow up", kSide, kSide, Arrow(0)) &&
              Picture(arrows, "arrow right", kSide, kSide, Arrow(1)) &&
              Picture(arrows, "arrow down", kSide, kSide, Arrow(2)) &&
              Picture(arrows, "arrow left", kSide, kSide, Arrow(3)) &&
              Picture(safety, "first aid", kSide, kSide, Sign(Frame::kSafeCondition, FirstAidCross)) &&
              Picture(safety, "recycle", kSide, kSide, Recycle) &&
              Picture(safety, "caution", kSide, kSide, Sign(Frame::kTriangle, Exclamation)) && WriteSigns(root);
    for (const HotShape& s : kHotShapes)
        ok = ok && Metafile(shapes, s.name, 100, 100, [&s](gdi::DeviceContext& dc, int w, int h) {
                 // The width follows from the height by the shape's own ratio, so a new entry
                 // needs a height at which both fit into 100. The lambda's reference to the entry
                 // is fine because Metafile calls it before returning.
                 Shape(dc, s.type, s.height * draw::ShapeAspect(s.type), s.height, w / 2.0, h / 2.0);
             });
    constexpr int kHeaderWidth = 400, kHeaderHeight = 100;
    // The header still to choose has the same file name in both languages, and the empty word
    // makes SignHeader draw the frame alone.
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

// The pipe-marker label types' button faces, JPEG pictures in their
// application folders: "button_*.jpg" (122 by 94) on the home page's
// launcher and the start panel's edit button, "ductlabels_med*.jpg" (120 by
// 71) on the main menu's label button. Each shows a pipe (a duct for the
// duct-label program) wearing a marker with its flow arrow, the CLP marker
// with a hazard diamond, in the top part; the buttons write their text below.
// The faces' looks are the bitmap library's buttons'.
using button_looks::Look;
enum class Marker { kPipe, kClp, kDuct };

// Lays out the whole face from the picture's size, so one drawing serves both button sizes, and
// from two colours, so it serves each look.
Painter MarkerFace(Marker marker, Look look) {
    return [marker, look](gdi::DeviceContext& dc, int w, int h) {
        const gdi::ColourRef face = button_looks::FaceOf(look), line = button_looks::InkOf(look);
        // Covers the white paper that Paint put down, as a face has the background colour of its
        // look.
        dc.FillSolidRect({0, 0, w, h}, face);
        // Whole-number arithmetic throughout. For 122 by 94: top 11, bottom 51, left 20, right 101
        // and end 20. The pipe thus stays in the upper part and the rest is left free for the
        // button's text.
        const int top = h / 8, bottom = h * 11 / 20, left = w / 6, right = w * 5 / 6, end = (bottom - top) / 2;
        dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 2, line));
        // Without a brush the outlines below stay open, so the face colour shows through them.
        dc.SelectBrush(gdi::Brush::CreateNull());
        if (marker == Marker::kDuct) {
            dc.Rectangle(left, top, right, bottom);
            dc.Rectangle(left, top, left + end, bottom);
        } else {
            // The lines start at the middle of the end oval, x = 30 in the larger size, where its
            // top and bottom are, so they run into its curve.
            dc.MoveTo(left + end / 2, top);
            dc.LineTo(right, top);
            dc.MoveTo(left + end / 2, bottom);
            dc.LineTo(right, bottom);
            // In GDI the right and bottom edges of an ellipse's box lie just outside the figure;
            // the extra pixel lets the oval reach the lower line.
            dc.Ellipse(left, top, left + end, bottom + 1);
        }
        // The marker round the pipe: a band with text lines and the arrow,
        // the CLP marker's with its hazard diamond first.
        const int bandLeft = w / 3, bandRight = right - 3, middle = (top + bottom) / 2;
        // Painted over the pipe's two lines, with one row more at the bottom to take in the lower
        // one. What follows is drawn in the face colour to show on the band.
        dc.FillSolidRect({bandLeft, top, bandRight, bottom + 1}, line);
        int textLeft = bandLeft + 4;
        if (marker == Marker::kClp) {
            // The diamond is as high as half of end on each side of the middle: in the larger size
            // half is 10 and its centre lies at 53, so the text lines start at 66 and not at 44.
            const int half = end / 2, cx = bandLeft + 3 + half;
            Solid(dc, face);
            dc.Polygon({{cx, middle - half}, {cx + half, middle}, {cx, middle + half}, {cx - half, middle}});
            Solid(dc, line);
            // The same diamond, 3 pixels smaller and in the band's colour, leaves only a rim of
            // the first one.
            dc.Polygon({{cx, middle - half + 3}, {cx + half - 3, middle}, {cx, middle + half - 3}, {cx - half + 3, middle}});
            textLeft = cx + half + 3;
        }
        // The arrow is placed from the right edge and the text lines fill what is left: at 122
        // wide the arrow spans 80 to 95 and the lines end at 77. A wider diamond or arrow
        // therefore shortens the lines.
        const int arrowRight = bandRight - 3, arrowLeft = arrowRight - end * 3 / 4;
        for (int y : {middle - end / 2, middle + end / 3}) dc.FillSolidRect({textLeft, y, arrowLeft - 3, y + 3}, face);
        // Selected again because the brush is still empty for a plain marker and has the band's
        // colour after the diamond.
        Solid(dc, face);
        dc.Polygon({{arrowLeft, middle - end / 2}, {arrowRight, middle}, {arrowLeft, middle + end / 2}});
    };
}

// A baseline JPEG of the picture's pixels.
bool WriteJpeg(const fs::path& file, const gdi::DeviceContext& dc, int width, int height) {
    // Does not create the folder, so a missing one ends here with false.
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be in place before the compressor is created, as libjpeg reports
    // even that step's failures through it.
    info.err = jpeg_std_error(&errors);  // a failure ends the tool with libjpeg's message
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Picks its settings by the input colour space, so that must be set before, and it would
    // overwrite a quality set earlier.
    jpeg_set_defaults(&info);
    // The last argument limits the quantisation tables to 8-bit values, which a baseline file
    // requires.
    jpeg_set_quality(&info, 92, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const gdi::ColourRef c = dc.GetPixel(x, y);
            // A colour holds red in its lowest byte, then green, then blue, so shifting by 0, 8
            // and 16 gives the RGB order announced above. Pixel 2 fills bytes 6, 7 and 8.
            for (int i = 0; i < 3; ++i) row[std::size_t(x * 3 + i)] = JSAMPLE((c >> (8 * i)) & 0xFF);
        }
        JSAMPROW rows[] = {row.data()};
        // One row a call, top row first; by the end exactly as many rows as announced have been
        // passed, which jpeg_finish_compress insists on.
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing writes out what is still buffered, so a full disk may show only here; its result
    // decides whether the picture counts as written.
    return std::fclose(out) == 0;
}

// Writes each of the six faces for each of the three label types. The types' folders must already
// exist below the given one, as nothing here creates them.
bool WriteMarkerFaces(const fs::path& applications) {
    const struct {
        const char* folder;
        Marker marker;
    } types[] = {{"RURA DuctLabel", Marker::kPipe}, {"CLP DuctLabel", Marker::kClp}, {"DuctLabel", Marker::kDuct}};
    // Two sets of three looks, normal, pressed and disabled; the set for the main menu marks the
    // last two by "_f2" and "_f3". The sizes go to both Paint and WriteJpeg and must agree, which
    // is why each is given once here.
    const struct {
        const char* name;
        int width, height;
        Look look;
    } faces[] = {{"button_normal", 122, 94, Look::kNormal},  {"button_down", 122, 94, Look::kDown},
                 {"button_disabled", 122, 94, Look::kDisabled}, {"ductlabels_med", 120, 71, Look::kNormal},
                 {"ductlabels_med_f2", 120, 71, Look::kDown},    {"ductlabels_med_f3", 120, 71, Look::kDisabled}};
    bool ok = true;
    for (const auto& type : types)
        for (const auto& f : faces)
            ok = ok && WriteJpeg(applications / type.folder / (std::string(f.name) + ".jpg"),
                                 *Paint(f.width, f.height, MarkerFace(type.marker, f.look)), f.width, f.height);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 1 means a wrong call, with nothing written; 2 means that writing failed, perhaps
    // after some of the pictures were done.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: layoutdesk-graphics GRAPHICS-FOLDER [APPLICATIONS-FOLDER]\n");
        return 1;
    }
    // The marker faces come after the graphics and only if those succeeded. The argument count is
    // tested before the second folder is used, so a call with one folder writes the graphics
    // alone.
    if (!WriteAll(argv[1]) || (argc == 3 && !WriteMarkerFaces(argv[2]))) {
        std::fprintf(stderr, "layoutdesk-graphics: a picture could not be written\n");
        return 2;
    }
    return 0;
}
