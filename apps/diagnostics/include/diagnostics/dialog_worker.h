#pragma once
// A worker thread that fills a dialog's controls. The dialog never goes
// away while its worker runs: StopAndWait asks the worker to stop and waits
// for its end while serving the messages the worker sends to the dialog's
// windows, so the two cannot wait on each other.
//
//   worker_.Start([this](const std::atomic<bool>& stop) { while (!stop) ...; });
//   ...
//   worker_.StopAndWait();   // in Close, and again in the destructor
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace diagnostics {

class DialogWorker {
public:
    using Body = std::function<void(const std::atomic<bool>& stop)>;

    DialogWorker() = default;
    DialogWorker(const DialogWorker&) = delete;
    DialogWorker& operator=(const DialogWorker&) = delete;
    ~DialogWorker() { StopAndWait(); }

    // Runs `body` on a framework worker thread at normal priority.
    void Start(Body body);
    void StopAndWait();
    bool Running() const;

private:
    struct State {
        std::mutex mutex;
        std::condition_variable ended;
        bool running = false;
        std::atomic<bool> stop{false};
        Body body;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace diagnostics
