#include "renderbase/print_job.h"

#include <exception>

#include "app/cwin_app.h"
#include "app/message_queue.h"
#include "app/messages.h"

namespace renderbase {

namespace {

constexpr int kLabelStarted = 0;
constexpr int kLabelSent = 100;

bool Asks(const std::function<int(CDialog*)>& poll, CDialog* dialog) { return poll && poll(dialog) != 0; }

}  // namespace

void PumpWaitingMessages() {
    app::ThisThreadQueue().PollWhileBusy();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        app::ProcessMessage(msg);
    }
}

PrintJobReport RunPrintJob(int labels, const std::function<MonoRaster(int label)>& compose, QpxWriter& writer,
                           const ComposingCallbacks& callbacks) {
    CDialog* dialog = callbacks.start ? callbacks.start() : nullptr;
    const auto stopRequested = [&] {
        if (callbacks.pump) callbacks.pump();
        return Asks(callbacks.composingAbort, dialog) || Asks(callbacks.firmwareAbort, dialog);
    };
    PrintJobReport report;
    report.outcome = PrintOutcome::kPrinted;
    // The progress names the first label before the screen is first let
    // run, every later one as its composing starts.
    if (callbacks.update && labels > 0) callbacks.update(kLabelStarted, 1, labels, dialog);
    try {
        for (int label = 0; label < labels; ++label) {
            if (stopRequested()) {
                report.outcome = PrintOutcome::kCancelled;
                break;
            }
            if (callbacks.update && label > 0) callbacks.update(kLabelStarted, label + 1, labels, dialog);
            const MonoRaster raster = compose(label);
            if (!writer.AddLabel(raster)) {
                // A port that a cancel dropped is that cancel, not a failure.
                report.outcome = stopRequested() ? PrintOutcome::kCancelled : PrintOutcome::kFailed;
                if (report.outcome == PrintOutcome::kFailed) report.error = "the printer's print port was lost";
                break;
            }
            if (callbacks.update) callbacks.update(kLabelSent, label + 1, labels, dialog);
        }
        // A cancel made while the last label was composed still stops the
        // job: input is never left to act once the job is over.
        if (report.outcome == PrintOutcome::kPrinted && stopRequested()) report.outcome = PrintOutcome::kCancelled;
    } catch (const std::exception& e) {
        report.outcome = PrintOutcome::kFailed;
        report.error = std::string("composing failed: ") + e.what();
    } catch (...) {
        report.outcome = PrintOutcome::kFailed;
        report.error = "composing failed";
    }
    const bool ended = writer.End();
    if (report.outcome == PrintOutcome::kPrinted && !ended) {
        report.outcome = stopRequested() ? PrintOutcome::kCancelled : PrintOutcome::kFailed;
        if (report.outcome == PrintOutcome::kFailed) report.error = "the end of the job did not reach the printer";
    }
    report.labelsSent = writer.LabelsSent();
    if (callbacks.destroy) callbacks.destroy(dialog);
    return report;
}

}  // namespace renderbase
