// The module buffer of the linear work area, written in runs and elements,
// against a plain list of modules built one at a time: every bit, the
// count, what happens at the end of the buffer, and the runs read back.
#include <gtest/gtest.h>

#include <mutex>
#include <random>
#include <vector>

#include "barcodes/library_lock.h"
#include "barcodes/linear_work_area.h"

namespace barcodes {
namespace {

// Module by module, as the buffer should hold them; past the end nothing.
struct Model {
    std::vector<bool> modules;
    bool overflow = false;
    void Put(bool bar) {
        if (int(modules.size()) >= LinearWorkArea::kBits) {
            overflow = true;
            return;
        }
        modules.push_back(bar);
    }
};

void ExpectSame(const LinearWorkArea& area, const Model& model) {
    ASSERT_EQ(area.moduleCount, int(model.modules.size()));
    EXPECT_EQ(area.overflow, model.overflow);
    EXPECT_EQ(area.writeByte * 8 + area.writeBit, area.moduleCount);
    for (int i = 0; i < LinearWorkArea::kBits; ++i) {
        const bool expected = i < int(model.modules.size()) && model.modules[std::size_t(i)];
        if (area.ModuleAt(i) != expected) {
            ADD_FAILURE() << "module " << i;
            return;
        }
    }
    // The run from every module, as long as the model's.
    for (int i = 0; i < area.moduleCount; ++i) {
        int run = 1;
        const bool bar = model.modules[std::size_t(i)];
        while (i + run < area.moduleCount && model.modules[std::size_t(i + run)] == bar) ++run;
        if (area.RunFrom(i) != run) {
            ADD_FAILURE() << "run from " << i << ": " << area.RunFrom(i) << ", expected " << run;
            return;
        }
    }
}

TEST(LinearWorkArea, ModulesAndElementsLandBitForBitUpToTheEndOfTheBuffer) {
    std::lock_guard guard(LibraryLock());
    LinearWorkArea& area = WorkArea();
    area.Reset();
    area.narrow = 1;
    area.wide = 3;
    Model model;
    int overflows = 0;
    std::mt19937 random(11);
    // Mixed writes at every bit offset until well past the end.
    for (int step = 0; step < 900; ++step) {
        SCOPED_TRACE(step);
        if (random() % 2 == 0) {
            const int n = int(random() % 18);  // 17 writes nothing
            const unsigned bits = unsigned(random()) & 0xffffu;
            put_modules(bits, n);
            if (n >= 1 && n <= 16)
                for (int i = n - 1; i >= 0; --i) model.Put(((bits >> i) & 1) != 0);
        } else {
            // Element sizes of every symbology and far beyond: long runs
            // of bars and of spaces, empty elements.
            const int sizes[] = {0, 1, 2, 3, 5, 9, 28, 29, 70};
            area.narrow = sizes[random() % 4];
            area.wide = sizes[random() % 9];
            const int n = int(random() % 34);  // 33 writes nothing
            const unsigned bits = unsigned(random());
            put_elements(bits, n);
            if (n <= 32)
                for (int i = 0; i < n; ++i)
                    for (int k = 0; k < (((bits >> (n - 1 - i)) & 1) ? area.wide : area.narrow); ++k)
                        model.Put(i % 2 == 0);
        }
        ExpectSame(area, model);
        if (HasFailure()) return;
        // A full buffer now and then starts again, so that every size is
        // written at every offset.
        if (area.overflow && random() % 4 == 0) {
            ++overflows;
            area.Reset();
            model = Model();
        }
    }
    EXPECT_GT(overflows, 3);
    area.Reset();
}

}  // namespace
}  // namespace barcodes
