// The label file: JSON text to and from a Label, all or nothing, and the
// safe write through a temporary file.
#include "renderbase/label_file.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <vector>

#include "framework/settings_file.h"
#include "platform/device_root.h"
#include "platform/whole_file.h"

namespace renderbase {

namespace {

using nlohmann::json;

// Tested before the version or any record is read, so JSON that belongs to something else is
// reported as kNotALabel instead of as damaged.
constexpr const char* kFormatName = "label";

// A value of the wrong kind, a missing member or a value out of range.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string U8(const CString& text) { return app::ToUtf8(text.Str()); }
std::string U8(const std::u16string& text) { return app::ToUtf8(text); }

// Hands back a reference into the parsed document, so it must not outlive that document. A value
// that is not an object finds nothing here and ends in the same ReadError, which LabelFromText
// turns into kDamaged.
const json& Member(const json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) throw ReadError(std::string("missing \"") + name + "\"");
    return *it;
}

// The ranges the writer produces; a value outside them is refused, never
// wrapped, cut or rounded into range.
// JSON nested deeper than this is no label; it is refused before anything
// walks it by recursion (copying or writing the members kept unread).
constexpr std::size_t kMostDepth = 64;

// Both ends are inclusive, as in the comparisons of WholeIn and RealIn.
std::string Range(long long least, long long most) {
    return " is out of range (" + std::to_string(least) + " to " + std::to_string(most) + ")";
}

// Every whole number of the file is read through here.
long long WholeIn(const json& v, const std::string& name, long long least, long long most) {
    // Signed and unsigned integers both pass. A number written with a fraction or an exponent,
    // such as 5.0, is parsed as floating point and refused even though its value is whole.
    if (!v.is_number_integer()) throw ReadError("\"" + name + "\" is not a whole number");
    // The parser holds non-negative integers as unsigned 64-bit values. Without this test
    // 18446744073709551615 would turn into -1 in the conversion below and could pass a range that
    // includes -1.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        throw ReadError("\"" + name + "\" " + std::to_string(v.get<std::uint64_t>()) + Range(least, most));
    const long long value = v.get<long long>();
    if (value < least || value > most) throw ReadError("\"" + name + "\" " + std::to_string(value) + Range(least, most));
    return value;
}

// Every fractional number of the file is read through here.
double RealIn(const json& v, const std::string& name, double least, double most) {
    // Whole numbers are accepted as well, so a ratio written as 3 reads the same as 3.0.
    if (!v.is_number()) throw ReadError("\"" + name + "\" is not a number");
    const double value = v.get<double>();
    // NaN compares false with both bounds, so the two comparisons alone would let it through; the
    // finite test has to stand beside them.
    if (!std::isfinite(value) || value < least || value > most)
        throw ReadError("\"" + name + "\" " + v.dump() + " is out of range (" + json(least).dump() + " to " +
                        json(most).dump() + ")");
    return value;
}

long long Int(const json& object, const char* name, long long least, long long most) {
    return WholeIn(Member(object, name), name, least, most);
}

int Int32(const json& object, const char* name, int least = INT32_MIN, int most = INT32_MAX) {
    // The bounds are ints, so a value that passed them fits and the cast changes nothing.
    return int(Int(object, name, least, most));
}

// Bounds a position to the same distance on both sides of zero. Sizes use Int32 with a lower bound
// of 0 or 1 instead.
int Coordinate(const json& object, const char* name) {
    return Int32(object, name, int(-kMostCoordinate), int(kMostCoordinate));
}

// The full 32 bits are accepted, 0 to 4294967295, so a set top byte survives reading. The upper
// bound does not fit an int, which is why this goes through Int and not Int32.
COLORREF Colour(const json& object, const char* name) { return COLORREF(Int(object, name, 0, 0xFFFFFFFFLL)); }

double Number(const json& object, const char* name, double least, double most) {
    return RealIn(Member(object, name), name, least, most);
}

// The deepest nesting of arrays and objects in JSON text, counted over its
// bytes before anything is parsed, so a deep file costs no memory; given up
// once past `most`.
std::size_t Depth(std::string_view text, std::size_t most) {
    // Brackets inside strings do not count: {"a":[1,"[["]} has a depth of 2. This is no syntax
    // check; closing brackets are not matched by kind, and malformed text is left for the parser
    // to refuse.
    std::size_t depth = 0, deepest = 0;
    bool inText = false, escaped = false;
    for (const char c : text) {
        if (inText) {
            // A backslash shields exactly one following character. In "\\" the second backslash is
            // shielded and the next quote ends the string; in "\"" the middle quote does not.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            // The count goes up before the comparison, so the outermost bracket already has depth
            // 1.
            deepest = std::max(deepest, ++depth);
            // The result here is most + 1, not the true depth, so callers may only test it against
            // the limit they passed.
            if (deepest > most) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth is unsigned; a stray closing bracket at depth 0 would wrap it to a huge
            // number and make the next opening bracket start from there.
            --depth;
        }
    }
    return deepest;
}

bool Bool(const json& object, const char* name) {
    const json& v = Member(object, name);
    // The numbers 0 and 1 and the text "true" are refused; only the JSON literals count.
    if (!v.is_boolean()) throw ReadError(std::string("\"") + name + "\" is not true or false");
    return v.get<bool>();
}

std::u16string Text(const json& object, const char* name) {
    // The text may hold a NUL, since JSON can spell one as an escape. Callers for whom that
    // matters test for it, as PictureFromJson does.
    const json& v = Member(object, name);
    if (!v.is_string()) throw ReadError(std::string("\"") + name + "\" is not a text");
    return app::Utf8ToUtf16(v.get<std::string>());
}

const json& Object(const json& object, const char* name) {
    // Gives a reference into the same document as Member; the kind is checked here so that the
    // readers of nested records can look up members by name.
    const json& v = Member(object, name);
    if (!v.is_object()) throw ReadError(std::string("\"") + name + "\" is not an object");
    return v;
}

// A size of 0 means that any length will do, the empty list included; another size must match
// exactly.
const json& Array(const json& object, const char* name, std::size_t size = 0) {
    const json& v = Member(object, name);
    if (!v.is_array() || (size && v.size() != size))
        throw ReadError(std::string("\"") + name + "\" is not a list" +
                        (size ? " of " + std::to_string(size) : std::string()));
    return v;
}

// A list of whole numbers of a fixed length.
template <std::size_t N>
void Whole(const json& object, const char* name, std::array<int, N>& values, int least = INT32_MIN,
           int most = INT32_MAX) {
    // Array has already compared the length with N, so the unchecked index below stays inside the
    // list. If a later element throws, the earlier ones are already stored; the half-filled record
    // is then abandoned with the exception.
    const json& a = Array(object, name, N);
    for (std::size_t i = 0; i < N; ++i) values[i] = int(WholeIn(a[i], name, least, most));
}

// The members of an object that the reader does not know, as JSON text.
std::string UnknownMembers(const json& object, std::initializer_list<const char*> known) {
    // The list of known names must hold each member its reader handles, optional ones too. Were
    // "promptCategory" left out of kObjectMembers, it would also be kept as unknown, and a
    // category cleared later would come back on writing. With nothing left over the result is an
    // empty string, not "{}".
    std::set<std::string> names(known.begin(), known.end());
    json rest = json::object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!names.count(it.key())) rest[it.key()] = it.value();
    return rest.empty() ? std::string() : rest.dump();
}

// Adds kept members back, never over a member written now.
void AddUnknown(json& object, const std::string& unknown) {
    // Most records have nothing kept, and this spares them a parse.
    if (unknown.empty()) return;
    // Parsing without exceptions gives a discarded value for bad text. That is no object, so the
    // record is then written without the kept members and the write does not fail.
    json rest = json::parse(unknown, nullptr, false);
    if (!rest.is_object()) return;
    for (auto it = rest.begin(); it != rest.end(); ++it)
        if (!object.contains(it.key())) object[it.key()] = it.value();
}

// The order left, top, right, bottom is the one RectFromJson takes the edges in.
json RectToJson(const CRect& r) { return json::array({r.left, r.top, r.right, r.bottom}); }

CRect RectFromJson(const json& object, const char* name) {
    std::array<int, 4> edges{};
    Whole(object, name, edges, int(-kMostCoordinate), int(kMostCoordinate));
    CRect rect(edges[0], edges[1], edges[2], edges[3]);
    // Equal edges are allowed, so a line without height is valid: [10, 20, 60, 20] is read, while
    // [60, 20, 10, 20] is refused.
    if (rect.right < rect.left || rect.bottom < rect.top) throw ReadError(std::string("\"") + name + "\" is inverted");
    return rect;
}

// --- objects ---

json DataSourceToJson(const DataSource& d) {
    // The serial and date members are written for each kind, even when the kind does not use them,
    // and DataSourceFromJson requires them. Switching the kind and saving therefore does not lose
    // the other settings.
    return {{"kind", d.kind},
            {"serial",
             {{"start", U8(d.serial.start)},
              {"labels", d.serial.labels},
              {"changeBy", d.serial.changeBy},
              {"endType", d.serial.endType},
              {"before", U8(d.serial.before)},
              {"after", U8(d.serial.after)}}},
            {"dateTimeFormat", U8(d.dateTimeFormat)},
            {"dateTimeOption", d.dateTimeOption}};
}

DataSource DataSourceFromJson(const json& j) {
    DataSource d;
    d.kind = Int32(j, "kind");
    // Kinds are accepted as one unbroken run from kDataSourceConstant to kDataSourceDateTime; a
    // kind added outside these two ends needs this test changed.
    if (d.kind < kDataSourceConstant || d.kind > kDataSourceDateTime) throw ReadError("unknown data source kind");
    const json& s = Object(j, "serial");
    d.serial.start = CString(Text(s, "start"));
    d.serial.labels = Int32(s, "labels", 1, kMostSerialLabels);
    // The step has no bounds beyond those of an int, so zero and negative steps are read as they
    // stand.
    d.serial.changeBy = Int32(s, "changeBy");
    d.serial.endType = Int32(s, "endType", 0, kMostSerialEndType);
    d.serial.before = CString(Text(s, "before"));
    d.serial.after = CString(Text(s, "after"));
    d.dateTimeFormat = CString(Text(j, "dateTimeFormat"));
    d.dateTimeOption = Int32(j, "dateTimeOption");
    return d;
}

// Must stay in step with TextToJson and TextFromJson. Unknown members are kept at four levels: the
// text run, the object, the label record and the outer object.
constexpr std::initializer_list<const char*> kRunMembers = {"text", "face", "pointSize", "bold", "italic", "underline"};

json TextToJson(const VDrawRichText& t) {
    json runs = json::array();
    for (const TextRun& run : t.Text().runs) {
        json j = {{"text", U8(run.text)}, {"face", U8(run.face)},   {"pointSize", run.pointSize},
                  {"bold", run.bold},       {"italic", run.italic}, {"underline", run.underline}};
        // Called once the run's own members are set, because AddUnknown lets those already present
        // win.
        AddUnknown(j, run.unknown);
        runs.push_back(std::move(j));
    }
    const TextRecord& r = t.Text();
    json text = {{"runs", runs},
                 {"alignment", r.alignment},
                 {"reversed", r.reversed},
                 {"frame", r.frame},
                 {"maximize", r.maximize},
                 {"weeding", r.weeding}};
    // Left out when false, so a text without wrapping looks the same as one from a file that never
    // had the member.
    if (r.wrap) text["wrap"] = true;
    return text;
}

TextRecord TextFromJson(const json& j) {
    TextRecord r;
    // An empty list of runs is valid and gives a text without runs. The order of the list is the
    // order of the text.
    for (const json& run : Array(j, "runs")) {
        if (!run.is_object()) throw ReadError("a text run is not an object");
        r.runs.push_back(TextRun{.text = Text(run, "text"),
                                 .face = CString(Text(run, "face")),
                                 .pointSize = Int32(run, "pointSize", 1, kMostPointSize),
                                 .bold = Bool(run, "bold"),
                                 .italic = Bool(run, "italic"),
                                 .underline = Bool(run, "underline"),
                                 .unknown = UnknownMembers(run, kRunMembers)});
    }
    // Taken as any int; unlike the weeding below, it has no range of its own here.
    r.alignment = Int32(j, "alignment");
    r.reversed = Bool(j, "reversed");
    // The length the file must give comes from the array type of r.frame, so changing that array
    // changes the file format too.
    Whole(j, "frame", r.frame);
    r.maximize = Bool(j, "maximize");
    // Files written before weeding was kept have none.
    if (j.contains("weeding")) r.weeding = Int32(j, "weeding", 0, kMostWeeding);
    // Only a wrapped text says so.
    if (j.contains("wrap")) r.wrap = Bool(j, "wrap");
    return r;
}

// Every member written here is required by BarcodeFromJson, so one added to both makes older files
// unreadable unless the reader treats it as optional.
json BarcodeToJson(const BarcodeRecord& b) {
    return {{"symbologyId", b.symbologyId}, {"data", U8(b.data)},       {"barHeight", b.barHeight},
            {"xDimension", b.xDimension},   {"ratio", b.ratio},          {"humanReadableType", b.humanReadableType},
            {"checkChar", b.checkChar},     {"hrCheckChar", b.hrCheckChar}, {"hrStartStop", b.hrStartStop},
            {"objectOption", b.objectOption}};
}

BarcodeRecord BarcodeFromJson(const json& j) {
    // The bounds of barHeight and ratio are tested on the double, before it is narrowed to float.
    // The check character and the readable text are limited to the ranges of their own constants;
    // symbologyId is passed on as any int.
    return BarcodeRecord{.symbologyId = Int32(j, "symbologyId"),
                         .data = Text(j, "data"),
                         .barHeight = float(Number(j, "barHeight", kLeastBarHeight, kMostBarHeight)),
                         .xDimension = Int32(j, "xDimension", 1, int(kMostCoordinate)),
                         .ratio = float(Number(j, "ratio", 0, kMostRatio)),
                         .humanReadableType = Int32(j, "humanReadableType", 0, kMostHumanReadableType),
                         .checkChar = Int32(j, "checkChar", 0, kMostCheckChar),
                         .hrCheckChar = Int32(j, "hrCheckChar"),
                         .hrStartStop = Int32(j, "hrStartStop"),
                         .objectOption = Int32(j, "objectOption")};
}

json PictureToJson(const PictureRecord& p) {
    return {{"file", U8(p.file)}, {"wmfMono", p.wmfMono}, {"monoImage", p.monoImage}};
}

PictureRecord PictureFromJson(const json& j) {
    // An empty path is valid, for a picture with no file yet, and skips the folder test below.
    PictureRecord p{.file = CString(Text(j, "file")), .wmfMono = Bool(j, "wmfMono"), .monoImage = Bool(j, "monoImage")};
    // Host file calls that take a C string stop at a NUL, so a path holding one could be tested as
    // one file and opened as another. It is refused before the path is resolved.
    if (p.file.Find(u'\0') >= 0) throw ReadError("a picture path holds a NUL character");
    // A stored path must stay inside the device root.
    if (!p.file.IsEmpty() && !HostPathOf(p.file)) throw ReadError("a picture path leaves the device folder");
    return p;
}

// A shape keeps its line and fill and the values it is handed back; the
// rest of its attributes come from the object.
json ShapeToJson(const ShapeAttributes& s) {
    // The position in "kept" is all that tells these seven values apart, so the order must match
    // the targets in ShapeFromJson. keep22 has a member of its own because it is a float and the
    // list holds whole numbers only.
    return {{"fillStyle", s.fillStyle},
            {"lineStyle", s.lineStyle},
            {"lineWidth", s.lineWidth},
            {"kept", json::array({s.keep10, s.keep11, s.keep13, s.keep17, s.keep18, s.keep24, s.keep25})},
            {"kept22", s.keep22}};
}

ShapeAttributes ShapeFromJson(const json& j) {
    ShapeAttributes s;
    s.fillStyle = Int32(j, "fillStyle");
    s.lineStyle = Int32(j, "lineStyle");
    s.lineWidth = Int32(j, "lineWidth", 0, int(kMostCoordinate));
    std::array<int, 7> kept{};
    Whole(j, "kept", kept);
    // Same order as the list in ShapeToJson: the fourth number, kept[3], goes to keep17. Adding a
    // value means changing both lists and the array size, and files with seven values would then
    // no longer pass the length test.
    int* targets[] = {&s.keep10, &s.keep11, &s.keep13, &s.keep17, &s.keep18, &s.keep24, &s.keep25};
    for (std::size_t i = 0; i < kept.size(); ++i) *targets[i] = kept[i];
    // The bounds are those of float itself: a double such as 1e300 has no float near it and is
    // refused before the cast.
    s.keep22 = float(Number(j, "kept22", -FLT_MAX, FLT_MAX));
    return s;
}

// Lists the optional members and the parts of all object types together. A "barcode" member found
// on a text object is therefore neither read nor kept.
constexpr std::initializer_list<const char*> kObjectMembers = {
    "id",   "type",   "rect",    "rotation", "colour",  "print",   "cut", "selectOption",
    "autoSize", "undefined", "prompt", "promptCategory", "dataSource", "frame", "text", "barcode", "picture", "shape"};

// Writes the members common to all objects first, then the part that belongs to the object's
// class, then the kept members.
json ObjectToJson(const VDrawObj& o) {
    const ObjectRecord& r = o.Record();
    json j = {{"id", r.id},
              {"type", r.type},
              {"rect", RectToJson(r.rect)},
              {"rotation", r.rotation},
              {"colour", r.colour},
              {"print", r.print},
              {"cut", r.cut},
              {"selectOption", r.selectOption},
              {"autoSize", r.autoSize},
              {"undefined", r.undefined},
              {"prompt", U8(r.prompt)},
              {"dataSource", DataSourceToJson(r.dataSource)}};
    // Optional members are written only when they hold something; ObjectFromJson leaves the
    // record's defaults in place when they are missing.
    if (!r.promptCategory.IsEmpty()) j["promptCategory"] = U8(r.promptCategory);
    // One nonzero value is enough to write both, since the reader requires width and type together
    // once "frame" is there.
    if (r.frameWidth != 0 || r.frameType != 0) j["frame"] = {{"width", r.frameWidth}, {"type", r.frameType}};
    // The part is chosen by the class of the object, whereas ObjectFromJson chooses the class by
    // "type". The two must agree, or the written object lacks the part its type calls for and
    // cannot be read back.
    if (auto* t = dynamic_cast<const VDrawRichText*>(&o)) j["text"] = TextToJson(*t);
    if (auto* b = dynamic_cast<const VDrawBarCode*>(&o)) j["barcode"] = BarcodeToJson(b->Barcode());
    if (auto* p = dynamic_cast<const VDrawPicture*>(&o)) j["picture"] = PictureToJson(p->Picture());
    if (auto* s = dynamic_cast<const VDrawShape*>(&o)) j["shape"] = ShapeToJson(s->Shape());
    // Comes last so that no kept member can take the place of one written above.
    AddUnknown(j, r.unknown);
    return j;
}

// Reads the common members, then builds the class that the type asks for and hands its ownership
// to the caller. The type is judged only at the end, so an object with an unknown type and a bad
// rectangle is reported for the rectangle.
std::unique_ptr<VDrawObj> ObjectFromJson(const json& j) {
    if (!j.is_object()) throw ReadError("an object is not a JSON object");
    ObjectRecord r;
    // Ids start at 1. Whether two objects share one can't be seen from here; LabelFromText checks
    // that.
    r.id = Int32(j, "id", 1);
    r.type = Int32(j, "type");
    r.rect = RectFromJson(j, "rect");
    r.rotation = Int32(j, "rotation");
    // Only 0, 90, 180 and 270 pass. 360 and -90 are refused and not normalised, although they mean
    // the same turns.
    if (r.rotation < 0 || r.rotation >= 360 || r.rotation % 90) throw ReadError("a rotation is not a quarter turn");
    r.colour = Colour(j, "colour");
    r.print = Bool(j, "print");
    r.cut = Bool(j, "cut");
    r.selectOption = Int32(j, "selectOption", 0, kSelectOptionSkipOnTab);
    r.autoSize = Bool(j, "autoSize");
    r.undefined = Bool(j, "undefined");
    r.prompt = CString(Text(j, "prompt"));
    if (j.contains("promptCategory")) r.promptCategory = CString(Text(j, "promptCategory"));
    r.dataSource = DataSourceFromJson(Object(j, "dataSource"));
    if (j.contains("frame")) {
        const json& frame = Object(j, "frame");
        r.frameWidth = Int32(frame, "width", 0, int(kMostCoordinate));
        r.frameType = Int32(frame, "type", 0, 1);
    }
    // Taken from the whole object before the type is known, which is why one list of names serves
    // all types.
    r.unknown = UnknownMembers(j, kObjectMembers);
    // A type that has a part of its own requires it: a text object without "text" fails in Object.
    // A placeholder has none, and pictures and exported objects share one class and one part, told
    // apart by r.type.
    switch (r.type) {
    case kTextObjectType: return std::make_unique<VDrawRichText>(r, TextFromJson(Object(j, "text")));
    case kBarcodeObjectType: return std::make_unique<VDrawBarCode>(r, BarcodeFromJson(Object(j, "barcode")));
    case kPictureObjectType:
    case kExportedObjectType: return std::make_unique<VDrawPicture>(r, PictureFromJson(Object(j, "picture")));
    case kPlaceholderObjectType: return std::make_unique<VDrawPlaceHolder>(r);
    default:
        // Shape types are recognised by a test, not by cases, so the named types above take
        // precedence over it.
        if (IsShapeType(r.type)) return std::make_unique<VDrawShape>(r, ShapeFromJson(Object(j, "shape")));
        throw ReadError("unknown object type " + std::to_string(r.type));
    }
}

// --- the label ---

constexpr std::initializer_list<const char*> kLabelMembers = {
    "name",       "width",        "length",       "portrait",  "unlimitedLength", "standardSize",
    "dieCut",     "pageWidth",    "pageLength",   "border",    "labelColour",     "ribbonColour",
    "offsetX",    "offsetY",      "rows",         "columns",   "ductlabelInfo",   "metricWidth",
    "metricLength"};
// The names of the outermost object; whatever else stands there goes into unknownOuter and is
// written back by LabelToText.
constexpr std::initializer_list<const char*> kOuterMembers = {"format", "version", "label", "objects"};

json RecordToJson(const LabelRecord& r) {
    const LabelBorder& b = r.border;
    json j = {{"name", U8(r.name)},
              {"width", r.size.cx},
              {"length", r.size.cy},
              {"portrait", r.portrait},
              {"unlimitedLength", r.unlimitedLength},
              {"standardSize", r.standardSize},
              {"dieCut", r.dieCut},
              {"pageWidth", r.pageSize.cx},
              {"pageLength", r.pageSize.cy},
              {"border",
               {{"style", b.style},
                {"colour", b.colour},
                {"width", b.width},
                {"print", b.print},
                {"cut", b.cut},
                {"reserved", b.reserved}}},
              {"labelColour", r.labelColour},
              {"ribbonColour", r.ribbonColour},
              {"offsetX", r.offset.x},
              {"offsetY", r.offset.y},
              {"rows", r.rows},
              {"columns", r.columns},
              {"ductlabelInfo", U8(r.ductlabelInfo)}};
    // The metric size goes out only as a complete, positive pair, which matches the lower bound of
    // 1 on reading. A size of 0 by 50 writes neither member.
    if (r.metricSize.cx > 0 && r.metricSize.cy > 0) {
        j["metricWidth"] = r.metricSize.cx;
        j["metricLength"] = r.metricSize.cy;
    }
    AddUnknown(j, r.unknown);
    return j;
}

LabelRecord RecordFromJson(const json& j) {
    LabelRecord r;
    r.name = CString(Text(j, "name"));
    // The label itself must be at least 1 by 1, while the page size further down may be 0.
    r.size = CSize(Int32(j, "width", 1, int(kMostCoordinate)), Int32(j, "length", 1, int(kMostCoordinate)));
    r.portrait = Bool(j, "portrait");
    r.unlimitedLength = Bool(j, "unlimitedLength");
    r.standardSize = Bool(j, "standardSize");
    r.dieCut = Bool(j, "dieCut");
    r.pageSize = CSize(Int32(j, "pageWidth", 0, int(kMostCoordinate)), Int32(j, "pageLength", 0, int(kMostCoordinate)));
    const json& b = Object(j, "border");
    // 0 and 100 both draw no frame (the editor's own boot labels hold 0).
    r.border.style = Int32(b, "style", 0, kShapeTypeLast);
    r.border.colour = Colour(b, "colour");
    r.border.width = Int32(b, "width", 0, int(kMostCoordinate));
    r.border.print = Int32(b, "print");
    r.border.cut = Int32(b, "cut");
    Whole(b, "reserved", r.border.reserved);
    r.labelColour = Colour(j, "labelColour");
    r.ribbonColour = Colour(j, "ribbonColour");
    r.offset = CPoint(Coordinate(j, "offsetX"), Coordinate(j, "offsetY"));
    r.rows = Int32(j, "rows", 1);
    r.columns = Int32(j, "columns", 1);
    r.ductlabelInfo = CString(Text(j, "ductlabelInfo"));
    // One of the two alone is ignored. Both names are in kLabelMembers, so the lone one is not
    // kept as unknown either and is gone after the next write.
    if (j.contains("metricWidth") && j.contains("metricLength"))
        r.metricSize = CSize(Int32(j, "metricWidth", 1, int(kMostCoordinate)), Int32(j, "metricLength", 1, int(kMostCoordinate)));
    r.unknown = UnknownMembers(j, kLabelMembers);
    return r;
}

// Fills both fields of a failed result; success is the default FileResult{}.
FileResult Fail(FileError error, std::string message) { return FileResult{error, std::move(message)}; }

}  // namespace

std::string LabelToText(const Label& label) {
    json objects = json::array();
    // The list keeps the label's order, and LabelFromText adds the objects in list order, so the
    // order survives a round trip.
    for (const auto& object : label.Objects()) objects.push_back(ObjectToJson(*object));
    // The version is the current one even if the label came from an older file, so saving moves a
    // file up to the present format.
    json j = {{"format", kFormatName},
              {"version", kLabelFileVersion},
              {"label", RecordToJson(label.Record())},
              {"objects", std::move(objects)}};
    // "format", "version", "label" and "objects" are already present here, so kept members cannot
    // replace them.
    AddUnknown(j, label.Record().unknownOuter);
    // One tab for each level and a final line end, which keeps the file readable and its changes
    // easy to compare line by line.
    return j.dump(1, '\t') + "\n";
}

std::optional<Label> LabelFromText(std::string_view text, FileResult& result) {
    // Runs before the parser: 64 levels pass and the 65th is refused. The kept members are later
    // copied and dumped recursively, so this limit bounds them as well.
    if (Depth(text, kMostDepth) > kMostDepth) {
        result = Fail(FileError::kDamaged, "the label file is damaged: its members are nested more than " +
                                                std::to_string(kMostDepth) + " deep");
        return std::nullopt;
    }
    // JSON lets the last of two members of one name win unseen; a file
    // holding one twice is damaged or edited by hand, never written so.
    std::vector<std::set<std::string>> objectNames;
    // Holds the first repeated name only. The parse goes on after it, because whether the file is
    // a label at all is decided first.
    std::string twice;
    // Parses with exceptions off, so bad syntax gives a discarded value. The callback only watches
    // and returns true throughout, so nothing is dropped from the result.
    json j = json::parse(
        text,
        [&](int, json::parse_event_t event, json& parsed) {
            if (event == json::parse_event_t::object_start) {
                // One set of names for each open object, the innermost on top. The same name in
                // two different objects, such as "width" in the label and in its border, is
                // therefore no repeat.
                objectNames.emplace_back();
            } else if (event == json::parse_event_t::object_end) {
                // Back to the names of the enclosing object, which may still have members to come.
                objectNames.pop_back();
            } else if (event == json::parse_event_t::key && twice.empty() &&
                       !objectNames.back().insert(parsed.get<std::string>()).second) {
                twice = parsed.get<std::string>();
            }
            return true;
        },
        false);
    if (j.is_discarded()) {
        result = Fail(FileError::kDamaged, "the label file is damaged or incomplete (not readable JSON)");
        return std::nullopt;
    }
    // Asking contains first matters: the index operator on a non-const object would add a missing
    // "format" as null.
    if (!j.is_object() || !j.contains("format") || j["format"] != kFormatName) {
        result = Fail(FileError::kNotALabel, "the file is not a label file");
        return std::nullopt;
    }
    // Comes after the format test, so a foreign JSON file with a repeated name is reported as no
    // label and not as a damaged one.
    if (!twice.empty()) {
        result = Fail(FileError::kDamaged,
                      "the label file is damaged: the member \"" + twice + "\" appears twice in one object");
        return std::nullopt;
    }
    try {
        // Read over the full 64-bit range, so that a large version reaches the comparison below
        // and gets the message about a newer program, not one about range.
        const long long version = Int(j, "version", INT64_MIN, INT64_MAX);
        // Decided before any other member is read, since a newer format may have changed them and
        // would otherwise be reported as damage.
        if (version > kLabelFileVersion) {
            result = Fail(FileError::kNewerVersion, "the label file was written by a newer version (format " +
                                                        std::to_string(version) + "); this program reads up to " +
                                                        std::to_string(kLabelFileVersion));
            return std::nullopt;
        }
        if (version < 1) throw ReadError("unknown version " + std::to_string(version));
        // Built as a local value: any ReadError below discards it whole, and the caller gets
        // either a complete label or none.
        Label label;
        label.Record() = RecordFromJson(Object(j, "label"));
        label.Record().unknownOuter = UnknownMembers(j, kOuterMembers);
        std::set<int> ids;
        for (const json& o : Array(j, "objects")) {
            std::unique_ptr<VDrawObj> object = ObjectFromJson(o);
            // The insertion reports whether the id was new. A label with ids 1, 2, 1 fails at its
            // third object.
            if (!ids.insert(object->GetId()).second)
                throw ReadError("object id " + std::to_string(object->GetId()) + " is used twice");
            label.Add(std::move(object));
        }
        // Success is recorded only now, after the last object, so a result passed in with an old
        // error is cleared just when a label is returned.
        result = FileResult{};
        return label;
    } catch (const ReadError& e) {
        result = Fail(FileError::kDamaged, std::string("the label file is damaged: ") + e.what());
    } catch (const json::exception& e) {
        // Covers errors raised by the JSON library itself, which do not derive from ReadError.
        // Exceptions of other kinds, such as running out of memory, pass on to the caller.
        result = Fail(FileError::kDamaged, std::string("the label file is damaged: ") + e.what());
    }
    return std::nullopt;
}

std::optional<std::string> HostPathOf(const CString& devicePath) {
    try {
        // ToHostPath refuses a path by throwing, and any standard exception becomes nullopt here.
        // The callers put their own error to it: kBadPath for the label file, a ReadError for a
        // picture.
        return platform::ToHostPath(U8(devicePath)).string();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Label> ReadLabelFile(const CString& path, FileResult& result) {
    std::optional<std::string> host = HostPathOf(path);
    if (!host) {
        result = Fail(FileError::kBadPath, "the path " + U8(path) + " leaves the device folder");
        return std::nullopt;
    }
    std::error_code error;
    // The overload with an error code does not throw; a lookup that fails for another reason also
    // counts as not found.
    if (!std::filesystem::exists(*host, error)) {
        result = Fail(FileError::kNotFound, "no label file " + U8(path));
        return std::nullopt;
    }
    std::string text, why;
    // A file that exists but can't be read gets kUnreadable along with the reason, which keeps it
    // apart from a missing file and from bad contents.
    if (!platform::ReadWholeFile(*host, text, &why)) {
        result = Fail(FileError::kUnreadable, "the label file " + U8(path) + ": " + why);
        return std::nullopt;
    }
    return LabelFromText(text, result);
}

FileResult WriteLabelFile(const Label& label, const CString& path) {
    std::optional<std::string> host = HostPathOf(path);
    if (!host) return Fail(FileError::kBadPath, "the path " + U8(path) + " leaves the device folder");
    // The whole text is built before ReplaceFileBytes is entered, so an exception while building
    // it leaves the file on disk as it was.
    if (!ReplaceFileBytes(*host, LabelToText(label)))
        return Fail(FileError::kWriteFailed, "the label file " + U8(path) + " could not be written");
    return FileResult{};
}

}  // namespace renderbase
