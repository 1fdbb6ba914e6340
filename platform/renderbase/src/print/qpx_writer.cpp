/*
 * Encodes rasters as a stream of QPX commands and sends it through a print port. A job is its
 * start, the labels and its end; the start travels with the first label, or with the end if there
 * was none. Rows are run-length coded, and blank rows are gathered into counts. Once a send fails
 * the writer sends nothing more, though End still closes the port.
 */
#include "renderbase/qpx_writer.h"

#include <algorithm>
#include <utility>

#include "hostlayer/ce_printer.h"

namespace renderbase {

namespace {

constexpr int kMaxByteCount = 0xFF;
constexpr int kMaxWordCount = static_cast<int>(qpx::kMostCount);

// Up to 255 rows fit the one-byte form; more take the word form, repeated as needed. 70000 rows
// become a command for 65535 and one for 4465, and 0 rows write nothing.
void AppendBlankRows(std::string& out, int rows) {
    while (rows > 0) {
        if (rows <= kMaxByteCount) {
            qpx::AppendCommand(out, qpx::kBlankRows);
            out += static_cast<char>(rows);
            return;
        }
        const int run = std::min(rows, kMaxWordCount);
        qpx::AppendCommand(out, qpx::kManyBlankRows);
        qpx::AppendCount(out, static_cast<std::uint16_t>(run));
        rows -= run;
    }
}

bool DotAt(const std::uint8_t* row, int x) { return (row[x / 8] & (0x80 >> (x % 8))) != 0; }

// The row's runs up to its last set dot (the printer clears the rest);
// empty for a blank row.
std::string Runs(const std::uint8_t* row, int dots) {
    int last = dots - 1;
    while (last >= 0 && !DotAt(row, last)) --last;
    std::string runs;
    for (int x = 0; x <= last;) {
        const bool set = DotAt(row, x);
        int length = 1;
        while (length < qpx::kLongestRun && x + length <= last && DotAt(row, x + length) == set) ++length;
        // The length is stored less one, with the flag marking set dots. Three clear dots, two set
        // and then only clear ones give two bytes: 2, and kSetRun with 1.
        runs += static_cast<char>((set ? qpx::kSetRun : 0) | (length - 1));
        x += length;
    }
    return runs;
}

void AppendRunRow(std::string& out, const std::string& runs) {
    // The count is of run bytes, not of dots.
    if (runs.size() <= kMaxByteCount) {
        qpx::AppendCommand(out, qpx::kRunRow);
        out += static_cast<char>(runs.size());
    } else {
        // At most 65535 runs: rows are cut to 65535 dots before they are encoded.
        qpx::AppendCommand(out, qpx::kLongRunRow);
        qpx::AppendCount(out, static_cast<std::uint16_t>(runs.size()));
    }
    out += runs;
}

}  // namespace

std::string QpxJobStart(const QpxJobSettings& settings) {
    char mode = qpx::kCutAfterLastLabel;
    switch (static_cast<CutOption>(settings.cutOption)) {
        case CutOption::kBetweenLabels: mode = qpx::kCutAfterEveryLabel; break;
        case CutOption::kNoCut: mode = qpx::kNoCut; break;
        default: break;  // the end of the job, also for an unknown option
    }
    std::string out;
    qpx::AppendCommand(out, qpx::kCutMode);
    out += mode;
    out += '\0';
    qpx::AppendCommand(out, qpx::kLeftOffset);
    out += static_cast<char>(settings.leftOffsetBytes);
    return out;
}

std::string QpxLabel(const MonoRaster& label, int dots) {
    // Neither the raster's own width nor the word count may be passed, as Runs reads the row
    // without a bounds check.
    dots = std::clamp(std::min(dots, label.Width()), 0, kMaxWordCount);
    std::string out;
    int blank = 0;
    for (int y = 0; y < label.Height(); ++y) {
        const std::string runs = Runs(label.Row(y), dots);
        if (runs.empty()) {
            ++blank;
            continue;
        }
        // Blank rows are held back until a printed row follows, so that a whole gap goes out as
        // one count.
        AppendBlankRows(out, blank);
        blank = 0;
        AppendRunRow(out, runs);
    }
    // Blank rows at the foot are sent too, to keep the label's full length.
    AppendBlankRows(out, blank);
    qpx::AppendCommand(out, qpx::kEndLabel);
    return out;
}

QpxWriter::QpxWriter(PrintPort& port, QpxJobSettings settings) : port_(port), settings_(settings) {}

// Ends a job that the caller left open. The port is held by reference and must outlive the writer.
QpxWriter::~QpxWriter() { End(); }

// Each offset byte takes eight dots: a raster width of 800 with an offset of 5 leaves 760.
int QpxWriter::PrintableDots() const { return std::max(settings_.rasterWidth - 8 * settings_.leftOffsetBytes, 0); }

bool QpxWriter::Send(const std::string& bytes) {
    if (lost_) return false;
    if (!port_.Send(bytes)) lost_ = true;
    return !lost_;
}

// The counts grow only after a successful send, so LabelsSent and the cuts leave out a label that
// failed.
bool QpxWriter::AddLabel(const MonoRaster& label) {
    if (ended_ || lost_) return false;
    std::string bytes = started_ ? std::string() : QpxJobStart(settings_);
    started_ = true;
    bytes += QpxLabel(label, PrintableDots());
    if (!Send(bytes)) return false;
    ++labels_;
    rows_ += label.Height();
    return true;
}

int QpxWriter::CutsMade() const {
    switch (static_cast<CutOption>(settings_.cutOption)) {
        case CutOption::kBetweenLabels: return labels_;
        case CutOption::kNoCut: return 0;
        default: return labels_ > 0 ? 1 : 0;  // an unknown option cuts at the end of the job too
    }
}

// Only the first call acts; later ones, such as the destructor's, return the stored result.
bool QpxWriter::End() {
    if (ended_) return endResult_;
    ended_ = true;
    // A job that never started still goes out whole (its start and end), so
    // the printer never waits on an open job.
    std::string bytes = started_ ? std::string() : QpxJobStart(settings_);
    qpx::AppendCommand(bytes, qpx::kEndJob);
    const bool sent = Send(bytes);
    // Closed in a statement of its own, so that a failed send does not skip it.
    const bool closed = port_.Close();
    endResult_ = sent && closed;
    return endResult_;
}

// A document that cannot be started is not reported here; it shows as the first Send returning
// false.
PrinterPrintPort::PrinterPrintPort() {
    CEPrinter* printer = GetCEPrinterObject();
    open_ = printer && printer->StartDoc();
}

bool PrinterPrintPort::Send(std::string_view bytes) {
    CEPrinter* printer = GetCEPrinterObject();
    return open_ && printer && printer->SendPrintData(bytes.data(), static_cast<int>(bytes.size()));
}

bool PrinterPrintPort::Close() {
    CEPrinter* printer = GetCEPrinterObject();
    // Cleared before EndDoc, so a second Close returns false without ending the document again.
    const bool wasOpen = std::exchange(open_, false);
    return wasOpen && printer && printer->EndDoc();
}

}  // namespace renderbase
