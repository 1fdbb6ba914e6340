// Upgrades of the printer's software from removable media: the versions
// offered, the safe-mode files, the application installer, the boot-time
// upgrade's marker and the texts it shows.
#include <cstdint>

#include "app/file_calls.h"
#include "app/system_calls.h"
#include "app/cwait_cursor.h"
#include "hostlayer/ce_file.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/cini_file.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_settings.h"
#include "app/messages.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_error_msg_dlg.h"

namespace {

// Finds upgrade folders, compares versions, and prepares and starts an upgrade of the printer.
// DoExternalUpgrade leads: it settles unsaved changes, waits for media, asks, then copies the
// safe-mode files, launches the installer and arms the marker before rebooting. A missing
// safe-mode or installer folder counts as success, so media may carry only some of the parts. The
// steps share no members; they work through the paths in the settings and the files on disk. The
// texts for the boot-time upgrade are written separately, in the language loaded at that moment.
constexpr UINT kNotAvailable = 9270;
constexpr UINT kNoMediaTitle = 9245;
constexpr UINT kNoMediaText = 9246;
constexpr UINT kUpgradeTitle = 9247;
constexpr UINT kUpgradeQuestion = 9248;
constexpr UINT kUpgradeFromTo = 9343;
constexpr UINT kUpgradeButton = 9395;
constexpr UINT kCancelButton = 9399;
constexpr UINT kFromPCText = 9401;
constexpr UINT kFromPCTitle = 9441;
constexpr UINT kNotPrepared = 9590;
const CString kStorageCard = u"\\Storage Card\\";
const CString kVersionFile = u"version.ini";
const CString kSafeTarget = u"\\Safe\\";

// The boot-time upgrade's texts: key and string id, in the file's order.
struct UpgradeText {
    const char16_t* key;
    UINT id;
};
constexpr UpgradeText kUpgradeTexts[] = {
    {u"Upgrade", 9324},      {u"Deleting", 9325},     {u"Copying", 9326},      {u"RemoveFail", 9327},
    {u"SearchingCF", 9322},  {u"SearchingUSB", 9323}, {u"UpgradingCF", 9328},  {u"UpgradingUSB", 9329},
    {u"Restoring", 9330},    {u"Unable", 9331},       {u"Determining", 9332},  {u"Complete", 9333},
    {u"Rebooting", 9334},    {u"Failed", 9335},       {u"WontFit", 9341},      {u"Incompatible", 9342},
};

CString String(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

CString VersionText(const CString& software, const CString& firmware) {
    CString text;
    text.Format(u"%s  /  %s", software.GetString(), firmware.GetString());
    return text;
}

// The order of the list is the order of preference; an empty string means that no folder exists.
CString FirstExisting(std::initializer_list<CString> folders) {
    for (const CString& folder : folders)
        if (OVMainWnd::DirExists(folder)) return folder;
    return CString();
}

}  // namespace

// Reports the volume's total free space, not the share open to the caller. Division drops the
// remainder, so 2047 bytes show as 1 KB. A missing folder or a failed query gives the "not
// available" text.
CString OVEditorMainWnd::GetAvailDiskSpace(const CString& folder) {
    ULARGE_INTEGER free{};
    if (!DirExists(folder) || !GetDiskFreeSpaceEx(folder, nullptr, nullptr, &free)) return String(kNotAvailable);
    CString text;
    text.Format(u"%llu KB", static_cast<unsigned long long>(free.QuadPart / 1024));
    return text;
}

// The configured folder wins over the storage card. Pass null just to ask; otherwise the argument
// is written only when a folder is found.
bool OVEditorMainWnd::ExternalUpgradeIsPresent(CString* folder) {
    const CString found = FirstExisting({OrviaSettings()->ExternalBootUpgradeFolder, kStorageCard + u"BootUpgrade\\"});
    if (found.IsEmpty()) return false;
    if (folder) *folder = found;
    return true;
}

// The current version is filled in even when the result is false, with an empty firmware part if
// there is no printer. The offered one is set only on true, which needs both versions in the file.
bool OVEditorMainWnd::GetUpgradeVersions(CString& current, CString& offered) {
    CString name;
    CString software;
    GetAppNameAndVersion(name, software);
    CEPrinter* printer = GetCEPrinterObject();
    current = VersionText(software, printer ? printer->GetVersion() : CString());

    CString folder;
    if (!ExternalUpgradeIsPresent(&folder)) return false;
    // The name is appended as it stands, so the configured folder must end in a backslash.
    const CIniFile versions(folder + kVersionFile);
    CString newSoftware;
    CString newFirmware;
    versions.GetStringValue(u"software", newSoftware);
    versions.GetStringValue(u"firmware", newFirmware);
    if (newSoftware.IsEmpty() || newFirmware.IsEmpty()) return false;
    offered = VersionText(newSoftware, newFirmware);
    return true;
}

CString OVEditorMainWnd::GetSafeUpgradeDirectory() {
    OVSettings* settings = OrviaSettings();
    return FirstExisting(
        {settings->SafeUpgradeFolder, settings->ExternalSafeUpgradeFolder, kStorageCard + u"SafeUpgrade\\"});
}

// True when there is nothing to copy. After a failed file the rest are still copied, but the
// result stays false. Subfolders are not entered.
bool OVEditorMainWnd::DoSafeUpgrade() {
    CString folder = GetSafeUpgradeDirectory();
    if (folder.IsEmpty()) return true;
    // Both the search pattern and the cut at the folder's length below rely on the closing
    // backslash.
    if (folder.Right(1) != u"\\") folder += u"\\";
    bool copied = true;
    CCeFileFind find;
    BOOL more = find.FindFile(folder + u"*.*");
    while (more) {
        more = find.FindNextFileW();
        if (find.IsDirectory()) continue;
        const CString source = find.GetFilePath();
        // Cutting off the folder leaves the bare name: \Storage Card\SafeUpgrade\a.bin becomes
        // \Safe\a.bin before SystemPathName maps it.
        const CString target = HostCore::SystemPathName(kSafeTarget + source.Mid(folder.GetLength()));
        // CopyFile can overwrite an existing file but not a read-only one, so the old file is
        // removed first.
        CCeFileFind::DeleteFileEvenIfReadOnly(target);
        if (!CopyFile(source, target, FALSE)) copied = false;
    }
    return copied;
}

bool OVEditorMainWnd::DoAppInstall() {
    OVSettings* settings = OrviaSettings();
    const CString folder =
        FirstExisting({settings->AppUpgradeFolder, settings->ExternalAppUpgradeFolder, kStorageCard + u"AppUpgrade\\"});
    if (folder.IsEmpty()) return true;
    CWaitCursor busy;
    return LaunchApp(folder + settings->InstallerName, CString(), true);
}

// Arming is a rename. MoveFile fails if the target exists, so a leftover is deleted first; it also
// fails if the marker to be renamed is missing, and the caller then does not reboot.
bool OVEditorMainWnd::ArmBootUpgrade() {
    OVSettings* settings = OrviaSettings();
    CCeFileFind::DeleteFileEvenIfReadOnly(settings->UpgradeRenameMarker);
    return MoveFile(settings->UpgradeMarker, settings->UpgradeRenameMarker) != FALSE;
}

// Rebuilt from the string resources loaded now, so after a language change it must run once the
// new language libraries are in place, as DoLanguageChange does.
void OVEditorMainWnd::CreateUpdateProgramStringsFile() {
    const CString path = OrviaSettings()->UpgradeSettingsFile;
    CCeFileFind::DeleteFileEvenIfReadOnly(path);
    CIniFile texts(path, false);
    texts.CurrentSection(u"General");
    for (const UpgradeText& entry : kUpgradeTexts) {
        texts.SetStringValue(entry.key, String(entry.id));
    }
    texts.SaveFile();
}

void OVEditorMainWnd::DoExternalUpgrade(OVDialog* parent) {
    // Alt lets the question come without media (for service).
    const bool alt = GetKeyState(VK_MENU) < 0;
    // The label is not cleared here, so it is still on screen if the user later cancels the
    // upgrade.
    if (!AskToSaveChanges(parent, false)) return;
    if (!alt) {
        // Looks again after each OK, until the folder appears or the user cancels.
        while (!ExternalUpgradeIsPresent(nullptr)) {
            OVErrorMsgDlg insert(parent, kNoMediaTitle, kNoMediaText, OVErrorMsgDlg::kOKCancel,
                                 OVErrorMsgDlg::eIconStop);
            if (insert.DoModal() == IDCANCEL) return;
        }
    }

    const CString title = String(kUpgradeTitle);
    CString current;
    CString offered;
    CString question;
    // Without readable versions, as when Alt skipped the wait for media, the plain question is
    // asked instead.
    if (GetUpgradeVersions(current, offered))
        question.Format(String(kUpgradeFromTo).GetString(), current.GetString(), offered.GetString());
    else
        question = String(kUpgradeQuestion);
    OVErrorMsgDlg ask(parent, title, question, kUpgradeButton, kCancelButton, 0, OVErrorMsgDlg::kYesNo,
                      OVErrorMsgDlg::eIconWarning);
    if (ask.DoModal() != IDYES) return;

    bool prepared = false;
    {
        CWaitCursor busy;
        // The order matters: the marker is armed last, so a failed copy or installer launch leaves
        // it untouched. The enclosing block ends the wait cursor before the failure message opens.
        prepared = DoSafeUpgrade() && DoAppInstall() && ArmBootUpgrade();
    }
    if (!prepared) {
        // Restarting now would boot into a half-prepared upgrade.
        OVErrorMsgDlg failed(parent, title, String(kNotPrepared), OVErrorMsgDlg::kOK, OVErrorMsgDlg::eIconError);
        failed.DoModal();
        return;
    }
    if (CEPrinter* printer = GetCEPrinterObject()) printer->RebootPrinter();
}

// Only shows a message with the printer's ID; no upgrade is started here, and either button just
// closes the box.
void OVEditorMainWnd::DoPeripheralUpgrade(OVDialog* parent) {
    if (!AskToSaveChanges(parent, false)) return;
    CEPrinter* printer = GetCEPrinterObject();
    CString text;
    text.Format(String(kFromPCText).GetString(), (printer ? printer->GetPrinterID() : CString()).GetString());
    OVErrorMsgDlg(parent, String(kFromPCTitle), text, OVErrorMsgDlg::kOKCancel, OVErrorMsgDlg::eIconWarning).DoModal();
}
