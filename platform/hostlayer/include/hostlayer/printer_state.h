#pragma once
// What the user interface knows of its printer, kept in one file under the
// device root, "\printer.ini", shared by both printer links: the scripted
// one reads and changes it as a test asks, the live one takes the print
// side's values into it. Every value has a default that stands for a 4-inch
// 300-dpi thermal-transfer printer; a missing or damaged file, or a value
// that does not read as its kind, gives that default and a log line.
// Writing goes through a temporary file and a rename, and never into a
// file that holds lines the ini engine cannot read: those are a person's,
// and the state would land beside them, not in their place.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hostlayer {

struct PrinterState {
    // Identity and facts.
    std::int64_t printerType = 65;
    std::int64_t quor = 0;               // non-zero: the QUOR kind of print engine
    std::string version = "1.0.0";       // firmware version text
    std::string printerId = "0000000000";
    std::int64_t widthCode = 2;          // 4 = the wide model
    std::int64_t dpi = 300;
    std::int64_t rasterWidth = 1200;     // dots across the head
    std::int64_t fullColor = 0;
    std::int64_t monochrome = 1;
    std::int64_t plotknife = 0;          // XY cutter fitted
    std::int64_t headLift = 0;
    std::int64_t cutter = 1;
    std::int64_t specialMargins = 0;
    std::int64_t printQueue = 0;
    std::int64_t dataHandlers = 1;
    std::string unitOfMeasure = "inches";
    std::string language;                // the user interface's language last reported; empty: none yet

    // Settings.
    double density = 1.0;
    std::int64_t userAdjustableSpeed = 1;
    std::int64_t printSpeed = 3000;      // 1000 a step
    std::int64_t installedMediaSpeed = 3000;
    std::int64_t maxPrintSpeed = 5000;
    std::int64_t cutterSpeed = 1000;
    std::int64_t keyboardLayout = 0;     // 0 to 6
    std::int64_t cutForce = 0;           // -5 to 5
    std::int64_t bladeHeight = 0;        // 0, 1, 2

    // Sensors.
    std::int64_t sensorWord = 0;
    std::int64_t headVoltage = 24;      // the memory cell's head-voltage reading
    double thermistor = 25.0;
    std::int64_t headResistance = 1000;
    std::int64_t epot248 = 128;
    std::int64_t epot249 = 128;
    std::int64_t epot250 = 128;
    std::int64_t leadingEdgeIntensity = 100;
    std::int64_t edgeNotchIntensity = 100;
    std::string analogSensors = "0,0,0,0";
    std::string colorSensorPots = "0,0,0,0";
    std::string xyForces = "0,0";
    std::int64_t calibrationResult = 7;  // bits the next calibration reports

    // The print-engine base record: edge notch, cutter, leading edge,
    // rocker steps, tape out; the factory copy; the XY-cutter record.
    std::string peb = "300,600,150,40,90";
    std::string factoryPeb = "300,600,150,40,90";
    std::string vxtPeb = "0,0,0,0,0,0,0,0,0";

    // The 207-byte parameter block in hexadecimal (the scripted link's
    // answer to GetQPXData); empty: all zero.
    std::string parameterBlock;

    // Lifetime counters.
    std::int64_t lifetimeCuts = 0;
    std::int64_t lifetimeDots = 0;
    std::int64_t lifetimeHeadLifts = 0;

    // Reminder intervals.
    std::int64_t cutterCycleInterval = 50000;
    std::int64_t printheadInchInterval = 100000;
    std::int64_t wiperInchInterval = 200000;

    // Label limits: cut sizes in thousandths of an inch, lengths and widths
    // in inches, margins in dots (left, top, right, bottom).
    std::int64_t minCutTextSize = 80;
    std::int64_t minCutShapeSize = 125;
    double minLabelLength = 0.25;
    double maxLabelLength = 100.0;
    double minLabelWidth = 0.5;
    double maxLabelWidth = 4.0;
    std::string margins = "0,0,0,0";

    // What the print side is doing: its fault (0: none), its jobs waiting
    // or printing, a ribbon swap under way.
    std::int64_t errorNumber = 0;
    std::int64_t activeJobs = 0;
    std::int64_t ribbonSwap = 0;

    // Supplies.
    std::int64_t ribbonColor = 0;         // COLORREF of the loaded ribbon
    std::int64_t reportedRibbonColor = 0;
    std::int64_t ribbonInfoOfFirstPrint = 1;
    std::int64_t mediachip = 1;
    std::int64_t mediaNumber = 4060;
    std::int64_t ribbonNumber = 4330;
    std::int64_t hasSupplyNumbers = 1;
    // The installed label supply: die-cut labels (else continuous), the
    // length of one die-cut label in thousandths of an inch, its colour
    // (COLORREF) and colour name, printed on beforehand.
    std::int64_t supplyDieCut = 0;
    std::int64_t supplyLabelLength = 0;
    std::int64_t supplyColor = 0xFFFFFF;
    std::string supplyColorName = "White";
    std::int64_t supplyPreprinted = 0;

    // The interface-status record: module firmware, SKU, interfaces, then
    // status, address and hardware address of Ethernet and Wi-Fi, the Wi-Fi
    // network, Wi-Fi Direct status and name.
    std::array<std::string, 12> interfaceStatus{"1.0", "SKU-0", "USB,Ethernet", "Connected", "0.0.0.0",
                                                "00:00:00:00:00:00", "Off", "0.0.0.0", "00:00:00:00:00:00",
                                                "", "Off", ""};
};

// Every value the printer cannot use (a number outside its range, a list
// with an entry outside it) takes its default, said once per value with
// the source named: a damaged file must not overflow a label size or a
// counter made from it.
void KeepInRange(PrinterState& state, const std::string& source);

// Adds to the lifetime counters; a counter that would pass the largest
// value stays at it (said once) rather than wrap.
void AddLifetimeUsage(PrinterState& state, std::uint64_t dots, std::uint64_t cuts);

// Counts what the printer prints into the state file's lifetime counters.
// While the file cannot be replaced (a read-only folder or file) the counts
// are kept, said once, and written with the next ones that can be.
class LifetimeCounter {
public:
    // Saves a change of the state: true once it is on disk.
    using Writer = std::function<bool(const std::function<void(PrinterState&)>& change)>;
    // Through UpdatePrinterState on the state file when `write` is empty.
    bool Add(std::uint64_t dots, std::uint64_t cuts, const Writer& write = {});

private:
    std::mutex lock_;
    std::uint64_t dots_ = 0;  // counted, not yet written
    std::uint64_t cuts_ = 0;
};

// A list of unsigned numbers written "a,b,c"; missing entries are 0.
std::vector<std::uint32_t> SplitNumbers(const std::string& text, std::size_t count);
std::string JoinNumbers(const std::vector<std::uint32_t>& numbers);

// "\printer.ini" under the current device root.
std::filesystem::path PrinterStatePath();
class IniDocument;
// Defaults for what is missing or unreadable (with a log line each).
PrinterState LoadPrinterState(const std::filesystem::path& file = PrinterStatePath());
// Names once each line of the state file that is neither a section, a
// setting nor a comment (a damaged section header hides what follows it).
void NameUnreadableLines(const IniDocument& ini, const std::filesystem::path& file);
// False, with a log line, when the file holds what the ini engine cannot
// read (it is left as it is) or cannot be written.
bool SavePrinterState(const PrinterState& state, const std::filesystem::path& file = PrinterStatePath());
// Loads, changes and saves the state as one step against every other
// program that does the same (the print engine counts into the file while
// a program of the screen changes a setting); false as SavePrinterState.
bool UpdatePrinterState(const std::function<void(PrinterState&)>& change,
                        const std::filesystem::path& file = PrinterStatePath());

}  // namespace hostlayer
