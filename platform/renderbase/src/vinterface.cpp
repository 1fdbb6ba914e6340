// VInterface: set-up, preferences, settings, helpers, document and files.
#include "renderbase/vinterface.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>

#include "hostlayer/ce_printer.h"
#include "hostlayer/cini_file.h"
#include "hostlayer/settings_file.h"
#include "platform/debug_output.h"
#include "renderbase/view_window.h"

namespace {

constexpr const char16_t* kPreferencesFile = u"OrviaPrefs.ini";
constexpr const char16_t* kPreferencesSection = u"Preferences";
constexpr const char16_t* kTextDefaultsSection = u"TextDefaults";
constexpr const char16_t* kBarcodeDefaultsSection = u"BarcodeDefaults";
constexpr const char16_t* kStoreFolder = u"\\Store";
constexpr const char16_t* kSavedViewKey = u"SavedView";
// Pasted objects land this far beside their originals (logical units).
constexpr int kPasteOffset = 100;

constexpr const char16_t* kDocumentSection = u"Document";
constexpr const char16_t* kPrintingSection = u"Printing";
constexpr const char16_t* kUnitKey = u"UnitOfMeasure";
constexpr int kUnitInches = 0, kUnitMillimetres = 1;

// The printing settings' flags, by their keys in the preferences file.
const struct {
    // Each row ties a file key to a getter and setter pair, so reading and writing walk the same
    // table and a new flag needs just one more row.
    const char16_t* key;
    int (PrintingSettings::*get)() const;
    void (PrintingSettings::*set)(int);
} kPrintingFlags[] = {
    {u"Overprint", &PrintingSettings::GetOverprint, &PrintingSettings::SetOverprint},
    {u"SupplySaver", &PrintingSettings::GetSupplySaver, &PrintingSettings::SetSupplySaver},
    {u"PrintLabelBoundary", &PrintingSettings::GetPrintLabelBoundary, &PrintingSettings::SetPrintLabelBoundary},
    {u"CutLabelBoundary", &PrintingSettings::GetCutLabelBoundary, &PrintingSettings::SetCutLabelBoundary},
};
// The index here is also the index into xyCutCalibration_, so the order of the two keys must stay
// as it is.
const char16_t* const kXYCutKeys[2] = {u"XYCutAlongX", u"XYCutAlongY"};

// Callers pass a zero-based index plus one, so the first print option is stored under
// PrintOption1.
CString NumberedKey(const char16_t* stem, int number) {
    CString key;
    key.Format(u"%s%d", stem, number);
    return key;
}

// The whole-number preferences, by their keys in the preferences file.
const std::pair<const char16_t*, int PreferenceOrvia::*> kPreferenceInts[] = {
    {u"EditFlag", &PreferenceOrvia::editFlag},       {u"CreateOpen", &PreferenceOrvia::createOpen},
    {u"SnapToGrid", &PreferenceOrvia::snapToGrid},   {u"GridSize", &PreferenceOrvia::gridSize},
    {u"SelectAll", &PreferenceOrvia::selectAllFlag}, {u"HandleWindows", &PreferenceOrvia::handleWindowFlag},
    {u"AfterNumber1", &PreferenceOrvia::afterNumber1}, {u"AfterNumber2", &PreferenceOrvia::afterNumber2},
    {kSavedViewKey, &PreferenceOrvia::savedView},
};

// A backslash is added only when the folder is not empty and does not already end in either kind
// of slash; an empty folder therefore gives the bare name, not a path from the root.
CString JoinPath(const CString& folder, const CString& name) {
    CString path = folder;
    if (!path.IsEmpty() && path.Right(1) != CString(u"\\") && path.Right(1) != CString(u"/")) path += u"\\";
    path += name;
    return path;
}

}  // namespace

// The printer facts must be taken before the label is fitted, because FitLabelToSupply reads
// printer_ and divides by its dpi.
VInterface::VInterface(CWinApp* app, VPrintInterface* printInterface, void* reserved)
    : app_(app), printInterface_(printInterface) {
    TakePrinterFacts(renderbase::ReadPrinterFacts(GetCEPrinterObject()));
    FitLabelToSupply(document_.Current());
}

VInterface::~VInterface() = default;

// Callers run this before they alter the label: the undo step is recorded here, and a call made
// afterwards would record the label already changed. With undoable false the document is still
// marked modified and redrawn, but no step is recorded.
void VInterface::Changing(bool undoable) {
    if (undoable) document_.RecordUndo();
    document_.SetModified(true);
    RedrawView();
}

void VInterface::RedrawView() {
    // The model also works without a view, or with one whose window does not exist yet; the
    // request is then dropped.
    if (view_ && view_->GetSafeHwnd()) view_->Invalidate();
}

// --- set-up ---

void VInterface::SetMaxDrawObjectValues(double width, double height) {
    // Sizes arrive in inches and are kept in logical units, rounded to the nearest, so that
    // LimitToMaxSize can compare them with rectangles directly.
    maxObjectSize_ = CSize(int(std::lround(width * renderbase::kUnitsPerInch)),
                           int(std::lround(height * renderbase::kUnitsPerInch)));
}

void VInterface::LimitToMaxSize(CRect& rect) const {
    // A rectangle drawn from right to left has a negative width, which would pass the size tests
    // below; it is put in order first. The left and top edges then stay put, and an excess is cut
    // off at the right and bottom.
    rect.NormalizeRect();
    if (rect.Width() > maxObjectSize_.cx) rect.right = rect.left + maxObjectSize_.cx;
    if (rect.Height() > maxObjectSize_.cy) rect.bottom = rect.top + maxObjectSize_.cy;
}

BOOL VInterface::CreateNewPrinterObj(const CString& name) {
    // An existing printer object is kept and just read again, so repeated calls do not create
    // further ones.
    if (!GetCEPrinterObject()) CEPrinter::Create();
    TakePrinterFacts(renderbase::ReadPrinterFacts(GetCEPrinterObject()));
    return printer_.present;
}

// Keeps the label printing's resolution in step with printer_. Assigning printer_ directly would
// leave the two with different dpi values after a change of printer.
void VInterface::TakePrinterFacts(const renderbase::PrinterFacts& facts) {
    printer_ = facts;
    renderbase::SetLabelPrintDpi(facts.dpi);
}

CEPrinter* VInterface::GetPrinterObj() const { return GetCEPrinterObject(); }

void VInterface::SetupTemplateDirInfo() {
    templateDirInfo_.templateDir = JoinPath(CString(kStoreFolder), CString(u"Templates"));
    // The prompt is emptied first, so that a label without undefined objects does not keep the
    // prompt of the one before it.
    templateDirInfo_.firstPrompt = CString();
    if (VDrawObj* first = GetNextUndefinedObject()) templateDirInfo_.firstPrompt = first->Record().prompt;
}

// The names are compared as whole strings, and any other name, an empty one included, selects
// kAppTypeNone.
void VInterface::SetAppType(const CString& name) {
    if (name == CString(u"Custom")) appType_ = kAppTypeCustom;
    else if (name == CString(u"DUCTLABEL")) appType_ = kAppTypeDuctlabel;
    else appType_ = kAppTypeNone;
}

void VInterface::SetDocumentFileInfo(const CString& extension, const CString& filterExtension, const CString& filter) {
    documentExtension_ = extension;
}

void VInterface::SetTemplateFileInfo(const CString& extension, const CString& filterExtension) {
    templateDirInfo_.extension = extension;
}

DWORD VInterface::GetPrivateProfileString(const CString& section, const CString& key, const CString& defaultValue,
                                          CString& result, const CString& file) {
    CIniFile ini(file);
    ini.CurrentSection(section);
    // The return value is the length of what result holds, so it counts the default's characters
    // when the key is not found.
    if (!ini.GetStringValue(key, result)) result = defaultValue;
    return DWORD(result.GetLength());
}

void VInterface::RegisterClipboardFormats(UINT labelFormat, UINT objectFormat) {
    clipboardFormats_[0] = labelFormat;
    clipboardFormats_[1] = objectFormat;
}

void VInterface::InitializePreference() {
    CIniFile ini;
    // Without a readable preferences file everything keeps the values it was constructed with,
    // including the editor and printing defaults read at the end.
    if (!ini.LoadIniFile(JoinPath(CString(kStoreFolder), CString(kPreferencesFile)))) return;
    ini.CurrentSection(kPreferencesSection);
    PreferenceOrvia& p = preferences_;
    // The structured binding gives the key and a pointer to member, through which the number is
    // read straight into its field.
    for (auto [key, member] : kPreferenceInts) ini.GetIntValue(key, p.*member);
    float number = 0;
    // The value passes through a float of its own, and the preference changes only if the key was
    // found.
    if (ini.GetFloatValue(u"DefaultNumber", number)) p.defaultNumber = number;
    int folders = 0;
    if (ini.GetIntValue(u"FontFolders", folders)) {
        // The count is only as good as the folders listed under it: a count
        // past them (a damaged file) would have the editor loop for nothing.
        p.fontFolders.clear();
        // Folders are read until the count is reached or a numbered key is missing. With a count
        // of 5 but keys for 1 to 3, the loop stops at i = 3: three folders are kept, and i is also
        // the number the message reports as listed.
        CString folder;
        for (int i = 0; i < folders; ++i) {
            CString key;
            key.Format(u"FontFolder%d", i + 1);
            if (!ini.GetStringValue(key, folder)) {
                platform::DebugOutput("label model: " + app::ToUtf8(kPreferencesFile) + " counts " +
                                      std::to_string(folders) + " font folders but lists " + std::to_string(i) +
                                      "; the rest are not read\n");
                break;
            }
            p.fontFolders.push_back(folder);
        }
    }
    // The ini object remembers its current section, and both helpers switch it. A preference read
    // after these calls would have to select its own section again.
    ReadEditorDefaults(ini);
    ReadPrintingPreferences(ini);
}

// The preferences file is the person's as much as the program's: it is
// changed in place, as the settings files are, so that comments, sections
// and keys of their own stay and a damaged file is set aside, not lost.
BOOL VInterface::SaveOrviaSavedPreferences(const CString& folder) {
    // The lambda only sets values in the ini object it is handed; the result of UpdateSettingsFile
    // is what the caller gets back.
    return hostlayer::UpdateSettingsFile(JoinPath(folder, CString(kPreferencesFile)), [this](CIniFile& ini) {
        ini.CurrentSection(kPreferencesSection);
        const PreferenceOrvia& p = preferences_;
        for (auto [key, member] : kPreferenceInts) ini.SetIntValue(key, p.*member);
        ini.SetFloatValue(u"DefaultNumber", float(p.defaultNumber));
        // The count governs what is read back. When the list shrinks from three folders to two,
        // this code does not remove FontFolder3, but a count of 2 keeps InitializePreference from
        // reading it.
        ini.SetIntValue(u"FontFolders", int(p.fontFolders.size()));
        for (std::size_t i = 0; i < p.fontFolders.size(); ++i) {
            CString key;
            key.Format(u"FontFolder%d", int(i + 1));
            ini.SetStringValue(key, p.fontFolders[i]);
        }
        WriteEditorDefaults(ini);
        WritePrintingPreferences(ini);
    });
}

// Shares the file with SaveOrviaSavedPreferences but sets just the document and printing keys, so
// unsaved changes to the other preferences are not written along with them.
BOOL VInterface::SavePrintingPreferences(const CString& folder) {
    return hostlayer::UpdateSettingsFile(JoinPath(folder, CString(kPreferencesFile)),
                                         [this](CIniFile& ini) { WritePrintingPreferences(ini); });
}

// Only a unit of the label model's own is written: without one, the
// region's unit decides at each start.
void VInterface::WritePrintingPreferences(CIniFile& ini) const {
    // ReadPrintingPreferences marks a unit found in the file as the model's own, so once written
    // it is written again at later saves.
    if (documentSettings_.HasOwnUnit()) {
        ini.CurrentSection(kDocumentSection);
        ini.SetIntValue(kUnitKey, documentSettings_.GetUofM());
    }
    ini.CurrentSection(kPrintingSection);
    for (int i = 0; i < int(printOptions_.size()); ++i)
        ini.SetIntValue(NumberedKey(u"PrintOption", i + 1), printOptions_[std::size_t(i)]);
    // The inner parentheses are needed: .* binds less tightly than the call, so the getter must be
    // joined to its object before it is called.
    for (const auto& flag : kPrintingFlags) ini.SetIntValue(flag.key, (printingSettings_.*flag.get)());
    for (int i = 0; i < 2; ++i) ini.SetIntValue(kXYCutKeys[i], xyCutCalibration_[i]);
}

// Counterpart of WritePrintingPreferences: sections, keys and numbering must match on both sides,
// or a saved setting is not found at the next start.
void VInterface::ReadPrintingPreferences(CIniFile& ini) {
    ini.CurrentSection(kDocumentSection);
    int unit = -1;
    // Just the two known units are accepted. For another number, or no key at all, the unit stays
    // as it was and is not marked as the model's own.
    if (ini.GetIntValue(kUnitKey, unit) && (unit == kUnitInches || unit == kUnitMillimetres)) {
        // The unit is held in two places, the first document option and documentSettings_, and
        // both are set together, as SetDocumentOptions does as well.
        documentOptions_[0] = unit;
        documentSettings_.SetUofM(unit);
        documentSettings_.SetOwnUnit(true);
    }
    ini.CurrentSection(kPrintingSection);
    for (int i = 0; i < int(printOptions_.size()); ++i)
        ini.GetIntValue(NumberedKey(u"PrintOption", i + 1), printOptions_[std::size_t(i)]);
    for (const auto& flag : kPrintingFlags) {
        // Any number other than zero counts as on, and a flag without a key in the file is left as
        // it is.
        int on = 0;
        if (ini.GetIntValue(flag.key, on)) (printingSettings_.*flag.set)(on != 0);
    }
    for (int i = 0; i < 2; ++i) ini.GetIntValue(kXYCutKeys[i], xyCutCalibration_[i]);
}

// One number is kept for the saved view, so the second value comes back as 0.
void VInterface::GetSavedViewSetting(int& value, int& second) const {
    value = preferences_.savedView;
    second = 0;
}

BOOL VInterface::SetSavedViewSetting(int value) {
    // The value in memory changes before the file is written, so it holds for this run even when
    // the update of the file fails and FALSE is returned.
    preferences_.savedView = value;
    return hostlayer::UpdateSettingsFile(JoinPath(CString(kStoreFolder), CString(kPreferencesFile)),
                                         [value](CIniFile& ini) {
                                             ini.CurrentSection(kPreferencesSection);
                                             ini.SetIntValue(kSavedViewKey, value);
                                         });
}

// The defaults of new texts and barcodes travel with the preferences, so
// that a new start of the program creates objects as the user last set them.
void VInterface::WriteEditorDefaults(CIniFile& ini) const {
    // Every key written here is read by ReadEditorDefaults under the same section and name, so the
    // two methods have to be changed together.
    ini.CurrentSection(kTextDefaultsSection);
    ini.SetStringValue(u"FontName", GetDefaultFontName());
    ini.SetIntValue(u"Justification", defaultJustification_);
    ini.SetIntValue(u"PointSize", GetNewTextPointSize());
    ini.SetIntValue(u"CapsLock", defaultCapsLock_);
    ini.SetIntValue(u"Bold", defaultBold_ ? 1 : 0);
    // Element 6 is the text unit, the value by which GetFontScaleFactor and GetTextUnitOfMeasure
    // choose.
    ini.SetIntValue(u"TextUnits", textSizeSettings_[6]);

    ini.CurrentSection(kBarcodeDefaultsSection);
    const renderbase::BarcodeRecord& d = barcodeDefaults_;
    ini.SetIntValue(u"Symbology", d.symbologyId);
    ini.SetIntValue(u"XDimension", d.xDimension);
    ini.SetFloatValue(u"Ratio", d.ratio);
    ini.SetFloatValue(u"BarHeight", d.barHeight);
    ini.SetIntValue(u"HumanReadable", d.humanReadableType);
    ini.SetIntValue(u"CheckChar", d.checkChar);
    ini.SetIntValue(u"HRCheckChar", d.hrCheckChar);
    ini.SetIntValue(u"HRStartStop", d.hrStartStop);
    ini.SetIntValue(u"OptionFlag", barcodeOptionFlag_);
}

// Values missing from the file keep the defaults they have.
void VInterface::ReadEditorDefaults(CIniFile& ini) {
    ini.CurrentSection(kTextDefaultsSection);
    CString font;
    // A key that is present but empty is treated like a missing one, so new texts are not left
    // without a font name.
    if (ini.GetStringValue(u"FontName", font) && !font.IsEmpty()) SetDefaultFontName(font);
    ini.GetIntValue(u"Justification", defaultJustification_);
    // Starts from the current size and hands on a new one only if it lies from 1 up to
    // kMostPointSize.
    int size = GetNewTextPointSize();
    if (ini.GetIntValue(u"PointSize", size) && size > 0 && size <= renderbase::kMostPointSize)
        SetNewTextPointSize(size);
    ini.GetIntValue(u"CapsLock", defaultCapsLock_);
    int bold = defaultBold_ ? 1 : 0;
    if (ini.GetIntValue(u"Bold", bold)) defaultBold_ = bold != 0;
    ini.GetIntValue(u"TextUnits", textSizeSettings_[6]);

    ini.CurrentSection(kBarcodeDefaultsSection);
    renderbase::BarcodeRecord& d = barcodeDefaults_;
    // New barcodes take these and label files keep them: a value outside
    // what the editor offers (densities of 10 to 80 mils) or what the label
    // file's reader takes keeps the default, so no label is saved that its
    // reader refuses.
    auto within = [&ini](const char16_t* key, auto& value, double least, double most) {
        // The number is read into a copy, and the setting itself is touched only after the range
        // check. An XDimension of 5 in the file thus leaves the default in place, while 10 and 80
        // are both accepted. A float that is not a number fails the comparisons and is dropped
        // too.
        std::remove_reference_t<decltype(value)> read = value;
        // The type of the setting picks the reader: float fields go through GetFloatValue, all
        // others through GetIntValue.
        bool found;
        if constexpr (std::is_same_v<decltype(read), float>)
            found = ini.GetFloatValue(key, read);
        else
            found = ini.GetIntValue(key, read);
        if (found && read >= least && read <= most) value = read;
    };
    ini.GetIntValue(u"Symbology", d.symbologyId);
    within(u"XDimension", d.xDimension, 10, 80);
    within(u"Ratio", d.ratio, 0, renderbase::kMostRatio);
    within(u"BarHeight", d.barHeight, renderbase::kLeastBarHeight, renderbase::kMostBarHeight);
    within(u"HumanReadable", d.humanReadableType, 0, renderbase::kMostHumanReadableType);
    within(u"CheckChar", d.checkChar, 0, renderbase::kMostCheckChar);
    ini.GetIntValue(u"HRCheckChar", d.hrCheckChar);
    ini.GetIntValue(u"HRStartStop", d.hrStartStop);
    ini.GetIntValue(u"OptionFlag", barcodeOptionFlag_);
}

void VInterface::GetDocumentOptions(int options[8]) const {
    // The array parameter is really a pointer, so the caller must provide room for as many values
    // as documentOptions_ holds.
    std::copy(documentOptions_.begin(), documentOptions_.end(), options);
}

void VInterface::SetDocumentOptions(const int options[8]) {
    std::copy(options, options + 8, documentOptions_.begin());
    // The first option is the unit of measure; without this line IsMetricScale would go on
    // answering by the former unit.
    documentSettings_.SetUofM(options[0]);
}

void VInterface::GetPrintOptions(int options[6]) const { std::copy(printOptions_.begin(), printOptions_.end(), options); }

void VInterface::SetPrintOptions(const int options[6]) { std::copy(options, options + 6, printOptions_.begin()); }

// --- helpers ---

double VInterface::CEatof(const CString& text) {
    // Collects the leading number and ends at the first character that cannot belong to it. A
    // comma is taken as a decimal point, so "12,5 mm" and "12.5" both give 12.5. Spaces are
    // skipped only before the number.
    std::string number;
    for (char16_t ch : text.Str()) {
        if (ch == u' ' && number.empty()) continue;
        if ((ch >= u'0' && ch <= u'9') || ch == u'-' || ch == u'+') number += char(ch);
        else if (ch == u'.' || ch == u',') number += '.';
        else break;
    }
    // Text that does not start with a number gives 0, and so does a lone sign, from which strtod
    // converts nothing.
    return number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
}

// The tolerance is an absolute difference and inclusive: values exactly that far apart still count
// as equal.
BOOL VInterface::AreEqual(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

void VInterface::CopyLogicalFont(const LOGFONT* source, LOGFONT* copy, int) {
    if (source && copy) *copy = *source;
}

void VInterface::TranslateDateString(CString& text) const {
    // With no callback set, the text stays as it was passed in.
    if (callbacks_.translateDate) callbacks_.translateDate(text);
}

// The ids here are the ones kept in barcode records. Those without a name give an empty string,
// which callers can test for.
CString VInterface::GetBarcodeSymbologyName(int symbologyId) const {
    switch (symbologyId) {
    case 1: return CString(u"UPC-A");
    case 3: return CString(u"EAN-13");
    case 5: return CString(u"Code 39");
    case 7: return CString(u"Interleaved 2 of 5");
    case 8: return CString(u"Code 128 Auto");
    case 16: return CString(u"PDF417");
    case 54: return CString(u"QR Code");
    default: return CString();
    }
}

int VInterface::GetBarcodeSymbologyId(const CString& name) const {
    // Searches the names of GetBarcodeSymbologyName, so a symbology added to that switch must be
    // added to this list as well, or its name is not found. An unknown or empty name gives 0,
    // which is not one of the listed ids.
    for (int id : {1, 3, 5, 7, 8, 16, 54})
        if (GetBarcodeSymbologyName(id) == name) return id;
    return 0;
}

// --- document and files ---

BOOL VInterface::CreateLabel(const CString& path, int open, int, int, int, int mode) {
    // An empty path means a new label: it takes its size and colours from the supply, has no path
    // name yet, and clears the result of any earlier file operation.
    if (path.IsEmpty()) {
        renderbase::Label label;
        FitLabelToSupply(label);
        document_.ReplaceCurrent(std::move(label));
        document_.SetPathName(CString());
        lastFileResult_ = {};
        return TRUE;
    }
    // The file is read into a label of its own, so the current label, its path and its objects
    // stay untouched if reading fails. The reason remains in lastFileResult_.
    std::optional<renderbase::Label> label = renderbase::ReadLabelFile(path, lastFileResult_);
    if (!label) {
        platform::DebugOutput("label model: " + lastFileResult_.message + "\n");
        return FALSE;
    }
    document_.ReplaceCurrent(std::move(*label));
    document_.SetPathName(path);
    // A picture whose file is gone opens as an empty frame.
    for (const auto& object : document_.Current().Objects()) {
        auto* picture = dynamic_cast<VDrawPicture*>(object.get());
        // A picture object with no file named has nothing to look for and is not reported.
        if (!picture || picture->Picture().file.IsEmpty()) continue;
        // With an error code passed in, exists returns false on a failure rather than throwing, so
        // a folder that cannot be read is reported as a missing picture and the label still opens.
        std::error_code error;
        if (!std::filesystem::exists(*renderbase::HostPathOf(picture->Picture().file), error))
            platform::DebugOutput("label model: the picture " + app::ToUtf8(picture->Picture().file.Str()) + " of object " +
                                  std::to_string(picture->GetId()) + " is missing; it shows as an empty frame\n");
    }
    return TRUE;
}

int VInterface::SaveToFile(const CString& path, const CString&, int) {
    // Closing comes before writing, so that whatever it changes in the label is part of the file.
    CloseSelected(0);
    lastFileResult_ = renderbase::WriteLabelFile(document_.Current(), path);
    // On failure the path name and the modified mark are left alone, so the document still counts
    // as unsaved under its former name.
    if (!lastFileResult_) {
        platform::DebugOutput("label model: " + lastFileResult_.message + "\n");
        return 0;
    }
    document_.SetPathName(path);
    document_.SetModified(false);
    // A job of several files (a marker of several labels) prints each label
    // as it was saved.
    if (labelMultiFile_) printItems_.push_back({.name = path});
    return 1;
}

CString VInterface::GetLabelName(int, POSITION label) const {
    const renderbase::Label* l = LabelAt(label);
    return l ? l->Record().name : CString();
}

void VInterface::DeleteAllLabelObjects() {
    // An empty label returns before Changing, which would otherwise record an undo step for
    // nothing and mark the document modified.
    if (document_.Current().Objects().empty()) return;
    Changing();
    // The selection holds plain pointers to objects the label owns, so it must be emptied before
    // Clear destroys them.
    document_.DeselectAll();
    document_.Current().Clear();
}

BOOL VInterface::EditUndo() {
    CloseSelected(0);
    // With nothing to undo the view is not redrawn and the caller gets FALSE.
    if (!document_.Undo()) return FALSE;
    RedrawView();
    return TRUE;
}

void VInterface::EditCut() {
    CloseSelected(0);
    document_.CutSelection();
    RedrawView();
}

BOOL VInterface::EditPaste() {
    CloseSelected(0);
    // A count of 0 means that nothing was pasted; the same offset is used across and along.
    if (document_.Paste(CSize(kPasteOffset, kPasteOffset)) == 0) return FALSE;
    RedrawView();
    return TRUE;
}

POSITION VInterface::SetTempLabel(const CString& file, int, void*, void*) {
    // Uses a result of its own, so that loading a temporary label does not overwrite what
    // lastFileResult_ says about the document's file.
    renderbase::FileResult result;
    std::optional<renderbase::Label> label = renderbase::ReadLabelFile(file, result);
    if (!label) {
        platform::DebugOutput("label model: " + result.message + "\n");
        return nullptr;
    }
    return document_.AddTempLabel(std::move(*label));
}

COLORREF VInterface::GetLabelRibbonColor(int, POSITION label) const {
    const renderbase::Label* l = LabelAt(label);
    return l ? l->Record().ribbonColour : 0;
}

COLORREF VInterface::GetLabelMediaColor(int, POSITION label) const {
    const renderbase::Label* l = LabelAt(label);
    // Without a label the answer is white, while the ribbon colour falls back to 0, which is
    // black.
    return l ? l->Record().labelColour : RGB(255, 255, 255);
}

int VInterface::MarkLabelTemplateObjects(int mark, POSITION label) {
    const renderbase::Label* l = LabelAt(label);
    if (!l) return 0;
    // Counts the label's undefined objects and changes none of them; an unknown label gives 0.
    int count = 0;
    for (const auto& object : l->Objects()) count += object->Record().undefined ? 1 : 0;
    return count;
}
