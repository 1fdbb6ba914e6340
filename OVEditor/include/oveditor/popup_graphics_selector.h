#pragma once
// PopupGraphicsSelector: the modal chooser of the editor libraries, a list
// of categories (the sub-folders of one folder) beside a grid of the
// thumbnails of the selected category's files. Touching a thumbnail
// chooses that file; SelectionMadeByUser decides whether that ends the
// popup. For pictures it knows the graphics folder's nested "ISO Graphics"
// folder (entered through its entry, left through "-- Up") and adds the
// imported pictures as one more category.
//
// A derived class passes its template, folder, patterns and thumbnail
// maker to the constructor; its OnInitDialog calls this class's, finishes
// its own controls and then calls FinishOnInitDialog.
//
//   class PopupPictures : public PopupGraphicsSelector { ... };
//   PopupPictures popup(this);
//   if (popup.DoModal() == IDOK) use(popup.GraphicsFilename());
#include <memory>

#include "ovcontrols/doc_type_file.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_category_list.h"
#include "ovcontrols/ov_static.h"
#include "oveditor/ov_ime_aware_dialog.h"

class PopupGraphicsSelector : public OVIMEAwareDialog {
    DECLARE_DYNAMIC(PopupGraphicsSelector)
public:
    using ThumbnailMakerFn = OVPanelGraphicsList::ThumbnailMakerFn;
    using FolderFilterFn = bool (*)(const CString& folderName, void* user);

    static constexpr UINT kTemplateId = 9237;
    static constexpr int kTitleId = 9291;
    static constexpr int kCategoriesId = 9300;
    static constexpr int kGridId = 9295;
    static constexpr int kCategoriesHeaderId = 9350;
    static constexpr int kGridHeaderId = 9349;
    static constexpr int kExtraButtonId = 9395;
    static constexpr int kExtraCheckboxId = 9396;

    PopupGraphicsSelector(CWnd* parent, CString categoryFolder, bool includeImportedPictures, unsigned iconSize,
                          CString filePatterns, ThumbnailMakerFn thumbnailMaker, int thumbnailSize,
                          FolderFilterFn folderFilter, CString* selectedCategory, CString* initialDataFile,
                          int dialogId, bool showFileNames);
    ~PopupGraphicsSelector() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    bool DoControlHandler(CEControl* control, int code) override;
    void UpdateControls(bool force) override;

    // The title's string id, shown at once when the window exists.
    void LabelText(int id);
    void TieExtraCheckboxToLanguageFilter(bool tie) { tieCheckboxToLanguageFilter_ = tie; }
    CString GraphicsFilename() const { return chosenFile_; }
    void GraphicsFilename(const CString& path) { chosenFile_ = path; }
    unsigned InterIconSpacing() const { return interIconSpacing_; }
    void InterIconSpacing(unsigned spacing) { interIconSpacing_ = spacing; }

    // Refills the categories from `folder`; false when it does not exist.
    bool SetCategoryDir(const CString& folder);
    void SetLastCategorySelected();
    void ResetCategoryList();

    static void CategorySelectionHandler(OVListBox* list, void* user);
    static bool TopOfPageOKHandler(OVListBox* list, int index, void* user);
    static void GraphicsSelectionHandler(int index, void* user);
    // The folder filter of picture choosers: categories whose "Language"
    // in the folder's "doctype.ini" leaves out the label's language are
    // hidden while the language filter is on.
    static bool GraphicsCategoryLanguageDirFilter(const CString& folderName, void* selector);

    // For the owner and tests.
    OVPanelCategoriesList* Categories() const { return categories_.get(); }
    OVPanelGraphicsList* Grid() const { return grid_.get(); }
    const CString& CategoryFolder() const { return categoryFolder_; }

protected:
    // Fills the categories and selects the caller's category; derived
    // classes call it at the end of their OnInitDialog.
    virtual void FinishOnInitDialog();
    // A touched thumbnail ends the popup unless this says otherwise.
    virtual bool SelectionMadeByUser() { return true; }
    virtual CString GetFilePathSpecified() { return chosenFile_; }

    void UpdateSelectedCategory();
    // The folder that holds the selected category's files.
    CString CategoryDir() const;
    void ClearSelection();
    bool TopOfPageOK(int index) const;
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    OVCancelButton cancel_;
    OVStaticTitle title_;
    OVStaticHeader categoriesHeader_;
    OVStaticHeader gridHeader_;
    OVThreeStateButton extraButton_;
    OVCheckBox extraCheckbox_;
    bool okAllowed_ = false;
    bool reload_ = false;
    CString* selectedCategory_;

private:
    // On a template's label, the category its prompt names is shown first.
    void OpenOnTemplatesCategory();
    void SelectCallersCategory();
    bool ShowsIsoFolder() const;
    bool SelectedEntryIs(const CString& name) const;

    CString chosenFile_;
    CString categoryFolder_;
    CString initialDataFile_;
    CString filePatterns_;
    std::unique_ptr<OVPanelCategoriesList> categories_;
    std::unique_ptr<OVPanelGraphicsList> grid_;
    ThumbnailMakerFn thumbnailMaker_;
    int titleTextId_ = -1;
    int thumbnailSize_;
    int savedCategoryIndex_ = 0;
    unsigned iconSize_;
    bool showFileNames_;
    bool includeImportedPictures_;
    bool tieCheckboxToLanguageFilter_ = false;
    bool hasCheckbox_ = false;
    FolderFilterFn folderFilter_;
    unsigned interIconSpacing_;
    CDocTypeFile docTypeFile_;
};
