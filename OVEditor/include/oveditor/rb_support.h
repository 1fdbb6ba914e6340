#pragma once
// RBSupport: questions and actions on the label of the running editor,
// for every editor module. Each works on the label model that the main
// window's label-view control holds (GetEditorVInterface) and does nothing,
// or answers the neutral value, when there is none.
//
//   if (RBSupport::TextIsSelected()) RBSupport::SetTextObjectToEditMode(true);
#include <vector>

#include "app/crect.h"
#include "app/csize.h"
#include "app/cstring.h"

class CImage;
class VDrawObj;
struct PreferenceOrvia;

class RBSupport {
public:
    virtual ~RBSupport() = default;

    // --- selection and objects ---
    // Exactly one object is selected and it is a text.
    static bool TextIsSelected();
    static bool TextIsOpenForEditing();
    static void SetTextObjectToEditMode(bool selectTool);
    static void CloseObject(int selectTool, int refresh);
    // The selected object when exactly one is selected, else null.
    static VDrawObj* GetSelectedObject();
    static bool ObjectIsHotShape();
    // The shape type of a picture file named after a shape ("Star.wmf"
    // gives 106); 0 for any other name.
    static unsigned GetHotShapeSelected(CString name);
    // The selection is turned by an angle that is not a multiple of `step`;
    // a divisor or step of 0 counts as not turned.
    static bool ObjectIsRotated(int step);
    static bool CanStretchObject(int type);
    static bool CanStretchObject();
    // Deselects everything without the control panel following.
    static void DeselectAllNoPanelSwitch();
    static void DeleteSelectedObjects(bool keepPanel);
    static bool LabelHasUndefinedObjects();
    static void ZoomToObject(VDrawObj* object, float margin);
    static void ZoomToObject(VDrawObj* object);
    static VDrawObj* ZoomToNextUndefinedObject();
    static void ZoomAll();
    // Where the label view stands: its zoom and its scroll position. Set
    // back, the zoom comes first: a scroll position is only reachable at
    // its own zoom.
    struct ViewPlace {
        double zoom = 1.0;
        CPoint scroll;
    };
    static ViewPlace GetViewPlace();
    static void SetViewPlace(const ViewPlace& place);
    // The union of every object's bounds; (0, 0, 0, 0) for an empty label.
    static CRect GetAllObjectBounds();
    static CRect GetObjectBoundingRectWithPen(VDrawObj* object);
    // The selected object's place on the screen (turned with it when it is
    // rotated), in application coordinates with `toApp`;
    // false unless exactly one object is selected.
    static bool GetSelectedObjectScreenRect(CRect* rect, bool toApp);
    // The places on the screen of the objects not selected, likewise.
    static std::vector<CRect> UnselectedObjectScreenRects(bool toApp);
    // The label view's window on the screen, in application coordinates.
    static CRect GetRenderbaseFrameRect();
    // A key press and release sent, or posted, to the label view.
    static void SendKeyStroke(int key);
    static void PostKeyStroke(int key);
    static bool SupplyIsDieCut();
    // Exactly one object is selected and its data source is a date and
    // time, or a serial sequence.
    static bool ObjectIsDateTime();
    static bool ObjectIsSequence();

    // --- text settings ---
    static CString GetCurrentFontName();
    // The selected text's font, or with nothing selected the defaults of
    // new texts.
    static void GetCurrentFontSettings(int& bold, int& italic, int& underline, int& size, CString& name);
    // The unit of text sizes: 0 whole points.
    static int GetCurrentTextUnits();
    static void SetCurrentTextUnits(int units);
    static void GetDefaultTextSettings(int& size, int& capsLock);
    // Brings the keyboard's Caps Lock into the state given and stores both.
    static void SetDefaultTextSettings(int size, int capsLock);
    static void InitializeDefaultTextSettings();
    // "12", or divided by the model's font scale with two decimals (units
    // 1) or one (other units).
    static CString FormatTextSize(int size);
    static bool TextIsLargerThanMinimumCutSize();
    // The selected cut object is larger than the printer can cut (in both
    // directions); any other object larger than the settings' minimum.
    static bool CutObjectIsLargerThanMinimumCutSize();
    // The one selected object is lower (and, unless `heightOnly`, narrower)
    // than the printable label area plus `tolerance` logical units.
    static bool ObjectIsSmallerThanMaximumSize(int tolerance, bool heightOnly);
    // Auto size (fit to frame) of the selected texts.
    static void SetTextAutoSize(bool on);
    // The selected text both fits its box and sizes itself.
    static bool GetSelectedTextAutosizeAndFitToBox();
    // A selected text that is not empty, not yet maximised and higher than
    // the printable area allows is marked maximised and its font made 2.5
    // times larger.
    static void MaximizeSelectedTextIfNeeded(bool unused);
    // Scales the selected text's font by `factor`, closing and reopening it
    // around the change; without `keepUndo` the change leaves no undo step.
    static void ScaleSelectedText(float factor, bool keepUndo);
    // In a label made from a template: the selected object's prompt and the
    // picture category it offers; true when either is given.
    static bool GetTemplateObjectPromptData(CString& prompt, CString& category);
    // The label model's preference record; null without a label model.
    static PreferenceOrvia* GetPreferencesOrvia();
    // The editor's preferences for the label model.
    static void SetDefaultOrviaPreferences();

    // --- label geometry ---
    // Frame widths scaled from the nominal 4-inch label to this one; the
    // label frame widths stop shrinking where the narrow one is one unit.
    static float NarrowFrameWidth();
    static float MediumFrameWidth();
    static float WideFrameWidth();
    static int NarrowLabelFrameWidth();
    static int MediumLabelFrameWidth();
    static int WideLabelFrameWidth();
    // How close two sizes must be to count as equal: 0.0254 in millimetre
    // labels, else 0.001.
    static float EqualTol();
    // The area objects may take, in thousandths of an inch, inset by the
    // settings' label margin: the label's own printable part as the label
    // lies on the view (a landscape label of fixed length with its length
    // across), or with `printerArea` (and for a fixed-length label) the
    // printer's, across the supply. Without `printerArea` a label's frame
    // takes its line and a dot clear of it off every side.
    static CRect GetPrintableLabelArea(bool printerArea);
    // The area objects are sized in: the printable area, on a label of
    // automatic length as long as the printer prints, the label's length
    // following what it holds.
    static CRect GetSizingArea();
    // The printer's printable area in inches: along the feed, then across
    // (exchanged for a portrait label).
    static void GetPrintableDimensions(float& first, float& second);
    // The printable size across the web, in inches.
    static float CalcCrossWebPageSize();

    // --- thumbnails and picture files ---
    // The square images that the picture selector, the file popups and the
    // import popup show, the names of the thumbnail files beside labels and
    // templates, the two placeholder pictures, and writing an image as a
    // bitmap file. The three makers have the form of the thumbnail grid's
    // maker:
    //
    //   grid.ThumbnailMaker(&RBSupport::GraphicsThumbnailMaker);

    // The path up to its last "." (all of it when there is none) + ".bmp".
    static CString MakeThumbnailName(const CString& path);
    // Entries of a folder (files and folders), "." and ".." not counted.
    static int GetFileCount(const CString& folder);
    // The category folder of imported pictures holds anything.
    static bool ImportedGraphicsExist();
    // The placeholder pictures, by file name in any folder and letter case:
    // the empty picture of a picture object, the empty sign header.
    static bool PictureIsEmptyGraphics(const CString& path);
    static bool PictureIsEmptySignHeader(const CString& path);
    // Draws a picture file through the label model onto white, fitted with
    // its aspect ratio kept and centred. An empty image is made first at
    // `size`, 16 bits per pixel. False without a label model or when the
    // picture cannot be read.
    static bool WMFToImage(const CString& path, bool option, CImage& image, const CSize& size);
    // A picture as a size x size thumbnail; a ".bmp" file that the label
    // model cannot draw is loaded as a plain bitmap and stretched.
    static bool GraphicsFileToThumbnail(const CString& path, CImage& image, int size, bool option);
    static bool GraphicsThumbnailMaker(const CString& path, int size, CImage* image);
    // A template's thumbnail is its thumbnail file.
    static bool TemplateThumbnailMaker(const CString& path, int size, CImage* image);
    // A label drawn from its file, always anew, fitted to the thumbnail.
    static bool LabelThumbnailMaker(const CString& path, int size, CImage* image);
    // Writes the image as an uncompressed bitmap file (16 bits per pixel in
    // the 5-5-5 layout; 24 and 32 bits as they are). False when any write
    // fails; then no file is left at `path` (an old one stays as it was).
    static bool SaveImageToBMPFile(CImage& image, const CString& path);

protected:
    static float ScaleNominalWidth(float width);
    static int ScaleNominalWidth(int width);
};
