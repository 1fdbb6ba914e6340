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
    // Gives the program folder's "Applications" each label type shipped
    // beside the programs that it lacks (as a link), so a printer's first
    // start finds them.
    static bool InstallShippedLabelTypes();
    // The same for the rest of the program folder's shipped data: the
    // "Graphics" folder with its categories, shapes and sign headers.
    static bool InstallShippedProgramData();
    // The program's one handle of its language library "<prefix>Layoutdesk.dll":
    // loaded at start, loaded again by the main dialog on a language change,
    // freed when the main dialog has closed. A second handle would keep the
    // old language's texts in the resource search after a change.
    static HINSTANCE& LanguageLibrary();

private:
    std::unique_ptr<CWaitCursor> wait_;
};
