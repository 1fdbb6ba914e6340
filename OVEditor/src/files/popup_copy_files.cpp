// The folder copy popup and its recursive copy.
#include "oveditor/popup_copy_files.h"

#include <filesystem>

#include "app/cdata_exchange.h"
#include "app/clock.h"
#include "hostlayer/ce_file.h"
#include "ovcontrols/ov_main_wnd.h"
#include "platform/debug_output.h"
#include "platform/device_root.h"
#include "popup_support.h"

// Copies a folder tree on a worker thread while a modal popup shows the current file name and a
// percentage. OnInitDialog starts the worker, which first adds up the size of the source and then
// copies it entry by entry. Progress is sent to the popup as messages, so the controls are changed
// on the popup's own thread. The final message is posted, and its handler joins the worker and
// closes the dialog with the result. The paths and byte counters are static and thus shared by all
// instances, so the paths must be set before the dialog opens and two copies must not overlap.
IMPLEMENT_DYNAMIC(PopupCopyFiles, OVDialog)

BEGIN_MESSAGE_MAP(PopupCopyFiles, OVDialog)
ON_MESSAGE(PopupCopyFiles::kUpdateNameMessage, &PopupCopyFiles::OnUpdateName)
ON_MESSAGE(PopupCopyFiles::kUpdateStatusMessage, &PopupCopyFiles::OnUpdateStatusBar)
ON_MESSAGE(PopupCopyFiles::kCopyDoneMessage, &PopupCopyFiles::OnCopyDone)
END_MESSAGE_MAP()

CString PopupCopyFiles::source_;
CString PopupCopyFiles::destination_;
std::uint64_t PopupCopyFiles::total_ = 0;
std::uint64_t PopupCopyFiles::copied_ = 0;

namespace {

constexpr UINT kCopyingFile = 9326;

// Calls `visit` with each entry of the folder (ending in "\"), "." and
// ".." left out; false when the folder cannot be searched.
template <typename Visit>
bool ForEachEntry(const CString& folder, Visit visit) {
    CCeFileFind finder;
    // Nothing found: an empty folder, or none that can be searched.
    if (!finder.FindFile(folder + u"*.*")) return OVMainWnd::DirExists(folder);
    bool more = true;
    while (more) {
        // FindNextFileW makes the next entry current and tells whether another one follows. It
        // therefore runs before the name is read, and the entry is still visited when it returns
        // FALSE.
        more = finder.FindNextFileW() != FALSE;
        const CString name = finder.GetFileName();
        if (name == u"." || name == u"..") continue;
        visit(name, finder.IsDirectory() != FALSE);
    }
    return true;
}

// A size that cannot be read counts as 0. Sizes feed only the percentage, so this does not stop
// the copy.
std::uint64_t FileSize(const CString& devicePath) {
    std::error_code error;
    const auto size = std::filesystem::file_size(platform::ResolveDevicePath(app::ToUtf8(devicePath.Str())), error);
    return error ? 0 : size;
}

void LogFailure(const char* what, const CString& path) {
    platform::DebugOutput(std::string("folder copy: ") + what + " " + app::ToUtf8(path.Str()) + "\n");
}

}  // namespace

PopupCopyFiles::PopupCopyFiles() : PopupCopyFiles(nullptr) {}

// Starts the shared counters afresh but leaves source_ and destination_ alone, as they may already
// be set.
PopupCopyFiles::PopupCopyFiles(CWnd* parent) : OVDialog(kTemplateId, parent) {
    total_ = 0;
    copied_ = 0;
}

// The worker reports to the popup; it ends before the popup goes.
PopupCopyFiles::~PopupCopyFiles() {
    if (worker_.joinable()) worker_.join();
}

void PopupCopyFiles::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kMessageId, message_);
    DDX_Control(dx, kCaptionId, caption_);
    DDX_Control(dx, kFileNameId, fileName_);
    DDX_Control(dx, kProgressId, progress_);
}

BOOL PopupCopyFiles::OnInitDialog() {
    OVDialog::OnInitDialog();
    message_.Text(titleId_ >= 1 ? popups::LoadedString(UINT(titleId_)) : CString());
    fileName_.Text(CString());
    caption_.Text(popups::LoadedString(kCopyingFile));
    progress_.SetRange(0, 100);
    UpdateWindow();
    // The copy counts as work in progress on the clock, so that a scripted
    // screen waits for it as for any worker of the program.
    auto clock = app::CurrentClock();
    // Counted before the thread exists, so there is no moment at which the copy is pending but the
    // clock knows of no work.
    clock->WorkerStarted();
    worker_ = std::thread([this, clock] {
        app::SetCountedWorker(true);
        CopyThread(this);
        clock->WorkerEnded();
    });
    return TRUE;
}

UINT PopupCopyFiles::CopyThread(void* popup) {
    static_cast<PopupCopyFiles*>(popup)->DoCopy();
    return 0;
}

void PopupCopyFiles::DoCopy() {
    // The separator is added here, so both paths are expected without one at the end. The
    // destination folder itself should exist already, since CopyDir makes only the folders below
    // it.
    total_ = FindDirectorySize(source_ + u"\\");
    copied_ = 0;
    const bool complete = CopyDir(source_ + u"\\", destination_ + u"\\", this);
    // Posted, not sent: OnCopyDone joins this thread, and a worker waiting for that handler to
    // return would never end.
    PostMessage(kCopyDoneMessage, complete ? 1 : 0, 0);
}

// Walks the tree as CopyDir does, so the total and the copied bytes count the same files. A folder
// that cannot be searched adds 0.
std::uint64_t PopupCopyFiles::FindDirectorySize(const CString& folder) {
    std::uint64_t size = 0;
    ForEachEntry(folder, [&](const CString& name, bool isFolder) {
        size += isFolder ? FindDirectorySize(folder + name + u"\\") : FileSize(folder + name);
    });
    return size;
}

// A failure is logged and remembered while the remaining entries are still tried. The result is
// true only when the whole tree was searched and copied.
bool PopupCopyFiles::CopyDir(const CString& source, const CString& destination, PopupCopyFiles* popup) {
    bool complete = true;
    const bool searched = ForEachEntry(source, [&](const CString& name, bool isFolder) {
        const CString from = source + name;
        const CString to = destination + name;
        if (isFolder) {
            if (!OVMainWnd::DirExists(to) && !CEFile::CreateDirectoryW(to)) {
                LogFailure("cannot create", to);
                complete = false;
            }
            // The recursive call stands before `complete`; the other way round, an earlier failure
            // would skip this whole subfolder.
            complete = CopyDir(from + u"\\", to + u"\\", popup) && complete;
            return;
        }
        // SendMessage returns only after the handler has run, so the pointer to the local name
        // stays valid while it is used.
        if (popup) popup->SendMessage(kUpdateNameMessage, reinterpret_cast<WPARAM>(&name), 0);
        // An existing file is removed first, so that its read-only mark does not stand in the way
        // of the copy.
        if (OVMainWnd::FileExists(to)) CCeFileFind::DeleteFileEvenIfReadOnly(to);
        if (!CEFile::CopyFileW(from, to, false)) {
            LogFailure("cannot copy", from);
            complete = false;
        }
        // Counted even when the copy failed, so the bar still moves on to its end.
        copied_ += FileSize(from);
        if (popup) {
            // With 1000 of 4000 bytes done this gives 25. An empty total gives 0 instead of a
            // division by zero.
            const int percent = total_ ? int(float(copied_) / float(total_) * 100.0f) : 0;
            popup->SendMessage(kUpdateStatusMessage, WPARAM(percent), 0);
        }
    });
    if (!searched) LogFailure("cannot search", source);
    return searched && complete;
}

LRESULT PopupCopyFiles::OnUpdateName(WPARAM name, LPARAM) {
    if (name) fileName_.Text(*reinterpret_cast<const CString*>(name));
    UpdateWindow();
    return 0;
}

LRESULT PopupCopyFiles::OnUpdateStatusBar(WPARAM percent, LPARAM) {
    progress_.SetPos(int(percent));
    UpdateWindow();
    return 0;
}

LRESULT PopupCopyFiles::OnCopyDone(WPARAM complete, LPARAM) {
    // The join also waits for the clock's WorkerEnded call, which the worker makes after posting
    // this message.
    if (worker_.joinable()) worker_.join();
    EndDialog(complete ? IDOK : IDCANCEL);
    return 0;
}
