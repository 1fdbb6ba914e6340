#pragma once
// PopupTemplateSelector: the thumbnails of a template application's label
// templates, listing only the categories whose label size and pre-printed
// flag suit the supply in the printer (the sections of the application's
// "doctype.ini" named like the category folders, keys "Height", "Width" in
// inches and "Preprinted" yes or no; a missing key does not restrict).
// Its extra button leads to the label-types popup.
//
//   PopupTemplateSelector popup(folder, main);
//   if (popup.DoModal() == IDOK) open(popup.GraphicsFilename());
//   else if (!popup.HaveValidCategories()) ...   // no template suits
//
// When no category suits, the popup ends at once with IDCANCEL.
#include "ovcontrols/doc_type_file.h"
#include "oveditor/popup_graphics_selector.h"

class PopupTemplateSelector : public PopupGraphicsSelector {
    DECLARE_DYNAMIC(PopupTemplateSelector)
public:
    static constexpr UINT kTitleText = 7058;
    static constexpr UINT kMoreLabelTypesText = 7057;

    PopupTemplateSelector(const CString& folder, CWnd* parent);
    ~PopupTemplateSelector() override;

    BOOL OnInitDialog() override;
    bool HaveValidCategories() const { return haveValidCategories_; }

    // The category filter: whether the category folder's section of the
    // "doctype.ini" suits the installed supply. Without a popup, true.
    static bool DirFilter(const CString& category, void* popup);
    static void BtnHandler(CEThreeStateButton* button, void* popup);

protected:
    void FinishOnInitDialog() override;

private:
    bool Suits(const CString& category);

    CDocTypeFile docType_;
    bool haveValidCategories_ = true;
};
