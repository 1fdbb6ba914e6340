#pragma once
// The parts of a property message that the hub routes by. Items keep every
// string member they carried, so that forwarding loses nothing.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hub {

// Protocol words the hub reads and writes.
inline constexpr std::string_view kGetRequests = "PropertyGetRequests";
inline constexpr std::string_view kSubscribeRequests = "PropertySubscribeRequests";
inline constexpr std::string_view kSetRequests = "PropertySetRequests";
inline constexpr std::string_view kGetResponses = "PropertyGetResponses";
inline constexpr std::string_view kGetAll = "GetAllProperties";
inline constexpr std::string_view kSubscribeAll = "SubscribeAllCurrentAndNewProperties";
inline constexpr std::string_view kGetAllResponse = "GetAllPropertiesResponse";
inline constexpr std::string_view kDisconnect = "Disconnect";

inline constexpr std::string_view kComponent = "Component";
inline constexpr std::string_view kComponentString = "ComponentString";
inline constexpr std::string_view kGuid = "GUID";
inline constexpr std::string_view kGroupString = "GroupString";
inline constexpr std::string_view kNameString = "NameString";
inline constexpr std::string_view kStatus = "Status";
inline constexpr std::string_view kValue = "Value";

inline constexpr std::string_view kSuccessful = "Successful";
inline constexpr std::string_view kNotFound = "Property Not Found";
inline constexpr std::string_view kNoLongerAvailable = "Property No Longer Available";

// One item: its string members by key (ordered by key, as the peers write them).
using HubItem = std::map<std::string, std::string, std::less<>>;

// The member's text, or the empty text when the item lacks it.
const std::string& Field(const HubItem& item, std::string_view key);

struct HubMessage {
    std::vector<HubItem> getRequests;
    std::vector<HubItem> subscribeRequests;
    std::vector<HubItem> setRequests;
    std::vector<HubItem> responses;
    bool getAll = false;          // "GetAllProperties" present
    bool subscribeAll = false;    // "SubscribeAllCurrentAndNewProperties" present
    bool getAllResponse = false;  // "GetAllPropertiesResponse": true
    bool disconnect = false;      // "Disconnect" present
};

// Reads a JSON text that must be one object; empty when it is not.
// Array elements that are not objects and members that are not strings are
// left out.
std::optional<HubMessage> ParseHubMessage(std::string_view text);

// Writes the message as compact JSON with standard escapes; keys in byte
// order. "PropertyGetResponses" is written when it has items or when the
// message answers a get-all request.
std::string WriteHubMessage(const HubMessage& message);

}  // namespace hub
