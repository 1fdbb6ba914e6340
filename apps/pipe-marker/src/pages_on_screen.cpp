// The wizard pages both programs show alike.
#include "pipe_marker/pages_on_screen.h"

#include "app/carray.h"
#include "ovappres/vres_interface.h"
#include "pipe_marker/dialog_contents.h"
#include "pipe_marker/dialog_cutout.h"
#include "pipe_marker/dialog_dimensions.h"
#include "pipe_marker/dialog_preferences.h"
#include "pipe_marker/dialog_style.h"
#include "renderbase/vinterface.h"
#include "wizard_answers.h"

namespace pipemarker {

// Shows the wizard's pages as modal dialogs and returns their result codes to the caller. Each
// page is built from the caller's current answers, and the pages that give answers write them back
// unless the result is kPageCancel. Going back therefore keeps what was entered, while cancelling
// leaves the caller's values alone. Choosing pictures works differently: its list is replaced
// whatever the result.
int PagesOnScreen::ShowStyle() {
    CDialogStyle page(model_.GetParentWnd());
    return int(page.DoModal());
}

int PagesOnScreen::ShowStandardDimensions(WizardPages::Dimensions& d) {
    CDialogDimensionsStandard page(model_.GetParentWnd(), d.sizeIndex, variant_);
    const int result = int(page.DoModal());
    if (result != kPageCancel) StoreDimensions(d, page.Results());
    return result;
}

int PagesOnScreen::ShowRolltapeDimensions(WizardPages::Dimensions& d, bool rollform) {
    CDialogDimensionsRolltape page(model_.GetParentWnd(), d.sizeIndex, rollform, d.pipeDiameterText, variant_);
    const int result = int(page.DoModal());
    if (result == kPageCancel) return result;
    StoreDimensions(d, page.Results());
    // Kept as text beside the dimensions, because the page's constructor takes it again when the
    // page is next shown.
    d.pipeDiameterText = page.PipeDiameterText();
    return result;
}

int PagesOnScreen::ShowContents(int& contentsIndex, int norm, const CString& normName) {
    CDialogContents page(model_.GetParentWnd(), contentsIndex, norm, normName, variant_);
    const int result = int(page.DoModal());
    if (result != kPageCancel) contentsIndex = page.SelectedIndex();
    return result;
}

int PagesOnScreen::ShowCutOut(int& mode, bool arrows) {
    DialogCutoutStandard page(mode, arrows, model_.GetParentWnd(), variant_);
    const int result = int(page.DoModal());
    if (result != kPageCancel) mode = page.Mode();
    return result;
}

// The page calls afterChange from its own OnOK, once the settings are written, so the caller need
// not act on the result for that.
int PagesOnScreen::ShowPreferences(const std::function<void()>& afterChange) {
    CDialogDuctlabelPreferences page(model_.GetParentWnd(), variant_, afterChange);
    return int(page.DoModal());
}

int PagesOnScreen::ChoosePictures(std::vector<CString>& files, const CString& startCategory, bool keepChoice) {
    CStringArray chosen;
    for (const CString& file : files) chosen.Add(file);
    const int result = res_.GetMultiplePictureFilenames(chosen, startCategory, keepChoice, 0, 0, 0, nullptr, 0, nullptr);
    // Cleared only after its names were copied into chosen, which now holds whatever the popup
    // left there.
    files.clear();
    for (INT_PTR i = 0; i < chosen.GetSize(); ++i) files.push_back(chosen[i]);
    return result;
}

}  // namespace pipemarker
