#include "widgetset/ce_group_box.h"

#include <algorithm>
#include <cmath>

#include "app/cdc.h"
#include "drawing.h"
#include "platform/gdi/device_context.h"
#include "widgetset/text_fit.h"

IMPLEMENT_DYNAMIC(CEGroupBox, CEStatic)

namespace {
constexpr int kCaptionIndent = 8;  // from the frame's left edge to the caption
constexpr int kCaptionPad = 2;     // background kept clear on each side of the caption
}  // namespace

void CEGroupBox::BoxColor(COLORREF colour) { Change(boxColor_, colour); }

void CEGroupBox::LineThickness(int thickness) { Change(lineThickness_, std::max(0, thickness)); }

void CEGroupBox::BoxRadius(int radius) { Change(boxRadius_, std::max(0, radius)); }

void CEGroupBox::BoxStyle(int style) { Change(boxStyle_, style); }

CRect CEGroupBox::CaptionRect() const {
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    const CSize size = widgetset::MeasureText(*widgetset::FontOf(*this), widgetset::WithoutSoftHyphens(Text()));
    return CRect(CPoint(client.left + kCaptionIndent + boxRadius_ / 2, client.top), size);
}

CRect CEGroupBox::FrameRect() const {
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    const CRect caption = CaptionRect();
    // The top line runs through the caption's middle, or below it.
    client.top += boxStyle_ == kStyleCaptionAbove ? caption.Height() : caption.Height() / 2;
    return client;
}

void CEGroupBox::DrawCorners(HDC dc, const CRect& frame) {
    // Each square corner is cleared to the background and a quarter ring
    // `lineThickness_` wide drawn in its place.
    const int r = std::min({boxRadius_, frame.Width() / 2, frame.Height() / 2});
    const struct {
        int x, y;      // the corner square's top-left
        int cx, cy;    // the circle's centre
    } corners[] = {
        {frame.left, frame.top, frame.left + r, frame.top + r},
        {frame.right - r, frame.top, frame.right - r, frame.top + r},
        {frame.left, frame.bottom - r, frame.left + r, frame.bottom - r},
        {frame.right - r, frame.bottom - r, frame.right - r, frame.bottom - r},
    };
    for (const auto& c : corners) {
        CRect square(c.x, c.y, c.x + r, c.y + r);
        if (DrawsBackground()) DrawBackgroundArea(CDC::FromHandle(dc), square);
        for (int y = c.y; y < c.y + r; ++y) {
            for (int x = c.x; x < c.x + r; ++x) {
                // Distance from the centre to the pixel's middle.
                const double dx = x + 0.5 - c.cx;
                const double dy = y + 0.5 - c.cy;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d <= r && d > r - lineThickness_) dc->SetPixel(x, y, boxColor_);
            }
        }
    }
}

void CEGroupBox::Draw(HDC dc) {
    if (!m_hWnd || !dc) return;
    CRect client;
    GetClientRect(&client);
    FillBackground(dc, client);
    const CRect frame = FrameRect();
    widgetset::Frame(dc, frame, boxColor_, lineThickness_);
    if (boxRadius_ > 0) DrawCorners(dc, frame);
    if (!Text().IsEmpty()) {
        CRect caption = CaptionRect();
        CRect clear(caption.left - kCaptionPad, caption.top, caption.right + kCaptionPad, caption.bottom);
        if (boxStyle_ == kStyleCaptionInFrame && DrawsBackground()) DrawBackgroundArea(CDC::FromHandle(dc), clear);
        widgetset::WriteText(dc, widgetset::FontOf(*this), caption.left, caption.top,
                             widgetset::WithoutSoftHyphens(Text()), ForeColor());
    }
}

void CEGroupBox::PreSubclassWindow() { CEStatic::PreSubclassWindow(); }
