// The European program's wizard pages behind the wizard engine.
#include "pipe_marker/euro_pages.h"

#include "app/carray.h"
#include "ovappres/vres_interface.h"
#include "pipe_marker/dialog_arrows.h"
#include "pipe_marker/dialog_style.h"
#include "pipe_marker/dialog_symbol_type.h"
#include "renderbase/vinterface.h"

namespace pipemarker {

int EuroWizardPages::Style(int) {
    CDialogStyle page(model_.GetParentWnd());
    return int(page.DoModal());
}

// The pages below are not part of the program yet: each goes on with what
// it was given.
int EuroWizardPages::StandardDimensions(Dimensions&) { return kPageNext; }
int EuroWizardPages::RolltapeDimensions(Dimensions&, bool) { return kPageNext; }
int EuroWizardPages::Contents(int&, int, const CString&) { return kPageNext; }
int EuroWizardPages::Legend(CString&, CString&, bool) { return kPageNext; }
int EuroWizardPages::ClpComments(CString&, CString&) { return kPageNext; }
int EuroWizardPages::CutOut(int&, bool) { return kPageNext; }
int EuroWizardPages::Preferences() { return kPageNext; }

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

int EuroWizardPages::Graphics(std::vector<CString>& files, const CString& startCategory, bool keepChoice) {
    CStringArray chosen;
    for (const CString& file : files) chosen.Add(file);
    const int result = res_.GetMultiplePictureFilenames(chosen, startCategory, keepChoice, 0, 0, 0, nullptr, 0, nullptr);
    files.clear();
    for (INT_PTR i = 0; i < chosen.GetSize(); ++i) files.push_back(chosen[i]);
    return result;
}

}  // namespace pipemarker
