// The wait cursor's nesting count.
#include "app/cwait_cursor.h"

#include <atomic>

namespace {

std::atomic<int> g_depth{0};

void Enter() { ++g_depth; }

// Never below zero, however many ends come.
void Leave() {
    int depth = g_depth.load();
    while (depth > 0 && !g_depth.compare_exchange_weak(depth, depth - 1)) {
    }
}

}  // namespace

int app::WaitCursorDepth() { return g_depth.load(); }

void CCmdTarget::BeginWaitCursor() { Enter(); }
void CCmdTarget::EndWaitCursor() { Leave(); }
void CCmdTarget::RestoreWaitCursor() {}

CWaitCursor::CWaitCursor() { Enter(); }
CWaitCursor::~CWaitCursor() { Leave(); }
void CWaitCursor::Restore() {}
