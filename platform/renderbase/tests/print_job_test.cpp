// A print job's run: the composing callbacks in order, and every way a job
// stops early still ending the print data and reporting what happened.
#include "renderbase/print_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "print_ports.h"

namespace print_job_test {

using namespace renderbase;

MonoRaster Label(int label) {
    MonoRaster raster(16, 3);
    raster.SetDot(label % 16, 1);
    return raster;
}

TEST(PrintJob, CallbacksFollowTheJob) {
    std::vector<std::string> calls;
    CDialog* const dialog = reinterpret_cast<CDialog*>(0x1234);
    ComposingCallbacks callbacks;
    callbacks.start = [&] {
        calls.push_back("start");
        return dialog;
    };
    callbacks.update = [&](int percent, int label, int labels, CDialog* d) {
        EXPECT_EQ(d, dialog);
        calls.push_back("update " + std::to_string(percent) + " " + std::to_string(label) + "/" + std::to_string(labels));
    };
    callbacks.composingAbort = [&](CDialog* d) {
        EXPECT_EQ(d, dialog);
        calls.push_back("poll");
        return 0;
    };
    callbacks.pump = [&] { calls.push_back("pump"); };
    callbacks.destroy = [&](CDialog* d) {
        EXPECT_EQ(d, dialog);
        calls.push_back("destroy");
    };
    RecordingPort port;
    QpxWriter writer(port, {.rasterWidth = 16});
    const PrintJobReport report = RunPrintJob(2, Label, writer, callbacks);
    EXPECT_EQ(report.outcome, PrintOutcome::kPrinted);
    EXPECT_EQ(report.labelsSent, 2);
    EXPECT_TRUE(port.EndsTheJob());
    // Each label's progress is set once as it starts and once as it is
    // sent; the first label is named before the screen is first let run,
    // the screen runs again after the last label, and the popup goes last.
    const auto at = [&](const std::string& call) { return std::ranges::find(calls, call) - calls.begin(); };
    std::vector<std::string> updates;
    std::ranges::copy_if(calls, std::back_inserter(updates),
                         [](const std::string& call) { return call.starts_with("update"); });
    EXPECT_EQ(updates, (std::vector<std::string>{"update 0 1/2", "update 100 1/2", "update 0 2/2", "update 100 2/2"}));
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "start");
    EXPECT_LT(at("update 0 1/2"), at("pump"));
    EXPECT_NE(std::find(calls.begin() + at("update 100 2/2"), calls.end(), "pump"), calls.end());
    EXPECT_EQ(calls.back(), "destroy");
}

TEST(PrintJob, EveryStopEndsTheJobAndSaysWhy) {
    struct Case {
        const char* name;
        int cancelAfter = -1;    // the user cancels once this many labels are sent
        int firmwareAfter = -1;  // the printer interrupts once this many are sent
        int throwAt = -1;        // composing this label throws
        int portLostAt = -1;     // the port is lost sending this label
        bool lossIsCancel = false;  // the port was dropped by a cancel
        PrintOutcome outcome;
        int sent;
    };
    const Case cases[] = {
        {.name = "whole job", .outcome = PrintOutcome::kPrinted, .sent = 10},
        {.name = "cancel after label 2 of 10", .cancelAfter = 2, .outcome = PrintOutcome::kCancelled, .sent = 2},
        {.name = "cancel before the first label", .cancelAfter = 0, .outcome = PrintOutcome::kCancelled, .sent = 0},
        {.name = "cancel while the last label is composed", .cancelAfter = 10, .outcome = PrintOutcome::kCancelled,
         .sent = 10},
        {.name = "printer interrupts after label 4", .firmwareAfter = 4, .outcome = PrintOutcome::kCancelled, .sent = 4},
        {.name = "composing throws at label 3", .throwAt = 3, .outcome = PrintOutcome::kFailed, .sent = 3},
        {.name = "port lost at label 5", .portLostAt = 5, .outcome = PrintOutcome::kFailed, .sent = 5},
        {.name = "port dropped by a cancel at label 5", .portLostAt = 5, .lossIsCancel = true,
         .outcome = PrintOutcome::kCancelled, .sent = 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool cancelled = false;
        RecordingPort port(c.portLostAt, [&] { cancelled = c.lossIsCancel; });
        QpxWriter writer(port, {.rasterWidth = 16});
        ComposingCallbacks callbacks;
        int destroyed = 0;
        callbacks.composingAbort = [&](CDialog*) {
            return cancelled || (c.cancelAfter >= 0 && writer.LabelsSent() >= c.cancelAfter);
        };
        callbacks.firmwareAbort = [&](CDialog*) { return c.firmwareAfter >= 0 && writer.LabelsSent() >= c.firmwareAfter; };
        callbacks.destroy = [&](CDialog*) { ++destroyed; };
        const auto compose = [&](int label) {
            if (label == c.throwAt) throw std::runtime_error("no memory for the picture");
            return Label(label);
        };
        const PrintJobReport report = RunPrintJob(10, compose, writer, callbacks);
        EXPECT_EQ(report.outcome, c.outcome);
        EXPECT_EQ(report.labelsSent, c.sent);
        EXPECT_EQ(report.error.empty(), c.outcome != PrintOutcome::kFailed) << report.error;
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(port.closes_, 1);
        // Where the port still works the job's end reaches the printer.
        if (c.portLostAt < 0) {
            EXPECT_TRUE(port.EndsTheJob());
        }
    }
}

}  // namespace print_job_test
