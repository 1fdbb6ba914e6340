#pragma once
// QPX, the raster print-data language of the hosts: ESC and a command letter
// with its operands, describing pages as rows of one-bit dots. The factory
// recognises a QPX stream in its first 15 bytes; the converter interprets it
// and stores the job as a job folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jobhandler/data_handler.h"
#include "jobhandler/job_store_writer.h"
#include "jobhandler/stream_reader.h"
#include "qpx/qpx.h"

class BoolProperty;
class Logger;
class Property;
class StringProperty;
class ThreadFactory;
class UIntProperty;

// Used when the print engine has not given "Page Width in Dots": a 4-inch
// print head at 300 dots per inch. (With no width every row would be empty.)
inline constexpr std::uint32_t kDefaultPageWidthDots = 1200;

// What every converter reads besides its connection. The engine's
// properties are weak links: a property that is gone reads as its default.
struct QPXConverterLinks {
    std::shared_ptr<Logger> log;
    std::shared_ptr<ThreadFactory> threads;
    std::shared_ptr<StringProperty> pathToJobs;
    std::weak_ptr<BoolProperty> substrateIsContinuous;
    std::weak_ptr<BoolProperty> drawCutMarks;
    std::weak_ptr<BoolProperty> substrateIsInvalid;
    std::weak_ptr<StringProperty> substratePartNumber;
    std::weak_ptr<UIntProperty> pageWidthInDots;
    std::weak_ptr<UIntProperty> substrateCutPosition;
};

class QPXConverter : public RasterJobWriter {
public:
    static constexpr std::uint8_t kEscape = qpx::kEscape;
    static constexpr char kErrorText[] = "QPX Converter encountered errors in a job: ";
    static constexpr char kStoppedText[] = "QPX Converter: the sender stopped the job ";

    // Creates the job folder and its "MetaData"; Start runs the commands.
    QPXConverter(std::shared_ptr<ByteStream> connection, const QPXConverterLinks& links);
    ~QPXConverter() override;

    std::uint32_t CutMode() const { return cutMode_; }

protected:
    void Convert() override;
    void EndJob() override;
    void NewPage() override;
    void EndPage() override;

private:
    bool ReadByte(std::uint8_t& byte) { return reader_.ReadByte(byte); }
    // Reads the count in full, looping over short reads: false when the
    // stream ended or failed first.
    bool ReadFully(std::uint8_t* into, std::size_t count) { return reader_.Read(into, count); }
    bool ReadLittleEndian16(std::uint32_t& value);

    // Ends a job whose data ended or failed inside it, logging the reason
    // after the converter's error text and saying it on the console.
    void Failed(const std::string& reason);
    // Ends a job its sender stopped (ESC "A"), logging it once as stopped.
    void Stopped();
    // Runs one command; false when a read failed.
    bool Dispatch(std::uint8_t letter);
    bool RawRow(std::size_t count);
    bool EncodedRow(std::size_t count);
    // Lays out one run-length row: decoded, or a copy of the row before.
    void LayOutRunRow(RasterBitmap& bitmap, const std::uint8_t* runs, std::size_t count, std::uint32_t width);
    // The row bytes of the next command where it is ESC and `shortForm` (a
    // one-byte count) or `longForm` (a two-byte count) and lies whole in the
    // read-ahead, the command taken as read and its count set (and, when
    // asked, the length of the whole command); else null, taking nothing.
    const std::uint8_t* TakeBufferedRow(char shortForm, char longForm, std::size_t& count,
                                        std::size_t* commandLength = nullptr);
    // Takes the row commands that repeat the one just taken (of
    // `commandLength` bytes, its row laid out last) byte for byte and lie
    // whole in the read-ahead, and adds as many copies of the last row.
    void TakeRepeatedRows(RasterBitmap& bitmap, std::size_t commandLength);
    void BlankRows(std::uint32_t count);
    void OpenLayer(std::uint32_t pageWidth);
    std::uint32_t PageWidth();
    void HoldPageWidth();
    bool SeparatorsWanted() const;

    QPXConverterLinks links_;
    // The connection, read ahead in bulk; what the job did not use goes back
    // to the connection at the job end for whatever follows it.
    StreamReader reader_;
    bool suppressRawRows_ = false;
    std::uint8_t xOffset_ = 0;
    std::unique_ptr<PrintPage> heldPage_;
    bool ended_ = false;
    std::shared_ptr<UIntProperty> pageWidth_;
    bool pageWidthHeld_ = false;
    // The runs of the last run-length row, kept while only run-length rows
    // follow it: text and barcodes repeat a row many times, and a repeat
    // with the same width is a copy of the row, not another decoding.
    struct DecodedRow {
        bool repeatable = false;
        std::uint32_t width = 0;
        // Where the runs lie: in the read-ahead while the rows that follow
        // are laid out from there, else in `kept`.
        const std::uint8_t* runs = nullptr;
        std::size_t count = 0;
        std::vector<std::uint8_t> kept;
    };
    DecodedRow lastDecoded_;
};

class QPXConverterFactory : public DataHandlerFactory {
public:
    static constexpr std::uint32_t kProbeBytes = 15;

    // Every converter gets the same links.
    explicit QPXConverterFactory(QPXConverterLinks links);
    // Each converter gets the links `current` gives when it starts (the
    // engine's properties as last found; it must not wait on the hub).
    explicit QPXConverterFactory(std::function<QPXConverterLinks()> current);

    std::uint32_t Probe(const std::shared_ptr<PeekStream>& stream) override;
    std::shared_ptr<DataHandler> Create(const std::shared_ptr<PeekStream>& stream) override;
    std::uint32_t HeaderLength() const override { return 2; }

private:
    std::function<QPXConverterLinks()> current_;
};

// Offset of the first ESC followed by one of "MCXYZGgHh" in the bytes, or
// DataHandlerFactory::kNoMatch.
std::uint32_t FindQpxSignature(const std::uint8_t* bytes, std::size_t count);
