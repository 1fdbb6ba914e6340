/*
 * Answers questions about the running editor's label and carries out actions on it: selection,
 * text editing, deletion, zoom and scroll, screen rectangles, keystrokes, text settings and frame
 * widths. Nothing is kept here between calls; the methods fetch the label model anew through
 * Model() and fall back to a neutral result or do nothing when there is none. Changes go to the
 * model first, and where the screen must follow, the main window is then told to update its
 * controls. Opening and closing text also sets the preferences' edit flag and, on request, the
 * select tool, so code that goes to the model directly must keep those in step itself.
 */
#include "oveditor/rb_support.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/cwin_app.h"
#include "app/messages.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/ce_resizer.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "renderbase/document.h"
#include "renderbase/draw_objects.h"
#include "renderbase/label.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"
#include "rb_support_model.h"

using oveditor::rb_support::kTextType;
using oveditor::rb_support::MainWindow;
using oveditor::rb_support::Model;
using oveditor::rb_support::OneSelected;

namespace {

// The label height the settings' frame widths are meant for, in inches.
constexpr float kNominalLabelHeight = 4.0f;

// Pairs a shape's picture file name, without folder and extension, with the object type number the
// label model uses for it.
struct HotShape {
    const char16_t* name;
    unsigned type;
};
constexpr HotShape kHotShapes[] = {
    {u"rectangle", 101}, {u"rounded rectangle", 114}, {u"square", 105}, {u"circle", 103}, {u"ellipse", 113},
    {u"diamond", 112},   {u"not", 102},               {u"star", 106},   {u"arrow", 107},  {u"triangle", 111},
    {u"seal", 109},      {u"cross", 110},             {u"hexagon", 143},
};

// The selection's angle in whole units; 0 without rotation data or with a
// divisor of 0.
std::optional<int> SelectionAngle(VInterface* model) {
    // No model or a return of -1 gives an empty result, which both callers treat as not rotated.
    // The division drops fractions: 905 with a divisor of 10 gives 90.
    int value = 0, divisor = 0;
    if (!model || model->GetSelectedRotationData(value, divisor, 1) == -1) return std::nullopt;
    return divisor == 0 ? 0 : value / divisor;
}

// Half away from zero.
int RoundHalfAway(float value) { return int(value < 0 ? value - 0.5f : value + 0.5f); }

void SetEditFlag(int flag) {
    if (PreferenceOrvia* preferences = RBSupport::GetPreferencesOrvia()) preferences->editFlag = flag;
}

// The keyboard's Caps Lock brought into the wanted state.
void MatchCapsLock(int wanted) {
    // The low bit of GetKeyState is the toggle state; the high bit would tell whether the key is
    // held down.
    const bool on = (GetKeyState(VK_CAPITAL) & 1) != 0;
    if (on == (wanted != 0)) return;
    // Caps Lock cannot be set directly, so a key press is simulated to flip it. The release must
    // follow, or the key would count as held down.
    keybd_event(BYTE(VK_CAPITAL), 0x45, KEYEVENTF_EXTENDEDKEY, 0);
    keybd_event(BYTE(VK_CAPITAL), 0x45, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
}

}  // namespace

// --- selection and objects ---

bool RBSupport::TextIsSelected() {
    VInterface* model = Model();
    // OneSelected also rules out a null model, so callers that got true may use Model() without a
    // check of their own, as TextIsOpenForEditing does.
    return OneSelected(model) && model->GetSelectedObjectType() == kTextType;
}

bool RBSupport::TextIsOpenForEditing() {
    if (!TextIsSelected()) return false;
    VDrawObj* first = Model()->GetSelectedObjects();
    return first && first->IsOpenForEditing();
}

void RBSupport::SetTextObjectToEditMode(bool selectTool) {
    VInterface* model = Model();
    if (!model) return;
    if (TextIsSelected() && !TextIsOpenForEditing()) model->OpenSelected();
    // The flag and the tool are set even when no text was selected or opened.
    SetEditFlag(1);
    if (selectTool) model->SetToolSelect(1);
}

void RBSupport::CloseObject(int selectTool, int refresh) {
    VInterface* model = Model();
    if (!model) return;
    // The refresh hangs on something really having been closed, while the edit flag and the tool
    // are reset in either case.
    if (model->IsSelectedOpen()) {
        model->CloseSelected(0);
        if (refresh)
            if (OVEditorMainWnd* main = MainWindow()) main->UpdateControls(true);
    }
    SetEditFlag(0);
    if (selectTool) model->SetToolSelect(0);
}

VDrawObj* RBSupport::GetSelectedObject() {
    VInterface* model = Model();
    return OneSelected(model) ? model->GetSelectedObjects() : nullptr;
}

// True for any single selected object; its type is not looked at.
bool RBSupport::ObjectIsHotShape() { return OneSelected(Model()); }

unsigned RBSupport::GetHotShapeSelected(CString name) {
    // Cuts the folder and then the extension: "C:\shapes\Star.wmf" becomes "Star" and gives 106. A
    // backslash or dot at the very start is left in place, and a name that matches no shape gives
    // 0.
    if (const int slash = name.ReverseFind(u'\\'); slash >= 1) name = name.Mid(slash + 1);
    if (const int dot = name.ReverseFind(u'.'); dot >= 1) name = name.Left(dot);
    for (const HotShape& shape : kHotShapes)
        if (name.CompareNoCase(CString(shape.name)) == 0) return shape.type;
    return 0;
}

bool RBSupport::ObjectIsRotated(int step) {
    const auto angle = SelectionAngle(Model());
    // The step is tested before the remainder is taken, as a step of 0 would divide by zero. With
    // a step of 90, an angle of 95 leaves 5 and counts as rotated, while 180 leaves 0 and does
    // not.
    return angle && step != 0 && *angle % step != 0;
}

// In kHotShapes, 102, 103 and 105 are the "not" sign, the circle and the square. Type 135 has no
// entry there.
bool RBSupport::CanStretchObject(int type) { return type != 102 && type != 103 && type != 105 && type != 135; }

bool RBSupport::CanStretchObject() {
    VInterface* model = Model();
    if (!model) return false;
    // Full turns count as unrotated: 360 passes, 90 does not.
    if (const auto angle = SelectionAngle(model); angle && *angle % 360 != 0) return false;
    const int type = model->GetSelectedObjectType();
    if (!CanStretchObject(type)) return false;
    // A text object may be stretched just when the model reports 0 here.
    if (type == kTextType) return model->GetVInterfaceObjectProperties()->GetObjectCuttable(2, nullptr) == 0;
    return true;
}

void RBSupport::DeselectAllNoPanelSwitch() {
    VInterface* model = Model();
    if (!model) return;
    OVEditorMainWnd* main = MainWindow();
    // Panel switching is held off while the selection goes, then put back to what it was rather
    // than simply turned on, so a caller that had already turned it off keeps it off.
    const bool previous = main ? main->EnableControlPanelSwitchingOnSelection(false) : true;
    // An open object is closed while it is still selected, since CloseSelected works on the
    // selection.
    if (model->IsSelectedOpen()) model->CloseSelected(0);
    SetEditFlag(0);
    model->SetToolSelect(0);
    model->DeselectAll();
    if (main) main->EnableControlPanelSwitchingOnSelection(previous);
}

void RBSupport::DeleteSelectedObjects(bool keepPanel) {
    VInterface* model = Model();
    OVEditorMainWnd* main = MainWindow();
    if (!model) return;
    auto clearTemplateWhenEmpty = [&] {
        // A label left without objects no longer counts as made from a template.
        if (main && model->GetLabelObjectCount() < 1) main->CurLabelIsFromTemplate(false);
    };
    bool done = false;
    // Open text is closed before it is judged. If it then proves undefined, it is removed in this
    // block; text with content falls through to the ordinary deletion below.
    if (TextIsOpenForEditing()) {
        CloseObject(1, 1);
        if (model->ObjIsUndefined(model->GetSelectedObjects())) {
            if (!keepPanel) {
                model->DeleteSelection();
                clearTemplateWhenEmpty();
            } else {
                // Keeping the panel means deselecting first, which leaves no selection to delete,
                // so the model is asked to clear out its empty text objects instead. This is the
                // one place where keepPanel counts.
                DeselectAllNoPanelSwitch();
                model->DeleteEmptyTextObjects(0);
            }
            done = true;
        }
    }
    // Just a single selected object is deleted; with several selected nothing is removed, yet the
    // default screen is still shown below.
    if (!done && model->GetSelectionCount() == 1) {
        model->DeleteSelection();
        clearTemplateWhenEmpty();
    }
    if (main) main->SetToDefaultScreen();
}

bool RBSupport::LabelHasUndefinedObjects() {
    VInterface* model = Model();
    return model && model->LabelHasUndefinedObjects();
}

void RBSupport::ZoomToObject(VDrawObj* object, float margin) {
    VInterface* model = Model();
    if (model && object) model->ZoomLabelToFitRect(model->GetObjectBoundingRectWithPen(object, 1), margin, 0, 1, 0);
}

void RBSupport::ZoomToObject(VDrawObj* object) { ZoomToObject(object, OrviaSettings()->ObjectZoomMargin); }

VDrawObj* RBSupport::ZoomToNextUndefinedObject() {
    VInterface* model = Model();
    VDrawObj* next = model ? model->GetNextUndefinedObject() : nullptr;
    if (next) ZoomToObject(next);
    return next;
}

void RBSupport::ZoomAll() {
    VInterface* model = Model();
    if (!model) return;
    // A die-cut label is drawn a little smaller than the window would allow: a fitting factor of
    // 2.0 becomes 1.95.
    const double factor = model->IsLabelDieCut() ? model->CalcLabelZoomFactorToFitWindow(0, 0, 0, 0) * 0.975
                                                 : model->CalcLabelZoomFactorToFitWindow(0, 0, 0, 1);
    model->SetScrollPosition(0, 0, 0);
    model->SetViewZoomFactor(factor, 0);
    if (OVEditorMainWnd* main = MainWindow()) main->UpdateControls(false);
}

RBSupport::ViewPlace RBSupport::GetViewPlace() {
    VInterface* model = Model();
    return model ? ViewPlace{model->GetViewZoomFactor(), model->GetScrollPosition()} : ViewPlace{};
}

void RBSupport::SetViewPlace(const ViewPlace& place) {
    VInterface* model = Model();
    if (!model) return;
    // Zoom goes first, since the saved scroll position was read together with that zoom.
    model->SetViewZoomFactor(place.zoom, 0);
    model->SetScrollPosition(place.scroll.x, place.scroll.y, 0);
    if (OVEditorMainWnd* main = MainWindow()) main->UpdateControls(false);
}

CRect RBSupport::GetAllObjectBounds() {
    VInterface* model = Model();
    CRect all(0, 0, 0, 0);
    bool first = true;
    for (VDrawObj* object = model ? model->GetHeadObject() : nullptr; object; object = model->GetNextObject(object, 0)) {
        if (object->IsExcludedFromLayout()) continue;
        CRect bounds = model->GetObjectBoundingRectWithPen(object, 0);
        // UnionRect needs left below right and top below bottom, so swapped edges are put in order
        // first.
        bounds.NormalizeRect();
        // The first counted object supplies the starting rectangle and later ones widen it:
        // (10,10,20,20) and (30,5,40,15) give (10,5,40,20). A label with no counted objects gives
        // an all-zero rectangle.
        if (first)
            all = bounds;
        else
            all.UnionRect(&all, &bounds);
        first = false;
    }
    return all;
}

CRect RBSupport::GetObjectBoundingRectWithPen(VDrawObj* object) {
    VInterface* model = Model();
    return model && object ? model->GetObjectBoundingRectWithPen(object, 1) : CRect(0, 0, 0, 0);
}

namespace {

// An object's place on the screen; the label model's bounds already follow
// the object's rotation.
CRect ObjectScreenRect(VInterface& model, VDrawObj* object, bool toApp) {
    // The bounds pass through up to four systems in turn: label units, the view's device pixels,
    // screen pixels and, on request, the application's own coordinates. Without a view window the
    // screen step is left out.
    const CRect bounds = model.GetObjectBoundingRectWithPen(object, 0);
    POINT corners[2] = {{bounds.left, bounds.top}, {bounds.right, bounds.bottom}};
    model.LogToDevice(corners, 2);
    CRect rect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    CWnd* view = model.GetParentWnd();
    if (view && view->m_hWnd) view->ClientToScreen(&rect);
    if (toApp) CEResizer::ToApp(rect);
    return rect;
}

}  // namespace

bool RBSupport::GetSelectedObjectScreenRect(CRect* rect, bool toApp) {
    VInterface* model = Model();
    VDrawObj* object = OneSelected(model) ? model->GetSelectedObjects() : nullptr;
    // On failure the caller's rectangle stays untouched.
    if (!object || !rect) return false;
    *rect = ObjectScreenRect(*model, object, toApp);
    return true;
}

std::vector<CRect> RBSupport::UnselectedObjectScreenRects(bool toApp) {
    std::vector<CRect> rects;
    VInterface* model = Model();
    if (!model) return rects;
    const renderbase::Document& document = *model->GetDocument();
    // Objects excluded from the layout are listed here too, unlike in GetAllObjectBounds.
    for (const auto& object : document.Current().Objects())
        if (!document.IsSelected(object.get())) rects.push_back(ObjectScreenRect(*model, object.get(), toApp));
    return rects;
}

CRect RBSupport::GetRenderbaseFrameRect() {
    VInterface* model = Model();
    CWnd* view = model ? model->GetParentWnd() : nullptr;
    CRect rect(0, 0, 0, 0);
    if (view && view->m_hWnd) view->GetWindowRect(&rect);
    return CEResizer::ToApp(rect);
}

namespace {

// The key message's repeat count, scan code and flags.
constexpr LPARAM kKeyStrokeData = 0x01740001;

// Gives the label's view a key press followed by its release, whichever window has the focus. The
// caller's function decides how the messages travel; without a view window nothing is sent.
template <typename Deliver>
void KeyStroke(int key, Deliver deliver) {
    VInterface* model = Model();
    CWnd* view = model ? model->GetParentWnd() : nullptr;
    if (!view || !view->m_hWnd) return;
    deliver(view, WM_KEYDOWN, WPARAM(key));
    deliver(view, WM_KEYUP, WPARAM(key));
}

}  // namespace

void RBSupport::SendKeyStroke(int key) {
    // SendMessage returns after the view has handled the message, so the key has taken effect when
    // this method ends.
    KeyStroke(key, [](CWnd* view, UINT message, WPARAM k) { view->SendMessage(message, k, kKeyStrokeData); });
}

void RBSupport::PostKeyStroke(int key) {
    // PostMessage merely queues the messages; the view sees them once the message loop runs again.
    KeyStroke(key, [](CWnd* view, UINT message, WPARAM k) { view->PostMessage(message, k, kKeyStrokeData); });
}

bool RBSupport::SupplyIsDieCut() {
    VInterface* model = Model();
    return model && model->IsPrinterDieCut();
}

// --- text settings ---

CString RBSupport::GetCurrentFontName() {
    VInterface* model = Model();
    if (!model) return CString();
    // With nothing selected, the answer is the default font rather than that of an object.
    if (model->GetSelectionCount() == 0) return model->GetDefaultFontName();
    return model->GetVInterfaceTextProperties()->GetTextFontName(2, nullptr);
}

int RBSupport::GetCurrentTextUnits() {
    // Seven numbers travel together and the last holds the units. Starting from zeros, a missing
    // model reads as units 0.
    int settings[7] = {};
    if (VInterface* model = Model()) model->GetTextSizeSettings(settings);
    return settings[6];
}

void RBSupport::SetCurrentTextUnits(int units) {
    VInterface* model = Model();
    if (!model) return;
    int settings[7] = {};
    // The block is read first so that the six other settings go back unchanged.
    model->GetTextSizeSettings(settings);
    settings[6] = units;
    model->SetTextSizeSettings(settings);
}

void RBSupport::GetDefaultTextSettings(int& size, int& capsLock) {
    if (VInterface* model = Model()) model->GetDefaultTextSettings(size, capsLock);
}

void RBSupport::SetDefaultTextSettings(int size, int capsLock) {
    // The real keyboard state changes even when there is no label model to store the settings in.
    MatchCapsLock(capsLock);
    if (VInterface* model = Model()) model->SetDefaultTextSettings(size, capsLock);
}

// Writing back what was just read looks idle, but it brings the keyboard's Caps Lock into line
// with the stored setting. Without a model both values stay 0, which switches Caps Lock off.
void RBSupport::InitializeDefaultTextSettings() {
    int size = 0, capsLock = 0;
    GetDefaultTextSettings(size, capsLock);
    SetDefaultTextSettings(size, capsLock);
}

CString RBSupport::FormatTextSize(int size) {
    CString text;
    const int units = GetCurrentTextUnits();
    // Units 0 print the size as a whole number, unscaled. Otherwise it is divided by the font
    // scale factor: 250 with a factor of 100 gives "2.50" in units 1 and "2.5" in the others.
    if (units == 0) {
        text.Format(u"%d", size);
        return text;
    }
    VInterface* model = Model();
    const double scaled = size / (model ? model->GetFontScaleFactor() : 1.0);
    text.Format(units == 1 ? u"%.2f" : u"%.1f", scaled);
    return text;
}

bool RBSupport::TextIsLargerThanMinimumCutSize() {
    VInterface* model = Model();
    if (!model) return false;
    const int size = model->GetVInterfaceTextProperties()->GetTextFontSize(2, nullptr, 1);
    // The limit is 10.2 percent of the printer's minimum: 500 gives 51. A size equal to the limit
    // passes.
    return size >= CEPrinter::GetMinCutTextSize() * 102 / 1000;
}

PreferenceOrvia* RBSupport::GetPreferencesOrvia() {
    VInterface* model = Model();
    return model ? model->GetPreferencesOrvia() : nullptr;
}

void RBSupport::SetDefaultOrviaPreferences() {
    PreferenceOrvia* preferences = GetPreferencesOrvia();
    if (!preferences) return;
    const OVSettings* settings = OrviaSettings();
    preferences->editFlag = 0;
    preferences->afterNumber1 = 0;
    preferences->afterNumber2 = 0;
    preferences->defaultNumber = 0.9;
    // No separator is added before AppFonts, so ProgramFolder must end in one.
    preferences->fontFolders = {settings->ProgramFolder, settings->ProgramFolder + u"AppFonts",
                                settings->ImportedFontsFolder};
}

// --- label geometry ---

float RBSupport::ScaleNominalWidth(float width) {
    // A width of 8 stays 8 on a label 4 inches high and becomes 4 on one 2 inches high.
    return width * oveditor::rb_support::ReadLabelSettings(0).height / kNominalLabelHeight;
}

// A label frame's (and a shape's) line width. On a label lower than the one
// on which the narrow width comes to one unit, the widths shrink no
// further: a narrow line of no width would be a frame the label frame
// popup calls "None", and widths that round together would light another
// width than the one tapped.
int RBSupport::ScaleNominalWidth(int width) {
    // With a narrow setting of 2, widths 2 and 6 on a label 1 inch high would scale to 0.5 and
    // 1.5; the lower bounds of 1 and 3 win and keep them apart. The inner max guards against
    // dividing by a setting of 0.
    const float narrowest = float(width) / std::max(OrviaSettings()->NarrowLabelFrameWidth, 1);
    return RoundHalfAway(std::max(ScaleNominalWidth(float(width)), narrowest));
}

float RBSupport::NarrowFrameWidth() { return ScaleNominalWidth(OrviaSettings()->NarrowFrameWidth); }
float RBSupport::MediumFrameWidth() { return ScaleNominalWidth(OrviaSettings()->MediumFrameWidth); }
float RBSupport::WideFrameWidth() { return ScaleNominalWidth(OrviaSettings()->WideFrameWidth); }
// This setting is an int, so the rounding overload with its lower bound is used; a setting of 1 or
// more never comes out as 0.
int RBSupport::NarrowLabelFrameWidth() { return ScaleNominalWidth(OrviaSettings()->NarrowLabelFrameWidth); }
int RBSupport::MediumLabelFrameWidth() { return ScaleNominalWidth(OrviaSettings()->MediumLabelFrameWidth); }
int RBSupport::WideLabelFrameWidth() { return ScaleNominalWidth(OrviaSettings()->WideLabelFrameWidth); }

float RBSupport::EqualTol() {
    VInterface* model = Model();
    // Both values are the same length, a thousandth of an inch: 0.001 times 25.4 is 0.0254
    // millimetres.
    return model && model->IsMetricScale() ? 0.0254f : 0.001f;
}
