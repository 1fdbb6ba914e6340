#pragma once
// Handles for drawing objects: pens, brushes, fonts, bitmaps and regions get
// non-zero ids in one process-wide table, never reused, so a handle used
// after its object was deleted is recognised and refused (and logged), never
// followed. A handle made by one of the Add functions owns its object until
// Delete; objects that only a context holds get a handle that lives as long
// as they do.
//
//   HPEN pen = AddPen(Pen::Create(PenStyle::Solid, 1, kBlack));
//   HGDIOBJ old = Select(dc, pen);    // the pen selected before
//   ...
//   Select(dc, old);
//   Delete(pen);
#include <memory>
#include <optional>

#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region.h"

// Handle types: every kind converts to the general handle, not the other way.
struct HGDIOBJ__ {};
struct HPEN__ : HGDIOBJ__ {};
struct HBRUSH__ : HGDIOBJ__ {};
struct HFONT__ : HGDIOBJ__ {};
struct HBITMAP__ : HGDIOBJ__ {};
struct HRGN__ : HGDIOBJ__ {};

namespace platform::gdi {

using HGDIOBJ = HGDIOBJ__*;
using HPEN = HPEN__*;
using HBRUSH = HBRUSH__*;
using HFONT = HFONT__*;
using HBITMAP = HBITMAP__*;
using HRGN = HRGN__*;

enum class ObjectKind { Pen, Brush, Font, Bitmap, Region };

// The objects every process has; deleting one does nothing.
enum class StockObject {
    WhiteBrush,
    LightGreyBrush,
    GreyBrush,
    DarkGreyBrush,
    BlackBrush,
    NullBrush,
    WhitePen,
    BlackPen,
    NullPen,
    SystemFont,
    DefaultGuiFont,
    DefaultBitmap,  // the 1 x 1 monochrome bitmap of a fresh memory context
};

HPEN AddPen(std::shared_ptr<Pen> pen);
HBRUSH AddBrush(std::shared_ptr<Brush> brush);
HFONT AddFont(std::shared_ptr<Font> font);
HBITMAP AddBitmap(std::shared_ptr<Bitmap> bitmap);
HRGN AddRegion(std::shared_ptr<Region> region);
HGDIOBJ Stock(StockObject which);

// The object behind a live handle of that kind; null (and a log line) for a
// null, stale or other kind of handle.
std::shared_ptr<Pen> PenOf(HGDIOBJ handle);
std::shared_ptr<Brush> BrushOf(HGDIOBJ handle);
std::shared_ptr<Font> FontOf(HGDIOBJ handle);
std::shared_ptr<Bitmap> BitmapOf(HGDIOBJ handle);
std::shared_ptr<Region> RegionOf(HGDIOBJ handle);
std::optional<ObjectKind> KindOf(HGDIOBJ handle);

// The handle of an object: its own if it has one, else a new one that does
// not keep it alive.
HGDIOBJ HandleOf(ObjectKind kind, const std::shared_ptr<void>& object);

// Lets go of the handle's object (contexts that selected it keep it until
// they select another). False for a stale or null handle; true for stock.
bool Delete(HGDIOBJ handle);

// Selects a pen, brush, font or bitmap into the context; returns the handle
// of the object of that kind selected before, or null when the handle is
// stale, a region, or a bitmap the context cannot take.
HGDIOBJ Select(DeviceContext& dc, HGDIOBJ handle);
// The handle of the selected object of a kind (pen, brush, font, bitmap).
HGDIOBJ Current(const DeviceContext& dc, ObjectKind kind);

}  // namespace platform::gdi
