#include "jobhandler/data_handler_manager.h"

#include <deque>
#include <exception>

#include "framework/event.h"
#include "framework/logger.h"
#include "framework/thread_factory.h"
#include "jobhandler/console.h"
#include "jobhandler/peek_stream.h"
#include "jobhandler/probe_ranking.h"

// The connections whose worker has not finished. Shared with the workers,
// so that a worker can report its end even while the manager is going.
struct DataHandlerManager::ActiveStreams {
    struct Entry {
        std::uint32_t sequence;
        std::shared_ptr<PeekStream> stream;
    };
    KorvelMutex lock;
    std::deque<Entry> entries;
    std::unique_ptr<Event> changed = MakeAnyEvent(false);

    void Finish(std::uint32_t sequence) {
        {
            KorvelLock hold(lock);
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->sequence == sequence) {
                    entries.erase(it);
                    break;
                }
            }
        }
        changed->Set(1);
    }
};

// The start record of one worker.
struct DataHandlerManager::Worker {
    DataHandlerManager* manager;
    std::shared_ptr<ActiveStreams> active;
    std::shared_ptr<PeekStream> stream;
    std::uint32_t sequence;
    std::string endLine;
    std::unique_ptr<Thread> thread;
    // Set once Submit is done with the thread object, which the worker then
    // hands to the thread factory for destruction. Shared, so that Submit's
    // signal never outlives the event.
    std::shared_ptr<SimpleEvent> started = MakeSharedSimpleEvent(false);
};

DataHandlerManager::DataHandlerManager(std::shared_ptr<PropertySessionBase> peer,
                                       std::shared_ptr<ThreadFactory> factory, std::shared_ptr<Logger> log,
                                       std::uint32_t workerPriority)
    : workerPriority_(workerPriority),
      active_(std::make_shared<ActiveStreams>()),
      peer_(std::move(peer)),
      threadFactory_(std::move(factory)),
      log_(std::move(log)) {}

DataHandlerManager::~DataHandlerManager() {
    {
        KorvelLock hold(active_->lock);
        for (auto& entry : active_->entries) entry.stream->Close();
    }
    auto active = active_;
    active_->changed->WaitUntil([active](std::uint32_t) {
        KorvelLock hold(active->lock);
        return active->entries.empty();
    });
    { KorvelLock hold(factoryLock_); }
    log_.reset();
    threadFactory_.reset();
    peer_.reset();
    factories_.clear();
}

void DataHandlerManager::RegisterHandler(std::unique_ptr<DataHandlerFactory> factory) {
    if (!factory) return;
    KorvelLock hold(factoryLock_);
    const std::uint32_t header = factory->HeaderLength();
    if (header <= 0x7FFFFFFFu && 2 * header > probeSize_) probeSize_ = 2 * header;
    factories_.push_back(std::move(factory));
}

void DataHandlerManager::Submit(std::shared_ptr<PeekStream> stream, std::string endLine) {
    if (!stream) return;
    auto worker = std::make_unique<Worker>();
    worker->manager = this;
    worker->active = active_;
    worker->stream = stream;
    worker->endLine = std::move(endLine);
    {
        KorvelLock hold(active_->lock);
        worker->sequence = nextSequence_++;
        active_->entries.push_back({worker->sequence, std::move(stream)});
    }
    worker->thread = threadFactory_->NewThread(&DataHandlerManager::WorkerProcedure, workerPriority_);
    Thread* thread = worker->thread.get();
    std::shared_ptr<SimpleEvent> started = worker->started;
    thread->StartThread(worker.release());
    started->Signal();
}

std::uint32_t DataHandlerManager::WorkerProcedure(void* argument) {
    std::unique_ptr<Worker> worker(static_cast<Worker*>(argument));
    worker->manager->Work(*worker);
    return 0;
}

void DataHandlerManager::Work(Worker& worker) {
    try {
        for (bool served = false; OneStep(worker.stream, served) != 0; served = true) {
        }
    } catch (const std::exception& error) {
        Log("DataHandlerManager ended connection " + std::to_string(worker.stream->Id()) + " after an error: " +
            error.what());
    } catch (...) {
        Log("DataHandlerManager ended connection " + std::to_string(worker.stream->Id()) + " after an error");
    }
    if (!worker.endLine.empty()) Log(worker.endLine);
    // The manager lives until this worker's entry is gone: hand the thread
    // object over first, then report the end.
    worker.started->WaitSignal();
    threadFactory_->DisposeThread(std::move(worker.thread));
    std::shared_ptr<ActiveStreams> active = worker.active;
    const std::uint32_t sequence = worker.sequence;
    worker.stream.reset();
    active->Finish(sequence);
}

namespace {

// Up to the first 16 bytes of the stream's window, each as " 0x..".
std::string FirstBytesInHex(PeekStream& stream) {
    std::uint8_t bytes[16];
    const std::int32_t n = stream.ReadPeeked(bytes, sizeof bytes);
    std::string text;
    static constexpr char kDigits[] = "0123456789abcdef";
    for (std::int32_t i = 0; i < n; ++i) {
        text += " 0x";
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text.empty() ? " nothing" : text;
}

}  // namespace

int DataHandlerManager::OneStep(const std::shared_ptr<PeekStream>& stream, bool served) {
    // The first bytes of data that no handler knows, for the console.
    std::string passedOver;
    for (;;) {
        std::uint32_t probeSize;
        {
            KorvelLock hold(factoryLock_);
            probeSize = probeSize_;
        }
        if (!stream->Fill(probeSize)) {
            // A connection that ends after its jobs or queries were served
            // (as every query and job of the printer's own programs does)
            // is no empty stream.
            if (!served || !passedOver.empty()) Log(kUnknownFormatLine);
            if (!passedOver.empty())
                SayOnConsole("connection " + std::to_string(stream->Id()) +
                             ": data that is no print job the printer knows was passed over (it began with" +
                             passedOver + "); nothing printed");
            return 0;
        }
        DataHandlerFactory* best = nullptr;
        {
            KorvelLock hold(factoryLock_);
            std::vector<std::uint32_t> offsets;
            offsets.reserve(factories_.size());
            for (auto& factory : factories_) offsets.push_back(factory->Probe(stream));
            const int index = ChooseFactory(offsets);
            if (index >= 0) best = factories_[static_cast<std::size_t>(index)].get();
        }
        // No signature in this window: the next fill slides it by half.
        if (!best) {
            if (passedOver.empty()) passedOver = FirstBytesInHex(*stream);
            continue;
        }
        std::shared_ptr<DataHandler> handler = best->Create(stream);
        if (!handler) return 0;
        struct Handled {
            PeekStream& stream;
            explicit Handled(PeekStream& s) : stream(s) { stream.SetHandled(true); }
            ~Handled() { stream.SetHandled(false); }
        } handled(*stream);
        return handler->Run(peer_);
    }
}

std::size_t DataHandlerManager::ActiveCount() const {
    KorvelLock hold(active_->lock);
    return active_->entries.size();
}

std::uint32_t DataHandlerManager::ProbeSize() const {
    KorvelLock hold(factoryLock_);
    return probeSize_;
}

void DataHandlerManager::Log(const std::string& text) const {
    if (log_) log_->Broadcast(text);
}
