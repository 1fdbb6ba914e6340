// Panel switching: one control panel at a time in the control container,
// made by its factory when it is asked for and deleted when the next one
// has taken its place.
#include <type_traits>
#include <vector>

#include "app/messages.h"
#include "layoutdesk/layoutdesk_dlg.h"
#include "layoutdesk/panel_launcher.h"
#include "ovdialogs/panel_barcode.h"
#include "ovdialogs/panel_next_object.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/panel_text.h"
#include "oveditor/ov_container_controls.h"
#include "ovdialogs/panel_alignment.h"
#include "ovdialogs/panel_frame_options.h"
#include "ovdialogs/panel_graphic.h"
#include "ovdialogs/panel_hotshape.h"
#include "ovdialogs/panel_text_adv.h"
#include "ovcontrols/barcode_data.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_nav_panel.h"
#include "oveditor/panel_preview.h"
#include "oveditor/rb_support.h"
#include "renderbase/vinterface.h"
#include "widgetset/ce_control.h"

namespace {

// Panels whose select tool follows the request's flags.
bool SelectorFromRequest(int id) { return id == 7000 || id == 7081 || id == 7135 || id == 7291; }

// Every panel the container can show.
bool IsPanel(int id) {
    // An id that reaches this check and is not listed is ignored by ShowPanelById; one that is
    // listed but has no case in FactoryOf makes ShowPanel refresh the controls and keep the
    // current panel.
    static const int kPanels[] = {132, 7000, 7001, 7004, 7081, 7124, 7135, 7136, 7214, 7218, 7289, 7290, 7291, 9368};
    for (int panel : kPanels)
        if (panel == id) return true;
    return false;
}

// A null panel, or one that is no OVPanel, fails the cast and is left alone, so ShowPanel can pass
// a previous panel that does not exist yet.
void SetSelector(CEPanel* panel, bool selector) {
    if (auto* ovPanel = dynamic_cast<OVPanel*>(panel)) ovPanel->SetSelectorOnActivate(selector);
}

bool SelectorOf(CEPanel* panel) {
    auto* ovPanel = dynamic_cast<OVPanel*>(panel);
    return ovPanel && ovPanel->SetSelectorOnActivate();
}

template <typename Panel>
CEPanel* MakePanel(CEDialog* container) {
    Panel* panel;
    // Chosen at compile time, because a panel has to compile only with the constructor it really
    // has; a plain if would need both.
    if constexpr (std::is_constructible_v<Panel, CEDialog*>)
        panel = new Panel(container);
    else
        panel = new Panel(Panel::kTemplateId, container, 0);  // the object dialogs' panels
    panel->Create(Panel::kTemplateId, container);
    panel->ShowWindow(SW_SHOW);
    return panel;
}

// The panels that previous and next step through for what is selected.
std::vector<int> RingForSelection(VInterface* model) {
    // Every path returns at least one id, which UpdateNavButtons relies on when it takes
    // remainders by the ring's size.
    if (!model) return {7001};
    const bool cutter = model->IsCutterPresent() != 0;
    switch (model->GetSelectedObjectType()) {
        case 117:
            // 7289 joins only when a cutter is present and the object is neither a sequence nor a
            // date-time; without a cutter those two checks are not run.
            if (cutter && !RBSupport::ObjectIsSequence() && !RBSupport::ObjectIsDateTime())
                return {7000, 7004, 7218, 7124, 7289};
            return {7000, 7004, 7218, 7124};
        case 115: return {7081, 7218, 7124};
        case 118: {
            CBarcodeData barcode;
            barcode.ReadSelectedObject();
            if (barcode.Is2DSymbology()) return {7135, 7218};
            return {7135, 7136, 7218};
        }
        case 135: return {7218};
        case 142: return {7001};
        default:
            if (RBSupport::ObjectIsHotShape()) return cutter ? std::vector<int>{7291, 7218, 7290} : std::vector<int>{7291, 7218};
            return {7001};
    }
}

}  // namespace

void CLayoutdeskDlg::UpdateNavButtons() {
    auto* panel = dynamic_cast<OVNavPanel*>(runner_.currentPanel);
    if (!panel) return;
    const std::vector<int> ring = RingForSelection(GetEditorVInterface());
    const OVContainerControls* container = Controls();
    const int active = container ? container->GetActivePanelID() : -1;
    // An active panel outside the ring leaves the index at 0, so stepping works as if the first
    // entry were showing.
    std::size_t at = 0;
    for (std::size_t i = 0; i < ring.size(); ++i)
        if (ring[i] == active) {
            at = i;
            break;
        }
    // Adding the size before subtracting keeps the unsigned index from going below zero. In the
    // ring 7000, 7004, 7218, 7124 with 7000 active, previous is (0 + 4 - 1) % 4 = 3, giving 7124,
    // and next is 1, giving 7004; a ring of one gives the same panel both ways.
    const int previous = ring[(at + ring.size() - 1) % ring.size()];
    const int next = ring[(at + 1) % ring.size()];
    panel->SetNavButtonSelections(previous, next);
}

CLayoutdeskDlg::PanelFactory CLayoutdeskDlg::FactoryOf(int id) const {
    // The object dialogs' panels join here as they come.
    switch (id) {
        case PanelLauncher::kTemplateId: return &MakePanel<PanelLauncher>;
        case PanelText::kTemplateId: return &MakePanel<PanelText>;
        case PanelObject::kTemplateId: return &MakePanel<PanelObject>;
        case PanelBarcode::kTemplateId: return &MakePanel<PanelBarcode>;
        case PanelBarcodeAdv::kTemplateId: return &MakePanel<PanelBarcodeAdv>;
        case PanelNextObject::kTemplateId: return &MakePanel<PanelNextObject>;
        case PanelFrameOptions::kTemplateId: return &MakePanel<PanelFrameOptions>;
        case PanelAlignment::kTemplateId: return &MakePanel<PanelAlignment>;
        case PanelTextAdv::kTemplateId: return &MakePanel<PanelTextAdv>;
        case PanelGraphic::kTemplateId: return &MakePanel<PanelGraphic>;
        case PanelTextCutPrint::kTemplateId: return &MakePanel<PanelTextCutPrint>;
        case PanelHotShapeCutPrint::kTemplateId: return &MakePanel<PanelHotShapeCutPrint>;
        case PanelHotshape::kTemplateId: return &MakePanel<PanelHotshape>;
        case PanelPreview::kTemplateId: return &MakePanel<PanelPreview>;
        default: return nullptr;
    }
}

void CLayoutdeskDlg::ShowPanel(int id, bool selector) {
    OVContainerControls* container = Controls();
    // With no container, or with this panel already active, nothing is built and only the refresh
    // at the end runs.
    if (container && container->GetActivePanelID() != id) {
        const PanelFactory factory = FactoryOf(id);
        CEPanel* panel = factory ? factory(container) : nullptr;
        CEPanel* previous = runner_.currentPanel;
        SetSelector(previous, selector);
        // Until AddPanel succeeds the container does not hold the new panel, so a refused one is
        // destroyed and deleted here; after that, removal goes through DeletePanel.
        if (panel && !container->AddPanel(panel, id)) {
            // Refused: the new panel goes, the previous one stays.
            panel->DestroyWindow();
            delete panel;
        } else if (panel) {
            // The requested flag is meant for this activation only: the panel's own value is kept
            // here and put back once the panel is active.
            const bool saved = SelectorOf(panel);
            SetSelector(panel, selector);
            if (container->SetActivePanel(id, CEPanelContainer::kSlideForward)) {
                // Deleted only now that its successor is active, so a failed activation still has
                // a panel to stay with.
                if (previous) container->DeletePanel(previous);
                runner_.currentPanel = panel;
                SetSelector(panel, saved);
            } else {
                container->DeletePanel(panel);
                SetSelector(previous, saved);
            }
        }
    }
    // Runs on every path, even when no panel changed.
    UpdateControls(true);
}

void CLayoutdeskDlg::ShowPanelById(int id, LPARAM request) {
    if (id == kNextObjectRequest) {
        DoNextObject();
    } else if (id == kObjectPanel) {
        ShowObjectPanel();
    } else if (SelectorFromRequest(id)) {
        // Only bit 0 of the request counts, and it is inverted: SwitchToPanel posts 1, which makes
        // selector false here, while the panels in the next branch get true.
        ShowPanel(id, (request & 1) == 0);
    } else if (IsPanel(id)) {
        ShowPanel(id, true);
    }
}

// Does nothing during print preview. Earlier requests are dropped before the new one is posted, so
// the latest wins. Posting leaves the switch to the message loop, outside the caller, which may be
// a handler of the very panel that ShowPanel deletes.
void CLayoutdeskDlg::SwitchToPanel(int id) {
    if (DoingPrintPreview()) return;
    DiscardPendingPanelSwitches();
    PostMessage(SwitchPanelMessage(), WPARAM(id), 1);
}

void CLayoutdeskDlg::DoPrimaryPage() {
    if (!runner_.onHomePage) SwitchToPanel(kObjectPanel);
}

void CLayoutdeskDlg::DiscardPendingPanelSwitches() {
    deferredPanel_ = -1;
    CEControl::FlushWindowsMessages(SwitchPanelMessage(), SwitchPanelMessage(), 0);
    deferredPanel_ = -1;
}

LRESULT CLayoutdeskDlg::OnSwitchPanelMessage(WPARAM id, LPARAM request) {
    // A later request is waiting: it is the one to show.
    MSG queued;
    // PM_NOREMOVE leaves the later request in the queue, where it gets its own call of this
    // handler.
    if (PeekMessage(&queued, nullptr, SwitchPanelMessage(), SwitchPanelMessage(), PM_NOREMOVE)) return 0;
    const auto mark = CarryOnLastAction();
    ShowPanelById(int(id), request);
    return 0;
}
