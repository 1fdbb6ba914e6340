/*
 * Connects the label model and its printing to the editor's windows through plain callback
 * functions. SetupCallbacks puts them into the slots of the model and of the print interface; most
 * then look up the main window, model or printer afresh when called and cope with its absence. For
 * a print, StartComposingDialog creates the progress controller and disables the window,
 * UpDateComposingDialog feeds it, the abort queries are answered from the controller and the
 * settings, and DestroyComposingDialog deletes it and enables the window again. The controller
 * pointer in the main window's OVCallbacks is the state these steps share.
 */
#include "oveditor/ov_callbacks.h"

#include <algorithm>

#include "app/cgdi_object.h"
#include "app/cwnd.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/resource_image.h"
#include "inkbase/vprint_interface.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/print_status.h"
#include "oveditor/rb_support.h"
#include "oveditor/label_texts.h"
#include "print_support.h"
#include "renderbase/view_window.h"
#include "renderbase/vinterface.h"

// Loaded by the first DrawEmptyBitmap and kept for later ones.
CResourceImage* OVCallbacks::m_pEmptyBitmapImage = nullptr;

namespace {

namespace print = oveditor::print;

constexpr UINT kEmptyPictureId = 5028;
// The high byte 2 makes a COLORREF palette-relative, as PALETTERGB does.
constexpr COLORREF kPaletteWhite = 0x02FFFFFF;
constexpr COLORREF kPaletteBlack = 0x02000000;
constexpr int kObjectsTooSmallToCut = 1;
constexpr unsigned kInchUnit = 9193, kMillimetreUnit = 9195;
constexpr unsigned kCutAnywayMessage = 9460;

OVCallbacks* MainCallbacks() {
    OVEditorMainWnd* main = print::MainWindow();
    return main ? main->Callbacks() : nullptr;
}

// Null whenever no print is being composed, so callers must test it.
PrintStatusController* CurrentController() {
    OVCallbacks* callbacks = MainCallbacks();
    return callbacks ? callbacks->StatusController() : nullptr;
}

}  // namespace

// --- installing ---

void OVCallbacks::SetupCallbacks(VInterface* vi) {
    if (!vi) return;
    renderbase::ViewCallbacks& slots = vi->Callbacks();
    slots.translateDate = &OVMainWnd::CBTranslateDateString;
    slots.updateControls = &CBUpdateControls;
    slots.drawEmptyBitmap = &DrawEmptyBitmap;
    slots.isPictureEmpty = &IsPictureEmpty;
    slots.genericDialog = &DoGenericDialog;
    slots.preLButtonDown = &PreLButtonDown;
    slots.monoWrongColour = &DoMonoWrongColor;
    slots.resourceString = &OVGetVrekResString;
    slots.objectPrintError = &DisplayObjectPrintError;

    // The print slots belong to the main window's control. Until that exists only the model's
    // slots above are filled, and another call is needed for the rest.
    OVEditorMainWnd* main = print::MainWindow();
    RBControl* control = main ? main->Renderbase() : nullptr;
    VPrintInterface* printSlots = control ? control->GetVPrintInterface() : nullptr;
    if (!printSlots) return;
    printSlots->m_pStartComposingDialog = &StartComposingDialog;
    printSlots->m_pUpDateComposingDialog = &UpDateComposingDialog;
    printSlots->m_pGetComposingAbortStatus = &GetComposingAbortStatus;
    printSlots->m_pGetFirmwareAbortStatus = &GetFirmwareAbortStatus;
    printSlots->m_pDestroyComposingDialog = &DestroyComposingDialog;
    printSlots->m_pDoCancelPrint = &DoCancelPrint;
}

void OVCallbacks::SetComposingAbortStatus(bool abort) {
    if (m_pPrintStatusController) m_pPrintStatusController->CancelPressed(abort);
}

// --- label-model callbacks ---

int OVCallbacks::CBUpdateControls(bool now, void*) {
    OVEditorMainWnd* main = print::MainWindow();
    if (!main) return 1;
    // An immediate update has to get past the delay, so the delay is lifted for this one call and
    // then put back as it was found, on or off.
    const bool delayed = main->DelayUpdates();
    if (now) main->DelayUpdates(false);
    main->UpdateControls(now);
    if (now) main->DelayUpdates(delayed);
    return 1;
}

int OVCallbacks::DrawEmptyBitmap(CDC* dc, CSize& size) {
    if (!dc) return 1;
    if (!m_pEmptyBitmapImage) m_pEmptyBitmapImage = new CResourceImage(kEmptyPictureId, false, 16);
    const int W = m_pEmptyBitmapImage->GetWidth(), H = m_pEmptyBitmapImage->GetHeight();
    const int hx = size.cx / 2, hy = size.cy / 2, hW = W / 2, hH = H / 2;
    double scale = 0;
    // The halves are tested too: a picture one pixel high has hH = 0, which would be a division by
    // zero. The scale then stays 0 and the target rectangle is empty.
    if (H > 0 && size.cy > 0 && hW > 0 && hH > 0)
        scale = double(W) / H >= double(size.cx) / size.cy ? double(hy) / hH : double(hx) / hW;
    scale *= 0.6;
    const int dw = int(hW * scale), dh = int(hH * scale);

    dc->FillSolidRect(0, 0, size.cx, size.cy, kPaletteWhite);
    if (W > 0 && H > 0) {
        // Half the drawn size on either side of the middle keeps the picture centred.
        const RECT target{hx - dw, hy - dh, hx + dw, hy + dh};
        m_pEmptyBitmapImage->Draw(*dc, target);
    }

    // Windows draws dashes only with pens at most one pixel wide, which width 0 gives. The
    // transparent mode leaves the gaps between dashes unfilled.
    CPen pen(PS_DASH, 0, kPaletteBlack);
    CPen* oldPen = dc->SelectObject(&pen);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // The last pixels inside the area; a line at size.cx or size.cy would fall outside it.
    const int right = size.cx - 1, bottom = size.cy - 1;
    dc->MoveTo(0, 0);
    dc->LineTo(right, 0);
    dc->LineTo(right, bottom);
    dc->LineTo(0, bottom);
    dc->LineTo(0, 0);
    // The corner marks run diagonally inwards by this much: an area of 210 by 70 gives 70 / 3.5 =
    // 20 pixels each way.
    const int d = int(std::min(size.cx, size.cy) / 3.5);
    const POINT marks[4][2] = {{{0, 0}, {d, d}},
                               {{right, 0}, {right - d, d}},
                               {{right, bottom}, {right - d, bottom - d}},
                               {{0, bottom}, {d, bottom - d}}};
    for (const auto& mark : marks) {
        dc->MoveTo(mark[0]);
        dc->LineTo(mark[1]);
    }
    // The pen has to leave the device context before it is deleted, as GDI does not delete a
    // selected object properly.
    dc->SelectObject(oldPen);
    dc->SetBkMode(oldMode);
    pen.DeleteObject();
    return 1;
}

int OVCallbacks::IsPictureEmpty(CString& file) {
    return RBSupport::PictureIsEmptySignHeader(file) || RBSupport::PictureIsEmptyGraphics(file) ? 1 : 0;
}

int OVCallbacks::DoGenericDialog(CString title, CString text, int buttons, void*) {
    return print::Message(nullptr, title, text, buttons, print::kIconNote);
}

// Returns 1 when the press may go on to the label and 0 when a tool window took it. With the
// preprocessing setting off each press goes on; with it on, a missing panel or point gives 0.
int OVCallbacks::PreLButtonDown(CPoint* point, void*) {
    if (!OrviaSettings()->m_bLButtonPreProcessing) return 1;
    OVEditorMainWnd* main = print::MainWindow();
    OVContainerLabel* area = main ? main->LabelArea() : nullptr;
    OVPanelLabel* panel = area ? area->LabelPanel() : nullptr;
    if (!panel || !point) return 0;
    // The tool windows near the press take it first (they work on the
    // screen); a press they took is theirs alone.
    CPoint screen = *point;
    // Converts the copy, so the caller's point stays in view coordinates.
    if (CWnd* view = GetLabelViewWnd()) view->ClientToScreen(&screen);
    return panel->PreLButtonDown(&screen) ? 0 : 1;
}

int OVCallbacks::DoMonoWrongColor(unsigned long colour, void*) {
    CEPrinter* printer = GetCEPrinterObject();
    return printer && printer->DoMonoWrongColor(COLORREF(colour)) ? 1 : 0;
}

int OVCallbacks::OVGetVrekResString(CString* text, unsigned int id, void*) {
    if (!text) return 0;
    const oveditor::LabelTexts& tables = oveditor::Tables();
    if (const auto entry = tables.Text(int(id))) {
        // An entry without a string number carries its own text. The result is then 0 although the
        // text was set, so 0 alone does not mean that nothing was found.
        if (entry->stringId == 0) {
            *text = entry->fixedText;
            return 0;
        }
        *text = print::Text(entry->stringId);
        return int(entry->stringId);
    }
    // Numbers the text table lacks are tried as barcode errors. If that fails too, the caller's
    // text is left untouched.
    int stringId = 0;
    if (GetBarcodeErrorIDForRenderbaseError(int(id), stringId) && stringId != 0) {
        *text = print::Text(unsigned(stringId));
        return stringId;
    }
    return 0;
}

// Leaves stringId unchanged when the table has no entry for the error.
bool OVCallbacks::GetBarcodeErrorIDForRenderbaseError(int error, int& stringId) {
    const auto found = oveditor::Tables().BarcodeError(error);
    if (!found) return false;
    stringId = int(*found);
    return true;
}

// Asks whether to cut although objects are too small, and returns 1 only for Yes. Other kinds get
// 0 without a question.
int OVCallbacks::DisplayObjectPrintError(int kind, void*) {
    if (kind != kObjectsTooSmallToCut) return 0;
    VInterface* model = print::LabelModel();
    const CString textSize = RBSupport::FormatTextSize(CEPrinter::GetMinCutTextSize() * 102 / 1000);
    const CString textUnit = model ? model->GetTextUnitOfMeasure() : CString();
    // Held in thousandths of an inch: 250 becomes 0.25, or 6.35 on a metric scale.
    double shapeSize = CEPrinter::GetMinCutShapeSize() / 1000.0;
    unsigned shapeUnit = kInchUnit;
    if (model && model->IsMetricScale()) {
        shapeSize *= 25.4;
        shapeUnit = kMillimetreUnit;
    }
    CString message;
    message.Format(print::Text(kCutAnywayMessage), textSize.GetString(), textUnit.GetString(), shapeSize,
                   print::Text(shapeUnit).GetString());
    return print::Message(nullptr, CString(), message, print::kButtonsYesNo, print::kIconNote) == print::kResultYes
               ? 1
               : 0;
}

// --- composing ---

int OVCallbacks::JobPercent(int percent, int label, int labels) {
    // Without a label count the label's own percentage stands for the job, which also avoids
    // dividing by zero.
    if (labels <= 0) return percent;
    // Labels count from 1, so the ones before this are complete. Label 2 of 4 at 50 percent gives
    // 0.25 + 0.125, cut to 37 percent.
    return int((double(label - 1) / labels + (percent * 0.01) / labels) * 100);
}

CDialog* OVCallbacks::StartComposingDialog(CView*) {
    OVEditorMainWnd* main = print::MainWindow();
    // A window without callbacks has nowhere to keep the progress popup.
    if (!main || !main->Callbacks()) return nullptr;
    // Brings the window up to date and paints it before disabling it; the second UpdateWindow
    // paints the disabled look before the popup comes up.
    main->UpdateControls(true);
    main->UpdateWindow();
    main->Enabled(false);
    main->UpdateWindow();
    // OVCallbacks holds the controller until DestroyComposingDialog deletes it, so each start
    // needs its matching destroy, which also enables the window again.
    auto* controller = new PrintStatusController(main);
    main->Callbacks()->m_pPrintStatusController = controller;
    return controller->PrintStatusDialog();
}

void OVCallbacks::UpDateComposingDialog(int percent, int label, int labels, CDialog*) {
    if (PrintStatusController* controller = CurrentController(); controller && controller->Popup()) {
        controller->SetWhichLabel(label, labels);
        controller->PercentComplete(percent);
        controller->PercentCompleteJob(JobPercent(percent, label, labels));
    }
    // Recorded even when there is no popup to update. The field has 16 bits, so it holds label
    // numbers up to 32767.
    OrviaSettings()->m_nCurrentLabel = static_cast<std::int16_t>(label);
}

int OVCallbacks::GetComposingAbortStatus(CDialog*) {
    PrintStatusController* controller = CurrentController();
    return controller && controller->CancelPressed() ? 1 : 0;
}

// Reads the settings rather than the controller, so the answer does not depend on a popup being
// open.
int OVCallbacks::GetFirmwareAbortStatus(CDialog*) { return OrviaSettings()->m_bPrintInterrupted ? 1 : 0; }

void OVCallbacks::DestroyComposingDialog(CDialog*) {
    OVEditorMainWnd* main = print::MainWindow();
    if (!main) return;
    if (OVCallbacks* callbacks = main->Callbacks(); callbacks && callbacks->m_pPrintStatusController) {
        delete callbacks->m_pPrintStatusController;
        // Cleared so that later progress calls and abort queries find no controller instead of a
        // deleted one.
        callbacks->m_pPrintStatusController = nullptr;
    }
    // Done even if no controller was found, so the window cannot stay disabled after composing.
    main->Enabled(true);
    main->UpdateControls(true);
    main->UpdateWindow();
}

void OVCallbacks::DoCancelPrint() {
    if (PrintStatusController* controller = CurrentController(); controller && controller->Popup())
        controller->CancelPrintJob();
}

// --- the view window ---

CWnd* GetLabelViewWnd() {
    VInterface* model = oveditor::print::LabelModel();
    // The view is only asked for once the model has a document.
    if (!model || !model->GetDocument()) return nullptr;
    return model->GetView();
}

// Returns true only if the character went to the view, which takes exactly one selected object, a
// text open for editing. Otherwise the caller still has the character to deal with.
bool TypeIntoOpenText(UINT character) {
    VInterface* model = oveditor::print::LabelModel();
    VDrawObj* selected = model && model->GetSelectionCount() == 1 ? model->GetSelectedObjects() : nullptr;
    if (!selected || !selected->IsTextObject() || !selected->IsOpenForEditing()) return false;
    CWnd* view = GetLabelViewWnd();
    if (!view) return false;
    // SendMessage waits, so the view has handled the character before this returns.
    view->SendMessage(WM_CHAR, WPARAM(character), 0);
    return true;
}
