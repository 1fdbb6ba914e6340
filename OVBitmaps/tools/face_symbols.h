#pragma once
// What each picture button of the object panels and popups shows: one row
// per button, its three pictures (normal, down, disabled) and the symbol
// drawn on them. A symbol is a glyph of the icon font (its code point) or a
// shape the icon font lacks, drawn by the placeholder tool itself. The
// placeholder tool draws the pictures from this table; the screen check
// reads it to know every picture's role.
#include <cstdint>

namespace face_symbols {

enum class Shape {
    kGlyph,          // the icon font's glyph `glyph`
    kPlain,          // a bare face: the button writes its caption over it
    kBarcode,        // bars of a barcode
    kReadableNone,   // a barcode without its readable text
    kReadableAbove,  // a barcode with its text above
    kReadableBelow,  // a barcode with its text below
    kLineNarrow,     // a line of frame or outline width: narrow, medium, wide
    kLineMedium,
    kLineWide,
    kFrameRect,      // a square-cornered frame
    kFrameRounded,   // a round-cornered frame
    kExpand,         // text spread wider: arrows pointing out
    kCondense,       // text pressed narrower: arrows pointing in
};

struct Face {
    unsigned normal, down, disabled;  // 0: the button has no such picture
    Shape shape;
    char16_t glyph;    // kGlyph: the icon font's code point
    int size;          // the picture's width and height in pixels
    const char* role;  // what the button does, in a few words
};

// Icon sizes: the small ones leave room for a caption under them in the
// panels' buttons; the large ones fill the add-object buttons.
constexpr int kIcon = 32;
constexpr int kLargeIcon = 44;
// The launcher's label types show a picture about as large as this above
// their caption.
constexpr int kLauncherIcon = 60;
// The pipe-marker wizard's choices fill much of their large buttons.
constexpr int kChoiceIcon = 96;

inline constexpr Face kFaces[] = {
    // The label editor's own library (DKBitmaps).
    {3030, 3031, 3032, Shape::kGlyph, 0xe264, kLargeIcon, "add a text"},
    {3301, 3302, 3303, Shape::kBarcode, 0, kLargeIcon, "add or change a barcode"},
    {3027, 3028, 3029, Shape::kGlyph, 0xe3f4, kLargeIcon, "add or change a picture"},
    {3234, 3233, 3232, Shape::kGlyph, 0xea5d, kLargeIcon, "add a serial or date/time"},
    {3252, 3251, 3247, Shape::kGlyph, 0xe044, kLargeIcon, "next object"},
    {3005, 3006, 3007, Shape::kGlyph, 0xe165, kIcon, "font"},
    {3057, 3058, 3059, Shape::kGlyph, 0xe878, kIcon, "date/time"},
    {3075, 3076, 3077, Shape::kGlyph, 0xe3cd, kIcon, "serial"},
    {3199, 3197, 3198, Shape::kGlyph, 0xe162, kIcon, "select all characters"},
    {3066, 3067, 3068, Shape::kGlyph, 0xe236, kIcon, "align left"},
    {3063, 3064, 3065, Shape::kGlyph, 0xe234, kIcon, "align centre"},
    {3069, 3070, 3071, Shape::kGlyph, 0xe237, kIcon, "align right"},
    {3078, 3079, 3053, Shape::kGlyph, 0xe93b, kIcon, "vertical text"},
    {3072, 3073, 3074, Shape::kGlyph, 0xe891, kIcon, "reversed text"},
    {3060, 3061, 3062, Shape::kExpand, 0, kIcon, "expanded text"},
    {3054, 3055, 3056, Shape::kCondense, 0, kIcon, "condensed text"},
    {3286, 3287, 3288, Shape::kGlyph, 0xe14b, kIcon, "no weeding"},
    {3289, 3290, 3291, Shape::kGlyph, 0xe8f2, kIcon, "weeding around each line"},
    {3292, 3293, 3294, Shape::kGlyph, 0xe3c2, kIcon, "weeding around the object"},
    {3295, 3296, 3297, Shape::kGlyph, 0xeb36, kIcon, "filled shape"},
    {3298, 3299, 3300, Shape::kGlyph, 0xe835, kIcon, "outlined shape"},
    {3151, 3152, 3153, Shape::kLineNarrow, 0, kIcon, "narrow line"},
    {3148, 3149, 3150, Shape::kLineMedium, 0, kIcon, "medium line"},
    {3154, 3155, 3138, Shape::kLineWide, 0, kIcon, "wide line"},
    {3139, 3140, 3141, Shape::kGlyph, 0xe14b, kIcon, "no frame"},
    {3145, 3146, 3147, Shape::kFrameRect, 0, kIcon, "square frame"},
    {3142, 3143, 3144, Shape::kFrameRounded, 0, kIcon, "rounded frame"},
    {3237, 3236, 3235, Shape::kReadableNone, 0, kIcon, "no readable text"},
    {3243, 3242, 3241, Shape::kReadableAbove, 0, kIcon, "readable text above"},
    {3240, 3239, 3238, Shape::kReadableBelow, 0, kIcon, "readable text below"},
    {3039, 3040, 3035, Shape::kGlyph, 0xe3c5, kIcon, "portrait"},
    {3036, 3037, 3038, Shape::kGlyph, 0xe3c3, kIcon, "landscape"},
    {3264, 3265, 3260, Shape::kGlyph, 0xe259, kIcon, "centre vertically"},
    {3261, 3262, 3263, Shape::kGlyph, 0xe00f, kIcon, "centre horizontally"},
    {3267, 3268, 3266, Shape::kGlyph, 0xe00d, kIcon, "align to the left edge"},
    {3270, 3271, 3269, Shape::kGlyph, 0xe25a, kIcon, "align to the top edge"},
    {3276, 3277, 3275, Shape::kGlyph, 0xe010, kIcon, "align to the right edge"},
    {3273, 3274, 3272, Shape::kGlyph, 0xe258, kIcon, "align to the bottom edge"},
    {3000, 0, 0, Shape::kGlyph, 0xe892, kIcon, "label"},
    // The launcher's More Label Types: a grid of every type, where the
    // label types beside it show their own pictures.
    {3182, 3183, 3181, Shape::kGlyph, 0xe5c3, kLauncherIcon, "more label types"},
    // The bitmap library's (OVBitmaps).
    {5160, 5161, 5162, Shape::kGlyph, 0xe238, kIcon, "bold"},
    {5163, 5164, 5165, Shape::kGlyph, 0xe23f, kIcon, "italic"},
    {5166, 5167, 5159, Shape::kGlyph, 0xe249, kIcon, "underline"},
    {5251, 5249, 5250, Shape::kGlyph, 0xea1e, kIcon, "special characters"},
    {5038, 5039, 5040, Shape::kGlyph, 0xe890, kIcon, "set data source"},
    {5181, 5180, 5179, Shape::kGlyph, 0xe437, kIcon, "size and rotation"},
    {5264, 5262, 5259, Shape::kGlyph, 0xe40a, kIcon, "colour"},
    {5000, 0, 0, Shape::kGlyph, 0xe3f4, kIcon, "picture"},
    {5172, 5173, 5171, Shape::kGlyph, 0xe8f4, kIcon, "print preview"},
    {5169, 5170, 5168, Shape::kGlyph, 0xe3e8, kIcon, "mirrored print"},
    {5407, 5408, 5409, Shape::kGlyph, 0xe5c9, kIcon, "cancel the print job"},
    {5247, 5248, 5246, Shape::kGlyph, 0xe8ad, kIcon, "print the configuration"},
    {5373, 5374, 5375, Shape::kGlyph, 0xe5cb, kIcon, "previous page"},
    {5376, 5377, 5378, Shape::kGlyph, 0xe5cc, kIcon, "next page"},
    {5267, 5269, 0, Shape::kGlyph, 0xe312, kIcon, "input method"},
    {5309, 5310, 5308, Shape::kGlyph, 0xe14e, kIcon, "cut around the arrows"},
    {5311, 5312, 0, Shape::kGlyph, 0xe3c2, kIcon, "cut around the label"},
    {5313, 5314, 0, Shape::kGlyph, 0xe14b, kIcon, "no cut"},
    // The pipe-marker wizard's choices: the marker's style, and what a tape
    // repeats.
    {5315, 5316, 5317, Shape::kGlyph, 0xe892, kChoiceIcon, "a standard marker"},
    {5318, 5319, 5320, Shape::kGlyph, 0xe863, kChoiceIcon, "a rollform marker, wrapped round the pipe"},
    {5321, 5322, 5323, Shape::kGlyph, 0xe01f, kChoiceIcon, "a symbol or arrow tape"},
    {5324, 5325, 5326, Shape::kGlyph, 0xe5c8, kChoiceIcon, "a tape of arrows"},
    {5327, 5328, 5329, Shape::kGlyph, 0xe002, kChoiceIcon, "a tape of symbols"},
    {5156, 0, 0, Shape::kGlyph, 0xe000, kLargeIcon, "error message"},
    {5157, 0, 0, Shape::kGlyph, 0xe002, kLargeIcon, "warning message"},
    {5158, 0, 0, Shape::kGlyph, 0xe88e, kLargeIcon, "information message"},
};

}  // namespace face_symbols
