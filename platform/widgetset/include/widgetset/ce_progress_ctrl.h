#pragma once
// CEProgressCtrl: a bar filled from the left in the text colour for the
// position within its range (0 to 100 unless set).
#include "widgetset/ce_static.h"

class CEProgressCtrl : public CEStatic {
    DECLARE_DYNAMIC(CEProgressCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // Each returns the position before; positions are kept inside the range.
    int SetPos(int position);
    int GetPos() const { return position_; }
    int OffsetPos(int delta);
    int SetStep(int step);
    int StepIt();

    CRect FilledRect() const;
    void Draw(HDC dc) override;

private:
    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
    int step_ = 10;
};
