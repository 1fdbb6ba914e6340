#pragma once
// The printer object of the user interface. Every value and order goes
// through a PrinterLink (live: the print side of this machine; scripted:
// tests), and printer events are posted to the messaging window as message
// 0x8800 with the event number in wParam.
//
//   CEPrinter::Create();                         // the link the state file names
//   GetCEPrinterObject()->SetMessagingWindow(hwnd);
//   if (GetCEPrinterObject()->GetPrinterDPI() == 300) ...
//   CEPrinter::Destroy();
//
// No call holds a lock while it posts or calls the link, and a link that is
// down answers at once: getters give 0, false or an empty text (the value of
// "no printer"), orders give false.
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "app/cstring.h"
#include "app/win_types.h"
#include "hostlayer/printer_link.h"

class CGenericPrinter {
public:
    enum eKorvelPrinterType_t {
        eUnknownPrinter = 0,
        eDunloPrinter = 58,
        eTarvikPrinter = 60,
        eTarvikWidePrinter = 61,
        eOrviaPrinter = 65,
        eOrviaClassicPrinter = 56,
    };
    // Keyboard layouts 0 to 6; 2 and 3 move the undo key.
    enum eKeyboardLayout_t {
        eKeyboardUS = 0,
        eKeyboardUK = 1,
        eKeyboardFrench = 2,
        eKeyboardGerman = 3,
        eKeyboardSpanish = 4,
        eKeyboardItalian = 5,
        eKeyboardNordic = 6,
    };
};

class COrviaPrinter {
public:
    // Printer events (wParam of message 0x8800). Numbers from 15 on are the
    // printer's error numbers.
    enum AppMessage_t {
        eAllErrorsCleared = 0,
        eMenuRefresh = 2,
        eMenuRefreshToo = 3,
        eSupplyChanged = 6,
        ePrinterReady = 7,
        eAboutToSleep = 8,
        eSupplyIdentityChanged = 9,
        eUnitOfMeasureChanged = 10,
        eFirstFirmwareError = 15,
    };
};

// The print engine's memory cell; the head voltage in the unit the engine
// reports it.
struct PXAEeprom_Memcell_Data {
    DWORD HeadVoltage = 0;
};

// The print-engine base record as the configuration label reads it:
// [0] print line to cutter less [1], [1] leading edge to print line,
// [2] tape out to leading edge, [3] print line to edge notch, [4] rocker steps.
struct OrviaSensorVariables {
    unsigned Values[5] = {};
};

// The interface-status record of the configuration label.
struct ZNVInfo {
    CString ModuleFirmware, SKU, EnabledInterfaces;
    CString EthernetStatus, EthernetIP, EthernetMAC;
    CString WiFiStatus, WiFiIP, WiFiMAC, WiFiNetwork;
    CString WiFiDirectStatus, WiFiDirectName;
};

class CEPrinter {
public:
    // The printer object of the program: over the link that "\printer.ini"
    // names, or the one given. A second Create replaces the first.
    static CEPrinter* Create();
    static CEPrinter* Create(std::shared_ptr<hostlayer::PrinterLink> link);
    static void Destroy();
    // The object of the program (null without one).
    static CEPrinter* GetPrinter();

    explicit CEPrinter(std::shared_ptr<hostlayer::PrinterLink> link);
    CEPrinter(const CEPrinter&) = delete;
    CEPrinter& operator=(const CEPrinter&) = delete;
    ~CEPrinter();

    // The link behind the object, for those that follow the printer's jobs
    // (the print server).
    std::shared_ptr<hostlayer::PrinterLink> Link() const { return link_; }

    // Events and life. Events without a messaging window are dropped, but
    // for faults that come before the first window is set (one the printer
    // had as the program started): they wait for it, so that no fault goes
    // unshown. The window's thread watches the printer's sleep
    // (platform/sleep_watch.h): the window is told that the printer is
    // about to sleep (event 8), and a job on the printer keeps it awake.
    void SetMessagingWindow(HWND window);
    HWND GetMessagingWindow() const;
    void ErrorIsDismissed(int event);
    // Records a reset request under the device root and ends this program
    // as the power manager's reset does; nothing is ever reset.
    void RebootPrinter();
    // Sets the printer's clock to the local time (SetLocalTime) and tells
    // the print engine; FALSE only when the clock was not set.
    BOOL SetRTC(const std::tm& time);
    // Tells the printer the screen's language; a switch that the language
    // list says needs a restart reboots the printer (RebootPrinter).
    void LanguageChanged(const CString& untranslatedName);
    void LayoutdeskIsUp(bool up);
    void SetUISoftwareVersion(const CString& version);


    // Identity and facts.
    // True while the printer answers (its link is up).
    BOOL PrinterIsAvailable();
    CGenericPrinter::eKorvelPrinterType_t GetPrinterType();
    BOOL IsQUORPrinter();
    CString GetVersion();
    CString GetPrinterID();
    int GetPrinterWidth();
    int GetRasterWidth();
    UINT GetPrinterDPI();
    BOOL PrinterIsFullColor();
    BOOL PrinterIsMonochrome();
    BOOL PrinterHasPlotknife();
    BOOL HasPrintHeadLift();
    BOOL PrinterHasCutter();
    BOOL PrinterHasSpecialMargins();
    CString UnitOfMeasure();

    // Statics over the program's printer object (0 without one).
    static int GetMinCutTextSize();
    static int GetMinCutShapeSize();
    static double GetMinLabelLength();
    static double GetMaxLabelLength();
    static double GetMinLabelWidth();
    static double GetMaxLabelWidth();
    static BOOL GetMargins(int margins[4]);
    static long GetCutterCycleReminderInterval();
    static long GetPrintheadCleaningInterval();
    static long GetWiperReplacementInterval();

    // Jobs.
    BOOL EnableCancelCurrentPrintJob();
    BOOL PrinterHasPrintQueue();
    BOOL CancelCurrentPrintJob();
    BOOL ResumePrintJob();
    BOOL ResumePrintJobOnNextPage();
    BOOL PrintingJobSameAsStreamingJob();
    // Any thread: ends the running job early.
    void CancelPrinting();
    BOOL IsAnyFWError();
    BOOL PrintJobIsInErrorState();
    BOOL PrinterHasDataHandlers();

    // Ribbon and colour.
    BOOL IsRibbonSwapInProgress();
    void UseCurrentRibbon(bool use);
    BOOL CheckNewRibbonColor();
    COLORREF GetColorToPrint();
    COLORREF GetReportedRibbonColor();
    int GetRibbonInfoOfFirstPrint();
    BOOL DoMonoWrongColor(COLORREF colour);
    BOOL IsRibbonMediachipDetected();
    BOOL GetRandBNumber(int& media, int& ribbon);
    // The installed label supply (what the label model compares labels with).
    BOOL SupplyIsDieCut();
    int GetSupplyLabelLength();  // thousandths of an inch of one die-cut label; 0: continuous
    COLORREF GetSupplyColor();
    CString GetSupplyColorName();
    BOOL SupplyIsPreprinted();

    // Settings.
    double PrinterDensity();
    BOOL PrinterDensity(double density);
    BOOL PrinterHasUserAdjustablePrintSpeed();
    int GetInstalledMediaPrintSpeed();
    int GetPrintSpeed();
    BOOL SetPrintSpeed(int speed);
    int GetXYCutBladeHeight();
    int GetPlotknifeHeadForce();
    BOOL SetPlotknifeHeadForce(int force);
    CGenericPrinter::eKeyboardLayout_t GetKeyboardLayout();
    BOOL SetKeyboardLayout(const CGenericPrinter::eKeyboardLayout_t& layout);

    // Sensors and calibration.
    // The printer's 207-byte parameter block into the buffer of 255 bytes,
    // zeros after it (all zeros without a printer); the number of bytes of
    // the block, 0 without a printer.
    int GetQPXData(BYTE* buffer);
    int GetEpotVal(int which);
    int GetLeadingEdgeSensorIntensity();
    int GetEdgeNotchSensorIntensity();
    long ReadSensors();
    PXAEeprom_Memcell_Data GetMemCellData();
    double GetThermistorTemp();
    int GetPHResistorValue();
    BOOL GetVXTAnalogSensorValues(BYTE values[4]);
    BOOL GetColorSensorPots(BYTE values[4]);
    BOOL GetVXTXYForceValues(int values[2]);
    BOOL GetVXTPEBDimensions(unsigned values[9]);
    // Three views of the one stored base record.
    BOOL GetPEBDimensions(OrviaSensorVariables& record);
    BOOL GetPEBDimensions(unsigned& d0, unsigned& d1, unsigned& d2, unsigned& d3, unsigned& d4);
    BOOL GetPEBDimensions(unsigned& edgeNotch, unsigned& cutter, unsigned& leadingEdge, unsigned& rockerSteps);
    BOOL GetFactoryPEBDimensions(unsigned& edgeNotch, unsigned& cutter, unsigned& leadingEdge, unsigned& rockerSteps);
    BOOL SetPEBDimensions(unsigned edgeNotch, unsigned cutter, unsigned leadingEdge, unsigned rockerSteps);
    // Bits of the sensors calibrated (1 tape out, 2 die cut, 4 leading edge).
    unsigned CalibrateSensors(unsigned& mask);

    // Counters and configuration-label queries.
    BOOL GetLifetimeInfo(unsigned long& cuts, unsigned long& printedDots);
    BOOL GetLifetimeInfo(unsigned long& cuts, unsigned long& printedDots, unsigned long& headLifts);
    int GetPrinterMaxPrintSpeed();
    int GetCutterSpeed();
    BOOL GetZNVInfo(ZNVInfo& record);

    // Raster printing: a job per StartDoc/EndDoc, its lines raster width / 8
    // bytes, most significant bit first, a set bit prints.
    BOOL SetRastersBeforePrint(int rasters);
    BOOL SetPlatenMotorStepSize(int size);
    BOOL StartDoc();
    BOOL StartPage();
    BOOL PrintRasterLine(const BYTE* line, bool mirrored);
    BOOL EndPage();
    BOOL CheckForDone();
    // TRUE when the job reached the printer cut short (its data ended
    // before the job did): at most its pages that came whole printed.
    BOOL JobCutShort();
    BOOL EndDoc();
    BOOL DoSingleCut();
    // A printed job's rows along the feed and its cuts, added to the
    // lifetime counters unless the printer counts them itself where it
    // prints (the live printer does, for every job whoever sent it).
    BOOL AddLifetimeUsage(unsigned long printedDots, unsigned long cuts);
    // The label model's print data (already in the printer's language), a
    // job per StartDoc and EndDoc; FALSE after CancelPrinting until the
    // next StartDoc.
    BOOL SendPrintData(const void* bytes, int count);

    // The dots across the head, as last read.
    int m_RasterWidth = 0;

private:
    std::optional<hostlayer::PrinterState> State();
    template <class T>
    T Value(T hostlayer::PrinterState::*member);
    template <class T>
    static T ProgramValue(T hostlayer::PrinterState::*member);
    BOOL Order(const std::string& name, const std::string& arguments = {},
               const std::function<void(hostlayer::PrinterState&)>& change = {});
    void Post(int event);

    std::shared_ptr<hostlayer::PrinterLink> link_;
    hostlayer::LifetimeCounter lifetime_;  // what the program printed, while not yet counted in the state file
    mutable std::mutex lock_;
    HWND window_ = nullptr;
    bool hadWindow_ = false;
    std::vector<int> early_;  // events before the first window
    // The language this program reported last, kept here too: a report made
    // before the printer link was up reaches no printer state.
    std::string language_;
};

// The program's printer object (null without one).
CEPrinter* GetCEPrinterObject();

namespace hostlayer {

// How printer events reach a window: the framework's PostMessage, unless a
// test puts its own in place (null: the framework's again).
using WindowPoster = std::function<BOOL(HWND, UINT, WPARAM, LPARAM)>;
void SetWindowPosterForTesting(WindowPoster poster);

// The link "\printer.ini" names under [Link] "Kind": "scripted" or "live"
// (the default).
std::shared_ptr<PrinterLink> MakeConfiguredPrinterLink();

}  // namespace hostlayer
