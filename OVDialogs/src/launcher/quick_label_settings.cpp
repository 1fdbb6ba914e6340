/*
 * Keeps the choice between the two English label sets in an ini file.
 */
#include "ovdialogs/quick_label_settings.h"

namespace {
const CString kKey = u"UseUSEnglish";
}

QuickLabelSettings::QuickLabelSettings(int unitOfMeasure, bool bothEnglishSets)
    : SettingsFile(SettingsPath(u"QuickLabelSettings.ini")),
      unitOfMeasure_(unitOfMeasure),
      bothEnglishSets_(bothEnglishSets) {
    InitSettings();
}

int QuickLabelSettings::GetUseUSEnglish() const { return IntValue(kKey, 1); }

void QuickLabelSettings::SetUseUSEnglish(int value) { SetIntValue(kKey, value); }

bool QuickLabelSettings::GetInitialValues() {
    // The start value is 0 only when both sets exist and the unit of measure is nonzero; otherwise
    // it is 1.
    SetIntValue(kKey, bothEnglishSets_ && unitOfMeasure_ != 0 ? 0 : 1);
    return false;
}
