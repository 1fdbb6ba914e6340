// VInterface: the view, its zoom and scroll, thumbnails and kept pictures.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/cdc.h"
#include "platform/device_root.h"
#include "renderbase/draw_label.h"
#include "renderbase/draw_picture.h"
#include "renderbase/view_window.h"
#include "renderbase/vinterface.h"

namespace gdi = platform::gdi;

namespace {

// The fit with a margin leaves this much of the view round the label.
constexpr double kFitWithMargin = 0.95;

// The picture of a device path (or a host path under the device root).
std::shared_ptr<gdi::Bitmap> PictureOf(const CString& path) {
    try {
        const std::string device = app::ToUtf8(std::u16string_view(path, std::size_t(path.GetLength())));
        if (device.empty()) return nullptr;
        return renderbase::draw::LoadLabelPicture(platform::ToHostPath(device));
    } catch (const platform::DevicePathError&) {
        return nullptr;
    }
}

// How much of the span [from, to) lies in the pixel [pixel, pixel + 1).
double Overlap(double from, double to, int pixel) {
    return std::max(0.0, std::min(to, pixel + 1.0) - std::max(from, double(pixel)));
}

// `inner` scaled to fit `outer` with its proportions kept, centred.
CRect FitInside(CSize inner, const CRect& outer) {
    if (inner.cx <= 0 || inner.cy <= 0) return outer;
    const double scale = std::min(double(outer.Width()) / inner.cx, double(outer.Height()) / inner.cy);
    const int w = int(std::lround(inner.cx * scale)), h = int(std::lround(inner.cy * scale));
    const int left = outer.left + (outer.Width() - w) / 2, top = outer.top + (outer.Height() - h) / 2;
    return CRect(left, top, left + w, top + h);
}

}  // namespace

BOOL VInterface::SetupView(int left, int top, int right, int bottom, CWnd* frame, bool visible) {
    if (!frame || !frame->GetSafeHwnd()) return FALSE;
    view_.reset();
    auto view = std::make_unique<renderbase::LabelView>(*this);
    if (!view->CreateIn(frame, CRect(left, top, right, bottom))) return FALSE;
    view_ = std::move(view);
    view_->MeasuredGeometry().SetZoom(CalcLabelZoomFactorToFitWindow());
    if (!visible) view_->ShowWindow(SW_HIDE);
    return TRUE;
}

CWnd* VInterface::GetParentWnd() const { return view_.get(); }

void VInterface::ResetFocus() {
    if (view_ && view_->m_hWnd) view_->SetFocus();
}

void VInterface::RefreshView(int, int) {
    if (!view_) return;
    view_->FollowLabelSize();
    view_->Invalidate();
}

void VInterface::RemoveArtifactsInView() {
    if (view_) view_->UpdateWindow();
}

void VInterface::AdjustScrollSizes() {
    if (view_) view_->FollowLabelSize();
}

renderbase::ViewedSize VInterface::GetViewedSize() const {
    if (!previewInView_ || previewPages_.empty() || (view_ && view_->IsWindowVisible()))
        return renderbase::ViewedLabelSize(document_.Current());
    CSize largest(0, 0);
    for (const PreviewPage& page : previewPages_) {
        const int dpi = std::max(page.dpi, 1);
        const CSize dots = page.landscape ? CSize(page.raster.Height(), page.raster.Width())
                                          : CSize(page.raster.Width(), page.raster.Height());
        largest.cx = std::max<LONG>(largest.cx, std::lround(double(dots.cx) * renderbase::kUnitsPerInch / dpi));
        largest.cy = std::max<LONG>(largest.cy, std::lround(double(dots.cy) * renderbase::kUnitsPerInch / dpi));
    }
    return {largest, largest};
}

CPoint VInterface::GetScrollPosition() const { return view_ ? view_->MeasuredGeometry().Scroll() : CPoint(0, 0); }

void VInterface::SetScrollPosition(int x, int y, int redraw) {
    if (!view_) return;
    view_->MeasuredGeometry().SetScroll(CPoint(x, y));
    if (redraw) view_->Invalidate();
}

CSize VInterface::GetScrollActualAmounts(int dx, int dy, int) const {
    return view_ ? view_->MeasuredGeometry().ActualScroll(dx, dy) : CSize(0, 0);
}

void VInterface::SetViewEdgeRoom(const CRect& room) {
    if (!view_) return;
    view_->MeasuredGeometry().SetEdgeRoom(room);
    view_->Invalidate();
}

CRect VInterface::GetViewClearRect() const { return view_ ? view_->MeasuredGeometry().ClearRect() : CRect(); }

double VInterface::GetViewZoomFactor() const { return view_ ? view_->MeasuredGeometry().Zoom() : 1.0; }

void VInterface::SetViewZoomFactor(double factor, int redraw) {
    if (!view_) return;
    view_->MeasuredGeometry().SetZoom(factor);
    if (redraw) view_->Invalidate();
}

double VInterface::CalcLabelZoomFactorToFitWindow(int, int, int, int margin) const {
    if (!view_) return 1.0;
    renderbase::ViewGeometry geometry = view_->MeasuredGeometry();
    geometry.SetLabelSize(GetViewedSize());
    return geometry.ZoomToFit(margin ? kFitWithMargin : 1.0);
}

void VInterface::ZoomLabelToFitRect(const CRect& rect, double fill, int, int, int) {
    if (!view_) return;
    view_->MeasuredGeometry().ZoomToRect(rect, fill);
    view_->Invalidate();
}

void VInterface::ZoomLabelToFitWindow(double fill, int, int) {
    if (!view_) return;
    view_->MeasuredGeometry().SetZoom(view_->MeasuredGeometry().ZoomToFit(fill));
    view_->MeasuredGeometry().SetScroll(CPoint(0, 0));
    view_->Invalidate();
}

CRect VInterface::GetViewableRect() const { return view_ ? view_->MeasuredGeometry().ViewableRect() : CRect(); }

BOOL VInterface::DrawPrintPreviewPage(CDC* dc, int page) const {
    if (!dc || page < 1 || page > static_cast<int>(previewPages_.size())) return FALSE;
    const PreviewPage& shown = previewPages_[static_cast<std::size_t>(page - 1)];
    const renderbase::MonoRaster& raster = shown.raster;
    CRect area;
    dc->GetClipBox(&area);
    if (raster.Empty() || area.IsRectEmpty()) return FALSE;
    // The page in dots as its label is seen: a landscape label's page comes
    // turned a quarter clockwise, so a printed row is a seen column, read
    // from the seen bottom up.
    const CSize seen =
        shown.landscape ? CSize(raster.Height(), raster.Width()) : CSize(raster.Width(), raster.Height());
    // Where the view has the label's top left corner, and view pixels a dot.
    double left = area.left, top = area.top, scale = 0;
    if (view_) {
        dc->FillSolidRect(&area, renderbase::kViewBackground);
        const renderbase::ViewGeometry& geometry = view_->MeasuredGeometry();
        area.IntersectRect(area, geometry.ClearRect());
        const CPoint origin = geometry.LabelOrigin();
        left = origin.x;
        top = origin.y;
        scale = geometry.PixelsPerUnit() * renderbase::kUnitsPerInch / std::max(shown.dpi, 1);
    } else {
        scale = std::min(double(area.Width()) / seen.cx, double(area.Height()) / seen.cy);
    }
    // The page's pixels: those it covers, in part at its edges, inside the
    // clip.
    const double pageRight = left + seen.cx * scale, pageBottom = top + seen.cy * scale;
    const CRect pixels(std::max(int(std::floor(left)), int(area.left)), std::max(int(std::floor(top)), int(area.top)),
                       std::min(int(std::ceil(pageRight)), int(area.right)),
                       std::min(int(std::ceil(pageBottom)), int(area.bottom)));
    if (pixels.IsRectEmpty()) return TRUE;
    // The ink in each pixel, in square pixels: a block of seen dots adds
    // what of it falls in the pixel.
    std::vector<double> ink(std::size_t(pixels.Width()) * std::size_t(pixels.Height()), 0.0);
    const auto inkAt = [&](int x, int y) -> double& {
        return ink[std::size_t(y - pixels.top) * std::size_t(pixels.Width()) + std::size_t(x - pixels.left)];
    };
    const auto addInk = [&](int x0, int y0, int x1, int y1) {
        const double l = left + x0 * scale, t = top + y0 * scale, r = left + x1 * scale, b = top + y1 * scale;
        const int xEnd = std::min(int(std::ceil(r)), int(pixels.right));
        const int yEnd = std::min(int(std::ceil(b)), int(pixels.bottom));
        for (int y = std::max(int(std::floor(t)), int(pixels.top)); y < yEnd; ++y) {
            const double high = Overlap(t, b, y);
            for (int x = std::max(int(std::floor(l)), int(pixels.left)); x < xEnd; ++x)
                inkAt(x, y) += high * Overlap(l, r, x);
        }
    };
    // Only the printed rows that reach the clip are read.
    const double from = shown.landscape ? (area.left - left) / scale : (area.top - top) / scale;
    const double to = shown.landscape ? (area.right - left) / scale : (area.bottom - top) / scale;
    const int first = std::max(int(std::floor(from)) - 1, 0), last = std::min(int(std::ceil(to)) + 1, raster.Height());
    for (int y = first; y < last; ++y) {
        for (int x = 0; x < raster.Width();) {
            if (!raster.Dot(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < raster.Width() && raster.Dot(end, y)) ++end;
            if (shown.landscape)
                addInk(y, seen.cy - end, y + 1, seen.cy - x);
            else
                addInk(x, y, end, y + 1);
            x = end;
        }
    }
    // Each pixel as dark as ink covers its share of the paper, so that bars
    // and gaps narrower than a pixel blend rather than merge, and a line
    // along the page's edge shows against what lies round the page. A row
    // is drawn in runs of one shade.
    for (int y = pixels.top; y < pixels.bottom; ++y) {
        const double high = Overlap(top, pageBottom, y);
        const auto shade = [&](int x) {
            const double paper = high * Overlap(left, pageRight, x);
            const double share = paper > 0 ? std::min(inkAt(x, y) / paper, 1.0) : 0.0;
            const int grey = int(std::lround(255 * (1 - share)));
            return RGB(grey, grey, grey);
        };
        for (int x = pixels.left; x < pixels.right;) {
            const COLORREF colour = shade(x);
            int end = x + 1;
            while (end < pixels.right && shade(end) == colour) ++end;
            dc->FillSolidRect(x, y, end - x, 1, colour);
            x = end;
        }
    }
    return TRUE;
}

BOOL VInterface::DrawTempLabel(POSITION position, CDC* dc, const CRect& rect, int frame, COLORREF frameColour,
                               int shadow, COLORREF shadowColour, int) {
    const renderbase::Label* label = position ? LabelAt(position) : &document_.Current();
    if (!label || !dc || rect.Width() <= 2 || rect.Height() <= 2) return FALSE;
    // Room for the frame and the shadow, then the label's sheet fitted
    // inside: the frame goes round the sheet as it is drawn, in its shape.
    // A framed thumbnail keeps a margin clear of the picture's edge on every
    // side, where whatever shows it draws its own border: a label that
    // fills the room, as a square one does, would touch that border.
    constexpr int kFramedMargin = 4;
    const int edge = (frame ? 1 + kFramedMargin : 0), drop = (shadow ? 2 : 0);
    const CRect room(rect.left + edge, rect.top + edge, rect.right - edge - drop, rect.bottom - edge - drop);
    const CSize size = renderbase::SeenSheetSize(*label);
    const CRect sheet = FitInside(size, room);
    if (shadow) dc->FillSolidRect(CRect(sheet.left + drop, sheet.top + drop, sheet.right + drop, sheet.bottom + drop),
                                  shadowColour);
    renderbase::ViewTransform view;
    view.zoom = size.cx > 0 ? double(sheet.Width()) * renderbase::kUnitsPerInch / (size.cx * view.dpi) : 1.0;
    view.origin = sheet.TopLeft();
    // The frame stands round the sheet in place of the screen's edge line,
    // which would hide the label's outermost pixels.
    view.sheetEdge = !frame;
    renderbase::DrawLabel(*dc, *label, view);
    if (frame) {
        CPen pen(PS_SOLID, 1, frameColour);
        CPen* old = dc->SelectObject(&pen);
        dc->MoveTo(sheet.left - 1, sheet.top - 1);
        dc->LineTo(sheet.right, sheet.top - 1);
        dc->LineTo(sheet.right, sheet.bottom);
        dc->LineTo(sheet.left - 1, sheet.bottom);
        dc->LineTo(sheet.left - 1, sheet.top - 1);
        dc->SelectObject(old);
    }
    return TRUE;
}

POSITION VInterface::SetTempBitmap(const CString& path, POSITION previous, CSize* natural, int, int,
                                   bool keepAspect) {
    if (previous) {
        auto* old = reinterpret_cast<TempPicture*>(previous);
        std::erase_if(tempPictures_, [&](const auto& p) { return p.get() == old; });
    }
    auto bitmap = PictureOf(path);
    if (!bitmap) return nullptr;
    if (natural) *natural = CSize(bitmap->Width(), bitmap->Height());
    tempPictures_.push_back(std::make_unique<TempPicture>(TempPicture{bitmap, keepAspect}));
    return reinterpret_cast<POSITION>(tempPictures_.back().get());
}

BOOL VInterface::DrawTempPicture(POSITION handle, CDC* dc, const CRect& rect) {
    if (!dc || tempPictures_.empty()) return FALSE;
    const TempPicture* picture = tempPictures_.back().get();
    if (handle) {
        auto found = std::find_if(tempPictures_.begin(), tempPictures_.end(),
                                  [&](const auto& p) { return reinterpret_cast<POSITION>(p.get()) == handle; });
        // A handle let go of already draws nothing.
        if (found == tempPictures_.end()) return FALSE;
        picture = found->get();
    }
    const gdi::Bitmap& bitmap = *picture->bitmap;
    const CRect target =
        picture->keepAspect ? FitInside(CSize(bitmap.Width(), bitmap.Height()), rect) : rect;
    renderbase::draw::DrawPicture(*dc->GetSafeHdc(), &bitmap,
                                  renderbase::draw::DeviceBox::FromBounds(
                                      {target.left, target.top, target.right, target.bottom}, 0),
                                  false);
    return TRUE;
}

void VInterface::DeleteTempBitmap() { tempPictures_.clear(); }
