#pragma once
// The picture chooser's two panels. OVPanelCategoriesList lists the
// category folders under a root folder (a list box of their names);
// choosing one collects the names of its files that match the patterns
// (but for the placeholders that templates hold in place of a picture) and
// hands them to OVPanelGraphicsList, a grid of thumbnail buttons shown a
// page at a time and paged by its scroll bar.
//
//   categories.PanelGraphicsList(&grid);
//   categories.SetCategoryDir(u"\\Windows\\Graphics", u"*.WMF, *.png", true);
//   grid.ThumbnailMaker(&MakeThumbnail);
//   categories.SetCategory(0, false);
//
// Thumbnails are made only for the cells of the page shown. A grid too
// small for one cell gets none and pages one file at a time.
#include <memory>
#include <vector>

#include "app/carray.h"
#include "app/cimage.h"
#include "ovcontrols/ov_list_box.h"
#include "widgetset/csort_string_array.h"

namespace ovcontrols::look {
class DocTypeTexts;
}

class OVPanelGraphicsList;

class OVPanelCategoriesList : public OVListBox {
    DECLARE_DYNAMIC(OVPanelCategoriesList)
public:
    using DirFilterFn = bool (*)(const CString& folderName, void* user);
    static constexpr int PageSize = 7;

    OVPanelCategoriesList(UINT dialogId, CEDialog* parent, int placeholderId);
    ~OVPanelCategoriesList() override;

    BOOL OnInitDialog() override;
    void PanelGraphicsList(OVPanelGraphicsList* list) { graphicsList_ = list; }
    void DirFilter(DirFilterFn filter, void* user);
    int GetCategory() const { return currentCategory_; }
    int NumCategories() const { return int(categoryNames_.GetSize()); }

    // The root folder (ending in one "\") and the comma-separated file
    // patterns; `reload` lists the categories again.
    void SetCategoryDir(const CString& folder, const CString& patterns, bool reload);
    // Adds the sub-folders of another root to the categories.
    void AddCategoryDir(const CString& folder);
    void AddFilenamesWithPattern(const CString& category, const CString& pattern);
    void SetCategory(int index, bool force);
    // Empty for an index outside the names.
    CString GetCategoryName(int index, bool translate) const;
    CString GetDataFileName(int index) const;
    // Shows the grid's page with the file and checks its cell.
    void SelectedDataFile(const CString& fileName);
    CString TranslatedString(const CString& key) override;

    const CString& RootFolder() const { return rootFolder_; }
    const CStringArray& FilePatterns() const { return patterns_; }

protected:
    void ResetCategoryNames();
    void AddCategoriesToList();

private:
    OVPanelGraphicsList* graphicsList_ = nullptr;
    int currentCategory_ = -1;
    CString rootFolder_;
    CStringArray patterns_;
    CSortStringArray categoryNames_;
    CSortStringArray dataFileNames_;
    std::unique_ptr<ovcontrols::look::DocTypeTexts> docType_;
    DirFilterFn dirFilter_ = nullptr;
    void* dirFilterUser_ = nullptr;
};

class OVPanelGraphicsList : public OVPanel {
    DECLARE_DYNAMIC(OVPanelGraphicsList)
public:
    using SelectionHandlerFn = void (*)(int index, void* user);
    // Fills `image` with the picture of the file at `size`; false: none.
    using ThumbnailMakerFn = bool (*)(const CString& path, int size, CImage* image);

    static constexpr UINT kTemplateId = 6180;
    static constexpr int TOP_MARGIN = 2;
    // The name line under a picture.
    static constexpr int kNameHeight = 18;

    OVPanelGraphicsList(int iconSize, UINT dialogId, CEDialog* parent, int placeholderId);
    ~OVPanelGraphicsList() override;

    BOOL OnInitDialog() override;
    virtual void SelectionHandler(SelectionHandlerFn handler, void* user);
    virtual void ThumbnailMaker(ThumbnailMakerFn maker);

    bool ShowFileNames() const { return showFileNames_; }
    void ShowFileNames(bool show) { showFileNames_ = show; }
    int IconSize() const { return iconSize_; }
    unsigned InterIconSpacing() const { return interIconSpacing_; }
    void InterIconSpacing(unsigned spacing) { interIconSpacing_ = spacing; }
    int ThumbnailSize() const { return thumbnailSize_; }
    void ThumbnailSize(int size) { thumbnailSize_ = size; }

    void SetCategoryDir(const CString& folder) { categoryFolder_ = folder; }
    void SetCategory(const CString& categoryName, const CStringArray& fileNames, bool force);
    // The cells that fit in `extent` pixels, where the first starts and the
    // step between them; no cell fits: count 0.
    void CalcSpacing(int extent, int& count, int& first, int& step, bool withNames) const;
    CString MakeImageFullPath(const CString& fileName) const;
    void SelectItem(int index);
    void ClearSelection();
    void DeleteImages();
    static void ScrollHandler(OVVerticalScrollbar* bar, void* user);
    static void BtnHandler(CEThreeStateButton* button, void* user);

    // For the owner and tests.
    int PageLength() const { return pageLength_; }
    int TopIndex() const { return topIndex_; }
    OVVerticalScrollbar* Scrollbar() const { return scrollBar_.get(); }
    int ButtonCount() const { return int(buttons_.size()); }
    OVThreeStateRadioButton* Button(int position) const { return buttons_.at(std::size_t(position)).get(); }

protected:
    void DoScrollChange();
    void SetButtons(int top);
    void DoButtonDown(CEThreeStateButton* button);
    void HandleSelection(int index);
    int GetSelecteditem() const;
    void SetScrollbarSizeAndPosition();

private:
    SelectionHandlerFn selectionHandler_ = nullptr;
    void* selectionUser_ = nullptr;
    CString categoryFolder_;
    CString currentCategory_;
    std::vector<std::unique_ptr<OVThreeStateRadioButton>> buttons_;
    std::vector<std::unique_ptr<CImage>> images_;
    CStringArray fileNames_;
    bool showFileNames_ = false;
    int iconSize_;
    unsigned interIconSpacing_;
    int pageLength_ = 1;
    int topIndex_ = -1;
    int thumbnailSize_;
    std::unique_ptr<OVVerticalScrollbar> scrollBar_;
    ThumbnailMakerFn thumbnailMaker_ = nullptr;
};
