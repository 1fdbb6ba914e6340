#pragma once
// The print server of an editor program. Host print data reaches the print
// side directly here (TCP 9100 and the USB stand-in), so the server does
// not move data: it records every call the editor makes, and posts the
// registered message "OVEditorMainWndThreadMsg" to the editor's window when
// told to, with the code in the low byte of wParam:
//   1/3 a host job starts (3: with a status timer), 2/4 it ends,
//   5 host activity, 6 a host job's data ended before the job did,
//   8 restore the sleep time-out, 9 start the remote link;
// lParam non-zero: the job comes through the add-on module.
// It follows the printer through the printer's link: each job that came
// from a host (not one the editor or another program of the printer sent)
// is posted as 3 (with the status timer; lParam 1 when it came over the
// network, through the network module, 0 over USB) and 5 (its data) when
// the print engine takes it, 5 again for each of its pages that arrives
// whole, 6 when its data ended before the job did, and 4 when it is done.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/cstring.h"
#include "app/win_types.h"

class CWnd;

namespace hostlayer {
class PrinterLink;
}

// Posts the codes of a printer's host jobs for as long as it lives: 3 and 5
// when the print engine takes a host's job, 3 with lParam 1 when the oldest
// job running (the one the engine prints, or waits on) came over the
// network, 0 over USB; 5 for each page that arrives whole, 6 (lParam 1 for
// the network) when a job's data ended before the job did, 4 when the last
// one running is done; when the oldest of several is done, 3 again with the
// way of the oldest left, should it differ. The printer's own jobs post
// nothing. The print server posts through one; so does an editor
// whose printer takes host data itself and so runs no server.
class HostJobPoster {
public:
    using Post = std::function<void(int code, LPARAM lParam)>;
    HostJobPoster(std::shared_ptr<hostlayer::PrinterLink> link, Post post);
    // No code is posted once it has returned.
    ~HostJobPoster();
    HostJobPoster(const HostJobPoster&) = delete;
    HostJobPoster& operator=(const HostJobPoster&) = delete;

private:
    std::shared_ptr<hostlayer::PrinterLink> link_;
};

class VServerInterface {
public:
    // Connection kinds of StartServer.
    enum connection_t { eSerial = 1, eUSB = 2, eHostDataFile = 4 };

    explicit VServerInterface(int platform);
    ~VServerInterface();
    VServerInterface(const VServerInterface&) = delete;
    VServerInterface& operator=(const VServerInterface&) = delete;

    void SetVersionString(const CString& version);
    // Remembers the window and message id the server posts to; TRUE.
    BOOL StartServer(int kind, const CString& port, int baud, const CString& extra, CWnd* window, UINT message,
                     void* reserved);
    void StopServer();
    void SuspendServer();
    void ResumeServer();
    void HaveFirmwareError(bool error, int event);
    void CancelPeripheralPrinting(bool cancel);

    // The stand-in's own side.
    // Posts the code to the window StartServer named; FALSE when the server
    // is not started or suspended, or the post failed.
    BOOL PostCode(int code, LPARAM lParam = 0);
    // Follows the printer's jobs over the link (kept while followed); null:
    // no longer.
    void FollowPrinter(std::shared_ptr<hostlayer::PrinterLink> link);
    // Every call as "Name arguments", oldest first.
    std::vector<std::string> Calls() const;
    int ConnectionKind() const;
    // The server of the program (the latest made and not yet deleted), or null.
    static VServerInterface* Current();

private:
    void Record(std::string call);

    mutable std::mutex lock_;
    std::vector<std::string> calls_;
    HWND window_ = nullptr;
    UINT message_ = 0;
    int kind_ = 0;
    bool running_ = false;
    bool suspended_ = false;
    std::unique_ptr<HostJobPoster> followed_;
};
