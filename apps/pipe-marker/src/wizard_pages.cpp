// The style, symbol type and arrows pages of the wizard.
#include "app/cdata_exchange.h"
#include "oveditor/get_editor_vinterface.h"
#include "pipe_marker/dialog_arrows.h"
#include "pipe_marker/dialog_style.h"
#include "pipe_marker/dialog_symbol_type.h"
#include "pipe_marker/duct_norms.h"
#include "renderbase/vinterface.h"

// Runs three wizard dialogs whose outcome is the code given to EndDialog. Each page binds its
// controls in DoDataExchange, which the MFC base class runs during OnInitDialog, so the base call
// must come before any control is set up. The static button handlers get their page back through a
// void pointer. The style page closes on the first choice, the symbol type page may stay open
// until the finish button, and the arrows page collects its boxes before it closes.
IMPLEMENT_DYNAMIC(CDialogStyle, VDialog)
IMPLEMENT_DYNAMIC(CDialogSymbolType, VDialog)
IMPLEMENT_DYNAMIC(CDialogArrows, VDialog)

namespace {

// The faces of the pages' choice buttons (normal, down, disabled): each
// shows a picture of what it makes above its caption, so that the large
// buttons tell themselves apart at a glance.
struct ChoiceFaces {
    UINT normal, down, disabled;
};
// Row i belongs to the button with id 1001 + i, so the rows must keep the order of the buttons.
constexpr ChoiceFaces kStyleFaces[] = {{5315, 5316, 5317}, {5318, 5319, 5320}, {5321, 5322, 5323}};
constexpr ChoiceFaces kArrowFaces{5324, 5325, 5326};
constexpr ChoiceFaces kSymbolFaces{5327, 5328, 5329};
// The three style ids must be consecutive, 1001 to 1003, since loops count up from this one. They
// are also the dialog's results.
constexpr int kFirstStyleId = 1001;

// A choice button of a page: its faces, its value and the page's handler,
// which runs also when the marked choice is pressed again.
template <class Page>
void SetUpChoice(OVThreeStateRadioButton& button, const ChoiceFaces& faces, int value, Page* page) {
    button.ImageNormal(faces.normal);
    button.ImageDown(faces.down);
    button.ImageDisabled(faces.disabled);
    // The callers pass the button's control id as its value, so the checked value can serve
    // directly as the dialog's result.
    button.UserValue(value);
    button.AlwaysHandleOnClick(true);
    // The page pointer comes back to the handler as a void pointer and is cast there, so it must
    // be exactly the type that owns the handler.
    button.ButtonDownHandler(&Page::ButtonHandler, page);
}

}  // namespace

// --- Style ---

CDialogStyle::CDialogStyle(CWnd* parent) : VDialog(kTemplateId, parent) {}

void CDialogStyle::DoDataExchange(CDataExchange* dx) {
    VDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    for (int i = 0; i < 3; ++i) DDX_Control(dx, kFirstStyleId + i, styles_[i]);
    DDX_Control(dx, kBackId, back_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL CDialogStyle::OnInitDialog() {
    VDialog::OnInitDialog();
    for (int i = 0; i < 3; ++i) SetUpChoice(styles_[i], kStyleFaces[i], kFirstStyleId + i, this);
    back_.ButtonDownHandler(&CDialogStyle::ButtonHandler, this);
    // FALSE tells Windows not to set the focus to the first control itself.
    return FALSE;
}

// A press on any style closes the page at once with that button's id, such as 1002 for the second.
void CDialogStyle::ButtonHandler(CEThreeStateButton* button, void* page) {
    auto* self = static_cast<CDialogStyle*>(page);
    if (button == &self->back_) return self->EndDialog(kBackId);
    for (int i = 0; i < 3; ++i)
        if (button == &self->styles_[i]) return self->EndDialog(kFirstStyleId + i);
}

// --- Symbol type ---

CDialogSymbolType::CDialogSymbolType(int choice, bool editing, bool finishKeepsSymbol)
    : VDialog(kTemplateId, nullptr), choice_(choice), editing_(editing), finishKeepsSymbol_(finishKeepsSymbol) {}

void CDialogSymbolType::DoDataExchange(CDataExchange* dx) {
    VDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kArrowId, arrow_);
    DDX_Control(dx, kSymbolId, symbol_);
    DDX_Control(dx, kBackId, back_);
    DDX_Control(dx, IDOK, finish_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL CDialogSymbolType::OnInitDialog() {
    VDialog::OnInitDialog();
    SetUpChoice(arrow_, kArrowFaces, kArrowId, this);
    SetUpChoice(symbol_, kSymbolFaces, kSymbolId, this);
    back_.ButtonDownHandler(&CDialogSymbolType::ButtonHandler, this);
    finish_.ButtonDownHandler(&CDialogSymbolType::ButtonHandler, this);
    // An existing marker's edit starts at this page, so there is no earlier page to go back to.
    if (editing_) back_.Visible(false);
    // arrow_ answers for the pair of buttons, so this may mark the symbol button too. It has to
    // come before UpdateControls, which reads the marked value.
    arrow_.CheckUserValue(choice_, false);
    UpdateControls(false);
    return FALSE;
}

// The finish button shows whenever the arrow is marked. With the symbol marked it shows only if a
// marker is being edited and finishKeepsSymbol_ is set; otherwise the user goes on by pressing the
// symbol button. Before the window exists the call does nothing.
void CDialogSymbolType::UpdateControls(bool) {
    if (!GetSafeHwnd()) return;
    const int marked = arrow_.CheckedUserValue();
    finish_.Visible(marked == kArrowId || (finishKeepsSymbol_ && editing_ && marked == kSymbolId));
}

// Pressing the arrow only refreshes the page, which then waits for the finish button. Pressing the
// symbol closes it straight away. Back leaves choice_ as it was.
void CDialogSymbolType::ButtonHandler(CEThreeStateButton* button, void* page) {
    auto* self = static_cast<CDialogSymbolType*>(page);
    if (button == &self->back_) return self->EndDialog(kBackId);
    if (button == &self->arrow_) return self->UpdateControls(false);
    if (button == &self->symbol_ || button == &self->finish_) {
        self->choice_ = self->arrow_.CheckedUserValue();
        self->EndDialog(self->choice_);
    }
}

// --- Arrows ---

CDialogArrows::CDialogArrows(CWnd* parent, int before, int after)
    : VDialog(kTemplateId, parent), before_(before), after_(after) {}

// Used for the page with arrow directions. nextId_ has to be set here already, because
// DoDataExchange binds the next button by it.
CDialogArrows::CDialogArrows(CWnd* parent, int before, int after, int direction, int normIndex)
    : VDialog(kTemplateId, parent), before_(before), after_(after), direction_(direction), normIndex_(normIndex),
      nextId_(kDuctNextId) {}

void CDialogArrows::DoDataExchange(CDataExchange* dx) {
    VDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kGroupId, group_);
    DDX_Control(dx, kBeforeId, beforeBox_);
    DDX_Control(dx, kAfterId, afterBox_);
    // DDX_Control needs a control with the given id in the dialog, so the direction controls are
    // bound only for a duct page.
    if (Duct()) {
        DDX_Control(dx, kDirectionGroupId, directionGroup_);
        DDX_Control(dx, kLeftId, directions_[0]);
        DDX_Control(dx, kRightId, directions_[1]);
        DDX_Control(dx, kBothId, directions_[2]);
    }
    DDX_Control(dx, kBackId, back_);
    DDX_Control(dx, nextId_, next_);
    DDX_Control(dx, IDOK, finish_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL CDialogArrows::OnInitDialog() {
    VDialog::OnInitDialog();
    back_.ButtonDownHandler(&CDialogArrows::ButtonHandler, this);
    next_.ButtonDownHandler(&CDialogArrows::ButtonHandler, this);
    if (Duct()) {
        // The values follow the binding order: 0 is left, 1 is right and 2 is both. One group id
        // makes them exclude each other.
        for (int value = 0; value < 3; ++value) {
            directions_[value].UserValue(value);
            directions_[value].GroupID(0);
        }
        // The Australian norm's arrows have no direction: it stays as it came.
        if (normIndex_ == pipemarker::duct::kNormIndexAustralia) {
            for (OVRadioButton& button : directions_) button.Visible(false);
            directionGroup_.Visible(false);
        }
        directions_[0].CheckUserValue(direction_);
    }
    afterBox_.Checked(after_ != 0, false);
    beforeBox_.Checked(before_ != 0, false);
    VInterface* model = GetEditorVInterface();
    // Without a model cutting counts as not allowed. Exactly one of the two buttons shows: next
    // leads on to the cut-out page, finish ends here.
    const bool canCut = model && model->AreCutObjectsAllowed();
    next_.Visible(canCut);
    finish_.Visible(!canCut);
    return TRUE;
}

// The boxes come back as plain 1 or 0 whatever number was passed in. direction_ keeps its old
// value if no direction is marked.
void CDialogArrows::TakeChoices() {
    before_ = beforeBox_.Checked() ? 1 : 0;
    after_ = afterBox_.Checked() ? 1 : 0;
    if (Duct() && normIndex_ != pipemarker::duct::kNormIndexAustralia)
        for (const OVRadioButton& button : directions_)
            if (button.Checked()) direction_ = button.UserValue();
}

// The finish button carries IDOK and so arrives here, not in ButtonHandler. The choices must be
// read before the dialog closes.
void CDialogArrows::OnOK() {
    TakeChoices();
    EndDialog(IDOK);
}

// Back takes the choices as well as next, so the caller can keep them when the user returns. Other
// buttons are ignored here.
void CDialogArrows::ButtonHandler(CEThreeStateButton* button, void* page) {
    auto* self = static_cast<CDialogArrows*>(page);
    if (button != &self->back_ && button != &self->next_) return;
    self->TakeChoices();
    self->EndDialog(button == &self->back_ ? kBackId : self->nextId_);
}
