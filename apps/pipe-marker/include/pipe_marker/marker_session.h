#pragma once
// MarkerSession: what a pipe-marker program knows while it runs, apart from
// its windows: the style, the colour norm, the working record of each
// style, the labels of the marker with the one shown, and the flags of the
// wizard. It builds labels through the label model, stores the wizard's
// answers as labels of the marker, and saves, opens and prints markers.
// The program posts the wizard steps it answers and shows its messages;
// both reach it through the two hooks.
//
//   MarkerSession session(*model, res, Variant::kEuro);
//   session.postStep = [&](int step) { PostWizardStep(step, 0); };
//   session.standard.legend = u"Water";
//   session.StoreMarkerRecord();
//   session.CreateDuctlabel(nullptr);
#include <functional>
#include <optional>
#include <vector>

#include "app/cstring.h"
#include "app/cwait_cursor.h"
#include "app/forward.h"
#include "pipe_marker/marker_file.h"
#include "pipe_marker/marker_records.h"

class VInterface;
class VResInterface;

namespace pipemarker {

// Wizard steps the session posts.
enum WizardStep : int {
    kStepNone = 0,
    kStepStyle = 1,
    kStepDimensionsStandard = 2,
    kStepDimensionsRolltape = 3,
    kStepContents = 4,
    kStepLegend = 5,
    kStepGraphics = 6,
    kStepSymbolType = 7,
    kStepArrows = 8,
    kStepPreferences = 10,
    kStepCreate = 12,
    kStepEnd = 14,
    kStepOpenFile = 15,
    kStepExit = 16,
    kStepAfterCreation = 17,
    kStepNewMarker = 18,
    kStepClpComments = 19,
};

// Program strings the session shows.
constexpr UINT kNoMarkerText = 131;
constexpr UINT kInvalidFileText = 135;
constexpr UINT kTooManyGraphicsTitle = 104;
constexpr UINT kNoGraphicTitle = 105;
constexpr UINT kTooManyGraphicsText = 159;
constexpr UINT kSelectGraphicText = 160;
constexpr UINT kNumberSelectedText = 161;
constexpr UINT kNumberRequiredText = 162;
constexpr UINT kMaximumAllowedText = 163;
constexpr UINT kMarkerNotSavedText = 300;

// The label model's create operations answer this when the user chose to
// edit data that is too long.
constexpr int kEditTheData = 2;

class MarkerSession {
public:
    MarkerSession(VInterface& model, VResInterface* res, Variant variant);

    std::function<void(int step)> postStep;
    // The data-too-long question's page: its result (32778 edit the data).
    std::function<int()> askEditOrLengthen;
    // A message with a title, a text and a button set; its answer.
    std::function<int(const CString& title, const CString& text, int buttons)> showMessage;
    // Paints the program's main window now: the European program's builds
    // start from a window without the wizard page's remains.
    std::function<void()> repaint;

    // The label model's question when a marker's data is too long: 1 (edit
    // the data) or 2 (lengthen the marker) in `result`. While markers are
    // rebuilt without the user they are lengthened unasked. Returns 1.
    int AnswerDataTooLong(int& result);
    // The working records back to their first values.
    void ResetRecords();
    // The label of the working record of the style, into the label at
    // `label` (null: the current one); posts and returns the next step.
    int CreateDuctlabel(POSITION label);
    // The working record of the style becomes a label of the marker: a new
    // one, or the shown one while it is being edited.
    void StoreMarkerRecord();
    // The working record of the style takes the shown label's values again.
    void RestoreFromShownEntry();
    // Edit Label Data: the style and the records of the shown label, as it
    // was stored; false with no label shown.
    bool TakeShownEntryForEditing();
    // Builds a label of the marker as it was stored, not marked modified.
    void ShowMarkerLabel(const CClassList& entry, POSITION label);
    // An empty marker on an empty label of the supply's colour.
    void NewMarker();
    // Writes the marker file beside the label document; false (and a
    // message) when it cannot be written or there is no marker.
    bool SaveDuctlabelFile(const CString& labelPath);
    // Reads a marker file and shows its first label; a damaged or missing
    // file is reported and adds nothing.
    bool OpenSavedFile(const CString& markerPath);
    // The pictures chosen become the graphics of the style's record, in order.
    void CopyGraphicsSelection(const std::vector<CString>& files);
    // The pictures chosen on the graphics step: the next step.
    int StoreGraphicsSelection(const std::vector<CString>& files);
    // "You must select a graphic": a symbol was asked for and none chosen.
    void ShowNoGraphicMessage();
    // Sets the picture folder from a chosen picture; the picture's category.
    CString PictureCategoryFromPath(const CString& path);
    // Builds every label of the marker again and saves it as
    // "<folder>\file_NNN" in order; the paths, or nullopt when one cannot
    // be written (the files written so far are deleted). On a one-colour
    // ribbon the files carry each label as it prints: its legend and arrows
    // in the ribbon's ink on the bare tape. The last label stays shown in
    // its colours.
    std::optional<std::vector<CString>> WriteLabelFiles(const CString& folder);
    // Deletes the files of a folder; the folders in it stay.
    static void DeleteTempFiles(const CString& folder);

    // The label shown, or null with no marker.
    CClassList* CurrentEntry();
    // At most 4 pictures on a label, 6 in CLP mode.
    int GraphicsLimit() const { return clpMode ? 6 : 4; }

    VInterface& model;
    VResInterface* res;
    Variant variant;

    int standardSizeIndex = 0;
    int rollformSizeIndex = 0;
    int symbolSizeIndex = 0;
    bool rebuilding = false;
    // A marker file is being opened: like rebuilding, nothing is asked.
    bool opening = false;
    bool editAfterTooLong = false;
    CString savedNormName;
    int savedNormValue = 0;
    CString pictureFolder = CString(u"\\Graphics");
    bool openedFromCommandLine = false;
    bool replaceCurrentEntry = false;
    int currentEntryNumber = 1;
    MarkerList markers;
    int storedEntries = 0;
    CString normName;
    int normValue = 2;  // the duct-label program: the norm index
    int style = kStyleStandard;
    InfoHolderStandard standard;
    InfoHolderRoll roll;
    InfoHolderSymbolArrow symbolArrow;
    bool clpMode = false;

    // Shows a message through the hook (or the message box); its answer.
    int Message(const CString& title, const CString& text, int buttons);

private:
    void Post(int step);
    void StartEmptyLabel();
    // The norm and its colours into the record and the label model.
    template <class Record>
    void SetInfo(Record& record);

    // The hourglass of a European build; taken away while the build asks
    // a question.
    std::optional<CWaitCursor> waitCursor_;
    // Labels are being built for a job on a one-colour ribbon: the tape's
    // colour is left bare and what the norm gives the ribbon's colour is
    // inked, whatever the two colours are.
    bool ribbonInk_ = false;
};

}  // namespace pipemarker
