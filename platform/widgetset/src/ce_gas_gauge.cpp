/*
 * Draws a level gauge: the part of the inner width that matches the value's place between two
 * bounds gets a picture or plain colour, the rest the wipe-out colour. FilledRect turns value,
 * bounds and border into pixels, and Draw paints both parts from its result.
 */
#include "widgetset/ce_gas_gauge.h"

#include <algorithm>

#include "drawing.h"
#include "pictures.h"

IMPLEMENT_DYNAMIC(CEGasGauge, CEStatic)

void CEGasGauge::FullBackground(UINT imageId) { Change(full_, imageId); }

void CEGasGauge::EmptyBackground(UINT imageId) { Change(empty_, imageId); }

void CEGasGauge::FullEmptySwitchValue(int value) { Change(switchValue_, value); }

void CEGasGauge::WipeoutColor(COLORREF colour) { Change(wipeoutColor_, colour); }

void CEGasGauge::BorderWidth(int width) { Change(borderWidth_, std::max(0, width)); }

void CEGasGauge::Lowest(int value) { Change(lowest_, value); }

void CEGasGauge::Highest(int value) { Change(highest_, value); }

void CEGasGauge::Value(int value) {
    if (value == value_) return;
    value_ = value;
    Repaint();
}

CRect CEGasGauge::FilledRect() const {
    CRect inner;
    if (m_hWnd) GetClientRect(&inner);
    inner.DeflateRect(borderWidth_, borderWidth_);
    // An empty interior or bounds with no distance between them give a zero-width bar, so the
    // division below never meets a zero span.
    if (inner.IsRectEmpty() || highest_ <= lowest_) return CRect(inner.left, inner.top, inner.left, inner.bottom);
    const long long span = highest_ - lowest_;
    // A value outside the bounds counts as the nearer one. With bounds 0 and 200, value 50 and an
    // inner width of 100, the bar is 50 * 100 / 200 = 25 pixels wide.
    const long long level = std::clamp<long long>(static_cast<long long>(value_) - lowest_, 0, span);
    return CRect(inner.left, inner.top, inner.left + int(level * inner.Width() / span), inner.bottom);
}

void CEGasGauge::Draw(HDC dc) {
    if (!m_hWnd || !dc) return;
    CRect client;
    GetClientRect(&client);
    CRect inner = client;
    inner.DeflateRect(borderWidth_, borderWidth_);
    const CRect filled = FilledRect();
    // A value equal to the switch value still takes the empty picture.
    const auto picture = widgetset::LoadPicture(value_ <= switchValue_ ? empty_ : full_);
    if (picture)
        widgetset::DrawPicture(dc, *picture, inner.left, inner.top, filled);
    else
        widgetset::FillSolid(dc, filled, ForeColor());
    widgetset::FillSolid(dc, CRect(filled.right, inner.top, inner.right, inner.bottom), wipeoutColor_);
    widgetset::Frame(dc, client, OutlineColor(), borderWidth_);
    DrawText(dc, client);
}
