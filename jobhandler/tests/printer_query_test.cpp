#include "jobhandler/printer_query.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/memory_pipe.h"
#include "framework/protocol_message.h"
#include "jobhandler/peek_stream.h"
#include "scripted_stream.h"

namespace {

namespace ep = vocabulary::engine_properties;

// A connection that takes fewer bytes than it is given.
class ShortWriteStream : public ScriptedStream {
public:
    // Counts up to 100 are accepted whole; the 207-byte block is what meets the short write.
    std::int32_t Write(const void*, std::int32_t count) override { return count > 100 ? 100 : count; }
};

// The pipe is closed after the bytes are queued, so they can still be read but a probe of short or
// empty input ends instead of waiting for more.
std::shared_ptr<PeekStream> Peeking(const std::string& bytes) {
    auto pipe = std::make_shared<MemoryPipeStream>();
    if (!bytes.empty()) pipe->Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    pipe->Close();
    return std::make_shared<PeekStream>(pipe);
}

TEST(PrinterQuery, ProbeFindsEscIWithinThirtyTwoBytes) {
    PrinterQueryHandlerFactory factory(nullptr);
    EXPECT_EQ(factory.HeaderLength(), 2u);
    const std::pair<std::string, std::uint32_t> cases[] = {
        {"\x1bI", 0},
        {std::string(30, 'x') + "\x1bI", 30},
        {std::string(31, 'x') + "\x1bI", DataHandlerFactory::kNoMatch},
        {"\x1bM\x1bI", 2},
        {"\x1bi", DataHandlerFactory::kNoMatch},
        {"", DataHandlerFactory::kNoMatch},
    };
    for (const auto& [bytes, offset] : cases) EXPECT_EQ(factory.Probe(Peeking(bytes)), offset) << bytes;
}

TEST(PrinterQuery, TheQueryIsConsumedUpToItsLetter) {
    const std::pair<std::string, std::string> cases[] = {
        {"\x1bIrest", "rest"},
        {"junk\x1bIrest", "rest"},
        {"\x1bZrest", "rest"},  // any byte right after ESC ends the query
        {"abcIrest", "rest"},
    };
    for (const auto& [bytes, left] : cases) {
        auto connection = std::make_shared<ScriptedStream>();
        connection->Then(bytes);
        PrinterQueryHandler handler(connection, nullptr);
        char buffer[16] = {};
        EXPECT_EQ(connection->Read(buffer, sizeof buffer), static_cast<std::int32_t>(left.size())) << bytes;
        EXPECT_EQ(std::string(buffer, left.size()), left);
    }
}

TEST(PrinterQuery, ThePeerReadsOneRequestForTheMediaType) {
    auto connection = std::make_shared<ScriptedStream>();
    connection->Then("\x1bI");
    // The request does not depend on the parameter block, so null will do here.
    auto handler = std::make_shared<PrinterQueryHandler>(connection, nullptr);
    RequestMessage request;
    ASSERT_TRUE(request.Parse(*handler));
    std::vector<PropertyRequestItem> items;
    request.ParseGetRequests(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].componentIdentifier, vocabulary::components::FirmwareDriver.identifier);
    EXPECT_EQ(items[0].groupIdentifier, ep::SubstrateMediaType.group.identifier);
    EXPECT_EQ(items[0].propertyIdentifier, ep::SubstrateMediaType.identifier);
    char more;
    EXPECT_LT(handler->Read(&more, 1), 0);  // nothing else: no wait
}

TEST(PrinterQuery, AnyReplyBecomesTheBlockBuiltFromTheCurrentValues) {
    auto width = MakeUIntProperty(ep::SubstrateWidth, 4000);
    auto gapSensed = MakeBoolProperty(ep::SubstrateIsGapSensed, true);
    auto colour = MakeColorProperty(ep::RibbonColor, ColorValue{1, 2, 3});
    auto part = MakeStringProperty(ep::SubstratePartNumber, "PN-77");
    auto version = MakeUIntProperty(ep::OstrelSubstrateVersion, 3);
    auto wrongKind = MakeStringProperty(ep::SubstrateHeight, "2000");  // not a number property
    PrinterParameterBlock::Links links{{ep::SubstrateWidth.identifier, width},
                                       {ep::SubstrateIsGapSensed.identifier, gapSensed},
                                       {ep::RibbonColor.identifier, colour},
                                       {ep::SubstratePartNumber.identifier, part},
                                       {ep::OstrelSubstrateVersion.identifier, version},
                                       {ep::SubstrateHeight.identifier, wrongKind}};
    {
        // The last owner goes at the closing brace, leaving a link to an expired property, which
        // has to count as not set.
        auto gone = MakeUIntProperty(ep::SubstrateRemaining, 999);
        links[ep::SubstrateRemaining.identifier] = gone;
    }
    auto block = std::make_shared<PrinterParameterBlock>(links);
    width->SetValue(1000);  // read when the answer is built, not before

    auto connection = std::make_shared<ScriptedStream>();
    connection->Then("\x1bI");
    auto handler = std::make_shared<PrinterQueryHandler>(connection, block);
    // Returns the 5 bytes of the reply as taken, although 207 bytes go to the connection.
    EXPECT_EQ(handler->Write("reply", 5), 5);
    ASSERT_EQ(connection->written.size(), 207u);
    const auto* r = reinterpret_cast<const std::uint8_t*>(connection->written.data());
    EXPECT_EQ(r[1], 207);
    EXPECT_EQ(r[29], 1);                           // not continuous: gap sensed
    // The 4000 present when the block was made would have given 1200.
    EXPECT_EQ(r[48] | (r[49] << 8), 300);          // 1000 thousandths
    EXPECT_EQ(r[44] | (r[45] << 8), 0);            // a text is no height
    EXPECT_EQ(r[76] | (r[77] << 8), 0);            // the remaining-length property is gone
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 85), 3), "\x01\x02\x03");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 117), 5), "PN-77");

    auto refusing = std::make_shared<ShortWriteStream>();
    refusing->Then("\x1bI");
    auto failing = std::make_shared<PrinterQueryHandler>(refusing, block);
    // Only 100 of the 207 bytes are taken, and a partly sent block is reported as a failure, not
    // as a smaller count.
    EXPECT_EQ(failing->Write("reply", 5), kStreamFailed);
}

}  // namespace
