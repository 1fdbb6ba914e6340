#pragma once
// Lists of the editor built on the control library's touch list:
//  - OVFileNameList: the files of one folder matching a few wildcard
//    patterns, sorted together (the import popup);
//  - OVFontNameList: the fonts a text may take, those of the input
//    method's language first (or of the user's locale), hidden fonts left
//    out, optionally only fonts the cutter can follow;
//  - OVSymbologiesList: the barcode symbologies offered on the touch
//    screen, shown translated, exchanged by the label model's name and
//    number;
//  - OVPopupListSelection: a popup with a title, a prompt and a list that
//    gives back the item chosen.
//
//   CStringArray items = ...;
//   OVPopupListSelection popup(title, prompt, items, this);
//   popup.SelectedString(current);
//   if (popup.DoModal() == IDOK) current = popup.SelectedString();
#include <memory>
#include <vector>

#include "app/carray.h"
#include "hostlayer/system_fonts.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_static.h"
#include "widgetset/csort_string_array.h"

class CLanguageIni;

class OVFileNameList : public OVListBoxControl {
    DECLARE_DYNAMIC(OVFileNameList)
public:
    explicit OVFileNameList(int placeholderId);

    // Lists the files of `folder` matching any of the comma-separated
    // `patterns` ("*.bmp, *.png"), all sorted together.
    void FolderAndPatterns(const CString& folder, const CString& patterns);
    // Takes every listed name equal to one of `names` (case ignored; with
    // `ignoreExtension` the names without their extensions) off the list.
    void RemoveNames(const CStringArray& names, bool ignoreExtension);
    const CStringArray& Names() const { return names_; }
    const CString& Folder() const { return folder_; }
    // The folder and the selected name; empty while the list does not exist.
    CString SelectedPath() const;

private:
    void Refill();
    void ShowNames();

    CString folder_;
    CSortStringArray names_;
    CStringArray patterns_;
};

class OVFontNameList : public OVListBoxControl {
    DECLARE_DYNAMIC(OVFontNameList)
public:
    // With `cutFontsOnly` the list offers only fonts the label model has
    // cut outlines for.
    OVFontNameList(int placeholderId, bool cutFontsOnly);
    ~OVFontNameList() override;

    // The system's font of that face; null when it has none.
    LOGFONT* LogFontFromFaceName(const CString& face) { return systemFonts_.LogFontFromFaceName(face); }
    const CStringArray& Names() const { return names_; }
    // True when the names came from the language file's font lists rather
    // than from the system's fonts alone.
    bool FromLanguageFile() const { return fromLanguageFile_; }

protected:
    void PreSubclassWindow() override;
    void InitFontList();
    void AddFontToList(const CString& name);

private:
    // Adds the system's fonts in the system's order but those in `listed`
    // (compared with regard to case) and, while the language file's filter
    // is on, the hidden ones.
    void AddSystemFonts(const CLanguageIni* languages, const CStringArray& listed);

    SystemFonts systemFonts_;
    CSortStringArray names_;
    bool cutFontsOnly_;
    bool fromLanguageFile_ = false;
};

class OVSymbologiesList : public CEStatic {
    DECLARE_DYNAMIC(OVSymbologiesList)
public:
    using SelectionHandlerFn = void (*)(OVSymbologiesList* list, void* user);

    explicit OVSymbologiesList(int placeholderId);
    ~OVSymbologiesList() override;

    int SelectedIndex() const;
    CString SelectedString() const;
    // Selects the row showing that text, without notification.
    void SelectedString(const CString& text);
    // The label model's number of the selected symbology; Code 39 (5) when
    // nothing is selected.
    int SelectedID() const;
    // The current symbology by the label model's name.
    CString Symbology() const { return symbology_; }
    void Symbology(const CString& untranslatedName);
    void SelectionHandler(SelectionHandlerFn handler, void* user);

    OVListBox* ListBox() const { return list_.get(); }

protected:
    void PreSubclassWindow() override;
    static void SelHandler(OVListBox* list, void* user);
    void InitSymbologiesList();
    CString UntranslatedSymbologyName(const CString& name) const;
    CString TranslatedSymbologyName(const CString& name) const;

private:
    int placeholderId_;
    std::unique_ptr<OVListBox> list_;
    CStringArray translatedNames_;
    CStringArray untranslatedNames_;
    std::vector<int> symbologyNumbers_;
    CString symbology_;
    SelectionHandlerFn selectionHandler_ = nullptr;
    void* selectionUser_ = nullptr;
};

class OVPopupListSelection : public OVDialog {
    DECLARE_DYNAMIC(OVPopupListSelection)
public:
    static constexpr UINT kTemplateId = 9583;
    static constexpr int kTitleId = 9001;
    static constexpr int kPromptId = 9023;
    static constexpr int kListId = 9024;

    // `items` is borrowed for the life of the popup.
    OVPopupListSelection(const CString& title, const CString& prompt, const CStringArray& items, CWnd* parent);
    ~OVPopupListSelection() override;

    // The item chosen; set before DoModal to preselect one (the text wins
    // over the index).
    CString SelectedString() const { return selectedString_; }
    void SelectedString(const CString& text) { selectedString_ = text; }
    int SelectedIndex() const { return selectedIndex_; }
    void SelectedIndex(int index) { selectedIndex_ = index; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    OVStaticTitle titleStatic_;
    OVStaticHeader promptStatic_;
    OVListBoxControl list_;
    OVOKButton ok_;
    OVCancelButton cancel_;
    CString title_;
    CString prompt_;
    const CStringArray* items_;
    CString selectedString_;
    int selectedIndex_ = -1;
};
