#pragma once
// From a label to what the printer prints: the label's serial and date
// texts for one label number, and the label drawn at the printer's
// resolution by the objects' own drawing code into a one-bit raster turned
// to the feed direction. Printing sends this raster and the preview shows
// it, so the two never differ.
#include <functional>
#include <optional>
#include <string>

#include "app/locale.h"
#include "renderbase/label.h"
#include "renderbase/mono_raster.h"

namespace renderbase {

// The texts of data sources for one job: one time for all its labels, and
// the user interface's translation of day and month names.
struct DataSourceTexts {
    SYSTEMTIME time;
    std::function<void(std::u16string&)> translate;
};

// The text an object's data source gives for label `number` (from 0);
// nullopt for a constant source.
std::optional<std::u16string> SourceText(const DataSource& source, int number, const DataSourceTexts& texts);

// A copy of the label whose text and barcode objects show their data
// sources' texts for label `number`.
Label LabelForNumber(const Label& label, int number, const DataSourceTexts& texts);

// Every print object may have a data source: the largest serial count
// among them (1 when there is none).
int MaxSerialItems(const Label& label);

// One item of a print list.
struct PrintItem {
    CString name;  // a label file, or kCurrentLabel
    int copies = 1;  // pages of each label number, one after the other
    int first = 1, last = 1;  // label numbers, from 1
    int mode = 0;
};
inline constexpr char16_t kCurrentLabel[] = u"*CurrentLabel*";

struct RasterGeometry {
    int dpi = 300;
    // Dots across the head that a label can use: wider labels are cut.
    int printableDots = 1200;
    bool mirrored = false;
    // The label's outline printed around each copy (Print Label Boundary).
    bool boundary = false;
    // Copies of the label on one page: rows down the feed, columns across
    // the head, side by side without gaps.
    int rows = 1, columns = 1;
};

// The label drawn for printing (DrawLabel: its print objects and its frame
// when it prints, on white; the outline when the geometry asks for the
// boundary) at the printer's resolution: width across the
// head, length along the feed (a landscape label is drawn as it is seen and
// turned a quarter turn to the feed), mirrored when asked, repeated in the
// geometry's rows and columns, moved along the feed by the label's top
// offset, and cut to the printable dots.
MonoRaster PrintRaster(const Label& label, const RasterGeometry& geometry);

// The label as printed: a label of unlimited length is as long along the
// feed as the far edge of its print objects, and its frame round them (its
// set length when it has none); any other label is printed as it is.
Label WithPrintedLength(const Label& label);
// The size (width cx, length cy) of WithPrintedLength, without copying the
// label.
CSize PrintedLabelSize(const Label& label);

}  // namespace renderbase
