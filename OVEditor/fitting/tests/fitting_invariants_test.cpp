// The fitting's promises, tried on generated labels: 1 to 8 objects of
// every kind on labels from 1 x 0.5 to 4 x 6 in, either way round, with and
// without a frame, through every question with random arguments. A failure
// prints the seed and the smallest label (fewest objects) that still fails.
// FITTING_SEEDS sets how many labels are tried.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "fitting/fitting.h"

namespace {

using fitting::Kind;
using fitting::Look;
using fitting::Object;
using fitting::Placement;
using fitting::Sizes;

constexpr int kLeastPoints = 4;
constexpr double kUnitsPerPoint = 1000.0 / 72;

// A text of `chars` characters and `lines` lines: at n its size is
// kLeastPoints + n points; its ink the letters inside its box.
Look TextLook(int points, int chars, int lines, long wrap = 0) {
    const long width = std::max<long>(1, std::lround(chars * points * 0.6 * kUnitsPerPoint));
    const long lineHeight = std::max<long>(1, std::lround(points * 1.2 * kUnitsPerPoint));
    long across = width, count = lines;
    if (wrap > 0 && width > wrap) {
        count = lines * ((width + wrap - 1) / wrap);
        across = wrap;
    }
    const CSize box(across, lineHeight * count);
    const CRect ink(box.cx / 50, box.cy / 6, box.cx - box.cx / 50, box.cy - box.cy / 10);
    return Look{box, ink, box};
}

Sizes TextSizes(int points, int chars, int lines) {
    Sizes s;
    s.count = 200 - kLeastPoints;
    s.current = points - kLeastPoints;
    s.look = [=](int n) { return TextLook(n + kLeastPoints, chars, lines); };
    s.wrapped = [=](int n, long wrap) { return TextLook(n + kLeastPoints, chars, lines, wrap); };
    return s;
}

// A linear barcode of `modules` modules at densities of 5 + n mils, its bars
// `height` tall, shortened down to a quarter inch or lengthened by 2 in; its
// text line below them.
Sizes BarcodeSizes(int modules, int mils, long height) {
    Sizes s;
    s.count = 30;
    s.current = mils - 5;
    s.look = [=](int n) {
        const CSize box(modules * (n + 5), height + 40);
        return Look{box, CRect(CPoint(0, 0), box), CSize(box.cx, std::min<LONG>(box.cy, 290)),
                    CSize(box.cx, box.cy + 2000)};
    };
    return s;
}

// A picture or a shape at n + 1 thousandths of its size, up to 4 times it.
Sizes ScaleSizes(CSize size) {
    Sizes s;
    s.count = 4000;
    s.current = 999;
    s.look = [=](int n) {
        const CSize box(std::max<LONG>(1, size.cx * (n + 1) / 1000), std::max<LONG>(1, size.cy * (n + 1) / 1000));
        return Look{box, CRect(CPoint(0, 0), box), box};
    };
    return s;
}

struct Label {
    CRect area;
    std::vector<Object> objects;
    std::string description;
};

std::string Describe(const CRect& r) {
    std::ostringstream out;
    out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return out.str();
}

std::string Describe(const Label& label) {
    std::ostringstream out;
    out << "area " << Describe(label.area) << "\n";
    const char* kinds[] = {"text", "barcode", "picture", "shape"};
    for (const Object& o : label.objects)
        out << "  #" << o.id << " " << kinds[int(o.kind)] << " box " << Describe(o.box) << " ink " << Describe(o.ink)
            << " size " << o.sizes.current << "\n";
    return out.str();
}

CRect Extent(const Object& o) {
    CRect e = o.box;
    if (o.ink.Width() > 0 && o.ink.Height() > 0) e.UnionRect(e, o.ink);
    return e;
}

bool Inside(const CRect& r, const CRect& area) {
    return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

// A label area: 1 x 0.5 in to 4 x 6 in, either way round, maybe framed.
CRect RandomArea(std::mt19937& random) {
    std::uniform_int_distribution<long> width(1000, 4000), length(500, 6000), frame(0, 1), line(20, 150);
    long w = width(random), l = length(random);
    if (frame(random)) std::swap(w, l);
    CRect area(0, 0, w, l);
    if (frame(random)) {
        const long inset = line(random);
        area.DeflateRect(inset, inset);
    }
    return area;
}

Object RandomObject(std::mt19937& random, int id, const CRect& area) {
    std::uniform_int_distribution<int> kind(0, 3);
    Object o;
    o.id = id;
    o.kind = Kind(kind(random));
    CSize size;
    switch (o.kind) {
    case Kind::kText: {
        std::uniform_int_distribution<int> points(kLeastPoints, 72), chars(1, 20), lines(1, 3);
        const int p = points(random);
        o.sizes = TextSizes(p, chars(random), lines(random));
        // A space of its letters clear along its lines.
        o.clear.cx = std::max(fitting::kClearance, std::lround(p * kUnitsPerPoint / 4));
        break;
    }
    case Kind::kBarcode: {
        std::uniform_int_distribution<int> modules(30, 150), mils(5, 20);
        std::uniform_int_distribution<long> height(300, 1200);
        o.sizes = BarcodeSizes(modules(random), mils(random), height(random));
        break;
    }
    default: {
        std::uniform_int_distribution<long> side(100, 2000);
        o.sizes = ScaleSizes(CSize(side(random), side(random)));
    }
    }
    // Shrunk, as a person would have made it, until it lies on the label.
    while (o.sizes.current > 0) {
        const CSize box = o.sizes.look(o.sizes.current).box;
        if (box.cx <= area.Width() && box.cy <= area.Height()) break;
        o.sizes.current = std::max(0, o.sizes.current * 3 / 4 - 1);
    }
    const Look look = o.sizes.look(o.sizes.current);
    std::uniform_int_distribution<long> x(area.left, std::max(area.left, area.right - look.box.cx)),
        y(area.top, std::max(area.top, area.bottom - look.box.cy));
    o.box = CRect(CPoint(x(random), y(random)), look.box);
    o.ink = look.ink + o.box.TopLeft();
    return o;
}

// A label whose objects mostly lie apart: each is put a few times where it
// lies over none, and left over one only where no try found room.
Label RandomLabel(std::mt19937& random) {
    Label label;
    label.area = RandomArea(random);
    std::uniform_int_distribution<int> count(1, 8);
    const int n = count(random);
    for (int id = 1; id <= n; ++id) {
        Object o;
        for (int attempt = 0; attempt < 8; ++attempt) {
            do o = RandomObject(random, id, label.area);
            while (!Inside(Extent(o), label.area));
            if (std::none_of(label.objects.begin(), label.objects.end(), [&](const Object& other) {
                    return fitting::LieOver(fitting::Footprint(o), fitting::Footprint(other));
                }))
                break;
        }
        label.objects.push_back(o);
    }
    return label;
}

// The label as an answer leaves it.
std::vector<Object> Applied(std::vector<Object> objects, const std::vector<Placement>& placements) {
    for (const Placement& p : placements)
        for (Object& o : objects) {
            if (o.id != p.id) continue;
            const Look look = p.wrap ? o.sizes.wrapped(p.size, p.wrap) : o.sizes.look(p.size);
            o.box = p.box;
            o.ink = (look.box == p.box.Size() ? look.ink : CRect(CPoint(0, 0), p.box.Size())) + p.box.TopLeft();
            o.sizes.current = p.size;
        }
    return objects;
}

bool Apart(const Object& a, const Object& b) { return !fitting::LieOver(fitting::Footprint(a), fitting::Footprint(b)); }

// What an answer broke, or empty.
std::string Broken(const Label& label, const std::vector<Object>& after, const CRect& area) {
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (!Inside(Extent(after[i]), area)) return "#" + std::to_string(after[i].id) + " lies off the area";
        for (std::size_t j = i + 1; j < after.size(); ++j)
            if (Apart(label.objects[i], label.objects[j]) && !Apart(after[i], after[j]))
                return "#" + std::to_string(after[i].id) + " lies over #" + std::to_string(after[j].id);
    }
    return {};
}

// Each question's promises on one label; the first broken one, or empty.
std::string Check(const Label& label, std::mt19937& random) {
    const auto& objects = label.objects;
    // The layout on another label size, and on one only larger.
    for (bool larger : {false, true}) {
        CRect area = RandomArea(random);
        if (larger) area.UnionRect(area, label.area);
        const fitting::Answer answer = fitting::Layout(objects, area);
        bool allInside = std::all_of(objects.begin(), objects.end(), [&](const Object& o) { return Inside(Extent(o), area); });
        if (allInside && (answer.Refused() || !answer.placements.empty())) return "a label it fits on changed it";
        if (answer.Refused()) {
            if (!answer.placements.empty()) return "a refusal changes objects";
            for (int id : answer.refused)
                if (id < 1 || id > int(objects.size())) return "a refusal names no object";
            continue;
        }
        const std::vector<Object> after = Applied(objects, answer.placements);
        const std::string onto = " (laid out onto " + Describe(area) + ")";
        if (std::string broken = Broken(label, after, area); !broken.empty()) return "layout: " + broken + onto;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (after[i].sizes.current > objects[i].sizes.current) return "layout grew an object" + onto;
            for (std::size_t j = 0; j < after.size(); ++j) {
                if (i == j) continue;
                const CRect a = Extent(objects[i]), b = Extent(objects[j]);
                const CRect a2 = Extent(after[i]), b2 = Extent(after[j]);
                if (a.bottom <= b.top && a2.bottom > b2.top) return "layout: what lay above lies no longer above" + onto;
                if (a.right <= b.left && a2.right > b2.left) return "layout: what lay beside lies no longer beside" + onto;
            }
        }
    }
    // A new object, about a touch or anywhere.
    {
        Object added = RandomObject(random, int(objects.size()) + 1, label.area);
        std::uniform_int_distribution<long> x(label.area.left, label.area.right - 1), y(label.area.top, label.area.bottom - 1);
        std::optional<CPoint> touch;
        if (random() % 2) touch = CPoint(x(random), y(random));
        const auto place = fitting::PlaceNew(added.sizes, touch, label.area, objects);
        if (place) {
            if (place->size > added.sizes.current) return "a new object came out larger than wanted";
            std::vector<Object> with = objects;
            added.sizes.current = place->size;
            with.push_back(Applied({added}, {Placement{added.id, place->box, place->size, 0}}).front());
            if (!Inside(Extent(with.back()), label.area)) return "a new object lies off the area";
            for (const Object& o : objects)
                if (fitting::LieOver(fitting::Footprint(with.back()), fitting::KeptClear(o)))
                    return "a new object lies within the room kept clear about #" + std::to_string(o.id);
        } else {
            const CRect room = fitting::LargestFreeRoom(label.area, objects);
            const CSize least = added.sizes.look(0).least;
            if (least.cx * 2 <= room.Width() && least.cy * 2 <= room.Height())
                return "a new object was refused room that holds it";
        }
    }
    // The free room about a point.
    {
        std::uniform_int_distribution<long> x(label.area.left, label.area.right - 1), y(label.area.top, label.area.bottom - 1);
        const CPoint p(x(random), y(random));
        const CRect room = fitting::FreeRoomAbout(p, label.area, objects);
        if (!room.IsRectEmpty()) {
            if (!Inside(room, label.area) || !room.PtInRect(p)) return "a free room off the area or the point";
            for (const Object& o : objects)
                if (fitting::LieOver(room, fitting::KeptClear(o)))
                    return "a free room within the room kept clear about #" + std::to_string(o.id);
        }
    }
    // A size step and a resize by handle of each object that lies on the
    // area apart from all others.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!Inside(Extent(objects[i]), label.area)) continue;
        const Object& o = objects[i];
        std::uniform_int_distribution<int> target(0, o.sizes.count - 1);
        const Placement step = fitting::StepSize(objects, i, target(random), label.area);
        std::vector<Object> after = Applied(objects, {step});
        if (std::string broken = Broken(label, after, label.area); !broken.empty()) return "size step: " + broken;

        std::uniform_int_distribution<long> dx(-o.box.Width(), 2 * o.box.Width()), dy(-o.box.Height(), 2 * o.box.Height());
        CRect wanted(o.box.TopLeft(), CSize(std::max<LONG>(1, LONG(o.box.Width() + dx(random))), std::max<LONG>(1, LONG(o.box.Height() + dy(random)))));
        const Placement resized = fitting::ResizeTo(objects, i, wanted, wanted.TopLeft(), label.area);
        after = Applied(objects, {resized});
        if (std::string broken = Broken(label, after, label.area); !broken.empty()) return "resize: " + broken;

        // Brought onto the area cut on one side: left alone where it lies
        // on it, else onto it, no larger, over none it lay apart from.
        std::uniform_int_distribution<int> side(0, 3);
        std::uniform_int_distribution<long> cut(0, label.area.Height() / 2);
        CRect cutArea = label.area;
        LONG* edges[] = {&cutArea.left, &cutArea.top, &cutArea.right, &cutArea.bottom};
        const int s = side(random);
        *edges[s] += (s < 2 ? 1 : -1) * std::min<long>(cut(random), (s % 2 ? cutArea.Height() : cutArea.Width()) / 2);
        const Placement fitted = fitting::FitOnto(objects, i, cutArea);
        const bool changed = fitted.box != o.box || fitted.size != o.sizes.current || fitted.wrap > 0;
        const std::string onto = " (onto " + Describe(cutArea) + ")";
        if (Inside(Extent(o), cutArea) && changed) return "fit: an object on the area changed" + onto;
        if (fitted.size > o.sizes.current) return "fit: an object grew" + onto;
        after = Applied(objects, {fitted});
        if (changed && !Inside(Extent(after[i]), cutArea)) return "fit: an object left off the area" + onto;
        for (std::size_t j = 0; j < objects.size(); ++j)
            if (j != i && Apart(objects[i], objects[j]) && !Apart(after[i], after[j]))
                return "fit: #" + std::to_string(o.id) + " lies over #" + std::to_string(objects[j].id) + onto;
    }
    return {};
}

// The label with as few objects as still break a promise.
Label Shrunk(Label label, unsigned seed) {
    for (bool smaller = true; smaller;) {
        smaller = false;
        for (std::size_t i = 0; i < label.objects.size() && label.objects.size() > 1; ++i) {
            Label fewer = label;
            fewer.objects.erase(fewer.objects.begin() + long(i));
            std::mt19937 random(seed);
            if (!Check(fewer, random).empty()) {
                label = fewer;
                smaller = true;
                break;
            }
        }
    }
    return label;
}

TEST(FittingInvariants, HoldOnGeneratedLabelsThroughEveryQuestion) {
    const char* env = std::getenv("FITTING_SEEDS");
    const int seeds = env ? std::atoi(env) : 3000;
    for (int seed = 1; seed <= seeds; ++seed) {
        std::mt19937 random(seed);
        const Label label = RandomLabel(random);
        const unsigned checkSeed = unsigned(seed) * 7919u;
        std::mt19937 checkRandom(checkSeed);
        const std::string broken = Check(label, checkRandom);
        if (broken.empty()) continue;
        const Label smallest = Shrunk(label, checkSeed);
        std::mt19937 again(checkSeed);
        FAIL() << "seed " << seed << ": " << broken << "\nsmallest label: " << Check(smallest, again) << "\n"
               << Describe(smallest);
    }
}

// A text and a barcode on a label made smaller: the text gives up the room
// and the barcode keeps its density where the text can; a barcode wider
// than the whole area shrinks with the text.
TEST(FittingInvariants, LayoutKeepsABarcodesSizeWhereTheOthersCanGiveUpTheRoom) {
    const struct {
        const char* name;
        int textPoints, textChars;
        bool beside;  // the barcode right of the text, else below it
        CSize area;
        bool barcodeKept;
    } cases[] = {
        {"a large text above gives up the room", 72, 6, false, {4000, 700}, true},
        {"a barcode wider than the area shrinks", kLeastPoints, 2, true, {700, 2000}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Object text{1, Kind::kText};
        text.sizes = TextSizes(c.textPoints, c.textChars, 1);
        const Look textLook = text.sizes.look(text.sizes.current);
        text.box = CRect(CPoint(0, 0), textLook.box);
        text.ink = textLook.ink;
        Object barcode{2, Kind::kBarcode};
        barcode.sizes = BarcodeSizes(40, 20, 600);
        const Look barcodeLook = barcode.sizes.look(barcode.sizes.current);
        const CPoint at = c.beside ? CPoint(text.box.right + 100, 0) : CPoint(0, text.box.bottom + 100);
        barcode.box = barcode.ink = CRect(at, barcodeLook.box);
        const CRect area(CPoint(0, 0), c.area);

        const fitting::Answer answer = fitting::Layout({text, barcode}, area);
        ASSERT_FALSE(answer.Refused());
        const auto placed = std::find_if(answer.placements.begin(), answer.placements.end(),
                                         [](const Placement& p) { return p.id == 2; });
        ASSERT_NE(placed, answer.placements.end()) << "the barcode lay off the area and stays so";
        EXPECT_TRUE(Inside(placed->box, area)) << Describe(placed->box);
        EXPECT_EQ(placed->size == barcode.sizes.current, c.barcodeKept) << "density " << placed->size;
    }
}

// The search every size question shares.
TEST(FittingInvariants, LargestThatFitsFindsTheEdgeOrSaysNone) {
    for (int edge = -1; edge <= 40; ++edge)
        EXPECT_EQ(fitting::LargestThatFits(0, 39, [&](int n) { return n <= edge; }), std::min(edge, 39));
}

}  // namespace
