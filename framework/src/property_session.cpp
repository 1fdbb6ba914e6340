#include "framework/property_session.h"

#include <algorithm>

#include "framework/property_file.h"
#include "framework/property_vocabulary.h"

namespace words = vocabulary::protocol;

PropertySessionBase::PropertySessionBase(std::shared_ptr<PropertyFile> registry,
                                         const std::shared_ptr<ThreadFactory>& factory,
                                         std::uint32_t publishingPriority, std::shared_ptr<Property> component)
    : registry_(std::move(registry)), component_(std::move(component)), stop_(MakeSimpleEvent(true)) {
    periodicKeys_.reserve(25);
    periodic_.reserve(25);
    gone_.reserve(50);
    period_ = MakeUIntProperty(vocabulary::properties::PropertyPublishingPeriod, 500);
    registry_->AddLocalProperty(period_);
    publishingThread_ = factory->NewThread(
        [this](void*) {
            PublishLoop();
            return 0u;
        },
        publishingPriority);
}

PropertySessionBase::~PropertySessionBase() {
    stop_->Signal();
    publishingThread_.reset();
}

void PropertySessionBase::AddProperty(const std::shared_ptr<Property>& property) {
    KorvelLock table(tableLock_);
    const PropertyIdentifiers key{property->GroupIdentifier(), property->Identifier()};
    if (std::find(periodicKeys_.begin(), periodicKeys_.end(), key) != periodicKeys_.end()) {
        KorvelLock periodic(periodicLock_);
        periodic_.push_back(property);
    } else {
        std::weak_ptr<PropertySessionBase> self = weak_from_this();
        property->Subscribe([self](const std::shared_ptr<Property>& changed) {
            if (auto session = self.lock()) session->QueueChange(changed);
        });
    }
    QueueChange(property);
}

void PropertySessionBase::AddPeriodicKey(const PropertyIdentifiers& key) {
    KorvelLock table(tableLock_);
    if (std::find(periodicKeys_.begin(), periodicKeys_.end(), key) == periodicKeys_.end())
        periodicKeys_.push_back(key);
}

void PropertySessionBase::MarkPropertyGone(const std::shared_ptr<Property>& property) {
    KorvelLock gone(goneLock_);
    gone_.push_back(property);
}

void PropertySessionBase::StartPublishing() { publishingThread_->StartThread(this); }

PropertyResponseItem PropertySessionBase::ItemFor(const Property& property, const char* status) const {
    return PropertyResponseItem(property.GroupIdentifier(), property.GroupName(), property.Identifier(),
                                property.Name(), property.GetValueText(), status, component_->Identifier(),
                                component_->Name());
}

void PropertySessionBase::AnswerGetRequests(const std::vector<PropertyRequestItem>& requests,
                                            std::vector<PropertyResponseItem>& responses) {
    for (const PropertyRequestItem& request : requests) {
        if (request.propertyIdentifier.empty()) {
            PropertyList group;
            registry_->CollectForKey(request.groupIdentifier, group);
            for (const auto& property : group) responses.push_back(ItemFor(*property, words::Successful));
        } else if (auto property = registry_->Find(request.propertyIdentifier, request.groupIdentifier)) {
            responses.push_back(ItemFor(*property, words::Successful));
        } else {
            responses.emplace_back(request.componentIdentifier, request.groupIdentifier, request.propertyIdentifier,
                                   words::PropertyNotFound);
        }
    }
}

void PropertySessionBase::CollectAllProperties(std::vector<PropertyResponseItem>& responses) {
    PropertyList all;
    registry_->CollectAll(all);
    for (const auto& property : all) responses.push_back(ItemFor(*property, words::Successful));
}

void PropertySessionBase::QueueChange(const std::shared_ptr<Property>& property) {
    KorvelLock lock(pendingLock_);
    const std::uint32_t count = pendingCount_.load();
    if (count + 1 < kPendingSlots) {
        pending_[count] = property;
        pendingCount_.store(count + 1);
    }
}

std::shared_ptr<Property> PropertySessionBase::PopChange() {
    KorvelLock lock(pendingLock_);
    const std::uint32_t count = pendingCount_.load();
    if (count == 0) return nullptr;
    pendingCount_.store(count - 1);
    return std::move(pending_[count - 1]);
}

void PropertySessionBase::DropChanges() {
    KorvelLock lock(pendingLock_);
    for (std::uint32_t i = 0; i < pendingCount_.load(); ++i) pending_[i].reset();
    pendingCount_.store(0);
}

std::uint32_t PropertySessionBase::TicksPerPeriod() const {
    // A period below one tick would never end; it counts as one tick.
    return std::max<std::uint32_t>(1, period_->GetValue() / kTickMs);
}

void PropertySessionBase::SetTickWaitForTesting(std::function<bool(SimpleEvent& stop)> wait) {
    KorvelLock lock(tickLock_);
    tickWait_ = std::move(wait);
}

bool PropertySessionBase::WaitTick() {
    std::function<bool(SimpleEvent&)> wait;
    {
        KorvelLock lock(tickLock_);
        wait = tickWait_;
    }
    return wait ? wait(*stop_) : stop_->WaitSignalFor(kTickMs);
}

// ---------------------------------------------------------------------------

std::shared_ptr<PropertySession> MakePropertySession(std::shared_ptr<PropertyFile> registry,
                                                     const std::shared_ptr<ThreadFactory>& factory,
                                                     std::uint32_t publishingPriority,
                                                     std::shared_ptr<Property> component) {
    return std::make_shared<PropertySession>(std::move(registry), factory, publishingPriority, std::move(component));
}

PropertySession::~PropertySession() {
    // The publishing thread runs this object's loop: it ends before anything goes.
    stop_->Signal();
    publishingThread_.reset();
    KorvelLock send(sendLock_);
    if (connection_) {
        ProtocolMessage disconnect;
        disconnect.SetDisconnect();
        disconnect.Serialize(*connection_);
    }
}

bool PropertySession::HasConnection() const {
    KorvelLock send(sendLock_);
    return connection_ != nullptr;
}

bool PropertySession::SendOnConnection(ProtocolMessage& message) {
    KorvelLock send(sendLock_);
    return connection_ && message.Serialize(*connection_);
}

int PropertySession::HandleStream(const std::shared_ptr<ByteStream>& stream) {
    auto received = std::make_unique<RequestMessage>();
    if (!received->Parse(*stream)) return 0;
    return HandleMessage(stream, std::move(received), std::make_unique<ProtocolMessage>());
}

int PropertySession::HandleMessage(const std::shared_ptr<ByteStream>& stream,
                                   std::unique_ptr<RequestMessage> received, std::unique_ptr<ProtocolMessage> reply) {
    // 1. Set requests: applied in order, never answered.
    std::vector<PropertySetItem> sets;
    received->ParseSetRequests(sets);
    for (const PropertySetItem& set : sets) {
        auto property = registry_->Find(set.propertyIdentifier, set.groupIdentifier);
        if (!property || registry_->RefusesValue(*property, set.valueText)) continue;
        // A text the kind cannot parse leaves the value; the other items still apply.
        property->SetText(set.valueText);
    }

    // 2. Answers to this component's own requests, and publications.
    if (received->Has(words::GetAllPropertiesResponse) || received->Has(words::GetAllPropertiesInGroupResponse) ||
        received->Has(words::PropertyGetResponses)) {
        std::vector<PropertyResponseItem> items;
        received->ParseGetResponses(items);
        if (received->Has(words::GetAllPropertiesResponse))
            HandleGetAllResponse(items);
        else if (received->Has(words::GetAllPropertiesInGroupResponse))
            HandleGetAllInGroupResponse(items);
        else
            HandleGetResponses(items);
    }

    // 3. Requests for this component's properties.
    const bool getAll =
        received->Has(words::GetAllProperties) || received->Has(words::SubscribeAllCurrentAndNewProperties);
    const bool subscribe =
        received->Has(words::PropertySubscribeRequests) || received->Has(words::SubscribeAllCurrentAndNewProperties);
    const bool answer = getAll || subscribe || received->Has(words::PropertyGetRequests);
    // The values are read as the reply is written, not before: a reply read
    // before a publication that overtook it would tell the peer an older value
    // after a newer one, and the peer would act on it again.
    const auto buildReply = [&] {
        std::vector<PropertyResponseItem> responses;
        if (getAll) {
            CollectAllProperties(responses);
            reply->SetGetAllResponse();
        } else {
            std::vector<PropertyRequestItem> requests;
            received->ParseGetRequests(requests);
            AnswerGetRequests(requests, responses);
        }
        reply->AddGetResponses(std::move(responses));
    };

    // 4. A subscriber first hears every local property, then the answer; 5. the
    // answer goes back where the request came from, under the send lock when
    // that is the connection (so nothing is published between the two).
    {
        KorvelLock send(sendLock_);
        if (subscribe) Connect(stream);
        if (!answer) return 1;
        if (connection_ && connection_->Id() == stream->Id()) {
            buildReply();
            return reply->Serialize(*stream) ? 1 : 0;
        }
    }
    buildReply();
    return reply->Serialize(*stream) ? 1 : 0;
}

void PropertySession::Connect(const std::shared_ptr<ByteStream>& stream) {
    KorvelLock send(sendLock_);
    connection_ = stream;
    std::vector<PropertyResponseItem> all;
    CollectAllProperties(all);
    ProtocolMessage message;
    message.AddGetResponses(std::move(all));
    message.Serialize(*stream);
}

int PropertySession::SendSetRequest(const std::string& componentIdentifier, const std::string& groupIdentifier,
                                    const std::string& propertyIdentifier, const std::string& valueText) {
    ProtocolMessage message;
    message.AddSetRequest(PropertySetItem{propertyIdentifier, groupIdentifier, componentIdentifier, valueText});
    return SendOnConnection(message) ? 1 : 0;
}

void PropertySession::PublishLoop() {
    std::uint32_t ticks = TicksPerPeriod();
    // The properties that changed in this period, newest change first. Their
    // values are read as the message is written: a value read at the change
    // could go out after a reply or a subscriber's first message that already
    // told a newer one, and a peer that acts on a value (the job handler on
    // the engine's folder-removal text) would then act on the old one again.
    std::vector<std::shared_ptr<Property>> changed;
    while (!WaitTick()) {
        std::shared_ptr<ByteStream> connection;
        {
            KorvelLock send(sendLock_);
            connection = connection_;
        }
        if (!connection) {
            // Nobody to tell: what changed meanwhile is dropped, not saved up.
            DropChanges();
            changed.clear();
            continue;
        }
        while (auto property = PopChange()) changed.push_back(std::move(property));
        if (--ticks > 0) continue;

        std::vector<std::shared_ptr<Property>> periodic;
        {
            KorvelLock lock(periodicLock_);
            periodic = periodic_;
        }
        std::vector<std::shared_ptr<Property>> gone;
        {
            KorvelLock lock(goneLock_);
            gone.swap(gone_);
        }
        if (!changed.empty() || !periodic.empty() || !gone.empty()) {
            KorvelLock send(sendLock_);
            std::vector<PropertyResponseItem> items;
            items.reserve(changed.size() + periodic.size() + gone.size());
            for (const auto& property : changed) items.push_back(ItemFor(*property, words::Successful));
            for (const auto& property : periodic) items.push_back(ItemFor(*property, words::Successful));
            for (const auto& property : gone) items.push_back(ItemFor(*property, words::PropertyNoLongerAvailable));
            ProtocolMessage message;
            message.AddGetResponses(std::move(items));
            // A failed publication ends publishing until the next Connect.
            if (connection_ && !message.Serialize(*connection_)) connection_.reset();
        }
        changed.clear();
        ticks = TicksPerPeriod();
    }
}
