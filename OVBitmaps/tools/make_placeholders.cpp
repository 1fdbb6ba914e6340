// Writes the placeholder pictures of the bitmap library and of the
// animation library: each picture shows its role (a labelled button face in
// its normal, down or disabled look, an arrow, a box, a gauge) at the size
// the controls use, so that screens look right before the real artwork.
//
//   ovbitmaps-placeholders OVBitmaps/resources/OVBitmaps/images \
//                          OVBitmaps/OrviaAnimation/resources/OrviaAnimation/images
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/objects.h"

namespace {

namespace gdi = platform::gdi;

enum class Look { kNormal, kDown, kDisabled };
enum class Mark { kText, kArrowUp, kArrowDown, kBox, kGauge };

struct Picture {
    unsigned id;
    int width, height;
    Look look;
    Mark mark;
    const char16_t* text;
};

constexpr gdi::ColourRef Rgb(int r, int g, int b) { return gdi::ColourRef(r | (g << 8) | (b << 16)); }

gdi::ColourRef FaceOf(Look look) {
    switch (look) {
        case Look::kDown: return Rgb(33, 93, 132);
        case Look::kDisabled: return Rgb(60, 60, 60);
        default: return Rgb(90, 90, 90);
    }
}

gdi::ColourRef InkOf(Look look) { return look == Look::kDisabled ? Rgb(110, 110, 110) : Rgb(255, 255, 255); }

const Picture kPictures[] = {
    {5001, 75, 67, Look::kNormal, Mark::kText, u"colour"},  {5002, 75, 67, Look::kDown, Mark::kText, u"colour"},
    {5012, 75, 67, Look::kDisabled, Mark::kText, u"OK"},    {5013, 75, 67, Look::kNormal, Mark::kText, u"X"},
    {5014, 75, 67, Look::kDown, Mark::kText, u"X"},         {5015, 75, 67, Look::kDisabled, Mark::kText, u"X"},
    {5016, 75, 67, Look::kNormal, Mark::kText, u"OK"},      {5017, 75, 67, Look::kDown, Mark::kText, u"OK"},
    {5018, 43, 41, Look::kNormal, Mark::kArrowDown, u""},   {5019, 43, 41, Look::kDown, Mark::kArrowDown, u""},
    {5020, 43, 41, Look::kDisabled, Mark::kArrowDown, u""}, {5021, 38, 18, Look::kNormal, Mark::kText, u"="},
    {5022, 43, 41, Look::kNormal, Mark::kArrowUp, u""},     {5023, 43, 41, Look::kDown, Mark::kArrowUp, u""},
    {5024, 43, 41, Look::kDisabled, Mark::kArrowUp, u""},   {5025, 30, 30, Look::kNormal, Mark::kBox, u""},
    {5026, 30, 30, Look::kDown, Mark::kBox, u""},           {5027, 30, 30, Look::kDisabled, Mark::kBox, u""},
    {5032, 200, 36, Look::kDisabled, Mark::kText, u""},     {5033, 200, 36, Look::kNormal, Mark::kText, u""},
    {5034, 200, 36, Look::kDown, Mark::kText, u""},         {5035, 75, 67, Look::kDisabled, Mark::kText, u"?"},
    {5036, 75, 67, Look::kNormal, Mark::kText, u"?"},       {5037, 75, 67, Look::kDown, Mark::kText, u"?"},
    {5041, 120, 18, Look::kDisabled, Mark::kGauge, u""},    {5042, 120, 18, Look::kDown, Mark::kGauge, u""},
    {5055, 75, 67, Look::kDisabled, Mark::kText, u"<"},     {5056, 75, 67, Look::kNormal, Mark::kText, u">"},
    {5057, 75, 67, Look::kDown, Mark::kText, u">"},         {5058, 75, 67, Look::kDisabled, Mark::kText, u">"},
    {5059, 75, 67, Look::kNormal, Mark::kText, u"<"},       {5060, 75, 67, Look::kDown, Mark::kText, u"<"},
};

void DrawMark(gdi::DeviceContext& dc, const Picture& p) {
    const gdi::ColourRef ink = InkOf(p.look);
    const int w = p.width, h = p.height;
    dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 1, ink));
    dc.SelectBrush(gdi::Brush::CreateSolid(ink));
    switch (p.mark) {
        case Mark::kArrowUp: dc.Polygon({{w / 2, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}}); break;
        case Mark::kArrowDown: dc.Polygon({{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 2, 3 * h / 4}}); break;
        case Mark::kBox:
            dc.FillSolidRect({4, 4, w - 4, h - 4}, Rgb(255, 255, 255));
            if (p.look == Look::kDown) dc.FillSolidRect({9, 9, w - 9, h - 9}, Rgb(33, 93, 132));
            break;
        case Mark::kGauge:
            for (int x = 0; x < w; x += 10) dc.FillSolidRect({x, 2, x + 6, h - 2}, ink);
            break;
        case Mark::kText: {
            gdi::LogFont logical;
            logical.height = -std::min(h / 3, 18);
            logical.weight = 700;
            logical.faceName = u"Tahoma";
            dc.SelectFont(gdi::Font::Create(logical));
            dc.SetBackgroundMode(gdi::BackgroundMode::Transparent);
            dc.SetTextColour(ink);
            gdi::Rect area{0, 2, w, h / 2 + 4};
            dc.DrawText(p.text, area, gdi::draw_text::kCenter | gdi::draw_text::kVCenter | gdi::draw_text::kSingleLine);
            break;
        }
    }
}

bool WriteButtons(const std::filesystem::path& folder) {
    for (const Picture& p : kPictures) {
        auto dc = gdi::DeviceContext::CreateImage(p.width, p.height);
        dc->FillSolidRect({0, 0, p.width, p.height}, FaceOf(p.look));
        dc->FillSolidRect({0, 0, p.width, 1}, Rgb(160, 160, 160));
        dc->FillSolidRect({0, p.height - 1, p.width, p.height}, Rgb(20, 20, 20));
        DrawMark(*dc, p);
        if (!dc->WritePng(folder / (std::to_string(p.id) + ".png"))) return false;
    }
    return true;
}

// Frames 5800 to 5838: a dot going round, one step a frame.
bool WriteAnimation(const std::filesystem::path& folder) {
    constexpr int kFrames = 39, kSize = 48;
    for (int f = 0; f < kFrames; ++f) {
        auto dc = gdi::DeviceContext::CreateImage(kSize, kSize);
        dc->FillSolidRect({0, 0, kSize, kSize}, Rgb(51, 51, 51));
        const double angle = 2 * 3.14159265358979 * f / kFrames;
        const int x = kSize / 2 + int(16 * std::cos(angle)), y = kSize / 2 + int(16 * std::sin(angle));
        dc->FillSolidRect({x - 4, y - 4, x + 4, y + 4}, Rgb(255, 255, 255));
        if (!dc->WritePng(folder / (std::to_string(5800 + f) + ".png"))) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ovbitmaps-placeholders BITMAPS-FOLDER ANIMATION-FOLDER\n");
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    std::filesystem::create_directories(argv[2], ec);
    if (!WriteButtons(argv[1]) || !WriteAnimation(argv[2])) {
        std::fprintf(stderr, "ovbitmaps-placeholders: a picture could not be written\n");
        return 2;
    }
    return 0;
}
