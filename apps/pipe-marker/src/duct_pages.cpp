// The duct-label program's wizard pages behind its wizard.
#include "pipe_marker/duct_pages.h"

#include "ovappres/vres_interface.h"
#include "pipe_marker/dialog_arrows.h"
#include "pipe_marker/dialog_legend.h"
#include "pipe_marker/dialog_symbol_type.h"
#include "renderbase/vinterface.h"

namespace pipemarker {

// Shows the duct-label wizard's pages as modal dialogs and carries their answers back through
// reference parameters. A cancelled legend or arrows page leaves the caller's values as they were.
// The symbol type page reports its answer in the return value as well, and the picture choice goes
// to the resource interface instead of a dialog built here.
int DuctPagesOnScreen::Legend(CString& line1, CString& line2, CString& supplemental, bool editing, bool rollform) {
    CDialogLegend page(model_.GetParentWnd(), {line1, line2, supplemental}, editing, Variant::kDuct, rollform);
    const int result = int(page.DoModal());
    if (result == kPageCancel) return result;
    line1 = page.GetTexts().first;
    line2 = page.GetTexts().second;
    supplemental = page.GetTexts().supplemental;
    return result;
}

// Next is replaced by the marked choice, so the caller can switch on one number; Back and Cancel
// come through unchanged.
int DuctPagesOnScreen::SymbolType(int& choice, bool editing) {
    CDialogSymbolType page(choice, editing, false);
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

int DuctPagesOnScreen::Symbol(CString& file) {
    int alreadyChosen = 0;
    return res_.GetPictureFilename(0, file, alreadyChosen, true, 0);
}

}  // namespace pipemarker
