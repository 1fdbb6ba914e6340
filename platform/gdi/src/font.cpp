#include "platform/gdi/font.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include "utf16.h"

namespace platform::gdi {
namespace {

const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";
const char* const kCjkFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const char16_t* const kDefaultFace = u"DejaVu Sans";
// Character height of the font of a fresh context and of a logical font of
// height 0.
constexpr double kDefaultEm = 12.0;
// The largest em in pixels: 4000 points at 600 dpi and more. A size beyond
// it (a damaged file's) would have cairo keep glyph images it never frees.
constexpr double kMostEm = 40000.0;

// One loaded face file, kept for the life of the process.
struct FaceFile {
    FT_Face ft = nullptr;
    cairo_font_face_t* cairo = nullptr;
};

struct FaceKey {
    std::u16string name;  // lower case
    bool bold;
    bool italic;
    bool operator<(const FaceKey& o) const {
        return std::tie(name, bold, italic) < std::tie(o.name, o.bold, o.italic);
    }
};

using FaceTable = std::map<FaceKey, std::pair<std::filesystem::path, std::u16string>>;  // key -> file, display name

struct Registry {
    std::mutex lock;
    FT_Library library = nullptr;
    // The machine's faces, and those of the files added at run time (the
    // printer's own and imported fonts), which come first; an added family
    // stands in for the styles that neither it nor the machine has.
    FaceTable faces;
    FaceTable addedFaces;
    FaceTable addedStandIns;
    std::map<std::filesystem::path, FaceFile> files;
    // Files added at run time in the order they came, with the number of
    // times each was added.
    std::vector<std::pair<std::filesystem::path, int>> added;
    // The fonts Font::Shared hands out, the latest first, and the count of
    // changes to the faces that empties them.
    std::vector<std::shared_ptr<Font>> shared;
    unsigned changes = 0;
};

// After any change of the faces known. Caller holds the lock.
void FacesChanged(Registry& r) {
    ++r.changes;
    r.shared.clear();
}

std::u16string Lower(std::u16string_view s) {
    std::u16string out(s);
    for (auto& c : out)
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    return out;
}

void AddBuiltIn(Registry& r, const char16_t* name, const char* regular, const char* bold, const char* italic,
                const char* boldItalic) {
    const std::u16string key = Lower(name);
    r.faces[{key, false, false}] = {std::filesystem::path(kFontFolder) / regular, name};
    r.faces[{key, true, false}] = {std::filesystem::path(kFontFolder) / bold, name};
    r.faces[{key, false, true}] = {std::filesystem::path(kFontFolder) / italic, name};
    r.faces[{key, true, true}] = {std::filesystem::path(kFontFolder) / boldItalic, name};
}

// Another name for the four styles of a face; the font keeps the name asked
// for, so that callers find their own face name on it.
void AddAlias(Registry& r, const char16_t* alias, const char16_t* face) {
    for (bool bold : {false, true})
        for (bool italic : {false, true})
            r.faces[{Lower(alias), bold, italic}] = {r.faces[{Lower(face), bold, italic}].first, alias};
}

// One file for every style of a face (the CJK face has no bold or italic
// files).
void AddSingleFile(Registry& r, const char16_t* name, const std::filesystem::path& file) {
    for (bool bold : {false, true})
        for (bool italic : {false, true}) r.faces[{Lower(name), bold, italic}] = {file, name};
}

// Family names in font files are ASCII.
std::u16string Widen(const char* text) {
    std::u16string out;
    for (const char* p = text; p && *p; ++p) out.push_back(char16_t(static_cast<unsigned char>(*p)));
    return out;
}

Registry& TheRegistry() {
    static Registry* registry = [] {
        auto* r = new Registry;
        FT_Init_FreeType(&r->library);
        AddBuiltIn(*r, u"DejaVu Sans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                   "DejaVuSans-BoldOblique.ttf");
        AddBuiltIn(*r, u"DejaVu Sans Mono", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
                   "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf");
        AddBuiltIn(*r, u"DejaVu Sans Condensed", "DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf",
                   "DejaVuSansCondensed-Oblique.ttf", "DejaVuSansCondensed-BoldOblique.ttf");
        AddBuiltIn(*r, u"DejaVu Serif", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf",
                   "DejaVuSerif-BoldItalic.ttf");
        // The faces the user interface names stand on the bundled ones.
        AddAlias(*r, u"Tahoma", kDefaultFace);
        AddAlias(*r, u"Arial", kDefaultFace);
        AddSingleFile(*r, kCjkFace, kCjkFile);
        return r;
    }();
    return *registry;
}

// Loads (once) the face file; null when it is not a font. Caller holds the lock.
const FaceFile* LoadFace(Registry& r, const std::filesystem::path& file) {
    if (auto it = r.files.find(file); it != r.files.end()) return &it->second;
    FT_Face face = nullptr;
    if (!r.library || FT_New_Face(r.library, file.c_str(), 0, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    FaceFile loaded;
    loaded.ft = face;
    loaded.cairo = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    return &(r.files[file] = loaded);
}

FaceStyle StyleOf(const FaceFile& face) {
    return {(face.ft->style_flags & FT_STYLE_FLAG_BOLD) != 0, (face.ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0};
}

// The faces of the added files, from the files in the order they came: a
// family's style comes from the first file of that style, and the first
// file of a family stands in for the others. Caller holds the lock.
void RebuildAddedFaces(Registry& r) {
    r.addedFaces.clear();
    r.addedStandIns.clear();
    for (const auto& [file, count] : r.added) {
        const FaceFile* face = LoadFace(r, file);
        if (!face || !face->ft->family_name) continue;
        const std::u16string name = Widen(face->ft->family_name);
        const FaceStyle style = StyleOf(*face);
        r.addedFaces.try_emplace({Lower(name), style.bold, style.italic}, file, name);
        for (bool b : {false, true})
            for (bool i : {false, true}) r.addedStandIns.try_emplace({Lower(name), b, i}, file, name);
    }
}

// The face of that name and style: an added file's before the machine's.
// Caller holds the lock.
const FaceTable::mapped_type* FindFace(const Registry& r, std::u16string_view faceName, bool bold, bool italic) {
    const FaceKey key{Lower(faceName), bold, italic};
    for (const FaceTable* table : {&r.addedFaces, &r.faces, &r.addedStandIns})
        if (const auto it = table->find(key); it != table->end()) return &it->second;
    return nullptr;
}

}  // namespace

int AddFontFile(const std::filesystem::path& file) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    const FaceFile* face = LoadFace(r, file);
    if (!face || !face->ft->family_name) return 0;
    const auto it = std::find_if(r.added.begin(), r.added.end(), [&](const auto& a) { return a.first == file; });
    if (it != r.added.end())
        ++it->second;
    else
        r.added.emplace_back(file, 1);
    RebuildAddedFaces(r);
    FacesChanged(r);
    return 1;
}

bool RemoveFontFile(const std::filesystem::path& file) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    const auto it = std::find_if(r.added.begin(), r.added.end(), [&](const auto& a) { return a.first == file; });
    if (it == r.added.end()) return false;
    if (--it->second > 0) return true;
    r.added.erase(it);
    RebuildAddedFaces(r);
    FacesChanged(r);
    return true;
}

std::vector<std::u16string> FontFamilies() {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    std::vector<std::u16string> names;
    for (const FaceTable* table : {&r.addedFaces, &r.faces, &r.addedStandIns})
        for (const auto& [key, face] : *table) {
            if (!std::filesystem::exists(face.first)) continue;
            if (std::find(names.begin(), names.end(), face.second) == names.end()) names.push_back(face.second);
        }
    return names;
}

FaceStyle FamilyStyle(std::u16string_view family) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    for (const auto& [file, count] : r.added) {
        const FaceFile* face = LoadFace(r, file);
        if (!face || !face->ft->family_name || Lower(Widen(face->ft->family_name)) != Lower(family)) continue;
        return StyleOf(*face);
    }
    return {};
}

bool RegisterFontFile(std::u16string_view faceName, bool bold, bool italic, const std::filesystem::path& file) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    if (!LoadFace(r, file)) return false;
    r.faces[{Lower(faceName), bold, italic}] = {file, std::u16string(faceName)};
    FacesChanged(r);
    return true;
}

std::filesystem::path ResolveFontFile(std::u16string_view faceName, bool bold, bool italic,
                                      std::u16string* actualFace) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    const auto* face = FindFace(r, faceName, bold, italic);
    // An unknown face is drawn as the default face would be, an added file
    // of its family included.
    if (!face) face = FindFace(r, kDefaultFace, bold, italic);
    if (actualFace) *actualFace = face->second;
    return face->first;
}

std::shared_ptr<Font> Font::Shared(const LogFont& logical) {
    constexpr std::size_t kKept = 8;
    Registry& r = TheRegistry();
    unsigned changes = 0;
    {
        std::lock_guard guard(r.lock);
        const auto kept = std::find_if(r.shared.begin(), r.shared.end(),
                                       [&](const std::shared_ptr<Font>& font) { return font->logical_ == logical; });
        if (kept != r.shared.end()) {
            std::rotate(r.shared.begin(), kept, kept + 1);
            return r.shared.front();
        }
        changes = r.changes;
    }
    std::shared_ptr<Font> font = Create(logical);
    std::lock_guard guard(r.lock);
    // Not kept when the faces changed while it was made, or when it stands
    // in for a file that may yet load.
    if (r.changes == changes && !font->fellBack_) {
        r.shared.insert(r.shared.begin(), font);
        if (r.shared.size() > kKept) r.shared.pop_back();
    }
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static const std::shared_ptr<Font> font = Create(LogFont{});
    return font;
}

std::shared_ptr<Font> Font::Create(const LogFont& logical) {
    std::shared_ptr<Font> font(new Font);
    font->logical_ = logical;
    const bool bold = logical.weight >= 600;
    std::filesystem::path file = ResolveFontFile(logical.faceName, bold, logical.italic, &font->faceName_);

    Registry& r = TheRegistry();
    const FaceFile* face = nullptr;
    {
        std::lock_guard guard(r.lock);
        face = LoadFace(r, file);
        if (!face) {  // a missing registered file: fall back to the default face
            file = std::filesystem::path(kFontFolder) / "DejaVuSans.ttf";
            font->faceName_ = kDefaultFace;
            font->fellBack_ = true;
            face = LoadFace(r, file);
        }
    }
    const double unitsPerEm = face ? face->ft->units_per_EM : 2048.0;
    const double ascUnits = face ? face->ft->ascender : 1901.0;
    const double descUnits = face ? -face->ft->descender : 483.0;

    if (logical.height > 0)
        font->em_ = logical.height * unitsPerEm / (ascUnits + descUnits);
    else if (logical.height < 0)
        font->em_ = -double(logical.height);
    else
        font->em_ = kDefaultEm;
    font->em_ = std::min(font->em_, kMostEm);

    TextMetrics& m = font->metrics_;
    m.ascent = int(std::lround(ascUnits * font->em_ / unitsPerEm));
    m.height = logical.height > 0 ? logical.height
                                  : int(std::lround((ascUnits + descUnits) * font->em_ / unitsPerEm));
    m.descent = m.height - m.ascent;
    m.internalLeading = m.height - int(std::lround(font->em_));
    if (m.internalLeading < 0) m.internalLeading = 0;

    if (face) {
        font->face_ = cairo_font_face_reference(face->cairo);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        const auto scale = [&](double across) {
            if (font->scaled_) cairo_scaled_font_destroy(font->scaled_);
            cairo_matrix_t fontMatrix, ctm;
            cairo_matrix_init_scale(&fontMatrix, font->em_ * across, font->em_);
            cairo_matrix_init_identity(&ctm);
            font->scaled_ = cairo_scaled_font_create(font->face_, &fontMatrix, &ctm, options);
        };
        scale(1.0);
        // A width asked for is the average character width: the glyphs are
        // stretched or squeezed across to it, their height kept.
        double& across = font->across_;
        const int wanted = std::abs(logical.width);
        if (wanted > 0) {
            cairo_text_extents_t e;
            // Straight from the face: the kept glyphs are for the final scale.
            cairo_glyph_t glyph{font->IndexInFace(U'x'), 0, 0};
            cairo_scaled_font_glyph_extents(font->scaled_, &glyph, 1, &e);
            if (e.x_advance > 0) {
                across = wanted / e.x_advance;
                scale(across);
            }
        }
        cairo_font_options_destroy(options);
        m.averageCharWidth = font->CharAbc(U'x').Advance();
        m.maxCharWidth = int(std::lround(face->ft->max_advance_width * font->em_ * across / unitsPerEm));
    }
    return font;
}

Font::~Font() {
    if (scaled_) cairo_scaled_font_destroy(scaled_);
    if (face_) cairo_font_face_destroy(face_);
}

Font::Glyph Font::Lookup(char32_t c) const {
    if (c >= ascii_.size()) return FromFace(c);
    std::lock_guard guard(asciiLock_);
    if (!asciiKnown_[c]) {
        ascii_[c] = FromFace(c);
        asciiKnown_[c] = true;
    }
    return ascii_[c];
}

unsigned long Font::IndexInFace(char32_t c) const {
    FT_Face ft = cairo_ft_scaled_font_lock_face(scaled_);
    const unsigned long index = ft ? FT_Get_Char_Index(ft, c) : 0;
    cairo_ft_scaled_font_unlock_face(scaled_);
    return index;
}

const Font* Font::Linked() const {
    std::call_once(linkedOnce_, [this] {
        if (Lower(faceName_) == Lower(kCjkFace)) return;
        LogFont chinese = logical_;
        chinese.faceName = kCjkFace;
        linked_ = Create(chinese);
    });
    return linked_.get();
}

const Font& Font::DrawnBy(char32_t c) const {
    const Font* linked = c >= ascii_.size() && Lookup(c).linked ? Linked() : nullptr;
    return linked ? *linked : *this;
}

Font::Glyph Font::FromFace(char32_t c) const {
    Glyph glyph;
    if (!scaled_) return glyph;
    glyph.index = IndexInFace(c);
    if (glyph.index == 0 && c >= ascii_.size())
        if (const Font* linked = Linked(); linked && linked->IndexInFace(c) != 0) {
            glyph = linked->FromFace(c);
            glyph.linked = true;
            return glyph;
        }
    cairo_glyph_t drawn{glyph.index, 0, 0};
    cairo_text_extents_t e;
    cairo_scaled_font_glyph_extents(scaled_, &drawn, 1, &e);
    // Whole pixels, as the text is laid out: the advance is rounded, the ink
    // spans the pixels it touches.
    AbcWidths& abc = glyph.abc;
    const int advance = int(std::lround(e.x_advance));
    if (e.width <= 0) {
        abc.a = 0;
        abc.b = 0;
    } else {
        abc.a = int(std::floor(e.x_bearing));
        abc.b = int(std::ceil(e.x_bearing + e.width)) - abc.a;
    }
    abc.c = advance - abc.a - abc.b;
    return glyph;
}

unsigned long Font::GlyphIndex(char32_t c) const {
    const Glyph glyph = Lookup(c);
    return glyph.linked ? 0 : glyph.index;  // an index in this face only
}

void Font::Apply(cairo_t* cr, bool smooth) const {
    cairo_set_font_face(cr, face_);
    cairo_matrix_t size;
    cairo_matrix_init_scale(&size, em_ * across_, em_);
    cairo_set_font_matrix(cr, &size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

const Font::Ink* Font::CharacterInk(char32_t c, bool smooth) const {
    if (c >= ascii_.size()) return nullptr;
    const std::size_t slot = c + (smooth ? ascii_.size() : 0);
    if (!inkKnown_[slot]) {
        inks_[slot] = DrawInk(GlyphIndex(c), smooth);
        inkKnown_[slot] = true;
    }
    return inks_[slot].get();
}

std::shared_ptr<const Font::InkLine> Font::InkOf(std::u16string_view text, bool smooth) const {
    // Beyond this em a character's ink is large and rarely drawn twice.
    constexpr double kMostKeptEm = 160.0;
    constexpr std::size_t kLinesKept = 8;
    if (!face_ || em_ > kMostKeptEm || em_ * across_ > kMostKeptEm) return nullptr;
    std::lock_guard guard(inkLock_);
    const auto kept = std::find_if(lines_.begin(), lines_.end(),
                                   [&](const KeptLine& line) { return line.smooth == smooth && line.text == text; });
    if (kept != lines_.end()) {
        std::rotate(lines_.begin(), kept, kept + 1);
        return lines_.front().ink;
    }
    std::shared_ptr<const InkLine> ink = LayInk(text, smooth);
    lines_.insert(lines_.begin(), KeptLine{std::u16string(text), smooth, ink});
    if (lines_.size() > kLinesKept) lines_.pop_back();
    return ink;
}

// Each character's ink at its pen, the pens at the whole-pixel advances.
// Where its box meets no box laid before, a character's ink is copied into
// the line. Else it depends on how cairo draws the glyphs: when the extents
// of a glyph reach into the box around the glyphs before it, cairo adds all
// their coverage up (to 255 at most) and blends that once; otherwise it
// blends each glyph over the last, and each pixel a character covers goes to
// the first layer that has not covered that pixel yet, the line itself or
// one of the layers put over it.
std::shared_ptr<Font::InkLine> Font::LayInk(std::u16string_view text, bool smooth) const {
    struct Placed {
        const Ink* ink;
        long long left;
    };
    std::vector<Placed> placed;
    long long pen = 0;
    long long left = LLONG_MAX, top = LLONG_MAX, right = LLONG_MIN, bottom = LLONG_MIN;
    std::array<long long, 4> extents{LLONG_MAX, LLONG_MAX, LLONG_MIN, LLONG_MIN};
    bool overlap = false;
    std::size_t glyphs = 0;
    for (char32_t c : detail::CodePoints(text)) {
        const Ink* ink = CharacterInk(c, smooth);
        if (!ink) return nullptr;
        ++glyphs;
        const long long l = pen * 256 + ink->extents[0], t = ink->extents[1];
        const long long r = pen * 256 + ink->extents[2], b = ink->extents[3];
        if (l != r && t != b)
            overlap = overlap || (r > extents[0] && l < extents[2] && b > extents[1] && t < extents[3]);
        extents = {std::min(extents[0], l), std::min(extents[1], t), std::max(extents[2], r),
                   std::max(extents[3], b)};
        if (ink->width > 0) {
            placed.push_back({ink, pen + ink->left});
            left = std::min(left, pen + ink->left);
            top = std::min<long long>(top, ink->top);
            right = std::max(right, pen + ink->left + ink->width);
            bottom = std::max<long long>(bottom, ink->top + ink->height);
        }
        pen += CharAbc(c).Advance();
    }
    if (pen > INT_MAX) return nullptr;
    auto line = std::make_shared<InkLine>();
    line->advance = int(pen);
    if (placed.empty()) return line;
    constexpr long long kLongest = 1 << 14;
    if (right - left > kLongest || bottom - top > kLongest) return nullptr;
    line->left = int(left);
    line->top = int(top);
    line->width = int(right - left);
    line->height = int(bottom - top);
    line->stride = (line->width + 3) / 4 * 4;
    const std::size_t size = std::size_t(line->stride) * std::size_t(line->height);
    line->coverage.assign(size, 0);
    // The line's coverage, then the layers over it, all over the line's box.
    std::vector<std::vector<std::uint8_t>> layers;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Ink& ink = *placed[i].ink;
        const long long inkLeft = placed[i].left;
        bool alone = true;
        for (std::size_t j = 0; j < i && alone; ++j) {
            const Ink& other = *placed[j].ink;
            alone = placed[j].left >= inkLeft + ink.width || inkLeft >= placed[j].left + other.width ||
                    other.top >= ink.top + ink.height || ink.top >= other.top + other.height;
        }
        for (int y = 0; y < ink.height; ++y) {
            const std::uint8_t* from = ink.coverage.data() + std::ptrdiff_t(y) * ink.width;
            const std::ptrdiff_t at = std::ptrdiff_t(ink.top - top + y) * line->stride + (inkLeft - left);
            if (alone) {
                std::copy(from, from + ink.width, line->coverage.data() + at);
                continue;
            }
            if (overlap && glyphs > 1) {
                std::uint8_t* to = line->coverage.data() + at;
                for (int x = 0; x < ink.width; ++x) to[x] = std::uint8_t(std::min(255, to[x] + from[x]));
                continue;
            }
            for (int x = 0; x < ink.width; ++x) {
                if (from[x] == 0) continue;  // covering nothing leaves a pixel as it was
                std::uint8_t* to = &line->coverage[std::size_t(at + x)];
                for (std::size_t layer = 0; *to != 0; ++layer) {
                    if (layer == layers.size()) layers.emplace_back(size, 0);
                    to = &layers[layer][std::size_t(at + x)];
                }
                *to = from[x];
            }
        }
    }
    // Each layer cut to the box of the pixels it covers.
    for (const std::vector<std::uint8_t>& layer : layers) {
        int l = line->width, t = line->height, r = 0, b = 0;
        for (int y = 0; y < line->height; ++y)
            for (int x = 0; x < line->width; ++x)
                if (layer[std::size_t(y) * line->stride + x] != 0) {
                    l = std::min(l, x);
                    t = std::min(t, y);
                    r = std::max(r, x + 1);
                    b = std::max(b, y + 1);
                }
        InkLine& over = line->over.emplace_back();
        over.left = line->left + l;
        over.top = line->top + t;
        over.width = r - l;
        over.height = b - t;
        over.stride = (over.width + 3) / 4 * 4;
        over.advance = line->advance;
        over.coverage.assign(std::size_t(over.stride) * std::size_t(over.height), 0);
        for (int y = 0; y < over.height; ++y) {
            const std::uint8_t* from = layer.data() + std::size_t(t + y) * line->stride + l;
            std::copy(from, from + over.width, over.coverage.data() + std::size_t(y) * over.stride);
        }
    }
    return line;
}

// The glyph drawn alone through cairo, as text output draws it, onto a
// coverage surface with room around the ink the face reports; whatever
// reaches the edge of that room is not trusted to be all of the ink.
std::unique_ptr<Font::Ink> Font::DrawInk(unsigned long index, bool smooth) const {
    constexpr int kRoom = 2;
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t e;
    cairo_scaled_font_glyph_extents(scaled_, &glyph, 1, &e);
    const bool inked = e.width > 0 && e.height > 0;
    const int left = (inked ? int(std::floor(e.x_bearing)) : 0) - kRoom;
    const int top = (inked ? int(std::floor(e.y_bearing)) : 0) - kRoom;
    const int right = (inked ? int(std::ceil(e.x_bearing + e.width)) : 0) + kRoom;
    const int bottom = (inked ? int(std::ceil(e.y_bearing + e.height)) : 0) + kRoom;
    const int width = right - left, height = bottom - top;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    Apply(cr, smooth);
    cairo_set_source_rgb(cr, 0, 0, 0);
    glyph.x = -left;
    glyph.y = -top;
    cairo_show_glyphs(cr, &glyph, 1);
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);

    auto ink = std::make_unique<Ink>();
    // As cairo rounds to its fixed point: to the nearest 256th, ties to even.
    const auto fixed = [](double v) { return static_cast<long long>(std::nearbyint(v * 256.0)); };
    ink->extents = {fixed(e.x_bearing), fixed(e.y_bearing), fixed(e.x_bearing + e.width),
                    fixed(e.y_bearing + e.height)};
    int inkLeft = width, inkTop = height, inkRight = 0, inkBottom = 0;
    bool atEdge = false;
    for (int y = 0; data && y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (data[std::ptrdiff_t(y) * stride + x] == 0) continue;
            atEdge = atEdge || x == 0 || y == 0 || x == width - 1 || y == height - 1;
            inkLeft = std::min(inkLeft, x);
            inkTop = std::min(inkTop, y);
            inkRight = std::max(inkRight, x + 1);
            inkBottom = std::max(inkBottom, y + 1);
        }
    if (!drawn || !data || atEdge) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    if (inkLeft < inkRight) {
        ink->left = left + inkLeft;
        ink->top = top + inkTop;
        ink->width = inkRight - inkLeft;
        ink->height = inkBottom - inkTop;
        ink->coverage.reserve(std::size_t(ink->width) * ink->height);
        for (int y = inkTop; y < inkBottom; ++y) {
            const unsigned char* row = data + std::ptrdiff_t(y) * stride;
            ink->coverage.insert(ink->coverage.end(), row + inkLeft, row + inkRight);
        }
    }
    cairo_surface_destroy(surface);
    return ink;
}

AbcWidths Font::CharAbc(char32_t c) const { return Lookup(c).abc; }

void Font::Advances(std::u16string_view text, std::vector<int>& out) const {
    out.clear();
    for (char32_t c : detail::CodePoints(text)) out.push_back(CharAbc(c).Advance());
}

int Font::TextWidth(std::u16string_view text) const {
    int width = 0;
    for (char32_t c : detail::CodePoints(text)) width += CharAbc(c).Advance();
    return width;
}

}  // namespace platform::gdi
