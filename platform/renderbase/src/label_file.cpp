// The label file: JSON text to and from a Label, all or nothing, and the
// safe write through a temporary file.
#include "renderbase/label_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <iterator>
#include <stdexcept>

#include "platform/device_root.h"

namespace renderbase {

namespace {

using nlohmann::json;

constexpr const char* kFormatName = "label";

// A value of the wrong kind, a missing member or a value out of range.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string U8(const CString& text) { return app::ToUtf8(text.Str()); }
std::string U8(const std::u16string& text) { return app::ToUtf8(text); }

const json& Member(const json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) throw ReadError(std::string("missing \"") + name + "\"");
    return *it;
}

long long Int(const json& object, const char* name) {
    const json& v = Member(object, name);
    if (!v.is_number_integer()) throw ReadError(std::string("\"") + name + "\" is not a whole number");
    return v.get<long long>();
}

int Int32(const json& object, const char* name) {
    long long v = Int(object, name);
    if (v < INT32_MIN || v > INT32_MAX) throw ReadError(std::string("\"") + name + "\" is out of range");
    return int(v);
}

COLORREF Colour(const json& object, const char* name) {
    long long v = Int(object, name);
    if (v < 0 || v > 0xFFFFFFFFLL) throw ReadError(std::string("\"") + name + "\" is not a colour");
    return COLORREF(v);
}

double Number(const json& object, const char* name) {
    const json& v = Member(object, name);
    if (!v.is_number()) throw ReadError(std::string("\"") + name + "\" is not a number");
    return v.get<double>();
}

bool Bool(const json& object, const char* name) {
    const json& v = Member(object, name);
    if (!v.is_boolean()) throw ReadError(std::string("\"") + name + "\" is not true or false");
    return v.get<bool>();
}

std::u16string Text(const json& object, const char* name) {
    const json& v = Member(object, name);
    if (!v.is_string()) throw ReadError(std::string("\"") + name + "\" is not a text");
    return app::Utf8ToUtf16(v.get<std::string>());
}

const json& Object(const json& object, const char* name) {
    const json& v = Member(object, name);
    if (!v.is_object()) throw ReadError(std::string("\"") + name + "\" is not an object");
    return v;
}

const json& Array(const json& object, const char* name, std::size_t size = 0) {
    const json& v = Member(object, name);
    if (!v.is_array() || (size && v.size() != size))
        throw ReadError(std::string("\"") + name + "\" is not a list" +
                        (size ? " of " + std::to_string(size) : std::string()));
    return v;
}

// The members of an object that the reader does not know, as JSON text.
std::string UnknownMembers(const json& object, std::initializer_list<const char*> known) {
    std::set<std::string> names(known.begin(), known.end());
    json rest = json::object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!names.count(it.key())) rest[it.key()] = it.value();
    return rest.empty() ? std::string() : rest.dump();
}

// Adds kept members back, never over a member written now.
void AddUnknown(json& object, const std::string& unknown) {
    if (unknown.empty()) return;
    json rest = json::parse(unknown, nullptr, false);
    if (!rest.is_object()) return;
    for (auto it = rest.begin(); it != rest.end(); ++it)
        if (!object.contains(it.key())) object[it.key()] = it.value();
}

json RectToJson(const CRect& r) { return json::array({r.left, r.top, r.right, r.bottom}); }

CRect RectFromJson(const json& object, const char* name) {
    const json& a = Array(object, name, 4);
    for (const json& v : a)
        if (!v.is_number_integer()) throw ReadError(std::string("\"") + name + "\" holds a value that is not whole");
    CRect rect(a[0].get<int>(), a[1].get<int>(), a[2].get<int>(), a[3].get<int>());
    if (rect.right < rect.left || rect.bottom < rect.top) throw ReadError(std::string("\"") + name + "\" is inverted");
    return rect;
}

// --- objects ---

json DataSourceToJson(const DataSource& d) {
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
    if (d.kind < kDataSourceConstant || d.kind > kDataSourceDateTime) throw ReadError("unknown data source kind");
    const json& s = Object(j, "serial");
    d.serial.start = CString(Text(s, "start"));
    d.serial.labels = Int32(s, "labels");
    d.serial.changeBy = Int32(s, "changeBy");
    d.serial.endType = Int32(s, "endType");
    d.serial.before = CString(Text(s, "before"));
    d.serial.after = CString(Text(s, "after"));
    d.dateTimeFormat = CString(Text(j, "dateTimeFormat"));
    d.dateTimeOption = Int32(j, "dateTimeOption");
    return d;
}

json TextToJson(const VDrawRichText& t) {
    json runs = json::array();
    for (const TextRun& run : t.Text().runs)
        runs.push_back({{"text", U8(run.text)},
                        {"face", U8(run.face)},
                        {"pointSize", run.pointSize},
                        {"bold", run.bold},
                        {"italic", run.italic},
                        {"underline", run.underline}});
    const TextRecord& r = t.Text();
    return {{"runs", runs},
            {"alignment", r.alignment},
            {"reversed", r.reversed},
            {"frame", r.frame},
            {"maximize", r.maximize},
            {"weeding", r.weeding}};
}

TextRecord TextFromJson(const json& j) {
    TextRecord r;
    for (const json& run : Array(j, "runs")) {
        if (!run.is_object()) throw ReadError("a text run is not an object");
        r.runs.push_back(TextRun{.text = Text(run, "text"),
                                 .face = CString(Text(run, "face")),
                                 .pointSize = Int32(run, "pointSize"),
                                 .bold = Bool(run, "bold"),
                                 .italic = Bool(run, "italic"),
                                 .underline = Bool(run, "underline")});
    }
    r.alignment = Int32(j, "alignment");
    r.reversed = Bool(j, "reversed");
    const json& frame = Array(j, "frame", r.frame.size());
    for (std::size_t i = 0; i < r.frame.size(); ++i) {
        if (!frame[i].is_number_integer()) throw ReadError("\"frame\" holds a value that is not whole");
        r.frame[i] = frame[i].get<int>();
    }
    r.maximize = Bool(j, "maximize");
    // Files written before weeding was kept have none.
    if (j.contains("weeding")) r.weeding = Int32(j, "weeding");
    return r;
}

json BarcodeToJson(const BarcodeRecord& b) {
    return {{"symbologyId", b.symbologyId}, {"data", U8(b.data)},       {"barHeight", b.barHeight},
            {"xDimension", b.xDimension},   {"ratio", b.ratio},          {"humanReadableType", b.humanReadableType},
            {"checkChar", b.checkChar},     {"hrCheckChar", b.hrCheckChar}, {"hrStartStop", b.hrStartStop},
            {"objectOption", b.objectOption}};
}

BarcodeRecord BarcodeFromJson(const json& j) {
    return BarcodeRecord{.symbologyId = Int32(j, "symbologyId"),
                         .data = Text(j, "data"),
                         .barHeight = float(Number(j, "barHeight")),
                         .xDimension = Int32(j, "xDimension"),
                         .ratio = float(Number(j, "ratio")),
                         .humanReadableType = Int32(j, "humanReadableType"),
                         .checkChar = Int32(j, "checkChar"),
                         .hrCheckChar = Int32(j, "hrCheckChar"),
                         .hrStartStop = Int32(j, "hrStartStop"),
                         .objectOption = Int32(j, "objectOption")};
}

json PictureToJson(const PictureRecord& p) {
    return {{"file", U8(p.file)}, {"wmfMono", p.wmfMono}, {"monoImage", p.monoImage}};
}

PictureRecord PictureFromJson(const json& j) {
    PictureRecord p{.file = CString(Text(j, "file")), .wmfMono = Bool(j, "wmfMono"), .monoImage = Bool(j, "monoImage")};
    // A stored path must stay inside the device root.
    if (!p.file.IsEmpty() && !HostPathOf(p.file)) throw ReadError("a picture path leaves the device folder");
    return p;
}

// A shape keeps its line and fill and the values it is handed back; the
// rest of its attributes come from the object.
json ShapeToJson(const ShapeAttributes& s) {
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
    s.lineWidth = Int32(j, "lineWidth");
    if (s.lineWidth < 0) throw ReadError("a line width is negative");
    const json& kept = Array(j, "kept", 7);
    int* targets[] = {&s.keep10, &s.keep11, &s.keep13, &s.keep17, &s.keep18, &s.keep24, &s.keep25};
    for (std::size_t i = 0; i < 7; ++i) {
        if (!kept[i].is_number_integer()) throw ReadError("\"kept\" holds a value that is not whole");
        *targets[i] = kept[i].get<int>();
    }
    s.keep22 = float(Number(j, "kept22"));
    return s;
}

constexpr std::initializer_list<const char*> kObjectMembers = {
    "id",   "type",   "rect",    "rotation", "colour",  "print",   "cut", "selectOption",
    "autoSize", "undefined", "prompt", "promptCategory", "dataSource", "frame", "text", "barcode", "picture", "shape"};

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
    if (!r.promptCategory.IsEmpty()) j["promptCategory"] = U8(r.promptCategory);
    if (r.frameWidth != 0 || r.frameType != 0) j["frame"] = {{"width", r.frameWidth}, {"type", r.frameType}};
    if (auto* t = dynamic_cast<const VDrawRichText*>(&o)) j["text"] = TextToJson(*t);
    if (auto* b = dynamic_cast<const VDrawBarCode*>(&o)) j["barcode"] = BarcodeToJson(b->Barcode());
    if (auto* p = dynamic_cast<const VDrawPicture*>(&o)) j["picture"] = PictureToJson(p->Picture());
    if (auto* s = dynamic_cast<const VDrawShape*>(&o)) j["shape"] = ShapeToJson(s->Shape());
    AddUnknown(j, r.unknown);
    return j;
}

std::unique_ptr<VDrawObj> ObjectFromJson(const json& j) {
    if (!j.is_object()) throw ReadError("an object is not a JSON object");
    ObjectRecord r;
    r.id = Int32(j, "id");
    if (r.id <= 0) throw ReadError("an object id is not positive");
    r.type = Int32(j, "type");
    r.rect = RectFromJson(j, "rect");
    r.rotation = Int32(j, "rotation");
    if (r.rotation < 0 || r.rotation >= 360 || r.rotation % 90) throw ReadError("a rotation is not a quarter turn");
    r.colour = Colour(j, "colour");
    r.print = Bool(j, "print");
    r.cut = Bool(j, "cut");
    r.selectOption = Int32(j, "selectOption");
    r.autoSize = Bool(j, "autoSize");
    r.undefined = Bool(j, "undefined");
    r.prompt = CString(Text(j, "prompt"));
    if (j.contains("promptCategory")) r.promptCategory = CString(Text(j, "promptCategory"));
    r.dataSource = DataSourceFromJson(Object(j, "dataSource"));
    if (j.contains("frame")) {
        const json& frame = Object(j, "frame");
        r.frameWidth = Int32(frame, "width");
        r.frameType = Int32(frame, "type");
        if (r.frameWidth < 0 || r.frameType < 0 || r.frameType > 1) throw ReadError("an object frame is out of range");
    }
    r.unknown = UnknownMembers(j, kObjectMembers);
    switch (r.type) {
    case kTextObjectType: return std::make_unique<VDrawRichText>(r, TextFromJson(Object(j, "text")));
    case kBarcodeObjectType: return std::make_unique<VDrawBarCode>(r, BarcodeFromJson(Object(j, "barcode")));
    case kPictureObjectType:
    case kExportedObjectType: return std::make_unique<VDrawPicture>(r, PictureFromJson(Object(j, "picture")));
    case kPlaceholderObjectType: return std::make_unique<VDrawPlaceHolder>(r);
    default:
        if (IsShapeType(r.type)) return std::make_unique<VDrawShape>(r, ShapeFromJson(Object(j, "shape")));
        throw ReadError("unknown object type " + std::to_string(r.type));
    }
}

// --- the label ---

constexpr std::initializer_list<const char*> kLabelMembers = {
    "name",       "width",        "length",       "portrait",  "unlimitedLength", "standardSize",
    "dieCut",     "pageWidth",    "pageLength",   "border",    "labelColour",     "ribbonColour",
    "offsetX",    "offsetY",      "rows",         "columns",   "ductlabelInfo"};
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
    AddUnknown(j, r.unknown);
    return j;
}

LabelRecord RecordFromJson(const json& j) {
    LabelRecord r;
    r.name = CString(Text(j, "name"));
    r.size = CSize(Int32(j, "width"), Int32(j, "length"));
    if (r.size.cx <= 0 || r.size.cy <= 0) throw ReadError("the label size is not positive");
    r.portrait = Bool(j, "portrait");
    r.unlimitedLength = Bool(j, "unlimitedLength");
    r.standardSize = Bool(j, "standardSize");
    r.dieCut = Bool(j, "dieCut");
    r.pageSize = CSize(Int32(j, "pageWidth"), Int32(j, "pageLength"));
    const json& b = Object(j, "border");
    r.border.style = Int32(b, "style");
    r.border.colour = Colour(b, "colour");
    r.border.width = Int32(b, "width");
    r.border.print = Int32(b, "print");
    r.border.cut = Int32(b, "cut");
    const json& reserved = Array(b, "reserved", r.border.reserved.size());
    for (std::size_t i = 0; i < r.border.reserved.size(); ++i) {
        if (!reserved[i].is_number_integer()) throw ReadError("\"reserved\" holds a value that is not whole");
        r.border.reserved[i] = reserved[i].get<int>();
    }
    r.labelColour = Colour(j, "labelColour");
    r.ribbonColour = Colour(j, "ribbonColour");
    r.offset = CPoint(Int32(j, "offsetX"), Int32(j, "offsetY"));
    r.rows = Int32(j, "rows");
    r.columns = Int32(j, "columns");
    if (r.rows < 1 || r.columns < 1) throw ReadError("rows and columns must be at least 1");
    r.ductlabelInfo = CString(Text(j, "ductlabelInfo"));
    r.unknown = UnknownMembers(j, kLabelMembers);
    return r;
}

FileResult Fail(FileError error, std::string message) { return FileResult{error, std::move(message)}; }

}  // namespace

std::string LabelToText(const Label& label) {
    json objects = json::array();
    for (const auto& object : label.Objects()) objects.push_back(ObjectToJson(*object));
    json j = {{"format", kFormatName},
              {"version", kLabelFileVersion},
              {"label", RecordToJson(label.Record())},
              {"objects", std::move(objects)}};
    AddUnknown(j, label.Record().unknownOuter);
    return j.dump(1, '\t') + "\n";
}

std::optional<Label> LabelFromText(std::string_view text, FileResult& result) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        result = Fail(FileError::kDamaged, "the label file is damaged or incomplete (not readable JSON)");
        return std::nullopt;
    }
    if (!j.is_object() || !j.contains("format") || j["format"] != kFormatName) {
        result = Fail(FileError::kNotALabel, "the file is not a label file");
        return std::nullopt;
    }
    try {
        long long version = Int(j, "version");
        if (version > kLabelFileVersion) {
            result = Fail(FileError::kNewerVersion, "the label file was written by a newer version (format " +
                                                        std::to_string(version) + "); this program reads up to " +
                                                        std::to_string(kLabelFileVersion));
            return std::nullopt;
        }
        if (version < 1) throw ReadError("unknown version " + std::to_string(version));
        Label label;
        label.Record() = RecordFromJson(Object(j, "label"));
        label.Record().unknownOuter = UnknownMembers(j, kOuterMembers);
        std::set<int> ids;
        for (const json& o : Array(j, "objects")) {
            std::unique_ptr<VDrawObj> object = ObjectFromJson(o);
            if (!ids.insert(object->GetId()).second)
                throw ReadError("object id " + std::to_string(object->GetId()) + " is used twice");
            label.Add(std::move(object));
        }
        result = FileResult{};
        return label;
    } catch (const ReadError& e) {
        result = Fail(FileError::kDamaged, std::string("the label file is damaged: ") + e.what());
    } catch (const json::exception& e) {
        result = Fail(FileError::kDamaged, std::string("the label file is damaged: ") + e.what());
    }
    return std::nullopt;
}

std::optional<std::string> HostPathOf(const CString& devicePath) {
    try {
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
    if (!std::filesystem::exists(*host, error)) {
        result = Fail(FileError::kNotFound, "no label file " + U8(path));
        return std::nullopt;
    }
    std::ifstream in(*host, std::ios::binary);
    if (!in || std::filesystem::is_directory(*host, error)) {
        result = Fail(FileError::kUnreadable, "the label file " + U8(path) + " cannot be read");
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        result = Fail(FileError::kUnreadable, "the label file " + U8(path) + " cannot be read");
        return std::nullopt;
    }
    return LabelFromText(text, result);
}

FileResult WriteLabelFile(const Label& label, const CString& path) {
    std::optional<std::string> host = HostPathOf(path);
    if (!host) return Fail(FileError::kBadPath, "the path " + U8(path) + " leaves the device folder");
    std::filesystem::path target(*host);
    std::error_code error;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    std::filesystem::path temporary = target;
    temporary += ".saving";
    std::string text = LabelToText(label);

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    for (std::size_t done = 0; written && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) written = false;
        else done += std::size_t(n);
    }
    written = written && ::fsync(fd) == 0;
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::filesystem::remove(temporary, error);
        return Fail(FileError::kWriteFailed, "the label file " + U8(path) + " could not be written");
    }
    return FileResult{};
}

}  // namespace renderbase
