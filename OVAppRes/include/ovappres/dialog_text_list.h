#pragma once
// DialogTextList: a paged list of names from which the user picks one. The
// mode decides the names: the saved lists of the program folder (1), the
// picture categories under the picture base folder (2) or under "\Cut
// Graphics" (4), template folders (3), or "^"-separated texts (5). The
// category modes leave out "Shapes", other languages' "#Language#" folders
// and folders outside the allowed names or the document type's languages.
//
//   DialogTextList list(this);
//   list.Mode(DialogTextList::kPictureCategories);
//   if (list.DoModal() == IDOK) category = list.PickedValue();
#include <memory>
#include <vector>

#include "app/carray.h"
#include "app/controls.h"
#include "ovappres/vdialog.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"

class OVListBox;

class DialogTextList : public VDialog {
    DECLARE_DYNAMIC(DialogTextList)
public:
    static constexpr UINT kTemplateId = 1086;
    static constexpr int kHeaderId = 1065;
    static constexpr int kOrderListId = 1069;
    static constexpr int kTitleId = 1170;
    static constexpr int kListPlaceholderId = 1172;
    static constexpr int kBackId = 1007;
    static constexpr int kNextId = 1008;
    // Ends of a wizard step: Next, and Next on the last step.
    static constexpr int kNextResult = 1008;
    static constexpr int kLastStepResult = 1009;

    enum Mode { kSavedLists = 1, kPictureCategories = 2, kTemplates = 3, kCutCategories = 4, kGivenTexts = 5 };

    explicit DialogTextList(CWnd* parent);
    ~DialogTextList() override;

    BOOL OnInitDialog() override;

    void SetMode(int mode) { mode_ = mode; }
    void ItemText(const CString& text) { itemText_ = text; }
    void TemplateFolder(const CString& folder) { templateFolder_ = folder; }
    // Names the category modes may list (the caller keeps the list).
    void AllowedNames(const CStringArray* names) { allowedNames_ = names; }
    void Wizard(int stepNumber, int stepCount) {
        wizard_ = true;
        stepNumber_ = stepNumber;
        stepCount_ = stepCount;
    }

    CString Result() const { return result_; }
    CString PickedValue() const { return pickedValue_; }
    CString PickedName() const { return pickedName_; }
    const std::vector<CString>& ShownNames() const { return shown_; }
    OVListBox* List() const { return list_.get(); }

    static void ButtonHandler(CEThreeStateButton* button, void* dialog);
    static void SelectionHandler(OVListBox* list, void* dialog);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void FillSimpleList();
    void FillCategories(const CString& base);
    void FillTemplates();
    void Pick();

    std::vector<CString> folderNames_;
    std::vector<CString> values_;
    std::vector<CString> shown_;
    CString pickedName_;
    CString itemText_;
    int stepNumber_ = 0;
    int stepCount_ = 0;
    CString pickedValue_;
    CString result_;
    int mode_ = kSavedLists;
    bool wizard_ = false;
    CString templateFolder_;
    int selected_ = -1;
    OVStatic header_;
    OVBackButton back_;
    OVNextButton next_;
    OVCancelButton cancel_;
    OVStaticTitle title_;
    CListBox orderList_;
    std::unique_ptr<OVListBox> list_;
    const CStringArray* allowedNames_ = nullptr;
};
