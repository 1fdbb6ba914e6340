#pragma once
// VInterface: the label model as the editors call it. A facade over the
// document (renderbase::Document), its labels and objects, the printer facts
// and the label files; the members are grouped by family below. Lengths are
// integer thousandths of an inch ("logical"); every call runs on the UI
// thread.
//
//   VInterface model(app, printInterface, nullptr);
//   model.CreateNewPrinterObj(u"");
//   VDrawObj* text = model.CreateNewObject(117, CRect(0, 0, 2000, 400), model.GetNextFreeObjectId(), 1);
//   model.SaveToFile(u"\\Store\\Labels\\a.lbl", u"", 0);
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/crect.h"
#include "app/cstring.h"
#include "app/forward.h"
#include "app/gdi_calls.h"
#include "app/win_types.h"
#include "renderbase/document.h"
#include "renderbase/draw_objects.h"
#include "renderbase/label_file.h"
#include "renderbase/label_printing.h"
#include "renderbase/object_placement.h"
#include "renderbase/pipe_markers.h"
#include "renderbase/print_job.h"
#include "renderbase/printer_facts.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/records.h"
#include "renderbase/view_callbacks.h"
#include "renderbase/view_geometry.h"

class CEPrinter;
class CIniFile;
namespace renderbase {
class LabelView;
}
namespace platform::gdi {
class Bitmap;
}
class VPrintInterface;

// Application types (SetAppType's names).
constexpr int kAppTypeNone = 0;
constexpr int kAppTypeCustom = 3;
constexpr int kAppTypeDuctlabel = 6;

class VInterface {
public:
    VInterface(CWinApp* app, VPrintInterface* printInterface, void* reserved = nullptr);
    virtual ~VInterface();
    VInterface(const VInterface&) = delete;
    VInterface& operator=(const VInterface&) = delete;

    // The model behind the facade (the view, printing and tests work on it).
    renderbase::Document& Doc() { return document_; }
    const renderbase::Document& Doc() const { return document_; }
    VPrintInterface* GetVPrintInterface() const { return printInterface_; }

    // ===================================================================
    // Set-up, language, preferences, settings objects (rbcore)
    // ===================================================================
    void SetCanResizeFreeformTextObjects(bool can) { canResizeFreeformText_ = can; }
    bool GetCanResizeFreeformTextObjects() const { return canResizeFreeformText_; }
    void SetCanStretchFreeformTextObjects(bool can) { canStretchFreeformText_ = can; }
    bool GetCanStretchFreeformTextObjects() const { return canStretchFreeformText_; }
    // Largest object size, inches (new and resized objects are held to it).
    void SetMaxDrawObjectValues(double width, double height);
    // The program's printer object (CEPrinter), created when there is none;
    // the facts are read from it at once. The name is passed through.
    BOOL CreateNewPrinterObj(const CString& name);
    CEPrinter* GetPrinterObj() const;
    void SetupTemplateDirInfo();
    VTemplateDirInfo& GetTemplateDirInfo() { return templateDirInfo_; }
    void SetLanguage(const CString& name) { language_ = name; }
    CString GetLanguage() const { return language_; }
    // "Custom" -> 3, "DUCTLABEL" -> 6, anything else -> 0.
    void SetAppType(const CString& name);
    int GetAppType() const { return appType_; }
    void SetApplicationDirectory(const CString& path) { applicationDirectory_ = path; }
    CString GetApplicationDirectory() const { return applicationDirectory_; }
    void SetDocTypePath(const CString& path) { docTypePath_ = path; }
    CString GetDocTypePath() const { return docTypePath_; }
    void SetDocumentFileInfo(const CString& extension, const CString& filterExtension, const CString& filter);
    CString GetDocumentExtension() const { return documentExtension_; }
    void SetTemplateFileInfo(const CString& extension, const CString& filterExtension);
    CString GetTemplateExtension() const { return templateDirInfo_.extension; }
    // Reads an ini value (file: device path); the length of the result.
    DWORD GetPrivateProfileString(const CString& section, const CString& key, const CString& defaultValue,
                                  CString& result, const CString& file);
    // String ids of the two clipboard format names (kept; the clipboard is
    // the model's own).
    void RegisterClipboardFormats(UINT labelFormat, UINT objectFormat);

    void SetRegistryKeyName(const CString& key) { registryKey_ = key; }
    CString GetRegistryKeyName() const { return registryKey_; }
    // Reads the preferences from "OrviaPrefs.ini" in the store folder when
    // it exists; otherwise keeps the defaults. Beside the editor's
    // preferences the file keeps the unit the person chose (see
    // DocumentSettings), the print options, the printing settings and the
    // XY-cut calibration, so that all of them outlast a restart.
    void InitializePreference();
    PreferenceOrvia* GetPreferencesOrvia() { return &preferences_; }
    // Writes the preferences into "OrviaPrefs.ini" in the folder given
    // (device path), in place (hostlayer::UpdateSettingsFile): the file's
    // other lines stay, and nothing is written when nothing changed. TRUE
    // on success.
    BOOL SaveOrviaSavedPreferences(const CString& folder);
    // Writes only the printing part (print options, printing settings,
    // XY-cut calibration, the own unit) into "OrviaPrefs.ini" in the folder
    // given, keeping the rest of the file as another program left it.
    BOOL SavePrintingPreferences(const CString& folder);
    // The saved view setting of the preferences. A set is written to the
    // preferences file at once (only its own key), so the next start finds
    // what the last program left. The second output is always 0.
    void GetSavedViewSetting(int& value, int& second) const;
    BOOL SetSavedViewSetting(int value);
    DocumentSettings* GetDocumentSettings() { return &documentSettings_; }
    ObjectSettings* GetObjectSettings() { return &objectSettings_; }
    PrintingSettings* GetPrintingSettings() { return &printingSettings_; }
    DuctlabelSettings* GetDuctlabelSettings() { return &ductlabelSettings_; }
    void SetCallbackParam(void* param) { callbackParam_ = param; }
    void* GetCallbackParam() const { return callbackParam_; }
    // Eight integers; the first is the unit of measure (0 inches, 1 mm).
    void GetDocumentOptions(int options[8]) const;
    void SetDocumentOptions(const int options[8]);
    // Six integers; the third is the cut mode (0, 1, 2), the sixth mirror.
    void GetPrintOptions(int options[6]) const;
    void SetPrintOptions(const int options[6]);

    // Helpers.
    // The number at the start of a text, '.' or ',' as decimal point; 0 when none.
    static double CEatof(const CString& text);
    static BOOL AreEqual(double a, double b, double tolerance);
    static void CopyLogicalFont(const LOGFONT* source, LOGFONT* copy, int unused = 0);
    // Text sizes are kept in points; this many of them make one of the text
    // unit of the text defaults (points, inches or millimetres), in which
    // sizes are shown and typed.
    double GetFontScaleFactor() const;
    CString GetBarcodeSymbologyName(int symbologyId) const;
    // The id of a symbology by its name; 0 for a name the model does not know.
    int GetBarcodeSymbologyId(const CString& name) const;
    // Names of days and months in the user interface's language, through
    // the translate-date callback; unchanged without one.
    void TranslateDateString(CString& text) const;

    // ===================================================================
    // Document and files (rbcore)
    // ===================================================================
    renderbase::Document* GetDocument() { return &document_; }
    BOOL IsDocumentModified() const { return document_.IsModified(); }
    void SetModifiedFlag(int modified) { document_.SetModified(modified != 0); }
    // Opens a label file (path), or starts an empty label fitted to the
    // supply (empty path). On failure the current label stays and
    // GetLastFileError says why.
    BOOL CreateLabel(const CString& path, int open = 1, int a = 0, int b = 0, int c = 0, int mode = 0);
    // Non-zero on success.
    int SaveToFile(const CString& path, const CString& unused = CString(), int flags = 0);
    const renderbase::FileResult& GetLastFileError() const { return lastFileResult_; }
    void SetDocumentPathName(const CString& path) { document_.SetPathName(path); }
    CString GetDocumentPathName() const { return document_.PathName(); }
    void SetTitle(const CString& title) { document_.SetTitle(title); }
    CString GetTitle() const { return document_.Title(); }
    CString GetLabelName(int index, POSITION label) const;
    void DeleteAllLabelObjects();
    // The drawing tool (100 = select) and the grid.
    void StartDrawObject(int tool) { tool_ = tool; }
    int GetDrawTool() const { return tool_; }
    void SetGridVisible(int visible) { gridVisible_ = visible != 0; }
    BOOL GetGridVisible() const { return gridVisible_; }
    void UndoReset() { document_.UndoReset(); }
    void RemoveLastUndo() { document_.RemoveLastUndo(); }
    BOOL CanDoEditUndoOnSelected() const { return document_.CanUndo(); }
    BOOL EditUndo();
    void EditCopy() { document_.CopySelection(); }
    void EditCut();
    BOOL CanEditPaste() const { return document_.CanPaste(); }
    // Pastes beside the originals (offset by a tenth of an inch).
    BOOL EditPaste();
    // Opens a second label (thumbnails, supply checks); null on failure.
    POSITION SetTempLabel(const CString& file, int mode = 4, void* a = nullptr, void* b = nullptr);
    POSITION GetTempLabel() const { return document_.LatestTempLabel(); }
    BOOL DeleteTempLabel(POSITION label) { return document_.DeleteTempLabel(label); }
    COLORREF GetLabelRibbonColor(int index, POSITION label) const;
    COLORREF GetLabelMediaColor(int index, POSITION label) const;
    // Marks the label's template prompts (undefined objects) to be asked for;
    // the number of them.
    int MarkLabelTemplateObjects(int mark, POSITION label);

    // ===================================================================
    // Label geometry and page, units (rbcore)
    // ===================================================================
    // Width (cx) and length (cy) of the label, logical units.
    BOOL GetLabelSize(int index, CSize& size, int a = 0, int b = 0, POSITION label = nullptr, int flag = 0) const;
    // Width (cx) and length (cy) the current label prints at, logical units:
    // an unlimited label is as long as its content, while GetLabelSize keeps
    // the set length that new objects are placed within.
    CSize GetPrintedLabelSize() const;
    int GetUnitsPerInch() const { return renderbase::kUnitsPerInch; }
    // Length, width and page width in inches, the label-data word, the
    // continuous and fixed-length flags.
    BOOL GetLabelData(float& length, float& width, float& pageWidth, DWORD& dataWord, int& continuous,
                      int& fixedLength, int index = 0, POSITION label = nullptr) const;
    // The length includes the printer's two margins along it (what the
    // label options show), which the label does not; a fixed length limits
    // the label's length (zero leaves that as it is).
    BOOL SetLabelData(float length, float width, float pageWidth, DWORD dataWord, int fixedLength = 1, int a = 0,
                      int b = 0, POSITION label = nullptr);
    BOOL GetLabelPageSize(int index, long& width, long& length, POSITION label) const;
    BOOL IsLabelPrinterPortrait(int index = 0, POSITION label = nullptr) const;
    void SetLabelOrientation(BOOL portrait, int index = 0, POSITION label = nullptr);
    BOOL IsLabelPageSizeLimited(int index = 0, POSITION label = nullptr) const;
    void SetPageSizeUnlimited(int unlimited, POSITION label = nullptr);
    void SetLabelStandardSize(POSITION label, int standard);
    BOOL IsLabelStandardSize(POSITION label) const;
    // The label becomes the supply's printable page.
    void SetLabelToPageSize();
    // Scales the label and its objects by scale (1.0: only flags change).
    // `rotate` says which way the label fits the supply, as the printer
    // lies: equal to the printer's portrait state, it stays as it is; only
    // a different one turns it (width and length change places).
    void UpdateLabelSize(float width, float length, int rotate, int standard, int a, POSITION label, float scale);
    BOOL IsLabelDieCut() const;
    LabelBorder GetLabelBorderData(POSITION label = nullptr) const;
    void SetLabelBorderData(const LabelBorder& border, POSITION label = nullptr);
    void GetLabelOffset(int index, long& x, long& y, int a = 0, POSITION label = nullptr) const;
    void SetLabelOffsets(POSITION label, long x, long y);
    int GetLabelNumberOfRows(int index = 0, POSITION label = nullptr) const;
    int GetLabelNumberOfColumns(int index = 0, POSITION label = nullptr) const;
    void SetLabelRowsAndColumns(int rows, int columns, POSITION label = nullptr);
    // Units: logical lengths are thousandths of an inch; the scale only
    // changes what is shown.
    BOOL IsMetricScale() const;
    BOOL IsUSScale() const { return !IsMetricScale(); }
    // "pt" for text sizes.
    // The name of the text unit of the text defaults: "pts", "in" or "mm".
    CString GetTextUnitOfMeasure() const;
    // "in" or "mm".
    CString GetLinearUnitName() const;
    long InchToLog(double inches) const;
    double LogXToInch(long logical) const;
    double LogYToInch(long logical) const;
    // Logical points to the device's: the label view's client pixels
    // (zoom and scroll applied), or printer dots while there is no view;
    // in place.
    void LogToDevice(POINT* points, int count) const;

    // ===================================================================
    // Printer data, supply and colour (rbcore)
    // ===================================================================
    const renderbase::PrinterFacts& GetPrinterFacts() const { return printer_; }
    UINT GetPrinterDPI() const { return UINT(printer_.dpi); }
    void GetPrinterPrintableArea(long& widthDots, long& lengthDots) const;
    // The printer's serial number, as the printer reports its identity;
    // empty without a printer.
    CString GetSerialNumber() const;
    void GetPrinterUnprintableArea(long& left, long& top, long& right, long& bottom) const;
    // Inches.
    void GetPrinterPageSize(float* width, float* length) const;
    // Margins in inches (left, top, right, bottom); printer and length as
    // the callers pass them.
    BOOL GetPrinterMargins(const CString& printer, float length, float& m1, float& m2, float& m3, float& m4,
                           int a = 1, int b = 1) const;
    CString GetPrinterNameInternal() const { return printer_.name; }
    // The length, in inches, that a label of unlimited length may reach.
    float GetPrinterUnlimitedSizeDefault(int a = 1) const { return float(printer_.maxLabelLength); }
    int GetPrinterDefaultTextDirection() const { return printer_.defaultTextDirection; }
    bool IsPrinterDefaultTextPortrait() const { return printer_.DefaultTextPortrait(); }
    BOOL GetPrinterIsPreprinted() const { return printer_.preprinted; }
    BOOL IsPrinterPortrait() const { return printerPortrait_; }
    void SetPrinterOrient(BOOL portrait) { printerPortrait_ = portrait != 0; }
    BOOL IsPrinterDieCut() const { return printer_.dieCut; }
    BOOL IsCutterPresent() const { return printer_.cutter; }
    // 0: the printer cannot cut objects out.
    int GetCutCapability() const { return printer_.xyCutter ? 1 : 0; }
    BOOL AreCutObjectsAllowed() const { return printer_.xyCutter; }
    BOOL IsColorSupported() const { return printer_.fullColour; }
    BOOL IsMonoRibbonInstalled() const { return !printer_.fullColour; }
    // Reads the facts again; TRUE when any of them changed. With 0 the
    // reading is only compared, not kept, so a later call with 1 still sees
    // the change (the supply change asks both ways, in that order).
    BOOL UpdatePrinterStatus(int reread = 1);
    // After a supply or orientation change: reads the facts again and, for a
    // standard-size label, fits the label to the supply (what 1 | 2 ask).
    void OnPrinterChange(int what, int redraw);
    void UpdateLabelToPrinter();
    // The mismatch bits kMismatch... of a label of widthDots x lengthDots.
    unsigned ComparePrinterDataToLabel(int widthDots, int lengthDots, COLORREF labelColour, int a, int index,
                                       POSITION label) const;
    BOOL GetInstalledMediaNarrowThanLabel() const { return mediaNarrowerThanLabel_; }
    void SetInstalledMediaNarrowThanLabel(BOOL narrower) { mediaNarrowerThanLabel_ = narrower != 0; }
    long GetPrinterRibbonRemaining() const { return printer_.ribbonRemaining; }
    long GetPrinterSupplyRemaining() const { return printer_.supplyRemaining; }
    long GetPrinterRibbonStarting() const { return printer_.ribbonStarting; }
    long GetPrinterSupplyStarting() const { return printer_.supplyStarting; }
    BOOL GetOverprint() const { return printingSettings_.GetOverprint(); }
    void SetOverprint(BOOL on) { printingSettings_.SetOverprint(on); }
    BOOL GetSupplySaver() const { return printingSettings_.GetSupplySaver(); }
    void SetSupplySaver(BOOL on) { printingSettings_.SetSupplySaver(on); }
    BOOL GetPrintLabelBoundary() const { return printingSettings_.GetPrintLabelBoundary(); }
    void SetPrintLabelBoundary(BOOL on) { printingSettings_.SetPrintLabelBoundary(on); }
    BOOL GetCutLabelBoundary() const { return printingSettings_.GetCutLabelBoundary(); }
    void SetCutLabelBoundary(BOOL on) { printingSettings_.SetCutLabelBoundary(on); }
    void GetXYCutCalibration(int pair[2]) const;
    void SetXYCutCalibration(const int pair[2]);

    // Colour.
    BOOL IsPrinterSpotColor(CString* name = nullptr) const;
    // The colour new objects get (and, with apply, the selection).
    void SetCurrentDrawingColor(COLORREF colour, int a = 0, int apply = 0);
    COLORREF GetCurrentDrawingColor() const { return drawingColour_; }
    void SetCurrentLabelColor(COLORREF colour);
    COLORREF GetPrinterLabelColor() const { return printer_.supplyColour; }
    CString GetPrinterLabelColorName() const { return printer_.supplyColourName; }
    // The ribbon's colour and the colour the printer prints objects in: the
    // ribbon's too (black for a black ribbon), never the supply's.
    void GetRibbonAndPrinterColors(COLORREF& ribbon, COLORREF& printer) const;
    // Every object of the label (and the label's ribbon colour) in colour.
    void SetLabelRibbonColorForAllObjects(int index, POSITION label, COLORREF colour, int undoable);
    // An object colour the installed ribbon cannot print.
    BOOL GetSpotAndProcessColorMismatch() const;
    // Cut objects on a printer that cannot cut.
    BOOL GetXYObjectMismatch() const;
    void UpdateAllCutObjectsToPrintObjects(int index, POSITION label);
    void SendColorInfoToPrinterDLL() {}
    // Remembers the ribbon colour, so a later change can be noticed.
    void PrepareForRibbonChangeComparison() { ribbonBeforeChange_ = printer_.ribbonColour; }
    int GetPrinterCurrentRibbonColorCount() const { return 1; }
    // The ribbon's colour count and the kind of printer: 0 monochrome, 1 a
    // spot colour, 2 colours blended from a paneled ribbon.
    void PrinterColorTypeInfo(int& ribbonColours, int& type) const {
        ribbonColours = GetPrinterCurrentRibbonColorCount();
        type = printer_.fullColour ? 2 : printer_.spotColour ? 1 : 0;
    }
    BOOL GetPrinterCurrentRibbonColorInfo(int index, COLORREF& colour, CString& name) const;

    // ===================================================================
    // Selection (rbcore)
    // ===================================================================
    int GetSelectionCount() const { return int(document_.SelectedIds().size()); }
    // The selected objects' ids, in the order they were selected.
    std::vector<int> GetSelectedObjectIds() const { return document_.SelectedIds(); }
    // -1 without a selection.
    int GetSelectedObjectType() const;
    // The first selected object (null without one).
    VDrawObj* GetSelectedObjects() const { return document_.FirstSelected(); }
    // The only selected object afterwards.
    void SetSelectByObject(VDrawObj* object, int a = 0);
    // add: keep the others selected.
    void Select(VDrawObj* object, int add = 1, int a = 0, int b = 1);
    void Deselect(VDrawObj* object, int a = 0, int b = 0);
    void DeselectAll();
    int GetObjectSelectOption(int index, VDrawObj* object) const;
    // Chooses the select tool (the callers pass 0 or 1 alike).
    void SetToolSelect(int) { tool_ = kToolSelect; }
    BOOL IsSelectedOpen() const;
    // Opens the one selected text object for editing (caret at the end).
    // A selected picture is opened by asking the picture-file callback for
    // its file: a file it accepts replaces the picture's, in place.
    BOOL OpenSelected();
    void CloseSelected(int a = 0);
    BOOL IsSelectedCutObject() const;
    BOOL IsSelectedGraphicEmpty() const;
    BOOL IsSelectedBarcodeEmpty() const;
    void DeleteSelection();
    // Deletes text objects without characters (all, or only unselected
    // ones); the number deleted.
    int DeleteEmptyTextObjects(int includeSelected);
    void InvalidateSelectedObject() {}

    // ===================================================================
    // Objects (rbcore)
    // ===================================================================
    // A new object of the type code with the id given (taken from
    // GetNextFreeObjectId when it is in use or 0), in the current drawing
    // colour; select = select it alone. Null for an unknown type.
    VDrawObj* CreateNewObject(int type, const CRect& rect, int id, int select = 1);
    // A picture (115) from a file; null when the path leaves the device root.
    // A picture that can be read keeps the box's top-left corner and height
    // and takes the width of its own aspect.
    VDrawPicture* CreateNewGraphic(CPoint topLeft, CPoint bottomRight, const CString& file, int type, int id,
                                   bool select = true, bool keepAspect = false);
    int GetNextFreeObjectId() { return document_.NextFreeObjectId(); }
    BOOL DeleteObject(int index, VDrawObj* object, int a = 0);
    VDrawObj* GetHeadObject() const;
    VDrawObj* GetNextObject(VDrawObj* object, int a = 0) const;
    VDrawObj* GetFirstLabelObject() const { return GetHeadObject(); }
    VDrawObj* GetObjectFromId(int id) const { return document_.Current().Find(id); }
    int GetObjectType(VDrawObj* object) const { return object ? object->GetType() : kNoObjectType; }
    int GetLabelObjectCount() const { return int(document_.Current().Objects().size()); }
    BOOL ObjIsUndefined(VDrawObj* object) const { return object && object->Record().undefined; }
    BOOL LabelHasUndefinedObjects() const;
    VDrawObj* GetNextUndefinedObject() const;
    VDrawObj* GetNextUndefinedTextObject() const;
    void SetObjectUndefined(VDrawObj* object, bool undefined, const CString& prompt = CString(),
                            const CString& promptCategory = CString());
    // The one selected object's template prompt and the picture category
    // it offers; FALSE (both emptied) without exactly one selected object.
    BOOL GetSelectedTemplatePrompt(CString& prompt, CString& category) const;
    CRect GetObjectBoundingRectWithPen(VDrawObj* object, int a = 0) const;
    CString GetLabelPictureFilenameFromObject(int index, VDrawObj* object, POSITION label) const;
    void SetObjectAutoSize(VDrawObj* object, int on);
    // Text objects.
    BOOL SetTextFromObject(VDrawObj* object, const CString& text, bool undoable = true);
    // A typed character at the caret of an open text, in the font chosen
    // at the caret or that of the character before it: replaces the
    // highlight; '\b' deletes before the caret and kDeleteForward after it
    // (or either the highlight).
    static constexpr WCHAR kDeleteForward = 0x7F;
    BOOL SendChar(VDrawObj* object, WCHAR ch);
    void HighlightAllText();
    void DrawEmptyTextBoundingBox(bool draw) { drawEmptyTextBox_ = draw; }
    bool GetDrawEmptyTextBoundingBox() const { return drawEmptyTextBox_; }
    BOOL SetLabelTextFontNameFromObjectID(int index, int id, const CString& face, POSITION label);

    // ===================================================================
    // Geometry and handles (rbcore)
    // ===================================================================
    // Scales the selection about each object's top-left corner.
    void ResizeSelectedObject(double factor);
    // The bounds with pen the one selected object would have after
    // ResizeSelectedObject(factor), the object left as it is; empty unless
    // exactly one object is selected.
    CRect SelectedObjectRectResizedBy(double factor);
    // Makes the selected barcode's symbol, turned as the barcode is, fit a
    // room of that size (logical units): too long bars shorten (a matrix
    // symbol's modules shrink) and, when `narrower`, too many modules
    // across take the next narrower density down to the narrowest. False
    // when it still does not fit, or nothing but one barcode with a symbol
    // is selected.
    BOOL FitSelectedBarcodeInto(CSize room, bool narrower = true);
    void MoveSelectedObject(CSize offset, int a = 0);
    // Rotates the selection to the angle given (0, 90, 180, 270 degrees).
    void RotateSelectedObject(int degrees);
    // value / divisor = the first selected object's rotation in degrees; -1
    // without a selection.
    int GetSelectedRotationData(int& value, int& divisor, int a = 0) const;
    double DocToUserRotation(double rotation, int a = 0) const { return rotation; }
    // Moves one edge of the selection's objects (handles, arrow keys):
    // edge 0 left, 1 top, 2 right, 3 bottom; held to the object limits.
    void StretchSelectedObject(int edge, long amount);
    // The one selected object's box and further properties (FALSE without
    // exactly one selected object); the write places the box (held to the
    // object limits) and applies the properties that can change.
    BOOL GetSelectedObjectPlacement(ObjectPlacement& placement) const;
    BOOL SetSelectedObjectPlacement(const ObjectPlacement& placement);
    void SetCanResizeSelectedObjects(int on) { handles_.canResize = on != 0; }
    void SetCanStretchSelectedObjects(int on) { handles_.canStretch = on != 0; }
    void SetCanMoveSelectedObjects(int on) { handles_.canMove = on != 0; }
    void SetCreateHiliteBorderHandle(int on) { handles_.hiliteBorder = on != 0; }
    void SetCreateHiliteBorderHandleOnly(int on) { handles_.hiliteBorderOnly = on != 0; }
    void RecreateHandlesOfSelectedObjects() { pendingHandles_ = handles_; }
    void ApplyHandleChanges() { appliedHandles_ = pendingHandles_; }
    BOOL GetPreventHandleCreation() const { return preventHandleCreation_; }
    void SetPreventHandleCreation(BOOL prevent) { preventHandleCreation_ = prevent != 0; }
    // What the view's handles may do now.
    struct HandleFlags {
        bool canResize = false;
        bool canStretch = false;
        bool canMove = true;
        bool hiliteBorder = true;
        bool hiliteBorderOnly = true;
    };
    const HandleFlags& GetHandleFlags() const { return appliedHandles_; }

    // ===================================================================
    // Text settings of the model (rbcore)
    // ===================================================================
    VInterfaceTextProperties* GetVInterfaceTextProperties() { return &textProperties_; }
    VInterfaceObjectProperties* GetVInterfaceObjectProperties() { return &objectProperties_; }
    // Six values: frame type (fit to box), justification, two kept, auto
    // size or fit to frame, vertical; of the first selected text. A change
    // of the vertical value turns the text's box about its centre.
    BOOL GetTextFrameSettings(int& frameType, int& justification, int& third, int& fourth, int& fit,
                              int& vertical) const;
    BOOL SetTextFrameSettings(int frameType, int justification, int third, int fourth, int fit, int vertical,
                              int undoable);
    int GetNewTextPointSize() const { return objectSettings_.GetDefaultTextPointSize(); }
    void SetNewTextPointSize(int size) { objectSettings_.SetDefaultTextPointSize(size); }
    // The seven text-size settings; the last is the unit of text sizes and
    // their precision (0 whole points, 1 two decimals, else one).
    void GetTextSizeSettings(int values[7]) const { std::copy(textSizeSettings_, textSizeSettings_ + 7, values); }
    void SetTextSizeSettings(const int values[7]) { std::copy(values, values + 7, textSizeSettings_); }
    // The two text defaults the editor keeps: the size of new texts and
    // whether the keyboard's Caps Lock is on for them.
    void GetDefaultTextSettings(int& size, int& capsLock) const {
        size = GetNewTextPointSize();
        capsLock = defaultCapsLock_;
    }
    void SetDefaultTextSettings(int size, int capsLock) {
        SetNewTextPointSize(size);
        defaultCapsLock_ = capsLock;
    }
    // Whether new texts start bold.
    BOOL GetDefaultTextBold() const { return defaultBold_; }
    void SetDefaultTextBold(BOOL bold) { defaultBold_ = bold != 0; }
    // The style new texts take (with the default face and the new-text
    // size): bold is the default bold above.
    int GetCurrentTextBold() const { return defaultBold_ ? 1 : 0; }
    int GetCurrentTextItalic() const { return currentItalic_ ? 1 : 0; }
    int GetCurrentTextUnderline() const { return currentUnderline_ ? 1 : 0; }
    void SetCurrentTextBold(int on) { defaultBold_ = on != 0; }
    void SetCurrentTextItalic(int on) { currentItalic_ = on != 0; }
    void SetCurrentTextUnderline(int on) { currentUnderline_ = on != 0; }
    void SetDefaultJustification(int alignment) { defaultJustification_ = alignment; }
    int GetDefaultJustification() const { return defaultJustification_; }
    CString GetDefaultFontName() const { return objectSettings_.GetDefaultFontName(); }
    void SetDefaultFontName(const CString& face) { objectSettings_.SetDefaultFontName(face); }
    int GetSelectedTextAutoSize() const;
    void SetSelectedTextAutoSize(int on);
    // Narrows the selected text's font until its lines fit `size` across
    // (logical units; 0: the object's width), not below minPercent of its
    // size; TRUE when they fit.
    BOOL CondenseTextWidthToFitRect(int a, int b, int size, int minPercent);
    // The cut outline file of a font face (any letter case): non-zero and
    // the file's name when the face has one, else 0 and an empty name.
    int GetCutVectorFileName(CString& file, const CString& face, int a) const;

    // ===================================================================
    // Data sources of the selected object: the stored settings (rbcore)
    // ===================================================================
    BOOL GetDataSourceKind(int& kind) const;
    BOOL SetDataSourceKind(int kind);
    BOOL GetSerialData(CString& start, int& labels, int& changeBy, int& endType, CString& before,
                       CString& after) const;
    // 0 when refused (no selection, or a start that is not a sequence).
    // `sample` is the caller's preview of the sequence; the object then
    // shows its first label's text, composed here from the sequence, as it
    // shows the current date on taking a date/time format: the screen reads
    // as the first printed label.
    BOOL SetSerialData(const CString& start, int labels, int changeBy, int endType, const CString& before,
                       const CString& after, const CString& sample);
    BOOL GetDateTimeFormat(CString& format, int& option) const;
    BOOL SetDateTimeFormat(const CString& format, int option);
    // The same under the names the text panel uses.
    BOOL GetSelectedDataSource(int& kind) const { return GetDataSourceKind(kind); }
    BOOL SetSelectedDataSource(int kind) { return SetDataSourceKind(kind); }
    BOOL GetSelectedSequence(CString& start, int& labels, int& changeBy, int& endType, CString& before,
                             CString& after) const {
        return GetSerialData(start, labels, changeBy, endType, before, after);
    }
    BOOL SetSelectedSequence(const CString& start, int labels, int changeBy, int endType, const CString& before,
                             const CString& after, const CString& sample) {
        return SetSerialData(start, labels, changeBy, endType, before, after, sample);
    }
    BOOL GetSelectedDateTime(CString& format, int& option) const { return GetDateTimeFormat(format, option); }
    BOOL SetSelectedDateTime(const CString& format, int option) { return SetDateTimeFormat(format, option); }

    // ===================================================================
    // Barcodes (rbcore)
    // ===================================================================
    // The selected barcode's settings, in the order the barcode record reads
    // them; FALSE without exactly one selected barcode.
    BOOL GetSelectedBarcodeSettings(CString& symbology, int& symbologyId, float& barHeight, int& xDimension,
                                    float& ratio, int& humanReadable, int& checkChar, int& hrCheckChar,
                                    int& hrStartStop, int& objectOption, int& autoSize, CString& text) const;
    BOOL SetSelectedBarcodeSettings(const CString& symbology, int xDimension, int humanReadable, float barHeight,
                                    float ratio, int checkChar, int hrCheckChar, int hrStartStop,
                                    int objectOption, const CString& text, int mode);
    // Barcode defaults of new barcodes (indices as the barcode record keeps them).
    void GetBarcodePreferences(int& xDimensionIndex, int& ratioIndex, int& symbologyId, int& humanReadable,
                               int& optionFlag, int& hrCheckChar, int& hrStartStop, int& checkChar,
                               float& barHeight) const;
    // True when a default changed.
    bool SetBarcodePreferences(int xDimensionIndex, int ratioIndex, int symbologyId, float barHeight,
                               int humanReadable, int optionFlag, int hrCheckChar, int hrStartStop, int checkChar);
    // 1 when every character of the text belongs to the symbology, given by
    // its id or its name.
    BOOL AreAllowableChars(const CString& text, int symbologyId, int a = 0) const;
    BOOL AreAllowableChars(const CString& text, const CString& symbology, int a = 0) const;
    // 0 when the symbology takes the text; else 24 for characters it does
    // not take, its length error for a length it does not take (29 UPC-A,
    // 30 EAN/JAN-13, 34 Interleaved 2-of-5, 73 Code 39 and Code 128, 76 QR
    // Code, 77 PDF417), or 37 when the barcode library cannot encode it.
    int CheckBarStringLength(const CString& text, int symbologyId) const;

    // ===================================================================
    // Shapes and frames (rbcore)
    // ===================================================================
    // The first selected object's record. Any object has its box (values 1
    // to 4), print and cut flags; a shape its own values besides, a text its
    // weeding as value 24. The write applies to a shape what the record
    // holds, to another object only the print and cut flags and a text's
    // weeding (its box follows its text). FALSE without a selection.
    BOOL GetShapeAttributes(ShapeAttributes& attributes, int a = 0, int b = 0) const;
    BOOL SetShapeAttributes(const ShapeAttributes& attributes, int a = 0, int b = 0);
    int GetSelectedPenWidth() const;
    void SetPenWidth(int width);
    int GetDrawObjectBorderType() const;
    void SetDrawObjectBorderType(int type);

    // ===================================================================
    // View, drawing and callbacks (rbview)
    // ===================================================================
    // Makes the label view, a child window of `frame` at (left, top, right,
    // bottom) in the frame's client coordinates; shown when `visible`.
    BOOL SetupView(int left, int top, int right, int bottom, CWnd* frame, bool visible);
    // The label view's window (null before SetupView).
    CWnd* GetParentWnd() const;
    renderbase::LabelView* GetView() const { return view_.get(); }
    // Gives the keyboard focus back to the label view (nothing without one).
    void ResetFocus();
    // Redraws the view (the arguments as the editors pass them).
    void RefreshView(int a = 0, int b = 0);
    // Draws what is pending at once (a drag's trail, for example).
    void RemoveArtifactsInView();
    // The view follows the label's size.
    void AdjustScrollSizes();
    // The size the view lays out, in label units: the current label's as
    // the view shows it, or, while a print preview composed with the view
    // hidden stands in its place, the largest composed page's, so that the
    // preview zooms and scrolls over the page it shows.
    renderbase::ViewedSize GetViewedSize() const;
    CPoint GetScrollPosition() const;
    void SetScrollPosition(int x, int y, int redraw = 1);
    // How far a scroll by (dx, dy) view pixels would really move.
    CSize GetScrollActualAmounts(int dx, int dy, int a = 0) const;
    // The room (view pixels in from each edge) that the program's controls
    // take over the view while the label can scroll further that way; the
    // label and a preview's page are drawn clear of it.
    void SetViewEdgeRoom(const CRect& room);
    // The part of the view the label is drawn in now (view pixels).
    CRect GetViewClearRect() const;
    double GetViewZoomFactor() const;
    void SetViewZoomFactor(double factor, int redraw = 1);
    // The zoom at which the whole label shows; margin 1 leaves a little
    // room round it.
    double CalcLabelZoomFactorToFitWindow(int a = 0, int b = 0, int c = 0, int margin = 1) const;
    // Zooms so that `rect` (label units) fills `fill` of the view, centred.
    void ZoomLabelToFitRect(const CRect& rect, double fill, int a = 1, int b = 0, int c = 0);
    void ZoomLabelToFitWindow(double fill, int a = 0, int b = 0);
    // The part of the label the view shows, label units.
    CRect GetViewableRect() const;
    // The view has no rulers; these keep the callers' calls harmless.
    void CreateRulers(int a = 0, int b = 0, int c = 0) {}
    void ShowRulers(int show) {}
    void UpdateRulers(int update) {}
    // A thumbnail: the label fitted into `rect` of the context, with a
    // frame and a shadow when asked (colours 0x00BBGGRR).
    BOOL DrawTempLabel(POSITION label, CDC* dc, const CRect& rect, int frame = 1, COLORREF frameColour = 0xC0C0C0,
                       int shadow = 1, COLORREF shadowColour = 0xAAAAAA, int a = 0);
    // A picture file (device path) kept for drawing; `previous` (when
    // given) is let go first. The picture's size in pixels goes to
    // `natural`. Null when it cannot be read.
    POSITION SetTempBitmap(const CString& path, POSITION previous, CSize* natural, int cx, int cy,
                           bool keepAspect);
    // Draws a kept picture into `rect`; a null handle draws the latest.
    BOOL DrawTempPicture(POSITION picture, CDC* dc, const CRect& rect);
    void DeleteTempBitmap();
    // The slots the programs fill.
    renderbase::ViewCallbacks& Callbacks() { return callbacks_; }

private:
    struct TempPicture {
        std::shared_ptr<platform::gdi::Bitmap> bitmap;
        bool keepAspect = false;
    };
    std::unique_ptr<renderbase::LabelView> view_;
    renderbase::ViewCallbacks callbacks_;
    std::vector<std::unique_ptr<TempPicture>> tempPictures_;

public:

    // ===================================================================
    // Printing, data-source texts and pipe markers (rbprint)
    // ===================================================================
    // Data sequences: serial values as renderbase/data_sources.h counts them.
    BOOL CreateDataSequence() { return TRUE; }  // nothing to set up: the queries need no state
    BOOL IsDataSequenceAlphaNumeric(const CString& text) const;
    BOOL IsDataSequenceAlpha(const CString& text) const;
    BOOL IsDataSequenceUpper(const CString& text) const;
    BOOL IsDataSequenceLower(const CString& text) const;
    BOOL IsDataSequenceDigit(const CString& text) const;
    CString GetDataSequenceEndValue(const CString& start, int count, int step) const;
    CString ChangeDataSequenceBy(const CString& value, int step) const;
    int GetDataSequenceNumItems(int start, int end, int step) const;
    int GetDataSequenceNumItems(const CString& start, const CString& end, int step) const;
    // The serial text of label `label` (from 0).
    CString GetSequenceTextForLabel(int label, const CString& start, int labels, int changeBy, int endType,
                                    const CString& before, const CString& after) const;
    // The printer clock's time in the format.
    CString GetDateTimeText(const CString& format) const;

    // The print list: labels by file name or "*CurrentLabel*", label
    // numbers first..last (from 1), each printed `copies` times in a row,
    // and the print mode, kept as given.
    void InitPrintData();
    void AddPrintData(const CString& name, int copies, int first, int last, int mode);
    // The print list as it stands, in the order added.
    const std::vector<renderbase::PrintItem>& GetPrintData() const { return printItems_; }
    // Items named by file print the saved files (the current label is not
    // saved first). With multi-file on, every label saved is added to the
    // print list; it stays on until the next job.
    void SetLabelMultiFile(int on) { labelMultiFile_ = on != 0; }
    // Where StartPrint composes the print list.
    static constexpr int kPrintForPreview = 1;
    static constexpr int kPrintToPrinter = 3;
    // Composes the print list: to the printer (kPrintToPrinter), or for the
    // preview (kPrintForPreview, or preview 1). Returns when composed: TRUE
    // when every label reached the printer or the job was cancelled, FALSE
    // when it failed (GetLastPrintReport says why). The job always ends.
    // Each page holds rows x columns copies of its label side by side.
    BOOL StartPrint(int destination, int preview, int rows, int columns);
    const renderbase::PrintJobReport& GetLastPrintReport() const { return lastPrint_; }
    // Labels to be prompted for at print time; the largest serial count;
    // whether the current label has objects to cut or to print.
    int CountLabelPromptAtPrintItems(int a = 0, POSITION label = nullptr) const;
    int RetrieveLabelMaxNumItems(int a = 0, POSITION label = nullptr) const;
    BOOL DoesLabelHaveCutObjects(int a = 0, POSITION label = nullptr) const;
    BOOL DoesLabelHavePrintObjects(int a = 0, POSITION label = nullptr) const;
    // Enables the program's main window (disabled while a job is composed).
    void EnableMainWindow(bool enable);

    // Preview: the pages the last preview composed (page 1 is the first
    // label of the list), each drawn as printed but turned as its label is
    // seen, where and as large as the view shows the label: the preview
    // takes the view's place, on the view's ground, and zooms and scrolls
    // with it. A pixel is as dark as the ink that covers it, so a page at a
    // smaller scale than its dots shows them blended, not thickened. Without
    // a view the page fits the context's clip.
    void UpdateSizesForPreview();
    int GetPrintPreviewPageCount() const { return static_cast<int>(previewPages_.size()); }
    const renderbase::MonoRaster* GetPrintPreviewRaster(int page) const;
    BOOL DrawPrintPreviewPage(CDC* dc, int page) const;

    // The print flag word (1 while a test label prints) and the creation
    // mode, as the programs set them.
    int m_nPrintFlag = 0;
    int m_nCreationMode = 0;

    // Pipe markers (README.md, "Pipe markers"): the marker kind (0 Standard,
    // 1 Rollform, 2 Symbol or Arrow tape), its tape and colours, and the
    // builders, which replace the objects of the label at `label` (null:
    // the current one) by the marker's. Standard and Rollform answer 2 when
    // the content does not fit and the data-too-long callback chose to edit
    // it (the label is left as it was), else 1.
    void SetDuctlabelType(int type) { ductlabelType_ = type; }
    int GetDuctlabelType() const { return ductlabelType_; }
    void SetDuctlabelInfo(const CString& tapeWidthText, double tapeWidth, double markerLength, double textHeight,
                          const CString& normName, const CString& infoText, const CString& backgroundName,
                          COLORREF background, const CString& textColourName, COLORREF textColour, int normValue,
                          int otherNorm);
    const renderbase::MarkerInfo& GetDuctlabelInfo() const { return markerInfo_; }
    int CreateStandardDuctlabel(POSITION label, const CString& legend, const CString& comment,
                                const CStringList& graphics, const CString& clpComment, int arrowDirection,
                                int arrowBefore, int arrowAfter, int clpMode);
    int CreateRollformDuctlabel(POSITION label, const CString& legend, const CString& comment,
                                const CStringList& graphics);
    int CreateRollformDuctlabel(POSITION label, const CString& legend, const CString& comment,
                                const CString& clpComment, const CStringList& graphics, int clpMode);
    // Arrows (kind 0) or the first picture (kind 1) along the tape.
    int CreateSymbolsDuctlabel(POSITION label, const CStringList& graphics, int kind, int clpMode);
    int CreateSymbolsDuctlabel(POSITION label, const CString& symbolFile, double scale, int kind, int clpMode);
    // The cut-out of markers: 0 none, 1 around the arrows, 2 around the
    // label. The query gives the current label's position and the mode.
    POSITION GetDuctlabelCutOut(const CString& a, const CString& b, int& unused, int& mode) const;
    void SetDuctlabelCutOut(const CString& a, const CString& b, int mode, int value);
    // Asked when a marker's content is longer than the marker: the answer
    // in `result`, 1 edit the data, 2 lengthen the marker.
    int (*m_pDataTooLongCallback)(int& result) = nullptr;
    // While the callback asks: the length in inches the marker's content
    // needs (the marker's own is the info's).
    double GetDuctlabelNeededLength() const { return markerNeeded_; }
    // What a pipe-marker program answers for its label model (each may stay
    // null): a common dialog text by id (the text in and out), a picture's
    // text from the program's picture texts (section, key, result), the font
    // a face name stands for among the program's fonts (a marker's legend
    // takes that face when found), and a yes-or-no query.
    int (*m_pCommonDialogStringCallback)(CString* text, unsigned id) = nullptr;
    int (*m_pPictureTextCallback)(const CString& section, const CString& key, CString* result) = nullptr;
    int (*m_pFontByNameCallback)(LOGFONTW& font, BOOL& found, const CString& face) = nullptr;
    int (*m_pYesNoCallback)() = nullptr;

    // A text of the model's in the editor's language (resource callback),
    // or `fallback` when the editor has none for `id`.
    CString ModelText(unsigned id, const char16_t* fallback) const;

private:
    renderbase::RasterGeometry PrintGeometry() const;
    // Before a job goes to the printer: a barcode larger than its label
    // refuses the job with a message; otherwise the user agrees to print
    // without the pictures whose files are missing, to cut objects below
    // the cutter's least size and to print a label of another colour than
    // the one-colour ribbon's. False when the job is not to go.
    bool ConfirmPrint(const std::vector<renderbase::Label>& labels);
    // Whether the picture would print as a blank though it names a picture.
    bool PictureMissing(const VDrawPicture& picture) const;
    // The labels of one print list item, or nullopt when its file cannot
    // be read.
    std::optional<renderbase::Label> PrintItemLabel(const renderbase::PrintItem& item) const;

    // Replaces the label's objects by the marker's; 1.
    int BuildMarker(POSITION label, const renderbase::MarkerLayout& layout);
    // Lays a legend marker out, asking the data-too-long callback when it
    // does not fit: 2 when the data is to be edited, else the built marker.
    int BuildLegendMarker(POSITION label, const renderbase::MarkerContent& content);
    // The face of marker legends: the program's font for the label's
    // default face, when it has one.
    CString LegendFace() const;

    int ductlabelType_ = 0;
    renderbase::MarkerInfo markerInfo_;
    int markerCutOut_ = 0;
    double markerNeeded_ = 0;
    std::vector<renderbase::PrintItem> printItems_;
    bool labelMultiFile_ = false;
    struct PreviewPage {
        renderbase::MonoRaster raster;  // as printed
        int dpi = 0;
        bool landscape = false;  // turned a quarter clockwise from how it is seen
    };
    std::vector<PreviewPage> previewPages_;
    bool previewInView_ = false;  // the preview was composed while the view was hidden
    renderbase::PrintJobReport lastPrint_;

public:
    // The label model's own steps, which the fitting (fitting/label_fitting.h)
    // takes too.
    //
    // Every change of the current label goes through here: an undo step
    // (when undoable), the modified flag.
    void Changing(bool undoable = true);
    // The view shows the label as it becomes, whoever changes it: its
    // objects, which of them are selected and which text is open.
    void RedrawView();
    // A barcode's box is its symbol as the printer prints it, from the
    // box's top left corner: what the view shows, what selection handles
    // take and what an automatic length measures.
    void FitBarcodeBox(VDrawBarCode& barcode) const;
    // Sizing a barcode sizes its symbol: the bars' height, or the module of
    // a symbol that is all modules; one that would outgrow the largest
    // object stays as it was. False for a barcode without a symbol (no
    // data yet): its box is sized as any other.
    bool ResizeBarcode(VDrawBarCode& barcode, double factor) const;
    // One object of the selection sized by the factor, as
    // ResizeSelectedObject sizes each.
    void ResizeObject(VDrawObj& object, double factor);
    // What FitSelectedBarcodeInto does, to any barcode and without an undo
    // step.
    bool FitBarcodeInto(VDrawBarCode& barcode, CSize room, bool narrower) const;
    // Whether the barcode's symbol, turned as the barcode is, can lie whole
    // on the label as it lies: with its bars shortened as the fitting does,
    // at its density, no wider than the label across and, on a label of
    // fixed length, no longer than it. One that cannot prints cut.
    bool SymbolFitsLabel(const VDrawBarCode& barcode, const renderbase::Label& label) const;

protected:
    friend class VInterfaceTextProperties;
    friend class VInterfaceObjectProperties;

private:
    static constexpr int kToolSelect = 100;

    renderbase::Label* LabelAt(POSITION label) const { return document_.LabelAt(label); }
    void FitLabelToSupply(renderbase::Label& label) const;
    // The printer's facts as read now become the model's.
    void TakePrinterFacts(const renderbase::PrinterFacts& facts);
    static void ShowSourceText(VDrawObj& object, const CString& text);
    // The text and barcode defaults in the preferences file.
    void WriteEditorDefaults(CIniFile& ini) const;
    void ReadEditorDefaults(CIniFile& ini);
    void WritePrintingPreferences(CIniFile& ini) const;
    void ReadPrintingPreferences(CIniFile& ini);
    // Opening a picture: its file from the picture-file callback.
    BOOL AskPictureFile(VDrawPicture& picture);
    void LimitToMaxSize(CRect& rect) const;
    template <class T>
    void SetLabelValue(renderbase::Label& label, T& field, const T& value);

    CWinApp* app_ = nullptr;
    VPrintInterface* printInterface_ = nullptr;
    renderbase::Document document_;
    renderbase::PrinterFacts printer_;
    renderbase::FileResult lastFileResult_;
    VInterfaceTextProperties textProperties_{*this};
    VInterfaceObjectProperties objectProperties_{*this};

    bool canResizeFreeformText_ = false;
    bool canStretchFreeformText_ = false;
    CSize maxObjectSize_{120000, 120000};
    VTemplateDirInfo templateDirInfo_;
    CString language_;
    int appType_ = kAppTypeNone;
    CString applicationDirectory_;
    CString docTypePath_;
    CString documentExtension_ = CString(u"lbl");
    CString registryKey_;
    UINT clipboardFormats_[2] = {};
    PreferenceOrvia preferences_;
    DocumentSettings documentSettings_;
    ObjectSettings objectSettings_;
    PrintingSettings printingSettings_;
    DuctlabelSettings ductlabelSettings_;
    void* callbackParam_ = nullptr;
    std::array<int, 8> documentOptions_{};
    std::array<int, 6> printOptions_{};
    int tool_ = kToolSelect;
    bool gridVisible_ = false;
    bool printerPortrait_ = true;
    bool mediaNarrowerThanLabel_ = false;
    int xyCutCalibration_[2] = {};
    COLORREF drawingColour_ = 0;
    COLORREF ribbonBeforeChange_ = 0;
    bool drawEmptyTextBox_ = false;
    int textSizeSettings_[7] = {};
    int defaultCapsLock_ = 0;
    bool defaultBold_ = false;
    bool currentItalic_ = false;
    bool currentUnderline_ = false;
    int defaultJustification_ = kAlignLeft;
    bool preventHandleCreation_ = false;
    HandleFlags handles_;
    HandleFlags pendingHandles_;
    HandleFlags appliedHandles_;
    renderbase::BarcodeRecord barcodeDefaults_;
    int barcodeOptionFlag_ = 0;
};
