#pragma once
// The files the editor reads once at start: a store upgrade waiting on a
// removable medium, and the label a program asked to be opened at start.
#include <optional>

#include "app/cstring.h"
#include "app/win_types.h"

namespace layoutdesk {

// A store upgrade's folder and the id of the title its copy shows.
struct StoreUpgrade {
    CString folder;
    UINT titleId = 0;
};

inline constexpr UINT kUsbUpgradeTitle = 9329;
inline constexpr UINT kCardUpgradeTitle = 9328;

// A base named in the boot version file ("BASE") becomes its region
// ("REGION") and the base is removed; false, with the file untouched, when
// it names none.
bool MoveBaseToRegion(const CString& bootVersionFile);

// "StoreUpgrade" on the USB drive (`externalDrive`, ending in "\"), else on
// the memory card; none when neither exists.
std::optional<StoreUpgrade> FindStoreUpgrade(const CString& externalDrive);

// The label the start-up file names ("openfile"), when that file exists;
// empty otherwise.
CString StartupLabel(const CString& startUpFile);

}  // namespace layoutdesk
