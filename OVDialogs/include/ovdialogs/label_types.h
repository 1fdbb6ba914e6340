#pragma once
// The label types of the printer: application folders holding a
// "doctype.ini" under the program folder's and the store's "Applications",
// each a program command for a launcher button. Two lists live for the
// whole process: every label type usable in the current language, in the
// order the folders were found, and the home page's three, kept in the
// system settings' launcher slots by their English names.
//
//   PopupLabelTypes::LoadCommands();     // at start and after a language change
//   CEditorCommands* home = PopupLabelTypes::LauncherCommands();
//
// The popup (More Label Types) shows every available label type on pages
// of twelve buttons; a press hands the label type's command to the main
// window and closes the popup. Customize leads to the launcher's
// customisation; the two service programs' buttons show only where the
// programs are installed.
//
//   PopupLabelTypes(main).DoModal();
#include <memory>

#include "app/cstring.h"
#include "oveditor/ov_command_button.h"
#include "ovcontrols/ov_button.h"
#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"
#include "ovdialogs/editor_commands.h"

class CDocTypeFile;
class OVVerticalScrollbar;

class PopupLabelTypes : public OVDialog {
    DECLARE_DYNAMIC(PopupLabelTypes)
public:
    static const int NUM_APP_BUTTONS = 12;
    static const int MARGIN_FOR_SCROLLBAR = 10;
    static constexpr UINT kTemplateId = 7083;
    enum : int {
        kTitleId = 7049, kFactoryTestId = 7050, kDiagnosticsId = 7051, kCustomizeId = 7265,
        kScrollbarPlaceholderId = 7325,
    };
    // The grid's buttons, row by row.
    static constexpr int kGridIds[NUM_APP_BUTTONS] = {7039, 7040, 7041, 7042, 7043, 7044,
                                                      7045, 7046, 7047, 7048, 7052, 7053};

    explicit PopupLabelTypes(CWnd* parent);
    ~PopupLabelTypes() override;

    BOOL OnInitDialog() override;
    OVVerticalScrollbar* Scrollbar() const { return scrollBar_.get(); }
    // Dresses one button as available label type `index`.
    void SetupAppButton(OVCommandButton& button, int index);

    // Rebuilds both lists for the language of the label model (the
    // user-interface language before there is one). A launcher without
    // stored slots gets "General Templates" and "Custom Label"; a launcher
    // of fewer than three is topped up with "GHS (CLP)", else
    // "CLP Pipe Markers"; either way the slots are written, unless a label
    // type they name was not found.
    static void LoadCommands();
    static void LoadCommands(const CString& language);
    // Writes the launcher slots from the launcher commands.
    static void SaveCommands();
    static CEditorCommands* AvailableCommands() { return &m_AvailableCommands; }
    static CEditorCommands* LauncherCommands() { return &m_LauncherCommands; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void SetupAllButtons();
    void CreateScrollbar();
    void DoScrollChange();
    static void ScrollHandler(OVVerticalScrollbar* bar, void* popup);
    static void BtnHandler(CEThreeStateButton* button, void* popup);

    static bool LoadCommandsFromSettings();
    static void LoadAppsFromDir(const CString& folder, const CString& language);
    static bool GetCommandFromAvailable(const CString& name, CProgramCommand& command);
    // The folder's language folder for the language, empty when it has
    // none; false when the folder has no name in the language (the type is
    // kept to other languages) or no folder for it.
    static bool CanUseWithCurrentLanguage(const CString& appDir, CDocTypeFile& docType, const CString& language,
                                          CString& languageDir);

    static CEditorCommands m_AvailableCommands;
    static CEditorCommands m_LauncherCommands;
    // A slot (or a default) named a label type that was not found: the
    // slots are then not written back.
    static bool m_SlotNotFound;

private:
    OVStaticTitle title_;
    OVCommandButton grid_[NUM_APP_BUTTONS];
    OVCommandButton factoryTest_;
    OVCommandButton diagnostics_;
    OVThreeStateButton customize_;
    OVOKButton ok_;
    OVCancelButton cancel_;
    std::unique_ptr<OVVerticalScrollbar> scrollBar_;
};
