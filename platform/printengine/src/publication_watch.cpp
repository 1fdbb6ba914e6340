#include "publication_watch.h"

#include <string_view>

#include "framework/json_reader.h"
#include "framework/property_vocabulary.h"

namespace printengine {

PublicationWatch::PublicationWatch(std::shared_ptr<ByteStream> link, std::function<void()> onFalse)
    : link_(std::move(link)), onFalse_(std::move(onFalse)) {}

std::int32_t PublicationWatch::Write(const void* data, std::int32_t count) {
    const std::int32_t written = link_->Write(data, count);
    if (written != count || count <= 20) return written;
    namespace ep = vocabulary::engine_properties;
    const std::string guid = FullIdentifier(ep::ReadyForNextJob);
    const std::string_view text(static_cast<const char*>(data) + 20, static_cast<std::size_t>(count) - 20);
    if (text.find(guid) == std::string_view::npos) return written;
    const JsonValue message = ParseJsonString(text);
    const auto& items = message.GetObject();
    const auto responses = items.find(vocabulary::protocol::PropertyGetResponses);
    if (responses == items.end()) return written;
    for (const JsonValue& item : responses->second.GetArray()) {
        const auto& fields = item.GetObject();
        const auto g = fields.find(vocabulary::protocol::Guid);
        const auto v = fields.find(vocabulary::protocol::Value);
        if (g != fields.end() && v != fields.end() && g->second.GetString() == guid && v->second.GetString() == "False") {
            ++falseCount_;
            if (onFalse_) onFalse_();
            break;
        }
    }
    return written;
}

}  // namespace printengine
