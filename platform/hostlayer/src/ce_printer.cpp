/*
 * Turns the programs' printer calls into reads of a PrinterState and named commands on a
 * PrinterLink, which is live or scripted as the state file says. One program-wide object sits
 * behind objectLock, and the static getters go through it. State getters ask the link and fall
 * back to zero or empty text when it has no state; setters go through Order, often with a change
 * to be made to the state. Link events travel through Post to the messaging window, and errors
 * that come before the first window are kept for it. Raster lines and job steps go straight to the
 * link.
 */
#include "hostlayer/ce_printer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <utility>
#include <cstdio>
#include <cstring>

#include "app/locale.h"
#include "app/message_queue.h"
#include "app/messages.h"
#include "app/window_api.h"
#include "hostlayer/clanguage_ini.h"
#include "hostlayer/host_core.h"
#include "hostlayer/ini_document.h"
#include "hostlayer/live_printer_link.h"
#include "hostlayer/printer_events.h"
#include "hostlayer/printer_state.h"
#include "hostlayer/scripted_printer_link.h"
#include "platform/device_clock.h"
#include "platform/power.h"
#include "platform/sleep_watch.h"
#include "qpx/qpx.h"

using hostlayer::PrinterState;

namespace hostlayer {
namespace {

// Guards testPoster. Post copies the poster out under this lock and calls it after letting go, so
// a poster may itself take its time or set another.
std::mutex posterLock;
WindowPoster testPoster;

BOOL PostThroughFramework(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(window, message, wParam, lParam);
}

}  // namespace

// An empty poster brings back posting through the framework.
void SetWindowPosterForTesting(WindowPoster poster) {
    std::lock_guard hold(posterLock);
    testPoster = std::move(poster);
}

std::shared_ptr<PrinterLink> MakeConfiguredPrinterLink() {
    IniDocument ini;
    const std::filesystem::path file = PrinterStatePath();
    ini.Load(file);
    // A damaged [Link] header leaves the live link: said, not silent.
    NameUnreadableLines(ini, file);
    // Only "scripted" chooses the scripted link; a missing Kind or another word gives the live
    // one.
    if (EqualNoCase(ini.Get("Link", "Kind").value_or("live"), "scripted")) return std::make_shared<ScriptedPrinterLink>();
    return std::make_shared<LivePrinterLink>();
}

}  // namespace hostlayer

namespace {

// The registry's copy of the block is this long, zeros after the block.
constexpr std::size_t kQPXDataSize = 255;

// Guards the pointer, not the object behind it. What GetPrinter returns is good only until the
// next Create or Destroy, so callers should not keep it across those.
std::mutex objectLock;
std::unique_ptr<CEPrinter> programPrinter;

// The stored base record: edge notch, cutter, leading edge, rocker steps, tape out.
enum Peb { kEdgeNotch, kCutter, kLeadingEdge, kRocker, kTapeOut, kPebFields };

// Stops at zero, where a plain unsigned subtraction would wrap round: 3 and 5 give 0, not a number
// in the billions.
unsigned Difference(unsigned a, unsigned b) { return a > b ? a - b : 0; }

CString Text(const std::string& utf8) { return app::FromUtf8(utf8); }

}  // namespace

CEPrinter* CEPrinter::Create() { return Create(hostlayer::MakeConfiguredPrinterLink()); }

// The new object is built, and its link started, before the old one is stopped; for a short time
// both exist. The program owns the result, so the caller must not delete it.
CEPrinter* CEPrinter::Create(std::shared_ptr<hostlayer::PrinterLink> link) {
    auto made = std::make_unique<CEPrinter>(std::move(link));
    CEPrinter* printer = made.get();
    std::unique_ptr<CEPrinter> old;
    {
        std::lock_guard hold(objectLock);
        // The old printer is only moved out here and destroyed after the lock is released. Its
        // destructor stops the link, and doing that under objectLock would block any thread that
        // asks for the printer meanwhile.
        old = std::exchange(programPrinter, std::move(made));
    }
    return printer;
}

void CEPrinter::Destroy() {
    // Declared outside the locked block for the same reason as in Create: the printer is destroyed
    // when the function ends, with the lock already free.
    std::unique_ptr<CEPrinter> old;
    {
        std::lock_guard hold(objectLock);
        old = std::move(programPrinter);
    }
}

CEPrinter* CEPrinter::GetPrinter() {
    std::lock_guard hold(objectLock);
    return programPrinter.get();
}

CEPrinter* GetCEPrinterObject() { return CEPrinter::GetPrinter(); }

CEPrinter::CEPrinter(std::shared_ptr<hostlayer::PrinterLink> link) : link_(std::move(link)) {
    // The callback holds a bare this, so the link must have stopped calling it by the time Stop
    // returns in the destructor. Events can arrive from this line on.
    link_->Start([this](int event) { Post(event); });
    // Fills the width that PrintRasterLine uses. It stays without a usable value when the link has
    // no state yet, and is then asked for again at the first line.
    m_RasterWidth = GetRasterWidth();
}

CEPrinter::~CEPrinter() {
    // Ends the sleep watch before the link stops, since the callbacks of the watch use both this
    // object and the link.
    platform::power::StopWatchingSleep(this);
    link_->Stop();
}

// Holds lock_ only while it looks at the window, so the message is posted with no lock of this
// object held. Without a window, error events are kept until the first window is set; lesser
// events are dropped, and so is everything that arrives after a window has been set and taken away
// again.
void CEPrinter::Post(int event) {
    HWND window;
    {
        std::lock_guard hold(lock_);
        window = window_;
        if (!window && !hadWindow_ && event >= hostlayer::kFirstErrorEvent) early_.push_back(event);
    }
    if (!window) return;
    hostlayer::WindowPoster poster;
    {
        std::lock_guard hold(hostlayer::posterLock);
        poster = hostlayer::testPoster;
    }
    const auto wParam = static_cast<WPARAM>(event);
    if (poster) poster(window, hostlayer::kPrinterEventMessage, wParam, 0);
    else hostlayer::PostThroughFramework(window, hostlayer::kPrinterEventMessage, wParam, 0);
}

std::optional<PrinterState> CEPrinter::State() { return link_->State(); }

// Reads one field of a fresh state. Without a state the result is zero or empty text, which looks
// the same as a real zero; PrinterIsAvailable tells the two apart. Each call asks the link again,
// so a method that needs several fields to agree takes State() once and reads them from that.
template <class T>
T CEPrinter::Value(T PrinterState::*member) {
    const auto state = State();
    return state ? (*state).*member : T{};
}

// Passes the command name, its argument text and, where there is one, the change to the state on
// to the link. The answer is the link's own.
BOOL CEPrinter::Order(const std::string& name, const std::string& arguments,
                      const std::function<void(PrinterState&)>& change) {
    return link_->Command(name, arguments, change) ? TRUE : FALSE;
}

// Events and life.

void CEPrinter::SetMessagingWindow(HWND window) {
    std::vector<int> early;
    {
        std::lock_guard hold(lock_);
        window_ = window;
        if (window && !hadWindow_) {
            hadWindow_ = true;
            // Post takes lock_ itself, so the kept events are moved out here and posted after the
            // lock is released. This happens for the first window only; hadWindow_ stays set, and
            // later windows get no old events.
            early.swap(early_);
        }
    }
    for (int event : early) Post(event);
    // The printer's sleep is watched on the messaging window's thread; the
    // printer object only tells the window that the printer is about to
    // sleep, and a job it prints keeps it awake.
    if (!window || app::WindowThread(window) != ::GetCurrentThreadId()) {
        // Reached when the window is cleared or belongs to another thread. An earlier watch is
        // ended then, not left running for a window that no longer applies.
        platform::power::StopWatchingSleep(this);
        return;
    }
    // The callbacks hold this, which is why the destructor ends the watch. The busy test reads the
    // state each time it is asked, and no state counts as not busy.
    platform::power::WatchSleep(this, {.timeoutSeconds = [] { return HostCore::GetSleepTimeout(); },
                                       .busy =
                                           [this] {
                                               const auto state = State();
                                               return state && state->activeJobs > 0;
                                           },
                                       .fallingAsleep = [this] { Post(hostlayer::kEventAboutToSleep); }});
}

HWND CEPrinter::GetMessagingWindow() const {
    std::lock_guard hold(lock_);
    return window_;
}

void CEPrinter::ErrorIsDismissed(int event) { Order("ErrorIsDismissed", std::to_string(event)); }

void CEPrinter::RebootPrinter() {
    // The print engine is told first, because the system reset that follows can take the link down
    // with it. The reset goes ahead whatever the link answers.
    Order("RebootPrinter");
    platform::power::SetSystemPowerState(std::nullopt, platform::power::kPowerStateReset, platform::power::kPowerForce);
}

// std::tm counts years from 1900 and months from 0, while SYSTEMTIME takes the full year and
// months from 1: tm_year 124 with tm_mon 0 becomes 2024 and 1, and the text for the engine begins
// "2024-01". The 0 after the month is the day of the week, which is not worked out here.
BOOL CEPrinter::SetRTC(const std::tm& time) {
    // The printer's clock is the device's, set as every other setter of it
    // sets it: every program of the printer reads it from now on, and a
    // restart keeps it.
    const SYSTEMTIME set{WORD(time.tm_year + 1900), WORD(time.tm_mon + 1), 0, WORD(time.tm_mday),
                         WORD(time.tm_hour),        WORD(time.tm_min),     WORD(time.tm_sec), 0};
    if (!::SetLocalTime(&set)) return FALSE;
    // The print engine hears of it while the link is up; the clock is set
    // whether or not it does.
    char text[80];  // room for any int in every field
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.tm_year + 1900, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    Order("SetRTC", text);
    return TRUE;
}

void CEPrinter::LanguageChanged(const CString& untranslatedName) {
    const std::string language = app::ToUtf8(untranslatedName.Str());
    std::string last;
    {
        std::lock_guard hold(lock_);
        last = language_;
        language_ = language;
    }
    // On the first change nothing is remembered yet, so the printer's state names the old
    // language. This has to be read before the order below, whose change overwrites that field;
    // afterwards old and new would look equal and no restart would follow.
    if (last.empty()) last = Value(&PrinterState::language);
    Order("LanguageChanged", language, [&](PrinterState& s) { s.language = language; });
    // With no known old language, or the same one again, there is no switch and so no question of
    // a restart.
    if (last.empty() || hostlayer::EqualNoCase(last, language)) return;
    // Some languages need the system restarted (another screen font, say):
    // when the language list asks for it, the printer restarts as after
    // any reboot, and its programs start again in the new language.
    CLanguageIni languages;
    // The name is added without a separator, so the program folder has to end in one.
    languages.LoadIniFile(HostCore::GetProgramDir() + u"languages.ini");
    if (languages.RebootOnLanguageSwitch(untranslatedName, app::FromUtf8(last))) RebootPrinter();
}
void CEPrinter::LayoutdeskIsUp(bool up) { Order("LayoutdeskIsUp", up ? "1" : "0"); }
void CEPrinter::SetUISoftwareVersion(const CString& version) { Order("SetUISoftwareVersion", app::ToUtf8(version.Str())); }

// Identity and facts.

BOOL CEPrinter::PrinterIsAvailable() { return State() ? TRUE : FALSE; }

CGenericPrinter::eKorvelPrinterType_t CEPrinter::GetPrinterType() {
    return static_cast<CGenericPrinter::eKorvelPrinterType_t>(Value(&PrinterState::printerType));
}
BOOL CEPrinter::IsQUORPrinter() { return Value(&PrinterState::quor) != 0; }
CString CEPrinter::GetVersion() { return Text(Value(&PrinterState::version)); }
CString CEPrinter::GetPrinterID() { return Text(Value(&PrinterState::printerId)); }
int CEPrinter::GetPrinterWidth() { return static_cast<int>(Value(&PrinterState::widthCode)); }

// Without a state it returns 0 but leaves m_RasterWidth alone, so a print run can go on with the
// last known width.
int CEPrinter::GetRasterWidth() {
    const auto state = State();
    if (!state) return 0;
    m_RasterWidth = static_cast<int>(state->rasterWidth);
    return m_RasterWidth;
}

UINT CEPrinter::GetPrinterDPI() { return static_cast<UINT>(Value(&PrinterState::dpi)); }
BOOL CEPrinter::PrinterIsFullColor() { return Value(&PrinterState::fullColor) != 0; }
BOOL CEPrinter::PrinterIsMonochrome() { return Value(&PrinterState::monochrome) != 0; }
BOOL CEPrinter::PrinterHasPlotknife() { return Value(&PrinterState::plotknife) != 0; }
BOOL CEPrinter::HasPrintHeadLift() { return Value(&PrinterState::headLift) != 0; }
BOOL CEPrinter::PrinterHasCutter() { return Value(&PrinterState::cutter) != 0; }
BOOL CEPrinter::PrinterHasSpecialMargins() { return Value(&PrinterState::specialMargins) != 0; }
CString CEPrinter::UnitOfMeasure() { return Text(Value(&PrinterState::unitOfMeasure)); }

// Statics.

template <class T>
T CEPrinter::ProgramValue(T PrinterState::*member) {
    // The static getters may be called before Create or after Destroy; they then get the same zero
    // as from a printer without a state.
    CEPrinter* printer = GetPrinter();
    return printer ? printer->Value(member) : T{};
}

int CEPrinter::GetMinCutTextSize() { return static_cast<int>(ProgramValue(&PrinterState::minCutTextSize)); }
int CEPrinter::GetMinCutShapeSize() { return static_cast<int>(ProgramValue(&PrinterState::minCutShapeSize)); }
double CEPrinter::GetMinLabelLength() { return ProgramValue(&PrinterState::minLabelLength); }
double CEPrinter::GetMaxLabelLength() { return ProgramValue(&PrinterState::maxLabelLength); }
double CEPrinter::GetMinLabelWidth() { return ProgramValue(&PrinterState::minLabelWidth); }
double CEPrinter::GetMaxLabelWidth() { return ProgramValue(&PrinterState::maxLabelWidth); }

// The array is written in both cases, from empty text when there is no state. The loop counts on
// SplitNumbers giving four values even then.
BOOL CEPrinter::GetMargins(int margins[4]) {
    CEPrinter* printer = GetPrinter();
    const auto state = printer ? printer->State() : std::nullopt;
    const auto values = hostlayer::SplitNumbers(state ? state->margins : std::string(), 4);
    for (int i = 0; i < 4; ++i) margins[i] = static_cast<int>(values[i]);
    return state ? TRUE : FALSE;
}

long CEPrinter::GetCutterCycleReminderInterval() { return static_cast<long>(ProgramValue(&PrinterState::cutterCycleInterval)); }
long CEPrinter::GetPrintheadCleaningInterval() { return static_cast<long>(ProgramValue(&PrinterState::printheadInchInterval)); }
long CEPrinter::GetWiperReplacementInterval() { return static_cast<long>(ProgramValue(&PrinterState::wiperInchInterval)); }

// Jobs.

BOOL CEPrinter::EnableCancelCurrentPrintJob() {
    // Both conditions are read from one state, so they describe the same moment.
    const auto state = State();
    return state && state->printQueue && state->activeJobs > 0;
}
BOOL CEPrinter::PrinterHasPrintQueue() { return Value(&PrinterState::printQueue) != 0; }
// Stops the job on the link first and then tells the printer; the result speaks only for the
// second step. CancelPrinting does the first step alone.
BOOL CEPrinter::CancelCurrentPrintJob() {
    link_->CancelJob();
    return Order("CancelCurrentPrintJob");
}
BOOL CEPrinter::ResumePrintJob() { return Order("ResumePrintJob"); }
BOOL CEPrinter::ResumePrintJobOnNextPage() { return Order("ResumePrintJobOnNextPage"); }
// With exactly one active job, the job being printed must be the one being sent. With none, or
// with two or more, the answer is FALSE.
BOOL CEPrinter::PrintingJobSameAsStreamingJob() { return Value(&PrinterState::activeJobs) == 1; }
void CEPrinter::CancelPrinting() { link_->CancelJob(); }
BOOL CEPrinter::IsAnyFWError() { return Value(&PrinterState::errorNumber) != 0; }
// An error counts here only while a job is active; IsAnyFWError reports it without one too.
BOOL CEPrinter::PrintJobIsInErrorState() {
    const auto state = State();
    return state && state->errorNumber != 0 && state->activeJobs > 0;
}
BOOL CEPrinter::PrinterHasDataHandlers() { return Value(&PrinterState::dataHandlers) != 0; }

// Ribbon and colour.

BOOL CEPrinter::IsRibbonSwapInProgress() { return Value(&PrinterState::ribbonSwap) != 0; }
void CEPrinter::UseCurrentRibbon(bool use) {
    // Either answer ends the swap, so ribbonSwap is cleared for "1" and for "0".
    Order("UseCurrentRibbon", use ? "1" : "0", [](PrinterState& s) { s.ribbonSwap = 0; });
}
// TRUE when the ribbon in use and the reported one have the same colour. The state is tested
// first, because two separate Value reads without a state would compare 0 with 0 and wrongly
// agree.
BOOL CEPrinter::CheckNewRibbonColor() {
    const auto state = State();
    return state && state->ribbonColor == state->reportedRibbonColor;
}
COLORREF CEPrinter::GetColorToPrint() { return static_cast<COLORREF>(Value(&PrinterState::ribbonColor)); }
COLORREF CEPrinter::GetReportedRibbonColor() { return static_cast<COLORREF>(Value(&PrinterState::reportedRibbonColor)); }
int CEPrinter::GetRibbonInfoOfFirstPrint() { return static_cast<int>(Value(&PrinterState::ribbonInfoOfFirstPrint)); }
// Can be TRUE only for a monochrome printer, whose reported ribbon colour differs from the one
// asked for.
BOOL CEPrinter::DoMonoWrongColor(COLORREF colour) {
    const auto state = State();
    return state && state->monochrome && static_cast<COLORREF>(state->reportedRibbonColor) != colour;
}
BOOL CEPrinter::IsRibbonMediachipDetected() { return Value(&PrinterState::mediachip) != 0; }
// On FALSE both numbers are left as the caller had them.
BOOL CEPrinter::GetRandBNumber(int& media, int& ribbon) {
    const auto state = State();
    if (!state || !state->hasSupplyNumbers) return FALSE;
    media = static_cast<int>(state->mediaNumber);
    ribbon = static_cast<int>(state->ribbonNumber);
    return TRUE;
}
BOOL CEPrinter::SupplyIsDieCut() { return Value(&PrinterState::supplyDieCut) != 0; }
int CEPrinter::GetSupplyLabelLength() { return static_cast<int>(Value(&PrinterState::supplyLabelLength)); }
COLORREF CEPrinter::GetSupplyColor() { return static_cast<COLORREF>(Value(&PrinterState::supplyColor)); }
CString CEPrinter::GetSupplyColorName() { return Text(Value(&PrinterState::supplyColorName)); }
BOOL CEPrinter::SupplyIsPreprinted() { return Value(&PrinterState::supplyPreprinted) != 0; }

// Settings.

double CEPrinter::PrinterDensity() { return Value(&PrinterState::density); }
BOOL CEPrinter::PrinterDensity(double density) {
    char text[32];
    // "%g" keeps six significant digits, so 1.2345678 is sent as "1.23457", while the state change
    // keeps the full value.
    std::snprintf(text, sizeof text, "%g", density);
    return Order("PrinterDensity", text, [density](PrinterState& s) { s.density = density; });
}
BOOL CEPrinter::PrinterHasUserAdjustablePrintSpeed() { return Value(&PrinterState::userAdjustableSpeed) != 0; }
int CEPrinter::GetInstalledMediaPrintSpeed() { return static_cast<int>(Value(&PrinterState::installedMediaSpeed)); }
int CEPrinter::GetPrintSpeed() { return static_cast<int>(Value(&PrinterState::printSpeed)); }
BOOL CEPrinter::SetPrintSpeed(int speed) {
    return Order("SetPrintSpeed", std::to_string(speed), [speed](PrinterState& s) { s.printSpeed = speed; });
}
int CEPrinter::GetXYCutBladeHeight() { return static_cast<int>(Value(&PrinterState::bladeHeight)); }
int CEPrinter::GetPlotknifeHeadForce() { return static_cast<int>(Value(&PrinterState::cutForce)); }
BOOL CEPrinter::SetPlotknifeHeadForce(int force) {
    // Both ends of the range are allowed. A force outside it is refused before anything is sent or
    // stored.
    if (force < -5 || force > 5) return FALSE;
    return Order("SetPlotknifeHeadForce", std::to_string(force), [force](PrinterState& s) { s.cutForce = force; });
}
CGenericPrinter::eKeyboardLayout_t CEPrinter::GetKeyboardLayout() {
    return static_cast<CGenericPrinter::eKeyboardLayout_t>(Value(&PrinterState::keyboardLayout));
}
BOOL CEPrinter::SetKeyboardLayout(const CGenericPrinter::eKeyboardLayout_t& layout) {
    // Compared as a plain number, so a value cast in from outside the enumeration is refused as
    // well. 0 to 6 are accepted.
    const int value = layout;
    if (value < 0 || value > 6) return FALSE;
    return Order("SetKeyboardLayout", std::to_string(value), [value](PrinterState& s) { s.keyboardLayout = value; });
}

// Sensors and calibration.

int CEPrinter::GetQPXData(BYTE* buffer) {
    // The caller's buffer must have room for all 255 bytes, not just for the block. It is cleared
    // before the link is asked, so a result of 0 leaves it all zeros. A block of the wrong size is
    // treated like no block and none of it is copied.
    std::memset(buffer, 0, kQPXDataSize);
    const auto block = link_->ParameterBlock();
    if (!block || block->size() != qpx::kParameterBlockSize) return 0;
    std::memcpy(buffer, block->data(), block->size());
    return static_cast<int>(block->size());
}

// Three numbers have a stored value; another number gives 0, the same as a missing state.
int CEPrinter::GetEpotVal(int which) {
    switch (which) {
        case 248: return static_cast<int>(Value(&PrinterState::epot248));
        case 249: return static_cast<int>(Value(&PrinterState::epot249));
        case 250: return static_cast<int>(Value(&PrinterState::epot250));
        default: return 0;
    }
}
int CEPrinter::GetLeadingEdgeSensorIntensity() { return static_cast<int>(Value(&PrinterState::leadingEdgeIntensity)); }
int CEPrinter::GetEdgeNotchSensorIntensity() { return static_cast<int>(Value(&PrinterState::edgeNotchIntensity)); }
long CEPrinter::ReadSensors() { return static_cast<long>(Value(&PrinterState::sensorWord)); }
PXAEeprom_Memcell_Data CEPrinter::GetMemCellData() {
    PXAEeprom_Memcell_Data data;
    data.HeadVoltage = static_cast<DWORD>(Value(&PrinterState::headVoltage));
    return data;
}
double CEPrinter::GetThermistorTemp() { return Value(&PrinterState::thermistor); }
int CEPrinter::GetPHResistorValue() { return static_cast<int>(Value(&PrinterState::headResistance)); }

namespace {

// Copies the listed numbers of a state text into `out`; FALSE (and zeros)
// without a state.
template <class T>
BOOL CopyNumbers(const std::optional<PrinterState>& state, std::string PrinterState::*member, T* out, std::size_t count) {
    // The member pointer picks which text of the state is read, so one routine serves the sensor,
    // force and base records. The room in out must be at least count.
    const auto values = hostlayer::SplitNumbers(state ? (*state).*member : std::string(), count);
    // Narrow targets keep only the low bits: a stored 300 read into a BYTE becomes 44.
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<T>(values[i]);
    return state ? TRUE : FALSE;
}

}  // namespace

BOOL CEPrinter::GetVXTAnalogSensorValues(BYTE values[4]) { return CopyNumbers(State(), &PrinterState::analogSensors, values, 4); }
BOOL CEPrinter::GetColorSensorPots(BYTE values[4]) { return CopyNumbers(State(), &PrinterState::colorSensorPots, values, 4); }
BOOL CEPrinter::GetVXTXYForceValues(int values[2]) { return CopyNumbers(State(), &PrinterState::xyForces, values, 2); }
BOOL CEPrinter::GetVXTPEBDimensions(unsigned values[9]) { return CopyNumbers(State(), &PrinterState::vxtPeb, values, 9); }

BOOL CEPrinter::GetPEBDimensions(OrviaSensorVariables& record) {
    // Turns stored positions into distances from the leading edge. Stored 10, 500, 200, 7, 900 (in
    // the order of Peb) give Values of 300, 200, 700, 10 and 7: 500 - 200, the leading edge
    // itself, 900 - 200, then edge notch and rocker. Without a state the record is left untouched.
    unsigned stored[kPebFields];
    if (!CopyNumbers(State(), &PrinterState::peb, stored, kPebFields)) return FALSE;
    record.Values[0] = Difference(stored[kCutter], stored[kLeadingEdge]);
    record.Values[1] = stored[kLeadingEdge];
    record.Values[2] = Difference(stored[kTapeOut], stored[kLeadingEdge]);
    record.Values[3] = stored[kEdgeNotch];
    record.Values[4] = stored[kRocker];
    return TRUE;
}

// Hands out the record's Values in their own order, distances included. The form with four
// arguments gives the stored positions instead, so the two are not interchangeable.
BOOL CEPrinter::GetPEBDimensions(unsigned& d0, unsigned& d1, unsigned& d2, unsigned& d3, unsigned& d4) {
    OrviaSensorVariables record;
    const BOOL read = GetPEBDimensions(record);
    d0 = record.Values[0];
    d1 = record.Values[1];
    d2 = record.Values[2];
    d3 = record.Values[3];
    d4 = record.Values[4];
    return read;
}

namespace {

// The four values of a stored base record in the order the diagnostics use.
BOOL FourValues(const std::optional<PrinterState>& state, std::string PrinterState::*record, unsigned& edgeNotch,
                unsigned& cutter, unsigned& leadingEdge, unsigned& rockerSteps) {
    // Tape out is read with the rest but not handed on. The four outputs are written even when the
    // result is FALSE.
    unsigned stored[kPebFields];
    const BOOL read = CopyNumbers(state, record, stored, kPebFields);
    edgeNotch = stored[kEdgeNotch];
    cutter = stored[kCutter];
    leadingEdge = stored[kLeadingEdge];
    rockerSteps = stored[kRocker];
    return read;
}

}  // namespace

BOOL CEPrinter::GetPEBDimensions(unsigned& edgeNotch, unsigned& cutter, unsigned& leadingEdge, unsigned& rockerSteps) {
    return FourValues(State(), &PrinterState::peb, edgeNotch, cutter, leadingEdge, rockerSteps);
}

BOOL CEPrinter::GetFactoryPEBDimensions(unsigned& edgeNotch, unsigned& cutter, unsigned& leadingEdge,
                                        unsigned& rockerSteps) {
    return FourValues(State(), &PrinterState::factoryPeb, edgeNotch, cutter, leadingEdge, rockerSteps);
}

BOOL CEPrinter::SetPEBDimensions(unsigned edgeNotch, unsigned cutter, unsigned leadingEdge, unsigned rockerSteps) {
    // The order must match the first four fields of Peb, because the numbers are copied over the
    // stored record by position.
    const std::vector<std::uint32_t> given{edgeNotch, cutter, leadingEdge, rockerSteps};
    // The state file is replaced through a rename: TRUE only once the new
    // record is on disk, the old one kept otherwise.
    return Order("SetPEBDimensions", hostlayer::JoinNumbers(given), [given](PrinterState& s) {
        // The old record is split into all five fields so that tape out survives. Setting 12, 510,
        // 205, 8 over a stored 10, 500, 200, 7, 900 leaves 12, 510, 205, 8, 900.
        auto stored = hostlayer::SplitNumbers(s.peb, kPebFields);
        std::copy(given.begin(), given.end(), stored.begin());
        s.peb = hostlayer::JoinNumbers(stored);
    });
}

// The result holds only bits that the caller asked for: a stored result of 13 with a mask of 5
// gives 5. A missing state or a refused order gives 0, and mask itself is not changed.
unsigned CEPrinter::CalibrateSensors(unsigned& mask) {
    const auto state = State();
    if (!state || !Order("CalibrateSensors", std::to_string(mask))) return 0;
    return static_cast<unsigned>(state->calibrationResult) & mask;
}

// Counters and configuration-label queries.

BOOL CEPrinter::GetLifetimeInfo(unsigned long& cuts, unsigned long& printedDots) {
    unsigned long headLifts = 0;
    return GetLifetimeInfo(cuts, printedDots, headLifts);
}

BOOL CEPrinter::GetLifetimeInfo(unsigned long& cuts, unsigned long& printedDots, unsigned long& headLifts) {
    // The three counters come from one state, so they belong together; without a state they are
    // set to 0.
    const auto state = State();
    cuts = state ? static_cast<unsigned long>(state->lifetimeCuts) : 0;
    printedDots = state ? static_cast<unsigned long>(state->lifetimeDots) : 0;
    headLifts = state ? static_cast<unsigned long>(state->lifetimeHeadLifts) : 0;
    return state ? TRUE : FALSE;
}

int CEPrinter::GetPrinterMaxPrintSpeed() { return static_cast<int>(Value(&PrinterState::maxPrintSpeed)); }
int CEPrinter::GetCutterSpeed() { return static_cast<int>(Value(&PrinterState::cutterSpeed)); }

BOOL CEPrinter::GetZNVInfo(ZNVInfo& record) {
    const auto state = State();
    if (!state) return FALSE;
    // Filled by position from interfaceStatus: entry 0 is the module firmware, entry 3 the
    // Ethernet status, entry 11 the WiFi Direct name. A field added or moved here needs the same
    // change in whatever fills that list, or the values land under the wrong names.
    CString* fields[] = {&record.ModuleFirmware, &record.SKU,        &record.EnabledInterfaces, &record.EthernetStatus,
                         &record.EthernetIP,     &record.EthernetMAC, &record.WiFiStatus,       &record.WiFiIP,
                         &record.WiFiMAC,        &record.WiFiNetwork, &record.WiFiDirectStatus, &record.WiFiDirectName};
    for (std::size_t i = 0; i < std::size(fields); ++i) *fields[i] = Text(state->interfaceStatus[i]);
    return TRUE;
}

// Raster printing.

BOOL CEPrinter::SetRastersBeforePrint(int rasters) { return Order("SetRastersBeforePrint", std::to_string(rasters)); }
BOOL CEPrinter::SetPlatenMotorStepSize(int size) { return Order("SetPlatenMotorStepSize", std::to_string(size)); }
BOOL CEPrinter::StartDoc() { return link_->BeginJob() ? TRUE : FALSE; }
BOOL CEPrinter::StartPage() { return Order("StartPage"); }

BOOL CEPrinter::PrintRasterLine(const BYTE* line, bool mirrored) {
    // Uses the remembered width, so the state is not fetched again for every line of a page.
    const int width = m_RasterWidth > 0 ? m_RasterWidth : GetRasterWidth();
    if (width <= 0 || !line) return FALSE;
    // Rounds up to whole bytes, and the caller's line must hold that many: 300 dots need (300 + 7)
    // / 8 = 38 bytes.
    std::vector<std::uint8_t> bytes(line, line + (width + 7) / 8);
    if (mirrored) {
        // The line read from the other end of the head.
        std::vector<std::uint8_t> flipped(bytes.size(), 0);
        // The leftmost dot is the top bit of the first byte. Turning goes by dot and not by byte,
        // so that unused bits stay at the end when the width is no multiple of 8: at width 10, dot
        // 0 moves to dot 9, which is bit 0x40 of byte 1.
        for (int dot = 0; dot < width; ++dot)
            if (bytes[dot / 8] & (0x80 >> (dot % 8))) flipped[(width - 1 - dot) / 8] |= 0x80 >> ((width - 1 - dot) % 8);
        bytes = std::move(flipped);
    }
    return link_->SendRasterLine(bytes) ? TRUE : FALSE;
}

BOOL CEPrinter::EndPage() { return link_->EndPage() ? TRUE : FALSE; }
BOOL CEPrinter::CheckForDone() { return link_->JobDone() ? TRUE : FALSE; }
BOOL CEPrinter::JobCutShort() { return link_->JobCutShort() ? TRUE : FALSE; }
BOOL CEPrinter::EndDoc() { return link_->EndJob() ? TRUE : FALSE; }
// The cut is entered in the lifetime usage through the same order, so no separate AddLifetimeUsage
// call is needed for it.
BOOL CEPrinter::DoSingleCut() {
    return Order("DoSingleCut", {}, [](PrinterState& s) { hostlayer::AddLifetimeUsage(s, 0, 1); });
}

BOOL CEPrinter::AddLifetimeUsage(unsigned long printedDots, unsigned long cuts) {
    const std::string arguments = std::to_string(printedDots) + " " + std::to_string(cuts);
    // A printer that counts what it prints has counted this job already.
    if (link_->CountsPrintedUsage()) return Order("AddLifetimeUsage", arguments);
    // lifetime_ works out the change to the state and hands it to the callback, which sends it
    // along with the order. The argument text carries this job's own numbers, dots before cuts.
    return lifetime_.Add(printedDots, cuts, [&](const auto& change) { return Order("AddLifetimeUsage", arguments, change); })
               ? TRUE
               : FALSE;
}

// A null pointer is refused even with a count of 0. The length is passed along explicitly, so zero
// bytes inside the data do not cut it short.
BOOL CEPrinter::SendPrintData(const void* bytes, int count) {
    if (!bytes || count < 0) return FALSE;
    return link_->SendPrintData(std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(count))) ? TRUE
                                                                                                                    : FALSE;
}
