/*
 * Lines the selected object up with an edge or a centre line of the printable label area, and
 * opens the exact size popup and the move/size tool. UpdateControls measures the area and the
 * object into boundary_ and object_, then enables each alignment button according to the offset it
 * would give. A press comes in through BtnHandler and takes its move from the same
 * AlignmentOffset, so enabling and moving cannot disagree about the direction or the target. The
 * press relies on the boundary_ left by the last UpdateControls, but measures the object afresh.
 */
#include "ovdialogs/panel_alignment.h"

#include <cstdlib>

#include "app/cdata_exchange.h"
#include "objects/button_faces.h"
#include "objects/label_support.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/rb_support.h"
#include "ovdialogs/popup_object_size_pos.h"
#include "renderbase/vinterface.h"

namespace {

constexpr int kExportedHelpHeader = 7085;
constexpr int kExportedHelpBody = 7086;
constexpr int kHelpHeader = 7059;
constexpr int kHelpBody = 7060;

}  // namespace

IMPLEMENT_DYNAMIC(PanelAlignment, OVNavPanel)

PanelAlignment::PanelAlignment(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVNavPanel(dialogId, parent, placeholderId), boundary_(0, 0, 0, 0), object_(0, 0, 0, 0) {}

PanelAlignment::~PanelAlignment() = default;

void PanelAlignment::DoDataExchange(CDataExchange* dx) {
    OVNavPanel::DoDataExchange(dx);
    DDX_Control(dx, kExactSizeId, exactSize_);
    DDX_Control(dx, kCenterCaptionId, centerCaption_);
    DDX_Control(dx, kEdgeCaptionId, edgeCaption_);
    DDX_Control(dx, kCenterVerticalId, centerVertical_);
    DDX_Control(dx, kCenterHorizontalId, centerHorizontal_);
    DDX_Control(dx, kLeftId, left_);
    DDX_Control(dx, kTopId, top_);
    DDX_Control(dx, kRightId, right_);
    DDX_Control(dx, kBottomId, bottom_);
    DDX_Control(dx, kSizeRotateId, sizeRotate_);
}

BOOL PanelAlignment::OnInitDialog() {
    OVNavPanel::OnInitDialog();
    VInterface* model = GetEditorVInterface();
    // With no model the ordinary help pair is used, since the type can be asked of a model alone.
    const bool exported = model && model->GetSelectedObjectType() == kExportedObjectType;
    HelpHeader(exported ? kExportedHelpHeader : kHelpHeader);
    HelpBody(exported ? kExportedHelpBody : kHelpBody);
    UpdateHelpPanel();
    NavButtonVisibility(true, true, true);

    const struct {
        CEThreeStateButton* button;
        ovdialogs::Images images;
        bool bottomJustified;
    } buttons[] = {
        {&exactSize_, {5256, 5257, 5255}, false},      {&centerVertical_, {3264, 3265, 3260}, true},
        {&centerHorizontal_, {3261, 3262, 3263}, true}, {&left_, {3267, 3268, 3266}, false},
        {&top_, {3270, 3271, 3269}, false},             {&right_, {3276, 3277, 3275}, false},
        {&bottom_, {3273, 3274, 3272}, false},          {&sizeRotate_, {5181, 5180, 5179}, false},
    };
    for (const auto& b : buttons) {
        ovdialogs::SetImages(*b.button, b.images);
        if (b.bottomJustified) b.button->BottomJustified(true);
        // The panel passes itself as the user pointer, which is how the static BtnHandler gets
        // back to the instance.
        b.button->ButtonDownHandler(&BtnHandler, this);
    }
    UpdateControls(false);
    return TRUE;
}

// A difference of 0 or 1 counts as the same place, in either direction: 100 and 101 match, 100 and
// 102 do not.
bool PanelAlignment::SameCoord(int a, int b) { return std::abs(a - b) < 2; }

void PanelAlignment::RecalcAlignmentBoundaries() {
    // Both flags are cleared first, so that an early return leaves the alignment buttons disabled
    // instead of judged by rectangles from an earlier object.
    horizontal_ = vertical_ = false;
    VInterface* model = GetEditorVInterface();
    VDrawObj* selected = RBSupport::GetSelectedObject();
    if (!model || !selected) return;
    object_ = RBSupport::GetObjectBoundingRectWithPen(selected);
    boundary_ = RBSupport::GetPrintableLabelArea(false);
    if (!model->IsLabelPageSizeLimited()) {
        // The label grows with its objects: along its length the edge is
        // where the objects end.
        const CRect all = RBSupport::GetAllObjectBounds();
        // In portrait the length runs downwards, otherwise to the right. If the last object ends
        // at 450, that becomes the bottom edge, and the object ending there has a bottom offset of
        // 0.
        if (model->IsLabelPrinterPortrait())
            boundary_.bottom = all.bottom;
        else
            boundary_.right = all.right;
    }
    horizontal_ = vertical_ = true;
}

// Gives the move that brings r into line for the button. One axis stays 0, so aligning to the
// left, say, keeps the object's height on the label.
CSize PanelAlignment::AlignmentOffset(CEThreeStateButton* button, const CRect& r) const {
    const CRect& b = boundary_;
    if (button == &left_) return CSize(b.left - r.left, 0);
    if (button == &right_) return CSize(b.right - r.right, 0);
    if (button == &top_) return CSize(0, b.top - r.top);
    if (button == &bottom_) return CSize(0, b.bottom - r.bottom);
    // The two midpoints are halved as integers before they are subtracted. An area from 0 to 401
    // and an object from 100 to 151 give 200 - 125 = 75.
    if (button == &centerVertical_) return CSize(0, (b.top + b.bottom) / 2 - (r.top + r.bottom) / 2);
    if (button == &centerHorizontal_) return CSize((b.left + b.right) / 2 - (r.left + r.right) / 2, 0);
    return CSize(0, 0);
}

void PanelAlignment::UpdateControls(bool) {
    OVNavPanel::UpdateControls(false);
    // While the guard is set the base class has still updated, but the buttons of this panel keep
    // their state.
    if (m_bUpdateGuard) return;
    OVThreeStateButton* const alignments[] = {&centerVertical_, &centerHorizontal_, &left_, &top_, &right_, &bottom_};
    if (!RBSupport::GetSelectedObject()) {
        for (OVThreeStateButton* button : alignments) button->Enabled(false);
        exactSize_.Enabled(false);
        sizeRotate_.Enabled(false);
        return;
    }
    // Enabled again once an object is selected while the panel stays.
    exactSize_.Enabled(true);
    // Has to run before the lambda below is used, because that reads boundary_ and object_, and
    // the flags set here gate the result.
    RecalcAlignmentBoundaries();
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    const bool sizeRotate = main && main->EnableMoveSizeButtonIfPossible();
    sizeRotate_.Enabled(sizeRotate);
    // The button shows as pressed if the tool is both usable and visible; without a main window
    // sizeRotate is false and main is not touched.
    sizeRotate_.Checked(sizeRotate && main->MoveSizeVisible(), false);

    // A button is enabled when it would move the object by 2 units or more.
    auto moves = [&](CEThreeStateButton* button) {
        const CSize offset = AlignmentOffset(button, object_);
        return !SameCoord(offset.cx, 0) || !SameCoord(offset.cy, 0);
    };
    for (OVThreeStateButton* button : {&top_, &bottom_, &centerVertical_}) button->Enabled(vertical_ && moves(button));
    for (OVThreeStateButton* button : {&left_, &right_, &centerHorizontal_})
        button->Enabled(horizontal_ && moves(button));
}

void PanelAlignment::BtnHandler(CEThreeStateButton* button, void* user) {
    if (auto* panel = static_cast<PanelAlignment*>(user)) panel->DoButtonDown(button);
}

void PanelAlignment::DoButtonDown(CEThreeStateButton* button) {
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    VInterface* model = GetEditorVInterface();
    if (button == &exactSize_) {
        PopupObjectSizePos popup(main);
        popup.DoModal();
    } else if (button == &sizeRotate_) {
        // The button's own checked state is taken as the wanted state of the tool.
        if (main) main->MoveSizeOn(sizeRotate_.Checked());
    } else if (VDrawObj* selected = RBSupport::GetSelectedObject(); selected && model) {
        // Measured again here instead of using object_, since the object may have been moved or
        // resized after the last UpdateControls.
        const CSize offset = AlignmentOffset(button, RBSupport::GetObjectBoundingRectWithPen(selected));
        // The view is refreshed once with the object in its old place and once in its new one.
        model->RefreshView(0, 2);
        model->MoveSelectedObject(offset, 1);
        model->RefreshView(0, 2);
    }
    if (main) main->UpdateControls(false);
}
