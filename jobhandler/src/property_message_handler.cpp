/*
 * Takes a connection that begins with a frame marker, reads its first frame, vets the message in
 * it and hands the connection to the property session. The session reads through the handler,
 * which first replays that frame and then passes reads on to the connection. When the link is not
 * trusted, reserved keys are cut out of the message before the replay; on the trusted link the
 * message stays as it is and unreadable values are only logged. Run has to come first, as it fills
 * the replay buffer that Read serves.
 */
#include "jobhandler/property_message_handler.h"

#include <algorithm>
#include <cstring>

#include "framework/logger.h"
#include "framework/property.h"
#include "framework/property_file.h"
#include "framework/property_session.h"
#include "framework/protocol_frame.h"
#include "framework/protocol_message.h"
#include "jobhandler/peek_stream.h"

namespace {

// Message keys that only the property hub link may carry.
constexpr const char* kTrustedOnlyKeys[] = {
    "PropertySetRequests",
    "PropertySubscribeRequests",
    "SubscribeAllCurrentAndNewProperties",
    "PropertyGetResponses",
    "GetAllPropertiesResponse",
    "GetAllPropertiesInGroupResponse",
};

// The reason a property refuses a value text, or empty when it takes it.
std::string ValueProblem(const Property& property, const std::string& valueText) {
    // Only UInt and Color texts are parsed; any other kind is passed without a look at its text.
    if (property.Kind() != PropertyKind::UInt && property.Kind() != PropertyKind::Color) return {};
    std::uint32_t value = 0;
    std::string error;
    if (ParseUnsignedText(valueText, value, &error)) return {};
    // An empty result means the value is accepted, so a parse that fails without a reason needs a
    // text of its own.
    return error.empty() ? "not a number" : error;
}

}  // namespace

// Returns one log line per finding and changes the message only when trusted is false. In that
// case a non-empty result also means that keys were removed, which Run relies on.
std::vector<std::string> VetPropertyMessage(ProtocolMessage& message, bool trusted, std::uint32_t connection,
                                            PropertySessionBase* peer) {
    std::vector<std::string> lines;
    const std::string where = " on connection " + std::to_string(connection);
    if (!trusted) {
        for (const char* key : kTrustedOnlyKeys) {
            auto found = message.Object().find(key);
            if (found == message.Object().end()) continue;
            message.Object().erase(found);
            lines.push_back(std::string("Refused ") + key + where + ": only the property hub link may carry it");
        }
        return lines;
    }
    // Values are judged by the kind of the property they are for, and without a peer there is none
    // to look up.
    if (!peer) return lines;
    std::vector<PropertySetItem> sets;
    message.ParseSetRequests(sets);
    for (const PropertySetItem& set : sets) {
        auto property = peer->Registry() ? peer->Registry()->Find(set.propertyIdentifier, set.groupIdentifier)
                                         : nullptr;
        // A set for a property that is not registered here gets no line. In this loop the sets are
        // only reported and stay in the message.
        if (!property) continue;
        const std::string problem = ValueProblem(*property, set.valueText);
        if (!problem.empty())
            lines.push_back("Skipped set of " + set.groupIdentifier + ":" + set.propertyIdentifier + " to \"" +
                            set.valueText + "\"" + where + ": " + problem);
    }
    // Responses are matched with remote proxies, which are looked up through a PropertySession;
    // for another kind of peer the check ends with the sets.
    auto* session = dynamic_cast<PropertySession*>(peer);
    if (!session) return lines;
    std::vector<PropertyResponseItem> responses;
    message.ParseGetResponses(responses);
    for (const PropertyResponseItem& item : responses) {
        auto proxy = session->FindRemoteProxy(item.componentIdentifier, item.groupIdentifier, item.propertyIdentifier);
        if (!proxy) continue;
        const std::string problem = ValueProblem(*proxy, item.valueText);
        if (!problem.empty())
            lines.push_back("Skipped value \"" + item.valueText + "\" of " + item.groupIdentifier + ":" +
                            item.propertyIdentifier + " from component " + item.componentIdentifier + where + ": " +
                            problem);
    }
    return lines;
}

PropertyMessageHandler::PropertyMessageHandler(std::shared_ptr<ByteStream> stream, bool trusted,
                                               std::shared_ptr<Logger> log)
    : ForwardingStream(std::move(stream)), trusted_(trusted), log_(std::move(log)) {}

int PropertyMessageHandler::Run(const std::shared_ptr<PropertySessionBase>& peer) {
    // The session is given the handler and not the bare connection, so that it meets the replayed
    // frame first. This needs a handler owned by a shared_ptr, as Create makes it.
    std::shared_ptr<ByteStream> self = shared_from_this();
    std::string text;
    // Without a whole first frame the session is not called at all.
    if (!ReadFrame(*Handled(), text)) return 0;
    ProtocolMessage message;
    if (message.SetText(text)) {
        const std::vector<std::string> lines = VetPropertyMessage(message, trusted_, Id(), peer.get());
        for (const std::string& line : lines)
            if (log_) log_->Broadcast(line);
        // The text is written anew only after a key was removed. Otherwise the frame is built from
        // the text as received, even if the trusted link gave lines to log.
        if (!trusted_ && !lines.empty()) text = message.Text();
    }
    // A text that is no object goes on as it came: the session refuses it.
    replay_ = BuildFrame(text);
    replayed_ = 0;
    return peer ? peer->HandleStream(self) : 0;
}

// One call never mixes the replay with the connection. A replay of 300 bytes read 200 at a time
// gives 200, then 100, and only the third call goes to the connection, so callers have to accept
// short reads.
std::int32_t PropertyMessageHandler::Read(void* buffer, std::int32_t count) {
    if (replayed_ < replay_.size()) {
        // A negative count is raised to 0 before the cast; as a size_t it would be huge and the
        // whole rest of the replay would be copied into buffer.
        const std::size_t n = std::min(replay_.size() - replayed_, static_cast<std::size_t>(std::max(count, 0)));
        std::memcpy(buffer, replay_.data() + replayed_, n);
        replayed_ += n;
        if (replayed_ == replay_.size()) {
            replay_.clear();
            replayed_ = 0;
        }
        return static_cast<std::int32_t>(n);
    }
    return ForwardingStream::Read(buffer, count);
}

PropertyMessageHandlerFactory::PropertyMessageHandlerFactory(std::shared_ptr<Logger> log,
                                                             std::optional<std::uint32_t> trustedStream)
    : log_(std::move(log)), trustedStream_(trustedStream) {}

std::uint32_t PropertyMessageHandlerFactory::Probe(const std::shared_ptr<PeekStream>& stream) {
    // Offset 0 is the lowest there is: in ChooseFactory only a factory at an earlier index that
    // also gives 0 is preferred to it.
    return stream->Match(kFrameMarker.data(), static_cast<std::uint32_t>(kFrameMarker.size())) == 0 ? 0
                                                                                                     : kNoMatch;
}

std::shared_ptr<DataHandler> PropertyMessageHandlerFactory::Create(const std::shared_ptr<PeekStream>& stream) {
    // The stream's id alone decides. With no trustedStream_ set, every handler is made with
    // trusted false.
    const bool trusted = trustedStream_.has_value() && stream->Id() == *trustedStream_;
    return std::make_shared<PropertyMessageHandler>(stream, trusted, log_);
}
