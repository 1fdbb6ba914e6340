/*
 * Holds the application's shared settings: folders, file names, theme, fonts and screen size, with
 * helpers for language, printer limits and registry strings. The single OVSettings is built on
 * first use, and its constructor runs in a fixed order because paths feed the font name and the
 * font name feeds the fonts. Language choices live in a separate SystemSettings object tied to the
 * current device root. The registry helpers come in two forms, one using the system registry calls
 * and one going through CRegistryManager with a named root.
 */
#include "ovcontrols/ov_settings.h"

#include <algorithm>
#include <memory>

#include "app/gdi_calls.h"
#include "app/registry.h"
#include "app/system_calls.h"
#include "file_status.h"
#include "hivekeeper/cregistry_manager.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/ce_resizer.h"
#include "hostlayer/clanguage_ini.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/system_settings.h"
#include "platform/device_root.h"

namespace {

// Counted in bytes because RegQueryValueEx measures its buffer that way; the array length is this
// divided by sizeof(TCHAR).
constexpr int kRegistryBufferBytes = 512;
constexpr LONG kNormalWeight = 0;
constexpr LONG kBoldWeight = 700;
// Replaces the 700 weight when the host reports that its fonts are already thick.
constexpr LONG kThickFontsBoldWeight = 400;
// The printer width code of the wide printer, which takes the larger text.
constexpr int kWidePrinterWidth = 4;

CString SystemPath(const char16_t* path) { return HostCore::SystemPathName(CString(path)); }

}  // namespace

// Built on the first call and not deleted, so the pointer stays valid until the process ends.
OVSettings* OrviaSettings() {
    static OVSettings* settings = new OVSettings();
    return settings;
}

OVSettings::OVSettings() {
    // The defaults must go in before the theme file is loaded, or they would overwrite what it
    // supplied.
    Theme.SetDefaults();
    MakeFolders();
    CThemeParamsIniFile(SystemPath(u"\\Boot\\Theme.ini")).LoadThemeParams(CString(u"FlatUI"), Theme);

    ScreenRect = CRect(CPoint(0, 0), CEResizer::AppResolution());
    // Needs LanguageListFile from MakeFolders, and must precede MakeFonts, which copies
    // ScreenFontName into every font it creates.
    InitScreenFontName();
    MakeFonts();

    // 2 x (-5 - border) - t, t being -0.45 of the label area's height,
    // truncated toward zero.
    const int areaShare = static_cast<int>(-0.45 * LabelAreaRect.Height());
    // With a label area 110 high, -49.5 truncates to -49; a border of 2 then gives 2 * -7 + 49 =
    // 35.
    HomePageInset = 2 * (-5 - Theme.HomePageBorderThickness) - areaShare;

    CURSORINFO cursor;
    PointerFlag = GetCursorInfo(&cursor) != FALSE;
}

// Builds each path from ones set earlier, so the order of the assignments matters. Some folders
// end in a backslash and others, such as StoreFolder and HardDiskFolder, do not; check which kind
// you have before appending a name.
void OVSettings::MakeFolders() {
    ExternalDrive = u"\\Hard Disk\\";
    ProgramFolder = HostCore::GetProgramDir();
    StoreFolder = SystemPath(u"\\Store");
    HardDiskFolder = u"\\Hard Disk";
    const CString cardHardDisk(u"\\Storage Card\\Hard Disk");
    // The storage card is used only when the usual folder is missing and the card's exists. If
    // neither exists, the usual path stays.
    if (!ovcontrols::IsFolder(HardDiskFolder) && ovcontrols::IsFolder(cardHardDisk)) HardDiskFolder = cardHardDisk;

    GraphicsFolder = ProgramFolder + u"Graphics\\";
    IsoGraphicsFolder = GraphicsFolder + IsoGraphicsName + u"\\";
    ApplicationFolder = ProgramFolder + u"Applications\\";
    StoredApplicationFolder = StoreFolder + u"\\Applications\\";
    QuickLabelTemplateFolder = ApplicationFolder + u"QuickLabel\\Templates\\";
    TemplateFilePattern = CString(u"*.") + TemplateExtension;
    DocumentFilePattern = CString(u"*.") + DocumentExtension;
    FactoryTestProgram = HardDiskFolder + u"\\Benchprobe.exe";
    DiagnosticsProgram = ProgramFolder + u"Selftest.exe";
    ManufacturingTestProgram = HardDiskFolder + u"\\Lineprobe.exe";
    ChainLauncher = ProgramFolder + u"\\Chainrun.exe";
    EmptyGraphicPath = GraphicsFolder + EmptyGraphicFileName;
    ExternalSavedFilesFolder = ExternalDrive + u"SavedFiles\\";

    // Without a store folder the user's files live beside the program.
    const bool store = ovcontrols::IsFolder(StoreFolder);
    // StoreFolder has no trailing backslash while ProgramFolder is joined as if it had one, hence
    // the different literals in the two branches.
    SavedFilesFolder = store ? StoreFolder + u"\\SavedFiles\\" : ProgramFolder + u"SavedFiles\\";
    ImportedFontsFolder = store ? StoreFolder + u"\\Imported Fonts" : ProgramFolder + u"Imported Fonts";
    ImportedGraphicsRoot = (store ? StoreFolder : ProgramFolder) + u"\\" + ImportedGraphicsName;

    DemoLabelsFolder = ProgramFolder + u"Demo Label Categories\\";
    AppFontsFolder = ProgramFolder + u"AppFonts";
    ImportedGraphicsFolder = ImportedGraphicsRoot + u"\\" + ImportedGraphicsName;
    ImportedLabelsFolder = SavedFilesFolder + ImportedLabelsName + u"\\";
    MyLabelsFolder = SavedFilesFolder + MyLabelsName + u"\\";
    ExternalMyLabelsFolder = ExternalSavedFilesFolder + MyLabelsName + u"\\";
    ExternalBootUpgradeFolder = ExternalDrive + u"BootUpgrade\\";
    // Unlike the saved files, the upgrade folders and the preferences file stay under StoreFolder
    // even when that folder does not exist.
    BootUpgradeFolder = StoreFolder + u"\\BootUpgrade";
    ExternalSafeUpgradeFolder = ExternalDrive + u"SafeUpgrade\\";
    SafeUpgradeFolder = StoreFolder + u"\\SafeUpgrade\\";
    AppUpgradeFolder = StoreFolder + u"\\AppUpgrade\\";
    ExternalAppUpgradeFolder = ExternalDrive + u"AppUpgrade\\";
    UpgradeMarker = SystemPath(u"\\boot\\upgrade.dat");
    UpgradeRenameMarker = SystemPath(u"\\boot\\upgrade.ren");
    StartUpFile = SavedFilesFolder + u"DKStartUp.ini";
    PreferencesFile = StoreFolder + u"\\OrviaPrefs.ini";
    UpgradeSettingsFile = SystemPath(u"\\Boot\\Upgrade.ini");
    RegistryBackupFile = SystemPath(u"\\Boot\\HiveRegistryBackup");
    UserRegistryBackupFile = SystemPath(u"\\Boot\\UserHiveRegistryBackup");
    VersionFile = SystemPath(u"\\Boot\\version.ini");
    LanguageListFile = ProgramFolder + u"languages.ini";
    RemoteLinkProgram = ProgramFolder + u"Wirebridge.exe";

    LastGraphicsFolder = GraphicsFolder;
    LastSavedFilesFolder = SavedFilesFolder;
}

// Turns a size in tenths of a point into pixels. An actual size of 120 gives 120 * 96 / 720 = 16,
// returned as -16; 110 gives 14.67, which MulDiv rounds to 15. The negative sign asks Windows to
// match the character height rather than the cell height.
LONG ovcontrols::FontHeight(int designSize) {
    constexpr int kScreenPixelsPerInch = 96;
    constexpr int kTenthsOfPointPerInch = 720;
    return -MulDiv(CEResizer::FontSizeToActual(designSize), kScreenPixelsPerInch, kTenthsOfPointPerInch);
}

// Creates the fonts from one face, varying size, weight and width. ScreenFontName must be set
// beforehand, since changing it later does not alter fonts already made. An actual size of 120
// gives the condensed font a width of 8.4, cut to 8.
void OVSettings::MakeFonts() {
    auto make = [this](CFont& font, int designSize, LONG weight, bool condensed = false) {
        LOGFONTW logical;
        const std::u16string& face = ScreenFontName.Str();
        // Copying at most LF_FACESIZE - 1 characters keeps a long face name from running past the
        // array and leaves the last place for the terminator.
        std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), logical.lfFaceName);
        logical.lfHeight = ovcontrols::FontHeight(designSize);
        // The condensed width counts from the design size in tenths of a
        // point, so it comes out in pixels a little below the face's own.
        logical.lfWidth = condensed ? static_cast<LONG>(CEResizer::FontSizeToActual(designSize) * 0.07) : 0;
        logical.lfWeight = weight;
        font.CreateFontIndirect(&logical);
    };
    make(MenuFont, 160, kNormalWeight);
    make(TitleFont, 160, kNormalWeight);
    make(PromptFont, 100, kNormalWeight);
    make(MediumFont, 120, kNormalWeight);
    make(AltMediumFont, 120, kNormalWeight);
    make(CondensedFont, 120, kNormalWeight, true);
    make(BigFont, 240, kNormalWeight);
    make(LargeFont, 480, kNormalWeight);
    ScaledLargeMargin = CEResizer::FontSizeToActual(LargeMargin);
    // One weight is chosen for all the bold fonts, so they change together when the host's fonts
    // are thick.
    const LONG bold = HostCore::FontsAreThick() ? kThickFontsBoldWeight : kBoldWeight;
    make(PanelFont, 120, bold);
    make(IMEFont, 120, bold);
    make(EditFont, 140, bold);
    make(HeaderFont, 110, bold);
    make(ButtonFont, 100, bold);
}

CString OVSettings::LanguagePrefix() { return GetSystemSettings()->GetLanguagePrefix(); }

void OVSettings::SetLanguage(const CString& prefix) { GetSystemSettings()->SetLanguagePrefix(prefix); }

// Creates the object on first use and again whenever the device root has changed. The old object
// is destroyed then, so callers should fetch the pointer each time rather than keep it.
SystemSettings* OVSettings::GetSystemSettings() {
    // One file per printer: a process keeps its device root, but a test
    // that moves to another root gets that root's file.
    static std::unique_ptr<SystemSettings> settings;
    static std::filesystem::path root;
    if (!settings || root != platform::DeviceRoot()) {
        root = platform::DeviceRoot();
        settings = std::make_unique<SystemSettings>(SettingsFile::SettingsPath(CString(u"SystemSettings.ini")));
    }
    return settings.get();
}

// Tahoma stays in force when the language is unknown or its section in the language list has no
// Screenfont entry.
void OVSettings::InitScreenFontName() {
    ScreenFontName = u"Tahoma";
    const CString language = GetUntranslatedLanguage();
    if (language.IsEmpty()) return;
    CLanguageIni languages;
    languages.LoadIniFile(LanguageListFile);
    languages.CurrentSection(language);
    const CString face = languages.GetStringValue(CString(u"Screenfont"));
    if (!face.IsEmpty()) ScreenFontName = face;
}

// Looks up the stored language prefix in the language list; the result serves as the section name
// in InitScreenFontName.
CString OVSettings::GetUntranslatedLanguage() {
    CLanguageIni languages;
    languages.LoadIniFile(LanguageListFile);
    return languages.UntranslatedLanguage(LanguagePrefix());
}

// With no printer object the monochrome patterns are used.
CString OVSettings::GraphicsFileWildcardPattern() const {
    CEPrinter* printer = GetCEPrinterObject();
    return printer && printer->PrinterIsFullColor() ? ColourPicturePatterns : MonochromePicturePatterns;
}

// The larger limit needs a printer that reports the wide code; a missing printer gets 600.
int OVSettings::MaxFontSize() const {
    CEPrinter* printer = GetCEPrinterObject();
    return printer && printer->GetPrinterWidth() == kWidePrinterWidth ? 1275 : 600;
}

// Opens an existing key and does not create one. Any failure to open is reported as
// ERROR_FILE_NOT_FOUND, whatever the real cause; after that the result is that of the write.
long OVSettings::SaveRegString(const CString& key, const CString& name, const CString& value) {
    HKEY opened = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_WRITE, &opened) != ERROR_SUCCESS) return ERROR_FILE_NOT_FOUND;
    // REG_SZ data is counted in bytes with its terminator: "abc" takes (3 + 1) * 2 = 8 bytes when
    // TCHAR is two bytes wide.
    const DWORD bytes = static_cast<DWORD>((value.GetLength() + 1) * sizeof(TCHAR));
    const LONG result =
        RegSetValueEx(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()), bytes);
    RegCloseKey(opened);
    // Changes are normally written to disk later; flushing forces them out before the function
    // returns.
    RegFlushKey(HKEY_LOCAL_MACHINE);
    return result;
}

// Works on the named root through a registry manager of its own, so the change must be saved
// before that object goes away. The return value is always 0.
long OVSettings::SaveRegString(const CString& root, const CString& key, const CString& name, const CString& value) {
    CRegistryManager registry(root);
    registry.SetMainKey(root);
    registry.SetRegistryString(key, name, value);
    registry.SaveRegistry();
    return 0;
}

// Returns the default when the key cannot be opened, the value is missing or is not REG_SZ, or the
// data exceeds the 512 bytes offered, since the query then fails instead of cutting the text.
CString OVSettings::GetRegString(const CString& key, const CString& name, const CString& defaultValue) {
    HKEY opened = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return defaultValue;
    // One character more than the buffer offered, so the text always ends.
    TCHAR buffer[kRegistryBufferBytes / sizeof(TCHAR) + 1] = {};
    DWORD size = kRegistryBufferBytes;
    DWORD type = REG_NONE;
    const LONG result = RegQueryValueEx(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(opened);
    if (result != ERROR_SUCCESS || type != REG_SZ) return defaultValue;
    return CString(buffer);
}

CString OVSettings::GetRegString(const CString& root, const CString& key, const CString& name,
                                 const CString& defaultValue) {
    CRegistryManager registry(root);
    registry.SetMainKey(root);
    return registry.GetRegistryString(key, name, defaultValue);
}
