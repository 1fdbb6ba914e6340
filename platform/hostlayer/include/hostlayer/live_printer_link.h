#pragma once
// The printer link of a running printer: the user interface joins the
// property hub ("PRN0:") as the editor component, follows the print engine's
// supply, fault and job properties, asks the job handler's device for the
// parameter block (ESC "I"), and sends print data to the job handler's
// device "PRN1:" (or its TCP port, as "\printer.ini" says under [Link]
// "PrintPort": "PRN1:" or "tcp:<port>"; over TCP its jobs come in as a
// host's do, and are taken for one).
//
// Its own thread connects to the hub and connects again whenever the hub
// goes; while there is no hub every call answers at once as for no printer.
// Raster lines go out as QPX rows, each page a job of its own: the page's
// rows, then its end and the job's end. A job is done once the engine has
// named the first folder it was handed after the job began for removal; it
// is cut short when the engine has named that folder as cut off, which it
// does before.
// The printer's active jobs are those the engine holds (handed and not yet
// named for removal) and the one this link is sending; each change of those
// the engine holds is told as printer event 2; cancelling with no
// job of this link's own drops the job the engine prints (each drop names
// its job's folder). The printer has a
// print queue (the spooler's), whatever the state file says. A job is a host's
// when its MetaData names a host as its creator (the job handler does so for
// the jobs that come over TCP or USB, naming which), so the jobs of the
// printer's own programs, which write to "PRN1:", are not; a job listener
// hears of a host's job from when its data starts to arrive until the job
// handler has removed it.
#include <atomic>
#include <condition_variable>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "hostlayer/printer_link.h"

class Property;
class PropertySession;

namespace app {
class Clock;
}

namespace hostlayer {

class HostJobWatch;

class LivePrinterLink : public PrinterLink {
public:
    explicit LivePrinterLink(std::filesystem::path stateFile = PrinterStatePath());
    ~LivePrinterLink() override;

    // True while the link is joined to the hub and follows the engine.
    bool Connected() const { return connected_.load(); }
    // True once the first join has told the program its supply (as a supply
    // change): from then on no event comes that the program did not cause
    // or the engine did not change.
    bool SupplyAnnounced() const { return supplyAnnounced_.load(); }

    // The listener is told on the link's thread.
    void SetJobListener(JobListener listener) override;

    void Start(PrinterEventSink sink) override;
    void Stop() override;
    std::optional<PrinterState> State() override;
    bool Command(const std::string& name, const std::string& arguments,
                 const std::function<void(PrinterState&)>& change = {}) override;
    // The print engine counts what it prints.
    bool CountsPrintedUsage() const override { return true; }
    std::optional<std::vector<std::uint8_t>> ParameterBlock() override;
    bool BeginJob() override;
    bool SendRasterLine(const std::vector<std::uint8_t>& line) override;
    bool SendPrintData(std::string_view bytes) override;
    bool EndPage() override;
    bool EndJob() override;
    bool JobDone() override;
    bool JobCutShort() override;
    void CancelJob() override;

private:
    void Run();
    // One hub session, until it ends or the link stops.
    void Follow();
    // Ends the first try to join as work on the clock (once).
    void FirstJoinSettled();
    void OnChange(const std::string& identifier, const std::string& value);
    bool OpenStream();
    bool Write(std::string_view bytes);
    void CloseStream();
    void AskEngineToDrop(const std::string& folder);

    const std::filesystem::path stateFile_;
    std::atomic<bool> connected_{false};
    std::atomic<bool> supplyAnnounced_{false};
    std::atomic<std::uint32_t> pageWidth_{0};
    std::atomic<std::int64_t> errorNumber_{0};

    std::mutex sinkLock_;
    PrinterEventSink sink_;
    JobListener jobListener_;  // under sinkLock_
    std::mutex watchLock_;
    std::unique_ptr<HostJobWatch> hostJobs_;  // while a listener is set

    std::mutex lock_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::shared_ptr<PropertySession> session_;
    std::shared_ptr<void> hub_;  // the hub connection, closed to end a session
    std::map<std::string, std::string> values_;  // followed values by property identifier
    std::vector<std::string> engineJobs_;        // folders the engine holds, in the order handed over
    std::set<std::string> finishedEarly_;        // named for removal before their hand-over was seen
    std::set<std::string> cutOff_;               // folders the engine named as cut off, lately
    std::thread thread_;
    std::shared_ptr<app::Clock> joining_;  // the clock while the first try to join runs

    // The job being sent and printed.
    std::mutex jobLock_;
    int stream_ = -1;
    bool rasterStarted_ = false;
    bool awaitingFolder_ = false;
    std::string jobFolder_;
    bool jobDone_ = false;
    bool cutShort_ = false;
    bool cancelled_ = false;
    bool dataRefused_ = false;  // print data of a cancelled job, until the next BeginJob
};

}  // namespace hostlayer
