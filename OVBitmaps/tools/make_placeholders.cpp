// Writes the placeholder pictures of the bitmap library and of the
// animation library: each picture shows its role (a labelled button face in
// its normal, down or disabled look, an arrow, a box, a gauge, a window's
// shape mask) at the size the controls use. The object panels' and popups'
// picture buttons show the symbols that face_symbols.h gives them, in both
// libraries, the label editor's label popups get pictures drawn as they
// explain, and the menu bar's worded faces get their German ones.
//
//   ovbitmaps-placeholders OVBitmaps/resources/OVBitmaps/images
//                          OVBitmaps/OrviaAnimation/resources/OrviaAnimation/images
//                          DKBitmaps/resources/DKBitmaps/images
//                          OVEditor/resources/OVEditor/lang/DE_.images
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/resource_files.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/objects.h"
#include "button_looks.h"
#include "symbol_faces.h"

namespace {

namespace gdi = platform::gdi;
using button_looks::FaceOf;
using button_looks::InkOf;
using button_looks::Look;
using gdi::Rgb;

// kMask: the shape of a back button, its corners in the windows' mask
// colour (pure green), the rest dark.
// kPlug, kWaves, kLock, kSignal, kTick: the network pages' icons (wired,
// Wi-Fi, secured, signal strength, connected).
// kGlyph: the icon font's glyph `text` in the upper part, leaving the lower
// part to the button's caption; kIcon: the glyph filling the picture.
// kStop: the stop sign of error messages; kNoCut: a box that cannot be
// ticked (crossed out).
// kSwatch: a framed square of grey, darker with each `level` (0 to 10):
// how dark a print energy or how deep a cut is; kChevrons: `level`
// chevrons pointing right, a print speed; kReading: a print line with its
// scale and a cut path crossing it, across (level 0) or down (level 1);
// kBlade: the cutter's blade over `level` steps of blade height (1, 2), or
// crossed out (0: nothing to cut, -1: media that cannot be cut); kBadge: a
// tick on a dark square with a light edge, readable on any colour;
// kEmptyPicture: a picture's outline in grey on white, where a label has a
// picture frame still empty.
enum class Mark {
    kText, kGlyph, kIcon, kArrowUp, kArrowDown, kBox, kGauge, kMask, kPlug, kWaves, kLock, kSignal, kTick, kStop, kNoCut,
    kSwatch, kChevrons, kReading, kBlade, kBadge, kEmptyPicture
};

struct Picture {
    unsigned id;
    int width, height;
    Look look;
    Mark mark;
    const char16_t* text;
    int level = 0;  // kSignal: how many of the five bars are lit; see Mark for the others
};

constexpr Picture kPictures[] = {
    // 5001-5003: the plain small faces of the keypad's digits, the barcode
    // ratio and density choices and the status colour button, whose
    // captions (or colour square) the buttons draw themselves.
    {5001, 75, 67, Look::kNormal, Mark::kText, u""},  {5002, 75, 67, Look::kDown, Mark::kText, u""},
    {5012, 75, 67, Look::kDisabled, Mark::kGlyph, u"\ue5ca"},    {5013, 75, 67, Look::kNormal, Mark::kGlyph, u"\ue5cd"},
    {5014, 75, 67, Look::kDown, Mark::kGlyph, u"\ue5cd"},         {5015, 75, 67, Look::kDisabled, Mark::kGlyph, u"\ue5cd"},
    {5016, 75, 67, Look::kNormal, Mark::kGlyph, u"\ue5ca"},      {5017, 75, 67, Look::kDown, Mark::kGlyph, u"\ue5ca"},
    {5018, 43, 41, Look::kNormal, Mark::kArrowDown, u""},   {5019, 43, 41, Look::kDown, Mark::kArrowDown, u""},
    {5020, 43, 41, Look::kDisabled, Mark::kArrowDown, u""}, {5021, 38, 18, Look::kNormal, Mark::kIcon, u"\ue25d"},
    {5022, 43, 41, Look::kNormal, Mark::kArrowUp, u""},     {5023, 43, 41, Look::kDown, Mark::kArrowUp, u""},
    {5024, 43, 41, Look::kDisabled, Mark::kArrowUp, u""},   {5025, 30, 30, Look::kNormal, Mark::kBox, u""},
    {5026, 30, 30, Look::kDown, Mark::kBox, u""},           {5027, 30, 30, Look::kDisabled, Mark::kBox, u""},
    {5032, 200, 36, Look::kDisabled, Mark::kText, u""},     {5033, 200, 36, Look::kNormal, Mark::kText, u""},
    {5034, 200, 36, Look::kDown, Mark::kText, u""},         {5035, 75, 67, Look::kDisabled, Mark::kGlyph, u"\ue887"},
    {5036, 75, 67, Look::kNormal, Mark::kGlyph, u"\ue887"},       {5037, 75, 67, Look::kDown, Mark::kGlyph, u"\ue887"},
    {5041, 120, 18, Look::kDisabled, Mark::kGauge, u""},    {5042, 120, 18, Look::kDown, Mark::kGauge, u""},
    // The up and down buttons of lists and of the text size (normal,
    // down, disabled).
    {5201, 43, 41, Look::kNormal, Mark::kArrowUp, u""},   {5202, 43, 41, Look::kDown, Mark::kArrowUp, u""},
    {5203, 43, 41, Look::kDisabled, Mark::kArrowUp, u""}, {5204, 43, 41, Look::kNormal, Mark::kArrowDown, u""},
    {5205, 43, 41, Look::kDown, Mark::kArrowDown, u""},   {5206, 43, 41, Look::kDisabled, Mark::kArrowDown, u""},
    {5055, 75, 67, Look::kDisabled, Mark::kGlyph, u"\ue5c4"},     {5056, 75, 67, Look::kNormal, Mark::kGlyph, u"\ue5c8"},
    {5057, 75, 67, Look::kDown, Mark::kGlyph, u"\ue5c8"},         {5058, 75, 67, Look::kDisabled, Mark::kGlyph, u"\ue5c8"},
    {5059, 75, 67, Look::kNormal, Mark::kGlyph, u"\ue5c4"},       {5060, 75, 67, Look::kDown, Mark::kGlyph, u"\ue5c4"},
    // The label editor's: keypad digits, the wide text buttons (their
    // captions are the controls' own), the customise button and the
    // quick-label return window's shape.
    {5003, 75, 67, Look::kDisabled, Mark::kText, u""},   {5004, 122, 62, Look::kNormal, Mark::kText, u""},
    {5005, 122, 62, Look::kDown, Mark::kText, u""},         {5006, 122, 62, Look::kDisabled, Mark::kText, u""},
    {5007, 122, 62, Look::kNormal, Mark::kText, u""},
    {5008, 122, 62, Look::kDown, Mark::kText, u""},         {5009, 122, 62, Look::kDisabled, Mark::kText, u""},
    // Plain faces of the picture category, tool and choice buttons, whose
    // captions are the controls' own.
    {5252, 122, 62, Look::kNormal, Mark::kText, u""},       {5253, 122, 62, Look::kDown, Mark::kText, u""},
    {5254, 122, 62, Look::kDisabled, Mark::kText, u""},     {5155, 48, 48, Look::kNormal, Mark::kStop, u""},
    {5304, 30, 30, Look::kDisabled, Mark::kNoCut, u""},
    {5182, 75, 67, Look::kNormal, Mark::kMask, u""},        {5255, 122, 62, Look::kDisabled, Mark::kText, u""},
    {5256, 122, 62, Look::kNormal, Mark::kText, u""},       {5257, 122, 62, Look::kDown, Mark::kText, u""},
    // The network pages' icons: connected ones on the pressed face, the
    // others greyed.
    {5389, 39, 39, Look::kDown, Mark::kPlug, u""},          {5390, 39, 39, Look::kDisabled, Mark::kPlug, u""},
    {5391, 39, 39, Look::kDown, Mark::kWaves, u""},         {5392, 39, 39, Look::kDisabled, Mark::kWaves, u""},
    {5395, 39, 39, Look::kNormal, Mark::kLock, u""},        {5396, 39, 39, Look::kNormal, Mark::kSignal, u"", 1},
    {5397, 39, 39, Look::kNormal, Mark::kSignal, u"", 2},   {5398, 39, 39, Look::kNormal, Mark::kSignal, u"", 3},
    {5399, 39, 39, Look::kNormal, Mark::kSignal, u"", 4},   {5400, 39, 39, Look::kNormal, Mark::kSignal, u"", 5},
    {5413, 39, 39, Look::kDown, Mark::kTick, u""},
    // The host job's status icons: waiting for the host (the plug greyed,
    // then lit) and the communication with it successful (a tick).
    {5188, 36, 34, Look::kDisabled, Mark::kPlug, u""},    {5189, 36, 34, Look::kNormal, Mark::kPlug, u""},
    {5187, 36, 34, Look::kDown, Mark::kTick, u""},
    // The print popups': the print energy's and the cut depth's eleven
    // steps, lightest first (one picture in every look: the marker under
    // them shows the chosen one), and that marker.
    {5195, 45, 48, Look::kNormal, Mark::kSwatch, u"", 0},  {5196, 45, 48, Look::kNormal, Mark::kSwatch, u"", 1},
    {5197, 45, 48, Look::kNormal, Mark::kSwatch, u"", 2},  {5198, 45, 48, Look::kNormal, Mark::kSwatch, u"", 3},
    {5199, 45, 48, Look::kNormal, Mark::kSwatch, u"", 4},  {5200, 45, 48, Look::kNormal, Mark::kSwatch, u"", 5},
    {5194, 45, 48, Look::kNormal, Mark::kSwatch, u"", 6},  {5207, 45, 48, Look::kNormal, Mark::kSwatch, u"", 7},
    {5208, 45, 48, Look::kNormal, Mark::kSwatch, u"", 8},  {5209, 45, 48, Look::kNormal, Mark::kSwatch, u"", 9},
    {5210, 45, 48, Look::kNormal, Mark::kSwatch, u"", 10}, {5193, 45, 12, Look::kNormal, Mark::kArrowUp, u""},
    // The five print speeds: normal (also down, the marker shows the
    // chosen one) and disabled.
    {5294, 66, 64, Look::kNormal, Mark::kChevrons, u"", 1},   {5295, 66, 64, Look::kNormal, Mark::kChevrons, u"", 2},
    {5296, 66, 64, Look::kNormal, Mark::kChevrons, u"", 3},   {5297, 66, 64, Look::kNormal, Mark::kChevrons, u"", 4},
    {5298, 66, 64, Look::kNormal, Mark::kChevrons, u"", 5},   {5299, 66, 64, Look::kDisabled, Mark::kChevrons, u"", 1},
    {5300, 66, 64, Look::kDisabled, Mark::kChevrons, u"", 2}, {5301, 66, 64, Look::kDisabled, Mark::kChevrons, u"", 3},
    {5302, 66, 64, Look::kDisabled, Mark::kChevrons, u"", 4}, {5303, 66, 64, Look::kDisabled, Mark::kChevrons, u"", 5},
    // The cut accuracy's two readings, across and down.
    {5285, 60, 48, Look::kNormal, Mark::kReading, u"", 0},    {5286, 60, 48, Look::kNormal, Mark::kReading, u"", 1},
    // The installed media's blade height beside its text in the print
    // popup: 1, 2, no media, media not to be cut.
    {5288, 41, 23, Look::kNormal, Mark::kBlade, u"", 1},      {5290, 41, 23, Look::kNormal, Mark::kBlade, u"", 2},
    {5292, 41, 23, Look::kNormal, Mark::kBlade, u"", 0},      {5293, 41, 23, Look::kNormal, Mark::kBlade, u"", -1},
    // The colour picker's mark on the ribbon's own colours.
    {5270, 20, 20, Look::kNormal, Mark::kBadge, u""},
    // The pipe-marker wizard's choice buttons: plain faces as large as the
    // largest of them (disabled, normal, down), the captions the buttons'
    // own.
    {5029, 225, 195, Look::kDisabled, Mark::kText, u""},   {5030, 225, 195, Look::kNormal, Mark::kText, u""},
    {5031, 225, 195, Look::kDown, Mark::kText, u""},
    // What a label's picture frame shows while no picture is chosen.
    {5028, 64, 64, Look::kNormal, Mark::kEmptyPicture, u""},
};

// The editor's tool windows over the label view (rotate, resize, stretch,
// scroll) with their shape masks, and the tool panel's buttons.
constexpr Picture kToolPictures[] = {
    {5124, 37, 37, Look::kNormal, Mark::kIcon, u"\ue41a"},     {5129, 37, 37, Look::kDown, Mark::kIcon, u"\ue41a"},
    {5128, 37, 37, Look::kDisabled, Mark::kIcon, u"\ue41a"},   {5127, 37, 37, Look::kNormal, Mark::kMask, u""},
    {5123, 24, 24, Look::kNormal, Mark::kIcon, u"\uf1ce"},     {5190, 24, 24, Look::kNormal, Mark::kMask, u""},
    {5126, 24, 24, Look::kNormal, Mark::kIcon, u"\ue8d4"},     {5191, 24, 24, Look::kNormal, Mark::kMask, u""},
    {5125, 24, 24, Look::kNormal, Mark::kArrowDown, u""}, {5192, 24, 24, Look::kNormal, Mark::kMask, u""},
    {5110, 50, 50, Look::kNormal, Mark::kIcon, u"\ue5cc"},     {5111, 50, 50, Look::kDown, Mark::kIcon, u"\ue5cc"},
    {5112, 50, 50, Look::kDisabled, Mark::kIcon, u"\ue5cc"},   {5099, 50, 50, Look::kNormal, Mark::kMask, u""},
    {5113, 50, 50, Look::kNormal, Mark::kIcon, u"\ue5cb"},     {5114, 50, 50, Look::kDown, Mark::kIcon, u"\ue5cb"},
    {5115, 50, 50, Look::kDisabled, Mark::kIcon, u"\ue5cb"},   {5102, 50, 50, Look::kNormal, Mark::kMask, u""},
    {5104, 50, 50, Look::kNormal, Mark::kArrowUp, u""},   {5105, 50, 50, Look::kDown, Mark::kArrowUp, u""},
    {5106, 50, 50, Look::kDisabled, Mark::kArrowUp, u""}, {5098, 50, 50, Look::kNormal, Mark::kMask, u""},
    {5107, 50, 50, Look::kNormal, Mark::kArrowDown, u""}, {5108, 50, 50, Look::kDown, Mark::kArrowDown, u""},
    {5109, 50, 50, Look::kDisabled, Mark::kArrowDown, u""}, {5101, 50, 50, Look::kNormal, Mark::kMask, u""},
    {5066, 57, 62, Look::kNormal, Mark::kGlyph, u"\ue166"},     {5067, 57, 62, Look::kDown, Mark::kGlyph, u"\ue166"},
    {5068, 57, 62, Look::kDisabled, Mark::kGlyph, u"\ue166"},   {5095, 51, 62, Look::kNormal, Mark::kGlyph, u"\ue872"},
    {5096, 51, 62, Look::kDown, Mark::kGlyph, u"\ue872"},       {5097, 51, 62, Look::kDisabled, Mark::kGlyph, u"\ue872"},
    {5069, 51, 47, Look::kNormal, Mark::kGlyph, u"\ue8ff"},     {5070, 51, 47, Look::kDown, Mark::kGlyph, u"\ue8ff"},
    {5071, 51, 47, Look::kDisabled, Mark::kGlyph, u"\ue8ff"},   {5072, 51, 47, Look::kNormal, Mark::kGlyph, u"\ue900"},
    {5073, 51, 47, Look::kDown, Mark::kGlyph, u"\ue900"},       {5065, 51, 47, Look::kDisabled, Mark::kGlyph, u"\ue900"},
};

// The editor screen's bars, main menu and control-panel navigation. The
// bars' backgrounds are plain strips.
constexpr Picture kScreenPictures[] = {
    {5043, 800, 55, Look::kDisabled, Mark::kText, u""},   {5265, 800, 25, Look::kDisabled, Mark::kText, u""},
    {5266, 800, 25, Look::kDisabled, Mark::kText, u""},   {5062, 141, 39, Look::kNormal, Mark::kText, u""},
    {5063, 141, 39, Look::kDown, Mark::kText, u""},       {5061, 141, 39, Look::kDisabled, Mark::kText, u""},
    {5052, 230, 43, Look::kNormal, Mark::kText, u"Print"}, {5047, 230, 43, Look::kDown, Mark::kText, u"Print"},
    {5048, 230, 43, Look::kDisabled, Mark::kText, u"Print"}, {5049, 230, 43, Look::kNormal, Mark::kText, u"Home"},
    {5050, 230, 43, Look::kDown, Mark::kText, u"Home"},    {5051, 230, 43, Look::kDisabled, Mark::kText, u"Home"},
    {5117, 50, 50, Look::kNormal, Mark::kGlyph, u"\ue145"},     {5118, 50, 50, Look::kDown, Mark::kGlyph, u"\ue145"},
    {5116, 50, 50, Look::kDisabled, Mark::kGlyph, u"\ue145"},   {5152, 50, 50, Look::kNormal, Mark::kGlyph, u"\ue044"},
    {5151, 50, 50, Look::kDown, Mark::kGlyph, u"\ue044"},      {5153, 50, 50, Look::kDisabled, Mark::kGlyph, u"\ue044"},
    {5119, 50, 50, Look::kNormal, Mark::kGlyph, u"\ue5d3"},   {5120, 50, 50, Look::kDown, Mark::kGlyph, u"\ue5d3"},
    {5121, 50, 50, Look::kDisabled, Mark::kGlyph, u"\ue5d3"}, {5089, 50, 48, Look::kNormal, Mark::kIcon, u"\ue5cb"},
    {5090, 50, 48, Look::kDown, Mark::kIcon, u"\ue5cb"},       {5091, 50, 48, Look::kDisabled, Mark::kIcon, u"\ue5cb"},
    {5092, 50, 48, Look::kNormal, Mark::kIcon, u"\ue5cc"},     {5093, 50, 48, Look::kDown, Mark::kIcon, u"\ue5cc"},
    {5094, 50, 48, Look::kDisabled, Mark::kIcon, u"\ue5cc"},
    // The main menu: New, Open, Save, Delete; the three label buttons;
    // Setup, More Tools, Info, Import; Home.
    {5081, 120, 71, Look::kNormal, Mark::kGlyph, u"\ue89c"},    {5082, 120, 71, Look::kDown, Mark::kGlyph, u"\ue89c"},
    {5083, 120, 71, Look::kDisabled, Mark::kGlyph, u"\ue89c"},  {5084, 120, 71, Look::kNormal, Mark::kGlyph, u"\ue2c8"},
    {5085, 120, 71, Look::kDown, Mark::kGlyph, u"\ue2c8"},      {5086, 120, 71, Look::kDisabled, Mark::kGlyph, u"\ue2c8"},
    {5087, 120, 71, Look::kNormal, Mark::kGlyph, u"\ue161"},    {5088, 120, 71, Look::kDown, Mark::kGlyph, u"\ue161"},
    {5077, 120, 71, Look::kDisabled, Mark::kGlyph, u"\ue161"},  {5078, 120, 71, Look::kNormal, Mark::kGlyph, u"\ue872"},
    {5079, 120, 71, Look::kDown, Mark::kGlyph, u"\ue872"},      {5080, 120, 71, Look::kDisabled, Mark::kGlyph, u"\ue872"},
    {5147, 120, 71, Look::kNormal, Mark::kGlyph, u"\ue85b"},    {5146, 120, 71, Look::kDown, Mark::kGlyph, u"\ue85b"},
    {5145, 120, 71, Look::kDisabled, Mark::kGlyph, u"\ue85b"},  {5144, 120, 71, Look::kNormal, Mark::kGlyph, u"\ue3c6"},
    {5143, 120, 71, Look::kDown, Mark::kGlyph, u"\ue3c6"},      {5142, 120, 71, Look::kDisabled, Mark::kGlyph, u"\ue3c6"},
    {5138, 120, 71, Look::kNormal, Mark::kGlyph, u"\ue8f1"},    {5137, 120, 71, Look::kDown, Mark::kGlyph, u"\ue8f1"},
    {5136, 120, 71, Look::kDisabled, Mark::kGlyph, u"\ue8f1"},  {5075, 120, 71, Look::kNormal, Mark::kGlyph, u"\ue8b8"},
    {5076, 120, 71, Look::kDown, Mark::kGlyph, u"\ue8b8"},      {5074, 120, 71, Look::kDisabled, Mark::kGlyph, u"\ue8b8"},
    {5132, 120, 71, Look::kNormal, Mark::kGlyph, u"\ue869"},    {5131, 120, 71, Look::kDown, Mark::kGlyph, u"\ue869"},
    {5130, 120, 71, Look::kDisabled, Mark::kGlyph, u"\ue869"},  {5141, 120, 71, Look::kNormal, Mark::kGlyph, u"\ue88e"},
    {5140, 120, 71, Look::kDown, Mark::kGlyph, u"\ue88e"},      {5139, 120, 71, Look::kDisabled, Mark::kGlyph, u"\ue88e"},
    {5135, 120, 71, Look::kNormal, Mark::kGlyph, u"\ue2c4"},   {5134, 120, 71, Look::kDown, Mark::kGlyph, u"\ue2c4"},
    {5133, 120, 71, Look::kDisabled, Mark::kGlyph, u"\ue2c4"}, {5150, 120, 71, Look::kNormal, Mark::kGlyph, u"\ue88a"},
    {5149, 120, 71, Look::kDown, Mark::kGlyph, u"\ue88a"},      {5148, 120, 71, Look::kDisabled, Mark::kGlyph, u"\ue88a"},
    // The status bar: Caps Lock, the pinyin switch, the caption button.
    {5154, 25, 25, Look::kDisabled, Mark::kIcon, u"\ue318"},   {5263, 46, 24, Look::kNormal, Mark::kText, u"EN"},
    {5268, 46, 24, Look::kDown, Mark::kText, u"CH"},      {5280, 374, 24, Look::kNormal, Mark::kText, u""},
    {5281, 374, 24, Look::kDown, Mark::kText, u""},
};

// The menu bar's Print and Home faces carry their words, so each language
// has its own: the editor's German language library holds these, found
// before the bitmap library's while German is in force. Their words are the
// library's German texts of the editor's strings below, so the pictures say
// what the texts say; each is drawn as the English face of its id.
constexpr unsigned kPrintWord = 9587, kHomeWord = 9588;
constexpr struct {
    unsigned id;
    unsigned word;
} kGermanScreenPictures[] = {
    {5052, kPrintWord}, {5047, kPrintWord}, {5048, kPrintWord}, {5049, kHomeWord}, {5050, kHomeWord}, {5051, kHomeWord},
};

// A face tells its role by a symbol or a word, never by a number alone
// (a resource number on a button reads as an unfinished screen).
constexpr bool BareNumber(const char16_t* text) {
    if (!*text) return false;
    for (; *text; ++text)
        if (*text < u'0' || *text > u'9') return false;
    return true;
}

template <std::size_t N>
constexpr bool NoBareNumber(const Picture (&pictures)[N]) {
    for (const Picture& p : pictures)
        if (p.mark == Mark::kText && BareNumber(p.text)) return false;
    return true;
}

static_assert(NoBareNumber(kPictures) && NoBareNumber(kToolPictures) && NoBareNumber(kScreenPictures),
              "a button face shows a symbol or a word, never a bare number");

void DrawMark(gdi::DeviceContext& dc, const Picture& p) {
    const gdi::ColourRef ink = InkOf(p.look);
    const int w = p.width, h = p.height;
    dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 1, ink));
    dc.SelectBrush(gdi::Brush::CreateSolid(ink));
    switch (p.mark) {
        case Mark::kArrowUp: dc.Polygon({{w / 2, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}}); break;
        case Mark::kArrowDown: dc.Polygon({{w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 2, 3 * h / 4}}); break;
        case Mark::kBox:
            // An empty square while off and a filled one while on, as a plain
            // check box shows it: the face shows through the empty square, so
            // no state reads as the other on either face.
            dc.FillSolidRect({4, 4, w - 4, h - 4}, ink);
            dc.FillSolidRect({6, 6, w - 6, h - 6}, FaceOf(p.look));
            if (p.look == Look::kDown) dc.FillSolidRect({9, 9, w - 9, h - 9}, ink);
            break;
        case Mark::kGauge:
            for (int x = 0; x < w; x += 10) dc.FillSolidRect({x, 2, x + 6, h - 2}, ink);
            break;
        case Mark::kPlug:  // a cable into a plug with two prongs
            dc.FillSolidRect({18, 3, 21, 9}, ink);
            dc.FillSolidRect({10, 9, 29, 25}, ink);
            dc.FillSolidRect({13, 25, 16, 33}, ink);
            dc.FillSolidRect({23, 25, 26, 33}, ink);
            break;
        case Mark::kWaves:  // a fan cut into three bands
            dc.Polygon({{w / 2, h - 6}, {4, 10}, {w - 4, 10}});
            dc.FillSolidRect({0, 17, w, 20}, FaceOf(p.look));
            dc.FillSolidRect({0, 25, w, 28}, FaceOf(p.look));
            break;
        case Mark::kLock:  // a shackle over a body with a keyhole
            dc.FillSolidRect({12, 5, 27, 19}, ink);
            dc.FillSolidRect({15, 8, 24, 19}, FaceOf(p.look));
            dc.FillSolidRect({9, 18, 30, 34}, ink);
            dc.FillSolidRect({18, 23, 21, 30}, FaceOf(p.look));
            break;
        case Mark::kSignal:  // five rising bars
            for (int i = 0; i < 5; ++i) {
                const int left = 3 + i * 7, top = h - 10 - i * 6;
                dc.FillSolidRect({left, top, left + 5, h - 4}, i < p.level ? ink : Rgb(60, 60, 60));
            }
            break;
        case Mark::kTick:
            dc.Polygon({{7, 20}, {15, 29}, {32, 10}, {29, 7}, {15, 23}, {10, 17}});
            break;
        case Mark::kStop: {  // a red octagon with a white bar
            const int c = w / 3;
            dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 1, Rgb(200, 30, 30)));
            dc.SelectBrush(gdi::Brush::CreateSolid(Rgb(200, 30, 30)));
            dc.Polygon({{c, 0}, {w - c, 0}, {w, c}, {w, h - c}, {w - c, h}, {c, h}, {0, h - c}, {0, c}});
            dc.FillSolidRect({w / 5, h / 2 - 4, w - w / 5, h / 2 + 4}, Rgb(255, 255, 255));
            break;
        }
        case Mark::kNoCut:
            dc.FillSolidRect({4, 4, w - 4, h - 4}, Rgb(150, 150, 150));
            dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 3, Rgb(60, 60, 60)));
            dc.MoveTo(8, 8);
            dc.LineTo(w - 8, h - 8);
            dc.MoveTo(w - 8, 8);
            dc.LineTo(8, h - 8);
            break;
        case Mark::kSwatch: {
            const int grey = 235 - 23 * p.level;
            const gdi::Rect square{w / 2 - 14, h / 2 - 14, w / 2 + 14, h / 2 + 14};
            dc.FillSolidRect(square, Rgb(255, 255, 255));
            dc.FillSolidRect({square.left + 2, square.top + 2, square.right - 2, square.bottom - 2}, Rgb(grey, grey, grey));
            break;
        }
        case Mark::kChevrons: {
            // As large for one as for five, so more reads as faster.
            const int size = 10, half = h / 4, gap = 2, row = p.level * (size + gap) - gap;
            for (int i = 0, x = (w - row) / 2; i < p.level; ++i, x += size + gap) {
                dc.Polygon({{x, h / 2 - half}, {x + size / 2, h / 2 - half}, {x + size, h / 2}, {x + size / 2, h / 2 + half},
                            {x, h / 2 + half}, {x + size / 2, h / 2}});
            }
            break;
        }
        case Mark::kReading: {
            // The scale along the print line, the cut path a curve across it.
            const bool down = p.level == 1;
            auto at = [&](int along, int across) { return down ? gdi::Point{across, along} : gdi::Point{along, across}; };
            const int length = down ? h : w, breadth = down ? w : h, line = breadth / 2;
            dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 2, ink));
            dc.MoveTo(at(4, line).x, at(4, line).y);
            dc.LineTo(at(length - 4, line).x, at(length - 4, line).y);
            dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 1, ink));
            for (int t = 6; t < length - 4; t += 6) {
                const int tick = (t / 6) % 2 ? 3 : 6;
                dc.MoveTo(at(t, line).x, at(t, line).y);
                dc.LineTo(at(t, line - tick).x, at(t, line - tick).y);
            }
            dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 3, Rgb(240, 170, 40)));
            dc.MoveTo(at(length / 2 - 8, 3).x, at(length / 2 - 8, 3).y);
            dc.LineTo(at(length / 2 + 8, breadth - 3).x, at(length / 2 + 8, breadth - 3).y);
            break;
        }
        case Mark::kBlade: {
            // The blade's point down on the media; the steps of its height
            // at the right.
            dc.Polygon({{4, 3}, {16, 3}, {10, h - 5}});
            dc.FillSolidRect({2, h - 4, 20, h - 2}, ink);
            for (int i = 0; i < p.level; ++i) dc.FillSolidRect({24 + 7 * i, h - 6 - 6 * (i + 1), 29 + 7 * i, h - 2}, ink);
            if (p.level <= 0) {
                dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 2, Rgb(230, 90, 70)));
                dc.MoveTo(24, 4);
                dc.LineTo(w - 4, h - 4);
                dc.MoveTo(w - 4, 4);
                dc.LineTo(24, h - 4);
                if (p.level == 0) dc.FillSolidRect({24, h / 2 - 1, w - 4, h / 2 + 1}, ink);
            }
            break;
        }
        case Mark::kBadge:
            dc.FillSolidRect({0, 0, w, h}, Rgb(255, 255, 255));
            dc.FillSolidRect({2, 2, w - 2, h - 2}, Rgb(30, 30, 30));
            dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 1, Rgb(255, 255, 255)));
            dc.SelectBrush(gdi::Brush::CreateSolid(Rgb(255, 255, 255)));
            dc.Polygon({{4, 10}, {8, 14}, {16, 6}, {15, 4}, {8, 11}, {5, 8}});
            break;
        case Mark::kEmptyPicture: {
            dc.FillSolidRect({0, 0, w, h}, Rgb(255, 255, 255));
            gdi::LogFont logical;
            logical.height = -std::min(w, h);
            logical.faceName = symbol_faces::kIconFace;
            dc.SelectFont(gdi::Font::Create(logical));
            dc.SetBackgroundMode(gdi::BackgroundMode::Transparent);
            dc.SetTextColour(Rgb(150, 150, 150));
            gdi::Rect area{0, 0, w, h};
            dc.DrawText(u"\ue3f4", area, gdi::draw_text::kCenter | gdi::draw_text::kVCenter | gdi::draw_text::kSingleLine);
            break;
        }
        case Mark::kMask:
            dc.FillSolidRect({0, 0, w, h}, Rgb(0, 255, 0));
            dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 1, Rgb(40, 40, 40)));
            dc.SelectBrush(gdi::Brush::CreateSolid(Rgb(40, 40, 40)));
            dc.RoundRect(0, 0, w, h, 16, 16);
            break;
        case Mark::kGlyph:
        case Mark::kIcon: {
            const bool whole = p.mark == Mark::kIcon;
            gdi::LogFont logical;
            logical.height = whole ? -std::min(w, h) : -std::min({w / 2, h / 2, 36});
            logical.faceName = symbol_faces::kIconFace;
            dc.SelectFont(gdi::Font::Create(logical));
            dc.SetBackgroundMode(gdi::BackgroundMode::Transparent);
            dc.SetTextColour(ink);
            gdi::Rect area = whole ? gdi::Rect{0, 0, w, h} : gdi::Rect{0, 4, w, 4 - logical.height};
            dc.DrawText(p.text, area, gdi::draw_text::kCenter | gdi::draw_text::kVCenter | gdi::draw_text::kSingleLine);
            break;
        }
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

// The mark on a plain face of the look's colour, the colour the button
// fills itself with: a picture smaller than its button blends into it, and
// no edge of the picture runs across the button or its caption (the button
// draws its own outline).
bool WriteButton(const std::filesystem::path& folder, const Picture& p) {
    auto dc = gdi::DeviceContext::CreateImage(p.width, p.height);
    dc->FillSolidRect({0, 0, p.width, p.height}, FaceOf(p.look));
    DrawMark(*dc, p);
    return dc->WritePng(folder / (std::to_string(p.id) + ".png"));
}

bool WriteButtons(const std::filesystem::path& folder) {
    for (const Picture& p : kPictures)
        if (!WriteButton(folder, p)) return false;
    for (const Picture& p : kToolPictures)
        if (!WriteButton(folder, p)) return false;
    for (const Picture& p : kScreenPictures)
        if (!WriteButton(folder, p)) return false;
    return true;
}

// `folder` is the language library's pictures ("DE_.images"); its texts
// ("DE_.txt") lie beside it.
bool WriteGermanButtons(const std::filesystem::path& folder) {
    const std::filesystem::path textsFile = folder.parent_path() / "DE_.txt";
    const app::StringFile texts = app::ReadStringFile(textsFile);
    for (const auto& g : kGermanScreenPictures) {
        const auto word = texts.strings.find(g.word);
        const auto english = std::find_if(std::begin(kScreenPictures), std::end(kScreenPictures),
                                          [&](const Picture& p) { return p.id == g.id; });
        if (word == texts.strings.end() || word->second.IsEmpty() || english == std::end(kScreenPictures)) {
            std::fprintf(stderr, "ovbitmaps-placeholders: %s has no text %u\n", textsFile.c_str(), g.word);
            return false;
        }
        Picture face = *english;
        face.text = word->second.GetString();
        if (!WriteButton(folder, face)) return false;
    }
    return true;
}

// The label popups' explanatory pictures: a label strip on the panel's
// background with dimension arrows, and labels side by side across the
// media.
constexpr gdi::ColourRef kBackground = Rgb(51, 51, 51);
constexpr gdi::ColourRef kLabel = Rgb(255, 255, 255);
constexpr gdi::ColourRef kArrow = Rgb(33, 93, 132);
constexpr gdi::ColourRef kObject = Rgb(170, 170, 170);

// A line with a head at both ends, from (x0, y0) to (x1, y1), horizontal or
// vertical.
void DimensionArrow(gdi::DeviceContext& dc, int x0, int y0, int x1, int y1) {
    constexpr int kHead = 6;
    dc.SelectPen(gdi::Pen::Create(gdi::PenStyle::Solid, 2, kArrow));
    dc.SelectBrush(gdi::Brush::CreateSolid(kArrow));
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
    if (y0 == y1) {
        dc.Polygon({{x0, y0}, {x0 + kHead, y0 - kHead}, {x0 + kHead, y0 + kHead}});
        dc.Polygon({{x1, y1}, {x1 - kHead, y1 - kHead}, {x1 - kHead, y1 + kHead}});
    } else {
        dc.Polygon({{x0, y0}, {x0 - kHead, y0 + kHead}, {x0 + kHead, y0 + kHead}});
        dc.Polygon({{x1, y1}, {x1 - kHead, y1 - kHead}, {x1 + kHead, y1 - kHead}});
    }
}

void Caption(gdi::DeviceContext& dc, const gdi::Rect& area, const char16_t* text, gdi::ColourRef colour, int height) {
    gdi::LogFont logical;
    logical.height = -height;
    logical.weight = 700;
    logical.faceName = u"Tahoma";
    dc.SelectFont(gdi::Font::Create(logical));
    dc.SetBackgroundMode(gdi::BackgroundMode::Transparent);
    dc.SetTextColour(colour);
    gdi::Rect box = area;
    dc.DrawText(text, box, gdi::draw_text::kCenter | gdi::draw_text::kVCenter | gdi::draw_text::kSingleLine);
}

std::unique_ptr<gdi::DeviceContext> Canvas(int width, int height) {
    auto dc = gdi::DeviceContext::CreateImage(width, height);
    dc->FillSolidRect({0, 0, width, height}, kBackground);
    return dc;
}

// 3304-3307 (104 by 104): a strip running across (3304, 3305) or down (3306,
// 3307) with the arrow along its length (3304, 3306) or across it (3305,
// 3307).
bool WriteStrip(const std::filesystem::path& folder, unsigned id, bool across, bool alongLength) {
    constexpr int kSize = 104, kBreadth = 40, kMargin = 8;
    auto dc = Canvas(kSize, kSize);
    const int near = (kSize - kBreadth) / 2, far = near + kBreadth, mid = kSize / 2;
    if (across) {
        dc->FillSolidRect({0, near, kSize, far}, kLabel);
        if (alongLength) DimensionArrow(*dc, kMargin, mid, kSize - kMargin, mid);
        else DimensionArrow(*dc, mid, near + 3, mid, far - 3);
    } else {
        dc->FillSolidRect({near, 0, far, kSize}, kLabel);
        if (alongLength) DimensionArrow(*dc, mid, kMargin, mid, kSize - kMargin);
        else DimensionArrow(*dc, near + 3, mid, far - 3, mid);
    }
    return dc->WritePng(folder / (std::to_string(id) + ".png"));
}

// 3308-3311 (104 by 74): one to four numbered labels side by side across the
// media.
bool WriteLabelsAcross(const std::filesystem::path& folder, unsigned id, int count) {
    constexpr int kWidth = 104, kHeight = 74, kMedia = 4, kGap = 3;
    auto dc = Canvas(kWidth, kHeight);
    dc->FillSolidRect({kMedia, 0, kWidth - kMedia, kHeight}, Rgb(200, 200, 200));
    const int inner = kWidth - 2 * kMedia - (count + 1) * kGap;
    for (int i = 0; i < count; ++i) {
        const int left = kMedia + kGap + i * (inner / count + kGap);
        const gdi::Rect label{left, 10, left + inner / count, kHeight - 10};
        dc->FillSolidRect(label, kLabel);
        const char16_t number[2] = {char16_t(u'1' + i), 0};
        Caption(*dc, label, number, kArrow, 16);
    }
    return dc->WritePng(folder / (std::to_string(id) + ".png"));
}

// 3278 (266 by 191): a label with an object on it and arrows for the
// object's left, top, width and height.
bool WriteObjectPlacement(const std::filesystem::path& folder) {
    constexpr int kWidth = 266, kHeight = 191;
    auto dc = Canvas(kWidth, kHeight);
    const gdi::Rect label{10, 10, kWidth - 10, kHeight - 10};
    const gdi::Rect object{90, 80, 200, 140};
    dc->FillSolidRect(label, kLabel);
    dc->FillSolidRect(object, kObject);
    Caption(*dc, object, u"ABC", Rgb(0, 0, 0), 18);
    DimensionArrow(*dc, label.left + 2, 110, object.left - 2, 110);   // left
    DimensionArrow(*dc, 145, label.top + 2, 145, object.top - 2);     // top
    DimensionArrow(*dc, object.left, 155, object.right, 155);         // width
    DimensionArrow(*dc, 220, object.top, 220, object.bottom);         // height
    return dc->WritePng(folder / "3278.png");
}

bool WriteLabelPictures(const std::filesystem::path& folder) {
    return WriteStrip(folder, 3304, true, true) && WriteStrip(folder, 3305, true, false) &&
           WriteStrip(folder, 3306, false, true) && WriteStrip(folder, 3307, false, false) &&
           WriteLabelsAcross(folder, 3308, 1) && WriteLabelsAcross(folder, 3309, 2) &&
           WriteLabelsAcross(folder, 3310, 3) && WriteLabelsAcross(folder, 3311, 4) && WriteObjectPlacement(folder);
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
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: ovbitmaps-placeholders BITMAPS-FOLDER ANIMATION-FOLDER EDITOR-BITMAPS-FOLDER "
                     "GERMAN-EDITOR-PICTURES-FOLDER\n");
        return 1;
    }
    std::error_code ec;
    for (int i = 1; i < 5; ++i) std::filesystem::create_directories(argv[i], ec);
    if (!symbol_faces::UseIconFont(symbol_faces::kIconFontFile)) {
        std::fprintf(stderr, "ovbitmaps-placeholders: the icon font %s cannot be read (see OVBitmaps/tools/packages.txt)\n",
                     symbol_faces::kIconFontFile.c_str());
        return 2;
    }
    if (!WriteButtons(argv[1]) || !symbol_faces::WriteSymbolFaces(argv[1], argv[3]) || !WriteAnimation(argv[2]) ||
        !WriteLabelPictures(argv[3]) || !WriteGermanButtons(argv[4])) {
        std::fprintf(stderr, "ovbitmaps-placeholders: a picture could not be written\n");
        return 2;
    }
    return 0;
}
