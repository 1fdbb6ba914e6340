#pragma once
// OVMainWnd: the base of every editor program's main dialog. For the life
// of the window it owns the printer, network and wireless objects and the
// registry manager; it receives the printer's events (message 0x8800),
// reacts to a supply change, keeps the ribbon colour profile "Color.ini",
// starts other programs (waiting for them or handing over to the chain
// launcher), controls the sleep time-out and the print server, translates
// day and month names in date texts and makes the version text. Most of its
// behaviour is reached through virtual operations that the editor's main
// window completes.
#include <ctime>
#include <memory>

#include "app/carray.h"
#include "app/clist.h"
#include "app/cstring.h"
#include "hostlayer/ce_printer.h"
#include "ovcontrols/fader.h"
#include "widgetset/ce_dialog.h"

class CRegistryManager;
class OVDialog;
class RBControl;
class VServerInterface;

// The printer's event message: wParam is the event number.
constexpr UINT WM_PRINTER_EVENT = 0x8800;

class OVMainWnd : public CEMainWnd {
    DECLARE_DYNAMIC(OVMainWnd)
public:
    explicit OVMainWnd(UINT dialogId);
    ~OVMainWnd() override;

    BOOL OnInitDialog() override;
    // A failure that escapes the modal loop reboots the printer.
    INT_PTR DoModal() override;
    void OnOK() override {}
    void OnCancel() override {}
    void UpdateControls(bool) override {}
    // Disabling counts and dims the window under its fader: the last
    // matching enable hides the fader and brings the controls up to date.
    void Enabled(bool enable) override;
    bool Enabled() const override;

    // --- operations the editor's main window completes ---
    virtual RBControl* Renderbase() = 0;
    virtual void LoadLanguageDlls(const CString& prefix) = 0;
    virtual CString TranslateStringNotInFile(const CString& key) = 0;
    virtual int HelpHeader() = 0;
    virtual void HelpHeader(int stringId) = 0;
    virtual int HelpBody() = 0;
    virtual void HelpBody(int stringId) = 0;
    virtual void DoHelp(OVDialog* dialog) = 0;
    virtual void DoSameColorWarning() = 0;
    virtual bool VerifyLabelMismatch(UINT flags, CWnd* parent, CString* text) = 0;
    virtual UINT CompareLabelToSupply(UINT checks, int labelIndex, POSITION label) = 0;
    virtual bool UpdateLabelAfterSupplyChange() = 0;
    virtual void UpdateSupplyIndicators() = 0;
    virtual void UpdatePrinterDataFromFirmwareToRegistry(bool updateOrientation, bool statusFlag) = 0;
    virtual void StartPrintServer() = 0;
    virtual void StopPrintServer(bool destroy);
    virtual void SuspendPrintServer();
    virtual void ResumePrintServer();
    virtual float HandleSupplyChange(bool resize, float width, int useWidth, float length, int useLength) = 0;
    virtual void HandlePreRotatedObject(int) {}
    // Adds every colour of the installed ribbon that the printer's colour
    // tables lack to the colour profile "Color.ini" of the store folder.
    virtual void CompareCurrentRibbonColor();
    // Adds a section for the colour to the colour profile file at `path`
    // (nothing without a path).
    virtual void WriteColorProfileString(const CString& section, const CString& key, DWORD colour, LPCTSTR path);
    // Event 6 (supply changed) runs the supply change; other events are the
    // derived windows' and give false here.
    virtual bool ProcessPrinterMessage(COrviaPrinter::AppMessage_t event);
    // The label follows the newly installed supply (never twice at once):
    // the derived window's operations compare, warn, resize and refresh;
    // the result is HandleSupplyChange's, else 1.0.
    virtual float DoSupplyChange(bool force, bool keepOrientation, float width, int useWidth, float length,
                                 int useLength, bool warnSameColour);
    // Sets the printer's clock; a time it refuses is written to the debug
    // output.
    virtual void SetRTC(std::tm& time);
    virtual void HandlePrintJobInterruption() {}
    virtual void HandlePeripheralCancel() {}
    virtual bool DelayUpdates() { return false; }
    virtual void DelayUpdates(bool) {}
    // The label holds at least one object.
    virtual bool LabelHasData();
    virtual void ReloadAccelerators() {}
    virtual void CurrentObjectColor(DWORD colour) { m_CurrentObjectColor = colour; }

    // --- printer events ---
    void SetMainWndForFirmware();
    void ClearMainWndForFirmware();

    // --- files and programs ---
    // A trailing "\" is ignored.
    static bool DirExists(const CString& path);
    static bool FileExists(const CString& path);
    // Starts the program (without a command line) and, with `wait`, waits
    // for it to end; the document-type path goes to the registry value
    // "DocTypeFilePath" for it. False when the program is missing or does
    // not start.
    static bool LaunchApp(const CString& program, const CString& docTypePath, bool wait);
    // Hands over to the program through the chain launcher, which starts it
    // once this program has ended; on success the main window is told to
    // quit. False when either program is missing, a name holds a double
    // quote, or the launcher does not start.
    static bool ChainApp(const CString& program, const CString& docTypePath);
    void SaveDocTypeFilePath(const CString& path);
    // The folder of the label model's document type (else the program
    // folder) followed by the file name.
    CString GetAppFilePath(const CString& fileName);

    // --- printing state ---
    // Printing suspends the print server and the sleep time-out; the end
    // of printing resumes both.
    void IsPrinting(bool printing);
    bool IsPrinting() const { return m_bPrinting; }
    void IsPeripheralPrinting(bool printing) { m_bPeripheralPrinting = printing; }
    bool IsPeripheralPrinting() const { return m_bPeripheralPrinting; }

    // --- sleep time-out (seconds, in "SystemSettings.ini" and the system) ---
    void SetSleepTimeout(int seconds);
    int GetSleepTimeout() const;
    void SuspendTimeouts();
    void RestoreTimeouts();

    // --- texts ---
    CString MakeVersionString();
    CString MakeVersionString(const CString& base);
    // Translates the English day and month names of a date text into the
    // current language, in place.
    static void CBTranslateDateString(CString& text);
    static void LoadDateStrings();
    // Splits at commas (empty pieces skipped), trims blanks, and stores the
    // pieces from position 0 on.
    static void SeparateStringsIntoArray(const CString& text, CStringArray& array);
    // Replaces the first occurrence of `from` (found ignoring case).
    static bool ReplaceOneString(CString& text, const CString& from, const CString& to);

    // --- accessors ---
    CRegistryManager* RegObj() const { return m_pRegistry.get(); }
    const CString& DocTypeFilePath() const { return m_sDocTypeFilePath; }
    void DocTypeFilePath(const CString& path) { m_sDocTypeFilePath = path; }
    HINSTANCE AnimationLibrary() const { return m_hAnimationLibrary; }
    HINSTANCE BitmapLibrary() const { return m_hBitmapLibrary; }
    int DisableCount() const { return m_nDisableCount; }
    OVBackgroundFader& Fader() { return m_Fader; }

    static CString m_sLastLanguagePrefix;
    static CStringArray m_asUnTranslatedDays;
    static CStringArray m_asUnTranslatedMonths;
    static CStringArray m_asUnTranslatedMonthAbbreviations;
    static CStringArray m_asTranslatedDays;
    static CStringArray m_asTranslatedMonths;
    static CStringArray m_asTranslatedMonthAbbreviations;

protected:
    afx_msg LRESULT OnPrinterMessage(WPARAM event, LPARAM);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    // The print server a derived window starts, and whether it runs.
    VServerInterface* m_pServerInterface = nullptr;
    bool m_bServerStarted = false;

private:
    OVBackgroundFader m_Fader;
    void LoadAnimationLibrary();
    // Shows the program started or handed over to as done: printer events
    // and the display back with this window.
    void ReturnFromProgram();

    HINSTANCE m_hBitmapLibrary = nullptr;
    HINSTANCE m_hAnimationLibrary = nullptr;
    std::unique_ptr<CRegistryManager> m_pRegistry;
    bool m_bSupplyChangeInProgress = false;
    bool m_bPrinting = false;
    bool m_bPeripheralPrinting = false;
    int m_nRememberedSleepTimeout = 0;
    int m_nDisableCount = 0;
    CString m_sDocTypeFilePath;
    DWORD m_CurrentObjectColor = 0;
};
