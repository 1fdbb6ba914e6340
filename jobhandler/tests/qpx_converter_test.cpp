// The QPX converter fed from an in-memory connection; each job folder is
// read back independently (job_folder_reader.h).
#include "jobhandler/qpx_converter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>
#include <thread>
#include <string>
#include <utility>

#include "framework/logger.h"
#include "framework/memory_pipe.h"
#include "framework/property.h"
#include "framework/subscription_registry.h"
#include "jobhandler/loopback_stream.h"
#include "jobhandler/peek_stream.h"
#include "platform/device_root.h"
#include "printer_test_support/converted_job.h"
#include "printer_test_support/job_folder_reader.h"
#include "testsupport/waiting.h"

namespace qpx_converter_test {

using namespace jobtest;
namespace ep = vocabulary::engine_properties;
namespace jp = vocabulary::properties;

std::string Esc(char letter, std::string operands = {}) { return std::string("\x1b") + letter + operands; }
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}
std::string RawRow(const std::string& row) { return Esc('G', Bytes({static_cast<int>(row.size())}) + row); }
std::string Le16(unsigned n) { return Bytes({static_cast<int>(n & 0xFF), static_cast<int>(n >> 8)}); }

// A connection that gives its bytes a few at a time, as TCP segments come,
// and can fail with an exception at a given byte.
class TrickleStream : public ByteStream {
public:
    TrickleStream(std::string bytes, std::size_t chunk, std::size_t throwAt = std::string::npos,
                  std::uint32_t kind = 0, bool throughNetwork = false)
        : ByteStream(kind, throughNetwork), bytes_(std::move(bytes)), chunk_(chunk), throwAt_(throwAt) {}
    // Calls `what` just before the byte at `offset` is read.
    void OnReadAt(std::size_t offset, std::function<void()> what) {
        callAt_ = offset;
        call_ = std::move(what);
    }
    std::int32_t Read(void* buffer, std::int32_t count) override {
        if (at_ >= throwAt_) throw std::runtime_error("connection broke down");
        if (call_ && at_ <= callAt_ && callAt_ < at_ + static_cast<std::size_t>(count)) std::exchange(call_, {})();
        if (at_ >= bytes_.size()) return kStreamClosed;
        const std::size_t n = std::min({static_cast<std::size_t>(count), chunk_, bytes_.size() - at_});
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return static_cast<std::int32_t>(n);
    }
    std::int32_t Write(const void*, std::int32_t count) override { return count; }
    void Close() override {}

private:
    std::string bytes_;
    std::size_t chunk_;
    std::size_t throwAt_;
    std::size_t at_ = 0;
    std::size_t callAt_ = 0;
    std::function<void()> call_;
};

class QpxConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qpx-converter-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        platform::SetDeviceRoot(root_);
        fs::create_directories(root_ / "Store");
        threads_ = std::make_shared<ThreadFactory>(253);
        registry_ = std::make_shared<SubscriptionRegistry>();
        log_ = std::make_shared<Logger>(registry_, threads_, 253, L"/Store/JobHandlerLogFileName.txt");
        pathToJobs_ = MakeStringProperty(jp::PathToJobs, "/JobStore");
        continuous_ = MakeBoolProperty(ep::SubstrateIsContinuous, false);
        cutMarks_ = MakeBoolProperty(ep::DrawCutMarks, false);
        invalid_ = MakeBoolProperty(ep::SubstrateIsInvalid, false);
        partNumber_ = MakeStringProperty(ep::SubstratePartNumber, "Y-1234");
        pageWidth_ = MakeUIntProperty(ep::PageWidthInDots, 64);
        cutPosition_ = MakeUIntProperty(jp::SubstrateCutPosition, 0);
    }
    void TearDown() override {
        log_.reset();
        threads_.reset();
        platform::SetDeviceRoot({});
        fs::remove_all(root_);
    }

    QPXConverterLinks Links() {
        return {log_, threads_, pathToJobs_, continuous_, cutMarks_, invalid_, partNumber_, pageWidth_, cutPosition_};
    }

    // Runs a whole job and returns its folder; `endFrame` gets the frame the
    // read side gives once the job has ended.
    fs::path Convert(const std::string& qpx, nlohmann::json* endFrame = nullptr, QPXConverterLinks links = {}) {
        auto connection = std::make_shared<MemoryPipeStream>();
        connection->Write(qpx.data(), static_cast<std::int32_t>(qpx.size()));
        connection->Close();
        // As the data handler manager hands it over: through a peek stream.
        return ConvertFrom(std::make_shared<PeekStream>(connection), endFrame, std::move(links));
    }
    fs::path ConvertFrom(std::shared_ptr<ByteStream> connection, nlohmann::json* endFrame = nullptr,
                         QPXConverterLinks links = {}) {
        if (!links.threads) links = Links();
        return RunConverter(std::move(connection), links, endFrame);
    }

    static nlohmann::json Page(const fs::path& folder, int number) {
        auto doc = ReadFrameFile(folder / std::to_string(number));
        EXPECT_TRUE(doc.has_value()) << "page " << number;
        return doc.value_or(nlohmann::json::object());
    }
    static Layer FirstLayer(const nlohmann::json& page) {
        const auto& layers = page.at("Pages").at("Layers");
        EXPECT_FALSE(layers.empty());
        auto layer = DecodeLayer(layers.at(0));
        EXPECT_TRUE(layer.has_value());
        return layer.value_or(Layer{});
    }
    std::string LogText() {
        std::ifstream in(root_ / "Store" / "JobHandlerLogFileName.txt");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    fs::path root_;
    std::shared_ptr<ThreadFactory> threads_;
    std::shared_ptr<SubscriptionRegistry> registry_;
    std::shared_ptr<Logger> log_;
    std::shared_ptr<StringProperty> pathToJobs_;
    std::shared_ptr<BoolProperty> continuous_, cutMarks_, invalid_;
    std::shared_ptr<StringProperty> partNumber_;
    std::shared_ptr<UIntProperty> pageWidth_, cutPosition_;
};

TEST_F(QpxConverterTest, FactoryFindsTheSignatureWithinFifteenBytes) {
    struct Case {
        std::string bytes;
        std::uint32_t offset;
    };
    const Case cases[] = {
        {Esc('M', Bytes({0, 0})), 0},
        {std::string(13, 'x') + Esc('G'), 13},
        {std::string(14, 'x') + Esc('G'), DataHandlerFactory::kNoMatch},
        {"ab" + Esc('D') + Esc('h'), 4},  // ESC "D" alone is not a signature
        {Esc('I'), DataHandlerFactory::kNoMatch},
        {std::string("\x1b\x1b") + "Z", 1},
        {"", DataHandlerFactory::kNoMatch},
    };
    for (const char letter : std::string("MCXYZGgHh")) {
        QPXConverterFactory factory(Links());
        auto pipe = std::make_shared<MemoryPipeStream>();
        const std::string bytes = Esc(letter);
        pipe->Write(bytes.data(), 2);
        EXPECT_EQ(factory.Probe(std::make_shared<PeekStream>(pipe)), 0u) << letter;
    }
    for (const Case& c : cases) {
        QPXConverterFactory factory(Links());
        EXPECT_EQ(factory.HeaderLength(), 2u);
        auto pipe = std::make_shared<MemoryPipeStream>();
        if (!c.bytes.empty()) pipe->Write(c.bytes.data(), static_cast<std::int32_t>(c.bytes.size()));
        pipe->Close();
        EXPECT_EQ(factory.Probe(std::make_shared<PeekStream>(pipe)), c.offset) << c.bytes;
    }
}

TEST_F(QpxConverterTest, MetaDataNamesTheSubstrate) {
    for (bool invalid : {false, true}) {
        invalid_->SetValue(invalid);
        const fs::path folder = Convert(Esc('D'));
        const auto meta = ReadFrameFile(folder / "MetaData");
        ASSERT_TRUE(meta.has_value());
        EXPECT_EQ((*meta)["LabelCatalog"], invalid ? "Unknown Substrate Part Number" : "Y-1234");
        EXPECT_EQ((*meta)["MetaDataVersion"], "0.0.3");
    }
}

// A job that came over a host's connection names a host as its creator, so
// the printer's programs can tell it from one of their own, which they
// write through the job handler's device.
TEST_F(QpxConverterTest, MetaDataNamesAHostAsTheCreatorOfAHostConnectionsJob) {
    const struct {
        std::uint32_t kind;
        bool throughNetwork;
        const char* creator;
    } cases[] = {{kHostConnectionKind, true, "Network Host"}, {kHostConnectionKind, false, "USB Host"}, {0, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.creator);
        const auto connection = std::make_shared<TrickleStream>(Esc('D'), 1, std::string::npos, c.kind, c.throughNetwork);
        const fs::path folder = ConvertFrom(std::make_shared<PeekStream>(connection));
        const auto meta = ReadFrameFile(folder / "MetaData");
        ASSERT_TRUE(meta.has_value());
        EXPECT_EQ((*meta)["JobCreator"], c.creator) << "kind " << c.kind;
    }
}

// A job its sender stopped (a person cancelled it on the printer's screen)
// ends with what was stored and is logged once, as stopped: not as data
// cut off, however the connection ends after it.
TEST_F(QpxConverterTest, AJobItsSenderStoppedIsLoggedOnceAsStopped) {
    const std::string qpx = RawRow("\x01") + Esc('E') + RawRow("\x02") + Esc('E') + Esc('A');
    const fs::path folder = Convert(qpx + "left over");
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"0", "1", "MetaData", "TransferDone"}));
    EXPECT_EQ(Page(folder, 1)["EndOfJob"], true);
    const std::string line = ",QPX Converter: the sender stopped the job at byte " + std::to_string(qpx.size() - 2) + "\r\n";
    EXPECT_TRUE(testsupport::WaitUntil([&] { return LogText().find(line) != std::string::npos; })) << LogText();
    const std::string log = LogText();
    EXPECT_EQ(log.find(line), log.rfind(line)) << log;
    EXPECT_EQ(log.find("encountered errors"), std::string::npos) << log;
}

TEST_F(QpxConverterTest, AJobOfOnlyEndHasNoPage) {
    nlohmann::json end;
    const fs::path folder = Convert(Esc('D'), &end);
    EXPECT_EQ(folder.parent_path(), root_ / "JobStore");
    EXPECT_TRUE(IsJobFolderName(folder.filename().string()));
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"MetaData", "TransferDone"}));
    EXPECT_EQ(end["PageNumber"], 0);
    EXPECT_EQ(end["EndOfJob"], true);
    EXPECT_EQ(end["Pages"]["Layers"], nlohmann::json::array());
}

TEST_F(QpxConverterTest, RowsBecomeTheLayerBitmap) {
    struct Case {
        const char* name;
        std::string qpx;
        std::vector<std::vector<std::uint8_t>> rows;  // each cut or padded to the stride of 8
    };
    const std::vector<std::uint8_t> blank(8, 0);
    const Case cases[] = {
        {"raw row", RawRow("\xAA\xBB"), {{0xAA, 0xBB, 0, 0, 0, 0, 0, 0}}},
        {"X offset of three", Esc('X', Bytes({3})) + RawRow("\xAA\xBB"), {{0, 0, 0, 0xAA, 0xBB, 0, 0, 0}}},
        {"long raw row is cut", RawRow(std::string(12, '\x11')), {std::vector<std::uint8_t>(8, 0x11)}},
        {"wide raw row", Esc('g', Le16(3) + "\x01\x02\x03"), {{1, 2, 3, 0, 0, 0, 0, 0}}},
        {"run bytes", Esc('H', Bytes({3, 0x85, 0x01, 0x81})), {{0xFC, 0xC0, 0, 0, 0, 0, 0, 0}}},
        {"run of clear then set", Esc('h', Le16(2) + Bytes({0x07, 0x87})), {{0x00, 0xFF, 0, 0, 0, 0, 0, 0}}},
        {"runs past the width are dropped", Esc('H', Bytes({1, 0xFF})), {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}},
        {"X offset before runs", Esc('X', Bytes({1})) + Esc('H', Bytes({1, 0x83})), {{0, 0xF0, 0, 0, 0, 0, 0, 0}}},
        {"blank rows", Esc('Y', Bytes({2})) + Esc('Z', Le16(1)), {blank, blank, blank}},
        {"no run bytes give a blank row", Esc('H', Bytes({0})), {blank}},
        {"suppressed raw rows are scanned for commands", Esc('C', Bytes({1})) + RawRow("\x1bY\x01"),
         {blank}},  // the row's own ESC "Y" 1 adds the one row
        {"only 1 suppresses", Esc('C', Bytes({2})) + RawRow("\x0F"), {{0x0F, 0, 0, 0, 0, 0, 0, 0}}},
        {"unknown letters are skipped", Esc('Q') + "junk" + RawRow("\x01"), {{1, 0, 0, 0, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
      for (std::size_t chunk : {std::size_t{4096}, std::size_t{1}, std::size_t{3}}) {
       for (bool peeked : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + ", bytes per read " + std::to_string(chunk) +
                     (peeked ? ", read ahead through a peek stream" : ", read as asked"));
        std::shared_ptr<ByteStream> connection = std::make_shared<TrickleStream>(c.qpx + Esc('E') + Esc('D'), chunk);
        if (peeked) connection = std::make_shared<PeekStream>(connection);
        const fs::path folder = ConvertFrom(connection);
        const auto page = Page(folder, 0);
        EXPECT_EQ(page["PageWidth"], 64);
        const Layer layer = FirstLayer(page);
        EXPECT_EQ(layer.width, 64u);
        EXPECT_EQ(layer.height, -static_cast<std::int32_t>(c.rows.size()));
        ASSERT_EQ(layer.Rows(), c.rows.size());
        for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(layer.Row(r), c.rows[r]) << "row " << r;
       }
      }
    }
}

// Run-length rows decoded dot by dot, apart from the converter: X zero
// bytes, then the first (width / 8) + 1 bytes of the dots, cut to the
// stride of a 64-dot layer.
std::string RunRow(const std::vector<int>& runs) {
    std::string operands(1, static_cast<char>(runs.size()));
    for (int run : runs) operands += static_cast<char>(run);
    return Esc('H', operands);
}
std::vector<std::uint8_t> Decoded(const std::vector<int>& runs, unsigned x = 0, unsigned width = 64) {
    constexpr std::size_t kStride = 8;
    std::vector<std::uint8_t> row(kStride, 0);
    std::size_t dot = 0;
    for (int run : runs) {
        for (int n = 0; n <= (run & 0x7F); ++n, ++dot) {
            const std::size_t at = x + dot / 8;
            if ((run & 0x80) && dot / 8 < width / 8 + 1 && at < kStride) row[at] |= 0x80 >> (dot % 8);
        }
    }
    return row;
}

// A row of runs repeated without another command between is the same row
// again; anything that changes where or how wide it is laid out, or adds
// another row between, makes it decoded afresh.
TEST_F(QpxConverterTest, RepeatedRunRowsAreLaidOutAsTheirOwn) {
    struct Case {
        const char* name;
        std::string qpx;
        std::vector<std::vector<std::uint8_t>> rows;
    };
    const std::vector<int> edges{0x80, 0x3D, 0x80};      // dots 0 and 63 set
    const std::vector<int> full{0xFF, 0xFF};             // the longest runs, past the row
    const std::vector<int> odd{0x02, 0x84, 0x00, 0x86};  // runs across byte edges
    const std::vector<int> oddFlipped{0x82, 0x04, 0x80, 0x06};
    const std::vector<std::uint8_t> blank(8, 0);
    const Case cases[] = {
        {"repeats", RunRow(edges) + RunRow(edges) + RunRow(edges), {Decoded(edges), Decoded(edges), Decoded(edges)}},
        {"same count, other runs", RunRow(odd) + RunRow(oddFlipped) + RunRow(odd),
         {Decoded(odd), Decoded(oddFlipped), Decoded(odd)}},
        {"a longer row that begins alike", RunRow({0x83}) + RunRow({0x83, 0x01, 0x80}),
         {Decoded({0x83}), Decoded({0x83, 0x01, 0x80})}},
        {"no runs, then runs", RunRow({}) + RunRow({}) + RunRow(full), {blank, blank, Decoded(full)}},
        {"an offset between", RunRow(odd) + Esc('X', Bytes({3})) + RunRow(odd) + RunRow(odd),
         {Decoded(odd), Decoded(odd, 3), Decoded(odd, 3)}},
        {"an offset past the stride", Esc('X', Bytes({8})) + RunRow(full) + RunRow(full) + Esc('X', Bytes({0})) +
                                          RunRow(full),
         {blank, blank, Decoded(full)}},
        {"a raw row between", RunRow(edges) + RawRow("\x0F") + RunRow(edges),
         {Decoded(edges), {0x0F, 0, 0, 0, 0, 0, 0, 0}, Decoded(edges)}},
        {"blank rows between", RunRow(full) + Esc('Y', Bytes({1})) + RunRow(full), {Decoded(full), blank, Decoded(full)}},
        {"an unknown command between", RunRow(odd) + Esc('Q') + RunRow(odd), {Decoded(odd), Decoded(odd)}},
    };
    for (const Case& c : cases) {
        for (std::size_t chunk : {std::size_t{4096}, std::size_t{1}, std::size_t{5}}) {
            for (bool peeked : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + ", bytes per read " + std::to_string(chunk) +
                             (peeked ? ", read ahead" : ", read as asked"));
                std::shared_ptr<ByteStream> connection =
                    std::make_shared<TrickleStream>(c.qpx + Esc('E') + Esc('D'), chunk);
                if (peeked) connection = std::make_shared<PeekStream>(connection);
                const Layer layer = FirstLayer(Page(ConvertFrom(connection), 0));
                ASSERT_EQ(layer.Rows(), c.rows.size());
                for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(layer.Row(r), c.rows[r]) << "row " << r;
            }
        }
    }
    // The same runs on the next page, and after the engine's width changed
    // between two rows: 8 dots keep (8 / 8) + 1 bytes of the runs.
    const std::string twoPages = RunRow(full) + Esc('E') + RunRow(full) + Esc('E') + Esc('D');
    const fs::path folder = Convert(twoPages);
    EXPECT_EQ(FirstLayer(Page(folder, 1)).Row(0), Decoded(full));
    const std::string narrowed = RunRow(full) + RunRow(full) + Esc('E') + Esc('D');
    auto connection = std::make_shared<TrickleStream>(narrowed, 1);
    connection->OnReadAt(RunRow(full).size(), [&] { pageWidth_->SetValue(8); });
    const Layer layer = FirstLayer(Page(ConvertFrom(connection), 0));
    ASSERT_EQ(layer.Rows(), 2u);
    EXPECT_EQ(layer.Row(0), Decoded(full));
    EXPECT_EQ(layer.Row(1), Decoded(full, 0, 8));
}

// Rows of every form one after another, far more of them than one
// read-ahead holds, offsets changing between them and run-length rows often
// repeated, now and then hundreds of times: each row is laid out as it was
// sent, wherever the reads split the commands.
TEST_F(QpxConverterTest, LongSeriesOfRowsAreLaidOutRowByRow) {
    std::mt19937 random(7);
    std::string qpx;
    std::vector<std::vector<std::uint8_t>> rows;
    unsigned x = 0;
    std::vector<int> runs;
    for (int r = 0; r < 30000; ++r) {
        const unsigned kind = random() % 10;
        if (kind == 0) {
            x = random() % 10;  // now and then past the stride of 8
            qpx += Esc('X', Bytes({static_cast<int>(x)}));
        }
        if (kind == 1) {
            qpx += Esc('Y', Bytes({1}));
            rows.emplace_back(8, 0);
        }
        if (kind < 5) {
            std::string data(random() % (kind == 2 ? 300 : 14), '\0');  // some longer than a count byte
            for (char& c : data) c = static_cast<char>(random());
            qpx += kind % 2 ? RawRow(data) : Esc('g', Le16(static_cast<unsigned>(data.size())) + data);
            std::vector<std::uint8_t> row(8, 0);
            for (std::size_t i = 0; i < data.size() && x + i < row.size(); ++i)
                row[x + i] = static_cast<std::uint8_t>(data[i]);
            rows.push_back(row);
        } else {
            if (kind != 9) {  // else the row before again
                runs.resize(random() % (kind == 6 ? 300 : 7));
                for (int& run : runs) run = static_cast<int>(random() % 256);
            }
            // Now and then the row before many times over, as text and
            // barcodes send it: long stretches of one command.
            const unsigned times = kind == 9 && random() % 8 == 0 ? 100 + random() % 900 : 1;
            for (unsigned t = 0; t < times; ++t) {
                if (kind % 2 && runs.size() <= 0xFF) {
                    qpx += RunRow(runs);
                } else {
                    std::string operands = Le16(static_cast<unsigned>(runs.size()));
                    for (int run : runs) operands += static_cast<char>(run);
                    qpx += Esc('h', operands);
                }
                rows.push_back(Decoded(runs, x));
            }
        }
    }
    ASSERT_GT(qpx.size(), 3 * StreamReader::kBulkBytes);
    qpx += Esc('E') + Esc('D');
    for (std::size_t chunk : {std::size_t{1} << 20, std::size_t{4093}, StreamReader::kBulkBytes + 5, std::size_t{7}}) {
        for (bool peeked : {false, true}) {
            SCOPED_TRACE("bytes per read " + std::to_string(chunk) + (peeked ? ", read ahead" : ", read as asked"));
            std::shared_ptr<ByteStream> connection = std::make_shared<TrickleStream>(qpx, chunk);
            if (peeked) connection = std::make_shared<PeekStream>(connection);
            const Layer layer = FirstLayer(Page(ConvertFrom(connection), 0));
            ASSERT_EQ(layer.Rows(), rows.size());
            std::size_t wrong = 0;
            for (std::size_t r = 0; r < rows.size() && wrong < 5; ++r) {
                if (layer.Row(r) != rows[r]) {
                    ++wrong;
                    ADD_FAILURE() << "row " << r;
                }
            }
        }
    }
}

// A program that prints through the job handler's device writes each row
// as it makes it, and the converter mostly keeps up: it empties the
// device's pipe after almost every row. However the writes and reads meet,
// the rows of one job make one whole job, never a job cut off and its rest
// a job of its own.
TEST_F(QpxConverterTest, RowsWrittenOneByOneIntoTheDeviceMakeOneWholeJob) {
    constexpr int kRows = 900;  // three inches of the print test
    const std::string row = Esc('g', Le16(8)) + std::string(8, '\x5A');
    for (int job = 0; job < 40; ++job) {
        SCOPED_TRACE(job);
        LoopbackStream device;
        std::thread sender([&] {
            const std::string start = Esc('M', Bytes({0, 0}));
            device.Write(start.data(), static_cast<std::int32_t>(start.size()));
            for (int r = 0; r < kRows; ++r) device.Write(row.data(), static_cast<std::int32_t>(row.size()));
            const std::string end = Esc('E') + Esc('D');
            device.Write(end.data(), static_cast<std::int32_t>(end.size()));
        });
        const fs::path folder = ConvertFrom(std::make_shared<PeekStream>(device.FarEnd()));
        sender.join();
        ASSERT_EQ(FolderEntries(folder), (std::vector<std::string>{"0", "MetaData", "TransferDone"})) << LogText();
        ASSERT_EQ(FirstLayer(Page(folder, 0)).Rows(), std::size_t{kRows});
    }
}

// The converter reads ahead; what follows its job's ESC "D" on the same
// connection is left for the next handler, wherever the reads split the
// bytes and whether or not the manager's probe window still holds them.
TEST_F(QpxConverterTest, WhatFollowsAJobIsLeftForTheNextJob) {
    const std::string first = RawRow("\x01") + Esc('E') + RawRow("\x02") + Esc('E') + Esc('D');
    const std::string second = Esc('X', Bytes({1})) + RawRow("\x03") + Esc('E') + Esc('D');
    const std::string tail = "next data";
    // A long first job makes its ESC "D" lie past the probe window.
    const std::string longFirst = std::string(100000, '\0') + first;
    for (const std::string* job : {&first, &longFirst}) {
        for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{1 << 20}}) {
            SCOPED_TRACE("first job of " + std::to_string(job->size()) + " bytes, bytes per read " +
                         std::to_string(chunk));
            auto peek = std::make_shared<PeekStream>(std::make_shared<TrickleStream>(*job + second + tail, chunk));
            ASSERT_TRUE(peek->Fill(32));  // the manager probes before each job
            const fs::path one = ConvertFrom(peek);
            // Probed again as the manager does: a short window grows.
            std::uint8_t start[2];
            int fills = 0;
            do {
                ASSERT_LT(fills++, 10);
                ASSERT_TRUE(peek->Fill(32));
            } while (peek->ReadPeeked(start, 2) < 2);
            EXPECT_EQ(start[0], 0x1b);
            EXPECT_EQ(start[1], 'X');
            const fs::path two = ConvertFrom(peek);
            EXPECT_EQ(FolderEntries(one), (std::vector<std::string>{"0", "1", "MetaData", "TransferDone"}));
            EXPECT_EQ(FolderEntries(two), (std::vector<std::string>{"0", "MetaData", "TransferDone"}));
            EXPECT_EQ(FirstLayer(Page(one, 1)).Row(0)[0], 2);
            EXPECT_EQ(FirstLayer(Page(two, 0)).Row(0)[1], 3);
            std::string rest;
            char buffer[64];
            for (std::int32_t n; (n = peek->Read(buffer, sizeof buffer)) > 0;) rest.append(buffer, n);
            EXPECT_EQ(rest, tail);
        }
    }
}

TEST_F(QpxConverterTest, CutModesAndSeparators) {
    struct Case {
        const char* name;
        std::string prefix;        // before the three pages
        std::uint32_t cutPosition;  // the job's starting cut mode
        bool marks;                // continuous substrate with cut marks
        std::vector<std::vector<std::string>> operations;
    };
    using Ops = std::vector<std::string>;
    const Case cases[] = {
        {"mode 0 cuts every page", "", 0, true, {Ops{"Cut"}, Ops{"Cut"}, Ops{"Cut"}}},
        {"M 1 is mode 0", Esc('M', Bytes({1, 9})), 2, true, {Ops{"Cut"}, Ops{"Cut"}, Ops{"Cut"}}},
        {"mode 1 separates and cuts the last", Esc('M', Bytes({0, 0})), 0, true,
         {Ops{"Separator"}, Ops{"Separator"}, Ops{"Cut"}}},
        {"mode 1 without marks", Esc('M', Bytes({0, 0})), 0, false, {Ops{}, Ops{}, Ops{"Cut"}}},
        {"mode 2 separates every page", Esc('M', Bytes({2, 0})), 0, true,
         {Ops{"Separator"}, Ops{"Separator"}, Ops{"Separator", "Separator"}}},
        {"M 3 leaves the mode", Esc('M', Bytes({3, 0})), 2, false, {Ops{}, Ops{}, Ops{}}},
        {"another cut position adds no separator at the end", "", 7, true,
         {Ops{"Separator"}, Ops{"Separator"}, Ops{"Separator"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cutPosition_->SetValue(c.cutPosition);
        continuous_->SetValue(c.marks);
        cutMarks_->SetValue(c.marks);
        std::string qpx = c.prefix;
        for (int p = 0; p < 3; ++p) qpx += RawRow("\x01") + Esc('E');
        const fs::path folder = Convert(qpx + Esc('D'));
        EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"0", "1", "2", "MetaData", "TransferDone"}));
        for (int p = 0; p < 3; ++p) {
            const auto page = Page(folder, p);
            EXPECT_EQ(page["PageNumber"], p);
            EXPECT_EQ(page.contains("EndOfJob"), p == 2) << p;
            EXPECT_EQ(Operations(page), c.operations[p]) << "page " << p;
        }
    }
}

TEST_F(QpxConverterTest, PagesOpenAndCloseAsTheCommandsSay) {
    struct Case {
        const char* name;
        std::string qpx;
        std::vector<std::string> entries;
    };
    const std::vector<std::string> onePage{"0", "MetaData", "TransferDone"};
    const Case cases[] = {
        {"ESC Y 0 still opens a page", Esc('Y', Bytes({0})) + Esc('E') + Esc('D'), onePage},
        {"rows after the last page end are not stored", RawRow("\x01") + Esc('E') + RawRow("\x02") + Esc('D'), onePage},
        {"an end with no open page is ignored", Esc('E') + RawRow("\x01") + Esc('E') + Esc('E') + Esc('D'), onePage},
        {"an open page at the end is dropped", RawRow("\x01") + Esc('D'), {"MetaData", "TransferDone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = Convert(c.qpx);
        EXPECT_EQ(FolderEntries(folder), c.entries);
    }
}

// A job whose data ends before the job's end is marked as cut off in its
// folder, so that the printer's programs can say it did not arrive whole.
TEST_F(QpxConverterTest, AStreamThatEndsInsideAJobClosesItAndSaysSo) {
    struct Case {
        const char* name;
        std::string qpx;
        std::vector<std::string> entries;
        int lastRow;  // the first byte of the last kept page's row
        // What the log line says after the converter's error text.
        std::string reason;
    };
    const Case cases[] = {
        {"cut off after a page end", RawRow("\x01") + Esc('E') + "\x1b",
         {"0", "MetaData", "TransferDone", "TransferIncomplete"}, 1, "the data ended after the ESC at byte 6"},
        {"cut off inside a row: the pages before it are kept, the open one is not",
         RawRow("\x01") + Esc('E') + RawRow("\x02") + Esc('E') + Esc('G', Bytes({5})) + "ab",
         {"0", "1", "MetaData", "TransferDone", "TransferIncomplete"}, 2,
         "the data ended inside the command ESC G that began at byte 12, after 17 bytes"},
        {"cut off inside a row that follows another",
         RawRow("\x01") + Esc('E') + RawRow("\x02") + Esc('G', Bytes({5})) + "ab",
         {"0", "MetaData", "TransferDone", "TransferIncomplete"}, 1,
         "the data ended inside the command ESC G that began at byte 10, after 15 bytes"},
        {"no end of the job", "xx" + RawRow("\x01") + Esc('E') + "yy",
         {"0", "MetaData", "TransferDone", "TransferIncomplete"}, 1,
         "the data ended after byte 8 without the end of the job (ESC D)"},
    };
    // Cut off after a page end: that page is the job's last.
    EXPECT_EQ(Page(Convert(cases[0].qpx), 0)["EndOfJob"], true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = Convert(c.qpx);
        EXPECT_EQ(FolderEntries(folder), c.entries);
        const auto last = Page(folder, static_cast<int>(c.entries.size()) - 4);
        EXPECT_EQ(Layer(FirstLayer(last)).Row(0)[0], c.lastRow);
        // The log's own thread writes the line.
        const std::string line = ",QPX Converter encountered errors in a job: " + c.reason + "\r\n";
        EXPECT_TRUE(testsupport::WaitUntil([&] { return LogText().find(line) != std::string::npos; })) << LogText();
    }
}

TEST_F(QpxConverterTest, AnExceptionInsideTheJobStillEndsIt) {
    const std::string qpx = RawRow("\x01") + Esc('E') + RawRow("\x02");
    nlohmann::json end;
    const fs::path folder = ConvertFrom(std::make_shared<TrickleStream>(qpx + Esc('E'), 2, qpx.size()), &end);
    EXPECT_EQ(end["EndOfJob"], true);
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"0", "MetaData", "TransferDone", "TransferIncomplete"}));
}

TEST_F(QpxConverterTest, WithoutAnEngineWidthRowsUseTheDefaultWidth) {
    QPXConverterLinks links = Links();
    links.pageWidthInDots.reset();
    const fs::path folder = Convert(Esc('H', Bytes({1, 0xFF})) + Esc('E') + Esc('D'), nullptr, links);
    const auto page = Page(folder, 0);
    EXPECT_EQ(page["PageWidth"], kDefaultPageWidthDots);
    const Layer layer = FirstLayer(page);
    EXPECT_EQ(layer.width, kDefaultPageWidthDots);
    std::vector<std::uint8_t> expected((kDefaultPageWidthDots + 31) / 32 * 4, 0);
    std::fill_n(expected.begin(), 16, 0xFF);
    EXPECT_EQ(layer.Row(0), expected);
}

// The jobs folder is looked up once for many jobs: each job still lands in
// the jobs folder as it is when the job starts.
TEST_F(QpxConverterTest, EachJobLandsInTheJobsFolderAsItIsThen) {
    struct Step {
        const char* name;
        std::function<void()> before;
        fs::path jobsFolder;
    };
    const Step steps[] = {
        {"first job", [] {}, root_ / "JobStore"},
        {"the next one", [] {}, root_ / "JobStore"},
        {"the jobs folder removed", [&] { fs::remove_all(root_ / "JobStore"); }, root_ / "JobStore"},
        {"made again in other letters",
         [&] {
             fs::remove_all(root_ / "JobStore");
             fs::create_directory(root_ / "jobSTORE");
         },
         root_ / "jobSTORE"},
        {"another Path to Jobs", [&] { pathToJobs_->SetValue("/Elsewhere"); }, root_ / "Elsewhere"},
        {"back again", [&] { pathToJobs_->SetValue("/JobStore"); }, root_ / "jobSTORE"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.before();
        const fs::path folder = Convert(RawRow("\x01") + Esc('E') + Esc('D'));
        EXPECT_EQ(folder.parent_path(), step.jobsFolder);
        EXPECT_TRUE(fs::exists(folder / "0"));
        EXPECT_TRUE(fs::exists(folder / "TransferDone"));
    }
}

TEST_F(QpxConverterTest, AFolderThatCannotBeMadeStillEndsTheJob) {
    std::ofstream(root_ / "JobStore") << "a file where the jobs folder belongs";
    nlohmann::json end;
    const fs::path folder = Convert(RawRow("\x01") + Esc('E') + Esc('D'), &end);
    EXPECT_EQ(end["EndOfJob"], true);
    EXPECT_FALSE(fs::is_directory(folder));
}

}  // namespace qpx_converter_test
