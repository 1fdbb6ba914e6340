#pragma once
// How the screen may draw a symbol's modules, judged from the runs of one
// colour across it: whole pixels a module where they keep the symbol about as
// wide as it prints, else its exact width with hard edges.
#include <string>
#include <vector>

namespace barcode_test_support {

// Whether modules of `module` pixels rounded down to whole pixels keep a
// symbol `modules` modules wide within a module or 4% of its width.
bool WholePixelsKeepTheWidth(double module, double modules);

// What is uneven in `runs` (pixels) drawn at `module` pixels a module, read
// against the same runs' widths in modules: with `whole` pixels a module,
// modules of one width of differing pixels; else runs further than a pixel
// from their width, or modules of one width differing by more than a pixel.
// Empty where nothing is.
std::string UnevenRuns(const std::vector<int>& runs, const std::vector<double>& widths, double module, bool whole);

// As UnevenRuns at the exact width, for the first of `candidates` that
// keeps it: the runs of pixel rows next to each other, one of which shows
// the row of modules `widths` were read from. Empty where one keeps it, else
// what the first breaks.
std::string UnevenRunsOfAny(const std::vector<std::vector<int>>& candidates, const std::vector<double>& widths,
                            double module);

}  // namespace barcode_test_support
