/*
 * Moves a version file's BASE value to REGION, looks for an upgrade folder in two places, and
 * reads from a start-up file which label to open; the three functions share no state.
 */
#include "layoutdesk/startup_files.h"

#include "hostlayer/cini_file.h"
#include "hostlayer/host_core.h"

namespace layoutdesk {

namespace {

// Chooses the section that holds the key, so that what is written and
// removed next stays beside it.
void ChooseSectionOf(CIniFile& file, const CString& key) {
    CStringArray sections;
    file.GetSectionNames(sections);
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
        file.CurrentSection(sections[i]);
        if (file.HasKey(key)) return;
    }
    file.CurrentSection(CString());
}

}  // namespace

bool MoveBaseToRegion(const CString& bootVersionFile) {
    CIniFile version(bootVersionFile);
    const CString base = version.GetStringValue(u"BASE");
    // Without a BASE value the file is neither changed nor saved.
    if (base.IsEmpty()) return false;
    ChooseSectionOf(version, u"BASE");
    version.SetStringValue(u"REGION", base);
    version.DeleteKey(u"BASE");
    version.SaveFile(bootVersionFile);
    return true;
}

std::optional<StoreUpgrade> FindStoreUpgrade(const CString& externalDrive) {
    // The order decides: when both folders exist, the one on the external drive is returned.
    const StoreUpgrade candidates[] = {{externalDrive + u"StoreUpgrade", kUsbUpgradeTitle},
                                       {CString(u"\\Storage Card\\StoreUpgrade"), kCardUpgradeTitle}};
    for (const StoreUpgrade& candidate : candidates)
        if (HostCore::DirExists(candidate.folder)) return candidate;
    return std::nullopt;
}

CString StartupLabel(const CString& startUpFile) {
    if (!HostCore::FileExists(startUpFile)) return {};
    const CString label = CIniFile(startUpFile).GetStringValue(u"openfile");
    // An entry naming a label that does not exist counts as no entry, so callers get either an
    // empty string or a path that was just found.
    return !label.IsEmpty() && HostCore::FileExists(label) ? label : CString();
}

}  // namespace layoutdesk
