#pragma once
// Fonts made from a logical description. Faces are TrueType files chosen by
// path (the DejaVu family of fonts-dejavu-core, the CJK face of
// fonts-wqy-microhei, or files added by the caller), drawn and measured
// without hinting, so the same text measures the same on every machine.
// "Tahoma" and "Arial" are drawn in the default face; unknown faces fall back
// to it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace platform::gdi {

constexpr int kWeightNormal = 400;
constexpr int kWeightBold = 700;

// A logical font. `height` > 0 asks for that cell height (ascent + descent),
// < 0 for that character (em) height, 0 for the default size. Escapement is
// the text direction in tenths of a degree, counter-clockwise.
struct LogFont {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = kWeightNormal;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::u16string faceName;

    bool operator==(const LogFont&) const = default;
};

struct TextMetrics {
    int height = 0;  // cell height = ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;  // cell height - character height
    int externalLeading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
};

// A character's spacing: `a` before the ink, `b` the ink, `c` after it; a
// negative `a` or `c` is an overhang.
struct AbcWidths {
    int a = 0;
    int b = 0;
    int c = 0;
    int Advance() const { return a + b + c; }
};

class Font {
public:
    // A font for the logical description; an unknown face falls back to the
    // default face ("DejaVu Sans"). Never null.
    static std::shared_ptr<Font> Create(const LogFont& logical);
    // A font for the logical description that its callers share: made once
    // and handed out again (with the glyph measures it keeps) while the
    // faces known stay the same. For a layer's own measuring and drawing
    // only: a handle would be the font's, and deleting it would take the
    // font from every other caller.
    static std::shared_ptr<Font> Shared(const LogFont& logical);
    // The font of a fresh device context.
    static std::shared_ptr<Font> Default();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const LogFont& Logical() const { return logical_; }
    // The face actually used, as its name.
    const std::u16string& FaceName() const { return faceName_; }
    const TextMetrics& Metrics() const { return metrics_; }
    double EmPixels() const { return em_; }
    // How much the glyphs are stretched across (1: as the face draws them);
    // a logical width other than 0 sets it.
    double WidthScale() const { return across_; }
    // Direction of the text in degrees, counter-clockwise.
    double AngleDegrees() const { return logical_.escapement / 10.0; }

    AbcWidths CharAbc(char32_t c) const;
    // Width of the text along its direction and the cell height.
    int TextWidth(std::u16string_view text) const;
    // Pen advance of every character of the text.
    void Advances(std::u16string_view text, std::vector<int>& out) const;

    // For drawing layers: the cairo face and a scaled font at the em size
    // (stretched across by WidthScale), unrotated.
    cairo_font_face_t* Face() const { return face_; }
    cairo_scaled_font_t* Scaled() const { return scaled_; }
    // The character's glyph in this font's face; 0 where the face has none.
    unsigned long GlyphIndex(char32_t c) const;
    // The font that draws the character: this one, or for a character
    // beyond ASCII that its face lacks and the Chinese face has, that face
    // at the same size, as the system links fonts (a Latin screen font
    // shows Chinese candidates).
    const Font& DrawnBy(char32_t c) const;
    // Makes this font the one `cr` draws glyphs in: at the em size, without
    // hinting, smooth (grey edges) or all or nothing.
    void Apply(cairo_t* cr, bool smooth) const;

    // The ink of a line of text as text output puts it on the pixels,
    // unturned, its characters side by side at their advances: how much of
    // each pixel it covers (0 to 255) over a box whose top left corner lies
    // (left, top) from the pen's start on the baseline. Smooth ink has grey
    // edges; the other is all or nothing, for monochrome targets.
    struct InkLine {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        int stride = 0;                      // bytes from one row to the next, a multiple of 4
        std::vector<std::uint8_t> coverage;  // `height` rows of `stride` bytes
        int advance = 0;                     // the width of the text (TextWidth)
        // Cairo puts each character over what the ones before it left, so a
        // pixel that several characters cover is blended once for each. The
        // box above holds the first character's coverage of every pixel;
        // these, put after it in order, the second's, the third's and so on,
        // each over the box of the pixels it covers (their own `over` empty).
        std::vector<InkLine> over;
    };
    // The ink of the line, kept for the last few lines asked for, so that
    // the same text drawn again costs only its pixels. Null where cairo must
    // draw the text: characters beyond ASCII and fonts of a large size.
    std::shared_ptr<const InkLine> InkOf(std::u16string_view text, bool smooth) const;

private:
    struct Glyph {
        unsigned long index = 0;
        AbcWidths abc;
        bool linked = false;  // from the linked face
    };
    // The Chinese face at this font's size; null where it is this face.
    const Font* Linked() const;

    Font() = default;
    // The glyph of a character and its spacing, kept once asked for when the
    // character is ASCII (as most measured and drawn text is, again and
    // again); worked out from the face for any other.
    Glyph Lookup(char32_t c) const;
    Glyph FromFace(char32_t c) const;
    unsigned long IndexInFace(char32_t c) const;
    // The ink of one character, from the pen on the baseline.
    struct Ink {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage;  // `height` rows of `width`
        // The glyph's extents as cairo weighs them, in 256ths of a pixel
        // from the pen: left, top, right, bottom.
        std::array<long long, 4> extents{};
    };
    // Kept once drawn, for ASCII characters; null where cairo must draw.
    // The caller holds inkLock_.
    const Ink* CharacterInk(char32_t c, bool smooth) const;
    std::unique_ptr<Ink> DrawInk(unsigned long index, bool smooth) const;
    std::shared_ptr<InkLine> LayInk(std::u16string_view text, bool smooth) const;

    LogFont logical_;
    std::u16string faceName_;
    TextMetrics metrics_;
    double em_ = 0;
    double across_ = 1.0;
    // The face file asked for could not be loaded and the default face stands
    // in (the file may yet appear).
    bool fellBack_ = false;
    cairo_font_face_t* face_ = nullptr;
    cairo_scaled_font_t* scaled_ = nullptr;
    mutable std::once_flag linkedOnce_;
    mutable std::shared_ptr<Font> linked_;

    // A font may be measured from several threads.
    mutable std::mutex asciiLock_;
    mutable std::array<Glyph, 128> ascii_{};
    mutable std::array<bool, 128> asciiKnown_{};
    // Ink by character, the smooth after the all-or-nothing; a character
    // whose ink could not be kept has none, and its text goes through cairo.
    mutable std::mutex inkLock_;
    mutable std::array<std::unique_ptr<Ink>, 256> inks_{};
    mutable std::array<bool, 256> inkKnown_{};
    // The lines last laid, the latest first.
    struct KeptLine {
        std::u16string text;
        bool smooth = false;
        std::shared_ptr<const InkLine> ink;
    };
    mutable std::vector<KeptLine> lines_;
};

// The face for Chinese text.
inline constexpr const char16_t* kCjkFace = u"WenQuanYi Micro Hei";

// Adds an imported TrueType file under the family name and style it gives
// itself; returns the number of faces added (0 when it is no font). Adding
// a file again counts, and it stays until removed as often. While added,
// it takes the place of the machine's face of the same family and style
// (the printer's own and imported fonts come first); the machine's comes
// back when it is removed.
int AddFontFile(const std::filesystem::path& file);
bool RemoveFontFile(const std::filesystem::path& file);
// Every face name that resolves to a font file present (all are TrueType).
std::vector<std::u16string> FontFamilies();
// The style of the face a family's name stands for in a list of families:
// an added family's first file (an imported bold italic face is bold and
// italic); plain for the machine's families.
struct FaceStyle {
    bool bold = false;
    bool italic = false;
};
FaceStyle FamilyStyle(std::u16string_view family);

// Adds a face file (a project font, for example); later logical fonts with
// that face name, weight and slant use it. The name matches case-insensitively.
// Returns false when the file cannot be opened as a font.
bool RegisterFontFile(std::u16string_view faceName, bool bold, bool italic, const std::filesystem::path& file);

// The file that a face name, weight and slant resolve to.
std::filesystem::path ResolveFontFile(std::u16string_view faceName, bool bold, bool italic,
                                      std::u16string* actualFace = nullptr);

}  // namespace platform::gdi
