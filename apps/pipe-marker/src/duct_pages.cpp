// The duct-label program's wizard pages behind its wizard.
#include "pipe_marker/duct_pages.h"

#include "app/carray.h"
#include "ovappres/vres_interface.h"
#include "pipe_marker/dialog_arrows.h"
#include "pipe_marker/dialog_contents.h"
#include "pipe_marker/dialog_cutout.h"
#include "pipe_marker/dialog_dimensions.h"
#include "pipe_marker/dialog_legend.h"
#include "pipe_marker/dialog_preferences.h"
#include "pipe_marker/dialog_style.h"
#include "pipe_marker/dialog_symbol_type.h"
#include "renderbase/vinterface.h"

namespace pipemarker {

int DuctPagesOnScreen::Style(int) {
    CDialogStyle page(model_.GetParentWnd());
    return int(page.DoModal());
}

namespace {

void TakeResults(DuctWizardPages::Dimensions& d, const DimensionResults& r) {
    d.sizeIndex = r.sizeIndex;
    d.markerLength = r.markerLength;
    d.textHeight = r.textHeight;
    d.tapeWidth = r.tapeWidth;
    d.tapeWidthText = r.tapeWidthText;
}

}  // namespace

int DuctPagesOnScreen::StandardDimensions(Dimensions& d) {
    CDialogDimensionsStandard page(model_.GetParentWnd(), d.sizeIndex, Variant::kDuct);
    const int result = int(page.DoModal());
    if (result != kPageCancel) TakeResults(d, page.Results());
    return result;
}

int DuctPagesOnScreen::RolltapeDimensions(Dimensions& d, bool rollform) {
    CDialogDimensionsRolltape page(model_.GetParentWnd(), d.sizeIndex, rollform, d.pipeDiameterText, Variant::kDuct);
    const int result = int(page.DoModal());
    if (result == kPageCancel) return result;
    TakeResults(d, page.Results());
    d.pipeDiameterText = page.PipeDiameterText();
    return result;
}

int DuctPagesOnScreen::Contents(int& contentsIndex, int normIndex) {
    CDialogContents page(model_.GetParentWnd(), contentsIndex, normIndex, CString(), Variant::kDuct);
    const int result = int(page.DoModal());
    if (result != kPageCancel) contentsIndex = page.SelectedIndex();
    return result;
}

int DuctPagesOnScreen::Legend(CString& line1, CString& line2, CString& supplemental, bool editing, bool rollform) {
    CDialogLegend page(model_.GetParentWnd(), {line1, line2, supplemental}, editing, Variant::kDuct, rollform);
    const int result = int(page.DoModal());
    if (result == kPageCancel) return result;
    line1 = page.GetTexts().first;
    line2 = page.GetTexts().second;
    supplemental = page.GetTexts().supplemental;
    return result;
}

int DuctPagesOnScreen::CutOut(int& mode) {
    DialogCutoutStandard page(mode, false, model_.GetParentWnd(), Variant::kDuct);
    const int result = int(page.DoModal());
    if (result != kPageCancel) mode = page.Mode();
    return result;
}

int DuctPagesOnScreen::Preferences() {
    CDialogDuctlabelPreferences page(model_.GetParentWnd(), Variant::kDuct);
    return int(page.DoModal());
}

int DuctPagesOnScreen::SymbolType(int& choice, bool editing) {
    CDialogSymbolType page(choice, editing);
    const int result = int(page.DoModal());
    choice = page.Choice();
    // Finish ends the page with the marked choice.
    return result == kPageNext ? choice : result;
}

int DuctPagesOnScreen::Arrows(BOOL& before, BOOL& after, int& direction, int normIndex) {
    CDialogArrows page(model_.GetParentWnd(), before, after, direction, normIndex);
    const int result = int(page.DoModal());
    if (result == kPageCancel) return result;
    before = page.Before();
    after = page.After();
    direction = page.Direction();
    return result;
}

int DuctPagesOnScreen::Graphics(std::vector<CString>& files, const CString& startCategory, bool keepChoice) {
    CStringArray chosen;
    for (const CString& file : files) chosen.Add(file);
    const int result = res_.GetMultiplePictureFilenames(chosen, startCategory, keepChoice, 0, 0, 0, nullptr, 0, nullptr);
    files.clear();
    for (INT_PTR i = 0; i < chosen.GetSize(); ++i) files.push_back(chosen[i]);
    return result;
}

int DuctPagesOnScreen::Symbol(CString& file) {
    int alreadyChosen = 0;
    return res_.GetPictureFilename(0, file, alreadyChosen, true, 0);
}

}  // namespace pipemarker
