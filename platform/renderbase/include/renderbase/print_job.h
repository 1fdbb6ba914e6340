#pragma once
// One print job of the label model: labels composed one at a time and each
// written to the printer as soon as it is made, with the composing
// callbacks told of the progress and asked between labels whether to stop.
//
//   ComposingCallbacks callbacks = ...;          // the print interface's slots
//   PrinterPrintPort port;
//   QpxWriter writer(port, settings);
//   PrintJobReport report = RunPrintJob(10, [&](int i) { return Compose(i); }, writer, callbacks);
//
// Whatever stops the job (a cancel, a printer abort, a lost port, an
// exception while composing) it ends with ESC "D", so the job handler closes
// the job with the labels sent; only a job sent whole is reported printed.
#include <functional>
#include <string>

#include "app/forward.h"
#include "renderbase/mono_raster.h"
#include "renderbase/qpx_writer.h"

class CView;

namespace renderbase {

// The composing callbacks; an empty one is skipped (an empty poll never
// asks to stop).
struct ComposingCallbacks {
    std::function<CDialog*()> start;
    std::function<void(int percent, int label, int labels, CDialog* dialog)> update;
    std::function<int(CDialog* dialog)> composingAbort;
    std::function<int(CDialog* dialog)> firmwareAbort;
    std::function<void(CDialog* dialog)> destroy;
    // Lets the user interface run before, between and after the labels, so
    // a progress popup's Cancel can be pressed.
    std::function<void()> pump;
};

enum class PrintOutcome {
    kPrinted,    // every label sent and the job ended
    kCancelled,  // stopped by a poll; the labels sent form a complete job
    kFailed,     // the port was lost or composing failed
};

struct PrintJobReport {
    PrintOutcome outcome = PrintOutcome::kFailed;
    int labelsSent = 0;
    std::string error;  // what failed, for the log
};

// Composes and writes `labels` labels (compose gets 0..labels-1).
PrintJobReport RunPrintJob(int labels, const std::function<MonoRaster(int label)>& compose, QpxWriter& writer,
                           const ComposingCallbacks& callbacks);

// Lets the screen read the input made meanwhile (the queue's busy hook),
// then dispatches the messages waiting in this thread's queue (a WM_QUIT is
// put back for the loop that owns it).
void PumpWaitingMessages();

}  // namespace renderbase
