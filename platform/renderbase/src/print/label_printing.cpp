#include "renderbase/label_printing.h"

#include <algorithm>
#include <cmath>

#include "app/cdc.h"
#include "platform/gdi/device_context.h"
#include "renderbase/data_sources.h"
#include "renderbase/draw_label.h"
#include "renderbase/draw_shape.h"
#include "renderbase/view_transform.h"

namespace renderbase {

namespace {

int Dots(long logical, int dpi) { return static_cast<int>(std::lround(double(logical) * dpi / kUnitsPerInch)); }

MonoRaster CutToWidth(const MonoRaster& raster, int dots) {
    if (raster.Width() <= dots) return raster;
    MonoRaster cut(std::max(dots, 0), raster.Height());
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < cut.Width(); ++x)
            if (raster.Dot(x, y)) cut.SetDot(x, y);
    return cut;
}

// The label's boundary: a line a hundredth of an inch wide (one dot at
// least) along its four edges.
void DrawBoundary(MonoRaster& raster, int dpi) {
    const int line = std::max(1, dpi / 100);
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < raster.Width(); ++x)
            if (x < line || y < line || x >= raster.Width() - line || y >= raster.Height() - line) raster.SetDot(x, y);
}

// `rows` x `columns` copies of the raster side by side.
MonoRaster Tiled(const MonoRaster& one, int rows, int columns) {
    if (rows <= 1 && columns <= 1) return one;
    MonoRaster page(one.Width() * columns, one.Height() * rows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            for (int y = 0; y < one.Height(); ++y)
                for (int x = 0; x < one.Width(); ++x)
                    if (one.Dot(x, y)) page.SetDot(column * one.Width() + x, row * one.Height() + y);
    return page;
}

}  // namespace

std::optional<std::u16string> SourceText(const DataSource& source, int number, const DataSourceTexts& texts) {
    switch (source.kind) {
        case kDataSourceSerial: {
            const SerialData& s = source.serial;
            const SerialSource serial{.start = s.start.Str(), .labels = s.labels, .changeBy = s.changeBy,
                                      .endType = s.endType, .before = s.before.Str(), .after = s.after.Str()};
            return SequenceTextForLabel(serial, number);
        }
        case kDataSourceDateTime:
            return DateTimeText(source.dateTimeFormat.Str(), texts.time, texts.translate);
        default:
            return std::nullopt;
    }
}

Label LabelForNumber(const Label& label, int number, const DataSourceTexts& texts) {
    Label copy(label);
    for (const auto& object : copy.Objects()) {
        const std::optional<std::u16string> text = SourceText(object->Record().dataSource, number, texts);
        if (!text) continue;
        if (auto* richText = dynamic_cast<VDrawRichText*>(object.get())) richText->SetPlainText(*text);
        if (auto* barcode = dynamic_cast<VDrawBarCode*>(object.get())) barcode->Barcode().data = *text;
    }
    return copy;
}

int MaxSerialItems(const Label& label) {
    int most = 1;
    for (const auto& object : label.Objects())
        if (object->Record().print && object->Record().dataSource.kind == kDataSourceSerial)
            most = std::max(most, object->Record().dataSource.serial.labels);
    return most;
}

CSize PrintedLabelSize(const Label& label) {
    CSize size = label.Record().size;
    if (!label.Record().unlimitedLength) return size;
    // Along the feed an unlimited label runs to the far edge of its print
    // objects; with none it keeps its set length.
    LONG extent = 0;
    for (const auto& object : label.Objects()) {
        if (!object->Record().print) continue;
        const CRect bounds = object->GetBoundingRectWithPen();
        extent = std::max(extent, label.Record().portrait ? bounds.bottom : bounds.right);
    }
    // A frame is laid out round the objects: its line, and a hundredth of
    // an inch clear of it (a dot and more on any head), past their edge; a
    // rounded one as far past them as its corners' curves need, which grow
    // with the length that this makes (a few rounds settle it).
    const LabelBorder& border = label.Record().border;
    if (extent > 0 && border.style != kLabelBorderNone) {
        constexpr LONG kClear = kUnitsPerInch / 100;
        LONG past = border.width + kClear;
        if (border.style == draw::shape::kRoundedRectangle)
            for (int round = 0; round < 3; ++round)
                past = std::max(past, LONG(std::ceil(draw::RoundedCornerInset(size.cx, extent + past, border.width,
                                                                              kClear))));
        extent += past;
    }
    if (extent > 0) size.cy = extent;
    return size;
}

Label WithPrintedLength(const Label& label) {
    Label printed(label);
    printed.Record().size = PrintedLabelSize(label);
    return printed;
}

MonoRaster PrintRaster(const Label& source, const RasterGeometry& geometry) {
    const Label label = WithPrintedLength(source);
    const CSize seen = SeenLabelSize(label);
    const int width = std::max(Dots(seen.cx, geometry.dpi), 1);
    const int height = std::max(Dots(seen.cy, geometry.dpi), 1);
    std::unique_ptr<platform::gdi::DeviceContext> image =
        platform::gdi::DeviceContext::CreateImage(width, height, geometry.dpi, geometry.dpi);
    if (!image) return MonoRaster();
    {
        CDC dc;
        dc.Attach(image.get());
        DrawLabel(dc, label, ViewTransform{.dpi = geometry.dpi, .printing = true});
        dc.Detach();
    }
    MonoRaster raster = MonoRaster::FromBitmap(*image->CurrentBitmap());
    if (geometry.boundary) DrawBoundary(raster, geometry.dpi);
    if (!label.Record().portrait) raster = raster.Turned(1);
    if (geometry.mirrored) raster = raster.Mirrored();
    // The label's top offset moves the page along the feed (its left offset
    // goes to the printer as the job's left offset).
    MonoRaster page = Tiled(raster, geometry.rows, geometry.columns);
    if (const LONG top = label.Record().offset.y; top != 0) page = page.Shifted(0, Dots(top, geometry.dpi));
    return CutToWidth(page, geometry.printableDots);
}

}  // namespace renderbase
