/*
 * Builds the list of label types found on disk and the shorter launcher list for the home page.
 * Each application folder with a doctype.ini becomes one program command, provided it can be used
 * in the current language. The launcher list is then resolved by English name against that
 * available list, so the folders must be scanned first. Both lists and the flag for an unresolved
 * name are static, shared by every instance of the popup.
 */
#include "ovdialogs/label_types.h"

#include "hostlayer/ce_file.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/doc_type_file.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/system_settings.h"

CEditorCommands PopupLabelTypes::m_AvailableCommands;
CEditorCommands PopupLabelTypes::m_LauncherCommands;
bool PopupLabelTypes::m_SlotNotFound = false;

namespace {

// Leaves the section selected in the file, and LoadAppsFromDir relies on that for its further
// reads.
CString ValueIn(CIniFile& file, const CString& section, const CString& key) {
    file.CurrentSection(section);
    return file.GetStringValue(key);
}

}  // namespace

void PopupLabelTypes::LoadCommands() {
    CString language = CDocTypeFile().LanguageName();
    if (language.IsEmpty()) language = OrviaSettings()->GetUntranslatedLanguage();
    LoadCommands(language);
}

void PopupLabelTypes::LoadCommands(const CString& language) {
    m_AvailableCommands.RemoveAll();
    // Lookups take the first match, so a type in this folder wins over one of the same name in the
    // stored folder.
    LoadAppsFromDir(OrviaSettings()->ApplicationFolder, language);
    LoadAppsFromDir(OrviaSettings()->StoredApplicationFolder, language);

    // A label type the slots (or the defaults) name that cannot be found
    // now is left out of the home page but kept in the slots: a language
    // without its name, or a store not yet mounted, must not cost the
    // person the choice.
    CProgramCommand command;
    // False means no slots were ever saved, so the defaults below apply. Saved slots that are all
    // empty still count as loaded.
    if (!LoadCommandsFromSettings()) {
        m_LauncherCommands.RemoveAll();
        m_SlotNotFound = false;
        for (const char16_t* name : {u"General Templates", u"Custom Label"}) {
            if (GetCommandFromAvailable(name, command))
                m_LauncherCommands.Add(command);
            else
                m_SlotNotFound = true;
        }
        // Saving rewrites every slot from the resolved list, so doing it with a name unresolved
        // would erase that name.
        if (!m_SlotNotFound) SaveCommands();
    }
    if (m_LauncherCommands.GetCount() < OVSettings::NumAppsOnHomePage) {
        // The second name is tried only if the first is not available, so at most one command is
        // added here.
        if (GetCommandFromAvailable(u"GHS (CLP)", command) || GetCommandFromAvailable(u"CLP Pipe Markers", command))
            m_LauncherCommands.Add(command);
        if (!m_SlotNotFound) SaveCommands();
    }
}

// Stores the untranslated names, which still match after a change of language. With two commands,
// slots 0 and 1 get names and the rest get an empty string, which loading skips.
void PopupLabelTypes::SaveCommands() {
    SystemSettings* settings = OVSettings::GetSystemSettings();
    for (int slot = 0; slot < OVSettings::NumAppsOnHomePage; ++slot)
        settings->SetLaunchApp(slot, slot < m_LauncherCommands.GetCount()
                                         ? m_LauncherCommands[slot].UntranslatedCommandName()
                                         : CString());
}

bool PopupLabelTypes::LoadCommandsFromSettings() {
    SystemSettings* settings = OVSettings::GetSystemSettings();
    // Returns before touching the launcher list or the flag; LoadCommands then resets both itself.
    if (!settings->AppsLoadedFromSavedSettings()) return false;
    m_LauncherCommands.RemoveAll();
    m_SlotNotFound = false;
    CProgramCommand command;
    for (int slot = 0; slot < OVSettings::NumAppsOnHomePage; ++slot) {
        CString name;
        settings->GetLaunchApp(slot, name);
        // An empty slot is not a missing type. Gaps close up: slots holding A, nothing and B give
        // the list A, B.
        if (name.IsEmpty()) continue;
        if (GetCommandFromAvailable(name, command))
            m_LauncherCommands.Add(command);
        else
            m_SlotNotFound = true;
    }
    return true;
}

// Compares without regard to case and copies the match out; command is unchanged when nothing
// matches.
bool PopupLabelTypes::GetCommandFromAvailable(const CString& name, CProgramCommand& command) {
    for (int i = 0; i < m_AvailableCommands.GetCount(); ++i) {
        CProgramCommand candidate = m_AvailableCommands[i];
        if (candidate.UntranslatedCommandName().CompareNoCase(name) == 0) {
            command = candidate;
            return true;
        }
    }
    return false;
}

// On success languageDir is filled only for a type that keeps a folder per language; otherwise it
// is untouched and the caller falls back to appDir. The caller must have set the language on
// docType first.
bool PopupLabelTypes::CanUseWithCurrentLanguage(const CString& appDir, CDocTypeFile& docType,
                                                const CString& language, CString& languageDir) {
    // A type without a name in the language is left out: that is how a
    // type is kept to some languages.
    if (docType.TranslatedStringOrEmpty(u"name").IsEmpty()) return false;
    const CString languageFolder = ValueIn(docType, u"general", u"LanguageDir");
    if (languageFolder.IsEmpty()) return true;
    docType.CurrentSection(u"LanguageDirsAliases");
    // An alias maps the language to a differently named folder. With LanguageDir "Sets" and French
    // aliased to "FR" the result is appDir\Sets\FR; without the alias it is appDir\Sets\French.
    CString folderName = docType.ValueInLanguage(language);
    if (folderName.IsEmpty()) folderName = language;
    const CString candidate = appDir + u"\\" + languageFolder + u"\\" + folderName;
    // A type that names a language folder is dropped when the folder for this language does not
    // exist.
    if (!HostCore::DirExists(candidate)) return false;
    languageDir = candidate;
    return true;
}

void PopupLabelTypes::LoadAppsFromDir(const CString& folder, const CString& language) {
    CCeFileFind finder;
    // The pattern is appended directly, so folder must end with a backslash.
    BOOL more = finder.FindFile(folder + u"*.*");
    while (more) {
        // The finder has no current entry until this call. It returns zero on the last entry,
        // which is still valid and must be handled before the loop ends.
        more = finder.FindNextFileW();
        if (!finder.IsDirectory()) continue;
        const CString appDir = finder.GetFilePath();
        const CString docTypePath = appDir + u"\\doctype.ini";
        if (!HostCore::FileExists(docTypePath)) continue;

        CDocTypeFile docType(docTypePath);
        docType.LanguageName(language);
        CString languageDir;
        if (!CanUseWithCurrentLanguage(appDir, docType, language, languageDir)) continue;

        CProgramCommand command;
        command.AppDir(appDir);
        // This is only the default; the executable section below may replace it with parameters or
        // a program name.
        command.CommandString(languageDir.IsEmpty() ? appDir : languageDir);
        command.UntranslatedCommandName(ValueIn(docType, u"name", u"English"));
        command.DocTypeFileName(docTypePath);
        command.ButtonText(docType.TranslatedString(u"name"));
        command.ImageNormalFile(appDir + u"\\button_normal.jpg");
        command.ImageDownFile(appDir + u"\\button_down.jpg");
        command.ImageDisabledFile(appDir + u"\\button_disabled.jpg");

        // Selects the executable section, so the reads of name and parameters that follow must not
        // be separated from it by another section change.
        command.Command(ValueIn(docType, u"executable", u"command"));
        const CString program = docType.GetStringValue(u"name");  // still in "executable"
        // An internal type is carried out by the editor: its parameters name an editor command or
        // become the template selector's text. Other internal command types keep the folder as
        // their text.
        if (program.CompareNoCase(u"internal") == 0) {
            const CString parameters = docType.GetStringValue(u"parameters");
            if (command.Command() == CProgramCommand::RUN_APPLICATION_COMMAND)
                command.InternalCommand(OVEditorCommands::EditorCommand(parameters));
            else if (command.Command() == CProgramCommand::RUN_TEMPLATE_SELECTOR)
                command.CommandString(parameters);
        } else {
            command.CommandString(program);
        }
        m_AvailableCommands.Add(command);
    }
}
