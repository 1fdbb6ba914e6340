#include "hostlayer/printer_state.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <variant>

#include "hostlayer/ini_document.h"
#include "platform/debug_output.h"
#include "platform/device_root.h"

namespace hostlayer {
namespace {

using S = PrinterState;
using Member = std::variant<std::int64_t S::*, double S::*, std::string S::*>;

struct Field {
    const char* section;
    const char* key;
    Member member;
};

const Field kFields[] = {
    {"Printer", "Type", &S::printerType},
    {"Printer", "QUOR", &S::quor},
    {"Printer", "Version", &S::version},
    {"Printer", "PrinterID", &S::printerId},
    {"Printer", "WidthCode", &S::widthCode},
    {"Printer", "DPI", &S::dpi},
    {"Printer", "RasterWidth", &S::rasterWidth},
    {"Printer", "FullColor", &S::fullColor},
    {"Printer", "Monochrome", &S::monochrome},
    {"Printer", "Plotknife", &S::plotknife},
    {"Printer", "HeadLift", &S::headLift},
    {"Printer", "Cutter", &S::cutter},
    {"Printer", "SpecialMargins", &S::specialMargins},
    {"Printer", "PrintQueue", &S::printQueue},
    {"Printer", "DataHandlers", &S::dataHandlers},
    {"Printer", "UnitOfMeasure", &S::unitOfMeasure},
    {"Printer", "Language", &S::language},
    {"Settings", "Density", &S::density},
    {"Settings", "UserAdjustableSpeed", &S::userAdjustableSpeed},
    {"Settings", "PrintSpeed", &S::printSpeed},
    {"Settings", "InstalledMediaSpeed", &S::installedMediaSpeed},
    {"Settings", "MaxPrintSpeed", &S::maxPrintSpeed},
    {"Settings", "CutterSpeed", &S::cutterSpeed},
    {"Settings", "KeyboardLayout", &S::keyboardLayout},
    {"Settings", "CutForce", &S::cutForce},
    {"Settings", "BladeHeight", &S::bladeHeight},
    {"Sensors", "Word", &S::sensorWord},
    {"Sensors", "HeadVoltage", &S::headVoltage},
    {"Sensors", "Thermistor", &S::thermistor},
    {"Sensors", "HeadResistance", &S::headResistance},
    {"Sensors", "Epot248", &S::epot248},
    {"Sensors", "Epot249", &S::epot249},
    {"Sensors", "Epot250", &S::epot250},
    {"Sensors", "LeadingEdgeIntensity", &S::leadingEdgeIntensity},
    {"Sensors", "EdgeNotchIntensity", &S::edgeNotchIntensity},
    {"Sensors", "Analog", &S::analogSensors},
    {"Sensors", "ColorPots", &S::colorSensorPots},
    {"Sensors", "XYForces", &S::xyForces},
    {"Sensors", "CalibrationResult", &S::calibrationResult},
    {"PEB", "Current", &S::peb},
    {"PEB", "Factory", &S::factoryPeb},
    {"PEB", "XYCutter", &S::vxtPeb},
    {"PEB", "ParameterBlock", &S::parameterBlock},
    {"Lifetime", "Cuts", &S::lifetimeCuts},
    {"Lifetime", "PrintedDots", &S::lifetimeDots},
    {"Lifetime", "HeadLifts", &S::lifetimeHeadLifts},
    {"Reminders", "CutterCycles", &S::cutterCycleInterval},
    {"Reminders", "PrintheadInches", &S::printheadInchInterval},
    {"Reminders", "WiperInches", &S::wiperInchInterval},
    {"Limits", "MinCutTextSize", &S::minCutTextSize},
    {"Limits", "MinCutShapeSize", &S::minCutShapeSize},
    {"Limits", "MinLabelLength", &S::minLabelLength},
    {"Limits", "MaxLabelLength", &S::maxLabelLength},
    {"Limits", "MinLabelWidth", &S::minLabelWidth},
    {"Limits", "MaxLabelWidth", &S::maxLabelWidth},
    {"Limits", "Margins", &S::margins},
    {"Status", "ErrorNumber", &S::errorNumber},
    {"Status", "ActiveJobs", &S::activeJobs},
    {"Status", "RibbonSwap", &S::ribbonSwap},
    {"Supplies", "RibbonColor", &S::ribbonColor},
    {"Supplies", "ReportedRibbonColor", &S::reportedRibbonColor},
    {"Supplies", "RibbonInfoOfFirstPrint", &S::ribbonInfoOfFirstPrint},
    {"Supplies", "Mediachip", &S::mediachip},
    {"Supplies", "MediaNumber", &S::mediaNumber},
    {"Supplies", "RibbonNumber", &S::ribbonNumber},
    {"Supplies", "HasSupplyNumbers", &S::hasSupplyNumbers},
    {"Supplies", "DieCut", &S::supplyDieCut},
    {"Supplies", "LabelLength", &S::supplyLabelLength},
    {"Supplies", "Color", &S::supplyColor},
    {"Supplies", "ColorName", &S::supplyColorName},
    {"Supplies", "Preprinted", &S::supplyPreprinted},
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
    if (error != std::errc() || stop != end || start == end || magnitude > 0x7FFFFFFFFFFFFFFFull) return false;
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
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
void Complain(const std::filesystem::path& file, const std::string& what) {
    platform::DebugOutputOnce("printer state " + file.string() + ": " + what + "; the default is used\n");
}

}  // namespace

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

PrinterState LoadPrinterState(const std::filesystem::path& file) {
    PrinterState state;
    IniDocument ini;
    if (!ini.Load(file)) {
        // An unreadable file was named by the ini engine already. A missing
        // one is said once whichever device root the program uses.
        std::error_code error;
        if (!std::filesystem::exists(file, error))
            platform::DebugOutputOnce(
                "printer state " + file.string() + ": there is no such file, so every setting has its default\n",
                "printer state: no file");
        return state;
    }
    NameUnreadableLines(ini, file);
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
        if (!good) Complain(file, std::string(field.section) + "/" + field.key + " \"" + *text + "\" is no number");
    }
    for (std::size_t i = 0; i < state.interfaceStatus.size(); ++i)
        if (auto text = ini.Get(kInterfaces, "Field" + std::to_string(i))) state.interfaceStatus[i] = *text;
    return state;
}

bool SavePrinterState(const PrinterState& state, const std::filesystem::path& file) {
    // What a person wrote beside the values is kept; a file the engine
    // cannot read whole is left as it is rather than written over.
    IniDocument ini;
    std::error_code error;
    const bool loaded = ini.Load(file);
    if ((!loaded && std::filesystem::exists(file, error)) || !ini.UnreadableLines().empty()) {
        NameUnreadableLines(ini, file);
        platform::DebugOutputOnce("printer state " + file.string() +
                                  ": the file holds what cannot be read; the state is not written into it\n");
        return false;
    }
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
    return ini.Save(file);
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
