// The European program's wizard pages behind the wizard engine.
#include "pipe_marker/euro_pages.h"

#include "pipe_marker/dialog_arrows.h"
#include "pipe_marker/dialog_clp_comments.h"
#include "pipe_marker/dialog_legend.h"
#include "pipe_marker/dialog_symbol_type.h"
#include "renderbase/vinterface.h"

namespace pipemarker {

// Shows the European wizard's pages as modal dialogs: each method fills a dialog from the caller's
// values, runs it, reads the values back and returns the page's result. The values are written
// back after Cancel too, so a caller that wants to keep its old ones must pass copies.
int EuroWizardPages::Legend(CString& legend, CString& comment, bool editing) {
    CDialogLegend page(model_.GetParentWnd(), {legend, comment, CString()}, editing, Variant::kEuro);
    page.ClpMode(clpMode_);
    const int result = int(page.DoModal());
    legend = page.GetTexts().first;
    comment = page.GetTexts().second;
    return result;
}

// The result is passed on as it is, so the marked button reaches the caller only through choice.
int EuroWizardPages::SymbolType(int& choice, bool editing) {
    CDialogSymbolType page(choice, editing, true);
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
    // The caller's comment receives the page's signal word, and clpText receives the page's
    // comment.
    comment = page.SignalWord();
    clpText = page.Comment();
    return result;
}

}  // namespace pipemarker
