// Separator rows of GS1 DataBar symbols, exported under plain names.
// Each returns the number of element widths written to `out`, which begin
// with a light element; the separator always begins and ends with four light
// modules. `out` must hold at least as many entries as the row has modules.
#pragma once

#ifndef BARCODES_PLAIN_EXPORT
#define BARCODES_PLAIN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// The separator that lies against a DataBar or DataBar Expanded row of
// `count` widths (guards not included): the row's colours exchanged, with
// single alternating modules over each finder pattern. `phase` is non-zero
// when the row's first element is dark.
BARCODES_PLAIN_EXPORT int cnvRSSSeparator(int count, const unsigned char* widths, unsigned char* out, int phase);

// The separator between the two rows of a stacked DataBar symbol: `widths`
// holds the 42 element widths of the symbol (guards not included), the top
// row's 21 first, the bottom row's from the 22nd.
BARCODES_PLAIN_EXPORT int separator14S(const unsigned char* widths, unsigned char* out);

// The row of 46 widths (guards included) with its colours exchanged.
BARCODES_PLAIN_EXPORT int separator14L(const unsigned char* widths, unsigned char* out);
}
