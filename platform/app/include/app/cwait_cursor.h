#pragma once
// The wait cursor: an hourglass shown from the first BeginWaitCursor until
// the matching EndWaitCursor; calls nest. A screen that has a pointer shows
// it; the depth is also readable, for tests.
#include "app/ccmd_target.h"

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Shows the hourglass again after something (a message box) replaced it.
    void Restore();
};

namespace app {
// How many wait cursors are open; the hourglass shows while above 0.
int WaitCursorDepth();
}  // namespace app
