#include "ovdialogs/new_label_settings.h"

#include "ovcontrols/ov_settings.h"
#include "oveditor/rb_support.h"
#include "renderbase/vinterface.h"

namespace {

const CString kPortrait = u"Portrait";
const CString kFixedLength = u"FixedLength";
const CString kLength = u"Length";
const CString kCustomWidth = u"CustomWidth";
const CString kWidth = u"Width";

CString Inches(float value) {
    CString text;
    text.Format(u"%.6f", double(value));
    return text;
}

}  // namespace

NewLabelSettings::NewLabelSettings() : SettingsFile(SettingsPath(u"NewLabelSettings.ini")) { InitSettings(); }

void NewLabelSettings::Load() const {
    // What the file lacks is what a printer had before any size was set.
    OVSettings& settings = *OrviaSettings();
    settings.NewLabelPortrait = IntValue(kPortrait, 0) != 0;
    settings.NewLabelFixedLength = IntValue(kFixedLength, 0) != 0;
    settings.NewLabelCustomWidth = IntValue(kCustomWidth, 0) != 0;
    settings.NewLabelLength = OVSettings::DefaultNewLabelLength;
    settings.NewLabelWidth = 0.0f;
    GetFloatValue(kLength, settings.NewLabelLength);
    GetFloatValue(kWidth, settings.NewLabelWidth);
}

void NewLabelSettings::Save() {
    const OVSettings& settings = *OrviaSettings();
    SetIntValue(kPortrait, settings.NewLabelPortrait);
    SetIntValue(kFixedLength, settings.NewLabelFixedLength);
    SetIntValue(kCustomWidth, settings.NewLabelCustomWidth);
    SetStringValue(kLength, Inches(settings.NewLabelLength));
    SetStringValue(kWidth, Inches(settings.NewLabelWidth));
}

namespace ovdialogs {

void SetLabelAndPageSize(VInterface& model, bool fixed, bool widthMatch, float pageWidth, float width, float length,
                         unsigned long dataWord) {
    model.SetLabelData(length, width, pageWidth, dataWord, fixed, 0, 0, nullptr);
    if (!fixed && widthMatch) {
        model.SetPageSizeUnlimited(1, nullptr);
        model.SetLabelStandardSize(nullptr, true);
        return;
    }
    model.SetLabelStandardSize(nullptr, widthMatch);
    if (!fixed) model.SetPageSizeUnlimited(1, nullptr);
}

bool NextLabelPortrait(const VInterface& model) {
    const OVSettings& settings = *OrviaSettings();
    return settings.NewLabelSizeSet() ? settings.NewLabelPortrait : model.IsPrinterDefaultTextPortrait();
}

void GiveNewLabelSize(VInterface& model) {
    // Turned as the next label lies, on die-cut supply too, where the label
    // options turn the label as well.
    const bool portrait = NextLabelPortrait(model);
    if ((model.IsLabelPrinterPortrait() != FALSE) != portrait) model.SetLabelOrientation(portrait, 0, nullptr);
    const OVSettings& settings = *OrviaSettings();
    if (!settings.NewLabelSizeSet()) return;  // the size stays the supply's
    if (RBSupport::SupplyIsDieCut()) return;
    const float media = RBSupport::CalcCrossWebPageSize();
    const bool widthMatch = !settings.NewLabelCustomWidth || settings.NewLabelWidth >= media;
    float pageAcross = 0;
    model.GetPrinterPageSize(&pageAcross, nullptr);
    float length = 0, width = 0, pageWidth = 0;
    DWORD dataWord = 0;
    int continuous = 0, fixed = 0;
    model.GetLabelData(length, width, pageWidth, dataWord, continuous, fixed);
    SetLabelAndPageSize(model, settings.NewLabelFixedLength, widthMatch, pageAcross,
                        widthMatch ? media : settings.NewLabelWidth, settings.NewLabelLength, dataWord);
}

}  // namespace ovdialogs
