// The application object, threads and the program's start.
#include "app/cwin_app.h"

#include "app/module_entry.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

#include "app/clock.h"
#include "app/device_announcer.h"
#include "app/message_queue.h"
#include "app/module_chain.h"

namespace {

// Set by the CWinApp constructor and cleared by its destructor. It is atomic because other threads
// read it too.
std::atomic<CWinApp*> g_app{nullptr};
// The calling thread's own object, null on threads started without AfxBeginThread or a CWinApp.
thread_local CWinThread* t_thread = nullptr;

// Guards the tokens and the joined text, which are rebuilt together.
std::mutex g_commandLineMutex;
std::vector<std::u16string> g_tokens;
std::u16string g_commandLine;

std::u16string Utf16(const char* utf8) { return std::u16string(CString(utf8).View()); }

}  // namespace

namespace app {
namespace {

// Offers a message to the thread's PreTranslateMessage chain before it is
// dispatched; true when something took it. Only through ProcessMessage, so
// that no loop skips the action watchers.
bool PreTranslate(MSG* msg) {
    // A thread object decides alone; the walk below, from the window up through its parents,
    // serves only threads without one.
    if (CWinThread* thread = AfxGetThread()) return thread->PreTranslateMessage(msg);
    for (HWND h = msg->hwnd; h; h = ::GetParent(h))
        if (CWnd* wnd = CWnd::FromHandlePermanent(h); wnd && wnd->PreTranslateMessage(msg)) return true;
    return false;
}

// One list for each thread, in order of creation, so no lock is needed and a watcher hears only
// its own thread's actions.
thread_local std::vector<ActionWatcher*> t_actionWatchers;

// The person's input, and a timer: what the program does on its own later.
bool IsAction(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           message == WM_TIMER;
}

}  // namespace

// Must be destroyed on the thread that created it, since the destructor searches the calling
// thread's list.
ActionWatcher::ActionWatcher() { t_actionWatchers.push_back(this); }

ActionWatcher::~ActionWatcher() { std::erase(t_actionWatchers, this); }

void ProcessMessage(MSG& msg) {
    // A watcher that goes while the action is handled hears no end.
    const std::vector<ActionWatcher*> watchers =
        IsAction(msg.message) ? t_actionWatchers : std::vector<ActionWatcher*>{};
    // Runs over a copy, as watchers may be added or removed while the message is handled. One
    // added meanwhile is not in the copy and hears no end for this action.
    for (ActionWatcher* watcher : watchers) watcher->ActionBegins(msg);
    if (!PreTranslate(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    // Ends come in reverse order, so that watchers nest. Each is first looked up in the live list,
    // as it may have been destroyed.
    for (auto it = watchers.rbegin(); it != watchers.rend(); ++it)
        if (std::ranges::find(t_actionWatchers, *it) != t_actionWatchers.end()) (*it)->ActionEnds();
}

CCmdTarget* ApplicationTarget() { return g_app.load(); }

const std::vector<std::u16string>& CommandLineTokens() {
    std::lock_guard guard(g_commandLineMutex);
    return g_tokens;
}

// Skips argv[0]. The joined line has single spaces and no quotes: the arguments "/a" and "b c"
// give "/a b c", and only the tokens keep the boundary.
void SetCommandLine(int argc, char** argv) {
    std::lock_guard guard(g_commandLineMutex);
    g_tokens.clear();
    g_commandLine.clear();
    for (int i = 1; i < argc; ++i) {
        g_tokens.push_back(Utf16(argv[i]));
        if (!g_commandLine.empty()) g_commandLine += u' ';
        g_commandLine += g_tokens.back();
    }
    // Done last, because appending may move the buffer. The pointer leads into g_commandLine and
    // holds until the next call.
    if (CWinApp* application = g_app.load()) application->m_lpCmdLine = g_commandLine.data();
}

}  // namespace app

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

void CCommandLineInfo::ParseParam(LPCTSTR, BOOL, BOOL) {}

// FALSE makes AfxWinMain go straight to ExitInstance without running the message loop.
BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::Run() {
    while (PumpMessage()) {
    }
    return ExitInstance();
}

int CWinThread::ExitInstance() { return exitCode_; }

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
    for (HWND h = msg->hwnd; h; h = ::GetParent(h))
        if (CWnd* wnd = CWnd::FromHandlePermanent(h); wnd && wnd->PreTranslateMessage(msg)) return TRUE;
    return FALSE;
}

BOOL CWinThread::PumpMessage() {
    MSG msg;
    if (!::GetMessage(&msg, nullptr, 0, 0)) {
        // GetMessage gives 0 for WM_QUIT, whose wParam is the exit code; ExitInstance returns it
        // from here.
        exitCode_ = int(msg.wParam);
        return FALSE;
    }
    app::ProcessMessage(msg);
    return TRUE;
}

// The object registers itself, so it must exist before AfxWinMain looks for it. m_pszAppName
// points into the object's own copy of the name.
CWinApp::CWinApp(LPCTSTR appName) : appName_(appName ? appName : u"") {
    m_pszAppName = appName_.c_str();
    m_nThreadID = GetCurrentThreadId();
    g_app = this;
    t_thread = this;
}

CWinApp::~CWinApp() {
    // Clears g_app only if it still names this object, so a later application stays registered.
    // The copy is needed because a failed exchange overwrites its expected value.
    CWinApp* self = this;
    g_app.compare_exchange_strong(self, nullptr);
    if (t_thread == this) t_thread = nullptr;
}

void CWinApp::SetRegistryKey(LPCTSTR) {}

namespace app {
// The handle is the id plus one, so id 0 does not look like null: 5 becomes 6 and IconResourceId
// gives 5 back. It is a number in pointer form and must not be dereferenced.
HICON IconHandle(UINT id) { return reinterpret_cast<HICON>(std::uintptr_t(id) + 1); }
UINT IconResourceId(HICON icon) { return icon ? UINT(reinterpret_cast<std::uintptr_t>(icon) - 1) : 0; }
}  // namespace app

HICON CWinApp::LoadIcon(UINT id) const { return app::Modules().FindImage(id) ? app::IconHandle(id) : nullptr; }

// Takes one leading '/' or '-' off and reports it as a flag, so "--x" arrives as "-x". The last
// argument tells ParseParam that no more tokens follow.
void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    const auto tokens = app::CommandLineTokens();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const auto& token = tokens[i];
        const bool flag = !token.empty() && (token[0] == u'/' || token[0] == u'-');
        const std::u16string param = flag ? token.substr(1) : token;
        info.ParseParam(param.c_str(), flag, i + 1 == tokens.size());
    }
}

CWinApp* AfxGetApp() { return g_app.load(); }
CWinThread* AfxGetThread() { return t_thread ? t_thread : nullptr; }
CWnd* AfxGetMainWnd() {
    CWinThread* thread = AfxGetThread();
    // A thread without its own object falls back on the application's main window.
    if (!thread) thread = AfxGetApp();
    return thread ? thread->GetMainWnd() : nullptr;
}

// Runs proc on a detached thread; the priority, stack size, creation flags and security arguments
// are ignored. With m_bAutoDelete set the object is deleted when proc returns, so a caller who
// wants to read it later must turn the flag off.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, void* param, int, UINT, DWORD, void*) {
    if (!proc) return nullptr;
    auto* thread = new CWinThread;
    auto clock = app::CurrentClock();
    // Busy from now, so nobody sees the workers settled before it runs.
    clock->WorkerStarted();
    std::atomic<DWORD> id{0};
    std::thread([thread, proc, param, clock, &id] {
        app::SetCountedWorker(true);
        t_thread = thread;
        thread->m_nThreadID = GetCurrentThreadId();
        id = thread->m_nThreadID;
        id.notify_one();
        const UINT code = proc(param);
        thread->exitCode_ = int(code);
        t_thread = nullptr;
        if (thread->m_bAutoDelete) delete thread;
        // Comes last, so the worker counts as busy until its object has been dealt with. It
        // reports to the same clock that counted its start.
        clock->WorkerEnded();
    }).detach();
    id.wait(0);
    return thread;
}

int AfxWinMain(int argc, char** argv) {
    app::SetCommandLine(argc, argv);
    app::InstallResources();
    app::InstallDeviceFiles();
    CWinApp* application = AfxGetApp();
    if (!application) return 1;
    t_thread = application;
    application->m_nThreadID = GetCurrentThreadId();
    // As with libraries loaded with the program: one whose entry fails
    // keeps the program from starting.
    if (!app::AttachModules()) {
        app::DetachModules();
        return 1;
    }
    // The windows hear of USB devices coming and going while the program runs.
    const app::DeviceAnnouncer devices;
    // An InitInstance that returns FALSE skips the message loop, but ExitInstance still supplies
    // the exit code.
    const int code = application->InitInstance() ? application->Run() : application->ExitInstance();
    app::DetachModules();
    return code;
}
