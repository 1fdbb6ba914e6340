#pragma once
// The protocol peer of one component. It serves the component's own
// properties to the others (get, get-all and subscribe requests, set
// requests) and publishes their changes on its connection, counted in ticks
// of 250 ms. Its client half reads and follows the properties of other
// components through local proxies (see PropertyClient below).
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/byte_stream.h"
#include "framework/event.h"
#include "framework/korvel_mutex.h"
#include "framework/property.h"
#include "framework/protocol_message.h"
#include "framework/subscription_registry.h"
#include "framework/thread.h"
#include "framework/thread_factory.h"

class PropertyFile;

// A (group identifier, property identifier) pair.
using PropertyIdentifiers = std::pair<std::string, std::string>;

class PropertySessionBase : public std::enable_shared_from_this<PropertySessionBase> {
public:
    // Length of one publishing tick.
    static constexpr std::uint32_t kTickMs = 250;
    // Changes that may wait for the next tick; one more is dropped.
    static constexpr std::uint32_t kPendingSlots = 500;

    // Makes "Property Publishing Period in ms" (500) and adds it to the
    // registry as a kept property; makes the publishing thread, not started.
    // `component` is the component's entry in the group "Components": its
    // identifier and name fill the component fields of every answer.
    PropertySessionBase(std::shared_ptr<PropertyFile> registry, const std::shared_ptr<ThreadFactory>& factory,
                        std::uint32_t publishingPriority, std::shared_ptr<Property> component);
    PropertySessionBase(const PropertySessionBase&) = delete;
    PropertySessionBase& operator=(const PropertySessionBase&) = delete;
    virtual ~PropertySessionBase();

    // Reads one message from the stream and handles it: 1 to go on reading
    // the stream, 0 to stop (it closed, failed or sent a bad frame).
    virtual int HandleStream(const std::shared_ptr<ByteStream>& stream) = 0;
    // Takes a local property into publishing: its changes are sent in the
    // next period (or it is sent every period when its key is periodic).
    virtual void AddProperty(const std::shared_ptr<Property>& property);
    virtual void AddPeriodicKey(const PropertyIdentifiers& key);
    // The property goes out once more, as "Property No Longer Available".
    virtual void MarkPropertyGone(const std::shared_ptr<Property>& property);
    virtual void StartPublishing();
    // Answers for get and subscribe request items from the local registry.
    virtual void AnswerGetRequests(const std::vector<PropertyRequestItem>& requests,
                                   std::vector<PropertyResponseItem>& responses);
    // One answer per local property, in registry key order.
    virtual void CollectAllProperties(std::vector<PropertyResponseItem>& responses);
    virtual void PublishLoop() = 0;
    virtual int HandleMessage(const std::shared_ptr<ByteStream>& stream, std::unique_ptr<RequestMessage> received,
                              std::unique_ptr<ProtocolMessage> reply) = 0;

    std::shared_ptr<UIntProperty> PeriodProperty() const { return period_; }
    std::shared_ptr<Property> Component() const { return component_; }
    const std::shared_ptr<PropertyFile>& Registry() const { return registry_; }

    // Tests only: replaces the 250 ms wait between ticks. The function gets
    // the stop event and returns true when the loop is to end.
    void SetTickWaitForTesting(std::function<bool(SimpleEvent& stop)> wait);

protected:
    // The answer item for a local property with its current value.
    PropertyResponseItem ItemFor(const Property& property, const char* status) const;
    void QueueChange(const std::shared_ptr<Property>& property);
    // Takes the newest queued change, or null.
    std::shared_ptr<Property> PopChange();
    void DropChanges();
    // Number of ticks in a period: the period in ms by 250, at least one.
    std::uint32_t TicksPerPeriod() const;
    // Waits one tick; true when the loop is to end.
    bool WaitTick();

    std::shared_ptr<PropertyFile> registry_;
    std::shared_ptr<Property> component_;
    std::shared_ptr<UIntProperty> period_;

    KorvelMutex tableLock_;
    std::vector<PropertyIdentifiers> periodicKeys_;
    KorvelMutex periodicLock_;
    PropertyList periodic_;
    KorvelMutex goneLock_;
    PropertyList gone_;

    KorvelMutex pendingLock_;
    std::atomic<std::uint32_t> pendingCount_{0};
    std::array<std::shared_ptr<Property>, kPendingSlots> pending_;

    std::unique_ptr<SimpleEvent> stop_;
    std::unique_ptr<Thread> publishingThread_;

private:
    KorvelMutex tickLock_;
    std::function<bool(SimpleEvent&)> tickWait_;
};

// Shared between a caller waiting for an answer and the thread that reads it.
struct ResponseWaiter {
    std::shared_ptr<SimpleEvent> event;
    std::vector<PropertyResponseItem> responses;
};

// A request sent and not yet answered. An empty property identifier asks for
// a whole group; three empty texts ask for every property.
struct PendingRequest {
    PropertyRequestItem key;
    std::shared_ptr<ResponseWaiter> waiter;
};

class PropertySession : public PropertySessionBase {
public:
    using PropertySessionBase::PropertySessionBase;
    // Stops publishing and says "Disconnect" on the connection.
    ~PropertySession() override;

    int HandleStream(const std::shared_ptr<ByteStream>& stream) override;
    int HandleMessage(const std::shared_ptr<ByteStream>& stream, std::unique_ptr<RequestMessage> received,
                      std::unique_ptr<ProtocolMessage> reply) override;
    void PublishLoop() override;

    // Makes the stream the connection and sends every local property on it.
    virtual void Connect(const std::shared_ptr<ByteStream>& stream);
    // Sends one set request on the connection: 1 when the whole frame was
    // written, 0 otherwise (also without a connection).
    virtual int SendSetRequest(const std::string& componentIdentifier, const std::string& groupIdentifier,
                               const std::string& propertyIdentifier, const std::string& valueText);

    bool HasConnection() const;

    // Client half.
    // Registers a request before it is written, so that an answer that comes
    // at once finds it.
    std::shared_ptr<ResponseWaiter> RegisterPendingRequest(const PropertyRequestItem& key);
    // Writes the request on the connection and waits for its answer: 1 when
    // it came within the time-out (counted from the end of the write), else
    // 0 with the request withdrawn.
    int WaitForResponse(ProtocolMessage& request, const std::shared_ptr<ResponseWaiter>& waiter,
                        const PropertyRequestItem& key, std::uint32_t timeoutMs);
    void HandleGetResponses(const std::vector<PropertyResponseItem>& items);
    void HandleGetAllResponse(const std::vector<PropertyResponseItem>& items);
    void HandleGetAllInGroupResponse(const std::vector<PropertyResponseItem>& items);

    // The live proxy of another component's property, or null.
    std::shared_ptr<Property> FindRemoteProxy(const std::string& componentIdentifier,
                                              const std::string& groupIdentifier,
                                              const std::string& propertyIdentifier) const;
    // Enters a proxy in its component's registry (made on first use); the
    // proxy that stands there already when there is one.
    std::shared_ptr<Property> RegisterRemoteProxy(const std::string& componentIdentifier,
                                                  const std::shared_ptr<Property>& proxy);

    std::size_t PendingRequestCount() const;

private:
    // Writes a frame on the connection under the send lock.
    bool SendOnConnection(ProtocolMessage& message);
    void CompletePending(const std::function<bool(const PendingRequest&)>& matches,
                         const std::vector<PropertyResponseItem>& items);

    mutable KorvelMutex sendLock_;
    std::shared_ptr<ByteStream> connection_;

    mutable KorvelMutex responseQueueLock_;
    std::deque<PendingRequest> pendingRequests_;
    mutable KorvelMutex remotesLock_;
    std::map<std::string, std::shared_ptr<SubscriptionRegistry>> remoteRegistries_;
};

// Makes a session owned through a shared pointer (it hands weak references
// to itself to the change handlers it installs).
std::shared_ptr<PropertySession> MakePropertySession(std::shared_ptr<PropertyFile> registry,
                                                     const std::shared_ptr<ThreadFactory>& factory,
                                                     std::uint32_t publishingPriority,
                                                     std::shared_ptr<Property> component);

// Reads a property of another component through the session: the first call
// subscribes and makes a local proxy that follows the owner's publications;
// later calls return that proxy without a message. Empty when the property
// is not available (no connection, no answer in time, "Property Not Found").
// Never call these on the thread that reads the session's connection: its
// answer would not be read until the time-out has passed.
namespace PropertyClient {
std::weak_ptr<ColorProperty> GetColorProperty(const std::shared_ptr<PropertySession>& session,
                                              const std::string& componentIdentifier,
                                              const std::string& groupIdentifier,
                                              const std::string& propertyIdentifier, std::uint32_t timeoutMs);
std::weak_ptr<BoolProperty> GetBoolProperty(const std::shared_ptr<PropertySession>& session,
                                            const std::string& componentIdentifier,
                                            const std::string& groupIdentifier,
                                            const std::string& propertyIdentifier, std::uint32_t timeoutMs);
std::weak_ptr<StringProperty> GetStringProperty(const std::shared_ptr<PropertySession>& session,
                                                const std::string& componentIdentifier,
                                                const std::string& groupIdentifier,
                                                const std::string& propertyIdentifier, std::uint32_t timeoutMs);
std::weak_ptr<UIntProperty> GetUIntProperty(const std::shared_ptr<PropertySession>& session,
                                            const std::string& componentIdentifier,
                                            const std::string& groupIdentifier,
                                            const std::string& propertyIdentifier, std::uint32_t timeoutMs);
}  // namespace PropertyClient
