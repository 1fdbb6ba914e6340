/*
 * Works out the unit setting and the Asia-Pacific flag from a version file, or the unit from the
 * locale when that file does not exist.
 */
#include "layoutdesk/region.h"

#include "hostlayer/cini_file.h"
#include "hostlayer/host_core.h"

namespace layoutdesk {

namespace {
constexpr LCID kUnitedStates = 1033;
}

RegionUnits ReadRegionUnits(const CString& versionFile, LCID locale) {
    RegionUnits result;
    if (!HostCore::FileExists(versionFile)) {
        result.unit = locale == kUnitedStates ? 0 : 1;
        return result;
    }
    const CIniFile version(versionFile);
    const CString region = version.GetStringValue(u"region");
    const CString base = version.GetStringValue(u"base");
    // Region Americas with base APAC gives unit 1; with an empty base it gives 0.
    const bool americas =
        region.CompareNoCase(u"americas") == 0 && (base.IsEmpty() || base.CompareNoCase(u"americas") == 0);
    result.unit = americas ? 0 : 1;
    result.asiaPacific = region.CompareNoCase(u"APAC") == 0;
    return result;
}

}  // namespace layoutdesk
