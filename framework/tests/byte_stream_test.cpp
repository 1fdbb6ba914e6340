/*
 * Exercises a byte buffer and the streams built on ByteStream: an in-memory pipe, files and device
 * endpoints opened by path. The cases mostly push bytes in with Write or WriteVector, take them
 * out through ReadSome and compare whole vectors. A positive result is a byte count, zero is an
 * empty transfer or the end of a file, and a negative one is a status constant. The blocking cases
 * run one side on its own thread and use Close to let it finish. Device cases need the listener in
 * place before the stream is constructed, because the connection is made there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "framework/byte_buffer.h"
#include "framework/byte_stream.h"
#include "framework/file_stream.h"
#include "framework/memory_pipe.h"
#include "platform/device_root.h"
#include "platform/local_socket.h"
#include "testsupport/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// An empty vector stands for both an empty read and a failed one, so callers that must tell them
// apart pass result. A negative count still reaches Read, with a zero-length buffer.
Bytes ReadSome(ByteStream& stream, std::int32_t count, std::int32_t* result = nullptr) {
    Bytes out(static_cast<std::size_t>(std::max(count, 0)));
    const std::int32_t n = stream.Read(out.data(), count);
    if (result) *result = n;
    // A negative status must not reach the cast: -1 as a size_t would ask for an enormous vector.
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

// ---- ByteBuffer ----

// Mirrors a span of a one-bit-per-pixel row pixel by pixel (most significant
// bit first), independently of the byte tricks of ByteBuffer::Mirror.
Bytes MirrorPixels(Bytes row, std::size_t offset, std::size_t count) {
    // The subtraction is unsigned, so offset must not exceed the row size or it would wrap. For
    // three bytes, offset 1 and count 100 this gives min(2, 100) = 2.
    const std::size_t n = std::min(row.size() - offset, count);
    std::vector<bool> pixels;
    for (std::size_t i = 0; i < n * 8; ++i) pixels.push_back(row[offset + i / 8] & (0x80 >> (i % 8)));
    // Pixel i takes the value of pixel n * 8 - 1 - i from the copy, since the row is overwritten
    // in place. In {0x03, 0x00} pixels 6 and 7 are set; they land on 9 and 8, which gives {0x00,
    // 0xC0}.
    for (std::size_t i = 0; i < n * 8; ++i) {
        const std::size_t byte = offset + i / 8;
        const std::uint8_t bit = 0x80 >> (i % 8);
        if (pixels[n * 8 - 1 - i])
            row[byte] |= bit;
        else
            row[byte] &= static_cast<std::uint8_t>(~bit);
    }
    return row;
}

// The buffer takes over the array, with a capacity equal to the number of bytes, and counts them
// as already written.
ByteBuffer BufferOf(const Bytes& bytes) {
    auto data = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.get());
    return ByteBuffer(std::move(data), static_cast<std::uint32_t>(bytes.size()));
}

TEST(ByteBufferTest, MirrorReversesASpanOfPixels) {
    struct Case {
        Bytes row;
        std::uint32_t offset, count;
        Bytes expected;
    };
    // The first row is its own mirror image, as pixels 7 and 8 swap places. A count of 0 still
    // succeeds, as long as the offset lies inside the buffer.
    const Case cases[] = {
        {{0x01, 0x80}, 0, 2, {0x01, 0x80}},
        {{0x03, 0x00}, 0, 2, {0x00, 0xC0}},
        {{0xAA, 0x0F, 0x12}, 1, 100, {0xAA, 0x48, 0xF0}},  // cut at the capacity
        {{0xF0, 0x01}, 0, 1, {0x0F, 0x01}},
        {{0x5A}, 0, 0, {0x5A}},
    };
    for (const Case& c : cases) {
        ByteBuffer buffer = BufferOf(c.row);
        ASSERT_TRUE(buffer.Mirror(c.offset, c.count));
        EXPECT_EQ(Bytes(buffer.Data(), buffer.Data() + buffer.Capacity()), c.expected);
    }
    // The fixed seed makes a failing round repeatable. Rows hold 1 to 40 bytes and counts run from
    // 0 to 49, so empty spans and spans cut at the end both turn up.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        Bytes row(1 + random() % 40);
        for (auto& b : row) b = static_cast<std::uint8_t>(random());
        // Taking the offset modulo the row size keeps it inside the row, which Mirror needs to
        // return true and MirrorPixels needs for its subtraction.
        const std::uint32_t offset = random() % row.size(), count = random() % 50;
        ByteBuffer buffer = BufferOf(row);
        ASSERT_TRUE(buffer.Mirror(offset, count));
        ASSERT_EQ(Bytes(buffer.Data(), buffer.Data() + row.size()), MirrorPixels(row, offset, count));
    }
}

// An offset equal to the capacity is already refused. The second call uses values whose 32-bit sum
// wraps around, so the offset has to be judged on its own.
TEST(ByteBufferTest, MirrorAtOrPastTheEndChangesNothing) {
    ByteBuffer buffer(3, 0x81);
    EXPECT_FALSE(buffer.Mirror(3, 1));
    EXPECT_FALSE(buffer.Mirror(0xFFFFFFFF, 0xFFFFFFFF));
    EXPECT_EQ(Bytes(buffer.Data(), buffer.Data() + 3), (Bytes{0x81, 0x81, 0x81}));
}

// Reading and writing keep separate positions: after 3 + 2 bytes are written the buffer is full,
// and reads still start at the front and give 2 + 3. Both positions end at 5.
TEST(ByteBufferTest, ReadsAndWritesStayWithinTheirPositions) {
    ByteBuffer buffer(5);
    const Bytes in{1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(buffer.Write(in.data(), 3), 3u);
    EXPECT_EQ(buffer.Write(in.data() + 3, 4), 2u);  // only room for two
    EXPECT_EQ(buffer.Write(in.data(), 1), 0u);
    Bytes out(8, 0);
    EXPECT_EQ(buffer.Read(out.data(), 2), 2u);
    EXPECT_EQ(buffer.Read(out.data() + 2, 8), 3u);
    EXPECT_EQ(buffer.Read(out.data(), 8), 0u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 5), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(buffer.ReadPosition(), 5u);
    EXPECT_EQ(buffer.WritePosition(), 5u);

    // An adopted buffer starts with its write position at the end, so its two bytes can be read at
    // once.
    ByteBuffer adopted = BufferOf({9, 8});
    EXPECT_EQ(adopted.Buffered(), 2u);
    EXPECT_EQ(adopted.Write(in.data(), 1), 0u);  // adopted buffers are full
}

// ---- Streams in general ----

// A stream that wraps another, as the stream adapters do.
class WrappingStream : public ByteStream {
public:
    // Handing on the inner stream's identity keeps the wrapper from drawing an identifier of its
    // own. Only a reference is held, so the inner stream must outlive the wrapper.
    explicit WrappingStream(ByteStream& inner) : ByteStream(IdentityOf(inner)), inner_(inner) {}
    std::int32_t Read(void* b, std::int32_t n) override { return inner_.Read(b, n); }
    std::int32_t Write(const void* d, std::int32_t n) override { return inner_.Write(d, n); }
    void Close() override { inner_.Close(); }

private:
    ByteStream& inner_;
};

// The threadsafe style starts the test binary again for the child, so streams made by other tests
// have not advanced the counter. The second pipe must get 1, which shows that the wrapper between
// them used up no number. The child reports its verdict through the exit code.
TEST(ByteStreamTest, FirstStreamOfAProcessIsZeroAndWrappersKeepIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, no stream made yet
    EXPECT_EXIT(
        {
            MemoryPipeStream first;
            WrappingStream wrapper(first);
            MemoryPipeStream second;
            const bool ok = first.Id() == 0 && wrapper.Id() == 0 && second.Id() == 1;
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ByteStreamTest, IdentifiersAreUniqueAcrossThreads) {
    std::vector<std::uint32_t> ids(400);
    std::vector<std::thread> makers;
    for (int t = 0; t < 4; ++t)
        makers.emplace_back([&, t] {
            // Each thread fills its own hundred slots, thread 2 those from 200 to 299, so no lock
            // is needed. The pipes are temporaries, so an identifier must not be given out again
            // once its stream is gone.
            for (int i = 0; i < 100; ++i) ids[t * 100 + i] = MemoryPipeStream().Id();
        });
    for (auto& m : makers) m.join();
    // Sorting puts equal identifiers side by side, where adjacent_find detects them.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    MemoryPipeStream pipe;
    WrappingStream wrapper(pipe);
    EXPECT_EQ(wrapper.Kind(), 0u);
    EXPECT_EQ(wrapper.IsConnected(), 1u);
}

TEST(ByteStreamTest, WriteFromCopiesWhatTheSourceGivesAndPassesFailuresOn) {
    MemoryPipeStream source, sink;
    ASSERT_EQ(source.WriteVector({1, 2, 3, 4, 5}), 5);
    // WriteFrom passes on what one read of the source gives: asked for 10 with two bytes left, it
    // returns 2 instead of waiting for eight more.
    EXPECT_EQ(sink.WriteFrom(source, 3), 3);
    EXPECT_EQ(sink.WriteFrom(source, 10), 2);  // only two were left
    EXPECT_EQ(ReadSome(sink, 16), (Bytes{1, 2, 3, 4, 5}));
    source.Close();
    EXPECT_EQ(sink.WriteFrom(source, 4), kStreamClosed);
    // The source is closed here too, yet a negative count gives kStreamFailed and not
    // kStreamClosed.
    EXPECT_EQ(sink.WriteFrom(source, -1), kStreamFailed);
}

// ---- MemoryPipeStream ----

TEST(MemoryPipeTest, ReadsCollectSeveralWritesInOrder) {
    MemoryPipeStream pipe;
    EXPECT_EQ(pipe.WriteVector({1, 2}), 2);
    EXPECT_EQ(pipe.WriteVector({3, 4, 5}), 3);
    EXPECT_EQ(pipe.WriteVector({6, 7, 8, 9}), 4);
    // One read crosses the borders between writes: 2 + 3 + 4 bytes come back as nine, without
    // waiting for the 16 asked for.
    EXPECT_EQ(ReadSome(pipe, 16), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// The first read stops inside a single write, so the pipe has to remember how far into those ten
// bytes it got.
TEST(MemoryPipeTest, AShortReadLeavesTheRestForTheNext) {
    MemoryPipeStream pipe;
    Bytes ten(10);
    std::iota(ten.begin(), ten.end(), 0);
    pipe.WriteVector(ten);
    EXPECT_EQ(ReadSome(pipe, 4), (Bytes{0, 1, 2, 3}));
    EXPECT_EQ(ReadSome(pipe, 100), (Bytes{4, 5, 6, 7, 8, 9}));
    // A read of nothing while data waits returns 0 and takes nothing.
    pipe.WriteVector({42});
    // The odd starting value shows that the 0 really came from Read.
    std::int32_t zero = -9;
    EXPECT_TRUE(ReadSome(pipe, 0, &zero).empty());
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(ReadSome(pipe, 8), (Bytes{42}));
}

// Close refuses new writes at once but keeps queued data readable. Five bytes read two at a time
// come as 2, 2 and 1, then the closed status, which later reads repeat.
TEST(MemoryPipeTest, ClosedPipeGivesWhatIsQueuedThenClosed) {
    MemoryPipeStream pipe;
    pipe.WriteVector({1, 2, 3, 4, 5});
    pipe.Close();
    EXPECT_EQ(pipe.WriteVector({6}), kStreamClosed);
    Bytes all;
    std::int32_t n = 0;
    while (true) {
        Bytes part = ReadSome(pipe, 2, &n);
        if (n < 0) break;
        all.insert(all.end(), part.begin(), part.end());
    }
    EXPECT_EQ(n, kStreamClosed);
    EXPECT_EQ(all, (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(ReadSome(pipe, 2, &n).size(), 0u);
    EXPECT_EQ(n, kStreamClosed);
}

TEST(MemoryPipeTest, BlockedReaderIsReleasedByAnEmptyWriteAndByClose) {
    MemoryPipeStream pipe;
    // -99 means that the read has not returned yet; the test waits on it before closing the pipe.
    std::atomic<std::int32_t> first{-99}, second{-99};
    std::thread reader([&] {
        std::uint8_t b[4];
        first = pipe.Read(b, 4);
        second = pipe.Read(b, 4);
    });
    // Gives the reader time to block in its first Read, so that the empty write meets a waiting
    // reader.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(pipe.Write(nullptr, 0), 0);
    while (first.load() == -99) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Close comes only after the first result is stored, so that 0 can be credited to the empty
    // write and the closed status to Close.
    pipe.Close();
    reader.join();
    EXPECT_EQ(first.load(), 0);
    EXPECT_EQ(second.load(), kStreamClosed);
}

// Writes of up to 700 bytes and reads of up to 900 make the chunk borders fall differently on the
// two sides. Close by the writer is what ends the reading loop.
TEST(MemoryPipeTest, WriterAndReaderThreadsKeepEveryByteInOrder) {
    MemoryPipeStream pipe;
    constexpr int kTotal = 300000;
    std::thread writer([&] {
        std::mt19937 random(3);
        int next = 0;
        while (next < kTotal) {
            Bytes chunk(std::min<int>(1 + random() % 700, kTotal - next));
            // The byte at position i is i * 7 modulo 256, so position 40 holds 280 - 256 = 24.
            // Neighbouring bytes differ, which lets the reader notice loss or reordering.
            for (auto& b : chunk) b = static_cast<std::uint8_t>(next++ * 7);
            ASSERT_EQ(pipe.WriteVector(chunk), static_cast<std::int32_t>(chunk.size()));
        }
        pipe.Close();
    });
    std::mt19937 random(5);
    int seen = 0;
    bool inOrder = true;
    for (;;) {
        std::int32_t n = 0;
        Bytes part = ReadSome(pipe, 1 + random() % 900, &n);
        if (n < 0) {
            EXPECT_EQ(n, kStreamClosed);
            break;
        }
        // Counting goes on after a mismatch, so the total and the order are judged separately.
        for (std::uint8_t b : part) inOrder &= b == static_cast<std::uint8_t>(seen++ * 7);
    }
    writer.join();
    EXPECT_EQ(seen, kTotal);
    EXPECT_TRUE(inOrder);
}

// A reader that keeps up with its writer empties the pipe after almost
// every write. A read that then finds nothing must wait for the next write:
// readers take an empty read from an open pipe as the end of the data (the
// job handler ended a job there, and its rest came in as a job of its own).
TEST(MemoryPipeTest, AReaderKeepingUpWithItsWriterNeverGetsAnEmptyRead) {
    MemoryPipeStream pipe;
    constexpr int kWrites = 200000;
    constexpr std::int32_t kRow = 154;  // a raster row of a 1200-dot head, as one write
    std::thread writer([&] {
        const Bytes row(kRow, 0x5A);
        for (int i = 0; i < kWrites; ++i) ASSERT_EQ(pipe.WriteVector(row), kRow);
        pipe.Close();
    });
    std::int64_t received = 0;
    int emptyReads = 0;
    // Room for 425 whole rows lets one read drain what has queued up, which leads to the empty
    // pipe this test is after.
    std::vector<std::uint8_t> buffer(65536);
    for (;;) {
        const std::int32_t n = pipe.Read(buffer.data(), static_cast<std::int32_t>(buffer.size()));
        if (n < 0) break;
        // An empty read is counted and the loop goes on, so the writer can still finish and the
        // total can be checked.
        if (n == 0) ++emptyReads;
        received += n;
    }
    writer.join();
    EXPECT_EQ(received, std::int64_t{kWrites} * kRow);
    EXPECT_EQ(emptyReads, 0);
}

// ---- FileStream ----

class FileStreamTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(root_ / "Store"); }
    // Must stay declared before root_, which is initialised from it.
    testsupport::DeviceRootFolder device_{"fs"};
    const fs::path root_ = device_.path();
};

TEST_F(FileStreamTest, MissingOrEscapingNamesFailEveryTransfer) {
    // A file that does not exist, a path that climbs out of the device root and an unknown device
    // name all leave the stream constructed but not open. Close is called twice because repeating
    // it on such a stream has to be harmless.
    for (const wchar_t* name : {L"\\Store\\missing.bin", L"\\..\\outside", L"NOPE9:"}) {
        FileStream stream(name);
        std::uint8_t b[4] = {};
        EXPECT_FALSE(stream.IsOpen());
        EXPECT_EQ(stream.Read(b, 4), kStreamFailed);
        EXPECT_EQ(stream.Write(b, 4), kStreamFailed);
        stream.Close();
        stream.Close();
    }
}

TEST_F(FileStreamTest, ReadsAndWritesAnExistingFileByItsDevicePath) {
    // The temporary closes at the end of the statement, so the text is in the file before the
    // stream opens it.
    std::ofstream(root_ / "Store" / "Data.bin") << "abcdef";
    FileStream stream(L"/store/data.bin", 0);  // case and separator as the device allows
    ASSERT_TRUE(stream.IsOpen());
    EXPECT_EQ(ReadSome(stream, 3), (Bytes{'a', 'b', 'c'}));
    // Reads and writes share one file position: after "abc" is read, XY replaces "de" and the next
    // read finds only "f".
    EXPECT_EQ(stream.WriteVector({'X', 'Y'}), 2);
    std::int32_t n = -9;
    EXPECT_EQ(ReadSome(stream, 10, &n), (Bytes{'f'}));
    EXPECT_TRUE(ReadSome(stream, 10, &n).empty());
    EXPECT_EQ(n, 0);  // the end of a file
    stream.Close();
    // A closed file gives kStreamFailed, where a closed and drained pipe gives kStreamClosed. n
    // serves only as a byte of scratch space.
    EXPECT_EQ(stream.Read(&n, 1), kStreamFailed);
    std::ifstream check(root_ / "Store" / "Data.bin");
    std::string text;
    check >> text;
    EXPECT_EQ(text, "abcXYf");
}

TEST_F(FileStreamTest, DeviceStreamTalksToTheListenerAtItsEndpoint) {
    auto listener = platform::ListenDevice("PRN0:");
    ASSERT_TRUE(listener);
    FileStream stream(L"PRN0:");
    ASSERT_TRUE(stream.IsOpen());
    auto peer = listener->Accept();
    ASSERT_TRUE(peer);

    // A large write arrives whole even while the peer reads slowly.
    Bytes big(4 * 1024 * 1024);
    // i * 31 alone repeats every 256 bytes; the shifted term adds one per 8192 bytes, so
    // neighbouring blocks that change places are noticed too.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 31 + (i >> 13));
    Bytes received;
    // The peer has to read on another thread, because a write of 4 MiB can block until someone
    // drains the connection.
    std::thread slowReader([&] {
        std::vector<std::uint8_t> chunk(1000);
        while (received.size() < big.size()) {
            const ssize_t n = peer->Read(chunk.data(), chunk.size());
            if (n <= 0) break;
            received.insert(received.end(), chunk.begin(), chunk.begin() + n);
        }
    });
    EXPECT_EQ(stream.WriteVector(big), static_cast<std::int32_t>(big.size()));
    slowReader.join();
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing millions of bytes.
    EXPECT_TRUE(received == big);

    ASSERT_EQ(peer->WriteAll("hub", 3), 3);
    EXPECT_EQ(ReadSome(stream, 16), (Bytes{'h', 'u', 'b'}));

    // The peer hangs up: reads end, writes fail, and nothing kills the process.
    peer->Close();
    std::int32_t n = 0;
    ReadSome(stream, 16, &n);
    EXPECT_EQ(n, kStreamEnded);
    std::int32_t write = 0;
    // The hang-up need not show on the first write, so writing repeats up to fifty times and stops
    // at the first failure.
    for (int i = 0; i < 50 && write >= 0; ++i) write = stream.WriteVector(Bytes(65536, 1));
    EXPECT_EQ(write, kStreamFailed);
}

TEST_F(FileStreamTest, CloseReleasesAReadBlockedOnADevice) {
    auto listener = platform::ListenDevice("UPF1:");
    ASSERT_TRUE(listener);
    FileStream stream(L"UPF1:", 1);
    EXPECT_EQ(stream.Kind(), 1u);
    auto peer = listener->Accept();
    // Starts positive, so the final check for a negative result cannot pass on the initial value.
    std::atomic<std::int32_t> result{1};
    std::thread reader([&] {
        std::uint8_t b[8];
        result = stream.Read(b, 8);
    });
    // Gives the reader time to block on the silent peer before the stream is closed under it.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    stream.Close();
    reader.join();
    EXPECT_LT(result.load(), 0);
}

// Constructing the stream without a listener is no error in itself; the failure shows in IsOpen
// and in the transfers.
TEST_F(FileStreamTest, NobodyListeningMeansEveryTransferFails) {
    FileStream stream(L"PRN0:");
    EXPECT_FALSE(stream.IsOpen());
    std::uint8_t b = 0;
    EXPECT_EQ(stream.Write(&b, 1), kStreamFailed);
}

}  // namespace
