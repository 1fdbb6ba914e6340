#pragma once
// One band of the print test's pattern: a 16-bit bitmap 3616 pixels along
// the feed (one column per raster line) and as high as the head has dots,
// drawn as a checkerboard of black squares and cut into raster lines of one
// bit a dot.
//
//   CPrintBand band;
//   if (!band.Create(printer->m_RasterWidth)) ...;
//   band.m_blockSize = 8;
//   band.Draw();
//   printer->PrintRasterLine(band.GetRasterLine(0), false);
#include <memory>
#include <vector>

#include "app/crect.h"
#include "app/win_types.h"
#include "platform/gdi/device_context.h"

class CPrintBand {
public:
    enum Pattern { kCheckerboard = 0 };
    static constexpr int kBandLength = 3616;

    // Makes the bitmap for a head of `rasterWidth` dots; false when it
    // cannot be made (no dots, or more than a bitmap can hold).
    bool Create(int rasterWidth);
    // White, then the black squares of the block size.
    void Draw();
    // The raster line of bitmap column `row`: (raster width + 7) / 8 bytes,
    // the first byte's most significant bit the bitmap's bottom row; bits
    // past the last dot are clear. An even row builds its line and the next
    // one's, which an odd row then returns.
    const BYTE* GetRasterLine(int row);
    int LineBytes() const { return int(line_.size()); }

    // The bitmap's context, for the preview's copy (null before Create).
    platform::gdi::DeviceContext* GetDC() const { return dc_.get(); }

    Pattern m_pattern = kCheckerboard;
    int m_rasterWidth = 0;
    int m_jobRows = 0;
    int m_blockSize = 8;
    CRect m_rect;  // (0, 0)-(3615, H - 1)

private:
    void BuildLine(int column, std::vector<BYTE>& line) const;

    std::unique_ptr<platform::gdi::DeviceContext> dc_;
    std::shared_ptr<platform::gdi::Bitmap> bitmap_;
    int height_ = 0;
    std::vector<BYTE> line_;
    std::vector<BYTE> nextLine_;
};

// Fits the extent (x1, y1)-(x2, y2) into `rect` keeping its aspect: the
// rectangle keeps its longer fitting side and is centred along the other.
// An empty extent or rectangle leaves the rectangle as it is.
void FitRectKeepAspect(int x1, int y1, int x2, int y2, CRect& rect);
