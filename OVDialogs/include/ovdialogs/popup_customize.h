#pragma once
// PopupCustomize: the user chooses which label types the home page shows
// and in which order. It works on a copy of the launcher's label types;
// OK makes the copy the launcher's and has the main window refresh the
// home page and store the launcher slots, Cancel forgets it.
//
//   if (PopupCustomize(this).DoModal() == IDOK) ...   // the home page changed
#include "oveditor/ov_command_button.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"
#include "ovdialogs/editor_commands.h"
#include "ovdialogs/ov_command_list.h"

class PopupCustomize : public OVDialog {
    DECLARE_DYNAMIC(PopupCustomize)
public:
    static constexpr UINT kTemplateId = 7285;
    enum : int {
        kTitleId = 7038, kInstructionId = 7272, kAvailableHeaderId = 7273, kIncludedHeaderId = 7274,
        kOrderHeaderId = 7271, kAvailableListId = 7270, kIncludedListId = 7280, kIncludeId = 7278,
        kRemoveId = 7279, kUpId = 7275, kDownId = 7276, kPreviewId = 7277, kFirstPreviewId = 7039,
    };
    static constexpr int kPreviewButtons = 3;

    explicit PopupCustomize(CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateControls(bool unused) override;
    // Dresses one preview button as working label type `index`.
    void SetupAppButton(OVCommandButton& button, int index);

    const CEditorCommands& Working() const { return working_; }
    OVListBox* AvailableList() const { return available_.ListBox(); }
    OVListBox* IncludedList() const { return included_.ListBox(); }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void DoButtonDown(CEThreeStateButton* button);
    static void BtnHandler(CEThreeStateButton* button, void* popup);
    static void SelHandler(OVListBox* list, void* popup);

private:
    int IncludedSelection() const;
    void SelectIncluded(int row);
    void Move(int from, int to);

    OVStaticTitle title_;
    OVStatic instruction_;
    OVStaticHeader availableHeader_;
    OVStaticHeader includedHeader_;
    OVStaticHeader orderHeader_;
    OVCommandList available_{kAvailableListId};
    OVCommandList included_{kIncludedListId};
    OVThreeStateButton include_;
    OVThreeStateButton remove_;
    OVThreeStateButton up_;
    OVThreeStateButton down_;
    OVGroupBox preview_;
    OVCommandButton previewButtons_[kPreviewButtons];
    OVOKButton ok_;
    OVCancelButton cancel_;

    CEditorCommands working_;
    const CEditorCommands* availableCommands_ = nullptr;
};
