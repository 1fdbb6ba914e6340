// The fitting on a label of 50 objects (goal: each question well under a
// 16 ms frame): Adjust of a 4 x 6 in label to 2 x 3 in, and the free room
// about a touch and the place of a new object on it. The objects are texts,
// barcodes and pictures in a grid of 5 by 10, each sized as the label model
// sizes it: a text by whole points, a barcode by its densities, a picture by
// thousandths of its size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "fitting/fitting.h"

namespace {

using namespace fitting;

Sizes TextSizes(int points) {
    Sizes s;
    s.count = 400;
    s.current = points - 4;
    s.look = [](int n) {
        const CSize box(LONG(std::lround((n + 4) * 6 * 8.3)), LONG(std::lround((n + 4) * 16.7)));
        return Look{box, CRect(2, box.cy / 6, box.cx - 2, box.cy - box.cy / 10), box};
    };
    return s;
}

Sizes BarcodeSizes(int mils) {
    Sizes s;
    s.count = mils / 10;
    s.current = s.count - 1;
    s.look = [](int n) {
        const CSize box(40 * (n + 1) / 2, 300);
        return Look{box, CRect(CPoint(0, 0), box), CSize(box.cx, 120)};
    };
    return s;
}

Sizes PictureSizes(CSize own) {
    Sizes s;
    s.count = 4000;
    s.current = 999;
    s.look = [own](int n) {
        const CSize box(std::max<LONG>(1, own.cx * (n + 1) / 1000), std::max<LONG>(1, own.cy * (n + 1) / 1000));
        return Look{box, CRect(CPoint(0, 0), box), box};
    };
    return s;
}

std::vector<Object> FiftyObjects() {
    std::vector<Object> objects;
    for (int i = 0; i < 50; ++i) {
        Object o;
        o.id = i + 1;
        o.kind = Kind(i % 3);
        o.sizes = o.kind == Kind::kText ? TextSizes(10) : o.kind == Kind::kBarcode ? BarcodeSizes(20) : PictureSizes(CSize(500, 400));
        const Look look = o.sizes.look(o.sizes.current);
        o.box = CRect(CPoint(100 + (i % 5) * 780, 100 + (i / 5) * 580), look.box);
        o.ink = look.ink + o.box.TopLeft();
        objects.push_back(o);
    }
    return objects;
}

void AdjustOfFiftyObjects(benchmark::State& state) {
    const std::vector<Object> objects = FiftyObjects();
    const CRect smaller(50, 50, 1950, 2950);
    for (auto _ : state) benchmark::DoNotOptimize(Layout(objects, smaller));
}
BENCHMARK(AdjustOfFiftyObjects)->Unit(benchmark::kMillisecond);

void FreeRoomAmongFiftyObjects(benchmark::State& state) {
    const std::vector<Object> objects = FiftyObjects();
    const CRect area(50, 50, 3950, 5950);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FreeRoomAbout(CPoint(2000, 3000), area, objects));
        benchmark::DoNotOptimize(LargestFreeRoom(area, objects));
    }
}
BENCHMARK(FreeRoomAmongFiftyObjects)->Unit(benchmark::kMillisecond);

void NewObjectAmongFiftyObjects(benchmark::State& state) {
    const std::vector<Object> objects = FiftyObjects();
    const CRect area(50, 50, 3950, 5950);
    for (auto _ : state) benchmark::DoNotOptimize(PlaceNew(TextSizes(24), std::nullopt, area, objects));
}
BENCHMARK(NewObjectAmongFiftyObjects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
