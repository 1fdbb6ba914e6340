#include "drawing.h"

#include "app/cgdi_object.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/handles.h"
#include "platform/gdi/objects.h"

namespace widgetset {

void FillSolid(HDC dc, const CRect& rect, COLORREF colour) {
    if (!dc || rect.IsRectEmpty()) return;
    dc->FillRect({rect.left, rect.top, rect.right, rect.bottom}, *platform::gdi::Brush::CreateSolid(colour));
}

void Frame(HDC dc, const CRect& rect, COLORREF colour, int thickness) {
    if (!dc || thickness <= 0) return;
    const int t = std::min({thickness, rect.Width() / 2 + 1, rect.Height() / 2 + 1});
    FillSolid(dc, CRect(rect.left, rect.top, rect.right, rect.top + t), colour);
    FillSolid(dc, CRect(rect.left, rect.bottom - t, rect.right, rect.bottom), colour);
    FillSolid(dc, CRect(rect.left, rect.top + t, rect.left + t, rect.bottom - t), colour);
    FillSolid(dc, CRect(rect.right - t, rect.top + t, rect.right, rect.bottom - t), colour);
}

std::shared_ptr<platform::gdi::Font> FontOf(const CEControl& control) {
    if (CFont* font = control.Font(); font && HFONT(*font))
        if (auto chosen = platform::gdi::FontOf(HFONT(*font))) return chosen;
    // Until a control is given a font it writes in the dialogs' face at
    // the size of their ordinary text.
    static const std::shared_ptr<platform::gdi::Font> font = [] {
        platform::gdi::LogFont logical;
        logical.height = -16;
        logical.faceName = u"Tahoma";
        return platform::gdi::Font::Create(logical);
    }();
    return font;
}

CSize MeasureText(const platform::gdi::Font& font, const CString& text) {
    if (text.IsEmpty()) return CSize(0, 0);
    return CSize(font.TextWidth(std::u16string_view(text.GetString(), std::size_t(text.GetLength()))),
                 font.Metrics().height);
}

void WriteText(HDC dc, const std::shared_ptr<platform::gdi::Font>& font, int x, int y, const CString& text, COLORREF colour) {
    if (!dc || text.IsEmpty()) return;
    dc->Save();
    dc->SelectFont(font);
    dc->SetTextAlign(platform::gdi::text_align::kLeft | platform::gdi::text_align::kTop);
    dc->SetBackgroundMode(platform::gdi::BackgroundMode::Transparent);
    dc->SetTextColour(colour);
    dc->TextOut(x, y, std::u16string_view(text.GetString(), std::size_t(text.GetLength())));
    dc->Restore(-1);
}

CRect PlaceBox(const CRect& area, CSize size, CEControl::Alignment_t alignment, int offset) {
    const int centreX = area.left + (area.Width() - size.cx) / 2;
    const int centreY = area.top + (area.Height() - size.cy) / 2;
    CPoint at(centreX, centreY);
    switch (alignment) {
        case CEControl::ALIGN_LEFT: at.x = area.left + offset; break;
        case CEControl::ALIGN_RIGHT: at.x = area.right - offset - size.cx; break;
        case CEControl::ALIGN_BOTTOM:
        case CEControl::ALIGN_TOP: at.y = area.top + offset; break;
        case CEControl::ALIGN_CENTER: break;
    }
    return CRect(at, size);
}

}  // namespace widgetset
