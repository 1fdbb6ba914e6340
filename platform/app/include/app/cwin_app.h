#pragma once
// The application and its threads: CWinApp runs InitInstance (a program's
// modal main dialog usually lives and ends there), parses the command line
// through CCommandLineInfo, and owns the main window pointer; worker threads
// run a procedure and post their results to windows.
#include <string>
#include <vector>

#include "app/cwnd.h"

class CCommandLineInfo {
public:
    virtual ~CCommandLineInfo() = default;
    // One token of the command line: a flag ("/x" or "-x", given without its
    // lead character) or a parameter; `last` for the last token.
    virtual void ParseParam(LPCTSTR param, BOOL flag, BOOL last);
};

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() = default;

    CWnd* m_pMainWnd = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;

    virtual BOOL InitInstance();
    // Pumps messages until WM_QUIT; returns ExitInstance's code.
    virtual int Run();
    virtual int ExitInstance();
    // Offers the message to the windows from its target up to the top-level
    // window; TRUE when one of them took it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL PumpMessage();
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

    int exitCode_ = 0;
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    HINSTANCE m_hInstance = nullptr;

    // Has no visible effect: settings live in the registry stand-in anyway.
    void SetRegistryKey(LPCTSTR company);
    void ParseCommandLine(CCommandLineInfo& info);
    // The icon of that resource id, found as a picture through the module
    // chain; null when no module has it.
    HICON LoadIcon(UINT id) const;

private:
    std::u16string appName_;
};

CWinApp* AfxGetApp();

namespace app {
// An icon is its picture's resource id: the handle carries the id, so a
// screen shows the picture the module chain finds for it.
HICON IconHandle(UINT id);
UINT IconResourceId(HICON icon);
}  // namespace app
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();

using AFX_THREADPROC = UINT (*)(void* param);
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
// Runs `proc(param)` on a new thread; the returned object deletes itself
// when the thread ends.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, void* param, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD flags = 0, void* security = nullptr);

// Runs the application object: InitInstance, then Run when it returns
// TRUE, else ExitInstance. The arguments become the command line.
int AfxWinMain(int argc, char** argv);

namespace app {
// Handles a message taken from the queue, as every message loop does:
// offered to the thread's PreTranslateMessage chain, else translated and
// dispatched. The person's input (pointer and key messages) and timers are
// handled between the thread's action watchers' ActionBegins and ActionEnds.
void ProcessMessage(MSG& msg);

// Told when the handling of each piece of the person's input, and of each
// timer, on the thread that made it begins and ends, while it lives: the
// label editor marks the actions on the label by it, the person's and
// those the program takes on its own later.
class ActionWatcher {
public:
    ActionWatcher();
    virtual ~ActionWatcher();
    ActionWatcher(const ActionWatcher&) = delete;
    ActionWatcher& operator=(const ActionWatcher&) = delete;

    virtual void ActionBegins(const MSG& msg) = 0;
    virtual void ActionEnds() = 0;
};
// The command line's tokens after the program name (UTF-16).
const std::vector<std::u16string>& CommandLineTokens();
void SetCommandLine(int argc, char** argv);
}  // namespace app
