#include "diagnostics/print_band.h"

namespace gdi = platform::gdi;

bool CPrintBand::Create(int rasterWidth) {
    dc_.reset();
    bitmap_.reset();
    line_.clear();
    nextLine_.clear();
    height_ = 0;
    if (rasterWidth <= 0) return false;
    bitmap_ = gdi::Bitmap::Create(kBandLength, rasterWidth, 16);
    if (!bitmap_) return false;
    dc_ = gdi::DeviceContext::CreateMemory(nullptr);
    if (!dc_) {
        bitmap_.reset();
        return false;
    }
    dc_->SelectBitmap(bitmap_);
    height_ = rasterWidth;
    m_rasterWidth = rasterWidth;
    m_rect = CRect(0, 0, kBandLength - 1, rasterWidth - 1);
    const std::size_t bytes = (std::size_t(rasterWidth) + 7) / 8;
    line_.assign(bytes, 0);
    nextLine_.assign(bytes, 0);
    return true;
}

void CPrintBand::Draw() {
    if (!dc_) return;
    dc_->FillSolidRect(gdi::Rect{0, 0, kBandLength, height_}, gdi::kWhite);
    const int s = m_blockSize;
    if (s <= 0) return;
    bool shifted = false;
    for (int y = 0; y < height_ - s + 1; y += s, shifted = !shifted) {
        for (int x = shifted ? s : 0; x < kBandLength - s + 1; x += 2 * s) {
            dc_->FillSolidRect(gdi::Rect{x, y, x + s, y + s}, gdi::kBlack);
        }
    }
}

void CPrintBand::BuildLine(int column, std::vector<BYTE>& line) const {
    std::fill(line.begin(), line.end(), BYTE(0));
    if (column < 0 || column >= kBandLength) return;
    // Dot i is bitmap row H - 1 - i; a black pixel prints.
    for (int dot = 0; dot < height_; ++dot) {
        if (bitmap_->PixelAt(column, height_ - 1 - dot) == gdi::kBlack) {
            line[std::size_t(dot / 8)] |= BYTE(0x80u >> (dot % 8));
        }
    }
}

const BYTE* CPrintBand::GetRasterLine(int row) {
    if (!bitmap_) return nullptr;
    if (row % 2 == 0) {
        BuildLine(row, line_);
        BuildLine(row + 1, nextLine_);
        return line_.data();
    }
    return nextLine_.data();
}

void FitRectKeepAspect(int x1, int y1, int x2, int y2, CRect& rect) {
    const int width = rect.Width();
    const int height = rect.Height();
    if (x2 == x1 || y2 == y1 || width <= 0 || height <= 0) return;
    const double source = double(x2 - x1) / double(y2 - y1);
    const double target = double(width) / double(height);
    if (source > target) {
        const int newHeight = int(double(width) / source);
        const int centre = rect.top + height / 2;
        rect.top = centre - newHeight / 2;
        rect.bottom = centre + newHeight / 2;
    } else {
        const int newWidth = int(double(height) * source);
        const int centre = rect.left + width / 2;
        rect.left = centre - newWidth / 2;
        rect.right = centre + newWidth / 2;
    }
}
