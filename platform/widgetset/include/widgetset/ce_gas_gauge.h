#pragma once
// CEGasGauge: a level between a lowest and a highest value, filled from the
// left. The filled part shows the full picture (or the text colour), the
// rest is wiped out in the wipe-out colour; at or below the switch value the
// empty picture takes the full one's place, so a low level stands out.
#include "widgetset/ce_static.h"

class CEGasGauge : public CEStatic {
    DECLARE_DYNAMIC(CEGasGauge)
public:
    void FullBackground(UINT imageId);
    void EmptyBackground(UINT imageId);
    int FullEmptySwitchValue() const { return switchValue_; }
    void FullEmptySwitchValue(int value);
    COLORREF WipeoutColor() const { return wipeoutColor_; }
    void WipeoutColor(COLORREF colour);
    int BorderWidth() const { return borderWidth_; }
    void BorderWidth(int width);
    int Lowest() const { return lowest_; }
    void Lowest(int value);
    int Highest() const { return highest_; }
    void Highest(int value);
    int Value() const { return value_; }
    // Repaints only when the value changes.
    virtual void Value(int value);

    // The filled part of the client area for the current value.
    CRect FilledRect() const;
    void Draw(HDC dc) override;

protected:
    int value_ = 0;

private:
    widgetset::ImageSource full_;
    widgetset::ImageSource empty_;
    int switchValue_ = 0;
    COLORREF wipeoutColor_ = RGB(255, 255, 255);
    int borderWidth_ = 1;
    int lowest_ = 0;
    int highest_ = 100;
};
