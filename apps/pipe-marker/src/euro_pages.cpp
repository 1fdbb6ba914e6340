// The European program's wizard pages behind the wizard engine.
#include "pipe_marker/euro_pages.h"

#include "app/carray.h"
#include "ovappres/vres_interface.h"
#include "pipe_marker/dialog_arrows.h"
#include "pipe_marker/dialog_clp_comments.h"
#include "pipe_marker/dialog_contents.h"
#include "pipe_marker/dialog_cutout.h"
#include "pipe_marker/dialog_dimensions.h"
#include "pipe_marker/dialog_legend.h"
#include "pipe_marker/dialog_preferences.h"
#include "pipe_marker/dialog_style.h"
#include "pipe_marker/dialog_symbol_type.h"
#include "renderbase/vinterface.h"

namespace pipemarker {

namespace {

void Take(WizardPages::Dimensions& dimensions, const DimensionResults& results) {
    dimensions.sizeIndex = results.sizeIndex;
    dimensions.markerLength = results.markerLength;
    dimensions.textHeight = results.textHeight;
    dimensions.tapeWidth = results.tapeWidth;
    dimensions.tapeWidthText = results.tapeWidthText;
}

}  // namespace

int EuroWizardPages::Style(int) {
    CDialogStyle page(model_.GetParentWnd());
    return int(page.DoModal());
}

int EuroWizardPages::StandardDimensions(Dimensions& dimensions) {
    CDialogDimensionsStandard page(model_.GetParentWnd(), dimensions.sizeIndex, Variant::kEuro);
    const int result = int(page.DoModal());
    Take(dimensions, page.Results());
    return result;
}

int EuroWizardPages::RolltapeDimensions(Dimensions& dimensions, bool rollform) {
    CDialogDimensionsRolltape page(model_.GetParentWnd(), dimensions.sizeIndex, rollform,
                                   dimensions.pipeDiameterText, Variant::kEuro);
    const int result = int(page.DoModal());
    Take(dimensions, page.Results());
    dimensions.pipeDiameterText = page.PipeDiameterText();
    return result;
}

int EuroWizardPages::Contents(int& contentsIndex, int normValue, const CString& normName) {
    CDialogContents page(model_.GetParentWnd(), contentsIndex, normValue, normName, Variant::kEuro);
    const int result = int(page.DoModal());
    contentsIndex = page.SelectedIndex();
    return result;
}

int EuroWizardPages::Legend(CString& legend, CString& comment, bool editing) {
    CDialogLegend page(model_.GetParentWnd(), {legend, comment, CString()}, editing, Variant::kEuro);
    page.ClpMode(clpMode_);
    const int result = int(page.DoModal());
    legend = page.GetTexts().first;
    comment = page.GetTexts().second;
    return result;
}

int EuroWizardPages::SymbolType(int& choice, bool editing) {
    CDialogSymbolType page(choice, editing);
    const int result = int(page.DoModal());
    choice = page.Choice();
    return result;
}

int EuroWizardPages::Arrows(BOOL& before, BOOL& after) {
    CDialogArrows page(model_.GetParentWnd(), before, after);
    const int result = int(page.DoModal());
    before = page.Before();
    after = page.After();
    return result;
}

int EuroWizardPages::ClpComments(CString& comment, CString& clpText) {
    CDialogCLPComments page(model_.GetParentWnd(), comment, clpText);
    const int result = int(page.DoModal());
    comment = page.SignalWord();
    clpText = page.Comment();
    return result;
}

int EuroWizardPages::CutOut(int& mode, bool arrows) {
    DialogCutoutStandard page(mode, arrows, model_.GetParentWnd(), Variant::kEuro);
    const int result = int(page.DoModal());
    mode = page.Mode();
    return result;
}

int EuroWizardPages::Preferences() {
    CDialogDuctlabelPreferences page(model_.GetParentWnd(), Variant::kEuro);
    return int(page.DoModal());
}

int EuroWizardPages::Graphics(std::vector<CString>& files, const CString& startCategory, bool keepChoice) {
    CStringArray chosen;
    for (const CString& file : files) chosen.Add(file);
    const int result = res_.GetMultiplePictureFilenames(chosen, startCategory, keepChoice, 0, 0, 0, nullptr, 0, nullptr);
    files.clear();
    for (INT_PTR i = 0; i < chosen.GetSize(); ++i) files.push_back(chosen[i]);
    return result;
}

}  // namespace pipemarker
