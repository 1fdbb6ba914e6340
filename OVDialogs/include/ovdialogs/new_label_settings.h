#pragma once
// The size and orientation new labels take, as Size & Orientation last set
// them: the shared settings' NewLabelPortrait, NewLabelFixedLength,
// NewLabelLength, NewLabelCustomWidth and NewLabelWidth (inches). The store
// folder's "NewLabelSettings.ini" keeps them, so a printer started again
// makes its labels that size and that way round too.
//
//   NewLabelSettings().Load();              // at start
//   NewLabelSettings().Save();              // after Size & Orientation's OK
//   ovdialogs::GiveNewLabelSize(*model);    // an empty label just made
#include "hostlayer/settings_file.h"

class VInterface;

class NewLabelSettings : public SettingsFile {
public:
    static constexpr int NewLabelSettingsVersion = 1;

    NewLabelSettings();

    // The file's values into the shared settings; one the file lacks is
    // as before any size was set. A value Size & Orientation would not take
    // on this printer (SizeAndOrientationLimits) is named once and takes
    // its default: a length so taken leaves new labels of automatic length.
    void Load() const;
    // The shared settings' values into the file.
    void Save();

protected:
    CString Name() override { return u"NewLabelSettings"; }
    int Version() override { return NewLabelSettingsVersion; }
    bool GetInitialValues() override { return false; }
    void UpdateVersion(int) override {}
    void SaveRequiredRegistrySettings() override {}
};

namespace ovdialogs {

// What Size & Orientation takes on the model's printer (or, without a
// model, the installed one), in inches: a length, the printer's margins
// along it included, from the shortest label to the longest, and a width
// from a tenth of an inch to the printable width across the head.
struct LabelSizeLimits {
    float leastLength, mostLength, leastWidth, mostWidth;
    // Within the limits, give or take the popups' thousandth of an inch.
    bool TakesLength(float inches) const;
    bool TakesWidth(float inches) const;
};
LabelSizeLimits SizeAndOrientationLimits(const VInterface* model);

// The current label's length and width (inches), the width of the page
// across the supply it sits on, and whether its length follows its data
// (not fixed) and its width the supply (width match).
void SetLabelAndPageSize(VInterface& model, bool fixed, bool widthMatch, float pageWidth, float width, float length,
                         unsigned long dataWord);

// Whether the next new label is portrait: as Size & Orientation set new
// labels, or before it has, along the printer's default text direction, as
// the supply change turns an empty label.
bool NextLabelPortrait(const VInterface& model);

// Turns the current label as the next new label lies and, once Size &
// Orientation has set a size for new labels, sizes it so. On die-cut supply
// the label keeps the supply's size; a custom width the supply is too
// narrow for becomes the supply's width.
void GiveNewLabelSize(VInterface& model);

}  // namespace ovdialogs
