// The protocol frame and messages: exact bytes, length limits, short reads
// and writes, builders and parsers, and frames exchanged with Python's json
// module as an independent reader and writer.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/byte_stream.h"
#include "framework/memory_pipe.h"
#include "framework/json_writer.h"
#include "framework/protocol_frame.h"
#include "framework/protocol_message.h"
#include "testsupport/temp_folder.h"

namespace {

namespace words = vocabulary::protocol;

// A stream over fixed input bytes that hands out at most `chunk` bytes per
// Read (then 0 once the input is used up), and collects what is written,
// taking at most `writeLimit` bytes of each Write.
class ScriptedStream : public ByteStream {
public:
    // The default chunk of 1 << 30 is larger than any input used here, so without an argument a
    // read is limited only by the request and the remaining input.
    explicit ScriptedStream(std::string input = {}, std::int32_t chunk = 1 << 30)
        : input_(std::move(input)), chunk_(chunk) {}

    std::int32_t Read(void* buffer, std::int32_t count) override {
        // Empty reads are counted as well, which lets a test put a bound on how often a reader
        // tries again.
        ++reads_;
        // With n = 2 the second, fourth and sixth reads return 0 and leave the position alone, so
        // no input is lost. The value 0 turns this off and also keeps the remainder from dividing
        // by zero.
        if (emptyEvery_ && reads_ % emptyEvery_ == 0) return 0;
        // The smallest of three limits wins: the request, the chunk and what is left. With 2 bytes
        // left, a chunk of 3 and a request for 16, the read gives 2, and after that 0.
        const std::size_t n = std::min<std::size_t>({std::size_t(count), std::size_t(chunk_), input_.size() - at_});
        std::copy_n(input_.data() + at_, n, static_cast<char*>(buffer));
        at_ += n;
        return std::int32_t(n);
    }
    std::int32_t Write(const void* data, std::int32_t count) override {
        ++writes_;
        // A cut write returns the smaller count and drops the rest, so the caller can learn of the
        // loss only from the return value.
        const std::int32_t n = std::min(count, writeLimit_);
        written_.append(static_cast<const char*>(data), std::size_t(n));
        return n;
    }
    void Close() override {}

    std::size_t consumed() const { return at_; }
    int reads() const { return reads_; }
    int writes() const { return writes_; }
    const std::string& written() const { return written_; }
    void LimitWrites(std::int32_t limit) { writeLimit_ = limit; }
    // Every n-th read brings nothing.
    void EmptyReadEvery(int n) { emptyEvery_ = n; }

private:
    std::string input_;
    std::int32_t chunk_;
    // The position never passes the end of the input, because each read is capped by the
    // remainder; the unsigned subtraction in Read relies on this.
    std::size_t at_ = 0;
    int reads_ = 0;
    int writes_ = 0;
    std::int32_t writeLimit_ = 1 << 30;
    int emptyEvery_ = 0;
    std::string written_;
};

// A stream that fails every transfer with the given code.
class FailingStream : public ByteStream {
public:
    explicit FailingStream(std::int32_t code) : code_(code) {}
    std::int32_t Read(void*, std::int32_t) override { return code_; }
    std::int32_t Write(const void*, std::int32_t) override { return code_; }
    void Close() override {}

private:
    std::int32_t code_;
};

// The size is passed along because the marker is raw bytes and not a text ended by zero.
std::string Marker() { return std::string(reinterpret_cast<const char*>(kFrameMarker.data()), kFrameMarker.size()); }

// The lowest byte comes first whatever the byte order of the machine: 22 becomes 16 00 00 00 in
// hexadecimal, and 300 becomes 2C 01 00 00.
std::string LengthBytes(std::uint32_t n) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += char((n >> (8 * i)) & 0xFF);
    return bytes;
}

// A JSON object text of exactly `size` bytes.
std::string ObjectOfSize(std::size_t size) {
    const std::string head = "{\"k\": \"";
    const std::string tail = "\"}";
    // The head takes 7 bytes and the tail 2, so the size must be at least 9; a smaller one would
    // wrap the unsigned subtraction. A size of 9 gives an empty value.
    return head + std::string(size - head.size() - tail.size(), 'a') + tail;
}

// ---------------------------------------------------------------- frames

TEST(ProtocolFrame, DisconnectHasTheExactBytes) {
    ProtocolMessage message;
    message.SetDisconnect();
    ScriptedStream stream;
    ASSERT_TRUE(message.Serialize(stream));
    // The text is 22 bytes long, hexadecimal 16, and 16 marker bytes + 4 length bytes + 22 make
    // the 42 checked below. The literal needs its explicit length 4 because it contains zero
    // bytes.
    const std::string expected = Marker() + std::string("\x16\x00\x00\x00", 4) + "{\"Disconnect\": \"True\"}";
    EXPECT_EQ(expected.size(), 42u);
    EXPECT_EQ(stream.written(), expected);
    EXPECT_EQ(stream.writes(), 1);  // one frame, one write
}

TEST(ProtocolFrame, LengthLimits) {
    struct Case {
        const char* what;
        std::uint32_t declared;
        std::size_t bodyBytes;
        bool accepted;
        // A refused length must be noticed from the header alone, so the expected consumption is
        // the header size and no body byte has been read.
        std::size_t consumedWhenRefused;
    };
    const Case cases[] = {
        {"largest length", kMaxFrameTextLength, kMaxFrameTextLength, true, 0},
        {"one above the largest", kMaxFrameTextLength + 1, kMaxFrameTextLength + 1, false, kFrameHeaderSize},
        {"far above", 0xFFFFFFFFu, 64, false, kFrameHeaderSize},
        {"zero", 0, 64, false, kFrameHeaderSize},
    };
    for (const Case& c : cases) {
        // Only the accepted row needs a real object. The refused rows carry spaces, since their
        // bodies are not to be looked at.
        const std::string body = c.bodyBytes >= 8 && c.accepted ? ObjectOfSize(c.bodyBytes) : std::string(c.bodyBytes, ' ');
        ScriptedStream stream(Marker() + LengthBytes(c.declared) + body);
        ProtocolMessage message;
        EXPECT_EQ(message.Parse(stream), c.accepted) << c.what;
        if (c.accepted) {
            // The 9 is the head and tail that ObjectOfSize puts around the value, so the
            // comparison proves that the largest text arrived whole.
            EXPECT_EQ(message.Object().at("k").GetString().size(), c.bodyBytes - 9) << c.what;
        } else {
            EXPECT_EQ(stream.consumed(), c.consumedWhenRefused) << c.what;
            EXPECT_TRUE(message.Object().empty()) << c.what;
        }
    }
}

TEST(ProtocolFrame, OneByteReadsGiveTheWholeFrame) {
    ProtocolMessage original;
    original.AddGetRequests({{"C", "G", "P"}, {"C2", "G2", "P2"}});
    ScriptedStream writer;
    ASSERT_TRUE(original.Serialize(writer));

    // Two frames stand back to back and arrive byte by byte. The first Parse must not read ahead,
    // or the second would start in the middle of its frame.
    ScriptedStream trickle(writer.written() + writer.written(), 1);
    ProtocolMessage first, second;
    ASSERT_TRUE(first.Parse(trickle));
    EXPECT_EQ(trickle.consumed(), writer.written().size());  // stops at the frame's end
    ASSERT_TRUE(second.Parse(trickle));
    EXPECT_EQ(first.Text(), original.Text());
    EXPECT_EQ(second.Text(), original.Text());
    EXPECT_GT(trickle.reads(), int(writer.written().size()));
}

TEST(ProtocolFrame, EmptyReadsAreTriedAgainButAnEndedStreamStillEndsTheFrame) {
    ProtocolMessage original;
    original.SetDisconnect();
    ScriptedStream writer;
    ASSERT_TRUE(original.Serialize(writer));

    // An empty read now and then, as a memory pipe gives when its writer and
    // reader cross.
    ScriptedStream interrupted(writer.written(), 3);
    // Every second read now returns 0 although input remains, so a single empty read must not be
    // taken for the end of the stream.
    interrupted.EmptyReadEvery(2);
    ProtocolMessage message;
    ASSERT_TRUE(message.Parse(interrupted));
    EXPECT_EQ(message.Text(), original.Text());

    // A file that ends inside the frame gives empty reads for ever.
    ScriptedStream truncated(writer.written().substr(0, 30));
    EXPECT_FALSE(message.Parse(truncated));
    EXPECT_LT(truncated.reads(), 40);
}

// The reader skips over the marker without comparing it. What counts is the length that follows,
// here 8 for the 8 bytes of the object.
TEST(ProtocolFrame, AnyFirstSixteenBytesAreAccepted) {
    ScriptedStream stream(std::string(16, 'x') + LengthBytes(8) + "{\"a\": 1}");
    ProtocolMessage message;
    ASSERT_TRUE(message.Parse(stream));
    EXPECT_EQ(message.Object().at("a").GetInt(), 1);
}

TEST(ProtocolFrame, RefusedFramesLeaveTheMessageAsItWas) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string objectText = "{\"b\": 2}";
    // The array and the number are valid JSON, but a message must be an object. In the last row
    // the text is cut at its zero byte, and what remains, an object that stops after the colon,
    // cannot be parsed.
    const Case cases[] = {
        {"array", Marker() + LengthBytes(5) + "[1,2]"},
        {"number", Marker() + LengthBytes(1) + "7"},
        {"not JSON", Marker() + LengthBytes(4) + "{{{{"},
        {"text after the object", Marker() + LengthBytes(10) + "{\"b\": 2} 3"},
        {"ends inside the text", Marker() + LengthBytes(20) + objectText},
        {"ends inside the length", Marker() + "\x08\x00"},
        {"ends inside the marker", Marker().substr(0, 9)},
        {"nothing", ""},
        {"zero byte before the object ends", Marker() + LengthBytes(8) + std::string("{\"b\":\0}", 7) + "}"},
    };
    for (const Case& c : cases) {
        ProtocolMessage message;
        // The message starts with content, so a failed Parse that cleared it or filled it partly
        // would be caught by the text comparison.
        message.SetDisconnect();
        ScriptedStream stream(c.bytes);
        EXPECT_FALSE(message.Parse(stream)) << c.what;
        EXPECT_EQ(message.Text(), "{\"Disconnect\": \"True\"}") << c.what;
    }
    // The text ends at its first zero byte.
    ProtocolMessage message;
    // The declared 10 bytes are the 8 of the object plus two zero bytes. They count as part of the
    // frame but not of the JSON text, so they are not refused as text after the object.
    ScriptedStream padded(Marker() + LengthBytes(10) + objectText + std::string(2, '\0'));
    ASSERT_TRUE(message.Parse(padded));
    EXPECT_EQ(message.Text(), "{\"b\": 2}");
}

TEST(ProtocolFrame, FailingStreams) {
    for (std::int32_t code : {kStreamEnded, kStreamFailed, kStreamClosed}) {
        FailingStream stream(code);
        ProtocolMessage message;
        message.SetGetAllResponse();
        EXPECT_FALSE(message.Serialize(stream)) << code;
        EXPECT_FALSE(message.Parse(stream)) << code;
        // Neither a failed write nor a failed read may change the message, so the key set before
        // both calls has to be there still.
        EXPECT_TRUE(message.Has(words::GetAllPropertiesResponse));
    }
    ScriptedStream shortWrites;
    // The frame is 42 bytes long, so a limit of 41 loses just its last byte. The stream returns a
    // short count here and not a failure code, and Serialize has to treat that as a failure too.
    shortWrites.LimitWrites(41);
    ProtocolMessage message;
    message.SetDisconnect();
    EXPECT_FALSE(message.Serialize(shortWrites));
}

TEST(ProtocolFrame, MessagesCrossAMemoryPipeBetweenThreadsInOrder) {
    MemoryPipeStream pipe;
    std::thread sender([&pipe] {
        for (int i = 0; i < 200; ++i) {
            ProtocolMessage message;
            // Length and letter both follow from the number of the message: message 0 has an empty
            // value, and message 199 has 199 * 37 = 7363 letters. The receiver works out the same
            // value from its own count, so a lost, doubled or reordered message is noticed.
            message.AddSetRequest({"P", "G", "C", std::string(std::size_t(i) * 37, char('a' + i % 26))});
            EXPECT_TRUE(message.Serialize(pipe));
        }
        // Closing is what ends the receiving loop: once the last frame has been taken out, Parse
        // finds no further one and returns false.
        pipe.Close();
    });
    int received = 0;
    // One message object serves all frames. Finding exactly one set request each time shows that
    // Parse replaces the earlier content and does not add to it.
    ProtocolMessage message;
    while (message.Parse(pipe)) {
        std::vector<PropertySetItem> sets;
        message.ParseSetRequests(sets);
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(sets[0].valueText, std::string(std::size_t(received) * 37, char('a' + received % 26)));
        ++received;
    }
    sender.join();
    EXPECT_EQ(received, 200);
}

// ---------------------------------------------------------------- builders and parsers

TEST(ProtocolMessage, BuildersChangeOnlyTheirOwnKey) {
    RequestMessage message;
    message.AddSetRequest({"P1", "G1", "C1", "1"});
    message.AddSetRequest({"P2", "G2", "C2", "2"});
    EXPECT_EQ(message.Object().at(words::PropertySetRequests).GetArray().size(), 2u);

    message.AddGetRequests({{"C", "G", "A"}, {"C", "G", "B"}});
    // The second call replaces the two items of the first, so one is left.
    message.AddGetRequests({{"C", "G", "Z"}});
    EXPECT_EQ(message.Object().at(words::PropertyGetRequests).GetArray().size(), 1u);

    message.AddSubscribeRequest({"C", "G", "S1"});
    message.AddSubscribeRequest({"C", "G", "S2"});
    EXPECT_EQ(message.Object().at(words::PropertySubscribeRequests).GetArray().size(), 2u);
    // The list form drops S1 and S2, which had been added one at a time.
    message.AddSubscribeRequests({{"C", "G", "S3"}});
    EXPECT_EQ(message.Object().at(words::PropertySubscribeRequests).GetArray().size(), 1u);

    message.SetGetAllResponse();
    // This key holds a JSON boolean, unlike Disconnect, whose value is the text "True".
    EXPECT_EQ(message.Object().at(words::GetAllPropertiesResponse).GetKind(), JsonValue::BOOL);
    EXPECT_EQ(message.Object().at(words::PropertySetRequests).GetArray().size(), 2u);

    message.Reset();
    EXPECT_TRUE(message.Object().empty());
}

TEST(ProtocolMessage, ItemsAreWrittenInKeyOrder) {
    ProtocolMessage message;
    // This constructor takes component, group and property, each as identifier and name, and then
    // the value; the status becomes "Successful" by itself. The written order comes from the
    // sorted keys and not from the arguments.
    message.AddGetResponses({PropertyResponseItem("CID", "Job Handler", "GID", "General", "PID", "Name", "7")});
    EXPECT_EQ(message.Text(),
              "{\"PropertyGetResponses\": [{\"Component\": \"CID\",\"ComponentString\": \"Job Handler\","
              "\"GUID\": \"GID:PID\",\"GroupString\": \"General\",\"NameString\": \"Name\","
              "\"Status\": \"Successful\",\"Value\": \"7\"}]}");

    ProtocolMessage set;
    // A set item lists property, group, component and value, whereas the request items list
    // component, group and property. All of them are strings, so a wrong order compiles and shows
    // only in the output.
    set.AddSetRequest({"PID", "GID", "CID", "x"});
    EXPECT_EQ(set.Text(), "{\"PropertySetRequests\": [{\"Component\": \"CID\",\"GUID\": \"GID:PID\",\"Value\": \"x\"}]}");
}

TEST(ProtocolMessage, NotFoundAnswersCarryThePlaceholders) {
    // With three identifiers and a status, the identifiers are echoed so that the asker can match
    // the answer to its request, while names and value become fixed placeholders. The component
    // name uses the same placeholder as the group name.
    const PropertyResponseItem item("CID", "GID", "PID", words::PropertyNotFound);
    EXPECT_EQ(item.groupName, "Unknown Group");
    EXPECT_EQ(item.propertyName, "Unknown Property");
    EXPECT_EQ(item.valueText, "Invalid Value");
    EXPECT_EQ(item.componentName, "Unknown Group");
    EXPECT_EQ(item.status, "Property Not Found");
    EXPECT_EQ(item.componentIdentifier, "CID");
    EXPECT_EQ(item.groupIdentifier, "GID");
    EXPECT_EQ(item.propertyIdentifier, "PID");
}

TEST(ProtocolMessage, ParsersReadWhatPeersSend) {
    ProtocolMessage message;
    // The input mixes good entries with odd ones: a GUID with two colons, one with none, members
    // that are not texts, an entry that is no object, and an object where an array is expected.
    // None of them may make parsing fail.
    ASSERT_TRUE(message.SetText(R"({
        "PropertyGetRequests": [
            {"Component": "C1", "GUID": "G:P:extra"},
            {"GUID": "NoColon"},
            {"Component": 5, "GUID": ["not", "text"]},
            "not an object"
        ],
        "PropertySubscribeRequests": [{"Component": "C2", "GUID": "G2:P2"}],
        "PropertySetRequests": {"not": "an array"},
        "PropertyGetResponses": [{"GUID": "G:P", "Value": "v", "Status": "Successful", "Other": "ignored"}]
    })"));

    std::vector<PropertyRequestItem> requests;
    message.ParseGetRequests(requests);
    // Four entries of the get array and one subscribe request. An odd entry is kept as an item
    // with empty fields and not skipped, so the items keep the positions of their entries.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].componentIdentifier, "C1");
    EXPECT_EQ(requests[0].groupIdentifier, "G");
    // The split is at the first colon, so the second one stays in the property identifier.
    EXPECT_EQ(requests[0].propertyIdentifier, "P:extra");
    EXPECT_EQ(requests[1].componentIdentifier, "");
    EXPECT_EQ(requests[1].groupIdentifier, "NoColon");
    EXPECT_EQ(requests[1].propertyIdentifier, "NoColon");
    EXPECT_EQ(requests[2].componentIdentifier, "");
    EXPECT_EQ(requests[2].groupIdentifier, "");
    EXPECT_EQ(requests[3].propertyIdentifier, "");
    EXPECT_EQ(requests[4].componentIdentifier, "C2");  // subscribe requests come after get requests
    EXPECT_EQ(requests[4].propertyIdentifier, "P2");

    std::vector<PropertySetItem> sets{{"earlier", "", "", ""}};
    message.ParseSetRequests(sets);
    EXPECT_EQ(sets.size(), 1u);  // appended to, never cleared; a non-array gives nothing

    std::vector<PropertyResponseItem> responses;
    message.ParseGetResponses(responses);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].valueText, "v");
    EXPECT_EQ(responses[0].status, "Successful");
    // A member that is missing from the entry comes out as an empty text; the placeholders for
    // unknown names are not filled in when reading.
    EXPECT_EQ(responses[0].groupName, "");
    EXPECT_EQ(responses[0].componentName, "");
}

TEST(ProtocolMessage, RecordsComeOutOfAFrameAsTheyWentIn) {
    std::string awkward = "quote\" backslash\\ slash/ tab\t newline\n";
    // This adds each byte from 1 to 255, control characters included. Taken in this order the
    // bytes from 128 up are not valid UTF-8, so writer and parser must pass them through
    // unchanged.
    for (int b = 1; b < 256; ++b) awkward += char(b);
    // A group identifier ends at the first colon of "GUID".
    std::string awkwardGroup = awkward;
    // Only the group has to do without colons. The component has a key of its own, and the
    // property comes after the separating colon, so both can keep theirs.
    std::erase(awkwardGroup, ':');

    RequestMessage sent;
    sent.AddGetRequests({{"C:" + awkward, "G" + awkwardGroup, "P" + awkward}});
    sent.AddSubscribeRequest({"C", "G", "S"});
    sent.AddSetRequest({"P", "G", "C", awkward});
    // This constructor starts with the group and puts the component last, after value and status,
    // unlike the one that takes the component first.
    sent.AddGetResponses({PropertyResponseItem("G", "GN" + awkward, "P", "PN" + awkward, "V" + awkward,
                                               words::Successful, "C", "CN" + awkward)});
    ScriptedStream wire;
    ASSERT_TRUE(sent.Serialize(wire));
    // A scripted stream does not read back what was written to it, so the bytes are moved into a
    // second one.
    ScriptedStream reading(wire.written());
    ProtocolMessage received;
    ASSERT_TRUE(received.Parse(reading));

    std::vector<PropertyRequestItem> requests;
    received.ParseGetRequests(requests);
    // One get request and one subscribe request, in that order, as ParseGetRequests collects both
    // kinds.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].componentIdentifier, "C:" + awkward);
    EXPECT_EQ(requests[0].groupIdentifier, "G" + awkwardGroup);
    EXPECT_EQ(requests[0].propertyIdentifier, "P" + awkward);
    EXPECT_EQ(requests[1].propertyIdentifier, "S");

    std::vector<PropertySetItem> sets;
    received.ParseSetRequests(sets);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].valueText, awkward);
    EXPECT_EQ(sets[0].propertyIdentifier, "P");
    EXPECT_EQ(sets[0].componentIdentifier, "C");

    std::vector<PropertyResponseItem> responses;
    received.ParseGetResponses(responses);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].groupName, "GN" + awkward);
    EXPECT_EQ(responses[0].propertyName, "PN" + awkward);
    EXPECT_EQ(responses[0].valueText, "V" + awkward);
    EXPECT_EQ(responses[0].componentName, "CN" + awkward);
}

// ---------------------------------------------------------------- independent reader and writer

class ProtocolFrameFiles : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running. With an empty folder path the
    // files would otherwise end up in the current directory.
    void SetUp() override { ASSERT_FALSE(folder_.empty()); }

    // Runs Python with the script and the folder as its argument; its output.
    std::string Python(const std::string& script) {
        const std::filesystem::path scriptFile = folder_ / "script.py";
        // The temporary stream is destroyed at the end of this statement, which writes the script
        // out and closes it before Python starts.
        std::ofstream(scriptFile) << script;
        const std::string command = "python3 '" + scriptFile.string() + "' '" + folder_.string() + "'";
        FILE* pipe = popen(command.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        std::string output;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        // pclose waits for Python and returns a wait status, which has to be decoded before it can
        // be compared. A failed assert in a script ends Python with a non-zero exit code and so
        // fails the test; the output holds only what was written to standard output.
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        return output;
    }

    // Members are initialised in the order of their declaration, so temp_ has to stand before
    // folder_, which takes its path.
    testsupport::TempFolder temp_{"frame_test"};
    const std::filesystem::path folder_ = temp_.path();
};

TEST_F(ProtocolFrameFiles, PythonReadsAFrameFileWeWrote) {
    ProtocolMessage message;
    message.AddGetResponses({PropertyResponseItem("C", "Job Handler", "G", "General", "P", "Name",
                                                  "a \"quoted\" \\ text\nwith \x01 and \xC3\xA9")});
    message.SetDisconnect();
    ScriptedStream stream;
    ASSERT_TRUE(message.Serialize(stream));
    std::ofstream(folder_ / "frame", std::ios::binary) << stream.written();

    // The script takes the frame apart without the framework's code: 16 marker bytes, 4 length
    // bytes with the lowest first, and a length that equals the file size less those 20 bytes.
    const std::string output = Python(R"(
import json, sys
data = open(sys.argv[1] + "/frame", "rb").read()
assert data[:16] == bytes.fromhex("b3ec099a229248fa83d006840bc99102"), data[:16]
length = int.from_bytes(data[16:20], "little")
assert length == len(data) - 20, (length, len(data))
message = json.loads(data[20:].decode("utf-8"))
item = message["PropertyGetResponses"][0]
sys.stdout.write(json.dumps([message["Disconnect"], item["GUID"], item["Status"], item["Value"]]))
)");
    EXPECT_EQ(output, R"(["True", "G:P", "Successful", "a \"quoted\" \\ text\nwith \u0001 and \u00e9"])");
}

TEST_F(ProtocolFrameFiles, WeReadAFrameFilePythonWrote) {
    Python(R"(
import json, sys
text = json.dumps({"PropertySetRequests": [
    {"Component": "C", "GUID": "G:P", "Value": "caf\u00e9 \"x\"\n"},
    {"Component": "C", "GUID": "G:Q", "Value": "\u4e2d"}]}, indent=2).encode("ascii")
frame = bytes.fromhex("b3ec099a229248fa83d006840bc99102") + len(text).to_bytes(4, "little") + text
open(sys.argv[1] + "/frame", "wb").write(frame)
)");
    std::ifstream file(folder_ / "frame", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    // Three bytes per read do not divide the 16-byte marker or the 4-byte length evenly, so both
    // have to be put together from several reads.
    ScriptedStream stream(bytes.str(), 3);
    ProtocolMessage message;
    ASSERT_TRUE(message.Parse(stream));
    std::vector<PropertySetItem> sets;
    message.ParseSetRequests(sets);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].valueText, "caf\xC3\xA9 \"x\"\n");
    EXPECT_EQ(sets[0].groupIdentifier, "G");
    EXPECT_EQ(sets[1].valueText, "\xE4\xB8\xAD");
    EXPECT_EQ(sets[1].propertyIdentifier, "Q");
}

}  // namespace
