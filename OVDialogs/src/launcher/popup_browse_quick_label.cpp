// The quick-label browser: the thumbnails of the quick labels of the
// templates folder the keypad chose.
#include "ovdialogs/popup_browse_quick_label.h"

#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/rb_support.h"
#include "launcher/editor_hand_over.h"
#include "objects/label_support.h"

IMPLEMENT_DYNAMIC(PopupBrowseQuickLabel, PopupGraphicsSelector)

namespace {

constexpr UINT kBackNormal = 5059, kBackDown = 5060, kBackDisabled = 5055;
constexpr UINT kCategoryNotCreatedText = 9237;
// PopupQuickLabel posts the same number to open a label, so the two constants must stay equal.
constexpr int kOpenLabel = 3;
constexpr int kRunQuickLabel = 17;

}  // namespace

// The folder is read from the settings once, here. PopupQuickLabel writes it there whenever the
// label set is chosen, so the keypad has to have set it before this popup is constructed.
PopupBrowseQuickLabel::PopupBrowseQuickLabel(CWnd* parent)
    : PopupGraphicsSelector(parent, OrviaSettings()->QuickLabelTemplateFolder, false,
                            unsigned(OrviaSettings()->LabelThumbnailSize), OrviaSettings()->TemplateFilePattern,
                            &RBSupport::LabelThumbnailMaker, OrviaSettings()->LabelThumbnailSize, nullptr,
                            nullptr, nullptr, int(kCategoryNotCreatedText), false) {
    InterIconSpacing(unsigned(OrviaSettings()->LabelThumbnailSpacing));
}

PopupBrowseQuickLabel::~PopupBrowseQuickLabel() = default;

BOOL PopupBrowseQuickLabel::OnInitDialog() {
    // The base sets up the dialog first; the extra button is then turned into the way back to the
    // keypad.
    PopupGraphicsSelector::OnInitDialog();
    extraButton_.Text(kBackText);
    extraButton_.ImageNormal(kBackNormal);
    extraButton_.ImageDown(kBackDown);
    extraButton_.ImageDisabled(kBackDisabled);
    extraButton_.BottomJustified(true);
    const CSize size = OrviaSettings()->NavigationButtonSize;
    extraButton_.Size(size.cx, size.cy);
    extraButton_.Visible(true);
    extraButton_.ButtonDownHandler(&PopupBrowseQuickLabel::BtnHandler, this);
    LabelText(int(kTitleText));
    // Called last, once the back button and the title are in place.
    FinishOnInitDialog();
    return TRUE;
}

void PopupBrowseQuickLabel::FinishOnInitDialog() { PopupGraphicsSelector::FinishOnInitDialog(); }

void PopupBrowseQuickLabel::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* popup = static_cast<PopupBrowseQuickLabel*>(user);
    // Reacts only to the back button, whatever else might be wired to this handler.
    if (!popup || button != &popup->extraButton_) return;
    // The keypad opens again for the label type it last served.
    ovdialogs::PostApplicationCommand(kRunQuickLabel, CString());
    popup->EndDialog(IDCANCEL);
}

// Returning false refuses the choice and posts nothing. Without an editor window the mismatch
// check is skipped.
bool PopupBrowseQuickLabel::SelectionMadeByUser() {
    CString path = GetFilePathSpecified();
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    // The check receives the address of path, so any change it makes there is what gets posted
    // below.
    if (main && !main->VerifyQuickLabelMismatch(this, &path)) return false;
    ovdialogs::PostApplicationCommand(kOpenLabel, path);
    return true;
}
