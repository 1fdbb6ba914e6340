// The European program's wizard steps.
#include "pipe_marker/wizard_engine.h"

#include "ovappres/vres_interface.h"
#include "renderbase/vinterface.h"
#include "wizard_answers.h"

namespace pipemarker {

namespace {

// The European program's own step beyond those of the session.
constexpr int kCutOut = 20;

constexpr double kCreatedZoom = 0.55;
constexpr const char16_t* kClpStartCategory = u"HazMat - GHS Diamond";
constexpr const char16_t* kStartCategory = u"HazMat - RURA";
constexpr const char16_t* kGraphicsFolder = u"\\Graphics";

}  // namespace

// Each hook may be left empty, since the steps test it before they call it.
WizardEngine::WizardEngine(MarkerSession& session, WizardPages& pages, WizardHooks hooks)
    : session_(session), pages_(pages), hooks_(std::move(hooks)) {}

// Steps follow one another by posting rather than by calling, so a step has finished its own work
// before the next one runs from the queue. Without a postStep function the wizard stops after the
// current step.
void WizardEngine::Post(int step) {
    if (session_.postStep) session_.postStep(step);
}

// Runs one step. A page step shows its page, stores the answers and posts the step that follows,
// so the order of pages lies in the steps themselves. Standard and rollform markers go through
// dimensions, contents, legend and graphics, with CLP comments before the graphics in CLP mode.
// Symbol and arrow markers go from contents to the symbol type instead. An unknown step does
// nothing.
void WizardEngine::OnWizardStep(int step) {
    switch (step) {
        case kStepStyle: StyleStep(); break;
        case kStepDimensionsStandard: DimensionsStep(true); break;
        case kStepDimensionsRolltape: DimensionsStep(false); break;
        case kStepContents: ContentsStep(); break;
        case kStepLegend: LegendStep(); break;
        case kStepGraphics: SelectGraphics(); break;
        case kStepSymbolType: SymbolTypeStep(); break;
        case kStepArrows: ArrowsStep(); break;
        case kStepPreferences: PreferencesStep(); break;
        case kStepCreate: session_.CreateDuctlabel(nullptr); break;
        case kStepEnd: EndStep(); break;
        case kStepOpenFile: OpenFileStep(); break;
        case kStepExit:
            if (hooks_.exitProgram) hooks_.exitProgram();
            break;
        case kStepAfterCreation: AfterCreationStep(); break;
        case kStepNewMarker:
            // A missing askToSave hook counts as consent. When the user declines, the marker stays
            // and the wizard goes to kStepNone.
            if (!hooks_.askToSave || hooks_.askToSave()) {
                session_.NewMarker();
                Post(kStepStyle);
            } else {
                Post(kStepNone);
            }
            break;
        case kStepClpComments: ClpCommentsStep(); break;
        case kCutOut: CutOutStep(); break;
        default: break;
    }
}

// Starts from clean records and the saved colour norm, so that answers from an abandoned run do
// not reach the new marker.
void WizardEngine::StyleStep() {
    MarkerSession& s = session_;
    s.ResetRecords();
    s.normValue = s.savedNormValue;
    s.normName = s.savedNormName;
    const int result = pages_.Style(s.style);
    switch (result) {
        case kStyleStandard:
            // The other two styles' size indexes go to 0, while the chosen style's own is not
            // touched here.
            s.rollformSizeIndex = s.symbolSizeIndex = 0;
            break;
        case kStyleRollform:
            s.standardSizeIndex = s.symbolSizeIndex = 0;
            break;
        case kStyleSymbolArrow:
            s.standardSizeIndex = s.rollformSizeIndex = 0;
            break;
        case kPageCancel:
        case kPageBack:
            s.ResetRecords();
            Post(kStepEnd);
            return;
        default: Post(kStepNone); return;
    }
    // Reached only with one of the three styles. The cancel, back and default cases have returned
    // by now, so they leave the session's style and the model's type unchanged.
    s.style = result;
    s.model.SetDuctlabelType(MarkerTypeOf(result));
    Post(result == kStyleStandard ? kStepDimensionsStandard : kStepDimensionsRolltape);
}

// Next and Back both store the page's answers. Another result ends the wizard and leaves the
// session's dimensions as they were.
void WizardEngine::DimensionsStep(bool standard) {
    MarkerSession& s = session_;
    if (standard) {
        WizardPages::Dimensions d = StandardDimensionsOf(s);
        const int result = pages_.StandardDimensions(d);
        if (result != kPageNext && result != kPageBack) return Post(kStepEnd);
        StoreStandardDimensions(s, d);
        return Post(result == kPageNext ? kStepContents : kStepStyle);
    }
    // The tape page serves just two styles. With any other style no page is shown and no step is
    // posted.
    if (s.style != kStyleRollform && s.style != kStyleSymbolArrow) return;
    const bool rollform = s.style == kStyleRollform;
    WizardPages::Dimensions d = RolltapeDimensionsOf(s, rollform);
    const int result = pages_.RolltapeDimensions(d, rollform);
    if (result != kPageNext && result != kPageBack) return Post(kStepEnd);
    StoreRolltapeDimensions(s, d, rollform);
    Post(result == kPageNext ? kStepContents : kStepStyle);
}

// Returns a reference, so that ContentsStep reads and writes the same record's field. Any style
// other than the two tape ones falls to the standard record.
int& WizardEngine::ContentsIndexOfStyle() {
    if (session_.style == kStyleRollform) return session_.roll.contentsIndex;
    if (session_.style == kStyleSymbolArrow) return session_.symbolArrow.contentsIndex;
    return session_.standard.contentsIndex;
}

void WizardEngine::ContentsStep() {
    MarkerSession& s = session_;
    // The page works on a copy, which goes back into the record only after Next or Back.
    int index = ContentsIndexOfStyle();
    const int result = pages_.Contents(index, s.normValue, s.normName);
    if (result != kPageNext && result != kPageBack) return Post(kStepEnd);
    ContentsIndexOfStyle() = index;
    const bool symbol = s.style == kStyleSymbolArrow;
    // Symbol and arrow markers have no legend page, so they go on to the choice of symbol type.
    if (result == kPageNext) return Post(symbol ? kStepSymbolType : kStepLegend);
    Post(s.style == kStyleStandard ? kStepDimensionsStandard : kStepDimensionsRolltape);
}

// Cancelling has two meanings. With no marker made yet the wizard ends; otherwise the entry on
// screen replaces the half-finished answers before the marker is created again from it.
void WizardEngine::CancelToEditedMarker() {
    if (session_.markers.empty()) return Post(kStepEnd);
    session_.RestoreFromShownEntry();
    Post(kStepCreate);
}

// Serves the rollform and the standard record. The page edits copies, so a cancelled page changes
// neither text.
void WizardEngine::LegendStep() {
    MarkerSession& s = session_;
    const bool roll = s.style == kStyleRollform;
    CString legend = roll ? s.roll.legend : s.standard.legend;
    CString comment = roll ? s.roll.legendComment : s.standard.legendComment;
    const int result = pages_.Legend(legend, comment, s.replaceCurrentEntry);
    if (result == kPageCancel) return CancelToEditedMarker();
    if (result != kPageNext && result != kPageBack) return Post(kStepNone);
    (roll ? s.roll.legend : s.standard.legend) = legend;
    (roll ? s.roll.legendComment : s.standard.legendComment) = comment;
    if (result == kPageBack) return Post(kStepContents);
    // CLP mode puts its comments page between legend and graphics. SelectGraphics makes the same
    // choice on the way back.
    Post(s.clpMode ? kStepClpComments : kStepGraphics);
}

void WizardEngine::SelectGraphics() {
    MarkerSession& s = session_;
    const std::vector<CString>& graphics = s.style == kStyleRollform     ? s.roll.graphics
                                           : s.style == kStyleSymbolArrow ? s.symbolArrow.graphics
                                                                          : s.standard.graphics;
    std::vector<CString> chosen;
    CString startCategory;
    // With nothing chosen before, the page opens at a fixed category. The base directory must be
    // set before it is read back into pictureFolder.
    if (graphics.empty()) {
        startCategory = s.clpMode ? kClpStartCategory : kStartCategory;
        if (s.res) {
            s.res->SetPictureBaseDirectory(kGraphicsFolder);
            s.pictureFolder = s.res->GetPictureBaseDirectory();
        }
    } else {
        chosen = graphics;
        // The first picture's folder decides where the page opens, even if later pictures come
        // from other categories.
        startCategory = s.PictureCategoryFromPath(chosen.front());
    }
    const int result = pages_.Graphics(chosen, startCategory, s.style != kStyleStandard);
    if (result == kPageNext) {
        // The only way out of this step that posts nothing itself: what follows is left to the
        // session.
        s.StoreGraphicsSelection(chosen);
        return;
    }
    // This test comes before the copy below, so cancelling with no marker made leaves the stored
    // selection alone.
    if (result == kPageCancel && s.markers.empty()) return Post(kStepEnd);
    // Runs for Back and for a cancelled edit. In the second case the shown entry is restored
    // afterwards and so has the last word over the copied pictures.
    s.CopyGraphicsSelection(chosen);
    if (result == kPageCancel) {
        s.RestoreFromShownEntry();
        return Post(kStepCreate);
    }
    if (s.style == kStyleSymbolArrow) return Post(kStepSymbolType);
    Post(s.clpMode ? kStepClpComments : kStepLegend);
}

void WizardEngine::SymbolTypeStep() {
    MarkerSession& s = session_;
    int choice = s.symbolArrow.symbolTypeButton;
    const int result = pages_.SymbolType(choice, s.replaceCurrentEntry);
    switch (result) {
        // An arrow needs no picture, so the record is stored at once and the marker created.
        case kSymbolArrowType:
            s.symbolArrow.symbolTypeButton = kSymbolArrowType;
            s.symbolArrow.symbolKind = 0;
            s.StoreMarkerRecord();
            return Post(kStepCreate);
        // A symbol still lacks its picture, so the record is not stored yet and the graphics page
        // comes next.
        case kSymbolType:
            s.symbolArrow.symbolTypeButton = kSymbolType;
            s.symbolArrow.symbolKind = 1;
            return Post(kStepGraphics);
        case kPageBack: return Post(kStepContents);
        case kPageCancel: return CancelToEditedMarker();
        default: return Post(kStepNone);
    }
}

// Next finishes the marker here, while kPageArrowsNext goes on to the cut-out page, which then
// stores the record. Both arrow answers are kept on Back as well.
void WizardEngine::ArrowsStep() {
    MarkerSession& s = session_;
    BOOL before = s.standard.arrowBeforeLegend;
    BOOL after = s.standard.arrowAfterLegend;
    const int result = pages_.Arrows(before, after);
    if (result == kPageCancel) return CancelToEditedMarker();
    if (result != kPageNext && result != kPageBack && result != kPageArrowsNext) return Post(kStepEnd);
    s.standard.arrowBeforeLegend = before;
    s.standard.arrowAfterLegend = after;
    if (result == kPageBack) return Post(kStepGraphics);
    if (result == kPageArrowsNext) return Post(kCutOut);
    s.StoreMarkerRecord();
    Post(kStepCreate);
}

void WizardEngine::ShowPreferences() {
    MarkerSession& s = session_;
    // A marker on screen is made again in the new norm's colours.
    pages_.Preferences([this] {
        if (!session_.markers.empty()) Post(kStepCreate);
    });
    const DuctlabelSettings* settings = s.model.GetDuctlabelSettings();
    // The saved copies are set along with the current ones, because StyleStep loads the norm from
    // the saved copies and would otherwise bring the old one back.
    s.normValue = s.savedNormValue = settings->GetEuroColorNormInt();
    s.normName = s.savedNormName = settings->GetEuroColorNormStr();
}

void WizardEngine::PreferencesStep() {
    ShowPreferences();
    Post(kStepStyle);
}

// If the user declines, no popup opens and no step is posted.
void WizardEngine::OpenFileStep() {
    if (!hooks_.askToSave || hooks_.askToSave())
        if (hooks_.openPopup) hooks_.openPopup();
}

// The command-line flag works once: the first end after such a start clears it and skips the
// supply change, and the next end runs the hook.
void WizardEngine::EndStep() {
    if (session_.openedFromCommandLine) {
        session_.openedFromCommandLine = false;
        return;
    }
    if (hooks_.supplyChange) hooks_.supplyChange();
}

// A standard marker is fitted to the window with 0.55 as the zoom argument. The other styles get
// 0.55 as a plain zoom factor and then need the controls refreshed.
void WizardEngine::AfterCreationStep() {
    if (session_.style == kStyleStandard) {
        session_.model.ZoomLabelToFitWindow(kCreatedZoom, 0, 0);
        return;
    }
    session_.model.SetViewZoomFactor(kCreatedZoom, 1);
    if (hooks_.updateControls) hooks_.updateControls();
}

// The legend comment is the same field that the legend page edits, so a change made on either page
// shows on the other.
void WizardEngine::ClpCommentsStep() {
    MarkerSession& s = session_;
    const bool roll = s.style == kStyleRollform;
    CString comment = roll ? s.roll.legendComment : s.standard.legendComment;
    CString clp = roll ? s.roll.clpComment : s.standard.clpComment;
    const int result = pages_.ClpComments(comment, clp);
    if (result == kPageCancel) return CancelToEditedMarker();
    if (result != kPageNext && result != kPageBack) return Post(kStepNone);
    (roll ? s.roll.legendComment : s.standard.legendComment) = comment;
    (roll ? s.roll.clpComment : s.standard.clpComment) = clp;
    Post(result == kPageNext ? kStepGraphics : kStepLegend);
}

void WizardEngine::CutOutStep() {
    MarkerSession& s = session_;
    int mode = s.standard.cutOutMode;
    // The page is told whether there is an arrow on either side: before off and after on gives
    // true.
    const int result = pages_.CutOut(mode, s.standard.arrowBeforeLegend || s.standard.arrowAfterLegend);
    if (result == kPageCancel) return CancelToEditedMarker();
    if (result != kPageNext && result != kPageBack) return Post(kStepEnd);
    // Kept on Back too, so the mode is still there when the user returns from the arrows page.
    s.standard.cutOutMode = mode;
    if (result == kPageBack) return Post(kStepArrows);
    s.StoreMarkerRecord();
    Post(kStepCreate);
}

}  // namespace pipemarker
