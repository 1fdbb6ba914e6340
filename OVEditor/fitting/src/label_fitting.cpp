#include "fitting/label_fitting.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "renderbase/draw_objects.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"

namespace fitting {

namespace {

// The narrowest word space of common faces: a quarter of the type's size.
constexpr double kSpaceOfSize = 0.25;
constexpr double kUnitsPerPoint = double(renderbase::kUnitsPerInch) / 72;

// A picture or a shape: thousandths of its size, up to this many times it.
constexpr int kScaleSteps = 1000;
constexpr int kMostScale = 4;
// The widest density a barcode is offered in.
constexpr int kWidestModule = 80;

bool IsMatrix(const VDrawBarCode& barcode) {
    // A symbol of modules both ways grows and shrinks by its module alone.
    VDrawBarCode probe(barcode);
    probe.Barcode().barHeight *= 2;
    return probe.SymbolSize(1000) == barcode.SymbolSize(1000);
}

// A text held by its box (maximised, or sized to its frame) is sized with
// its box, as a shape is: its letters follow the box.
bool SizedByItsBox(const VDrawRichText& text) { return text.Text().maximize || text.Text().frame[4] != 0; }

Look LookOf(const VDrawObj& object) {
    const CRect box = object.GetBoundingRectWithPen();
    return Look{box.Size(), object.InkRect() - box.TopLeft(), box.Size()};
}

// Whether a text's box grows and shrinks with its letters: always, or in
// its box (kByPointsInItsBox) only as they shrink, the letters growing in
// it and past it.
bool BoxFollows(TextSizing sizing, int size, int current) {
    return sizing != TextSizing::kByPointsInItsBox || size < current;
}

Sizes TextSizes(VInterface& model, VDrawRichText& text, TextSizing sizing) {
    VInterfaceTextProperties* texts = model.GetVInterfaceTextProperties();
    const int points = texts->GetTextFontSize(kSelectObject, &text);
    Sizes sizes;
    sizes.count = int(renderbase::kMostPointSize) - kLeastTextPoints + 1;
    sizes.current = std::clamp(points - kLeastTextPoints, 0, sizes.count - 1);
    sizes.look = [texts, &text, sizing, current = sizes.current](int n) {
        return LookOf(*texts->TextAtSize(&text, n + kLeastTextPoints, 0, BoxFollows(sizing, n, current)));
    };
    sizes.wrapped = [texts, &text](int n, long wrap) {
        return LookOf(*texts->TextAtSize(&text, n + kLeastTextPoints, wrap, true));
    };
    return sizes;
}

// The shortest bars a barcode is cut to, in inches.
constexpr float kLeastReadableBarHeight = 0.1f;

// A barcode's densities from the narrowest offered to the widest, its own
// among them; a matrix symbol's modules from one dot.
std::vector<int> Densities(const VDrawBarCode& barcode) {
    const int own = barcode.Barcode().xDimension;
    std::vector<int> densities;
    const int first = IsMatrix(barcode) ? 1 : renderbase::kNarrowestModule;
    const int step = IsMatrix(barcode) ? 1 : renderbase::kModuleStep;
    for (int d = first; d <= std::max(own, kWidestModule); d += step) {
        if (d > own && (densities.empty() || densities.back() < own)) densities.push_back(own);
        if (d != own) densities.push_back(d);
    }
    if (densities.back() < own) densities.push_back(own);
    return densities;
}

Sizes BarcodeSizes(VInterface& model, VDrawBarCode& barcode) {
    Sizes sizes;
    if (barcode.SymbolSize(int(model.GetPrinterDPI())).cx <= 0) {
        // No data yet: its box is a place to fill, of one size.
        sizes.look = [&barcode](int) { return LookOf(barcode); };
        return sizes;
    }
    const std::vector<int> densities = Densities(barcode);
    const bool matrix = IsMatrix(barcode);
    sizes.count = int(densities.size());
    sizes.current = int(std::find(densities.begin(), densities.end(), barcode.Barcode().xDimension) - densities.begin());
    sizes.look = [&model, &barcode, densities, matrix](int n) {
        VDrawBarCode sized(barcode);
        sized.Barcode().xDimension = densities[std::size_t(n)];
        model.FitBarcodeBox(sized);
        Look look = LookOf(sized);
        if (!matrix) {
            // Its bars shorten as far as a scanner still reads them across:
            // a tenth of an inch, or its own height where that is less.
            sized.Barcode().barHeight = std::min(sized.Barcode().barHeight, kLeastReadableBarHeight);
            model.FitBarcodeBox(sized);
            const CSize least = sized.GetBoundingRectWithPen().Size();
            const bool turned = barcode.Record().rotation % 180 != 0;
            look.least = turned ? CSize(least.cx, look.box.cy) : CSize(look.box.cx, least.cy);
            // A handle lengthens them as far as a barcode's bars go.
            const LONG longest = LONG(renderbase::kMostBarHeight * renderbase::kUnitsPerInch);
            look.most = turned ? CSize(look.box.cx + longest, look.box.cy) : CSize(look.box.cx, look.box.cy + longest);
        }
        return look;
    };
    return sizes;
}

Sizes ScaleSizes(const VDrawObj& object) {
    const CSize own = object.GetBoundingRectWithPen().Size();
    Sizes sizes;
    sizes.count = kScaleSteps * kMostScale;
    sizes.current = kScaleSteps - 1;
    sizes.look = [own](int n) {
        const CSize box(std::max<LONG>(1, LONG(std::lround(double(own.cx) * (n + 1) / kScaleSteps))),
                        std::max<LONG>(1, LONG(std::lround(double(own.cy) * (n + 1) / kScaleSteps))));
        return Look{box, CRect(CPoint(0, 0), box), box};
    };
    return sizes;
}

void MoveTo(VDrawObj& object, CPoint topLeft) {
    const CRect bounds = object.GetBoundingRectWithPen();
    object.SetRect(object.GetRect() + CSize(topLeft.x - bounds.left, topLeft.y - bounds.top));
}

}  // namespace

Object LabelObject(VInterface& model, VDrawObj& object, TextSizing sizing) {
    Object o;
    o.id = object.GetId();
    o.box = object.GetBoundingRectWithPen();
    o.box.NormalizeRect();
    o.ink = object.InkRect();
    if (auto* text = dynamic_cast<VDrawRichText*>(&object)) {
        o.kind = Kind::kText;
        o.sizes = sizing == TextSizing::kAsHeld && SizedByItsBox(*text)
                      ? ScaleSizes(object)
                      : TextSizes(model, *text, sizing);
        const int points = model.GetVInterfaceTextProperties()->GetTextFontSize(kSelectObject, text);
        const long space = std::max(kClearance, std::lround(points * kUnitsPerPoint * kSpaceOfSize));
        (object.Record().rotation % 180 ? o.clear.cy : o.clear.cx) = space;
    } else if (auto* barcode = dynamic_cast<VDrawBarCode*>(&object)) {
        o.kind = Kind::kBarcode;
        o.sizes = BarcodeSizes(model, *barcode);
    } else {
        o.kind = dynamic_cast<VDrawPicture*>(&object) ? Kind::kPicture : Kind::kShape;
        o.sizes = ScaleSizes(object);
    }
    return o;
}

std::vector<Object> LabelObjects(VInterface& model, const VDrawObj* except) {
    std::vector<Object> objects;
    for (VDrawObj* object = model.GetHeadObject(); object; object = model.GetNextObject(object, 0))
        if (!object->IsExcludedFromLayout() && object != except) objects.push_back(LabelObject(model, *object));
    return objects;
}

void Apply(VInterface& model, const std::vector<Placement>& placements, bool undoable, TextSizing sizing) {
    if (placements.empty()) return;
    model.Changing(undoable);
    for (const Placement& p : placements) {
        VDrawObj* object = model.GetObjectFromId(p.id);
        if (!object) continue;
        const Object before = LabelObject(model, *object);
        const bool resized = p.size != before.sizes.current || p.wrap > 0 || p.box.Size() != before.box.Size();
        auto* text = dynamic_cast<VDrawRichText*>(object);
        if (text && resized && !(sizing == TextSizing::kAsHeld && SizedByItsBox(*text))) {
            const std::unique_ptr<VDrawRichText> sized = model.GetVInterfaceTextProperties()->TextAtSize(
                text, p.size + kLeastTextPoints, p.wrap, BoxFollows(sizing, p.size, before.sizes.current));
            text->Text() = sized->Text();
            text->SetRect(sized->GetRect());
        } else if (auto* barcode = dynamic_cast<VDrawBarCode*>(object); barcode && resized) {
            if (barcode->SymbolSize(int(model.GetPrinterDPI())).cx > 0) {
                barcode->Barcode().xDimension = Densities(*barcode)[std::size_t(p.size)];
                model.FitBarcodeBox(*barcode);
                // Its bars lengthened to a box a handle stretched, or
                // shortened to one cut.
                const bool turned = barcode->Record().rotation % 180 != 0;
                const CSize now = barcode->GetBoundingRectWithPen().Size();
                const LONG longer = turned ? p.box.Width() - now.cx : p.box.Height() - now.cy;
                if (longer > 0) {
                    barcode->Barcode().barHeight += float(double(longer) / renderbase::kUnitsPerInch);
                    model.FitBarcodeBox(*barcode);
                }
                model.FitBarcodeInto(*barcode, p.box.Size(), false);
            }
        } else if (resized) {
            model.ResizeObject(*object, double(p.box.Width()) / std::max(1, before.box.Width()));
        }
        MoveTo(*object, p.box.TopLeft());
    }
    model.RedrawView();
}

void LetGoOfBox(VInterface& model, VDrawObj& object) {
    auto* text = dynamic_cast<VDrawRichText*>(&object);
    if (!text || !SizedByItsBox(*text)) return;
    VInterfaceTextProperties* texts = model.GetVInterfaceTextProperties();
    const std::unique_ptr<VDrawRichText> held =
        texts->TextAtSize(text, texts->GetTextFontSize(kSelectObject, text), 0, true);
    if (!held) return;
    text->Text() = held->Text();
    text->SetRect(held->GetRect());
}

int DensitySize(const VDrawBarCode& barcode, int mils) {
    const std::vector<int> densities = Densities(barcode);
    const auto it = std::find(densities.begin(), densities.end(), mils);
    return it == densities.end() ? -1 : int(it - densities.begin());
}

CString NameOf(const VDrawObj& object) {
    if (auto* barcode = dynamic_cast<const VDrawBarCode*>(&object)) return CString(barcode->Barcode().data.c_str());
    if (auto* text = dynamic_cast<const VDrawRichText*>(&object)) return CString(text->PlainText().c_str());
    return CString();
}

}  // namespace fitting
