// RBSupport over sizes: the selected text's font and auto size, scaling and
// maximising a text, the size checks for cutting and for the printable
// area, the template prompt of an object, and the printable area and
// cross-web size of the label.
#include <algorithm>
#include <cmath>
#include <utility>

#include "hostlayer/ce_printer.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/rb_support.h"
#include "rb_support_model.h"
#include "renderbase/draw_objects.h"
#include "renderbase/draw_shape.h"
#include "renderbase/property_interfaces.h"

using oveditor::rb_support::kTextType;
using oveditor::rb_support::MainWindow;
using oveditor::rb_support::Model;
using oveditor::rb_support::LabelSettings;
using oveditor::rb_support::OneSelected;
using oveditor::rb_support::ReadLabelSettings;

namespace {

constexpr float kLogicalPerInch = 1000.0f;

// The selected object's data-source kind; -1 unless exactly one is selected.
int SelectedDataSourceKind() {
    VInterface* model = Model();
    int kind = -1;
    if (!OneSelected(model) || !model->GetSelectedDataSource(kind)) return -1;
    return kind;
}

// The six frame values of the first selected text; false without one.
bool FrameSettings(VInterface* model, int (&values)[6]) {
    return model && model->GetTextFrameSettings(values[0], values[1], values[2], values[3], values[4], values[5]);
}

// How far in from each edge of the label its frame leaves room for objects:
// the frame's line as it prints, at least a dot, and a dot clear of it, so
// that nothing put on the label prints on or against the line; for a
// rounded frame, clear of its corners' curves as well.
int LabelFrameInset(const VInterface& model) {
    const LabelBorder border = model.GetLabelBorderData();
    if (border.style == kLabelBorderNone) return 0;
    const float dpi = float(model.GetPrinterDPI());
    if (dpi <= 0) return border.width;
    const float lineDots = std::max(1.0f, std::ceil(border.width * dpi / kLogicalPerInch));
    double insetDots = lineDots + 1;
    if (border.style == renderbase::draw::shape::kRoundedRectangle) {
        // A dot clear of the curve, and a dot for its points rounded to
        // whole dots. The curves of a label of automatic length grow with
        // the length its objects give it, up to its set length.
        CSize label;
        model.GetLabelSize(0, label);
        const float toDots = dpi / kLogicalPerInch;
        insetDots = std::max(insetDots, renderbase::draw::RoundedCornerInset(label.cx * toDots, label.cy * toDots,
                                                                              lineDots, 2));
    }
    return int(std::ceil(insetDots * kLogicalPerInch / dpi));
}

}  // namespace

// --- selection ---

bool RBSupport::ObjectIsDateTime() { return SelectedDataSourceKind() == kDataSourceDateTime; }

bool RBSupport::ObjectIsSequence() { return SelectedDataSourceKind() == kDataSourceSerial; }

// --- text ---

void RBSupport::GetCurrentFontSettings(int& bold, int& italic, int& underline, int& size, CString& name) {
    VInterface* model = Model();
    if (!model) return;
    if (model->GetSelectionCount() == 0) {
        bold = model->GetCurrentTextBold();
        italic = model->GetCurrentTextItalic();
        underline = model->GetCurrentTextUnderline();
        size = model->GetNewTextPointSize();
    } else {
        VInterfaceTextProperties* text = model->GetVInterfaceTextProperties();
        bold = text->GetTextFontBold(kSelectSelection, nullptr);
        italic = text->GetTextFontItalic(kSelectSelection, nullptr);
        underline = text->GetTextFontUnderline(kSelectSelection, nullptr);
        size = text->GetTextFontSize(kSelectSelection, nullptr, 1);
    }
    name = GetCurrentFontName();
}

void RBSupport::SetTextAutoSize(bool on) {
    VInterface* model = Model();
    int v[6] = {};
    if (FrameSettings(model, v)) model->SetTextFrameSettings(v[0], v[1], v[2], v[3], on ? 1 : 0, v[5], 1);
}

bool RBSupport::GetSelectedTextAutosizeAndFitToBox() {
    int v[6] = {};
    return FrameSettings(Model(), v) && v[4] != 0 && v[0] != 0;
}

void RBSupport::MaximizeSelectedTextIfNeeded(bool) {
    if (!TextIsSelected()) return;
    VInterfaceTextProperties* text = Model()->GetVInterfaceTextProperties();
    if (text->GetTextMaximize(kSelectSelection, nullptr) != 0) return;
    if (text->GetText(kSelectSelection, nullptr).IsEmpty()) return;
    if (ObjectIsSmallerThanMaximumSize(4, true)) return;
    text->SetTextMaximize(kSelectSelection, nullptr, 1);
    ScaleSelectedText(2.5f, true);
}

void RBSupport::ScaleSelectedText(float factor, bool keepUndo) {
    VInterface* model = Model();
    if (!model) return;
    const bool wasOpen = model->IsSelectedOpen();
    model->CloseSelected(0);
    if (wasOpen) model->RemoveLastUndo();
    model->GetVInterfaceTextProperties()->SetTextFontSize(kSelectSelection, nullptr, 0, 1, factor, true);
    model->InvalidateSelectedObject();
    if (!keepUndo) model->RemoveLastUndo();
    if (!wasOpen) return;
    model->OpenSelected();
    model->RemoveLastUndo();
}

// --- size checks ---

bool RBSupport::CutObjectIsLargerThanMinimumCutSize() {
    VInterface* model = Model();
    VDrawObj* object = OneSelected(model) ? model->GetSelectedObjects() : nullptr;
    if (!object) return false;
    if (model->IsSelectedCutObject()) {
        float minimum = CEPrinter::GetMinCutShapeSize() / kLogicalPerInch;
        if (model->IsMetricScale()) minimum *= 25.4f;
        ShapeAttributes shape;
        return model->GetShapeAttributes(shape) && shape.width > minimum && shape.height > minimum;
    }
    const int minimum = OrviaSettings()->MinimumCutSize;
    const CRect bounds = GetObjectBoundingRectWithPen(object);
    return bounds.Height() > minimum && bounds.Width() > minimum;
}

bool RBSupport::ObjectIsSmallerThanMaximumSize(int tolerance, bool heightOnly) {
    VInterface* model = Model();
    VDrawObj* object = OneSelected(model) ? model->GetSelectedObjects() : nullptr;
    if (!object) return false;
    const CRect bounds = GetObjectBoundingRectWithPen(object);
    const CRect area = GetPrintableLabelArea(false);
    if (bounds.Height() >= area.Height() + tolerance) return false;
    return heightOnly || bounds.Width() < area.Width() + tolerance;
}

// --- template prompts ---

bool RBSupport::GetTemplateObjectPromptData(CString& prompt, CString& category) {
    VInterface* model = Model();
    OVEditorMainWnd* main = MainWindow();
    if (!OneSelected(model) || !model->GetSelectedObjects() || !main || !main->CurLabelIsFromTemplate()) return false;
    model->GetSelectedTemplatePrompt(prompt, category);
    if (prompt.IsEmpty() && category.IsEmpty()) return false;
    model->GetTemplateDirInfo().firstPrompt = prompt;
    return true;
}

// --- label geometry ---

CRect RBSupport::GetPrintableLabelArea(bool printerArea) {
    VInterface* model = Model();
    if (!model) return CRect(0, 0, 0, 0);
    long widthDots = 0, lengthDots = 0;
    model->GetPrinterPrintableArea(widthDots, lengthDots);
    const LabelSettings settings = ReadLabelSettings(1);
    float height = settings.height, width = settings.width;
    float pageWidth = 0;
    DWORD word = 0;
    int continuous = 0, fixedLength = 0;
    model->GetLabelData(height, width, pageWidth, word, continuous, fixedLength);
    // The unprintable margins come in dots.
    const float dpi = float(model->GetPrinterDPI());
    long marginDots[4] = {};
    model->GetPrinterUnprintableArea(marginDots[0], marginDots[1], marginDots[2], marginDots[3]);
    float m[4] = {};
    for (int i = 0; i < 4; ++i) m[i] = dpi > 0 ? marginDots[i] / dpi : 0.0f;

    float w = 0, h = 0;
    if (continuous != 0 && !printerArea) {
        CSize size;
        model->GetLabelSize(0, size, 1, 0, nullptr, 1);
        w = size.cx / kLogicalPerInch - (m[0] + m[2]);
        h = size.cy / kLogicalPerInch - (m[1] + m[3]);
    } else if (fixedLength == 0 && !printerArea) {
        w = settings.portrait ? height : width - (m[0] + m[2]);
        h = settings.portrait ? width - (m[0] + m[2]) : height;
    } else if (dpi > 0) {
        // The label model's printable area has the margins taken off already.
        w = widthDots / dpi;
        h = lengthDots / dpi;
    }
    // Up to here the width runs across the supply and the height along it.
    // A landscape label of fixed or automatic length lies on the view with
    // its length across, and its objects with it: every object is placed,
    // moved, sized and fitted in the area as the label lies, or it ends up
    // past the label's end or below its lower edge, or a text on a narrow
    // label of automatic length stops growing at the label's width.
    if (!printerArea && !settings.portrait && (settings.fixedLength != 0 || continuous != 0)) std::swap(w, h);
    const int margin = OrviaSettings()->LabelMargin;
    CRect area(margin, margin, int(kLogicalPerInch * w) - 2 * margin, int(kLogicalPerInch * h) - 2 * margin);
    // Objects go inside the label's frame, not under its line.
    if (!printerArea) {
        const int inset = LabelFrameInset(*model);
        area.DeflateRect(inset, inset);
    }
    return area;
}

CRect RBSupport::GetSizingArea() {
    CRect area = GetPrintableLabelArea(false);
    VInterface* model = Model();
    if (!model || model->IsLabelPageSizeLimited(0, nullptr)) return area;
    // The label's length runs down the view on a portrait label, across it
    // on a landscape one.
    const LONG length = LONG(CEPrinter::GetMaxLabelLength() * kLogicalPerInch);
    if (model->IsLabelPrinterPortrait(0, nullptr)) area.bottom = std::max(area.bottom, area.top + length);
    else area.right = std::max(area.right, area.left + length);
    return area;
}

void RBSupport::GetPrintableDimensions(float& first, float& second) {
    VInterface* model = Model();
    if (!model || model->GetPrinterDPI() == 0) return;
    long widthDots = 0, lengthDots = 0;
    model->GetPrinterPrintableArea(widthDots, lengthDots);
    const float dpi = float(model->GetPrinterDPI());
    first = lengthDots / dpi;
    second = widthDots / dpi;
    if (ReadLabelSettings(0).portrait) std::swap(first, second);
}

float RBSupport::CalcCrossWebPageSize() {
    VInterface* model = Model();
    if (!model) return 0;
    long first = 0, second = 0;
    model->GetLabelPageSize(0, first, second, nullptr);
    float m1 = 0, m2 = 0, m3 = 0, m4 = 0;
    model->GetPrinterMargins(model->GetPrinterNameInternal(), ReadLabelSettings(0).width, m1, m2, m3, m4, 1, 1);
    // The page size is in thousandths of an inch, the margins in inches.
    if (model->IsPrinterPortrait()) return first / kLogicalPerInch - m1 - m3;
    return second / kLogicalPerInch - m2 - m4;
}
