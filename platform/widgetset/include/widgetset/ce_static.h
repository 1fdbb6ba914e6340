#pragma once
// CEStatic: a text (or an empty placeholder) with the control interface's
// look, which can also take touches: a button-down handler runs when a
// finger goes down on it. The gauges, frames, grids and pickers of the
// library are statics that draw themselves differently.
#include "app/controls.h"
#include "widgetset/ce_control.h"

class CEStatic : public CStatic, public CEControl {
    DECLARE_DYNAMIC(CEStatic)
public:
    using Handler = void (*)(CEStatic* control, void* user);

    CEStatic();
    ~CEStatic() override;

    // A child static of `parent`; the style's SS_CENTER / SS_RIGHT place the
    // text. `resizable`: `rect` is on the design screen and the control
    // follows resolution changes.
    BOOL CreateResizable(DWORD style, const CRect& rect, CWnd* parent, UINT id, bool resizable);
    virtual void ButtonDownHandler(Handler handler, void* user);
    // A text shorter than its control starts at its top instead of standing
    // in the middle: for reading text, such as help, in a tall box.
    void TopJustified(bool top);
    bool TopJustified() const { return topJustified_; }

    void Draw(HDC dc) override;

protected:
    // What a touch at `point` (client coordinates) does: the button-down
    // handler by default.
    virtual void OnTouch(CPoint point);
    // Draws the text in the control's colours and alignment.
    void DrawText(HDC dc, const CRect& area);

    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    Handler handler_ = nullptr;
    void* user_ = nullptr;

private:
    bool topJustified_ = false;
};
