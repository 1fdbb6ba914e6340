#pragma once
// The printer link of tests: values, events, failures and job ends as the
// test says, every order recorded, raster pages kept as lines and written as
// PNG pictures.
#include <filesystem>
#include <mutex>

#include "hostlayer/printer_link.h"

namespace hostlayer {

class ScriptedPrinterLink : public PrinterLink {
public:
    explicit ScriptedPrinterLink(std::filesystem::path stateFile = PrinterStatePath());

    // What the test does.
    // Changes the printer's values (in the state file). The jobs the state
    // counts as active are a host's (the link's own jobs are not counted
    // there): their start and end go to the job listener.
    void SetValues(const std::function<void(PrinterState&)>& change);
    // Sends an event through the sink now, on the calling thread.
    void PostEvent(int event);
    // The next `count` calls fail (they answer like a link that is down).
    void FailNextCalls(int count);
    // Every call fails while the link is down.
    void SetDown(bool down);
    // JobDone answers true from the `polls`-th poll of each job on; a
    // negative number: never.
    void FinishAfterPolls(int polls);
    // While set, the printer stores every job as cut off (JobCutShort).
    void CutJobsShort(bool cut);
    // Runs at the start of every call with the call's name, outside the
    // link's lock: a test may hold a call there to see what waits on it.
    void SetCallGate(std::function<void(const std::string& call)> gate);
    // Each finished raster page goes as "<n>.png" (n from 0) into the folder.
    void CapturePagesTo(std::filesystem::path folder);

    // What the test reads.
    // Orders as "Name arguments" (or "Name" alone), oldest first.
    std::vector<std::string> Commands() const;
    // The raster lines of every page sent, by page.
    std::vector<std::vector<std::vector<std::uint8_t>>> Pages() const;
    std::string PrintData() const;
    int JobsBegun() const;
    int JobsCancelled() const;

    // PrinterLink. Start reports the fault the printer has (the state's
    // error number), as the engine reports one that arises; SetJobListener
    // tells the new listener of the host jobs the state counts.
    void Start(PrinterEventSink sink) override;
    void Stop() override;
    void SetJobListener(JobListener listener) override;
    std::optional<PrinterState> State() override;
    bool Command(const std::string& name, const std::string& arguments,
                 const std::function<void(PrinterState&)>& change = {}) override;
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
    // Counts the call; false when it is to fail.
    bool Enter(const std::string& call);

    const std::filesystem::path stateFile_;
    mutable std::mutex lock_;
    std::mutex sinkLock_;
    PrinterEventSink sink_;       // under sinkLock_
    JobListener jobListener_;     // under sinkLock_
    std::function<void(const std::string&)> gate_;
    int failures_ = 0;
    bool down_ = false;
    int pollsToFinish_ = 1;
    int polls_ = 0;
    bool cutShort_ = false;
    std::vector<std::string> commands_;
    std::vector<std::vector<std::vector<std::uint8_t>>> pages_;
    std::vector<std::vector<std::uint8_t>> page_;
    std::string printData_;
    int jobsBegun_ = 0;
    int jobsCancelled_ = 0;
    bool dataRefused_ = false;  // print data of a cancelled job, until the next BeginJob
    std::filesystem::path captureFolder_;
};

}  // namespace hostlayer
