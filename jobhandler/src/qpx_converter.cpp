#include "jobhandler/qpx_converter.h"

#include <algorithm>
#include <cstring>

#include "framework/logger.h"
#include "framework/property.h"
#include "jobhandler/console.h"
#include "jobhandler/peek_stream.h"
#include "jobhandler/qpx_rows.h"

std::uint32_t FindQpxSignature(const std::uint8_t* bytes, std::size_t count) {
    static constexpr char kLetters[] = {qpx::kCutMode,    qpx::kSkipRawRows,   qpx::kLeftOffset,
                                        qpx::kBlankRows,  qpx::kManyBlankRows, qpx::kRawRow,
                                        qpx::kLongRawRow, qpx::kRunRow,        qpx::kLongRunRow};
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (bytes[i] == QPXConverter::kEscape && bytes[i + 1] != 0 &&
            std::memchr(kLetters, bytes[i + 1], sizeof kLetters) != nullptr)
            return static_cast<std::uint32_t>(i);
    }
    return DataHandlerFactory::kNoMatch;
}

QPXConverterFactory::QPXConverterFactory(QPXConverterLinks links)
    : current_([links = std::move(links)] { return links; }) {}

QPXConverterFactory::QPXConverterFactory(std::function<QPXConverterLinks()> current) : current_(std::move(current)) {}

std::uint32_t QPXConverterFactory::Probe(const std::shared_ptr<PeekStream>& stream) {
    std::uint8_t window[kProbeBytes];
    const std::int32_t n = stream->ReadPeeked(window, kProbeBytes);
    if (n <= 0) return kNoMatch;
    return FindQpxSignature(window, static_cast<std::size_t>(n));
}

std::shared_ptr<DataHandler> QPXConverterFactory::Create(const std::shared_ptr<PeekStream>& stream) {
    auto converter = std::make_shared<QPXConverter>(stream, current_());
    converter->Start();
    return converter;
}

QPXConverter::QPXConverter(std::shared_ptr<ByteStream> connection, const QPXConverterLinks& links)
    : RasterJobWriter(std::move(connection), links.threads, links.pathToJobs, links.log,
                      ReadUIntProperty(links.substrateCutPosition, 0)),
      links_(links),
      reader_(Handled()) {
    JobMediaInfo info;
    info.labelCatalog = ReadBoolProperty(links_.substrateIsInvalid, false)
                            ? std::string("Unknown Substrate Part Number")
                            : ReadStringProperty(links_.substratePartNumber, std::string());
    // The printer's programs show a host's job while it prints (and not
    // their own), with the way it came: the connection tells both.
    if (Kind() == kHostConnectionKind) info.jobCreator = ThroughNetwork() ? kNetworkHostJobCreator : kUsbHostJobCreator;
    WriteMetaData(info);
}

QPXConverter::~QPXConverter() { JoinWriterThread(); }

bool QPXConverter::ReadLittleEndian16(std::uint32_t& value) {
    std::uint8_t copy[2];
    const std::uint8_t* bytes = reader_.TakeBuffered(2);
    if (!bytes) {
        if (!ReadFully(copy, 2)) return false;
        bytes = copy;
    }
    value = bytes[0] | (bytes[1] << 8);
    return true;
}

void QPXConverter::Convert() {
    while (!ended_) {
        const std::uint64_t searchFrom = reader_.Consumed();
        if (!reader_.SkipPast(kEscape)) {  // every other byte is passed over
            Failed("the data ended after byte " + std::to_string(searchFrom) + " without the end of the job (ESC D)");
            return;
        }
        const std::uint64_t escapeAt = reader_.Consumed() - 1;
        std::uint8_t letter = 0;
        if (!ReadByte(letter)) {
            Failed("the data ended after the ESC at byte " + std::to_string(escapeAt));
            return;
        }
        if (!Dispatch(letter)) {
            Failed("the data ended inside the command ESC " + std::string(1, static_cast<char>(letter)) +
                   " that began at byte " + std::to_string(escapeAt) + ", after " + std::to_string(reader_.Consumed()) +
                   " bytes");
            return;
        }
    }
}

void QPXConverter::Failed(const std::string& reason) {
    // Keep what was stored, close the job as cut off, and say what was
    // being read.
    if (!ended_) EndJobCutOff();
    Log(kErrorText + reason);
    SayOnConsole("job " + JobGuid() + " not converted whole: " + reason);
}

void QPXConverter::Stopped() {
    const std::string where = "at byte " + std::to_string(reader_.Consumed() - 2);
    EndJob();
    Log(kStoppedText + where);
    SayOnConsole("job " + JobGuid() + " stopped by its sender " + where);
}

bool QPXConverter::Dispatch(std::uint8_t letter) {
    std::uint8_t operand = 0;
    std::uint32_t count = 0;
    // Any other command may change the layer, the offset or its rows.
    if (letter != qpx::kRunRow && letter != qpx::kLongRunRow) lastDecoded_.repeatable = false;
    switch (letter) {
        case qpx::kSkipRawRows:
            if (!ReadByte(operand)) return false;
            suppressRawRows_ = operand == 1;
            return true;
        case qpx::kEndJob:
            EndJob();
            return true;
        case qpx::kStopJob:
            Stopped();
            return true;
        case qpx::kEndLabel:
            EndPage();
            return true;
        case qpx::kRawRow:
            if (!ReadByte(operand)) return false;
            return RawRow(operand);
        case qpx::kLongRawRow:
            return ReadLittleEndian16(count) && RawRow(count);
        case qpx::kRunRow:
            if (!ReadByte(operand)) return false;
            return EncodedRow(operand);
        case qpx::kLongRunRow:
            return ReadLittleEndian16(count) && EncodedRow(count);
        case qpx::kCutMode: {
            std::uint8_t mode[2];
            if (!ReadFully(mode, 2)) return false;
            if (mode[0] == qpx::kCutAfterLastLabel) cutMode_ = 1;
            else if (mode[0] == qpx::kCutAfterEveryLabel) cutMode_ = 0;
            else if (mode[0] == qpx::kNoCut) cutMode_ = 2;
            return true;
        }
        case qpx::kLeftOffset:
            if (!ReadByte(operand)) return false;
            xOffset_ = operand;
            return true;
        case qpx::kBlankRows:
            if (!ReadByte(operand)) return false;
            BlankRows(operand);
            return true;
        case qpx::kManyBlankRows:
            if (!ReadLittleEndian16(count)) return false;
            BlankRows(count);
            return true;
        default:
            return true;  // not a command of ours: skipped
    }
}

void QPXConverter::HoldPageWidth() {
    pageWidth_ = links_.pageWidthInDots.lock();
    pageWidthHeld_ = true;
}

inline std::uint32_t QPXConverter::PageWidth() {
    // The value is read for every row; the link is taken once per page, so
    // an engine property that goes away counts from the next page on.
    if (!pageWidthHeld_) HoldPageWidth();
    return pageWidth_ ? pageWidth_->GetValue() : kDefaultPageWidthDots;
}

bool QPXConverter::SeparatorsWanted() const {
    return ReadBoolProperty(links_.substrateIsContinuous, false) && ReadBoolProperty(links_.drawCutMarks, false);
}

void QPXConverter::OpenLayer(std::uint32_t pageWidth) { BeginLayer(pageWidth & 0xFFFFu, 0); }

const std::uint8_t* QPXConverter::TakeBufferedRow(char shortForm, char longForm, std::size_t& count,
                                                  std::size_t* commandLength) {
    const std::uint8_t* head = reader_.PeekBuffered(3);
    if (!head || head[0] != kEscape) return nullptr;
    std::size_t headLength = 3;
    if (head[1] == static_cast<std::uint8_t>(shortForm)) {
        count = head[2];
    } else if (head[1] == static_cast<std::uint8_t>(longForm)) {
        head = reader_.PeekBuffered(4);
        if (!head) return nullptr;
        count = head[2] | (head[3] << 8);
        headLength = 4;
    } else {
        return nullptr;
    }
    const std::uint8_t* bytes = reader_.TakeBuffered(headLength + count);
    if (!bytes) return nullptr;
    if (commandLength) *commandLength = headLength + count;
    return bytes + headLength;
}

bool QPXConverter::RawRow(std::size_t count) {
    OpenLayer(PageWidth());
    if (suppressRawRows_) return true;  // the row bytes stay for the next ESC search
    if (!currentLayer_) return true;
    // The row is X zero bytes and the data, cut to the stride: the part that
    // fits is read straight into the layer, the rest is read and dropped.
    RasterBitmap& bitmap = currentLayer_->bitmap;
    const std::size_t room = bitmap.Stride() > xOffset_ ? bitmap.Stride() - xOffset_ : 0;
    const std::uint8_t* bytes = reader_.TakeBuffered(count);
    if (!bytes) {
        const std::size_t kept = std::min(count, room);
        if (!ReadFully(bitmap.AddRowInPlace() + xOffset_, kept)) return false;
        return reader_.Skip(count - kept);
    }
    // The raw rows that follow whole in the read-ahead go the same way
    // without a trip through the command loop (a raw row neither starts a
    // layer nor changes the offset), and repeats of a row are copies of it.
    const std::size_t stride = bitmap.Stride();
    const std::size_t offset = std::min<std::size_t>(xOffset_, stride);
    const auto layOut = [&] {
        // Each byte of the row written once: zeros, the data, zeros.
        std::uint8_t* row = bitmap.AddUnsetRow();
        const std::size_t kept = std::min(count, room);
        if (offset > 0) std::memset(row, 0, offset);
        std::memcpy(row + offset, bytes, kept);
        std::memset(row + offset + kept, 0, stride - offset - kept);
    };
    layOut();
    std::size_t commandLength = 0;
    while ((bytes = TakeBufferedRow(qpx::kRawRow, qpx::kLongRawRow, count, &commandLength)) != nullptr) {
        layOut();
        TakeRepeatedRows(bitmap, commandLength);
    }
    return true;
}

bool QPXConverter::EncodedRow(std::size_t count) {
    const std::uint32_t width = PageWidth();
    OpenLayer(width);
    // The run bytes where the read-ahead holds them, else read out whole.
    const std::uint8_t* runs = reader_.TakeBuffered(count);
    if (!runs) {
        rowBuffer_.resize(count);
        if (!ReadFully(rowBuffer_.data(), count)) return false;
        runs = rowBuffer_.data();
    }
    if (!currentLayer_) {
        lastDecoded_.repeatable = false;
        return true;
    }
    RasterBitmap& bitmap = currentLayer_->bitmap;
    LayOutRunRow(bitmap, runs, count, width);
    // As with raw rows, the run-length rows that follow whole in the
    // read-ahead; the engine's width is still read for each. The read-ahead
    // is not refilled meanwhile, so the runs of the row before stay there.
    std::size_t commandLength = 0;
    while ((runs = TakeBufferedRow(qpx::kRunRow, qpx::kLongRunRow, count, &commandLength)) != nullptr) {
        LayOutRunRow(bitmap, runs, count, PageWidth());
        // A stretch of repeats takes the engine's width once; laid out with
        // another width it is left to the rows one by one.
        if (PageWidth() == lastDecoded_.width) TakeRepeatedRows(bitmap, commandLength);
    }
    // The next read may overwrite them: the last runs are kept.
    if (lastDecoded_.repeatable && lastDecoded_.runs != lastDecoded_.kept.data()) {
        lastDecoded_.kept.assign(lastDecoded_.runs, lastDecoded_.runs + lastDecoded_.count);
        lastDecoded_.runs = lastDecoded_.kept.data();
    }
    return true;
}

void QPXConverter::TakeRepeatedRows(RasterBitmap& bitmap, std::size_t commandLength) {
    // Text and barcodes repeat a row many times: the stretch of commands
    // equal to the last one is found in one pass over the read-ahead, and
    // its rows are copies of the last row.
    const std::size_t repeats = reader_.RepeatsOfLastTaken(commandLength);
    if (repeats == 0) return;
    reader_.TakeBuffered(repeats * commandLength);
    bitmap.AddCopiesOfLastRow(static_cast<std::uint32_t>(repeats));
}

void QPXConverter::LayOutRunRow(RasterBitmap& bitmap, const std::uint8_t* runs, std::size_t count,
                                std::uint32_t width) {
    if (lastDecoded_.repeatable && lastDecoded_.width == width && lastDecoded_.count == count &&
        std::equal(runs, runs + count, lastDecoded_.runs)) {
        bitmap.AddCopyOfLastRow();
        return;
    }
    // Decoded straight into a new zeroed row of the layer: X zero bytes, then
    // the first (W / 8) + 1 bytes of the runs, cut to the stride.
    DecodeEncodedRow(runs, count, xOffset_, width, bitmap.Stride(), bitmap.AddRowInPlace());
    lastDecoded_.runs = runs;
    lastDecoded_.count = count;
    lastDecoded_.width = width;
    lastDecoded_.repeatable = true;
}

void QPXConverter::BlankRows(std::uint32_t count) {
    OpenLayer(PageWidth());
    AddBlankRows(count);
}

void QPXConverter::EndPage() {
    if (!currentPage_) return;  // ESC "E" with no open page
    if (cutMode_ != 0 && SeparatorsWanted()) AddSeparator();
    currentPage_->pageWidth = PageWidth();
    heldPage_ = std::move(currentPage_);
}

void QPXConverter::NewPage() {
    pageWidthHeld_ = false;
    pageWidth_.reset();
    if (heldPage_) {
        currentPage_ = std::move(heldPage_);
        RasterJobWriter::EndPage();
    }
    JobStoreWriter::NewPage();
}

void QPXConverter::EndJob() {
    if (ended_) return;
    ended_ = true;
    // Before the job-end event lets the connection's worker read on.
    reader_.HandBack();
    if (heldPage_) {
        currentPage_ = std::move(heldPage_);
        if (cutMode_ == 1) {
            RemoveFirstSeparator();
            AddCut();
        } else if (cutMode_ == 2 && SeparatorsWanted()) {
            AddSeparator();
        }
        RasterJobWriter::EndPage();
    }
    JobStoreWriter::EndJob();
}
