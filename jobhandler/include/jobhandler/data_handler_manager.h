#pragma once
// Every connection of the job handler (TCP, USB, opens of its own device and
// the property hub link) goes through the one data handler manager. Each
// connection gets a worker thread, which peeks at the first bytes, asks the
// registered factories where their signature stands, and runs the handler
// of the earliest one against the component's property peer, again and
// again while the last run asks to go on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/korvel_mutex.h"
#include "jobhandler/data_handler.h"

class Logger;
class PeekStream;
class PropertySessionBase;
class ThreadFactory;

class DataHandlerManager {
public:
    static constexpr std::uint32_t kInitialProbeSize = 32;
    static constexpr char kUnknownFormatLine[] = "DataHandlerManager encountered an empty stream or unknown format";

    DataHandlerManager(std::shared_ptr<PropertySessionBase> peer, std::shared_ptr<ThreadFactory> factory,
                       std::shared_ptr<Logger> log, std::uint32_t workerPriority);
    DataHandlerManager(const DataHandlerManager&) = delete;
    DataHandlerManager& operator=(const DataHandlerManager&) = delete;
    // Closes every active connection and waits until every worker is done.
    ~DataHandlerManager();

    // Appends a factory; the probe window grows to twice its header length.
    void RegisterHandler(std::unique_ptr<DataHandlerFactory> factory);

    // Starts a worker for a new connection and returns at once. A non-empty
    // endLine is logged when the connection's worker ends (the hub link's).
    void Submit(std::shared_ptr<PeekStream> stream, std::string endLine = {});

    // Connections whose worker has not finished.
    std::size_t ActiveCount() const;
    std::uint32_t ProbeSize() const;

    // Writes a line to the component's log (when there is one).
    void Log(const std::string& text) const;

private:
    struct Worker;
    struct ActiveStreams;

    static std::uint32_t WorkerProcedure(void* worker);
    void Work(Worker& worker);
    // Finds the handler for the next bytes of the stream and runs it: its
    // result, or 0 when the stream ended or no handler could be made.
    // `served`: a handler ran on the stream before, so its end at this step
    // is the connection's normal end, not an empty stream.
    int OneStep(const std::shared_ptr<PeekStream>& stream, bool served);

    const std::uint32_t workerPriority_;
    std::vector<std::unique_ptr<DataHandlerFactory>> factories_;
    mutable KorvelMutex factoryLock_;
    std::shared_ptr<ActiveStreams> active_;
    std::shared_ptr<PropertySessionBase> peer_;
    std::shared_ptr<ThreadFactory> threadFactory_;
    std::shared_ptr<Logger> log_;
    std::uint32_t probeSize_ = kInitialProbeSize;
    std::uint32_t nextSequence_ = 0;  // taken under the active streams' lock
};
