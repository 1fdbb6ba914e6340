#include "jobhandler/peek_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scripted_stream.h"

namespace {

std::string Bytes(int from, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s.push_back(static_cast<char>(from + i));
    return s;
}

std::string Peek(PeekStream& peek, std::uint32_t count = 64) {
    std::string s(count, '\0');
    std::int32_t n = peek.ReadPeeked(s.data(), count);
    s.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return s;
}

std::string ReadSome(PeekStream& peek, std::int32_t count) {
    std::string s(static_cast<std::size_t>(count), '\0');
    std::int32_t n = peek.Read(s.data(), count);
    s.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return s;
}

TEST(PeekStream, ShortFirstReadIsDeliveredWithoutWaitingForMore) {
    auto source = std::make_shared<ScriptedStream>();
    source->Then(Bytes(1, 10));
    auto peek = std::make_shared<PeekStream>(source);
    EXPECT_EQ(Peek(*peek, 32), Bytes(1, 10));
    EXPECT_EQ(ReadSome(*peek, 32), Bytes(1, 10));
    EXPECT_EQ(source->reads, 1) << "the pending window must come back alone";
}

TEST(PeekStream, PartlyReadWindowBecomesTheNextWindowWithoutReading) {
    auto source = std::make_shared<ScriptedStream>();
    source->Then(Bytes(1, 10));
    auto peek = std::make_shared<PeekStream>(source);
    Peek(*peek);
    EXPECT_EQ(ReadSome(*peek, 4), Bytes(1, 4));
    ASSERT_TRUE(peek->Fill(32));
    EXPECT_EQ(source->reads, 1);
    EXPECT_EQ(peek->WindowSize(), 6u);
    EXPECT_EQ(Peek(*peek), Bytes(5, 6));
    EXPECT_EQ(ReadSome(*peek, 100), Bytes(5, 6));
}

TEST(PeekStream, FullWindowNobodyTookSlidesByHalf) {
    auto source = std::make_shared<ScriptedStream>();
    source->Then(Bytes(0, 32)).Then(Bytes(32, 40));
    auto peek = std::make_shared<PeekStream>(source);
    ASSERT_TRUE(peek->Fill(32));
    EXPECT_EQ(Peek(*peek), Bytes(0, 32));
    ASSERT_TRUE(peek->Fill(32));
    EXPECT_EQ(Peek(*peek), Bytes(16, 16) + Bytes(32, 16));
    ASSERT_TRUE(peek->Fill(32));
    EXPECT_EQ(Peek(*peek), Bytes(32, 32));
    // What a handler then reads starts at the window.
    EXPECT_EQ(ReadSome(*peek, 32), Bytes(32, 32));
    EXPECT_EQ(ReadSome(*peek, 32), Bytes(64, 8));
}

TEST(PeekStream, ShortWindowGrowsByWhatTheNextReadBrings) {
    auto source = std::make_shared<ScriptedStream>();
    source->Then(Bytes(0, 5)).Then(Bytes(5, 7)).Then(Bytes(12, 100));
    auto peek = std::make_shared<PeekStream>(source);
    ASSERT_TRUE(peek->Fill(32));
    EXPECT_EQ(peek->WindowSize(), 5u);
    ASSERT_TRUE(peek->Fill(32));
    EXPECT_EQ(Peek(*peek), Bytes(0, 12));
    ASSERT_TRUE(peek->Fill(32));
    EXPECT_EQ(Peek(*peek), Bytes(0, 32));
    // A larger size grows a full window instead of sliding it.
    ASSERT_TRUE(peek->Fill(40));
    EXPECT_EQ(Peek(*peek), Bytes(0, 40));
}

TEST(PeekStream, EndsAndFailuresOfTheWrappedStream) {
    struct Case {
        std::int32_t firstResult;
        const char* what;
    } cases[] = {{kStreamEnded, "ended"}, {kStreamFailed, "failed"}, {kStreamClosed, "closed"}};
    for (const Case& c : cases) {
        auto source = std::make_shared<ScriptedStream>();
        source->ThenResult(c.firstResult).Then("late");
        auto peek = std::make_shared<PeekStream>(source);
        char byte;
        EXPECT_EQ(peek->ReadPeeked(&byte, 1), kStreamClosed) << c.what;
        // No window was left behind: the next peek reads afresh.
        EXPECT_EQ(Peek(*peek), "late") << c.what;
    }
    auto silent = std::make_shared<ScriptedStream>(0, 0);  // only ever gives nothing
    auto peek = std::make_shared<PeekStream>(silent);
    char byte;
    EXPECT_EQ(peek->ReadPeeked(&byte, 1), kStreamClosed);
}

TEST(PeekStream, ReadOfNothingWhileSlidingEndsTheScan) {
    // 40 zero bytes and then a stream that only ever gives 0: the scan
    // must end instead of probing the same window forever.
    auto source = std::make_shared<ScriptedStream>(0, 0);
    source->Then(std::string(32, '\0')).Then(std::string(8, '\0'));
    auto peek = std::make_shared<PeekStream>(source);
    int fills = 0;
    while (peek->Fill(32) && fills < 100) ++fills;
    EXPECT_EQ(fills, 2);
}

TEST(PeekStream, AFewEmptyReadsInARowAreTriedAgain) {
    // Memory pipes can give an empty read when writer and reader cross.
    auto source = std::make_shared<ScriptedStream>();
    source->ThenResult(0).ThenResult(0).Then(Bytes(0, 32)).ThenResult(0).Then(Bytes(32, 16));
    auto peek = std::make_shared<PeekStream>(source);
    ASSERT_TRUE(peek->Fill(32));
    ASSERT_TRUE(peek->Fill(32));
    EXPECT_EQ(Peek(*peek), Bytes(16, 32));
}

// A reader that read ahead gives back what it did not use: whatever came
// from, the following reads, fills and peeks see exactly the bytes a reader
// taking only what it used would have left.
TEST(PeekStream, HandedBackBytesAreReadAgainInOrder) {
    struct Case {
        const char* name;
        std::int32_t firstRead;   // after a peek of the first 10 bytes
        std::int32_t secondRead;  // 0 for none
        std::uint32_t handBack;   // the tail of the latest read
        std::string next;         // what the next 100-byte reads give, joined
    };
    // The source gives bytes 1..10 in its first read and 11..30 in its second.
    const Case cases[] = {
        {"part of the window", 6, 0, 2, Bytes(5, 26)},
        {"the whole window", 10, 0, 10, Bytes(1, 30)},
        {"window read out, part of it back", 10, 0, 3, Bytes(8, 23)},
        {"from the wrapped stream", 10, 20, 5, Bytes(26, 5)},
        {"all of a read from the wrapped stream", 10, 12, 12, Bytes(11, 20)},
        {"nothing", 10, 20, 0, ""},
    };
    for (const Case& c : cases) {
        auto source = std::make_shared<ScriptedStream>();
        source->Then(Bytes(1, 10)).Then(Bytes(11, 20));
        auto peek = std::make_shared<PeekStream>(source);
        ASSERT_EQ(Peek(*peek), Bytes(1, 10)) << c.name;
        std::string latest = ReadSome(*peek, c.firstRead);
        if (c.secondRead > 0) latest = ReadSome(*peek, c.secondRead);
        const std::string back = latest.substr(latest.size() - c.handBack);
        ASSERT_TRUE(peek->HandBack(back.data(), c.handBack)) << c.name;
        std::string rest;
        for (std::string got; !(got = ReadSome(*peek, 100)).empty();) rest += got;
        EXPECT_EQ(rest, c.next) << c.name;
    }
}

TEST(PeekStream, NextFillAfterAHandBackStartsAtTheFirstUnusedByte) {
    // Given back into the window: the next window is its undelivered rest,
    // read from nowhere, as after a reader that took only what it used.
    auto source = std::make_shared<ScriptedStream>();
    source->Then(Bytes(1, 10)).Then(Bytes(11, 20));
    auto peek = std::make_shared<PeekStream>(source);
    Peek(*peek);
    ReadSome(*peek, 10);
    ASSERT_TRUE(peek->HandBack(Bytes(7, 4).data(), 4));
    ASSERT_TRUE(peek->Fill(32));
    EXPECT_EQ(source->reads, 1);
    EXPECT_EQ(Peek(*peek), Bytes(7, 4));

    // Given back from the wrapped stream: those bytes come before what the
    // wrapped stream still holds.
    auto second = std::make_shared<ScriptedStream>();
    second->Then(Bytes(1, 10)).Then(Bytes(11, 20)).Then(Bytes(31, 5));
    peek = std::make_shared<PeekStream>(second);
    Peek(*peek);
    ReadSome(*peek, 10);
    ReadSome(*peek, 20);
    ASSERT_TRUE(peek->HandBack(Bytes(25, 6).data(), 6));
    ASSERT_TRUE(peek->Fill(32));
    std::string window = Peek(*peek);
    ASSERT_TRUE(peek->Fill(32));  // a short window grows by the next read
    EXPECT_EQ(Peek(*peek), Bytes(25, 11)) << "first window was " << window.size() << " bytes";
}

TEST(PeekStream, OnlyTheLatestReadCanBeHandedBack) {
    auto source = std::make_shared<ScriptedStream>();
    source->Then(Bytes(1, 10)).Then(Bytes(11, 20));
    auto peek = std::make_shared<PeekStream>(source);
    Peek(*peek);
    ReadSome(*peek, 4);
    EXPECT_FALSE(peek->HandBack(Bytes(1, 5).data(), 5)) << "more than the latest read";
    ASSERT_TRUE(peek->Fill(32));
    EXPECT_FALSE(peek->HandBack(Bytes(4, 1).data(), 1)) << "a fill came between";
    EXPECT_EQ(ReadSome(*peek, 100), Bytes(5, 6));
}

TEST(PeekStream, FindAndMatch) {
    auto source = std::make_shared<ScriptedStream>();
    source->Then("abc\x1bIxyz\x1bI");
    auto peek = std::make_shared<PeekStream>(source);
    ASSERT_TRUE(peek->Fill(32));
    EXPECT_EQ(peek->Find("\x1bI", 2, 32), 3);
    EXPECT_EQ(peek->Find("\x1bI", 2, 4), -1) << "searches only the first count bytes";
    EXPECT_EQ(peek->Find("zz", 2, 32), -1);
    EXPECT_EQ(peek->Match("abc", 3), 0);
    EXPECT_EQ(peek->Match("bc", 2), -1);
}

TEST(PeekStream, MatchOfALongerPatternSeesZerosPastTheWindow) {
    auto source = std::make_shared<ScriptedStream>();
    source->Then(Bytes(1, 10));
    auto peek = std::make_shared<PeekStream>(source);
    std::string pattern = Bytes(1, 10) + std::string(6, '\0');
    EXPECT_EQ(peek->Match(pattern.data(), 16), 0);
    pattern[15] = 1;
    EXPECT_EQ(peek->Match(pattern.data(), 16), -1);
}

TEST(PeekStream, CallsOtherThanReadGoToTheWrappedStream) {
    auto source = std::make_shared<ScriptedStream>(1);
    auto peek = std::make_shared<PeekStream>(source);
    EXPECT_EQ(peek->Id(), source->Id());
    EXPECT_EQ(peek->Kind(), 1u);
    EXPECT_EQ(peek->Write("ok", 2), 2);
    EXPECT_EQ(source->written, "ok");
    peek->Close();
    EXPECT_TRUE(source->closed);
    EXPECT_EQ(peek->InnerStream(), source);
}

}  // namespace
