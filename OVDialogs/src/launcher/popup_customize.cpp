// The launcher's customisation: the available label types on the left, the
// home page's on the right with a preview of its buttons.
#include "ovdialogs/popup_customize.h"

#include "app/cdata_exchange.h"
#include "objects/label_support.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/label_types.h"
#include "oveditor/ov_editor_main_wnd.h"

IMPLEMENT_DYNAMIC(PopupCustomize, OVDialog)

namespace {

// The same offset as in PopupLabelTypes, so that the preview places its text as the label type
// buttons do.
constexpr int kLauncherTextOffset = 62;

// Picture resource ids for the three states of one editing button.
struct Faces {
    UINT normal, down, disabled;
};
constexpr Faces kInclude{5056, 5057, 5058}, kRemove{5059, 5060, 5055}, kUp{5201, 5202, 5203},
    kDown{5204, 5205, 5206};

}  // namespace

PopupCustomize::PopupCustomize(CWnd* parent) : OVDialog(kTemplateId, parent) {}

// Attaching the two lists subclasses them, which creates their list boxes; OnInitDialog can fill
// them only after this.
void PopupCustomize::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kInstructionId, instruction_);
    DDX_Control(dx, kAvailableHeaderId, availableHeader_);
    DDX_Control(dx, kIncludedHeaderId, includedHeader_);
    DDX_Control(dx, kOrderHeaderId, orderHeader_);
    DDX_Control(dx, kAvailableListId, available_);
    DDX_Control(dx, kIncludedListId, included_);
    DDX_Control(dx, kIncludeId, include_);
    DDX_Control(dx, kRemoveId, remove_);
    DDX_Control(dx, kUpId, up_);
    DDX_Control(dx, kDownId, down_);
    DDX_Control(dx, kPreviewId, preview_);
    // The preview controls must have consecutive ids in the dialog template, starting at
    // kFirstPreviewId.
    for (int i = 0; i < kPreviewButtons; ++i) DDX_Control(dx, kFirstPreviewId + i, previewButtons_[i]);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, IDCANCEL, cancel_);
}

BOOL PopupCustomize::OnInitDialog() {
    OVDialog::OnInitDialog();
    const struct {
        OVThreeStateButton& button;
        Faces faces;
        bool bottomText;
    } editing[] = {{include_, kInclude, true}, {remove_, kRemove, true}, {up_, kUp, false}, {down_, kDown, false}};
    for (const auto& e : editing) {
        e.button.ImageNormal(e.faces.normal);
        e.button.ImageDown(e.faces.down);
        e.button.ImageDisabled(e.faces.disabled);
        e.button.ButtonDownHandler(&BtnHandler, this);
        if (e.bottomText) e.button.BottomJustified(true);
    }
    // All editing happens on this copy, so leaving without OK drops the changes. The available
    // list is only pointed to, since it is never altered here.
    working_ = *PopupLabelTypes::LauncherCommands();
    availableCommands_ = PopupLabelTypes::AvailableCommands();
    available_.SetCommands(*availableCommands_);
    // Include depends on the left list's selection too, so both lists
    // refresh the buttons.
    available_.SelectionHandler(&SelHandler, this);
    included_.SelectionHandler(&SelHandler, this);
    UpdateControls(false);
    return TRUE;
}

// Preview button i shows working_[i]; buttons beyond the list are hidden by SetCommandButton. The
// text is fitted last because it is measured against the size set here.
void PopupCustomize::SetupAppButton(OVCommandButton& button, int index) {
    const OVSettings& settings = *OrviaSettings();
    button.ButtonDownHandler(&BtnHandler, this);
    working_.SetCommandButton(index, button, true);
    button.Size(settings.LauncherButtonSize.cx, settings.LauncherButtonSize.cy);
    button.TextAlignment(CEControl::ALIGN_BOTTOM, kLauncherTextOffset);
    FitCommandButtonText(button);
}

// Gives -1 when there is no list box; callers treat any negative row as no selection.
int PopupCustomize::IncludedSelection() const {
    return IncludedList() ? IncludedList()->SelectedIndex() : -1;
}

void PopupCustomize::SelectIncluded(int row) {
    if (IncludedList()) IncludedList()->SelectedIndex(row, false);
}

// Redraws the preview and the right list from working_, then derives which editing buttons apply.
// Both the selection handler and DoButtonDown end here, so the buttons follow every change.
void PopupCustomize::UpdateControls(bool) {
    for (int i = 0; i < kPreviewButtons; ++i) SetupAppButton(previewButtons_[i], i);
    // Keep the selection across the new rows.
    const int selected = IncludedSelection();
    included_.SetCommands(working_);
    // A row that no longer exists becomes -1, no selection.
    SelectIncluded(selected < working_.GetCount() ? selected : -1);

    const int count = working_.GetCount();
    const int a = AvailableList() ? AvailableList()->SelectedIndex() : -1;
    // Read again, because filling the list may have changed the selection.
    const int s = IncludedSelection();
    const bool canRemove = s >= 0 && count > 0;
    // Include needs a free place on the home page as well as a chosen type on the left.
    include_.Enabled(count < OVSettings::NumAppsOnHomePage && a >= 0);
    remove_.Enabled(canRemove);
    // With three commands, row 0 can only move down, row 1 both ways and row 2 only up.
    up_.Enabled(canRemove && s > 0);
    down_.Enabled(canRemove && s < count - 1);
}

// The target index counts in the list after the removal. Moving 1 to 2 in A, B, C leaves A, C and
// then gives A, C, B. The command is copied first because RemoveAt takes it out of the list.
void PopupCustomize::Move(int from, int to) {
    const CProgramCommand moved = working_[from];
    working_.RemoveAt(from, 1);
    working_.InsertAt(to, moved);
    SelectIncluded(to);
}

// Both selections are read before anything changes, since refilling the right list may disturb
// them. Each index is checked again here rather than relying on the button having been disabled.
void PopupCustomize::DoButtonDown(CEThreeStateButton* button) {
    const int a = AvailableList() ? AvailableList()->SelectedIndex() : -1;
    const int s = IncludedSelection();
    if (button == &include_) {
        if (a >= 0 && a < availableCommands_->GetCount()) {
            working_.Add((*availableCommands_)[a]);
            // The list must hold the new row before that row can be selected.
            included_.SetCommands(working_);
            SelectIncluded(working_.GetCount() - 1);
        }
    } else if (button == &remove_) {
        if (s >= 0 && s < working_.GetCount()) {
            working_.RemoveAt(s, 1);
            included_.SetCommands(working_);
            const int count = working_.GetCount();
            // The selection stays on the same row, which now holds the next command, or steps back
            // at the end. Removing row 2 of three selects row 1; removing row 0 selects row 0.
            if (count > 0) SelectIncluded(s >= count ? s - 1 : s);
        }
    } else if (button == &up_) {
        if (s > 0 && s < working_.GetCount()) Move(s, s - 1);
    } else if (button == &down_) {
        if (s >= 0 && s < working_.GetCount() - 1) Move(s, s + 1);
    } else {
        // Pressing a preview button selects its command in the right list, as preview and rows
        // share their index.
        for (int i = 0; i < kPreviewButtons; ++i)
            if (button == &previewButtons_[i]) SelectIncluded(i);
    }
    UpdateControls(false);
}

void PopupCustomize::BtnHandler(CEThreeStateButton* button, void* user) {
    if (auto* popup = static_cast<PopupCustomize*>(user)) popup->DoButtonDown(button);
}

void PopupCustomize::SelHandler(OVListBox*, void* user) {
    if (auto* popup = static_cast<PopupCustomize*>(user)) popup->UpdateControls(false);
}

void PopupCustomize::OnOK() {
    *PopupLabelTypes::LauncherCommands() = working_;
    // The launcher list has to be replaced before the editor window is told to update from it.
    if (OVEditorMainWnd* main = ovdialogs::EditorMainWnd()) main->UpdateCommandsList();
    OVDialog::OnOK();
}
