#include "stacked_lines.h"

#include <cstring>

#include "barcodes/linear_work_area.h"

namespace barcodes::stacked {

void ClearLine() {
    LinearWorkArea& area = WorkArea();
    std::memset(area.modules, 0, sizeof area.modules);
    area.moduleCount = 0;
    area.writeByte = 0;
    area.writeBit = 0;
    area.overflow = false;
}

void PutRun(bool bar, int count) {
    while (count > 0) {
        const int n = count > 16 ? 16 : count;
        put_modules(bar ? (1u << n) - 1 : 0u, n);
        count -= n;
    }
}

void PutFullSeparator() { PutRun(true, kLineModules); }

void PutInnerSeparator() {
    PutRun(false, kQuietModules);
    PutRun(true, 70);
    PutRun(false, 1);
}

void PutWidths(const char* widths, bool barFirst) {
    bool bar = barFirst;
    for (const char* w = widths; *w; ++w) {
        PutRun(bar, *w - '0');
        bar = !bar;
    }
}

int PutLine(int line, int rows, void (*putRow)(int row)) {
    if (rows == 0 || line > 2 * rows) return 3;
    if (line == 0) {
        PutFullSeparator();
        return 0;
    }
    if (line % 2 == 1) {
        putRow(line / 2);
        return 0;
    }
    if (line == 2 * rows) {
        PutFullSeparator();
        return -1;
    }
    PutInnerSeparator();
    return 0;
}

}  // namespace barcodes::stacked
