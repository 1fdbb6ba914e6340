#pragma once
// How CEPrinter reaches its printer. Two links stand behind it: the live one
// speaks to the print side of this machine (property hub, print engine, job
// handler, spooler), the scripted one does what a test tells it. Both keep
// the printer's values in the one printer state file.
//
// Every call answers at once: a link that is down (or told to fail) says so
// by its result, never by blocking. Events come from the link's own thread
// through the sink given to Start.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostlayer/printer_state.h"

namespace hostlayer {

// Receives printer events: the user interface's event numbers.
using PrinterEventSink = std::function<void(int event)>;
// Where a job came from: one of the printer's programs (this link's or
// another's), or a host over USB or over the network.
enum class JobSource { kPrinter, kUsbHost, kNetworkHost };
// What a listener is told of a job: it was taken up, one more of its pages
// arrived whole, its data ended before the job did (what came whole still
// prints), or the engine is done with it.
enum class JobEvent { kStarted, kPage, kIncomplete, kEnded };
// Told each step of a job, with where the job came from.
using JobListener = std::function<void(JobEvent event, JobSource source)>;

class PrinterLink {
public:
    virtual ~PrinterLink() = default;

    virtual void Start(PrinterEventSink sink) = 0;
    // No event comes after Stop has returned.
    virtual void Stop() = 0;
    // No call comes once a new listener (or null) has been set. A link that
    // cannot see the engine's jobs never calls it.
    virtual void SetJobListener(JobListener) {}

    // The printer's values; nullopt when the link is down or the call failed.
    virtual std::optional<PrinterState> State() = 0;
    // An order for the printer ("SetRTC", "RebootPrinter", "SetPrintSpeed",
    // ...) with its arguments as text, and the change it makes to the
    // printer's values (applied to the state file); false when it did not
    // reach the printer.
    virtual bool Command(const std::string& name, const std::string& arguments,
                         const std::function<void(PrinterState&)>& change = {}) = 0;
    // True when the printer itself counts every row and cut it prints into
    // the lifetime counters, whoever sent the job: what a program printed
    // is then counted already.
    virtual bool CountsPrintedUsage() const { return false; }
    // The printer's 207-byte parameter block; nullopt when there is none.
    virtual std::optional<std::vector<std::uint8_t>> ParameterBlock() = 0;

    // Print data: a job is raster lines (one bit a dot, most significant
    // bit first, a set bit prints) in pages, or print data the label model
    // made; EndPage completes a raster job, EndJob any job.
    virtual bool BeginJob() = 0;
    virtual bool SendRasterLine(const std::vector<std::uint8_t>& line) = 0;
    virtual bool SendPrintData(std::string_view bytes) = 0;
    virtual bool EndPage() = 0;
    virtual bool EndJob() = 0;
    // True once the printer has printed the job that was sent.
    virtual bool JobDone() = 0;
    // True when the job sent last did not reach the printer whole: the
    // printer stored it as cut off before its end came, so at most its
    // pages that came whole printed. Known by the time JobDone is true.
    virtual bool JobCutShort() = 0;
    // Ends the running job early; any thread. Print data sent after it is
    // refused until the next BeginJob, so the rest of a cancelled job never
    // goes out as a job of its own.
    virtual void CancelJob() = 0;
};

}  // namespace hostlayer
