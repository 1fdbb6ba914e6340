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
#include "app/cstring.h"
#include "ovdialogs/editor_commands.h"

class CDocTypeFile;

class PopupLabelTypes {
public:
    static const int NUM_APP_BUTTONS = 12;
    static const int MARGIN_FOR_SCROLLBAR = 10;

    // Rebuilds both lists for the language of the label model (the
    // user-interface language before there is one). A launcher without
    // stored slots gets "General Templates" and "Custom Label"; a launcher
    // of fewer than three is topped up with "GHS (CLP)", else
    // "CLP Pipe Markers"; either way the slots are written.
    static void LoadCommands();
    static void LoadCommands(const CString& language);
    // Writes the launcher slots from the launcher commands.
    static void SaveCommands();
    static CEditorCommands* AvailableCommands() { return &m_AvailableCommands; }
    static CEditorCommands* LauncherCommands() { return &m_LauncherCommands; }

protected:
    static bool LoadCommandsFromSettings();
    static void LoadAppsFromDir(const CString& folder, const CString& language);
    static bool GetCommandFromAvailable(const CString& name, CProgramCommand& command);
    // The folder's language folder for the language, empty when it has
    // none; false when the folder has no name in the language or no folder
    // for it.
    static bool CanUseWithCurrentLanguage(const CString& appDir, CDocTypeFile& docType, const CString& language,
                                          CString& languageDir);

    static CEditorCommands m_AvailableCommands;
    static CEditorCommands m_LauncherCommands;
};
