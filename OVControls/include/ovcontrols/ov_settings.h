#pragma once
// OVSettings: the one record per process of the user interface's look and
// fixed places: the theme, thirteen fonts scaled from the 800 x 480 design
// screen, layout rectangles and control sizes, the folders and files of the
// system, tuning values of the editor tools, and the state the editor
// libraries share while they print. Every module reaches it through
// OrviaSettings(), which makes it on first use; it is never destroyed.
//
// Its members are public and read (some written) directly by the other
// libraries. Folders are device paths.
//
//   const ThemeParams& theme = OrviaSettings()->Theme;
//   dc.SelectObject(&OrviaSettings()->ButtonFont);
#include <cstdint>

#include "app/cgdi_object.h"
#include "app/crect.h"
#include "app/csize.h"
#include "app/cstring.h"
#include "ovcontrols/theme.h"

class SystemSettings;

class OVSettings {
public:
    static constexpr int DefaultSleepTimeout = 0;
    static constexpr int NumAppsOnHomePage = 3;

    OVSettings();
    OVSettings(const OVSettings&) = delete;
    OVSettings& operator=(const OVSettings&) = delete;

    // The language prefix of the resource libraries ("EN_").
    CString LanguagePrefix();
    void SetLanguage(const CString& prefix);
    // The "SystemSettings.ini" of the printer, made on first use.
    static SystemSettings* GetSystemSettings();
    // "Tahoma", or the "Screenfont" of the language's section of the
    // language list.
    void InitScreenFontName();
    // The English name of the current language, from the language list.
    CString GetUntranslatedLanguage();
    CString GraphicsFileWildcardPattern() const;
    int MaxFontSize() const;

    // Registry strings under HKEY_LOCAL_MACHINE: the key alone, or a
    // registry manager's main key (root) and a key below it.
    static long SaveRegString(const CString& key, const CString& name, const CString& value);
    static long SaveRegString(const CString& root, const CString& key, const CString& name, const CString& value);
    static CString GetRegString(const CString& key, const CString& name, const CString& defaultValue);
    static CString GetRegString(const CString& root, const CString& key, const CString& name,
                                const CString& defaultValue);

    // The theme, read once from "\Boot\Theme.ini".
    ThemeParams Theme;

    // Picture and text defaults.
    CString EmptyGraphicFileName = u"replaceable graphic.wmf";
    CString EmptySignHeaderFileName = u"sa020.wmf";
    CString DefaultSignHeaderCategory = u"sign headers - English";

    int SmallMargin = 6;
    int LargeMargin = 8;
    int ScaledLargeMargin = 0;  // LargeMargin on the real screen
    int HomePageInset = 0;      // 99 - 2 x HomePageBorderThickness
    int GroupBoxCornerRadius = 16;
    int GroupBoxLineThickness = 1;
    int ListItemHeight = 36;
    int ListTextAlignment = 0;

    CString FixedFaceName = u"Arial";
    CString ScreenFontName = u"Tahoma";

    // Fonts in the screen font, made once.
    CFont MenuFont;       // 16 pt
    CFont TitleFont;      // 16 pt
    CFont MediumFont;     // 12 pt
    CFont CondensedFont;  // 12 pt, narrow
    CFont AltMediumFont;  // 12 pt
    CFont PromptFont;     // 10 pt
    CFont PanelFont;      // 12 pt bold
    CFont ButtonFont;     // 10 pt bold
    CFont HeaderFont;     // 11 pt bold
    CFont LargeFont;      // 48 pt
    CFont EditFont;       // 14 pt bold
    CFont BigFont;        // 24 pt

    // Layout on the design screen.
    CRect ScreenRect;
    CRect ControlContainerRect{195, 313, 792, 451};
    CRect ControlPanelRect{0, 0, 597, 138};
    CRect ToolPanelRect{8, 313, 190, 451};

    CSize SmallButtonSize{68, 32};
    CSize AltSmallButtonSize{68, 32};
    CSize ArrowButtonSize{43, 41};
    CSize NavigationButtonSize{75, 67};
    CSize WideButtonSize{300, 50};
    CSize LauncherButtonSize{122, 94};
    CSize AppButtonSize{122, 94};
    CSize DialogIconSize{37, 34};
    CSize DialogPictureSize{320, 240};
    int ColumnWidths[4] = {75, 50, 50, 50};
    int OrientationPictureWidth = 104;
    int OrientationPictureHeight = 104;
    int WidthPictureWidth = 104;
    int WidthPictureHeight = 74;
    CSize HandleReach{30, 30};
    double AnchorFraction = (2 * 30 - 0.5 * 24) / (2 * 30) * 0.9;
    CSize ScrollHitHalfSize{35, 35};

    CRect MenuBarRect{0, 0, 800, 55};
    CRect MenuBarCaptionRect{330, 9, 471, 48};
    CRect MenuBarRightButtonsRect{562, 12, 792, 55};
    CRect MenuBarLeftButtonsRect{8, 12, 238, 55};
    CRect MoreOptionsButtonRect{480, 80, 598, 130};
    CRect PreviousArrowRect{478, 73, 528, 121};
    CRect NextArrowRect{542, 73, 592, 121};
    CRect NavigationCaptionRect{477, 119, 594, 135};
    CRect ObjectButtonRect{481, 17, 595, 67};
    CRect StatusBarRect{0, 455, 800, 480};
    CRect MediaGaugeRect{40, 3, 115, 21};
    CRect RibbonGaugeRect{720, 3, 795, 21};
    CRect LabelAreaRect{8, 59, 790, 303};
    CSize ScrollToolSize{50, 50};
    CSize RotateToolSize{37, 37};
    CSize HandleToolSize{24, 24};

    // Folders and files.
    CString ExternalDrive;  // "\Hard Disk\"
    CString ProgramFolder;  // ends in "\"
    CString StoreFolder;
    CString HardDiskFolder;  // "\Hard Disk", else "\Storage Card\Hard Disk"
    CString GraphicsFolder;
    CString UpEntryText = u"-- Up";
    CString IsoGraphicsName = u"ISO Graphics";
    CString IsoGraphicsFolder;
    CString MonochromePicturePatterns = u"*.WMF,*.bmp";
    CString ColourPicturePatterns = u"*.WMF,*.bmp,*.jpg,*.jpeg,*.png";
    CString ApplicationFolder;
    CString StoredApplicationFolder;
    CString QuickLabelTemplateFolder;
    CString TemplateExtension = u"tpl";
    CString TemplateFilePattern;
    CString DocumentExtension = u"lbl";
    CString DocumentFilePattern;
    CString ImportableLabelPatterns = u"*.l5f,*.l360,*.lbl";
    CString FactoryTestProgram;
    CString DiagnosticsProgram;
    CString ManufacturingTestProgram;
    CString ChainLauncher;
    CString InstallerName = u"setup.exe";
    CString EmptyGraphicPath;
    CString ExternalSavedFilesFolder;
    CString SavedFilesFolder;
    CString DemoLabelsName = u"Demo Labels";
    CString DemoLabelsFolder;
    CString ImportedFontsFolder;
    CString AppFontsFolder;
    CString ImportedGraphicsName = u"Imported Graphics";
    CString ImportedGraphicsRoot;
    CString ImportedGraphicsFolder;
    CString ImportedLabelsName = u"Imported Labels";
    CString ImportedLabelsFolder;
    CString MyLabelsName = u"My Labels";
    CString MyLabelsFolder;
    CString ExternalMyLabelsFolder;
    CString ExternalBootUpgradeFolder;
    CString BootUpgradeFolder;
    CString ExternalSafeUpgradeFolder;
    CString SafeUpgradeFolder;
    CString AppUpgradeFolder;
    CString ExternalAppUpgradeFolder;
    CString UpgradeMarker;
    CString UpgradeRenameMarker;
    CString StartUpFile;
    CString PreferencesFile;
    CString UpgradeSettingsFile;
    CString RegistryBackupFile;
    CString UserRegistryBackupFile;
    CString VersionFile;
    CString LanguageListFile;
    CString RemoteLinkProgram;
    CString HotShapesCategory = u"Shapes";

    // Tuning values of the editor.
    float NarrowFrameWidth = 0.05f;
    float MediumFrameWidth = 0.1f;
    float WideFrameWidth = 0.2f;
    int NarrowLabelFrameWidth = 5;
    int MediumLabelFrameWidth = 10;
    int WideLabelFrameWidth = 20;
    float NominalLabelHeight = 4.0f;
    double GraphicResizeFactor = 0.9;
    double BarcodeReduceFactor = 0.94;
    double BarcodeEnlargeFactor = 1.0638297872340425;
    double NewTextAreaFraction = 0.25;
    bool LimitMaximizedText = true;
    int GraphicsThumbnailSize = 70;
    int GraphicsThumbnailSpacing = 4;
    int LabelThumbnailSize = 88;
    int LabelThumbnailSpacing = 12;
    int MinFontSize = 4;
    int MinExpandCondenseFontSize = 14;
    double ZoomStepFraction = 0.25;
    double ZoomLimitFactor = 4.0;
    int SmallestZoomRect = 10;
    int ScrollStep = 150;
    double LowSupplyFraction = 0.15;
    int m_nMaxCopies = 999;
    int AnimationInterval = 850;
    double m_dDensityRange = 0.3;
    int MaxPictureSize = 1048576;  // width x height in pixels
    int MinimumCutSize = 24;
    int LabelMargin = 0;
    bool m_bLButtonPreProcessing = false;
    bool TextShrink = true;
    bool ShowStatusLabel = true;
    // Whether the system's pointer query succeeded when the record was
    // made; handed back to the system when a started program ends.
    bool PointerFlag = false;

    CFont IMEFont;  // 12 pt bold
    bool CustomApplication = true;
    std::uint16_t MaxImportedFontGlyphs = 5000;
    CSize NetworkIconSize{39, 39};

    // Editor defaults and remembered choices.
    bool ZoomScrollToolsVisible = false;
    bool ShowRulers = true;
    int ObjectDefaultsIndex = 0;
    float LastObjectFrameWidth = 0.05f;
    float ObjectZoomMargin = 0.2f;
    int LastLabelFrameWidth = 0;
    bool ShowDateTimeExample = true;
    CString LastDateTimeFormat = u"MM/dd/yy' 'HH:mm";
    // The serial popup's values of its last OK, which the next serial
    // starts from; `Serial = {}` is what a fresh process starts from.
    struct SerialValues {
        CString Start = u"1";
        CString End;
        int LabelCount = 4;
        int ChangeBy = 1;
        int EndType = 1;
        CString TextBefore;
        CString TextAfter;
    };
    SerialValues Serial;
    bool ShowZoomScrollTools = false;
    bool NewLabelPortrait = false;
    bool NewLabelFixedLength = false;
    bool NewLabelCustomWidth = false;
    static constexpr float DefaultNewLabelLength = 100.0f;
    float NewLabelLength = DefaultNewLabelLength;  // inches
    float NewLabelWidth = 0.0f;                    // inches; 0: none set, new labels take the supply's
    // Whether Size & Orientation has set the size and orientation of new
    // labels (kept in "NewLabelSettings.ini"). Until then they take the
    // supply's, turned along the printer's text direction.
    bool NewLabelSizeSet() const { return NewLabelWidth > 0; }
    // Printer adjustments of the advanced print popup, applied when printing.
    float m_fHorzLabelOffset = 0.0f;
    float m_fVertLabelOffset = 0.0f;
    bool ScrolledUp = false;
    bool NavigationGuard = false;
    CString LastGraphicsFolder;
    CString LastGraphicsCategory;
    CString CurrentTemplateCategory;
    CString LastTemplateFolder;
    CString LastFontFolder;
    CString LastLabelCategory = u"My Labels";
    CString LastSavedFilesFolder;
    CString LastSearchText;
    CString RecentSpecialCharacters;

    // Supply values of the last supply change.
    float SupplyPageWidth = 0.0f;
    float SupplyLabelLength = 0.0f;
    bool SupplyPortrait = false;
    bool SupplyFixedLength = false;
    bool SupplyContinuous = false;
    bool MediaNarrowerThanLabel = false;
    bool APAC = true;

    // Shared state.
    bool LanguageFilter = true;
    int ListBoxStyle = 0;  // 0 standard, 1 radio buttons, 2 push buttons
    // Copied by every popup: true makes it disable and dim what lies beneath.
    bool DisablePopupBackground = true;
    bool m_bPrintInterrupted = false;
    std::int16_t m_nCurrentLabel = 0;
    std::int16_t m_nFirstLabel = 0;
    std::int16_t m_nLastLabel = 0;
    std::int16_t m_nPrintMode = 0;  // 3 with prompt-at-print items, else 1

private:
    void MakeFolders();
    void MakeFonts();
};

// The process's settings, made on first use and never destroyed.
OVSettings* OrviaSettings();

namespace ovcontrols {
// A logical font's height for a design size in tenths of a point: the size
// scaled with the screen (CEResizer::FontSizeToActual), as the character
// height in pixels of a 96-per-inch screen (negative, as LOGFONT has it).
LONG FontHeight(int designSize);
}  // namespace ovcontrols
