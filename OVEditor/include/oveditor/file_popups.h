#pragma once
// The popups through which the editor programs open, save and delete label
// files by category, on internal memory or the USB drive, and make new
// categories. All four file popups are picture selectors over a
// saved-files folder whose sub-folders are the categories.
//
//   PopupSaveFile save(this);
//   save.DoModal();
//   if (!save.SavedFileFullPath().IsEmpty()) ...   // saved
#include "ovcontrols/ov_edit.h"
#include "oveditor/popup_graphics_selector.h"

class PopupFileBase : public PopupGraphicsSelector {
    DECLARE_DYNAMIC(PopupFileBase)
public:
    static constexpr UINT kTemplateId = 9244;
    static constexpr int kInternalId = 9336;
    static constexpr int kExternalId = 9337;
    static constexpr int kNewCategoryId = 9338;
    static constexpr int kFileNameCaptionId = 9339;
    static constexpr int kFileNameId = 9340;
    // Posted to itself after a delete: the categories are listed again.
    static constexpr UINT kRefreshCategoryListMessage = 0x8801;

    explicit PopupFileBase(CWnd* parent);

    BOOL OnInitDialog() override;
    void UpdateControls(bool force) override;

    // The saved file as the user sees it; empty when nothing was saved.
    CString SavedFileFullPath() const;
    // The storage last shown, when it still exists; else internal memory.
    static CString GetLastSavedFileDirectory();
    // Makes the saved-files folders and `folder`; true.
    static bool CreateLabelDirsIfNeeded(const CString& folder);
    void SetStorageDir(const CString& folder);

protected:
    virtual void UpdateCategoryList();
    virtual CString CategoryInternalPath();
    virtual CString CategoryExternalPath();
    virtual CString CategoryName();

    void FinishOnInitDialog() override;
    CString GetFilePathSpecified() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    CString GetShortNameSpecifiedNoExt();
    CString GetCurrentSelectedDirectory();
    // Hides what only saving needs: the name, its caption, New Category, OK.
    void HideSaveControls(UINT titleId);
    static void BtnHandler(CEThreeStateButton* button, void* popup);
    afx_msg void OnEnChangeOvEditFilename();
    DECLARE_MESSAGE_MAP()

    OVThreeStateRadioButton internal_;
    OVThreeStateRadioButton external_;
    OVThreeStateButton newCategory_;
    OVStatic fileNameCaption_;
    OVEdit fileName_;
    OVOKButton ok_;
    CString savedFile_;
    bool updateGuard_ = false;

private:
    // Shows an error titled "Error" with the text of that string id,
    // formatted with `name` when it has a "%s".
    void ShowError(UINT textId, const CString& name);
    bool FileNameShown() const;
    void RemoveEmptiedCategory();
};

class PopupSaveFile : public PopupFileBase {
    DECLARE_DYNAMIC(PopupSaveFile)
public:
    explicit PopupSaveFile(CWnd* parent) : PopupFileBase(parent) {}
    BOOL OnInitDialog() override;

    // Runs the popup; true only when the label was written. The popup ends
    // with OK after a failed save too, which must not count as saved.
    static bool SaveCurrentLabel(CWnd* parent);

protected:
    bool SelectionMadeByUser() override;
};

class PopupOpenFile : public PopupFileBase {
    DECLARE_DYNAMIC(PopupOpenFile)
public:
    PopupOpenFile(bool checkLabelMismatch, CWnd* parent)
        : PopupFileBase(parent), checkLabelMismatch_(checkLabelMismatch) {}
    BOOL OnInitDialog() override;

protected:
    bool SelectionMadeByUser() override;

    bool checkLabelMismatch_;
};

class PopupDeleteFile : public PopupFileBase {
    DECLARE_DYNAMIC(PopupDeleteFile)
public:
    using DeleteHandlerFn = void (*)(const CString& path, void* user);

    explicit PopupDeleteFile(CWnd* parent) : PopupFileBase(parent) {}
    BOOL OnInitDialog() override;
    // Runs with a label's path just before it is deleted.
    void DeleteHandler(DeleteHandlerFn handler, void* user) {
        deleteHandler_ = handler;
        deleteUser_ = user;
    }
    // Asks whether to delete the file; true for Yes.
    static bool ConfirmDelete(const CString& path, OVDialog* parent);

protected:
    bool SelectionMadeByUser() override;
    afx_msg LRESULT OnRefreshCategoryListMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    DeleteHandlerFn deleteHandler_ = nullptr;
    void* deleteUser_ = nullptr;
};

// The read-only demo labels of the program folder; never the USB drive.
class PopupOpenDemoFile : public PopupOpenFile {
    DECLARE_DYNAMIC(PopupOpenDemoFile)
public:
    explicit PopupOpenDemoFile(CWnd* parent) : PopupOpenFile(false, parent) {}
    BOOL OnInitDialog() override;
    void UpdateControls(bool force) override;

protected:
    void UpdateCategoryList() override;
    CString CategoryInternalPath() override;
    CString CategoryExternalPath() override { return CString(); }
    CString CategoryName() override;
};

class PopupCreateCategory : public OVIMEAwareDialog {
    DECLARE_DYNAMIC(PopupCreateCategory)
public:
    static constexpr UINT kTemplateId = 9250;
    static constexpr int kTitleId = 9291;
    static constexpr int kNameCaptionId = 9346;
    static constexpr int kNameId = 9347;

    PopupCreateCategory(const CString& parentFolder, CWnd* parent);
    BOOL OnInitDialog() override;
    void UpdateControls(bool force) override;
    // The name of the folder made.
    CString DirectoryName() const { return created_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnEnChangeOvEditName();
    DECLARE_MESSAGE_MAP()

private:
    OVOKButton ok_;
    OVCancelButton cancel_;
    OVStaticTitle title_;
    OVStatic caption_;
    OVEdit name_;
    CString parentFolder_;
    CString created_;
};
