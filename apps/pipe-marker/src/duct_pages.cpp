// The duct-label program's wizard pages behind its wizard.
#include "pipe_marker/duct_pages.h"

#include "app/carray.h"
#include "ovappres/vres_interface.h"
#include "pipe_marker/dialog_arrows.h"
#include "pipe_marker/dialog_style.h"
#include "pipe_marker/dialog_symbol_type.h"
#include "renderbase/vinterface.h"

namespace pipemarker {

int DuctPagesOnScreen::Style(int) {
    CDialogStyle page(model_.GetParentWnd());
    return int(page.DoModal());
}

// The pages below are not part of the program yet: each goes on with what
// it was given.
int DuctPagesOnScreen::StandardDimensions(Dimensions&) { return kPageNext; }
int DuctPagesOnScreen::RolltapeDimensions(Dimensions&, bool) { return kPageNext; }
int DuctPagesOnScreen::Contents(int&, int) { return kPageNext; }
int DuctPagesOnScreen::Legend(CString&, CString&, CString&, bool, bool) { return kPageNext; }
int DuctPagesOnScreen::CutOut(int&) { return kPageNext; }
int DuctPagesOnScreen::Preferences() { return kPageNext; }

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
