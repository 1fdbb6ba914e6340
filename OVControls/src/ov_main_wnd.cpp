/*
 * Runs the program's main window, from setting up the printer, network and wireless objects to
 * taking them down again. Printer events arrive as window messages, and a changed supply goes on
 * to DoSupplyChange. Starting another program follows a fixed order: save the document-type path,
 * let go of the printer's events, start, then take the events back on failure or return. Printing
 * suspends the print server and the sleep time-out together. Date names are translated through
 * static arrays, loaded again when the language prefix changes.
 */
#include "ovcontrols/ov_main_wnd.h"

#include <algorithm>
#include <cstdio>

#include "app/cdc.h"
#include "app/cfile.h"
#include "app/cwait_cursor.h"
#include "app/cwin_app.h"
#include "app/kernel_handles.h"
#include "app/module_chain.h"
#include "app/processes.h"
#include "app/system_calls.h"
#include "file_status.h"
#include "hivekeeper/cregistry_manager.h"
#include "hostlayer/ce_network_controller.h"
#include "hostlayer/ce_wireless_controller.h"
#include "hostlayer/clanguage_ini.h"
#include "hostlayer/host_core.h"
#include "jobgate/vserver_interface.h"
#include "platform/debug_output.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/ov_support.h"
#include "ovcontrols/system_settings.h"

namespace {

const CString kLaunchKey(u"APPLaunch");
const CString kDocTypeValue(u"DocTypeFilePath");
const CString kVersion(u"3.1.152242");
const CString kBuildNumber(u"152242");
constexpr UINT kDaysString = 6181;
constexpr UINT kMonthsString = 6182;
constexpr UINT kMonthAbbreviationsString = 6183;
// Left-button presses made while another program ran are dropped for this
// long after it returns.
constexpr UINT kFlushMs = 200;

OVMainWnd* MainWindow() { return dynamic_cast<OVMainWnd*>(AfxGetMainWnd()); }

CEPrinter* Printer() { return GetCEPrinterObject(); }

// Printer events back to the main window, if there is one.
void ReattachPrinterEvents() {
    if (OVMainWnd* main = MainWindow()) main->SetMainWndForFirmware();
}

// The system's pointer display as it was when the settings were made.
void HandBackRestoreFlag() { ShowCursor(OrviaSettings()->PointerFlag ? TRUE : FALSE); }

// Starts a program; the process and thread handles, or nothing.
std::optional<PROCESS_INFORMATION> Start(const CString& program, CString commandLine) {
    PROCESS_INFORMATION process;
    STARTUPINFO startup;
    // CreateProcess may write into the command line it is given, so it gets a private, writable
    // copy.
    std::u16string line = commandLine.Str();
    // An empty command line is passed as null, and the program then runs from its name alone.
    if (!CreateProcess(program, commandLine.IsEmpty() ? nullptr : line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process))
        return std::nullopt;
    return process;
}

void Close(const PROCESS_INFORMATION& process) {
    // Closing the handles does not end the program. Both have to be closed, or its kernel objects
    // stay allocated for as long as this process runs.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

CString ProgramFileName() {
    // The buffer starts zeroed, so a failed call yields an empty name and not stray characters.
    TCHAR name[_MAX_PATH] = {};
    GetModuleFileName(nullptr, name, _MAX_PATH);
    return CString(name);
}

CString LoadText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// Replaces the first of the names that the text holds; true when one was.
bool ReplaceFirstOf(CString& text, const CStringArray& from, const CStringArray& to) {
    // Names and replacements are paired by index. The order of the array decides, not the order in
    // the text: with sunday listed first, "monday or sunday" has only its sunday replaced.
    for (int i = 0; i < from.GetSize(); ++i)
        if (OVMainWnd::ReplaceOneString(text, from[i], i < to.GetSize() ? to[i] : from[i])) return true;
    return false;
}

void FillIfEmpty(CStringArray& array, const char* names) {
    // The English names do not depend on the language, so they are split once and then kept.
    if (array.GetSize() == 0) OVMainWnd::SeparateStringsIntoArray(CString(names), array);
}

void FillTranslated(CStringArray& array, int size, UINT stringId) {
    // Emptied before it is sized, or names of the previous language would stay wherever the new
    // string has fewer pieces.
    array.RemoveAll();
    array.SetSize(size);
    OVMainWnd::SeparateStringsIntoArray(LoadText(stringId), array);
}

}  // namespace

// Tells which language the translated arrays below hold. It is static like them, so all windows of
// the program share one set.
CString OVMainWnd::m_sLastLanguagePrefix;
CStringArray OVMainWnd::m_asUnTranslatedDays;
CStringArray OVMainWnd::m_asUnTranslatedMonths;
CStringArray OVMainWnd::m_asUnTranslatedMonthAbbreviations;
CStringArray OVMainWnd::m_asTranslatedDays;
CStringArray OVMainWnd::m_asTranslatedMonths;
CStringArray OVMainWnd::m_asTranslatedMonthAbbreviations;

BEGIN_MESSAGE_MAP(OVMainWnd, CEMainWnd)
    ON_MESSAGE(WM_PRINTER_EVENT, &OVMainWnd::OnPrinterMessage)
    ON_WM_DESTROY()
    ON_WM_SIZE()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(OVMainWnd, CEMainWnd)

OVMainWnd::OVMainWnd(UINT dialogId) : CEMainWnd(dialogId, true, nullptr) {
    // A printer object already made (by an earlier window of the program, or
    // by a test on its own link) stays: a second one would join the printer
    // again and announce its supply late, over what the person set since.
    if (!GetCEPrinterObject()) CEPrinter::Create();
    CENetworkController::Create();
    CEWirelessController::Create();
    m_pRegistry = std::make_unique<CRegistryManager>(CString(u"Software\\QNT"));
    m_sDocTypeFilePath = m_pRegistry->GetRegistryString(kLaunchKey, kDocTypeValue, CString());
    // Needs the printer object made above, because the library is chosen by printer type.
    LoadAnimationLibrary();
    m_hBitmapLibrary = LoadLibrary(u"ovbitmaps.dll");
    // Gives RestoreTimeouts a value to work with even before the first SuspendTimeouts.
    m_nRememberedSleepTimeout = GetSleepTimeout();
}

OVMainWnd::~OVMainWnd() {
    m_pRegistry.reset();
    if (m_hBitmapLibrary) FreeLibrary(m_hBitmapLibrary);
    if (m_hAnimationLibrary) FreeLibrary(m_hAnimationLibrary);
    // The controllers and the printer go in the reverse of the order in which the constructor made
    // them.
    CEWirelessController::Destroy();
    CENetworkController::Destroy();
    CEPrinter::Destroy();
}

void OVMainWnd::LoadAnimationLibrary() {
    // The mere presence of this file turns the animations off; its content is not read.
    if (HostCore::FileExists(HostCore::SystemPathName(CString(u"\\boot\\NoAnimations")))) return;
    // Without a printer object the type is unknown, which ends up with the default library like
    // every type the branches below do not name.
    const int type = Printer() ? Printer()->GetPrinterType() : CGenericPrinter::eUnknownPrinter;
    LPCTSTR library = u"orviaAnimation.dll";
    if (type == CGenericPrinter::eDunloPrinter)
        library = u"dunloAnimation.dll";
    else if (type == CGenericPrinter::eTarvikPrinter || type == CGenericPrinter::eTarvikWidePrinter)
        library = u"tarvikAnimation.dll";
    m_hAnimationLibrary = LoadLibrary(library);
}

BOOL OVMainWnd::OnInitDialog() {
    CEMainWnd::OnInitDialog();
    if (CDC* dc = GetDC()) {
        // Selecting the font draws nothing. The previous font has to be back in the device context
        // before ReleaseDC.
        CFont* previous = dc->SelectObject(&OrviaSettings()->LargeFont);
        dc->SelectObject(previous);
        ReleaseDC(dc);
    }
    // The window handle exists by now, so the printer can be told where to send its events.
    SetMainWndForFirmware();
    BackColor(OrviaSettings()->Theme.MainWndBackColor);
    m_Fader.Create(this);
    // A negative time-out is turned into 0, the same value SuspendTimeouts sets during printing.
    if (GetSleepTimeout() < 0) SetSleepTimeout(0);
    return TRUE;
}

INT_PTR OVMainWnd::DoModal() {
    try {
        return CEMainWnd::DoModal();
    } catch (...) {
        // Nothing sensible is left to run: the printer starts again.
        if (CEPrinter* printer = Printer()) printer->RebootPrinter();
        return -1;
    }
}

void OVMainWnd::OnDestroy() {
    // The server is stopped and deleted before the base class handles the destruction of the
    // window.
    StopPrintServer(true);
    CEMainWnd::OnDestroy();
}

void OVMainWnd::Enabled(bool enable) {
    OVBackgroundFader::OwnerEnabled(*this, m_Fader, m_nDisableCount, enable);
    // The controls are brought up to date only once the count is back at zero. An enable that
    // leaves another disable in force does not refresh them.
    if (enable && m_nDisableCount == 0) UpdateControls(true);
}

void OVMainWnd::OnSize(UINT type, int cx, int cy) {
    CEMainWnd::OnSize(type, cx, cy);
    m_Fader.FitToParent();
}

// Both conditions have to hold: no disable is outstanding and the window itself is enabled.
bool OVMainWnd::Enabled() const { return m_nDisableCount <= 0 && CEMainWnd::Enabled(); }

LRESULT OVMainWnd::OnPrinterMessage(WPARAM event, LPARAM) {
    return ProcessPrinterMessage(static_cast<COrviaPrinter::AppMessage_t>(event)) ? 1 : 0;
}

bool OVMainWnd::ProcessPrinterMessage(COrviaPrinter::AppMessage_t event) {
    if (event != COrviaPrinter::eSupplyChanged) return false;
    // An event from the printer is not a forced change: sizes and their use flags are all 0, the
    // orientation may follow the printer, and the warning about equal colours is on.
    DoSupplyChange(false, false, 0.0f, 0, 0.0f, 0, true);
    return true;
}

void OVMainWnd::SetRTC(std::tm& time) {
    CEPrinter* printer = Printer();
    // Returns quietly both when the clock was set and when there is no printer.
    if (!printer || printer->SetRTC(time)) return;
    // The set-up has no message for it: the clock keeps the time it had,
    // and the debug output says that it could not be set.
    char text[120];  // room for any int in every field
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 are printed as 2024-01.
    std::snprintf(text, sizeof text, "clock: the printer's clock could not be set to %04d-%02d-%02d %02d:%02d:%02d",
                  time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    platform::DebugOutput(text);
}

void OVMainWnd::SetMainWndForFirmware() {
    if (CEPrinter* printer = Printer()) printer->SetMessagingWindow(GetSafeHwnd());
}

void OVMainWnd::ClearMainWndForFirmware() { OVSupport::ClearMainWnd(); }

// --- files and programs ---

bool OVMainWnd::DirExists(const CString& path) { return ovcontrols::IsFolder(path); }

bool OVMainWnd::FileExists(const CString& path) { return ovcontrols::IsFile(path); }

void OVMainWnd::SaveDocTypeFilePath(const CString& path) {
    // Stored under the key and value the constructor reads, so a program started next that builds
    // this window finds the path.
    m_pRegistry->SetRegistryString(kLaunchKey, kDocTypeValue, path);
}

void OVMainWnd::ReturnFromProgram() {
    // Presses are dropped first, before the window goes back to full screen and the focus is
    // reset, so that none of them acts on a control.
    CEControl::FlushWindowsMessages(WM_LBUTTONDOWN, WM_LBUTTONDOWN, kFlushMs);
    SetMainWndForFirmware();
    FullScreen(true);
    ReloadAccelerators();
    CEControl::PostResetFocusToTopmostDialog();
}

bool OVMainWnd::LaunchApp(const CString& program, const CString& docTypePath, bool wait) {
    // Tested before anything changes: a missing program leaves the saved path and the printer's
    // events as they were.
    if (!FileExists(program)) return false;
    CWaitCursor busy;
    OVMainWnd* main = MainWindow();
    if (main) main->SaveDocTypeFilePath(docTypePath);
    OVSupport::ClearMainWnd();

    const std::optional<PROCESS_INFORMATION> process = Start(program, CString());
    if (!process) {
        HandBackRestoreFlag();
        ReattachPrinterEvents();
        return false;
    }
    if (wait) {
        // This blocks the thread without handling messages. Button presses can pile up meanwhile,
        // which ReturnFromProgram then drops.
        WaitForSingleObject(process->hProcess, INFINITE);
        HandBackRestoreFlag();
    }
    // The process handle has to stay open until the wait above is over.
    Close(*process);
    // Also runs when the caller did not ask to wait, and then directly after the start.
    if (main) main->ReturnFromProgram();
    return true;
}

bool OVMainWnd::ChainApp(const CString& program, const CString& docTypePath) {
    const CString launcher = OrviaSettings()->ChainLauncher;
    // Both files are needed, since it is the launcher that gets started and the program is only
    // named on its command line.
    if (!FileExists(program) || !FileExists(launcher)) return false;
    CWaitCursor busy;
    OVMainWnd* main = MainWindow();
    if (main) {
        main->ClearMainWndForFirmware();
        main->SaveDocTypeFilePath(docTypePath);
    }

    // A double quote would end the quoted names early and add switches of
    // its own to the launcher's command line; no file name holds one.
    const CString returnTo = ProgramFileName();
    std::optional<PROCESS_INFORMATION> process;
    if (program.Find(u'"') < 0 && returnTo.Find(u'"') < 0) {
        CString commandLine;
        // The process id is written in hexadecimal with its prefix: 4660 becomes /callerid=0X1234.
        commandLine.Format(u"/program=\"%s\" /callerid=%#X /returnto=\"%s\"", program, GetCurrentProcessId(),
                           returnTo);
        process = Start(launcher, commandLine);
    }
    // A name with a quote leaves process empty, so it takes the same way back as a launcher that
    // did not start.
    if (!process) {
        HandBackRestoreFlag();
        ReattachPrinterEvents();
        return false;
    }
    Close(*process);
    // The message is posted, not sent, so this function still returns true before the message loop
    // ends.
    if (main) main->PostMessage(WM_QUIT);
    return true;
}

// --- printing state, print server and sleep time-out ---

void OVMainWnd::IsPrinting(bool printing) {
    // Acts only when the state changes. With a time-out of 300, the first call remembers 300 and
    // sets 0; a repeated one would remember that 0, and the 300 would be lost.
    if (printing && !m_bPrinting) {
        SuspendPrintServer();
        SuspendTimeouts();
    } else if (!printing && m_bPrinting) {
        ResumePrintServer();
        RestoreTimeouts();
    }
    m_bPrinting = printing;
}

void OVMainWnd::StopPrintServer(bool destroy) {
    if (m_bServerStarted && m_pServerInterface) {
        // Cleared before the call, so a further StopPrintServer does not stop the server again.
        m_bServerStarted = false;
        m_pServerInterface->StopServer();
    }
    if (destroy && m_pServerInterface) {
        delete m_pServerInterface;
        // Suspending and resuming test this pointer, so they do nothing once the server is
        // deleted.
        m_pServerInterface = nullptr;
    }
}

void OVMainWnd::SuspendPrintServer() {
    if (m_pServerInterface) m_pServerInterface->SuspendServer();
}

void OVMainWnd::ResumePrintServer() {
    if (m_pServerInterface) m_pServerInterface->ResumeServer();
}

void OVMainWnd::SetSleepTimeout(int seconds) { OVSettings::GetSystemSettings()->SetSleepTimeout(seconds); }

int OVMainWnd::GetSleepTimeout() const { return OVSettings::GetSystemSettings()->GetSleepTimeout(); }

void OVMainWnd::SuspendTimeouts() {
    m_nRememberedSleepTimeout = GetSleepTimeout();
    SetSleepTimeout(0);
}

void OVMainWnd::RestoreTimeouts() {
    // A negative remembered value is not written back.
    if (m_nRememberedSleepTimeout >= 0) SetSleepTimeout(m_nRememberedSleepTimeout);
}

// --- texts ---

CString OVMainWnd::MakeVersionString() {
    CString version = kVersion;
    // kVersion already ends in the build number and is returned as it is. A plain "3.1" would
    // become "3.1.152242".
    if (version.Find(kBuildNumber) < 0) version = MakeVersionString(version);
    return version;
}

CString OVMainWnd::MakeVersionString(const CString& base) { return base + u"." + kBuildNumber; }

void OVMainWnd::CBTranslateDateString(CString& text) {
    if (OrviaSettings()->LanguagePrefix() != m_sLastLanguagePrefix) LoadDateStrings();
    ReplaceFirstOf(text, m_asUnTranslatedDays, m_asTranslatedDays);
    // Abbreviations are tried only when no full month name was found. Otherwise "january", once
    // translated to "januar", would be matched again by "jan".
    if (!ReplaceFirstOf(text, m_asUnTranslatedMonths, m_asTranslatedMonths))
        ReplaceFirstOf(text, m_asUnTranslatedMonthAbbreviations, m_asTranslatedMonthAbbreviations);
}

void OVMainWnd::LoadDateStrings() {
    m_sLastLanguagePrefix = OrviaSettings()->LanguagePrefix();
    FillIfEmpty(m_asUnTranslatedDays, "sunday,monday,tuesday,wednesday,thursday,friday,saturday");
    FillIfEmpty(m_asUnTranslatedMonths,
                "january,february,march,april,may,june,july,august,september,october,november,december");
    FillIfEmpty(m_asUnTranslatedMonthAbbreviations, "jan,feb,mar,apr,may,jun,jul,aug,sep,oct,nov,dec");
    FillTranslated(m_asTranslatedDays, 7, kDaysString);
    FillTranslated(m_asTranslatedMonths, 12, kMonthsString);
    FillTranslated(m_asTranslatedMonthAbbreviations, 12, kMonthAbbreviationsString);
}

void OVMainWnd::SeparateStringsIntoArray(const CString& text, CStringArray& array) {
    int position = 0;
    int start = 0;
    // Pieces are trimmed and empty ones take no slot: "mon, tue,,wed" fills slots 0 to 2. Writing
    // starts at slot 0 and leaves anything beyond the last piece in place.
    while (start <= text.GetLength()) {
        int comma = text.Find(u',', start);
        if (comma < 0) comma = text.GetLength();
        CString piece = text.Mid(start, comma - start);
        piece.Trim(u' ');
        if (!piece.IsEmpty()) array.SetAtGrow(position++, piece);
        start = comma + 1;
    }
}

bool OVMainWnd::ReplaceOneString(CString& text, const CString& from, const CString& to) {
    CString lower = text;
    lower.MakeLower();
    // The search runs on a lower-case copy, so from must be in lower case. The position is applied
    // to the original, which keeps its other letters: "5 March 2024" with march and mars is found
    // at 2 and becomes "5 mars 2024".
    const int found = lower.Find(from);
    if (found < 0 || from.IsEmpty()) return false;
    text = text.Left(found) + to + text.Mid(found + from.GetLength());
    return true;
}
