#pragma once
// The legend marker laid out for the face its legend is drawn in, and the
// size of that legend's lines: the builder draws what the layout measured.
#include "app/cstring.h"
#include "renderbase/pipe_markers.h"

namespace renderbase {

// The size in points of each line of a legend `height` logical units high.
int LegendPointSize(long height, int lines);

// LayOutLegendMarker with the legend measured in `face` (empty: the default
// face).
MarkerLayout LayOutLegendMarkerIn(const CString& face, const MarkerInfo& info, const MarkerContent& content,
                                  bool lengthen);

}  // namespace renderbase
