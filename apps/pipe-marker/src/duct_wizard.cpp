// The duct-label program's wizard steps.
#include "pipe_marker/duct_wizard.h"

#include "ovappres/vres_interface.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/rb_support.h"
#include "pipe_marker/page_texts.h"
#include "renderbase/vinterface.h"
#include "wizard_answers.h"

namespace pipemarker {

namespace {

// The steps beyond those of the session.
constexpr int kZoomAll = kStepNone;
// Runs the wizard as a chain of posted steps. A step usually copies values out of the session,
// shows a page on the copies, stores them if the page was not cancelled, and posts the number of
// the step to follow. Steps share nothing but the session, so each one builds on what earlier ones
// stored there. A chain ends in kStepCreate, which makes the label, or in kZoomAll, which only
// resets the view. Cancelling a later page goes through Restore or RestoreSymbol, which bring back
// the shown entry.
constexpr int kCutOut = 19;

constexpr UINT kLabelStatusText = 61205;
constexpr double kCreatedZoom = 0.55;
constexpr const char16_t* kStartCategory = u"WHMIS";
constexpr const char16_t* kGraphicsFolder = u"\\Graphics";
constexpr const char16_t* kSymbolStart = u"\\WHMIS\\";

}  // namespace

CString LabelStatusText(const MarkerSession& session) {
    // With no markers the text shows 0 and 0, whatever numbers the session still holds.
    const bool none = session.markers.empty();
    CString text;
    text.Format(LoadedText(kLabelStatusText), none ? 0 : session.currentEntryNumber, none ? 0 : session.storedEntries);
    return text;
}

DuctWizard::DuctWizard(MarkerSession& session, DuctWizardPages& pages, WizardHooks hooks)
    : session_(session), pages_(pages), hooks_(std::move(hooks)) {}

// Without a postStep callback the step is dropped and the wizard stays where it is.
void DuctWizard::Post(int step) {
    if (session_.postStep) session_.postStep(step);
}

// The refresh comes after the step, so the controls see the session as the step left it.
void DuctWizard::OnWizardStep(int step) {
    Run(step);
    if (hooks_.updateControls) hooks_.updateControls();
}

void DuctWizard::Run(int step) {
    switch (step) {
        case kZoomAll: RBSupport::ZoomAll(); break;
        case kStepStyle: StyleStep(); break;
        case kStepDimensionsStandard: StandardDimensionsStep(); break;
        case kStepDimensionsRolltape: RolltapeDimensionsStep(); break;
        case kStepContents: ContentsStep(); break;
        case kStepLegend: LegendStep(); break;
        case kStepGraphics: SelectGraphics(); break;
        case kStepSymbolType: SymbolTypeStep(); break;
        case kStepArrows: ArrowsStep(); break;
        case kStepPreferences:
            Preferences();
            // The style page follows at once, and StyleStep picks up the saved norm that
            // Preferences has just written.
            Post(kStepStyle);
            break;
        case kStepCreate: session_.CreateDuctlabel(nullptr); break;
        case kStepOpenFile:
            // Without an askToSave hook nobody is asked and the popup opens; an answer of false
            // keeps it closed.
            if (!hooks_.askToSave || hooks_.askToSave())
                if (hooks_.openPopup) hooks_.openPopup();
            break;
        case kStepExit:
            if (hooks_.exitProgram) hooks_.exitProgram();
            break;
        case kStepAfterCreation: AfterCreationStep(); break;
        case kStepNewMarker: NewMarkerStep(); break;
        case kCutOut: CutOutStep(); break;
        default: break;  // 9, 11, 13, 14 and the rest only refresh
    }
}

void DuctWizard::NewMarkerStep() {
    if (hooks_.askToSave && !hooks_.askToSave()) return Post(kZoomAll);
    session_.NewMarker();
    Post(kStepStyle);
}

// Both the current and the saved norm are set, because StyleStep copies the saved one over the
// current one. A norm written only to normValue would be lost at the next style page.
void DuctWizard::Preferences() {
    MarkerSession& s = session_;
    pages_.Preferences();
    const DuctlabelSettings* settings = s.model.GetDuctlabelSettings();
    s.normValue = s.savedNormValue = settings->GetColorNormInt();
    s.normName = s.savedNormName = settings->GetColorNormStr();
}

// Undoes a cancelled page by taking the shown entry back into the session and creating the label
// again. It posts kStepCreate without StoreMarkerRecord, so the restored data is not stored a
// second time.
void DuctWizard::Restore() {
    if (!session_.CurrentEntry()) return Post(kZoomAll);
    session_.RestoreFromShownEntry();
    Post(kStepCreate);
}

// The counterpart of Restore for symbol tapes: only the symbolArrow record is copied back. An
// entry without such a record is treated like no entry at all.
void DuctWizard::RestoreSymbol() {
    const CClassList* shown = session_.CurrentEntry();
    if (!shown || !shown->m_pSymbolArrow) return Post(kZoomAll);
    session_.symbolArrow.CopyFrom(*shown->m_pSymbolArrow);
    Post(kStepCreate);
}

void DuctWizard::StoreAndCreate() {
    session_.StoreMarkerRecord();
    Post(kStepCreate);
}

// Starts a marker from cleared records and the saved norm. The style is stored only after one of
// the three styles was chosen; each other result ends at kZoomAll.
void DuctWizard::StyleStep() {
    MarkerSession& s = session_;
    s.ResetRecords();
    s.normValue = s.savedNormValue;
    s.normName = s.savedNormName;
    const int result = pages_.Style(s.style);
    // The two styles not chosen lose their size index: picking the rollform style, for example,
    // sets the standard and symbol indexes to 0 and leaves rollformSizeIndex alone.
    switch (result) {
        case kStyleStandard: s.rollformSizeIndex = s.symbolSizeIndex = 0; break;
        case kStyleRollform: s.standardSizeIndex = s.symbolSizeIndex = 0; break;
        case kStyleSymbolArrow: s.standardSizeIndex = s.rollformSizeIndex = 0; break;
        case kPageCancel:
        case kPageBack:
            s.ResetRecords();
            RBSupport::ZoomAll();
            return Post(kZoomAll);
        default: return Post(kZoomAll);
    }
    s.style = result;
    s.model.SetDuctlabelType(MarkerTypeOf(result));
    // Rollform and symbol tapes share the rolltape page, which tells them apart by the session's
    // style.
    Post(result == kStyleStandard ? kStepDimensionsStandard : kStepDimensionsRolltape);
}

// The page works on a copy of the sizes. Next and Back both store it, so going back to the style
// page does not discard it here; another result drops it.
void DuctWizard::StandardDimensionsStep() {
    MarkerSession& s = session_;
    DuctWizardPages::Dimensions d = StandardDimensionsOf(s);
    const int result = pages_.StandardDimensions(d);
    if (result != kPageNext && result != kPageBack) return Post(kZoomAll);
    StoreStandardDimensions(s, d);
    Post(result == kPageNext ? kStepContents : kStepStyle);
}

void DuctWizard::RolltapeDimensionsStep() {
    MarkerSession& s = session_;
    // StyleStep sends only rollform and symbol tapes here, so false means a symbol tape.
    const bool rollform = s.style == kStyleRollform;
    DuctWizardPages::Dimensions d = RolltapeDimensionsOf(s, rollform);
    const int result = pages_.RolltapeDimensions(d, rollform);
    if (result != kPageNext && result != kPageBack) return Post(kZoomAll);
    StoreRolltapeDimensions(s, d, rollform);
    Post(result == kPageNext ? kStepContents : kStepStyle);
}

void DuctWizard::ContentsStep() {
    MarkerSession& s = session_;
    // A reference into the record of the current style, so the assignment after the page reaches
    // the right record. The page itself gets a copy, which keeps a cancelled choice out of the
    // session.
    int& index = s.style == kStyleStandard   ? s.standard.contentsIndex
                 : s.style == kStyleRollform ? s.roll.contentsIndex
                                             : s.symbolArrow.contentsIndex;
    int chosen = index;
    const int result = pages_.Contents(chosen, s.normValue);
    if (result != kPageNext && result != kPageBack) return Post(kZoomAll);
    index = chosen;
    // Symbol tapes skip the legend and go straight to the symbol type.
    if (result == kPageNext) return Post(s.style == kStyleSymbolArrow ? kStepSymbolType : kStepLegend);
    Post(s.style == kStyleStandard ? kStepDimensionsStandard : kStepDimensionsRolltape);
}

void DuctWizard::LegendStep() {
    MarkerSession& s = session_;
    const bool rollform = s.style == kStyleRollform;
    CString line1 = rollform ? s.roll.legendLine1 : s.standard.legendLine1;
    CString line2 = rollform ? s.roll.legendLine2 : s.standard.legendLine2;
    // The rollform style has no supplemental text here: the page gets an empty string, and what it
    // returns for it is not stored.
    CString supplemental = rollform ? CString() : s.standard.supplementalData;
    const int result = pages_.Legend(line1, line2, supplemental, s.replaceCurrentEntry, rollform);
    if (result != kPageNext && result != kPageBack) return Restore();
    if (rollform) {
        s.roll.legendLine1 = line1;
        s.roll.legendLine2 = line2;
    } else {
        s.standard.legendLine1 = line1;
        s.standard.legendLine2 = line2;
        s.standard.supplementalData = supplemental;
    }
    Post(result == kPageNext ? kStepGraphics : kStepContents);
}

// The page opens at the folder of the first chosen picture, or at the start category when none is
// chosen. It edits a copy of the list, so Cancel leaves the session's pictures untouched.
void DuctWizard::SelectGraphics() {
    MarkerSession& s = session_;
    // A tape of symbols takes one picture, the others up to four.
    if (s.style == kStyleSymbolArrow) return SelectSymbol();
    const bool rollform = s.style == kStyleRollform;
    const std::vector<CString>& chosen = rollform ? s.roll.graphics : s.standard.graphics;
    CString category = kStartCategory;
    if (chosen.empty()) {
        if (s.res) {
            s.res->SetPictureBaseDirectory(kGraphicsFolder);
            s.pictureFolder = s.res->GetPictureBaseDirectory();
        } else {
            s.pictureFolder = kGraphicsFolder;
        }
    } else {
        category = s.PictureCategoryFromPath(chosen.front());
    }
    std::vector<CString> files = chosen;
    const int result = pages_.Graphics(files, category, rollform);
    // Next posts no step here, unlike Back and Cancel; what follows is left to
    // StoreGraphicsSelection.
    if (result == kPageNext) {
        s.StoreGraphicsSelection(files);
        return;
    }
    if (result == kPageCancel) return Restore();
    s.CopyGraphicsSelection(files);
    Post(kStepLegend);
}

void DuctWizard::SelectSymbol() {
    MarkerSession& s = session_;
    const CClassList* shown = s.CurrentEntry();
    // The shown picture is offered again only if its kind is 1, the value SymbolTypeStep sets for
    // kSymbolType. Otherwise the choice starts from the folder in kSymbolStart.
    const bool keepShown = shown && shown->m_pSymbolArrow && !shown->m_pSymbolArrow->symbolFile.IsEmpty() &&
                           shown->m_pSymbolArrow->symbolKind == 1;
    if (keepShown) {
        s.symbolArrow.symbolFile = shown->m_pSymbolArrow->symbolFile;
    } else {
        s.symbolArrow.symbolFile = kSymbolStart;
        if (s.res) s.res->SetPictureBaseDirectory(kGraphicsFolder);
        s.pictureFolder = kGraphicsFolder;
    }
    CString file = s.symbolArrow.symbolFile;
    const int result = pages_.Symbol(file);
    // symbolFile was already overwritten before the picker opened, so Cancel has to copy the shown
    // record back.
    if (result == kPageCancel) return RestoreSymbol();
    if (result != kPageNext) return Post(kStepSymbolType);
    const bool chosen = !file.IsEmpty() && file.Right(1) != CString(u"\\");
    if (!chosen) {
        s.ShowNoGraphicMessage();
        return Post(kStepGraphics);
    }
    s.symbolArrow.symbolFile = file;
    s.symbolArrow.graphicsCount = 1;
    StoreAndCreate();
}

// The page answers with the marked button in place of Next. kSymbolArrowType needs no picture, so
// it sets kind 0 and creates the label at once; kSymbolType sets kind 1 and asks for a picture
// first.
void DuctWizard::SymbolTypeStep() {
    MarkerSession& s = session_;
    int choice = s.symbolArrow.symbolTypeButton;
    const int result = pages_.SymbolType(choice, s.replaceCurrentEntry);
    switch (result) {
        case kSymbolArrowType:
            s.symbolArrow.symbolTypeButton = kSymbolArrowType;
            s.symbolArrow.symbolKind = 0;
            return StoreAndCreate();
        case kSymbolType:
            s.symbolArrow.symbolTypeButton = kSymbolType;
            s.symbolArrow.symbolKind = 1;
            return Post(kStepGraphics);
        case kPageBack: return Post(kStepContents);
        default: return RestoreSymbol();
    }
}

void DuctWizard::ArrowsStep() {
    MarkerSession& s = session_;
    BOOL before = s.standard.arrowBeforeLegend, after = s.standard.arrowAfterLegend;
    int direction = s.standard.arrowDirection;
    const int result = pages_.Arrows(before, after, direction, s.normValue);
    // Next creates the label, kDuctArrowsNext goes on to the cut-out page and Back returns to the
    // pictures. All three store the arrows first; any other result restores the shown entry.
    if (result != kPageNext && result != kDuctArrowsNext && result != kPageBack) return Restore();
    s.standard.arrowBeforeLegend = before;
    s.standard.arrowAfterLegend = after;
    s.standard.arrowDirection = direction;
    if (result == kPageNext) return StoreAndCreate();
    Post(result == kDuctArrowsNext ? kCutOut : kStepGraphics);
}

// An optional page reached only from the arrows page, and Back returns there with the mode already
// stored.
void DuctWizard::CutOutStep() {
    MarkerSession& s = session_;
    int mode = s.standard.cutOutMode;
    const int result = pages_.CutOut(mode);
    if (result != kPageNext && result != kPageBack) return Restore();
    s.standard.cutOutMode = mode;
    if (result == kPageNext) return StoreAndCreate();
    Post(kStepArrows);
}

// The rollform style gets a fixed zoom factor, while the other styles are fitted to the window
// with the same 0.55.
void DuctWizard::AfterCreationStep() {
    if (session_.style == kStyleRollform)
        session_.model.SetViewZoomFactor(kCreatedZoom, TRUE);
    else
        session_.model.ZoomLabelToFitWindow(kCreatedZoom, 0, 0);
}

void DuctWizard::EditMarkerData() {
    MarkerSession& s = session_;
    // LegendStep and SymbolTypeStep hand this flag to their pages as the editing flag, so it is
    // set before either is posted.
    s.replaceCurrentEntry = true;
    s.model.CreateLabel(CString(), 0, 0, 0, 0, 1);
    RBSupport::ZoomAll();
    if (!s.TakeShownEntryForEditing()) {
        s.Message(CString(), LoadedText(kNoMarkerText), OVErrorMsgDlg::kOK);
        return Post(kZoomAll);
    }
    s.model.SetModifiedFlag(1);
    // Editing skips style, sizes and contents and opens at the first page that holds the marker's
    // own data. The style is read only after the shown entry has been taken.
    Post(s.style == kStyleSymbolArrow ? kStepSymbolType : kStepLegend);
}

}  // namespace pipemarker
