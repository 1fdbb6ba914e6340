/*
 * Forwards each outgoing frame to the wrapped link first, then inspects the same bytes to learn
 * what was published. Write updates the count and the folder name before it calls the callback, on
 * the writer's own thread. Other threads may read both: the count is atomic, the name is guarded
 * by lock_.
 */
#include "publication_watch.h"

#include <string_view>

#include "framework/json_reader.h"
#include "framework/property_vocabulary.h"

namespace printengine {

PublicationWatch::PublicationWatch(std::shared_ptr<ByteStream> link, std::function<void()> onSent)
    : link_(std::move(link)), onSent_(std::move(onSent)) {}

std::string PublicationWatch::CutOffPublished() const {
    std::lock_guard hold(lock_);
    return cutOff_;
}

std::int32_t PublicationWatch::Write(const void* data, std::int32_t count) {
    const std::int32_t written = link_->Write(data, count);
    // A short or failed write counts as nothing published. With 20 bytes or fewer no text follows,
    // and the subtraction below would wrap.
    if (written != count || count <= 20) return written;
    namespace ep = vocabulary::engine_properties;
    const std::string ready = FullIdentifier(ep::ReadyForNextJob);
    const std::string cutOff = FullIdentifier(ep::JobFolderCutOff);
    const std::string_view text(static_cast<const char*>(data) + 20, static_cast<std::size_t>(count) - 20);
    // A plain text search spares frames that mention neither property the JSON parse.
    if (text.find(ready) == std::string_view::npos && text.find(cutOff) == std::string_view::npos) return written;
    const JsonValue message = ParseJsonString(text);
    const auto& items = message.GetObject();
    const auto responses = items.find(vocabulary::protocol::PropertyGetResponses);
    if (responses == items.end()) return written;
    bool told = false;
    for (const JsonValue& item : responses->second.GetArray()) {
        const auto& fields = item.GetObject();
        const auto g = fields.find(vocabulary::protocol::Guid);
        const auto v = fields.find(vocabulary::protocol::Value);
        if (g == fields.end() || v == fields.end()) continue;
        // Values are compared as text, so "True" leaves the count alone.
        if (g->second.GetString() == ready && v->second.GetString() == "False") {
            ++falseCount_;
            told = true;
        } else if (g->second.GetString() == cutOff) {
            std::lock_guard hold(lock_);
            cutOff_ = v->second.GetString();
            told = true;
        }
    }
    // Runs once per frame, however many items matched, and with lock_ released, so the callback
    // may call CutOffPublished without deadlock.
    if (told && onSent_) onSent_();
    return written;
}

}  // namespace printengine
