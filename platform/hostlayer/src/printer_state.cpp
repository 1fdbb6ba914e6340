#include "hostlayer/printer_state.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "hostlayer/ini_document.h"
#include "platform/debug_output.h"
#include "platform/device_root.h"
#include "platform/whole_file.h"

namespace hostlayer {
namespace {

using S = PrinterState;
using Member = std::variant<std::int64_t S::*, double S::*, std::string S::*>;

// The values a field may hold: a whole number, a number with a fraction or
// each entry of a list of numbers ("a,b,c") from `low` to `high`. A value
// outside them is damaged: it would overflow the sums and products made of
// it (a label size, a counter) or name nothing the printer has.
struct Range {
    std::int64_t low;
    std::int64_t high;
};

struct Field {
    const char* section;
    const char* key;
    Member member;
    Range range{0, 0};
    // Entries of a list of numbers; 0: the value is one number or a text.
    std::size_t entries = 0;
};

constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLargest32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLargestColour = 0xFFFFFF;
constexpr std::int64_t kLargestWord = 0xFFFFFFFF;
constexpr Range kFlag{0, 1};
constexpr Range kSpeed{0, 100000};   // 1000 a step
constexpr Range kReading{0, 65535};  // a sensor's raw reading
constexpr Range kCount{0, kLargest};
constexpr Range kChoice{-1000, 1000};
// Dots across the head (0: no head) and margins in dots: a 16-inch head at
// the finest resolution, far wider than any the printer kinds have.
constexpr Range kDots{0, 9600};

const Field kFields[] = {
    {"Printer", "Type", &S::printerType, {0, 127}},  // the printer kinds are below 128
    {"Printer", "QUOR", &S::quor, kFlag},
    {"Printer", "Version", &S::version},
    {"Printer", "PrinterID", &S::printerId},
    {"Printer", "WidthCode", &S::widthCode, {0, 15}},
    {"Printer", "DPI", &S::dpi, {0, 1200}},  // 0: not known
    {"Printer", "RasterWidth", &S::rasterWidth, kDots},
    {"Printer", "FullColor", &S::fullColor, kFlag},
    {"Printer", "Monochrome", &S::monochrome, kFlag},
    {"Printer", "Plotknife", &S::plotknife, kFlag},
    {"Printer", "HeadLift", &S::headLift, kFlag},
    {"Printer", "Cutter", &S::cutter, kFlag},
    {"Printer", "SpecialMargins", &S::specialMargins, kFlag},
    {"Printer", "PrintQueue", &S::printQueue, kFlag},
    {"Printer", "DataHandlers", &S::dataHandlers, kFlag},
    {"Printer", "UnitOfMeasure", &S::unitOfMeasure},
    {"Printer", "Language", &S::language},
    {"Settings", "Density", &S::density, {0, 10}},
    {"Settings", "UserAdjustableSpeed", &S::userAdjustableSpeed, kFlag},
    {"Settings", "PrintSpeed", &S::printSpeed, kSpeed},
    {"Settings", "InstalledMediaSpeed", &S::installedMediaSpeed, kSpeed},
    {"Settings", "MaxPrintSpeed", &S::maxPrintSpeed, kSpeed},
    {"Settings", "CutterSpeed", &S::cutterSpeed, kSpeed},
    // Layouts 0 to 6, forces -5 to 5, heights 0 to 2: the screens that show
    // them name a value they do not know as such.
    {"Settings", "KeyboardLayout", &S::keyboardLayout, kChoice},
    {"Settings", "CutForce", &S::cutForce, kChoice},
    {"Settings", "BladeHeight", &S::bladeHeight, kChoice},
    {"Sensors", "Word", &S::sensorWord, {0, kLargestWord}},
    {"Sensors", "HeadVoltage", &S::headVoltage, kReading},
    {"Sensors", "Thermistor", &S::thermistor, {-273, 1000}},
    {"Sensors", "HeadResistance", &S::headResistance, {0, kLargest32}},
    {"Sensors", "Epot248", &S::epot248, {0, 255}},
    {"Sensors", "Epot249", &S::epot249, {0, 255}},
    {"Sensors", "Epot250", &S::epot250, {0, 255}},
    {"Sensors", "LeadingEdgeIntensity", &S::leadingEdgeIntensity, kReading},
    {"Sensors", "EdgeNotchIntensity", &S::edgeNotchIntensity, kReading},
    {"Sensors", "Analog", &S::analogSensors, kReading, 4},
    {"Sensors", "ColorPots", &S::colorSensorPots, kReading, 4},
    {"Sensors", "XYForces", &S::xyForces, kReading, 2},
    {"Sensors", "CalibrationResult", &S::calibrationResult, {0, kLargestWord}},
    {"PEB", "Current", &S::peb, {0, kLargestWord}, 5},
    {"PEB", "Factory", &S::factoryPeb, {0, kLargestWord}, 5},
    {"PEB", "XYCutter", &S::vxtPeb, {0, kLargestWord}, 9},
    {"PEB", "ParameterBlock", &S::parameterBlock},
    {"Lifetime", "Cuts", &S::lifetimeCuts, kCount},
    {"Lifetime", "PrintedDots", &S::lifetimeDots, kCount},
    {"Lifetime", "HeadLifts", &S::lifetimeHeadLifts, kCount},
    {"Reminders", "CutterCycles", &S::cutterCycleInterval, {0, kLargest32}},
    {"Reminders", "PrintheadInches", &S::printheadInchInterval, {0, kLargest32}},
    {"Reminders", "WiperInches", &S::wiperInchInterval, {0, kLargest32}},
    // Sizes in thousandths of an inch, lengths and widths in inches.
    {"Limits", "MinCutTextSize", &S::minCutTextSize, {0, 100000}},
    {"Limits", "MinCutShapeSize", &S::minCutShapeSize, {0, 100000}},
    {"Limits", "MinLabelLength", &S::minLabelLength, {0, 1000}},
    {"Limits", "MaxLabelLength", &S::maxLabelLength, {0, 1000}},
    {"Limits", "MinLabelWidth", &S::minLabelWidth, {0, 48}},
    {"Limits", "MaxLabelWidth", &S::maxLabelWidth, {0, 48}},
    {"Status", "ErrorNumber", &S::errorNumber, {0, 65535}},
    {"Status", "ActiveJobs", &S::activeJobs, {0, kLargest32}},
    {"Status", "RibbonSwap", &S::ribbonSwap, kFlag},
    {"Supplies", "RibbonColor", &S::ribbonColor, {0, kLargestColour}},
    {"Supplies", "ReportedRibbonColor", &S::reportedRibbonColor, {0, kLargestColour}},
    {"Supplies", "RibbonInfoOfFirstPrint", &S::ribbonInfoOfFirstPrint, {0, 255}},
    {"Supplies", "Mediachip", &S::mediachip, kFlag},
    {"Supplies", "MediaNumber", &S::mediaNumber, {0, kLargest32}},
    {"Supplies", "RibbonNumber", &S::ribbonNumber, {0, kLargest32}},
    {"Supplies", "HasSupplyNumbers", &S::hasSupplyNumbers, kFlag},
    {"Supplies", "DieCut", &S::supplyDieCut, kFlag},
    {"Supplies", "LabelLength", &S::supplyLabelLength, {0, 1000000}},  // a 1000-inch label at most
    {"Supplies", "Color", &S::supplyColor, {0, kLargestColour}},
    {"Supplies", "ColorName", &S::supplyColorName},
    {"Supplies", "Preprinted", &S::supplyPreprinted, kFlag},
    // After the head and the supply: what room the margins leave depends on
    // them (MarginsLeaveRoom).
    {"Limits", "Margins", &S::margins, kDots, 4},
};

constexpr char kInterfaces[] = "Interfaces";

bool ParseInt(const std::string& text, std::int64_t& value) {
    const char* end = text.data() + text.size();
    int base = 10;
    const char* start = text.data();
    bool negative = false;
    if (start != end && *start == '-') {
        negative = true;
        ++start;
    }
    if (end - start > 2 && start[0] == '0' && (start[1] == 'x' || start[1] == 'X')) {
        base = 16;
        start += 2;
    }
    std::uint64_t magnitude = 0;
    const auto [stop, error] = std::from_chars(start, end, magnitude, base);
    // The smallest value is one further from 0 than the largest.
    const std::uint64_t most = 0x7FFFFFFFFFFFFFFFull + (negative ? 1 : 0);
    if (error != std::errc() || stop != end || start == end || magnitude > most) return false;
    value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool ParseDouble(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return false;
    value = parsed;
    return true;
}

std::string Format(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

// Every reader of the state reads it again and again; each fault is said
// once per program.
void Complain(const std::string& source, const std::string& what) {
    platform::DebugOutputOnce("printer state " + source + ": " + what + "; the default is used\n");
}

// Whether each entry of a list of numbers reads as a whole number in range;
// an empty list is one of zeros.
bool ListInRange(const std::string& text, const Field& field) {
    if (text.empty()) return true;
    std::size_t start = 0, count = 0;
    for (;;) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::int64_t value = 0;
        if (++count > field.entries || !ParseInt(text.substr(start, end - start), value) ||
            value < field.range.low || value > field.range.high)
            return false;
        if (end == text.size()) return true;
        start = end + 1;
    }
}

// The smallest text the editor makes, in points: the printable area the
// margins leave must hold one, or every text is refused or shrunk to
// nothing and a label prints blank.
constexpr int kSmallestTextPoints = 4;

// The printable dots across the head and along a label, as the label model
// takes them from the state (an unknown resolution or head its default,
// the die-cut label's length or else the longest label).
struct PrintableExtent {
    std::int64_t across, along, smallestText;
};

PrintableExtent ExtentWithoutMargins(const PrinterState& state) {
    const std::int64_t dpi = state.dpi > 0 ? state.dpi : PrinterState{}.dpi;
    const std::int64_t across = state.rasterWidth > 0 ? state.rasterWidth : PrinterState{}.rasterWidth;
    const double inches = state.supplyDieCut && state.supplyLabelLength > 0 ? double(state.supplyLabelLength) / 1000
                                                                            : state.maxLabelLength;
    return {across, std::int64_t(inches * double(dpi)), (dpi * kSmallestTextPoints + 71) / 72};
}

// Margins in range leave room for the smallest text across the head and
// along the label; where the printer has no such room to begin with, they
// take nothing away.
bool MarginsLeaveRoom(const PrinterState& state) {
    const auto m = SplitNumbers(state.margins, 4);
    const PrintableExtent extent = ExtentWithoutMargins(state);
    const auto leaves = [&](std::int64_t whole, std::int64_t taken) {
        return whole - taken >= std::min(whole, extent.smallestText);
    };
    return leaves(extent.across, std::int64_t(m[0]) + m[2]) && leaves(extent.along, std::int64_t(m[1]) + m[3]);
}

bool InRange(const PrinterState& state, const Field& field) {
    return std::visit(
        [&](auto member) {
            using T = std::decay_t<decltype(state.*member)>;
            const T& value = state.*member;
            if constexpr (std::is_same_v<T, std::int64_t>) return value >= field.range.low && value <= field.range.high;
            // Not a number fails both.
            else if constexpr (std::is_same_v<T, double>)
                return value >= double(field.range.low) && value <= double(field.range.high);
            else if (field.member == Member(&S::margins)) return ListInRange(value, field) && MarginsLeaveRoom(state);
            else return field.entries == 0 || ListInRange(value, field);
        },
        field.member);
}

std::string RangeText(const PrinterState& state, const Field& field) {
    const std::string range = std::to_string(field.range.low) + " to " + std::to_string(field.range.high);
    if (!field.entries) return range;
    std::string text = "up to " + std::to_string(field.entries) + " numbers from " + range;
    if (field.member == Member(&S::margins)) {
        const PrintableExtent extent = ExtentWithoutMargins(state);
        text += " leaving room for a " + std::to_string(kSmallestTextPoints) + "-pt text, " +
                std::to_string(extent.smallestText) + " dots, of the " + std::to_string(extent.across) +
                " across the head and the " + std::to_string(extent.along) + " along the label";
    }
    return text;
}

// Adds without passing the largest count: a counter there stays there.
std::int64_t AddCount(std::int64_t counter, std::uint64_t amount, const char* what) {
    const auto room = static_cast<std::uint64_t>(kLargest - std::max<std::int64_t>(counter, 0));
    if (amount <= room) return std::max<std::int64_t>(counter, 0) + static_cast<std::int64_t>(amount);
    platform::DebugOutputOnce(std::string("printer state: the lifetime count of ") + what +
                              " has reached its largest value, " + std::to_string(kLargest) + ", and stays there\n");
    return kLargest;
}

}  // namespace

namespace {

// A value out of its field's range takes the default, said with the text
// that gave it.
void TakeDefault(PrinterState& state, const Field& field, const std::string& source, const std::string& text) {
    Complain(source, std::string(field.section) + "/" + field.key + " \"" + text +
                         "\" is outside what the printer can use (" + RangeText(state, field) + ")");
    std::visit([&](auto member) { state.*member = PrinterState{}.*member; }, field.member);
}

}  // namespace

void KeepInRange(PrinterState& state, const std::string& source) {
    for (const Field& field : kFields) {
        if (InRange(state, field)) continue;
        std::visit(
            [&](auto member) {
                using T = std::decay_t<decltype(state.*member)>;
                if constexpr (std::is_same_v<T, std::string>) TakeDefault(state, field, source, state.*member);
                else if constexpr (std::is_same_v<T, double>) TakeDefault(state, field, source, Format(state.*member));
                else TakeDefault(state, field, source, std::to_string(state.*member));
            },
            field.member);
    }
}

void AddLifetimeUsage(PrinterState& state, std::uint64_t dots, std::uint64_t cuts) {
    state.lifetimeDots = AddCount(state.lifetimeDots, dots, "printed dots");
    state.lifetimeCuts = AddCount(state.lifetimeCuts, cuts, "cuts");
}

bool LifetimeCounter::Add(std::uint64_t dots, std::uint64_t cuts, const Writer& write) {
    std::lock_guard hold(lock_);
    const auto sum = [](std::uint64_t a, std::uint64_t b) { return b > UINT64_MAX - a ? UINT64_MAX : a + b; };
    dots_ = sum(dots_, dots);
    cuts_ = sum(cuts_, cuts);
    const std::uint64_t allDots = dots_, allCuts = cuts_;
    const auto change = [&](PrinterState& state) { AddLifetimeUsage(state, allDots, allCuts); };
    if (write ? write(change) : UpdatePrinterState(change)) {
        dots_ = cuts_ = 0;
        return true;
    }
    platform::DebugOutputOnce("printer state " + PrinterStatePath().string() +
                                  ": the lifetime counts cannot be written now; they are kept and written with the "
                                  "next ones that can be\n",
                              "printer state: lifetime counts kept");
    return false;
}

std::vector<std::uint32_t> SplitNumbers(const std::string& text, std::size_t count) {
    std::vector<std::uint32_t> numbers(count, 0);
    std::size_t start = 0;
    for (std::size_t i = 0; i < count && start <= text.size(); ++i) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::int64_t value = 0;
        if (ParseInt(text.substr(start, end - start), value) && value >= 0 && value <= 0xFFFFFFFFll)
            numbers[i] = static_cast<std::uint32_t>(value);
        start = end + 1;
    }
    return numbers;
}

std::string JoinNumbers(const std::vector<std::uint32_t>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) text += (i ? "," : "") + std::to_string(numbers[i]);
    return text;
}

// A line that is neither a section, a setting nor a comment (a section
// header without its "]", say) hides what follows it: each is named once.
void NameUnreadableLines(const IniDocument& ini, const std::filesystem::path& file) {
    for (std::size_t line : ini.UnreadableLines())
        platform::DebugOutputOnce("printer state " + file.string() + ": line " + std::to_string(line) +
                                  " is neither a section, a setting nor a comment; the settings after it may be "
                                  "read as the section's before it or not at all\n");
}

std::filesystem::path PrinterStatePath() { return platform::ResolveDevicePath("\\printer.ini"); }

namespace {

// A file as stat gives it. While its device, inode, size and time of
// change stay, its bytes stay, but for a write within one tick of the clock
// that file times come from (a few milliseconds; two seconds on a FAT card)
// that keeps the size and writes in place: a key is trusted only once its
// time lies a tick before the moment it was taken.
struct FileKey {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    std::int64_t changedNs = 0;
    bool operator==(const FileKey&) const = default;
};

constexpr std::int64_t kFileTimeTickNs = 2'000'000'000;

std::int64_t Nanoseconds(const timespec& time) { return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; }

// The file's key now, and whether it can be trusted; nullopt when there is
// no file to stat.
std::optional<std::pair<FileKey, bool>> KeyOf(const std::filesystem::path& file) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    const FileKey key{info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim)};
    return std::pair{key, key.changedNs < Nanoseconds(now) - kFileTimeTickNs};
}

// The state file as this program last read or wrote it. Every program reads
// the state again and again (each printer value a screen asks for), and the
// engine counts each page into it: a file whose key is unchanged and
// trusted is neither read nor parsed again, one whose key is not trusted
// yet costs a read and a compare, and a save sets its values into the
// document already parsed.
struct LastRead {
    std::mutex lock;
    std::filesystem::path file;  // empty: nothing read
    FileKey key;
    bool keyTrusted = false;
    std::string bytes;
    IniDocument document;
    // False for a file the engine cannot read whole: a save leaves it as it is.
    bool writable = true;
    PrinterState state;
};

LastRead& Last() {
    static LastRead last;
    return last;
}

// The state the document gives; what is no number or out of range is said
// and takes its default.
PrinterState StateOf(const IniDocument& ini, const std::filesystem::path& file) {
    PrinterState state;
    for (const Field& field : kFields) {
        const auto text = ini.Get(field.section, field.key);
        if (!text) continue;
        bool good = true;
        std::visit(
            [&](auto member) {
                using T = std::decay_t<decltype(state.*member)>;
                if constexpr (std::is_same_v<T, std::int64_t>) good = ParseInt(*text, state.*member);
                else if constexpr (std::is_same_v<T, double>) good = ParseDouble(*text, state.*member);
                else state.*member = *text;
            },
            field.member);
        if (!good) Complain(file.string(), std::string(field.section) + "/" + field.key + " \"" + *text + "\" is no number");
        else if (!InRange(state, field)) TakeDefault(state, field, file.string(), *text);
    }
    for (std::size_t i = 0; i < state.interfaceStatus.size(); ++i)
        if (auto text = ini.Get(kInterfaces, "Field" + std::to_string(i))) state.interfaceStatus[i] = *text;
    return state;
}

// Brings `last` up to the file; under its lock. False when the file is
// there but cannot be read: its settings are not read.
bool ReadCurrent(LastRead& last, const std::filesystem::path& file) {
    const auto key = KeyOf(file);
    if (!key) {
        // A missing file is said once whichever device root the program uses.
        platform::DebugOutputOnce(
            "printer state " + file.string() + ": there is no such file, so every setting has its default\n",
            "printer state: no file");
        last.file = file;
        last.key = {};
        last.keyTrusted = false;
        last.bytes.clear();
        last.document.Clear();
        last.writable = true;
        last.state = {};
        return true;
    }
    if (last.file == file && last.key == key->first && last.keyTrusted) return true;
    std::string bytes, why;
    if (!platform::ReadWholeFile(file, bytes, &why)) {
        platform::DebugOutputOnce("ini file " + file.string() + ": " + why + "; its settings are not read\n");
        last.file.clear();
        return false;
    }
    if (last.file != file || last.bytes != bytes) {
        last.file = file;
        last.bytes = std::move(bytes);
        // A document the engine does not read is empty (said by the ini engine).
        const bool loaded = last.document.Load(file, last.bytes);
        NameUnreadableLines(last.document, file);
        last.writable = loaded && last.document.UnreadableLines().empty();
        last.state = loaded ? StateOf(last.document, file) : PrinterState{};
    }
    last.key = key->first;
    last.keyTrusted = key->second;
    return true;
}

void SetFields(IniDocument& ini, const PrinterState& state) {
    for (const Field& field : kFields) {
        std::visit(
            [&](auto member) {
                using T = std::decay_t<decltype(state.*member)>;
                if constexpr (std::is_same_v<T, std::int64_t>) ini.Set(field.section, field.key, std::to_string(state.*member));
                else if constexpr (std::is_same_v<T, double>) ini.Set(field.section, field.key, Format(state.*member));
                else ini.Set(field.section, field.key, state.*member);
            },
            field.member);
    }
    for (std::size_t i = 0; i < state.interfaceStatus.size(); ++i)
        ini.Set(kInterfaces, "Field" + std::to_string(i), state.interfaceStatus[i]);
}

}  // namespace

PrinterState LoadPrinterState(const std::filesystem::path& file) {
    LastRead& last = Last();
    std::lock_guard hold(last.lock);
    return ReadCurrent(last, file) ? last.state : PrinterState{};
}

bool SavePrinterState(const PrinterState& state, const std::filesystem::path& file) {
    // What a person wrote beside the values is kept; a file the engine
    // cannot read whole is left as it is rather than written over.
    LastRead& last = Last();
    std::lock_guard hold(last.lock);
    if (!ReadCurrent(last, file) || !last.writable) {
        platform::DebugOutputOnce("printer state " + file.string() +
                                  ": the file holds what cannot be read; the state is not written into it\n");
        return false;
    }
    SetFields(last.document, state);
    std::string bytes = last.document.Serialize();
    const auto key = ReplaceFileBytes(file, bytes) ? KeyOf(file) : std::nullopt;
    if (!key) {
        last.file.clear();  // the document holds what the file does not
        return false;
    }
    last.key = key->first;
    last.keyTrusted = key->second;
    last.bytes = std::move(bytes);
    last.state = StateOf(last.document, file);
    return true;
}

namespace {

// Holds an exclusive lock on a file beside the state file for one scope;
// the state file itself is replaced by every save, so it cannot carry it.
class StateLock {
public:
    explicit StateLock(const std::filesystem::path& file) {
        const std::filesystem::path lock = file.parent_path() / ("." + file.filename().string() + ".lock");
        fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~StateLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

bool UpdatePrinterState(const std::function<void(PrinterState&)>& change, const std::filesystem::path& file) {
    StateLock hold(file);
    PrinterState state = LoadPrinterState(file);
    change(state);
    return SavePrinterState(state, file);
}

}  // namespace hostlayer
