#pragma once
// Row assembly of the QPX raster language, apart from any stream: a row is
// X zero bytes of left offset followed by the row's dots, most significant
// bit first, then cut or zero-padded to the layer's stride.
#include <cstddef>
#include <cstdint>
#include <vector>


// Lays the runs out from the first dot of a zeroed row of rowBytes bytes:
// each run byte b is (b AND 127) + 1 dots, set when bit 7 is 1. Dots past
// the row are dropped.
void DecodeRuns(const std::uint8_t* runs, std::size_t runCount, std::uint8_t* row, std::size_t rowBytes);

// Fills the zeroed row of `stride` bytes as an encoded-row command adds it:
// X zero bytes, then the first (pageWidth / 8) + 1 bytes of the decoded runs
// (zero where runs end earlier), cut to the stride. Nothing past the stride
// is touched, whatever the width and the runs.
void DecodeEncodedRow(const std::uint8_t* runs, std::size_t runCount, std::uint32_t xOffset,
                      std::uint32_t pageWidth, std::uint32_t stride, std::uint8_t* row);

