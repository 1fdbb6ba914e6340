/*
 * Holds one message as a JSON object and carries it over a stream as a frame. On the way out
 * records become item objects, gathered in arrays under message keys, and Serialize writes the
 * resulting text; on the way in Parse fills the object and the parsing methods turn its arrays
 * back into records. Group and property identifiers travel joined in one guid text and are split
 * again on reading. Parsing appends to the caller's vector and leaves the message as it was.
 */
#include "framework/protocol_message.h"

#include "framework/json_reader.h"
#include "framework/json_writer.h"
#include "framework/protocol_frame.h"

namespace words = vocabulary::protocol;

// The other two constructors end here. This one takes the group first and the component last,
// while they take the component first; as the arguments are all strings, a swapped pair would
// still compile.
PropertyResponseItem::PropertyResponseItem(std::string groupIdentifier, std::string groupName,
                                           std::string propertyIdentifier, std::string propertyName,
                                           std::string valueText, std::string status, std::string componentIdentifier,
                                           std::string componentName)
    : groupIdentifier(std::move(groupIdentifier)),
      groupName(std::move(groupName)),
      propertyIdentifier(std::move(propertyIdentifier)),
      propertyName(std::move(propertyName)),
      valueText(std::move(valueText)),
      status(std::move(status)),
      componentIdentifier(std::move(componentIdentifier)),
      componentName(std::move(componentName)) {}

// For a property that was read: seven texts without a status select this overload, which fills in
// Successful.
PropertyResponseItem::PropertyResponseItem(std::string componentIdentifier, std::string componentName,
                                           std::string groupIdentifier, std::string groupName,
                                           std::string propertyIdentifier, std::string propertyName,
                                           std::string valueText)
    : PropertyResponseItem(std::move(groupIdentifier), std::move(groupName), std::move(propertyIdentifier),
                           std::move(propertyName), std::move(valueText), words::Successful,
                           std::move(componentIdentifier), std::move(componentName)) {}

// For a request that could not be met: the identifiers are echoed so that the asker can match the
// answer, fixed texts stand in for names and value, and the caller's status tells the reason.
PropertyResponseItem::PropertyResponseItem(std::string componentIdentifier, std::string groupIdentifier,
                                           std::string propertyIdentifier, std::string status)
    : PropertyResponseItem(std::move(groupIdentifier), vocabulary::UnknownGroup, std::move(propertyIdentifier),
                           vocabulary::UnknownProperty, words::InvalidValue, std::move(status),
                           std::move(componentIdentifier), vocabulary::UnknownGroup) {}

// The pointer leads into the object itself, so it must not be used after that entry is removed or
// the object is gone.
const JsonValue* FindMember(const JsonObject& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &found->second;
}

namespace {

// Item objects hold escaped texts, so that quotes and control bytes cannot
// break the frame's JSON text.
void Put(JsonObject& item, const char* key, std::string_view text) { item.emplace(key, EscapeJsonString(text)); }

JsonValue RequestItemObject(const PropertyRequestItem& record) {
    JsonObject item;
    Put(item, words::Component, record.componentIdentifier);
    // Group "g" and property "p" become "g:p"; the parsing methods undo this with
    // SplitFullIdentifier.
    Put(item, words::Guid, FullIdentifier(record.groupIdentifier, record.propertyIdentifier));
    return item;
}

JsonValue SetItemObject(const PropertySetItem& record) {
    JsonObject item;
    Put(item, words::Component, record.componentIdentifier);
    Put(item, words::Guid, FullIdentifier(record.groupIdentifier, record.propertyIdentifier));
    Put(item, words::Value, record.valueText);
    return item;
}

JsonValue ResponseItemObject(const PropertyResponseItem& record) {
    JsonObject item;
    Put(item, words::Component, record.componentIdentifier);
    Put(item, words::ComponentString, record.componentName);
    Put(item, words::Guid, FullIdentifier(record.groupIdentifier, record.propertyIdentifier));
    Put(item, words::GroupString, record.groupName);
    Put(item, words::NameString, record.propertyName);
    Put(item, words::Status, record.status);
    Put(item, words::Value, record.valueText);
    return item;
}

// Keeps the order of the records. An empty vector still gives an array, so the message key is then
// present with no items.
template <class Record>
JsonValue ItemArray(const std::vector<Record>& records, JsonValue (*makeItem)(const Record&)) {
    JsonArray array;
    array.reserve(records.size());
    for (const Record& record : records) array.push_back(makeItem(record));
    return array;
}

// The text under an item key; empty when missing or not a string.
std::string ItemText(const JsonValue& item, const char* key) {
    const JsonValue* member = FindMember(item.GetObject(), key);
    return member ? member->GetString() : std::string();
}

// The items under a message key; none when it is not an array.
const JsonArray& Items(const JsonObject& object, const char* key) {
    // Static because the function returns a reference, which has to stay valid after the call when
    // the key is missing.
    static const JsonArray none;
    const JsonValue* member = FindMember(object, key);
    return member ? member->GetArray() : none;
}

// Serves get and subscribe requests alike, as both use the same item form. An item without a guid
// is not skipped: it yields a record with empty identifiers.
void AppendRequestItems(const JsonObject& object, const char* key, std::vector<PropertyRequestItem>& items) {
    for (const JsonValue& item : Items(object, key)) {
        SplitIdentifier guid = SplitFullIdentifier(ItemText(item, words::Guid));
        items.push_back({ItemText(item, words::Component), std::move(guid.groupIdentifier),
                         std::move(guid.identifier)});
    }
}

}  // namespace

// False when the text is too long for a frame or the stream takes fewer bytes than the whole
// frame.
bool ProtocolMessage::Serialize(ByteStream& stream) { return WriteFrame(stream, Text()); }

// SetText runs only after a complete frame was read, so a broken stream leaves the earlier content
// of the message in place.
bool ProtocolMessage::Parse(ByteStream& stream) {
    std::string text;
    return ReadFrame(stream, text) && SetText(text);
}

void ProtocolMessage::Reset() { object_.clear(); }

std::string ProtocolMessage::Text() const {
    std::string text;
    AppendJsonObject(text, object_);
    return text;
}

bool ProtocolMessage::SetText(std::string_view text) {
    JsonValue value = ParseJsonString(text);
    // Only an object can be a message; for another kind of value object_ keeps what it held.
    if (value.GetKind() != JsonValue::OBJECT) return false;
    object_ = std::move(value.MutableObject());
    return true;
}

// Assigns the whole list, so a second call replaces the first one's items instead of adding to
// them.
void ProtocolMessage::AddGetRequests(std::vector<PropertyRequestItem> items) {
    object_[words::PropertyGetRequests] = ItemArray(items, RequestItemObject);
}

// Appends one item, so repeated calls build up one array. The first call creates the entry through
// operator[], and MutableArray has to supply an array for it.
void ProtocolMessage::AddSetRequest(const PropertySetItem& item) {
    object_[words::PropertySetRequests].MutableArray().push_back(SetItemObject(item));
}

void ProtocolMessage::AddGetResponses(std::vector<PropertyResponseItem> items) {
    object_[words::PropertyGetResponses] = ItemArray(items, ResponseItemObject);
}

void ProtocolMessage::SetGetAllResponse() { object_[words::GetAllPropertiesResponse] = true; }

void ProtocolMessage::SetDisconnect() { object_[words::Disconnect] = words::DisconnectValue; }

// Subscriptions follow the get requests in the same vector, and nothing in a record tells the two
// apart.
void ProtocolMessage::ParseGetRequests(std::vector<PropertyRequestItem>& items) const {
    AppendRequestItems(object_, words::PropertyGetRequests, items);
    AppendRequestItems(object_, words::PropertySubscribeRequests, items);
}

void ProtocolMessage::ParseSetRequests(std::vector<PropertySetItem>& items) const {
    for (const JsonValue& item : Items(object_, words::PropertySetRequests)) {
        SplitIdentifier guid = SplitFullIdentifier(ItemText(item, words::Guid));
        // The fields of this record start with the property identifier, then group, component and
        // value; PropertyRequestItem starts with the component. Keep each order, as the compiler
        // cannot notice swapped strings.
        items.push_back({std::move(guid.identifier), std::move(guid.groupIdentifier),
                         ItemText(item, words::Component), ItemText(item, words::Value)});
    }
}

void ProtocolMessage::ParseGetResponses(std::vector<PropertyResponseItem>& items) const {
    for (const JsonValue& item : Items(object_, words::PropertyGetResponses)) {
        SplitIdentifier guid = SplitFullIdentifier(ItemText(item, words::Guid));
        // Eight texts select the constructor that takes the group first and the status after the
        // value.
        items.emplace_back(std::move(guid.groupIdentifier), ItemText(item, words::GroupString),
                           std::move(guid.identifier), ItemText(item, words::NameString),
                           ItemText(item, words::Value), ItemText(item, words::Status),
                           ItemText(item, words::Component), ItemText(item, words::ComponentString));
    }
}

void RequestMessage::AddSubscribeRequest(const PropertyRequestItem& item) {
    object_[words::PropertySubscribeRequests].MutableArray().push_back(RequestItemObject(item));
}

// Replaces what AddSubscribeRequest has gathered so far, so when both are used this call has to
// come first.
void RequestMessage::AddSubscribeRequests(std::vector<PropertyRequestItem> items) {
    object_[words::PropertySubscribeRequests] = ItemArray(items, RequestItemObject);
}
