#pragma once
// One band of the print test's pattern: a 16-bit top-down bitmap (a DIB
// section) 3616 pixels along the feed (one column per raster line) and as
// high as the head has dots, drawn as a checkerboard of black squares and
// cut into raster lines of one bit a dot.
//
//   CPrintBand band;
//   if (!band.Create(printer->m_RasterWidth)) ...;
//   band.m_blockSize = 8;
//   band.Draw();
//   printer->PrintRasterLine(band.GetRasterLine(0), false);
#include <vector>

#include "app/cdc.h"
#include "app/crect.h"
#include "app/win_types.h"

class CPrintBand {
public:
    enum Pattern { kCheckerboard = 0 };
    static constexpr int kBandLength = 3616;

    CPrintBand() = default;
    ~CPrintBand();
    CPrintBand(const CPrintBand&) = delete;
    CPrintBand& operator=(const CPrintBand&) = delete;

    // Makes the bitmap for a head of `rasterWidth` dots; false when it
    // cannot be made (no dots, or more than a bitmap can hold).
    bool Create(int rasterWidth);
    // White, then the black squares of the block size.
    void Draw();
    // The raster line of bitmap column `row`: (raster width + 7) / 8 bytes,
    // the first byte's most significant bit the bitmap's bottom row; bits
    // past the last dot are clear. An even row builds its line and the next
    // one's, which an odd row then returns. The band owns both buffers.
    const BYTE* GetRasterLine(int row);
    int LineBytes() const { return int(line_.size()); }

    // The bitmap's context, for the preview's copy (null before Create).
    CDC* GetDC() { return dc_.m_hDC ? &dc_ : nullptr; }

    Pattern m_pattern = kCheckerboard;
    int m_rasterWidth = 0;
    int m_jobRows = 0;
    int m_blockSize = 8;
    CRect m_rect;  // (0, 0)-(3615, H - 1)

private:
    void Release();
    void BuildLine(int column, std::vector<BYTE>& line) const;

    CDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    const BYTE* bits_ = nullptr;  // the section's pixels, rows top first
    int stride_ = 0;              // bytes per row
    int height_ = 0;
    std::vector<BYTE> line_;
    std::vector<BYTE> nextLine_;
};

// Fits the extent (x1, y1)-(x2, y2) into `rect` keeping its aspect: the
// rectangle keeps its longer fitting side and is centred along the other.
// An empty extent or rectangle leaves the rectangle as it is.
void FitRectKeepAspect(int x1, int y1, int x2, int y2, CRect& rect);
