#include "renderbase/view_window.h"

#include <algorithm>
#include <cmath>

#include "app/cdc.h"
#include "renderbase/draw_label.h"
#include "renderbase/label_printing.h"
#include "renderbase/vinterface.h"

namespace gdi = platform::gdi;

namespace {

// A finger this near an object (view pixels) takes it.
constexpr int kTouchSlop = 4;
// An arrow key stretches the selection by this much (label units).
constexpr long kArrowStretch = 50;
// Edges of StretchSelectedObject.
constexpr int kEdgeLeft = 0, kEdgeTop = 1, kEdgeRight = 2, kEdgeBottom = 3;

}  // namespace

namespace renderbase {

BEGIN_MESSAGE_MAP(LabelView, CView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

BOOL LabelView::CreateIn(CWnd* frame, const CRect& rect) {
    if (!Create(nullptr, u"Label view", WS_CHILD | WS_VISIBLE, rect, frame, 0)) return FALSE;
    geometry_.SetWindowSize(CSize(rect.Width(), rect.Height()));
    if (auto* frameWnd = dynamic_cast<CFrameWnd*>(frame)) frameWnd->SetActiveView(this);
    return TRUE;
}

ViewedSize ViewedLabelSize(const Label& label) {
    const CSize seen = SeenLabelSize(label);
    if (!label.Record().unlimitedLength) return {seen, seen};
    const LONG printed = PrintedLabelSize(label).cy;
    // The length runs down a portrait label and across a landscape one.
    if (label.Record().portrait) return {CSize(seen.cx, std::max(seen.cy, printed)), CSize(seen.cx, printed)};
    return {CSize(std::max(seen.cx, printed), seen.cy), CSize(printed, seen.cy)};
}

void LabelView::FollowLabelSize() { geometry_.SetLabelSize(model_.GetViewedSize()); }

void LabelView::OnSize(UINT, int cx, int cy) { geometry_.SetWindowSize(CSize(cx, cy)); }

BOOL LabelView::OnEraseBkgnd(CDC*) { return TRUE; }  // OnDraw paints every pixel

void LabelView::OnDraw(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, kViewBackground);
    FollowLabelSize();
    // Nothing of the label under the program's controls along the edges.
    gdi::DeviceContext& hdc = *dc->GetSafeHdc();
    const int level = hdc.Save();
    const CRect clear = geometry_.ClearRect();
    const auto clip = gdi::Region::FromRect({clear.left, clear.top, clear.right, clear.bottom});
    hdc.SelectClip(&clip);
    renderbase::ViewTransform view = geometry_.Transform();
    view.callbacks = &model_.Callbacks();
    DrawLabel(*dc, model_.Doc().Current(), view);
    const CRect selection = SelectionRect();
    if (!selection.IsRectEmpty()) {
        const auto& flags = model_.GetHandleFlags();
        const bool handles = model_.GetSelectionCount() == 1 && (flags.canResize || flags.canStretch) &&
                             !model_.GetPreventHandleCreation() && !model_.IsSelectedOpen();
        draw::DrawSelection(hdc, {selection.left, selection.top, selection.right, selection.bottom}, handles);
    }
    hdc.Restore(level);
}

CRect LabelView::SelectionRect() const {
    CRect bounds;
    for (VDrawObj* object : model_.Doc().Selection()) {
        const CRect r = geometry_.ToView(object->GetBoundingRectWithPen());
        if (bounds.IsRectEmpty())
            bounds = r;
        else
            bounds.UnionRect(&bounds, &r);
    }
    return bounds;
}

VDrawObj* LabelView::ObjectAt(CPoint point) const {
    // What the edge room hides is not there to be touched.
    if (!geometry_.ClearRect().PtInRect(point)) return nullptr;
    const auto& objects = model_.Doc().Current().Objects();
    // The last drawn lies on top.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        CRect r = geometry_.ToView((*it)->GetBoundingRectWithPen());
        r.InflateRect(kTouchSlop, kTouchSlop);
        if (r.PtInRect(point)) return it->get();
    }
    return nullptr;
}

void LabelView::SelectionChanged() {
    Invalidate();
    if (auto fn = model_.Callbacks().onObjectSelected) fn(model_.GetSelectedObjectType());
}

void LabelView::Changed() {
    Invalidate();
    if (auto fn = model_.Callbacks().onLabelChanged) fn();
}

void LabelView::ChangeDuringDrag(const std::function<bool()>& change) {
    // The first change of a drag records the undo step; later ones drop
    // theirs, so the whole drag undoes at once.
    if (!change()) return;
    if (changedInDrag_) model_.RemoveLastUndo();
    changedInDrag_ = true;
    Invalidate();
}

void LabelView::OnLButtonDown(UINT, CPoint point) {
    const ViewCallbacks& callbacks = model_.Callbacks();
    CPoint asked = point;
    if (callbacks.preLButtonDown && !callbacks.preLButtonDown(&asked, callbacks.callbackUser)) return;
    SetFocus();
    SetCapture();
    pressedAt_ = geometry_.ToLabel(point);
    appliedOffset_ = CPoint(0, 0);
    changedInDrag_ = false;
    tapOnSelectedText_ = false;
    drag_ = Drag::None;
    if (callbacks.onTouchStart) callbacks.onTouchStart(pressedAt_.x, pressedAt_.y);

    const auto& flags = model_.GetHandleFlags();
    const CRect selection = SelectionRect();
    if (model_.GetSelectionCount() == 1 && (flags.canResize || flags.canStretch) && !model_.IsSelectedOpen()) {
        handle_ = draw::HandleAt({selection.left, selection.top, selection.right, selection.bottom}, point.x, point.y);
        const bool corner = int(handle_) % 2 == 0;
        if (handle_ != draw::Handle::None && (corner ? flags.canResize : flags.canStretch)) {
            drag_ = Drag::Size;
            startBounds_ = appliedBounds_ = model_.GetSelectedObjects()->GetRect();
            return;
        }
    }
    handle_ = draw::Handle::None;

    VDrawObj* hit = ObjectAt(point);
    if (!hit) {
        // A press on the bare label reports "nothing selected" even when
        // nothing was: the editor puts a new object's place down there.
        const CRect sheet = LabelSheetRect(model_.Doc().Current(), geometry_.Transform());
        const bool onSheet = sheet.PtInRect(point) && geometry_.ClearRect().PtInRect(point);
        const bool hadSelection = model_.GetSelectionCount() > 0;
        if (hadSelection) model_.DeselectAll();
        if (hadSelection || onSheet) SelectionChanged();
        if (!onSheet && callbacks.onDefaultScreen) callbacks.onDefaultScreen();
        return;
    }
    if (hit->IsOpenForEditing()) {
        // A tap in the open text moves its caret; drawn on, the finger
        // highlights from there.
        auto* text = static_cast<VDrawRichText*>(hit);
        text->caret = TextIndexAt(*text, geometry_.Transform(), point);
        text->highlightStart = text->highlightEnd = text->caret;
        text->typingFont.reset();
        drag_ = Drag::Highlight;
        Invalidate();
        return;
    }
    if (model_.Doc().IsSelected(hit) && model_.GetSelectionCount() == 1) {
        tapOnSelectedText_ = hit->IsTextObject();
    } else {
        model_.Select(hit, 0);
        SelectionChanged();
    }
    if (flags.canMove) drag_ = Drag::Move;
}

void LabelView::OnMouseMove(UINT, CPoint point) {
    if (GetCapture() != this) return;
    const CPoint at = geometry_.ToLabel(point);
    const ViewCallbacks& callbacks = model_.Callbacks();
    if (callbacks.mouseMove) callbacks.mouseMove(at.x, at.y, callbacks.callbackUser);
    if (drag_ == Drag::Highlight) {
        auto* text = dynamic_cast<VDrawRichText*>(model_.GetSelectedObjects());
        if (!text || !text->IsOpenForEditing()) return;
        const int index = TextIndexAt(*text, geometry_.Transform(), point);
        if (index == text->caret) return;
        text->caret = text->highlightEnd = index;
        Invalidate();
    } else if (drag_ == Drag::Move) {
        const CSize step(at.x - pressedAt_.x - appliedOffset_.x, at.y - pressedAt_.y - appliedOffset_.y);
        if (step.cx == 0 && step.cy == 0) return;
        tapOnSelectedText_ = false;
        ChangeDuringDrag([&] {
            model_.MoveSelectedObject(step, 0);
            return true;
        });
        appliedOffset_.Offset(step.cx, step.cy);
    } else if (drag_ == Drag::Size) {
        DragHandle(at);
    }
}

void LabelView::DragHandle(CPoint at) {
    const int dx = at.x - pressedAt_.x, dy = at.y - pressedAt_.y;
    CRect target = startBounds_;
    const auto handle = handle_;
    const bool left = handle == draw::Handle::TopLeft || handle == draw::Handle::Left ||
                      handle == draw::Handle::BottomLeft;
    const bool right = handle == draw::Handle::TopRight || handle == draw::Handle::Right ||
                       handle == draw::Handle::BottomRight;
    const bool top = handle == draw::Handle::TopLeft || handle == draw::Handle::Top ||
                     handle == draw::Handle::TopRight;
    const bool bottom = handle == draw::Handle::BottomLeft || handle == draw::Handle::Bottom ||
                        handle == draw::Handle::BottomRight;
    if (int(handle) % 2 == 0) {
        // Corners size the object and keep its proportions: the larger of
        // the two movements decides, the opposite corner stays.
        const double w = std::max(1, startBounds_.Width()), h = std::max(1, startBounds_.Height());
        const double sx = (w + (right ? dx : -dx)) / w, sy = (h + (bottom ? dy : -dy)) / h;
        const double scale = std::max(0.05, std::abs(sx - 1) > std::abs(sy - 1) ? sx : sy);
        const long nw = std::lround(w * scale), nh = std::lround(h * scale);
        if (left) target.left = target.right - nw; else target.right = target.left + nw;
        if (top) target.top = target.bottom - nh; else target.bottom = target.top + nh;
    } else {
        if (left) target.left += dx;
        if (right) target.right += dx;
        if (top) target.top += dy;
        if (bottom) target.bottom += dy;
        // An edge dragged past the opposite one leaves the box a unit wide.
        if (target.Width() < 1) (left ? target.left : target.right) = left ? target.right - 1 : target.left + 1;
        if (target.Height() < 1) (top ? target.top : target.bottom) = top ? target.bottom - 1 : target.top + 1;
    }
    if (auto resize = model_.Callbacks().resizeSelected) {
        // The editor sizes the object as the label lets it, by a corner or an
        // edge alike: a text by whole points, a barcode by its densities and
        // bars, clear of the others and on the label.
        const CPoint anchor(left ? target.right : target.left, top ? target.bottom : target.top);
        ChangeDuringDrag([&] { return resize(target, anchor) != 0; });
        return;
    }
    const long moves[4] = {target.left - appliedBounds_.left, target.top - appliedBounds_.top,
                           target.right - appliedBounds_.right, target.bottom - appliedBounds_.bottom};
    const int edges[4] = {kEdgeLeft, kEdgeTop, kEdgeRight, kEdgeBottom};
    for (int i = 0; i < 4; ++i)
        if (moves[i] != 0) ChangeDuringDrag([&] {
                model_.StretchSelectedObject(edges[i], moves[i]);
                return true;
            });
    if (VDrawObj* object = model_.GetSelectedObjects()) appliedBounds_ = object->GetRect();
}

void LabelView::OnLButtonUp(UINT, CPoint point) {
    if (GetCapture() != this) return;
    ReleaseCapture();
    const CPoint at = geometry_.ToLabel(point);
    const ViewCallbacks& callbacks = model_.Callbacks();
    if (tapOnSelectedText_ && model_.OpenSelected()) {
        // A second tap on a text opens it, the caret where the finger was.
        auto* text = static_cast<VDrawRichText*>(model_.GetSelectedObjects());
        text->caret = TextIndexAt(*text, geometry_.Transform(), point);
        text->highlightStart = text->highlightEnd = text->caret;
        Invalidate();
    }
    if (callbacks.lButtonUp) callbacks.lButtonUp(at.x, at.y, callbacks.callbackUser);
    if (changedInDrag_) Changed();
    drag_ = Drag::None;
    changedInDrag_ = false;
    tapOnSelectedText_ = false;
    if (callbacks.onTouchEnd) callbacks.onTouchEnd();
}

void LabelView::TextTyped() {
    const ViewCallbacks& callbacks = model_.Callbacks();
    Invalidate();
    if (callbacks.onTextObjectUpdate) callbacks.onTextObjectUpdate(0);
    if (callbacks.onLabelChanged) callbacks.onLabelChanged();
}

void LabelView::OnChar(UINT ch, UINT, UINT) {
    const ViewCallbacks& callbacks = model_.Callbacks();
    // Enter breaks the line; other control characters (Escape) are no text.
    if (ch == u'\r') ch = u'\n';
    if (ch < u' ' && ch != u'\b' && ch != u'\t' && ch != u'\n') return;
    if (model_.IsSelectedOpen()) {
        if (model_.SendChar(model_.GetSelectedObjects(), WCHAR(ch))) TextTyped();
    } else if (ch >= u' ' && callbacks.onTextString) {
        // Typing with no text open starts a new text object: the editor's.
        const char16_t text[2] = {char16_t(ch), 0};
        callbacks.onTextString(CString(text));
    }
}

bool LabelView::TextKey(VDrawRichText& text, UINT key) {
    if (key == VK_DELETE) {
        if (model_.SendChar(&text, VInterface::kDeleteForward)) TextTyped();
        return true;
    }
    if (key == VK_ESCAPE) {
        // Closes the text as a tap beside it does: nothing stays selected.
        model_.DeselectAll();
        SelectionChanged();
        return true;
    }
    const int length = int(text.PlainText().size());
    const auto [from, to] = text.Highlight();
    const bool extend = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    int caret = std::clamp(text.caret, 0, length);
    switch (key) {
        // Without Shift, Left and Right end a highlight at its edge.
        case VK_LEFT: caret = from < to && !extend ? from : std::max(0, caret - 1); break;
        case VK_RIGHT: caret = from < to && !extend ? to : std::min(length, caret + 1); break;
        case VK_HOME: caret = 0; break;
        case VK_END: caret = length; break;
        default: return false;
    }
    // Shift keeps where the highlight began (the caret, when there was none)
    // and highlights up to the caret.
    const int anchor = from < to ? text.highlightStart : text.caret;
    text.caret = caret;
    text.highlightStart = extend ? anchor : caret;
    text.highlightEnd = caret;
    text.typingFont.reset();
    Invalidate();
    // The editor's style buttons show the style at the new caret, the one
    // the next typed character takes.
    const ViewCallbacks& callbacks = model_.Callbacks();
    if (callbacks.updateControls) callbacks.updateControls(false, callbacks.callbackUser);
    return true;
}

void LabelView::OnKeyDown(UINT key, UINT, UINT) {
    if (model_.IsSelectedOpen()) {
        if (auto* text = dynamic_cast<VDrawRichText*>(model_.GetSelectedObjects())) TextKey(*text, key);
        return;
    }
    if (model_.GetSelectionCount() == 0) return;
    switch (key) {
        case VK_RIGHT: model_.StretchSelectedObject(kEdgeRight, kArrowStretch); break;
        case VK_LEFT: model_.StretchSelectedObject(kEdgeRight, -kArrowStretch); break;
        case VK_DOWN: model_.StretchSelectedObject(kEdgeBottom, kArrowStretch); break;
        case VK_UP: model_.StretchSelectedObject(kEdgeBottom, -kArrowStretch); break;
        default: return;
    }
    Changed();
}

}  // namespace renderbase
