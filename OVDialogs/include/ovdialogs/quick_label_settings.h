#pragma once
// The user's choice between the US and the UK set of English quick labels,
// kept in the store folder's "QuickLabelSettings.ini" under "UseUSEnglish"
// (1 US, 0 UK). A new file starts with UK when both sets are installed and
// the labels are measured in metric units, else with US.
#include "hostlayer/settings_file.h"

constexpr int QuickLabelSettingsVersion = 1;

class QuickLabelSettings : public SettingsFile {
public:
    // `unitOfMeasure`: the label model's (0 inches); `bothEnglishSets`: the
    // quick-label application has an "english" and a "usenglish" folder.
    QuickLabelSettings(int unitOfMeasure, bool bothEnglishSets);

    int GetUseUSEnglish() const;
    void SetUseUSEnglish(int value);

protected:
    CString Name() override { return u"QuickLabelSettings"; }
    int Version() override { return QuickLabelSettingsVersion; }
    bool GetInitialValues() override;
    void UpdateVersion(int) override {}
    void SaveRequiredRegistrySettings() override {}

private:
    int unitOfMeasure_;
    bool bothEnglishSets_;
};
