#include "ovdialogs/panel_text.h"

#include <algorithm>
#include <cmath>

#include "app/cdata_exchange.h"
#include "button_faces.h"
#include "app/messages.h"
#include "fitting/label_fitting.h"
#include "hostlayer/ce_printer.h"
#include "label_support.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/popup_font.h"
#include "oveditor/popup_special_characters.h"
#include "oveditor/rb_support.h"
#include "oveditor/popup_color_picker.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/object_placement.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_date_time.h"
#include "ovdialogs/popup_more_objects.h"
#include "ovdialogs/popup_serial.h"
#include "ovdialogs/text_size_steps.h"
#include "renderbase/draw_objects.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PanelText, OVNavPanel)

namespace {

constexpr int kHelpHeader = 7019;
constexpr int kHelpBody = 7020;
constexpr int kSelection = 2;  // the text-property calls' selector of the selected text
constexpr double kDefaultTextFraction = 0.25;
constexpr int kPointsPerInchOfHeight = 63;

using ovdialogs::Images;
using ovdialogs::SetImages;

VInterfaceTextProperties* Texts(VInterface& model) { return model.GetVInterfaceTextProperties(); }

bool TextIsSelected(const VInterface& model) {
    return model.GetSelectionCount() == 1 && model.GetSelectedObjectType() == PanelText::kTextType;
}

// Writes the first and the fifth (auto size) text-frame values.
void SetFrameAutoSize(VInterface& model, int on, int undoable) {
    int frame = 0, justification = 0, third = 0, fourth = 0, fit = 0, vertical = 0;
    if (!model.GetTextFrameSettings(frame, justification, third, fourth, fit, vertical)) return;
    model.SetTextFrameSettings(on, justification, third, fourth, on, vertical, undoable);
}

// The size a press of a Size arrow steps the selected text to: a step of
// 0.9 in whole points, from the least size (for a cut text, the least the
// cutter cuts) to the largest the settings allow.
int SizeStepTarget(VInterface& model, bool enlarge) {
    const int size = Texts(model)->GetTextFontSize(kSelection, nullptr, 1);
    if (size <= 0) return size;
    if (enlarge)
        return int(std::lround(size * ovdialogs::EnlargeTextFactor(size, OrviaSettings()->MaxFontSize())));
    const int least =
        model.IsSelectedCutObject() ? ovdialogs::MinCutTextSize(CEPrinter::GetMinCutTextSize()) : ovdialogs::kLeastTextSize;
    return std::min(size, int(std::lround(size * ovdialogs::ReduceTextFactor(size, least))));
}

}  // namespace

PanelText::PanelText(UINT dialogId, CEDialog* parent, int placeholderId) : OVNavPanel(dialogId, parent, placeholderId) {}

void PanelText::DoDataExchange(CDataExchange* dx) {
    OVNavPanel::DoDataExchange(dx);
    DDX_Control(dx, kFontId, font_);
    DDX_Control(dx, kBoldId, bold_);
    DDX_Control(dx, kItalicId, italic_);
    DDX_Control(dx, kUnderlineId, underline_);
    DDX_Control(dx, kSizeCaptionId, sizeCaption_);
    DDX_Control(dx, kReduceId, reduce_);
    DDX_Control(dx, kEnlargeId, enlarge_);
    DDX_Control(dx, kSpecialCharactersId, specialCharacters_);
    DDX_Control(dx, kSelectAllId, selectAll_);
    DDX_Control(dx, kEditDateTimeId, editDateTime_);
    DDX_Control(dx, kEditSerialId, editSerial_);
    DDX_Control(dx, kSizeId, size_);
    DDX_Control(dx, kUnitId, unit_);
    DDX_Control(dx, kColourId, colour_);
}

// --- text objects ---

VDrawRichText* PanelText::CreateNewTextObject(const CString& text, const CRect& rect, bool select, Placing placing) {
    VInterface* model = GetEditorVInterface();
    if (!model) return nullptr;
    const double zoom = model->GetViewZoomFactor();
    model->SetViewZoomFactor(1.0, 0);
    CRect r = rect.IsRectEmpty() ? PanelObject::NewObjectRect(1.0, kDefaultTextFraction) : rect;
    const CRect area = RBSupport::GetPrintableLabelArea(false);
    if (r.IsRectEmpty()) r = CRect(area.TopLeft(), PanelObject::NewObjectSize(1.0, kDefaultTextFraction));
    // A text put in the placeholder's place is no taller than the golden box
    // on the label's smaller side: on a wide label the placeholder is as tall
    // as the label, and a text sized to it filled the label to its edge.
    r.bottom = r.top + std::min(r.Height(), int(std::min(area.Width(), area.Height()) / ovdialogs::kGoldenRatio));
    if (text.IsEmpty()) model->DrawEmptyTextBoundingBox(true);
    const int pointSize = model->GetNewTextPointSize();
    model->SetNewTextPointSize(int(r.Height() / 1000.0 * kPointsPerInchOfHeight));
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    const bool switching = main ? main->EnableControlPanelSwitchingOnSelection(false) : false;
    const BOOL preventHandles = model->GetPreventHandleCreation();
    model->SetPreventHandleCreation(!select);

    auto* object = dynamic_cast<VDrawRichText*>(
        model->CreateNewObject(kTextType, r, model->GetNextFreeObjectId(), 0));
    if (object) {
        model->SetSelectByObject(object, 0);
        // The letter "I" set while auto size is on gives the object a text
        // size for the rectangle before the real text replaces it.
        SetFrameAutoSize(*model, 1, 1);
        model->SetTextFromObject(object, u"I", true);
        SetFrameAutoSize(*model, 0, 0);
        model->SetTextFromObject(object, text, false);
        // Scaled to the rectangle's height, or less where its lines are wider
        // than the rectangle (the home page's two-line prompt in its square),
        // so the text never runs out of its box.
        CRect bounds = model->GetObjectBoundingRectWithPen(object, 1);
        if (bounds.Height() != 0) {
            double scale = double(r.Height()) / bounds.Height();
            if (bounds.Width() > 0) scale = std::min(scale, double(r.Width()) / bounds.Width());
            Texts(*model)->SetTextFontSize(kSelection, nullptr, 0, 0, scale, false);
        }
    }

    // Made at the place's size, it goes where a new object goes, as large
    // as the room there holds; a text no room holds at its least size is
    // not made.
    const std::optional<CPoint> touch = rect.IsRectEmpty() ? std::nullopt : std::optional(rect.CenterPoint());
    if (object && placing == Placing::kFitted && !ovdialogs::PlaceNewObject(*model, *object, touch)) object = nullptr;

    if (main) main->EnableControlPanelSwitchingOnSelection(switching);
    model->SetPreventHandleCreation(preventHandles);
    model->SetViewZoomFactor(zoom, 0);
    model->SetNewTextPointSize(pointSize);
    return object;
}

CRect PanelText::TypingRoom() {
    VInterface* model = GetEditorVInterface();
    if (!model || !TextIsSelected(*model) || !model->IsLabelPageSizeLimited(0, nullptr)) return CRect();
    const CRect area = RBSupport::GetPrintableLabelArea(false);
    VDrawObj* text = model->GetSelectedObjects();
    // Where the text starts stays as it grows, clear of the others as a new
    // object is; objects it was put on before it was typed in stay the
    // person's choice.
    const CRect start(model->GetObjectBoundingRectWithPen(text, 1).TopLeft(), CSize(1, 1));
    return fitting::FreeRoomAround(start, area, fitting::LabelObjects(*model, text));
}

void PanelText::AppendToSelectedTextObject(const CString& text) {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    Texts(*model)->SetText(kSelection, nullptr, Texts(*model)->GetText(kSelection, nullptr) + text);
}

void PanelText::InsertToSelectedTextObject(const CString& text) {
    VInterface* model = GetEditorVInterface();
    CWnd* view = model ? model->GetParentWnd() : nullptr;
    if (!view) return;
    for (char16_t c : text.Str()) view->SendMessage(WM_CHAR, WPARAM(c), 0);
}

bool PanelText::TextIsHighlighted() {
    VInterface* model = GetEditorVInterface();
    return model && TextIsSelected(*model) && !Texts(*model)->GetHighlightedText(kSelection, nullptr).IsEmpty();
}

bool PanelText::ObjectIsEditable() {
    VInterface* model = GetEditorVInterface();
    int kind = kDataSourceConstant;
    if (model && model->GetSelectionCount() == 1) model->GetDataSourceKind(kind);
    return kind == kDataSourceConstant;
}

// --- the panel ---

BOOL PanelText::OnInitDialog() {
    OVNavPanel::OnInitDialog();
    HelpHeader(kHelpHeader);
    HelpBody(kHelpBody);
    UpdateHelpPanel();
    NavButtonVisibility(true, true, true);
    const struct {
        CEThreeStateButton& button;
        Images images;
    } buttons[] = {{font_, {3005, 3006, 3007}},          {bold_, {5160, 5161, 5162}},
                   {italic_, {5163, 5164, 5165}},        {underline_, {5166, 5167, 5159}},
                   {reduce_, {5204, 5205, 5206}},        {enlarge_, {5201, 5202, 5203}},
                   {specialCharacters_, {5251, 5249, 5250}}, {selectAll_, {3199, 3197, 3198}},
                   {editDateTime_, {3057, 3058, 3059}},  {editSerial_, {3075, 3076, 3077}},
                   {colour_, {5264, 5262, 5259}}};
    for (const auto& b : buttons) {
        SetImages(b.button, b.images);
        b.button.ButtonDownHandler(&BtnHandler, this);
    }
    editDateTime_.BottomJustified(true);
    editSerial_.BottomJustified(true);
    bold_.Checked(false, false);
    italic_.Checked(false, false);
    underline_.Checked(false, false);
    VInterface* model = GetEditorVInterface();
    colour_.Visible(model && model->IsPrinterSpotColor(nullptr));
    return TRUE;
}

void PanelText::OnSetActive() {
    inactive_ = false;
    OVNavPanel::OnSetActive();
    VInterface* model = GetEditorVInterface();
    ClearSelectAllPreference();
    if (!model || !TextIsSelected(*model)) return;
    if (ObjectIsEditable())
        RBSupport::SetTextObjectToEditMode(SetSelectorOnActivate());
    else
        RBSupport::CloseObject(true, true);
}

void PanelText::OnKillActive() {
    inactive_ = true;
    RBSupport::CloseObject(SetSelectorOnActivate(), true);
    ClearSelectAllPreference();
    OVNavPanel::OnKillActive();
}

// The label model keeps a select-all state of its own beside the
// highlighting; the panel's Select All box is what decides, so the model's
// is cleared whenever the panel comes, goes or selects.
void PanelText::ClearSelectAllPreference() {
    VInterface* model = GetEditorVInterface();
    if (PreferenceOrvia* preferences = model ? model->GetPreferencesOrvia() : nullptr) preferences->selectAllFlag = 0;
}

void PanelText::UpdateControls(bool) {
    if (inactive_) return;
    inactive_ = true;
    OVNavPanel::UpdateControls(false);
    VInterface* model = GetEditorVInterface();
    ShapeAttributes attributes;
    if (model) model->GetShapeAttributes(attributes, 0);
    const bool text = model && TextIsSelected(*model);
    const bool editable = text && ObjectIsEditable();
    if (editable) RBSupport::SetTextObjectToEditMode(SetSelectorOnActivate());
    for (CEThreeStateButton* b : {static_cast<CEThreeStateButton*>(&bold_), static_cast<CEThreeStateButton*>(&italic_),
                                  static_cast<CEThreeStateButton*>(&underline_), static_cast<CEThreeStateButton*>(&font_),
                                  static_cast<CEThreeStateButton*>(&reduce_), static_cast<CEThreeStateButton*>(&enlarge_)})
        b->Enabled(text);
    colour_.Enabled(attributes.print != 0);
    if (text) {
        VInterfaceTextProperties* texts = Texts(*model);
        int kind = kDataSourceConstant;
        model->GetDataSourceKind(kind);
        selectAll_.Visible(editable);
        specialCharacters_.Visible(editable);
        editDateTime_.Visible(kind == kDataSourceDateTime);
        editSerial_.Visible(kind == kDataSourceSerial);
        bold_.Checked(texts->GetTextFontBold(kSelection, nullptr) != 0, false);
        italic_.Checked(texts->GetTextFontItalic(kSelection, nullptr) != 0, false);
        underline_.Checked(texts->GetTextFontUnderline(kSelection, nullptr) != 0, false);
        int size = texts->GetTextFontSize(kSelection, nullptr, 1);
        // A cut text below what the cutter can cut will be raised to that
        // size when it is cut, so that is the size it has.
        if (model->IsSelectedCutObject() && !RBSupport::TextIsLargerThanMinimumCutSize())
            size = ovdialogs::MinCutTextSize(CEPrinter::GetMinCutTextSize());
        size_.SetWindowText(RBSupport::FormatTextSize(size));
        reduce_.Enabled(ovdialogs::TextSizeStepChanges(*model, SizeStepTarget(*model, false)));
        enlarge_.Enabled(ovdialogs::TextSizeStepChanges(*model, SizeStepTarget(*model, true)));
        if (editable && !model->IsSelectedOpen()) model->OpenSelected();
        if (!editable && model->IsSelectedOpen()) model->CloseSelected(0);
        selectAll_.Checked(texts->GetHighlightedText(kSelection, nullptr) == texts->GetText(kSelection, nullptr), false);
        unit_.UpdateUnitsDisplayed();
    } else {
        bold_.Checked(false, false);
        italic_.Checked(false, false);
        underline_.Checked(false, false);
        specialCharacters_.Visible(true);
        editDateTime_.Visible(false);
        editSerial_.Visible(false);
        if (model && model->IsPrinterSpotColor(nullptr)) colour_.Enabled(false);
    }
    inactive_ = false;
}

void PanelText::SetTextFontAttribute(CEThreeStateButton* button) {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    VInterfaceTextProperties* texts = Texts(*model);
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    const bool switching = main ? main->EnableControlPanelSwitchingOnSelection(false) : false;
    const bool sizeStep = button == &reduce_ || button == &enlarge_;
    CString highlighted;
    bool wholeText = false;
    if (!sizeStep && TextIsSelected(*model)) {
        highlighted = texts->GetHighlightedText(kSelection, nullptr);
        wholeText = highlighted == texts->GetText(kSelection, nullptr);
    }
    const bool objectLevel = sizeStep || wholeText;
    int caret = 0;
    if (objectLevel) {
        caret = texts->GetCaretPos(kSelection, nullptr);
        model->CloseSelected(0);
    }

    if (sizeStep) {
        ovdialogs::StepSelectedText(*model, SizeStepTarget(*model, button == &enlarge_));
    } else if (button == &bold_) {
        texts->SetTextFontBold(kSelection, nullptr, bold_.Checked(), 0);
    } else if (button == &italic_) {
        texts->SetTextFontItalic(kSelection, nullptr, italic_.Checked(), 0);
    } else if (button == &underline_) {
        texts->SetTextFontUnderline(kSelection, nullptr, underline_.Checked(), 0);
    }

    if (objectLevel && ObjectIsEditable()) {
        model->OpenSelected();
        texts->SetCaretPos(kSelection, nullptr, caret);
        if (wholeText) model->HighlightAllText();
    }
    if (main) main->EnableControlPanelSwitchingOnSelection(switching);
}

// The picker colours the highlighted characters, so an editable text has
// all of them highlighted while it runs; a date/time or serial text takes the
// colour as a whole.
void PanelText::DoTextColour() {
    VInterface* model = GetEditorVInterface();
    const bool editable = model && ObjectIsEditable();
    if (editable) model->HighlightAllText();
    PopupColorPicker(ovdialogs::EditorMainWnd(), PopupColorPicker::kNoColour).DoModal();
    if (editable) Texts(*model)->ClearTextHighlighting(kSelection, nullptr);
}

void PanelText::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* panel = static_cast<PanelText*>(user);
    if (!panel) return;
    panel->inactive_ = true;
    VInterface* model = GetEditorVInterface();
    if (button == &panel->bold_ || button == &panel->italic_ || button == &panel->underline_ ||
        button == &panel->reduce_ || button == &panel->enlarge_) {
        panel->SetTextFontAttribute(button);
    } else if (button == &panel->selectAll_) {
        ClearSelectAllPreference();
        if (model && panel->selectAll_.Checked()) model->HighlightAllText();
        else if (model) Texts(*model)->ClearTextHighlighting(kSelection, nullptr);
    } else if (button == &panel->editDateTime_) {
        PopupDateTime popup(ovdialogs::EditorMainWnd());
        RunDateTimePopup(kTextType, popup, false, false);
    } else if (button == &panel->editSerial_) {
        PopupSerial popup(true, ovdialogs::EditorMainWnd());
        RunSerialPopup(kTextType, popup, false, false);
    } else if (button == &panel->font_) {
        const bool cut = model && model->GetVInterfaceObjectProperties()->IsObjectXYCut(kSelection, nullptr) != 0;
        PopupFont popup(ovdialogs::EditorMainWnd(), cut);
        popup.DoModal();
        // The new face or size may no longer fit the text's box.
        if (model) {
            RBSupport::MaximizeSelectedTextIfNeeded(false);
            Texts(*model)->DoTextRecalc(kSelection, nullptr);
        }
    } else if (button == &panel->specialCharacters_) {
        PopupSpecialCharacters popup(ovdialogs::EditorMainWnd());
        if (popup.DoModal() == IDOK) InsertToSelectedTextObject(popup.SpecialCharacters());
    } else if (button == &panel->colour_) {
        panel->DoTextColour();
    }
    panel->inactive_ = false;
    if (OVEditorMainWnd* main = ovdialogs::EditorMainWnd()) main->UpdateControls(false);
    panel->UpdateControls(false);
}
