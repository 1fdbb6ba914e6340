#pragma once
// The label model's print data: labels as one-bit rasters written in QPX,
// the printer's raster language, and sent to the printer's print port as
// each label is composed.
//
//   PrinterPrintPort port;                       // CEPrinter's print port
//   QpxWriter writer(port, {.cutOption = 0, .rasterWidth = 1200});
//   for (const MonoRaster& label : labels)
//       if (!writer.AddLabel(label)) break;
//   bool sent = writer.End();
//
// A job is never left without its end: End (or the destructor) writes ESC
// "D" and closes the port, whatever happened before, so the job handler
// closes the job with the labels it has.
#include <cstdint>
#include <string>
#include <string_view>

#include "qpx/qpx.h"
#include "renderbase/mono_raster.h"

namespace renderbase {

// Where a job's bytes go.
class PrintPort {
public:
    virtual ~PrintPort() = default;
    // False when the bytes did not reach the printer (the port is lost).
    virtual bool Send(std::string_view bytes) = 0;
    // Ends the job's connection; false when it was already lost.
    virtual bool Close() = 0;
};

// The program's printer (CEPrinter's print port): a job per StartDoc and
// EndDoc, the bytes through SendPrintData. Without a printer object every
// call fails.
class PrinterPrintPort : public PrintPort {
public:
    PrinterPrintPort();
    bool Send(std::string_view bytes) override;
    bool Close() override;

private:
    bool open_ = false;
};

// The third print option, as the printing set-up keeps it: where the
// printer cuts. The job's cut mode says the same in the printer's own
// numbers (qpx.h), which differ.
enum class CutOption : int {
    kBetweenLabels = 0,
    kEndOfJob = 1,
    kNoCut = 2,
};

struct QpxJobSettings {
    // The third print option; a value other than 0, 1 and 2 cuts at the end
    // of the job.
    int cutOption = 0;
    // Bytes of 8 blank dots before every row.
    std::uint8_t leftOffsetBytes = 0;
    // Dots across the print head: dots of a row beyond it (after the left
    // offset) are left out, never wrapped.
    int rasterWidth = 1200;
};

// The commands that open a job: the cut mode, then the left offset.
std::string QpxJobStart(const QpxJobSettings& settings);
// One label: its rows (run-length rows, blank rows gathered into runs of
// blank rows), cut to `dots` dots, then the end of the label.
std::string QpxLabel(const MonoRaster& label, int dots);

class QpxWriter {
public:
    QpxWriter(PrintPort& port, QpxJobSettings settings);
    // Ends the job when End was not called.
    ~QpxWriter();
    QpxWriter(const QpxWriter&) = delete;
    QpxWriter& operator=(const QpxWriter&) = delete;

    // Sends the label (the job's start before the first one). False when
    // the port is lost or the job has ended; nothing more is sent then.
    bool AddLabel(const MonoRaster& label);
    // Sends the job's end and closes the port; true when every byte of the
    // job reached the printer. Later calls do nothing and give the same.
    bool End();

    int LabelsSent() const { return labels_; }
    // Rows along the feed of the labels sent, and the cuts the printer
    // makes in them by the job's cut option: what the job adds to the
    // printer's lifetime counters.
    long RowsSent() const { return rows_; }
    int CutsMade() const;
    // The dots of a row that reach the printer.
    int PrintableDots() const;

private:
    bool Send(const std::string& bytes);

    PrintPort& port_;
    QpxJobSettings settings_;
    bool started_ = false;
    bool lost_ = false;
    bool ended_ = false;
    bool endResult_ = false;
    int labels_ = 0;
    long rows_ = 0;
};

}  // namespace renderbase
