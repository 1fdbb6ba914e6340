#pragma once
// CEEdit: the framework's edit field (typing, selection, password style)
// with the control interface's colours and font, drawn by the control
// library.
#include "app/controls.h"
#include "widgetset/ce_control.h"

class CEEdit : public CEdit, public CEControl {
    DECLARE_DYNAMIC(CEEdit)
public:
    CEEdit();
    ~CEEdit() override;

    using CEdit::Create;
    BOOL CreateResizable(DWORD style, const CRect& rect, CWnd* parent, UINT id, bool resizable);

    // What the field shows: its text, or one '*' per character in the
    // password style.
    CString ShownText() const;
    void Draw(HDC dc) override;

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
