#include "jobgate/vserver_interface.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <utility>
#include <vector>

#include "app/cwnd.h"
#include "app/messages.h"
#include "hostlayer/printer_link.h"

namespace {

std::atomic<VServerInterface*> current{nullptr};

// A host job is reported with the status check (the dialog says the host's
// communication succeeded once it has run a while) and its data arriving
// as one step of activity.
constexpr int kHostJobStartsWithStatus = 3;
constexpr int kHostJobWithStatusEnds = 4;
constexpr int kHostActivity = 5;
constexpr int kHostJobIncomplete = 6;

std::string Utf8(const CString& text) { return app::ToUtf8(text.Str()); }

}  // namespace

VServerInterface::VServerInterface(int platform) {
    Record("VServerInterface " + std::to_string(platform));
    current.store(this);
}

VServerInterface::~VServerInterface() {
    FollowPrinter(nullptr);
    VServerInterface* self = this;
    current.compare_exchange_strong(self, nullptr);
}

VServerInterface* VServerInterface::Current() { return current.load(); }

void VServerInterface::Record(std::string call) {
    std::lock_guard hold(lock_);
    calls_.push_back(std::move(call));
}

std::vector<std::string> VServerInterface::Calls() const {
    std::lock_guard hold(lock_);
    return calls_;
}

int VServerInterface::ConnectionKind() const {
    std::lock_guard hold(lock_);
    return kind_;
}

void VServerInterface::SetVersionString(const CString& version) { Record("SetVersionString " + Utf8(version)); }

BOOL VServerInterface::StartServer(int kind, const CString& port, int baud, const CString& extra, CWnd* window,
                                   UINT message, void*) {
    Record("StartServer " + std::to_string(kind) + " " + Utf8(port) + " " + std::to_string(baud) +
           (extra.IsEmpty() ? "" : " " + Utf8(extra)));
    std::lock_guard hold(lock_);
    window_ = window ? window->GetSafeHwnd() : nullptr;
    message_ = message;
    kind_ = kind;
    running_ = true;
    suspended_ = false;
    return TRUE;
}

void VServerInterface::StopServer() {
    Record("StopServer");
    std::lock_guard hold(lock_);
    running_ = false;
}

void VServerInterface::SuspendServer() {
    Record("SuspendServer");
    std::lock_guard hold(lock_);
    suspended_ = true;
}

void VServerInterface::ResumeServer() {
    Record("ResumeServer");
    std::lock_guard hold(lock_);
    suspended_ = false;
}

void VServerInterface::HaveFirmwareError(bool error, int event) {
    Record(std::string("HaveFirmwareError ") + (error ? "1 " : "0 ") + std::to_string(event));
}

void VServerInterface::CancelPeripheralPrinting(bool cancel) {
    Record(std::string("CancelPeripheralPrinting ") + (cancel ? "1" : "0"));
}

BOOL VServerInterface::PostCode(int code, LPARAM lParam) {
    HWND window;
    UINT message;
    {
        std::lock_guard hold(lock_);
        if (!running_ || suspended_ || !window_) return FALSE;
        window = window_;
        message = message_;
    }
    return ::PostMessage(window, message, static_cast<WPARAM>(code & 0xFF), lParam);
}

void VServerInterface::FollowPrinter(std::shared_ptr<hostlayer::PrinterLink> link) {
    std::unique_ptr<HostJobPoster> old;
    {
        std::lock_guard hold(lock_);
        old = std::move(followed_);
    }
    // The old listener goes first: the link may be the same.
    old.reset();
    if (!link) return;
    auto poster = std::make_unique<HostJobPoster>(std::move(link), [this](int code, LPARAM lParam) { PostCode(code, lParam); });
    std::lock_guard hold(lock_);
    followed_ = std::move(poster);
}

HostJobPoster::HostJobPoster(std::shared_ptr<hostlayer::PrinterLink> link, Post post) : link_(std::move(link)) {
    // Hosts' jobs overlap (one host sends while the engine prints another's
    // job): the screen shows one host job from the first start to the last
    // end, naming the way the oldest job still running came. The engine
    // takes the jobs in the order they start and prints each as its data
    // arrives, so that is the job it prints, or the one it waits on.
    link_->SetJobListener([post = std::move(post), running = std::deque<hostlayer::JobSource>()](
                              hostlayer::JobEvent event, hostlayer::JobSource source) mutable {
        if (source == hostlayer::JobSource::kPrinter) return;
        const auto way = [](hostlayer::JobSource job) { return job == hostlayer::JobSource::kNetworkHost ? 1 : 0; };
        switch (event) {
        case hostlayer::JobEvent::kStarted:
            running.push_back(source);
            post(kHostJobStartsWithStatus, way(running.front()));
            post(kHostActivity, 0);
            return;
        case hostlayer::JobEvent::kPage:
            post(kHostActivity, 0);
            return;
        case hostlayer::JobEvent::kIncomplete:
            post(kHostJobIncomplete, way(source));
            return;
        case hostlayer::JobEvent::kEnded:
            break;
        }
        const int shown = running.empty() ? -1 : way(running.front());
        if (const auto ended = std::find(running.begin(), running.end(), source); ended != running.end())
            running.erase(ended);
        if (running.empty()) post(kHostJobWithStatusEnds, 0);
        else if (way(running.front()) != shown) post(kHostJobStartsWithStatus, way(running.front()));
    });
}

HostJobPoster::~HostJobPoster() { link_->SetJobListener(nullptr); }
