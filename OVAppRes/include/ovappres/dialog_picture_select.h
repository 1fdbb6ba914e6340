#pragma once
// DialogPictureSelect: choose one picture, or collect several, from a
// picture category (a folder of ".wmf" and ".bmp" files): six thumbnails a
// page with paging buttons, the category's name and a button that opens
// the category list. The resource interface builds and runs it.
//
//   DialogPictureSelect dialog(parent);
//   dialog.PrepareMultiple(u"Arrows", chosen);
//   dialog.KeepChoice(true);
//   if (dialog.DoModal() == IDOK) chosen.Copy(dialog.Chosen());
#include <memory>
#include <vector>

#include "app/carray.h"
#include "ovappres/vdialog.h"
#include "ovappres/vstatic_window.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_static.h"
#include "widgetset/ce_group_box.h"

class DialogPictureSelect : public VDialog {
    DECLARE_DYNAMIC(DialogPictureSelect)
public:
    static constexpr UINT kTemplateId = 1015;
    static constexpr int kFirstFrameId = 1019;  // to 1024, in page order
    static constexpr int kPageBackId = 1017;
    static constexpr int kPageForwardId = 1018;
    static constexpr int kCategoryButtonId = 1097;
    static constexpr int kCategoryId = 1098;
    static constexpr int kCounterId = 1124;
    static constexpr int kTitleId = 1170;
    static constexpr int kGroupId = 1171;
    static constexpr int kBackId = 1007;
    static constexpr int kNextId = 1008;
    static constexpr int kThumbnails = 6;
    // Ends: Next while collecting; the last step's Next (and mode 1's Cancel).
    static constexpr int kNextResult = 1008;
    static constexpr int kLastStepResult = 1009;
    // A thumbnail id that reloads the category.
    static constexpr int kReload = -1;

    explicit DialogPictureSelect(CWnd* parent);
    ~DialogPictureSelect() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;

    // A multiple choice that starts in `folder` with `chosen` collected.
    void PrepareMultiple(const CString& folder, const CStringArray& chosen);
    void Mode(int mode) { mode_ = mode; }
    void Limit(int limit) { limit_ = limit; }
    void HideCancel(int hide) { hideCancel_ = hide; }
    void ShowTitle(int show) { showTitle_ = show; }
    void KeepChoice(bool keep) { keepChoice_ = keep; }
    void AllowedCategories(const CStringArray& names) { allowedCategories_.Copy(names); }
    void CurrentCategory(const CString& name) { currentCategory_ = name; }
    CString CurrentCategory() const { return currentCategory_; }
    void InitialCategory(const CString& name) { initialCategory_ = name; }
    CString InitialCategory() const { return initialCategory_; }

    const CStringArray& Chosen() const { return chosen_; }
    // The picture of the last clicked thumbnail, or empty.
    CString ChosenFile() const;
    const std::vector<CString>& Files() const { return files_; }
    int FirstIndex() const { return firstIndex_; }
    bool CategoryOnHardDisk() const { return categoryOnHardDisk_; }
    VPreviewPicture& Thumbnail(int k) { return thumbnails_[std::size_t(k - 1)]; }

    static void ButtonHandler(CEThreeStateButton* button, void* dialog);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg LRESULT OnThumbnailClicked(WPARAM id, LPARAM);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void ChooseStartCategory();
    // The folder of that name under the picture base folder, else the
    // first folder there; empty when there is none.
    CString FindCategory(const CString& name) const;
    void LoadPictures();
    void ShowPage();
    // The category list; false when the dialog is to end.
    bool ChooseCategory();
    void SetCategory(const CString& folder, const CString& shown);
    void NextPressed();
    void Clicked(int k);
    void UpdateCounter();
    void FinishLook();
    bool IsChosen(const CString& path) const;
    CString CategoryFolder(const CString& root) const;

    int mode_ = 0;
    int limit_ = 0;
    int hideCancel_ = 0;
    int showTitle_ = 1;
    bool keepChoice_ = false;
    CString counterText_;
    CString idleCounterText_;
    CString currentCategory_;
    CString initialCategory_;
    bool categoryOnHardDisk_ = true;
    bool collecting_ = false;
    CStringArray chosen_;
    CStringArray allowedCategories_;
    CEStatic frames_[kThumbnails];
    VPreviewPicture thumbnails_[kThumbnails];
    int firstIndex_ = 0;
    int clicked_ = 0;
    CString pictureBaseDirectory_;
    std::vector<CString> files_;
    bool multiple_ = false;
    int stepNumber_ = 0;
    int stepCount_ = 0;
    CString savedDocTypePath_;
    OVGroupBox group_;
    OVStatic category_;
    OVStatic counter_;
    OVStaticTitle title_;
    OVThreeStateButton pageForward_;
    OVThreeStateButton pageBack_;
    OVThreeStateButton categoryButton_;
    OVBackButton back_;
    OVNextButton next_;
    OVCancelButton cancel_;
};
