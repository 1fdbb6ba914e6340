/*
 * Dresses static controls in the theme's fonts and colours, and draws the up and down arrows. Most
 * of the look is applied in PreSubclassWindow, as a control is attached to its window; the derived
 * versions call the base first and then replace what differs. The unit labels also fetch their
 * text there. Arrows paint themselves as filled triangles whose colour follows the enabled state.
 */
#include "ovcontrols/ov_static.h"

#include <climits>

#include "app/cdc.h"
#include "app/cgdi_object.h"
#include "ov_look.h"

IMPLEMENT_DYNAMIC(OVStatic, CEStatic)
IMPLEMENT_DYNAMIC(OVStaticHeader, OVStatic)
IMPLEMENT_DYNAMIC(OVStaticTitle, OVStatic)
IMPLEMENT_DYNAMIC(OVStaticTextUnit, OVStatic)
IMPLEMENT_DYNAMIC(OVStaticLinearUnit, OVStatic)
IMPLEMENT_DYNAMIC(OVArrow, OVStatic)
IMPLEMENT_DYNAMIC(OVNextArrow, OVArrow)
IMPLEMENT_DYNAMIC(OVPrevArrow, OVArrow)
IMPLEMENT_DYNAMIC(OVGasGauge, CEGasGauge)
IMPLEMENT_DYNAMIC(OVGroupBox, CEGroupBox)

BEGIN_MESSAGE_MAP(OVArrow, OVStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace look = ovcontrols::look;

void OVStatic::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    ForeColor(look::Theme().ButtonTextColor);
    BackColor(look::Theme().PanelBackColor);
    Font(look::ButtonFont());
}

void OVStaticHeader::PreSubclassWindow() {
    OVStatic::PreSubclassWindow();
    // Must follow the base call, which sets the button font and would otherwise undo this one.
    Font(look::HeaderFont());
}

void OVStaticTitle::PreSubclassWindow() {
    OVStatic::PreSubclassWindow();
    Font(look::TitleFont());
    ForeColor(look::Theme().HelpHeaderColor);
}

void OVStaticTextUnit::PreSubclassWindow() {
    OVStatic::PreSubclassWindow();
    UpdateUnitsDisplayed();
}

// Kept apart from the attach step so the text can be fetched again after the unit changes.
void OVStaticTextUnit::UpdateUnitsDisplayed() { Text(look::TextUnitOfMeasure()); }

void OVStaticLinearUnit::PreSubclassWindow() {
    OVStatic::PreSubclassWindow();
    Text(look::LinearUnitOfMeasure());
}

// --- arrows ---

bool OVArrow::Enabled() const { return m_hWnd && IsWindowEnabled(); }

void OVArrow::Enabled(bool enable) {
    // Leaving early when the state already matches avoids a needless repaint. BOOL is an int, so
    // it is converted to bool before the comparison.
    if (!m_hWnd || enable == bool(IsWindowEnabled())) return;
    EnableWindow(enable);
    Invalidate(TRUE);
}

void OVArrow::OnPaint() { PaintWindow(); }

void OVArrow::Draw(HDC hdc) {
    CDC* dc = CDC::FromHandle(hdc);
    CRect client;
    GetClientRect(&client);
    // What erasing the background would show.
    DrawBackgroundArea(dc, client);
    // Restoring this state at the end takes the pen and brush out of the device context before
    // their destructors run; GDI objects should not be deleted while selected.
    const int saved = dc->SaveDC();
    const COLORREF colour = Enabled() ? look::Theme().IMEArrowEnableColor : look::Theme().IMEArrowDisableColor;
    CPen pen(PS_SOLID, 0, colour);
    CBrush brush(colour);
    dc->SelectObject(&pen);
    dc->SelectObject(&brush);
    // Side margin that centres the triangle, also used as its gap from the top or bottom edge. In
    // a 40 by 40 area with width 20 and height 10, m is 10 and c is 20: the down arrow is (10,20),
    // (30,20), (20,30), and the up arrow is (20,10), (10,20), (30,20).
    const int m = (client.right - width_ - client.left) / 2;
    const int c = (client.right - client.left) / 2;
    if (pointsDown_) {
        const int y = client.Height() - height_ - m;
        const POINT points[] = {{m, y}, {m + width_, y}, {c, y + height_}};
        dc->Polygon(points, 3);
        lastLeft_ = m;
        lastTop_ = y;
    } else {
        const POINT points[] = {{c, m}, {m, m + height_}, {m + width_, m + height_}};
        dc->Polygon(points, 3);
        lastLeft_ = m;
        lastTop_ = (client.Height() - height_) / 2;
    }
    dc->RestoreDC(saved);
}

// --- gauge and group frame ---

OVGasGauge::OVGasGauge() {
    FullBackground(5042);
    EmptyBackground(5041);
    FullEmptySwitchValue(15);
    BorderWidth(look::Theme().GasGaugeBorderWidth);
    WipeoutColor(look::Theme().GasGaugeWipeout);
}

void OVGasGauge::PreSubclassWindow() {
    // The setter acts only on a change: make it see one.
    const int value = value_;
    value_ = -INT_MAX;
    Value(value);
    CStatic::PreSubclassWindow();
    ForeColor(look::Theme().StatusLabelCaptionTextColor);
    BackColor(look::Theme().PanelBackColor);
    Font(look::ButtonFont());
}

void OVGroupBox::PreSubclassWindow() {
    CEGroupBox::PreSubclassWindow();
    // These settings come after the base class's own attach step so that they have the last word.
    Font(look::HeaderFont());
    ForeColor(look::Theme().ButtonTextColor);
    BackColor(look::Theme().PanelBackColor);
    BoxStyle(0);
    BoxColor(look::Theme().GroupBoxColor);
    LineThickness(look::GroupBoxLineThickness());
    BoxRadius(look::GroupBoxRadius());
}
