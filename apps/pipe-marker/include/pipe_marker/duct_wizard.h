#pragma once
// The duct-label program's wizard: one step at a time, each run when the
// main window's queue delivers it, after the page of the step before has
// closed. A step shows its page, stores the answers in the session's working
// records and posts the next step. The session's norm is the norm index
// (0 to 3); the label model gets its norm number.
//
// The pages are reached through DuctWizardPages, so the program shows its
// modal pages and a test answers for them.
//
//   DuctWizard wizard(session, pages, hooks);
//   session.postStep = [&](int step) { window.PostMessage(WM_USER + 2, step, 0); };
//   wizard.OnWizardStep(1);   // from the main window's handler of WM_USER + 2
#include <vector>

#include "app/cstring.h"
#include "pipe_marker/marker_session.h"
#include "pipe_marker/wizard_engine.h"

namespace pipemarker {

// The arrows page's Next, which leads on to the cut-out page.
constexpr int kDuctArrowsNext = 1090;

class DuctWizardPages {
public:
    virtual ~DuctWizardPages() = default;
    using Dimensions = WizardPages::Dimensions;

    virtual int Style(int style) = 0;
    virtual int StandardDimensions(Dimensions& dimensions) = 0;
    virtual int RolltapeDimensions(Dimensions& dimensions, bool rollform) = 0;
    virtual int Contents(int& contentsIndex, int normIndex) = 0;
    // `supplemental` only for Standard; a Rollform page hides it.
    virtual int Legend(CString& line1, CString& line2, CString& supplemental, bool editing, bool rollform) = 0;
    // 1007 Arrow, 1008 Symbol, 1000 Back, 2 Cancel.
    virtual int SymbolType(int& choice, bool editing) = 0;
    // 1 Finish, 1090 Next, 1000 Back, 2 Cancel.
    virtual int Arrows(BOOL& before, BOOL& after, int& direction, int normIndex) = 0;
    virtual int CutOut(int& mode) = 0;
    virtual int Preferences() = 0;
    // Up to four pictures: 1 confirmed, 2 Cancel, anything else Back.
    virtual int Graphics(std::vector<CString>& files, const CString& startCategory, bool keepChoice) = 0;
    // One symbol, chosen into `file` (which names where the choice starts).
    virtual int Symbol(CString& file) = 0;
};

// The main window's status, "Label %d of %d" (string 61205): the shown
// label's number and the stored labels, 0 of 0 without a marker.
CString LabelStatusText(const MarkerSession& session);

class DuctWizard {
public:
    DuctWizard(MarkerSession& session, DuctWizardPages& pages, WizardHooks hooks = {});

    // Runs one step, then has the main window refresh; steps it does not
    // know only refresh.
    void OnWizardStep(int step);
    // "Edit Pipe Marker Data": the shown label's data in the wizard again.
    void EditMarkerData();
    // The preferences page on its own; the norms are read again.
    void Preferences();

private:
    void Post(int step);
    void Run(int step);
    void StyleStep();
    void StandardDimensionsStep();
    void RolltapeDimensionsStep();
    void ContentsStep();
    void LegendStep();
    void SelectGraphics();
    void SelectSymbol();
    void SymbolTypeStep();
    void ArrowsStep();
    void CutOutStep();
    void AfterCreationStep();
    void NewMarkerStep();
    // Cancel with a marker builds the shown label again from its record.
    void Restore();
    // The Symbol-or-Arrow record back from the shown label, or the end.
    void RestoreSymbol();
    void StoreAndCreate();

    MarkerSession& session_;
    DuctWizardPages& pages_;
    WizardHooks hooks_;
};

}  // namespace pipemarker
