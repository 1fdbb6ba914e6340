/*
 * Moves a barcode's settings between this record, the label model's selected barcode and the
 * model's barcode preferences. Reading and updating both act on the selection when it is exactly
 * one barcode, and otherwise fall back to the preferences and return false. An update to a
 * selected barcode first clears the settings its symbology cannot have, then writes the barcode,
 * and finally stores the same values as preferences. The preferences hold the bar width and ratio
 * as small indexes, so both are converted on the way in and out.
 */
#include "ovcontrols/barcode_data.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "app/cwin_app.h"
#include "label_model.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"
#include "renderbase/vinterface.h"

namespace {

constexpr double kRatioTolerance = 0.001;
// Positions in this table are the ratio indexes of the preferences, so the order must stay as it
// is.
constexpr float kRatios[] = {2.0f, 2.5f, 3.0f};
// Symbology ids of the label model: the two-dimensional ones, those
// without check or start/stop characters, and the one without start/stop
// characters in its human-readable text.
constexpr int kTwoDimensionalIds[] = {16, 54};
constexpr int kWithoutCheckCharacterIds[] = {1, 3, 8};
constexpr int kWithoutStartStopId = 7;

bool IsOneOf(int id, std::span<const int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The label model when exactly one barcode is selected.
VInterface* SelectedBarcodeModel() {
    VInterface* model = ovcontrols::LabelModel();
    if (!model || model->GetSelectionCount() != 1 ||
        model->GetSelectedObjectType() != CBarcodeData::kBarcodeObjectType)
        return nullptr;
    return model;
}

}  // namespace

bool CBarcodeData::ReadSelectedObject() {
    VInterface* model = SelectedBarcodeModel();
    if (!model) {
        ReadPreferenceData();
        return false;
    }
    model->GetSelectedBarcodeSettings(m_sSymbology, m_nSymbologyId, m_fBarHeight, m_nXDimension, m_fRatio,
                                      m_nHumanReadableType, m_nCheckChar, m_nHRCheckChar, m_nHRStartStopChar,
                                      m_nObjectOption, m_nAutoSize, m_sText);
    // The name is looked up again from the id, replacing the one the model just filled in.
    m_sSymbology = IDToSymbology(m_nSymbologyId);
    m_nOptionFlag = 1;
    return true;
}

bool CBarcodeData::UpdateSelectedObject(int mode) {
    VInterface* model = SelectedBarcodeModel();
    if (!model) {
        StorePreferenceData();
        return false;
    }
    model->SetObjectAutoSize(model->GetSelectedObjects(), m_nAutoSize);
    // Must run before the settings are written; the preferences stored below then get the cleared
    // values too.
    GuaranteeValidSettings();
    model->SetSelectedBarcodeSettings(IDToSymbology(m_nSymbologyId), m_nXDimension, m_nHumanReadableType,
                                      m_fBarHeight, m_fRatio, m_nCheckChar, m_nHRCheckChar, m_nHRStartStopChar,
                                      m_nObjectOption, CString(m_sText), mode);
    if (auto* main = dynamic_cast<OVMainWnd*>(AfxGetMainWnd())) main->UpdateControls(false);
    StorePreferenceData();
    return true;
}

// Without a label model the members keep their previous values.
void CBarcodeData::ReadPreferenceData() {
    VInterface* model = ovcontrols::LabelModel();
    if (!model) return;
    int xDimensionIndex = 0;
    int ratioIndex = 0;
    model->GetBarcodePreferences(xDimensionIndex, ratioIndex, m_nSymbologyId, m_nHumanReadableType, m_nOptionFlag,
                                 m_nHRCheckChar, m_nHRStartStopChar, m_nCheckChar, m_fBarHeight);
    IntRatio(ratioIndex);
    // Index 0 stands for 10 and index 2 for 30; UpdatePreferenceData reverses this, (30 - 10) / 10
    // = 2.
    m_nXDimension = (xDimensionIndex + 1) * 10;
    m_sSymbology = model->GetBarcodeSymbologyName(m_nSymbologyId);
}

bool CBarcodeData::UpdatePreferenceData() {
    VInterface* model = ovcontrols::LabelModel();
    if (!model) return false;
    return model->SetBarcodePreferences((m_nXDimension - 10) / 10, IntRatio(), m_nSymbologyId, m_fBarHeight,
                                        m_nHumanReadableType, m_nOptionFlag, m_nHRCheckChar, m_nHRStartStopChar,
                                        m_nCheckChar);
}

void CBarcodeData::StorePreferenceData() {
    // Kept only in memory, the defaults the last barcode left would be
    // what the next barcode and the defaults popup show until a restart,
    // and then be gone. A barcode edit that leaves them as they were
    // leaves the file alone.
    if (!UpdatePreferenceData()) return;
    if (VInterface* model = ovcontrols::LabelModel()) model->SaveOrviaSavedPreferences(OrviaSettings()->StoreFolder);
}

// Only the first two ratios are compared, within the tolerance: 2.5005 gives 1, while 3.0 and any
// unlisted ratio such as 2.7 give 2.
int CBarcodeData::IntRatio() const {
    for (int index = 0; index < 2; ++index)
        if (std::fabs(m_fRatio - kRatios[index]) <= kRatioTolerance) return index;
    return 2;
}

// An index outside 0 to 2 also becomes 3.0, so the table is never read out of bounds.
void CBarcodeData::IntRatio(int index) { m_fRatio = index == 0 || index == 1 ? kRatios[index] : kRatios[2]; }

CString CBarcodeData::IDToSymbology(int id) {
    VInterface* model = ovcontrols::LabelModel();
    return model ? model->GetBarcodeSymbologyName(id) : CString();
}

bool CBarcodeData::Is2DSymbology() const { return IsOneOf(m_nSymbologyId, kTwoDimensionalIds); }

// Works from the symbology id alone: 16 loses the option flag and all three character settings, 3
// keeps the option flag, and 7 loses just the start/stop setting.
void CBarcodeData::GuaranteeValidSettings() {
    if (Is2DSymbology()) m_nOptionFlag = 0;
    if (Is2DSymbology() || IsOneOf(m_nSymbologyId, kWithoutCheckCharacterIds))
        m_nCheckChar = m_nHRCheckChar = m_nHRStartStopChar = 0;
    if (m_nSymbologyId == kWithoutStartStopId) m_nHRStartStopChar = 0;
}
