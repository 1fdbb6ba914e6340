#pragma once
// The printer's region decides the units a new label is measured in: the
// program folder's "version.ini" names it ("region", and the "base" the
// printer was built on); without the file the system locale decides.
#include "app/cstring.h"
#include "app/locale.h"

namespace layoutdesk {

struct RegionUnits {
    int unit = 0;            // 0 inches, 1 metric
    bool asiaPacific = false;  // the region is "APAC"
};

// "region" "americas" on an empty or "americas" base is inches, anything
// else metric (letter case ignored); without the file, locale 1033 is
// inches and any other metric.
RegionUnits ReadRegionUnits(const CString& versionFile, LCID locale);

}  // namespace layoutdesk
