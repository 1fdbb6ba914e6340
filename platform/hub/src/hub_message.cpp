/*
 * Converts between the JSON text of one message and a HubMessage. Parsing checks the text as a
 * whole, then picks out the known members and ignores what has the wrong shape. Writing builds the
 * text by hand, with spacing and member order fixed here.
 */
#include "hub/hub_message.h"

#include <rapidjson/document.h>

#include <cstdio>

namespace hub {
namespace {

std::vector<HubItem> ReadItems(const rapidjson::Value& object, std::string_view key) {
    std::vector<HubItem> items;
    // The key is referenced with its length, not copied, because a string_view need not end in a
    // NUL.
    auto member = object.FindMember(rapidjson::Value(rapidjson::StringRef(key.data(), key.size())));
    // A missing member and one that is not an array both give an empty list, so the rest of the
    // message still counts.
    if (member == object.MemberEnd() || !member->value.IsArray()) return items;
    for (const auto& element : member->value.GetArray()) {
        if (!element.IsObject()) continue;
        HubItem item;
        for (const auto& field : element.GetObject()) {
            // Only string fields are kept: {"GUID": "a:b", "Value": 5} becomes an item with the
            // GUID alone.
            if (!field.value.IsString()) continue;
            // The first member stays when a key repeats, as the peers' reader does.
            item.emplace(std::string(field.name.GetString(), field.name.GetStringLength()),
                         std::string(field.value.GetString(), field.value.GetStringLength()));
        }
        // An object without string fields still adds an empty item.
        items.push_back(std::move(item));
    }
    return items;
}

bool Has(const rapidjson::Value& object, std::string_view key) {
    return object.FindMember(rapidjson::Value(rapidjson::StringRef(key.data(), key.size()))) !=
           object.MemberEnd();
}

void AppendQuoted(std::string& out, std::string_view text) {
    out.push_back('"');
    // The bytes must be unsigned: as a negative char, a UTF-8 byte such as 0xc3 would pass the
    // test for control characters and be escaped.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    out += escape;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
}

void AppendItems(std::string& out, std::string_view key, const std::vector<HubItem>& items) {
    AppendQuoted(out, key);
    out += ": [";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out.push_back(',');
        out.push_back('{');
        bool first = true;
        for (const auto& [name, value] : items[i]) {
            if (!first) out.push_back(',');
            first = false;
            AppendQuoted(out, name);
            out += ": ";
            AppendQuoted(out, value);
        }
        out.push_back('}');
    }
    out.push_back(']');
}

}  // namespace

// The result refers into the item, or to one shared empty string, so it must not outlive the item.
// A missing field and an empty one look the same to the caller.
const std::string& Field(const HubItem& item, std::string_view key) {
    static const std::string empty;
    auto it = item.find(key);
    return it == item.end() ? empty : it->second;
}

std::optional<HubMessage> ParseHubMessage(std::string_view text) {
    // RapidJSON marks the end of its input with a NUL, so whatever follows an embedded one could
    // go unread.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    rapidjson::Document document;
    // Iterative parsing: a deeply nested text cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) return std::nullopt;
    HubMessage message;
    message.getRequests = ReadItems(document, kGetRequests);
    message.subscribeRequests = ReadItems(document, kSubscribeRequests);
    message.setRequests = ReadItems(document, kSetRequests);
    message.responses = ReadItems(document, kGetResponses);
    // The four flags depend on the key being present; its value is not looked at, so even false
    // sets them.
    message.getAll = Has(document, kGetAll);
    message.subscribeAll = Has(document, kSubscribeAll);
    message.getAllResponse = Has(document, kGetAllResponse);
    message.disconnect = Has(document, kDisconnect);
    return message;
}

std::string WriteHubMessage(const HubMessage& message) {
    // Members in byte order of their keys.
    std::string out = "{";
    bool first = true;
    auto separate = [&] {
        if (!first) out.push_back(',');
        first = false;
    };
    if (message.disconnect) {
        separate();
        AppendQuoted(out, kDisconnect);
        out += ": \"True\"";
    }
    if (message.getAll) {
        separate();
        AppendQuoted(out, kGetAll);
        out += ": true";
    }
    if (message.getAllResponse) {
        separate();
        AppendQuoted(out, kGetAllResponse);
        out += ": true";
    }
    if (!message.getRequests.empty()) {
        separate();
        AppendItems(out, kGetRequests, message.getRequests);
    }
    // A get-all answer carries its list even when nothing is known yet; it is then written as an
    // empty array.
    if (!message.responses.empty() || message.getAllResponse) {
        separate();
        AppendItems(out, kGetResponses, message.responses);
    }
    if (!message.setRequests.empty()) {
        separate();
        AppendItems(out, kSetRequests, message.setRequests);
    }
    if (!message.subscribeRequests.empty()) {
        separate();
        AppendItems(out, kSubscribeRequests, message.subscribeRequests);
    }
    if (message.subscribeAll) {
        separate();
        AppendQuoted(out, kSubscribeAll);
        out += ": true";
    }
    out.push_back('}');
    return out;
}

}  // namespace hub
