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
    ~CLayoutdeskApp() override;
    BOOL InitInstance() override;
    // Gives the program folder's "Applications" each label type shipped
    // beside the programs that it lacks (as a link), so a printer's first
    // start finds them.
    static bool InstallShippedLabelTypes();
    // The same for the rest of the program folder's shipped data: the
    // "Graphics" folder with its categories, shapes and sign headers.
    static bool InstallShippedProgramData();
    // Loads the language library "<prefix>Layoutdesk.dll" in place of the
    // one loaded before: at start, and through the main dialog on a
    // language change. The program keeps one handle of it, since a second
    // would keep the old language's texts in the resource search after a
    // change.
    void LoadLanguageLibrary(const CString& prefix);
    // The running program's application object, null in a program that
    // shows the main dialog without it.
    static CLayoutdeskApp* Running();

private:
    void FreeLanguageLibrary();

    std::unique_ptr<CWaitCursor> wait_;
    HINSTANCE languageLibrary_ = nullptr;  // freed when the main dialog has closed
};
