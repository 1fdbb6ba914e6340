/*
 * Reads the text of one remote property, from a proxy the session already has or else by a single
 * get request that waits up to timeoutMs.
 */
#include "spooler/remote_properties.h"

#include "framework/protocol_message.h"

namespace spooler {

bool ReadRemotePropertyOnce(const std::shared_ptr<PropertySession>& session, std::string& value,
                            const RemoteProperty& property, std::uint32_t timeoutMs) {
    // Cleared up front, so a failed read leaves an empty text and not an old one.
    value.clear();
    if (!session) return false;
    if (auto proxy = session->FindRemoteProxy(property.component, property.group, property.identifier)) {
        value = proxy->GetValueText();
        return true;
    }
    if (!session->HasConnection()) return false;
    const PropertyRequestItem key{property.component, property.group, property.identifier};
    // Registered before the request goes out, so even a very quick answer finds its waiter.
    auto waiter = session->RegisterPendingRequest(key);
    RequestMessage request;
    request.AddGetRequests({key});
    if (session->WaitForResponse(request, waiter, key, timeoutMs) != 1) return false;
    if (waiter->responses.empty() || waiter->responses.front().status != vocabulary::protocol::Successful)
        return false;
    value = waiter->responses.front().valueText;
    return true;
}

}  // namespace spooler
