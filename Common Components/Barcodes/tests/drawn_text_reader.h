#pragma once
// Reads back the human-readable characters drawn on a picture: every glyph
// (a connected patch of ink about as tall as a digit of the font) is set
// against the glyphs of the candidate characters drawn alone in the same
// face, and the closest one is taken. The bars never pass for glyphs: they
// are far taller. Where the drawing scales its font (the digit groups of
// the UPC/EAN layout) every height in a range is tried and the one whose
// glyphs fit best wins.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"

namespace barcodes::testing {

struct Glyph {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> ink;  // width x height, 1 for ink
};

// The ink patches of a picture, left to right.
inline std::vector<Glyph> InkPatches(const platform::gdi::DeviceContext& dc) {
    const auto size = dc.SurfaceSize();
    const int w = size.cx, h = size.cy;
    std::vector<std::uint8_t> dark(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto c = dc.GetPixel(x, y);
            const int grey = int(c & 0xff) + int((c >> 8) & 0xff) + int((c >> 16) & 0xff);
            dark[std::size_t(y) * std::size_t(w) + std::size_t(x)] = grey < 3 * 128;
        }
    std::vector<int> label(dark.size(), 0);
    std::vector<Glyph> patches;
    for (int start = 0; start < w * h; ++start) {
        if (!dark[std::size_t(start)] || label[std::size_t(start)]) continue;
        const int id = int(patches.size()) + 1;
        std::vector<int> stack{start}, members;
        label[std::size_t(start)] = id;
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            members.push_back(p);
            const int px = p % w, py = p / w;
            x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = px + dx, ny = py + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const std::size_t n = std::size_t(ny) * std::size_t(w) + std::size_t(nx);
                    if (dark[n] && !label[n]) {
                        label[n] = id;
                        stack.push_back(int(n));
                    }
                }
        }
        Glyph g{x0, y0, x1 - x0 + 1, y1 - y0 + 1, {}};
        g.ink.assign(std::size_t(g.width) * std::size_t(g.height), 0);
        for (int p : members) g.ink[std::size_t((p / w - y0) * g.width + (p % w - x0))] = 1;
        patches.push_back(std::move(g));
    }
    std::sort(patches.begin(), patches.end(), [](const Glyph& a, const Glyph& b) { return a.left < b.left; });
    return patches;
}

// How unlike two glyphs are: the ink they do not share, their top left
// corners laid together, over the larger box (INT_MAX when the boxes differ
// by more than two pixels either way).
inline long Difference(const Glyph& a, const Glyph& b) {
    if (std::abs(a.width - b.width) > 2 || std::abs(a.height - b.height) > 2) return INT_MAX;
    const int w = std::max(a.width, b.width), h = std::max(a.height, b.height);
    long differ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int ia = x < a.width && y < a.height ? a.ink[std::size_t(y * a.width + x)] : 0;
            const int ib = x < b.width && y < b.height ? b.ink[std::size_t(y * b.width + x)] : 0;
            differ += ia != ib;
        }
    return differ * 1000 / (long(w) * h);
}

// Each candidate character drawn alone in the face at the pixel height.
inline std::vector<std::pair<char16_t, Glyph>> Templates(const std::u16string& face, int height,
                                                         std::u16string_view candidates) {
    std::vector<std::pair<char16_t, Glyph>> out;
    for (char16_t c : candidates) {
        auto dc = platform::gdi::DeviceContext::CreateImage(3 * height, 3 * height, 300, 300);
        platform::gdi::LogFont lf;
        lf.height = height;
        lf.faceName = face;
        auto previous = dc->SelectFont(platform::gdi::Font::Create(lf));
        dc->TextOut(height, height / 2, std::u16string_view(&c, 1));
        dc->SelectFont(previous);
        auto patches = InkPatches(*dc);
        if (patches.size() == 1) out.emplace_back(c, std::move(patches.front()));
    }
    return out;
}

// The characters drawn in `face` at one of `heights` (pixels, as the font's
// height is asked), left to right; "?" for a patch of glyph size that is
// none of the candidates. The text stands in its lowest line, or, with a
// `reach`, anywhere up to that many pixels above it.
inline std::string ReadDrawnText(const platform::gdi::DeviceContext& dc, const std::u16string& face,
                                 std::vector<int> heights, int reach = 0,
                                 std::u16string_view candidates = u"0123456789()<>|ABCDEFGHIJKLMNOPQRSTUVWXYZ") {
    const std::vector<Glyph> patches = InkPatches(dc);
    std::string best;
    long bestScore = LONG_MAX;
    for (int height : heights) {
        const auto templates = Templates(face, height, candidates);
        const auto zero = std::find_if(templates.begin(), templates.end(), [](auto& t) { return t.first == u'0'; });
        if (zero == templates.end()) continue;
        const int digitHeight = zero->second.height;
        // Glyphs only: the bars and the rows of modules are far taller or
        // far lower than a digit. The text is the lowest thing drawn; patches
        // above its reach (a composite's two-dimensional part) are not text.
        std::vector<const Glyph*> line;
        int bottom = 0;
        for (const Glyph& g : patches)
            if (g.height >= digitHeight / 2 && g.height <= digitHeight * 3 / 2 && g.width <= digitHeight) {
                line.push_back(&g);
                bottom = std::max(bottom, g.top + g.height);
            }
        const int highest = bottom - (reach > 0 ? reach : digitHeight * 3 / 2);
        std::erase_if(line, [&](const Glyph* g) { return g->top + g->height / 2 < highest; });
        std::string read;
        long score = 0;
        for (const Glyph* pg : line) {
            const Glyph& g = *pg;
            long closest = INT_MAX;
            char c = '?';
            for (const auto& [candidate, glyph] : templates)
                if (const long d = Difference(g, glyph); d < closest) closest = d, c = char(candidate);
            read += closest < 150 ? c : '?';
            score += std::min<long>(closest, 1000);
        }
        if (!read.empty() && score / long(read.size()) < bestScore) {
            bestScore = score / long(read.size());
            best = read;
        }
    }
    return best;
}

}  // namespace barcodes::testing
