/*
 * Takes measures from the running editor's label for the size and frame popups. They depend on
 * EditorModel, which goes from the main window to its view and on to the model, and gives null
 * when a link is absent. Callers then fall back to a scale of 1, a zero or empty size, false, or
 * the unscaled frame width.
 */
#include "objects2/label_measures.h"

#include <cmath>

#include "app/cwin_app.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "renderbase/vinterface.h"

namespace ovdialogs {

namespace {

constexpr int kNominalNarrow = 5;
constexpr int kNominalMedium = 10;
constexpr int kNominalWide = 20;
// The label height, in inches, at which the nominal widths apply as they are.
constexpr float kNominalLabelHeight = 4.0f;

// Scales in proportion to the label height: a nominal 5 on a 6-inch label is 5 * 6 / 4 = 7.5,
// which rounds to 8. If the label settings can't be read, the nominal width is returned unscaled.
int ScaledLabelFrameWidth(int nominal) {
    float width = 0, height = 0;
    int fixed = 0, portrait = 0;
    unsigned long word = 0;
    if (!EditorModel() || !RBControl::GetLabelSettings(width, height, fixed, portrait, word, 0, nullptr, 0, 1))
        return nominal;
    return int(std::lround(nominal * height / kNominalLabelHeight));
}

}  // namespace

OVMainWnd* EditorWindow() { return dynamic_cast<OVMainWnd*>(AfxGetMainWnd()); }

VInterface* EditorModel() {
    OVMainWnd* main = EditorWindow();
    RBControl* view = main ? main->Renderbase() : nullptr;
    return view ? view->GetVInterface() : nullptr;
}

float DisplayScale() {
    VInterface* model = EditorModel();
    return model && model->IsMetricScale() ? 25.4f : 1.0f;
}

// The exact float comparison works because DisplayScale returns one of two literals and never a
// computed value.
float SizeTolerance() { return DisplayScale() == 1.0f ? 0.001f : 0.0254f; }

float CrossWebPageSize() {
    VInterface* model = EditorModel();
    if (!model) return 0;
    long first = 0, second = 0;
    model->GetLabelPageSize(0, first, second, nullptr);
    float width = 0, height = 0;
    int fixed = 0, portrait = 0;
    unsigned long word = 0;
    RBControl::GetLabelSettings(width, height, fixed, portrait, word, 0, nullptr, 0, 1);
    float m1 = 0, m2 = 0, m3 = 0, m4 = 0;
    model->GetPrinterMargins(model->GetPrinterNameInternal(), width, m1, m2, m3, m4, 1, 1);
    const float inch = float(model->GetUnitsPerInch());
    // Orientation decides which page size and which pair of margins lie across the web: the first
    // size with margins one and three for portrait, otherwise the second with two and four. For
    // example, 4000 units at 1000 per inch with two 0.1-inch margins gives 3.8.
    if (model->IsPrinterPortrait()) return first / inch - m1 - m3;
    return second / inch - m2 - m4;
}

CRect PrintableLabelArea() {
    VInterface* model = EditorModel();
    if (!model) return CRect();
    CSize size;
    model->GetLabelSize(0, size, 1, 0, nullptr, 1);
    long left = 0, top = 0, right = 0, bottom = 0;
    model->GetPrinterUnprintableArea(left, top, right, bottom);
    // A printer that reports no resolution counts as 1 dpi, which keeps the divisions below from
    // dividing by zero.
    const double dpi = model->GetPrinterDPI() > 0 ? model->GetPrinterDPI() : 1;
    const double inch = model->GetUnitsPerInch();
    // The label is in model units and the unprintable edges in printer dots, so both become inches
    // before subtracting. With 1000 units per inch and 300 dpi, a 4000-unit label less 150 dots is
    // 4 - 0.5 = 3.5 inches, or 3500 units. The cast drops any fraction.
    const long width = long((size.cx / inch - (left + right) / dpi) * inch);
    const long height = long((size.cy / inch - (top + bottom) / dpi) * inch);
    const int margin = OrviaSettings()->LabelMargin;
    return CRect(margin, margin, width - 2 * margin, height - 2 * margin);
}

bool CanStretchSelectedObject() {
    VInterface* model = EditorModel();
    if (!model || model->GetSelectionCount() != 1) return false;
    int degrees = 0, divisor = 1;
    model->GetSelectedRotationData(degrees, divisor, 0);
    // The angle is a quotient, and whole turns count as not turned: 3600 / 10 is 360 and passes,
    // 900 / 10 is 90 and doesn't. A zero divisor skips the test.
    if (divisor != 0 && (degrees / divisor) % 360 != 0) return false;
    switch (model->GetSelectedObjectType()) {
    case 102:  // "not" sign
    case 103:  // circle
    case 105:  // square
    case 135:  // exported object
        return false;
    case kTextObjectType:
        return model->GetVInterfaceObjectProperties()->GetObjectCuttable(2, nullptr) == 0;
    default:
        return true;
    }
}

int NarrowLabelFrameWidth() { return ScaledLabelFrameWidth(kNominalNarrow); }
int MediumLabelFrameWidth() { return ScaledLabelFrameWidth(kNominalMedium); }
int WideLabelFrameWidth() { return ScaledLabelFrameWidth(kNominalWide); }

}  // namespace ovdialogs
