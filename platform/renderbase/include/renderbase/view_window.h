#pragma once
// The label view: a child window of the frame it is given, showing the
// current label through the view geometry. A finger selects an object,
// drags it, or drags a handle of the selection to size it (as far as the
// model's handle flags allow); a tap on a selected text opens it, a finger
// drawn across the open text highlights characters, and keys go to the open
// text (characters, Backspace, Delete, caret keys, with Shift highlighting;
// Escape closes it as a tap beside it does) or, with a closed selection,
// stretch it (arrow keys). Every step raises the callbacks the
// editor installed.
#include <optional>

#include "app/cframe_wnd.h"
#include "renderbase/draw_marks.h"
#include "renderbase/view_geometry.h"

class VInterface;
class VDrawObj;
class VDrawRichText;

namespace renderbase {

class Label;

// What the view paints round the label, and a print preview in its place
// round the page: a frame along the page's edge shows against it.
constexpr COLORREF kViewBackground = RGB(200, 200, 200);

// How the view lays a label out: its outline is the label as it is seen,
// and for a label of unlimited length also what its print objects take
// past the set length, which prints too; its sheet is the label as it
// prints, which for such a label may end before its set length.
ViewedSize ViewedLabelSize(const Label& label);

class LabelView : public CView {
public:
    explicit LabelView(VInterface& model) : model_(model) {}
    BOOL CreateIn(CWnd* frame, const CRect& rect);

    // The geometry of the label as it is now, the label measured afresh at
    // every call: a label opened, made or resized since the view last
    // painted is measured again, so that the zoom and scroll questions
    // asked before the next paint (whether a scroll arrow is wanted) answer
    // for the label the view is about to show, not for the one it showed
    // last.
    ViewGeometry& MeasuredGeometry() {
        FollowLabelSize();
        return geometry_;
    }
    // Takes the current label's size.
    void FollowLabelSize();
    void OnDraw(CDC* dc) override;
    // The selection's bounds in view pixels; empty without a selection.
    CRect SelectionRect() const;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    // Highlight: a finger drawn across the characters of the open text.
    enum class Drag { None, Move, Size, Highlight };
    // The topmost object under a view point, or null.
    VDrawObj* ObjectAt(CPoint point) const;
    // Applies a change of the selection during a drag as one undo step;
    // `change` says whether it changed anything.
    void ChangeDuringDrag(const std::function<bool()>& change);
    void DragHandle(CPoint point);
    void SelectionChanged();
    void Changed();
    // A key of the open text: caret keys (with Shift they highlight),
    // Delete and Escape. False for a key the text does not take.
    bool TextKey(VDrawRichText& text, UINT key);
    // The open text took a character or lost some.
    void TextTyped();

    VInterface& model_;
    ViewGeometry geometry_;
    Drag drag_ = Drag::None;
    draw::Handle handle_ = draw::Handle::None;
    CPoint pressedAt_;        // label units
    CPoint appliedOffset_;    // how far the drag has moved the selection so far
    CRect startBounds_;       // the selection's rectangle when the drag began (label units)
    CRect appliedBounds_;
    bool changedInDrag_ = false;
    bool tapOnSelectedText_ = false;
};

}  // namespace renderbase
