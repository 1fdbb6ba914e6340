#pragma once
// The wizard of the European pipe-marker program: one step at a time, each
// run when the main window's queue delivers it, after the page of the
// step before has closed. A step shows its page, stores what the page
// answered in the session's working records and posts the next step; the
// pages never call each other.
//
// The pages are reached through WizardPages, so the program shows its
// modal pages and a test answers for them.
//
//   WizardEngine wizard(session, pages, hooks);
//   session.postStep = [&](int step) { window.PostMessage(WM_USER + 2, step, 0); };
//   wizard.OnWizardStep(1);   // from the main window's handler of WM_USER + 2
#include <functional>
#include <vector>

#include "app/cstring.h"
#include "pipe_marker/marker_session.h"

namespace pipemarker {

// Page results.
constexpr int kPageNext = 1;
constexpr int kPageCancel = 2;
constexpr int kPageArrowsNext = 3;
constexpr int kPageBack = 1000;

// What a page shows comes in; what the user chose goes back through the
// same references. Each returns the id of the button that ended the page.
class WizardPages {
public:
    virtual ~WizardPages() = default;

    struct Dimensions {
        int sizeIndex = 0;
        double markerLength = 0, textHeight = 0, tapeWidth = 0;
        CString tapeWidthText;
        CString pipeDiameterText;
    };

    virtual int Style(int style) = 0;
    virtual int StandardDimensions(Dimensions& dimensions) = 0;
    virtual int RolltapeDimensions(Dimensions& dimensions, bool rollform) = 0;
    virtual int Contents(int& contentsIndex, int normValue, const CString& normName) = 0;
    virtual int Legend(CString& legend, CString& comment, bool editing) = 0;
    virtual int SymbolType(int& choice, bool editing) = 0;
    virtual int Arrows(BOOL& before, BOOL& after) = 0;
    virtual int ClpComments(CString& comment, CString& clpText) = 0;
    virtual int CutOut(int& mode, bool arrows) = 0;
    // `afterChange` runs when the user confirmed new preferences.
    virtual int Preferences(const std::function<void()>& afterChange) = 0;
    // The picture choice: 1 confirmed, 2 Cancel, anything else Back.
    virtual int Graphics(std::vector<CString>& files, const CString& startCategory, bool keepChoice) = 0;
};

// What the wizard asks of the program's main window.
struct WizardHooks {
    std::function<void()> supplyChange;     // the wizard has ended
    std::function<bool()> askToSave;        // false: the user refused to go on
    std::function<void()> openPopup;
    std::function<void()> exitProgram;
    std::function<void()> updateControls;
};

class WizardEngine {
public:
    WizardEngine(MarkerSession& session, WizardPages& pages, WizardHooks hooks = {});

    // Runs one step; steps it does not know do nothing.
    void OnWizardStep(int step);
    // The preferences page; the norm it set becomes the wizard's.
    void ShowPreferences();

private:
    void Post(int step);
    void StyleStep();
    void DimensionsStep(bool standard);
    void ContentsStep();
    void LegendStep();
    void SelectGraphics();
    void SymbolTypeStep();
    void ArrowsStep();
    void PreferencesStep();
    void OpenFileStep();
    void EndStep();
    void AfterCreationStep();
    void ClpCommentsStep();
    void CutOutStep();
    // A page cancelled while a marker exists shows the shown label again.
    void CancelToEditedMarker();
    int& ContentsIndexOfStyle();

    MarkerSession& session_;
    WizardPages& pages_;
    WizardHooks hooks_;
};

}  // namespace pipemarker
