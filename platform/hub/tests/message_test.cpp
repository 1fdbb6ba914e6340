// Reading and writing the hub's view of a message, checked against an
// independent JSON library.
#include "hub/hub_message.h"
#include "hub/frame_io.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace hub {
namespace {

// Anything but a single complete object gives a false result, from empty text to a bare number.
// "{} {}" covers a second value after a complete first one, and the single quotes cover an
// extension that standard JSON lacks.
TEST(HubMessage, TextsThatAreNotOneObjectAreRefused) {
    for (const char* text : {"", "   ", "[]", "\"x\"", "42", "{", "{\"a\": }", "{} {}", "{'a': 1}",
                             "{\"PropertyGetRequests\": [}"}) {
        EXPECT_FALSE(ParseHubMessage(text)) << text;
    }
    // The explicit length of 3 keeps the NUL as part of the text. Built from the pointer alone,
    // the string would end at the NUL and equal "{}", which is accepted.
    EXPECT_FALSE(ParseHubMessage(std::string("{}\0", 3)));
    EXPECT_TRUE(ParseHubMessage("{}"));
}

TEST(HubMessage, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // One million open arrays: a parser that recursed once per level without a limit would crash
    // the whole test process here instead of returning false.
    std::string deep(1000000, '[');
    EXPECT_FALSE(ParseHubMessage(deep));
}

TEST(HubMessage, ItemsKeepTheirStringMembersAndSkipTheRest) {
    auto message = ParseHubMessage(
        R"({"PropertyGetResponses": [{"Component": "C", "GUID": "g:p", "Value": 5, "Extra": "kept"}, 7, "x"],)"
        R"( "PropertySetRequests": "not an array", "Disconnect": "True", "GetAllProperties": null})");
    ASSERT_TRUE(message);
    // The number 7 and the string "x" in the array are not objects, so they are skipped without
    // failing the rest of the message.
    ASSERT_EQ(message->responses.size(), 1u);
    // "Value" is dropped because 5 is a number, while the unknown key "Extra" stays because its
    // value is a string.
    EXPECT_EQ(message->responses[0], (HubItem{{"Component", "C"}, {"Extra", "kept"}, {"GUID", "g:p"}}));
    // A list member of the wrong type counts as an empty list, not as a parse failure.
    EXPECT_TRUE(message->setRequests.empty());
    // The flags do not need a JSON true: the string "True" sets this one, and a null sets getAll.
    EXPECT_TRUE(message->disconnect);
    EXPECT_TRUE(message->getAll);
    EXPECT_FALSE(message->subscribeAll);
}

TEST(HubMessage, EveryByteOfAValueSurvivesForwarding) {
    // The value is 259 bytes long: 1 to 255, then a NUL, then "end". Code that stopped at the NUL
    // would lose the tail, and the bytes from 128 up do not form valid UTF-8, so the text cannot
    // be treated as such on the way.
    std::string value;
    for (int c = 1; c < 256; ++c) value.push_back(static_cast<char>(c));
    value.push_back('\0');
    value += "end";
    HubMessage message;
    message.setRequests = {{{"Component", "C"}, {"GUID", "g:p"}, {"Value", value}}};
    auto back = ParseHubMessage(WriteHubMessage(message));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->setRequests.size(), 1u);
    EXPECT_EQ(Field(back->setRequests[0], kValue), value);
}

TEST(HubMessage, WrittenMessagesAreStandardJsonWithKeysInByteOrder) {
    HubMessage message;
    // The keys are listed with "Value" first, so the order checked below has to come from the
    // hub's own types. The value holds a quote, a newline and a backslash, which JSON requires to
    // be escaped.
    message.responses = {{{"Value", "a \"quoted\"\n\\ line"}, {"Component", "C"}, {"GUID", "g:p"}}};
    message.getRequests = {{{"Component", "C"}, {"GUID", "g:q"}}};
    message.getAllResponse = true;
    std::string text = WriteHubMessage(message);
    // parse throws on text that is not valid JSON, which fails the test at this point.
    nlohmann::json json = nlohmann::json::parse(text);
    EXPECT_EQ(json["PropertyGetResponses"][0]["Value"], "a \"quoted\"\n\\ line");
    EXPECT_EQ(json["PropertyGetRequests"][0]["GUID"], "g:q");
    EXPECT_EQ(json["GetAllPropertiesResponse"], true);
    // Byte order puts G before P, and "PropertyGetReq" before "PropertyGetRes" because q sorts
    // before s.
    EXPECT_LT(text.find("\"GetAllPropertiesResponse\""), text.find("\"PropertyGetRequests\""));
    EXPECT_LT(text.find("\"PropertyGetRequests\""), text.find("\"PropertyGetResponses\""));
    EXPECT_LT(text.find("\"Component\""), text.find("\"GUID\""));
    EXPECT_LT(text.find("\"GUID\""), text.find("\"Value\""));
}

TEST(HubMessage, AGetAllAnswerWithoutItemsStillCarriesAnEmptyArray) {
    HubMessage message;
    message.getAllResponse = true;
    nlohmann::json json = nlohmann::json::parse(WriteHubMessage(message));
    // Indexing a missing key of a non-const json creates a null, and empty() is true for null as
    // well. This check is therefore the one that tells an empty array from no array.
    EXPECT_TRUE(json["PropertyGetResponses"].is_array());
    EXPECT_TRUE(json["PropertyGetResponses"].empty());
}

TEST(HubFrame, TheDisconnectFrameHasTheExpectedBytes) {
    std::string frame = EncodeFrame(R"({"Disconnect": "True"})");
    // 20 bytes of header and 22 bytes of text.
    ASSERT_EQ(frame.size(), 42u);
    // Sixteen marker bytes, then the text length as four bytes, lowest first: 0x16 is 22.
    const unsigned char expected[20] = {0xb3, 0xec, 0x09, 0x9a, 0x22, 0x92, 0x48, 0xfa, 0x83, 0xd0,
                                        0x06, 0x84, 0x0b, 0xc9, 0x91, 0x02, 0x16, 0x00, 0x00, 0x00};
    EXPECT_EQ(0, std::memcmp(frame.data(), expected, sizeof expected));
}

// Feeds `bytes` into one end of a socket pair, closes it and reads frames
// from the other end until the first result that is not a frame.
std::pair<std::vector<std::string>, FrameRead> ReadAll(const std::string& bytes) {
    int fds[2];
    EXPECT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds));
    // Writing needs its own thread because the largest case exceeds what a socket buffer holds,
    // and a writer with no reader would block. The lambda borrows fds and bytes, so it has to be
    // joined before this function returns.
    std::thread writer([&] {
        WriteAll(fds[0], bytes);
        ::close(fds[0]);
    });
    std::vector<std::string> texts;
    std::string text;
    FrameRead result;
    while ((result = ReadFrame(fds[1], text)) == FrameRead::Frame) texts.push_back(text);
    // This end is still open during the join. When reading stops early, the unread rest must fit
    // in the socket buffer or the writer never finishes, so malformed cases need to stay small.
    writer.join();
    ::close(fds[1]);
    return {texts, result};
}

// Builds a bare 20-byte header that may announce a length its text does not have. The marker is
// cut from a real encoded frame, so it follows EncodeFrame, and flipping one bit is enough to
// spoil it.
std::string Header(std::uint32_t length, bool goodMarker = true) {
    std::string frame = EncodeFrame(std::string(1, 'x')).substr(0, 16);
    if (!goodMarker) frame[3] ^= 1;
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<char>((length >> (8 * i)) & 0xff));
    return frame;
}

TEST(HubFrame, ReadingStopsCleanlyOrReportsAMalformedFrame) {
    const std::string big(kMaxFrameText, ' ');
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t frames;
        FrameRead end;
    };
    // A hang-up counts as Closed on a frame boundary and as Malformed anywhere else. The frame for
    // "{}" has 22 bytes, so 10 ends inside the marker; the one for {"abc": 1} has 30, so 25 leaves
    // half of its text.
    const std::vector<Case> cases = {
        {"two frames then hang-up", EncodeFrame("{}") + EncodeFrame("{\"a\": 1}"), 2, FrameRead::Closed},
        {"largest length accepted", Header(kMaxFrameText) + big, 1, FrameRead::Closed},
        {"length above the limit", Header(kMaxFrameText + 1) + "{}", 0, FrameRead::Malformed},
        {"length zero", Header(0), 0, FrameRead::Malformed},
        {"wrong marker", Header(2, false) + "{}", 0, FrameRead::Malformed},
        {"cut inside the header", EncodeFrame("{}").substr(0, 10), 0, FrameRead::Malformed},
        {"cut inside the text", EncodeFrame("{\"abc\": 1}").substr(0, 25), 0, FrameRead::Malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [texts, end] = ReadAll(c.bytes);
        EXPECT_EQ(texts.size(), c.frames);
        EXPECT_EQ(end, c.end);
    }
}

}  // namespace
}  // namespace hub
