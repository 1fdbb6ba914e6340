#pragma once
// CLayoutdeskApp: the label editor program. It shows the hourglass from the
// moment it exists, loads its language texts and runs the main dialog until
// it closes.
#include <memory>

#include "app/cwait_cursor.h"
#include "app/cwin_app.h"

class CLayoutdeskApp : public CWinApp {
public:
    CLayoutdeskApp();
    BOOL InitInstance() override;

private:
    std::unique_ptr<CWaitCursor> wait_;
    HINSTANCE language_ = nullptr;
};
