#pragma once
// One message of the property protocol: a JSON object carried in one frame,
// with builders that put item records into it and parsers that read them
// back. Item records hold plain texts: the builders escape every text they
// store and the reader decodes it again, so a record comes out of a frame
// exactly as it went in.
#include <string>
#include <string_view>
#include <vector>

#include "framework/byte_stream.h"
#include "framework/json_value.h"
#include "framework/property_vocabulary.h"

// A get or subscribe request for one property.
struct PropertyRequestItem {
    std::string componentIdentifier;
    std::string groupIdentifier;
    std::string propertyIdentifier;
};

// A set request: the new value text of one property.
struct PropertySetItem {
    std::string propertyIdentifier;
    std::string groupIdentifier;
    std::string componentIdentifier;
    std::string valueText;
};

// One answer about one property.
struct PropertyResponseItem {
    std::string groupIdentifier;
    std::string groupName;
    std::string propertyIdentifier;
    std::string propertyName;
    std::string valueText;
    std::string status;
    std::string componentIdentifier;
    std::string componentName;

    PropertyResponseItem() = default;
    PropertyResponseItem(std::string groupIdentifier, std::string groupName, std::string propertyIdentifier,
                         std::string propertyName, std::string valueText, std::string status,
                         std::string componentIdentifier, std::string componentName);
    // A found property: status "Successful".
    PropertyResponseItem(std::string componentIdentifier, std::string componentName, std::string groupIdentifier,
                         std::string groupName, std::string propertyIdentifier, std::string propertyName,
                         std::string valueText);
    // A property the answering side does not have: group name "Unknown Group",
    // property name "Unknown Property", value "Invalid Value", component name
    // "Unknown Group".
    PropertyResponseItem(std::string componentIdentifier, std::string groupIdentifier,
                         std::string propertyIdentifier, std::string status);
};

// The member under the key, or null when the object has none.
const JsonValue* FindMember(const JsonObject& object, std::string_view key);

class ProtocolMessage {
public:
    ProtocolMessage() = default;
    virtual ~ProtocolMessage() = default;

    // Writes the message as one frame with one Write; true when the stream
    // took all of it.
    virtual bool Serialize(ByteStream& stream);
    // Reads one frame; when its text is a JSON object, that object becomes
    // the message object and the result is true. On every failure the
    // message object stays as it was.
    virtual bool Parse(ByteStream& stream);
    // Replaces the message object with an empty one.
    virtual void Reset();

    const JsonObject& Object() const { return object_; }
    JsonObject& Object() { return object_; }
    // True when the message has a member under the key.
    bool Has(std::string_view key) const { return FindMember(object_, key) != nullptr; }
    // The compact JSON text of the message object.
    std::string Text() const;
    // Makes the object of a JSON text the message object; false (and nothing
    // changed) when the text is not an object.
    bool SetText(std::string_view text);

    // Builders: each changes only its own key.
    // "PropertyGetRequests" becomes one item per entry, in order.
    void AddGetRequests(std::vector<PropertyRequestItem> items);
    // Appends one item to "PropertySetRequests".
    void AddSetRequest(const PropertySetItem& item);
    // "PropertyGetResponses" becomes one item per entry, in order.
    void AddGetResponses(std::vector<PropertyResponseItem> items);
    // "GetAllPropertiesResponse": true.
    void SetGetAllResponse();
    // "Disconnect": "True".
    void SetDisconnect();

    // Parsers: append to the caller's list in array order; other keys are
    // ignored, a missing or non-string item key reads as an empty text.
    // The items of "PropertyGetRequests", then those of "PropertySubscribeRequests".
    void ParseGetRequests(std::vector<PropertyRequestItem>& items) const;
    void ParseSetRequests(std::vector<PropertySetItem>& items) const;
    void ParseGetResponses(std::vector<PropertyResponseItem>& items) const;

protected:
    JsonObject object_;
};

// A message that also carries subscribe requests.
class RequestMessage : public ProtocolMessage {
public:
    // Appends one item to "PropertySubscribeRequests".
    virtual void AddSubscribeRequest(const PropertyRequestItem& item);
    // "PropertySubscribeRequests" becomes one item per entry, in order.
    virtual void AddSubscribeRequests(std::vector<PropertyRequestItem> items);
};
