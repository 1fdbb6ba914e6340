#pragma once
// Pipe markers: a legend in the norm's colours on a band of the tape's
// width, with arrows and pictures, laid out along the marker by the rules
// in README.md ("Pipe markers") as ordinary label objects.
#include <string>
#include <vector>

#include "app/crect.h"
#include "app/cstring.h"
#include "app/win_types.h"

namespace renderbase {

// What SetDuctlabelInfo gives; lengths in inches.
struct MarkerInfo {
    CString tapeWidthText = CString(u".5");
    double tapeWidth = 0.5;
    double markerLength = 4.0;
    double textHeight = 0.25;
    CString normName, infoText, backgroundName, textColourName;
    COLORREF background = RGB(255, 255, 255);
    COLORREF textColour = RGB(0, 0, 0);
    int normValue = 0;
    int otherNorm = 0;
};

enum class ArrowDirection { kLeft = 0, kRight = 1, kBoth = 2 };

struct MarkerContent {
    std::u16string legend, comment;  // the comment is a second line under the legend
    std::vector<CString> graphics;
    ArrowDirection arrows = ArrowDirection::kBoth;
    bool arrowBefore = false, arrowAfter = false;
};

enum class MarkerPart { kBand, kArrow, kLegend, kPicture };

struct MarkerElement {
    MarkerPart part = MarkerPart::kBand;
    CRect rect;          // logical units, x along the marker, y across the tape
    int rotation = 0;    // arrows: 0 points along the marker, 180 back
    std::u16string text;
    CString file;
};

struct MarkerLayout {
    long width = 0;    // across the tape
    long length = 0;   // along the marker
    long needed = 0;   // what the content needs along the marker
    std::vector<MarkerElement> elements;
    bool TooLong() const { return needed > length; }
};

// A legend marker (Standard; Rollform without arrows). `lengthen` makes
// the marker as long as its content needs.
MarkerLayout LayOutLegendMarker(const MarkerInfo& info, const MarkerContent& content, bool lengthen);
// A tape of arrows (kind 0) or of the symbol picture (kind 1) repeated
// along the marker.
MarkerLayout LayOutSymbolMarker(const MarkerInfo& info, const CString& symbolFile, int kind);

}  // namespace renderbase
