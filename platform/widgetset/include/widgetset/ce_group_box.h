#pragma once
// CEGroupBox: a frame around a group of controls with its caption set into
// the top edge.
#include "widgetset/ce_static.h"

class CEGroupBox : public CEStatic {
    DECLARE_DYNAMIC(CEGroupBox)
public:
    // Styles of the frame.
    static constexpr int kStyleCaptionInFrame = 0;  // caption over the top line, at the left
    static constexpr int kStyleCaptionAbove = 1;    // caption above the frame

    COLORREF BoxColor() const { return boxColor_; }
    void BoxColor(COLORREF colour);
    int LineThickness() const { return lineThickness_; }
    void LineThickness(int thickness);
    int BoxRadius() const { return boxRadius_; }
    void BoxRadius(int radius);
    int BoxStyle() const { return boxStyle_; }
    void BoxStyle(int style);

    // The frame's outer rectangle and where the caption sits, in client
    // coordinates.
    CRect FrameRect() const;
    CRect CaptionRect() const;
    void Draw(HDC dc) override;

protected:
    void PreSubclassWindow() override;

private:
    void DrawCorners(HDC dc, const CRect& frame);

    COLORREF boxColor_ = RGB(0, 0, 0);
    int lineThickness_ = 1;
    int boxRadius_ = 0;
    int boxStyle_ = kStyleCaptionInFrame;
};
