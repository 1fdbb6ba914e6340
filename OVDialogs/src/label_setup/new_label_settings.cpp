#include "ovdialogs/new_label_settings.h"

#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/rb_support.h"
#include "platform/debug_output.h"
#include "renderbase/printer_facts.h"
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
    const std::string file = hostlayer::HostFileOf(FilePath()).string();
    const auto refuse = [&](const CString& key, const std::string& meaning) {
        platform::DebugOutputOnce("settings file " + file + ": " + app::ToUtf8(key.Str()) + " \"" +
                                  app::ToUtf8(GetStringValue(key).Str()) +
                                  "\" is not what Size & Orientation takes on this printer; its default is taken: " +
                                  meaning + "\n");
    };
    // Each flag is off by default.
    const auto flag = [&](const CString& key, const char* meaning) {
        int value = 0;
        if (!HasKey(key) || (GetIntValue(key, value) && (value == 0 || value == 1))) return value == 1;
        refuse(key, meaning);
        return false;
    };
    settings.NewLabelPortrait = flag(kPortrait, "new labels are landscape");
    settings.NewLabelFixedLength = flag(kFixedLength, "new labels take their length from their data");
    settings.NewLabelCustomWidth = flag(kCustomWidth, "new labels take the supply's width");
    settings.NewLabelLength = OVSettings::DefaultNewLabelLength;
    settings.NewLabelWidth = 0.0f;

    // At start the label model does not know its printer yet: the installed
    // one's limits are those Size & Orientation will hold the values to.
    const ovdialogs::LabelSizeLimits limits = ovdialogs::SizeAndOrientationLimits(nullptr);
    float length = 0, width = 0;
    if (HasKey(kLength)) {
        // A fixed length of no use leaves the length to the label's data,
        // not a label of the default length.
        if (GetFloatValue(kLength, length) && limits.TakesLength(length)) {
            settings.NewLabelLength = length;
        } else {
            settings.NewLabelFixedLength = false;
            refuse(kLength, "new labels take their length from their data");
        }
    }
    // No width (0) is the supply's.
    if (HasKey(kWidth)) {
        if (GetFloatValue(kWidth, width) && (width == 0.0f || limits.TakesWidth(width)))
            settings.NewLabelWidth = width;
        else
            refuse(kWidth, "new labels take the supply's width");
    }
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

namespace {

// The popups' tolerance of a typed size, in inches.
constexpr float kSizeTolerance = 0.001f;
// The narrowest label Size & Orientation makes.
constexpr float kLeastWidthInches = 0.1f;

}  // namespace

bool LabelSizeLimits::TakesLength(float inches) const {
    return inches >= leastLength - kSizeTolerance && inches <= mostLength + kSizeTolerance;
}

bool LabelSizeLimits::TakesWidth(float inches) const {
    return inches >= leastWidth - kSizeTolerance && inches <= mostWidth + kSizeTolerance;
}

LabelSizeLimits SizeAndOrientationLimits(const VInterface* model) {
    const renderbase::PrinterFacts printer =
        model ? model->GetPrinterFacts() : renderbase::ReadPrinterFacts(GetCEPrinterObject());
    return {float(printer.minLabelLength), float(printer.maxLabelLength), kLeastWidthInches,
            float(printer.PrintableWidth()) / float(printer.dpi)};
}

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
