/*
 * Runs a component's connection to the property hub and the objects that share it. The constructor
 * opens the link, builds the property registry, session and logger, and only then starts a reader
 * thread that passes the link to the session message by message. StopReading ends that thread, and
 * the destructor calls it before freeing what the reader uses. ServiceComponent adds an "Exit"
 * property whose change to true signals an event that the program can wait for.
 */
#include "spooler/component_host.h"

#include <exception>

#include "framework/debug_zones.h"
#include "framework/property_vocabulary.h"

namespace spooler {

ComponentHost::ComponentHost(const ComponentNames& names, std::shared_ptr<ThreadFactory> factory)
    : deviceStream_(std::make_shared<HubLink>(names.hubDevice, 0)), threadFactory_(std::move(factory)) {
    readerThread_ = threadFactory_->NewThread(ReadHubLink, kReaderPriority);
    // Set before the thread starts: ReadHubLink checks it after each message and would otherwise
    // stop after the first.
    running_.store(true);
    propertyFile_ = std::make_shared<PropertyFileComponent>(threadFactory_, kPropertyFilePriority, kPropertyFilePriority,
                                                            names.settingsFile, names.overrideFile);
    const auto& components = vocabulary::groups::Components;
    auto entry = MakeStringProperty(names.entryValue, names.identifier, names.name, components.identifier,
                                    components.name);
    propertyFile_->Register(entry);
    session_ = MakePropertySession(propertyFile_, threadFactory_, kPublishingPriority, entry);
    logger_ = std::make_shared<Logger>(propertyFile_, threadFactory_, kLogPriority, names.logFile);
    propertyFile_->AttachSession(session_);
    propertyFile_->StartRemovalThread();
    session_->StartPublishing();
    session_->Connect(deviceStream_);
    // Comes after session_ and logger_ are made and the link is connected: the reader gets a bare
    // pointer to this object and uses them at once.
    readerThread_->StartThread(this);
    DebugZones(propertyFile_);
}

ComponentHost::~ComponentHost() {
    StopReading();
    logger_.reset();
    session_.reset();
    propertyFile_.reset();
    readerThread_.reset();
    threadFactory_.reset();
    deviceStream_.reset();
}

void ComponentHost::StopReading() {
    std::call_once(readingStopped_, [this] {
        // Cleared before the read is shut, so that a message failing because of the shutdown
        // cannot send ReadHubLink round again.
        running_.store(false);
        deviceStream_->ShutdownRead();
        readerThread_->Terminate();
    });
}

std::uint32_t ComponentHost::ReadHubLink(void* component) {
    auto* self = static_cast<ComponentHost*>(component);
    for (;;) {
        std::shared_ptr<ByteStream> link = self->deviceStream_;
        int goOn = 0;
        try {
            goOn = self->session_->HandleStream(link);
        } catch (const std::exception& error) {
            // One message that could not be handled ends neither the reading
            // nor the program.
            if (self->logger_) self->logger_->Broadcast(std::string("A hub message could not be handled: ") + error.what());
            goOn = 1;
        } catch (...) {
            if (self->logger_) self->logger_->Broadcast("A hub message could not be handled");
            goOn = 1;
        }
        if (goOn == 0 || !self->running_.load()) break;
    }
    return 0;
}

ServiceComponent::ServiceComponent(const ComponentNames& names, std::shared_ptr<ThreadFactory> factory)
    : ComponentHost(names, std::move(factory)), exitEvent_(MakeSharedSimpleEvent(true)) {
    auto exit = MakeBoolProperty(vocabulary::properties::Exit, false);
    // Weak, so that the registered property does not keep the event alive.
    std::weak_ptr<SimpleEvent> event = exitEvent_;
    exit->Subscribe([event](const std::shared_ptr<Property>& changed) { OnExit(event, changed); });
    Registry()->Register(exit);
}

// Setting "Exit" to false signals nothing, nor does a property of another type.
void ServiceComponent::OnExit(const std::weak_ptr<SimpleEvent>& exitEvent, const std::shared_ptr<Property>& exit) {
    auto value = std::dynamic_pointer_cast<BoolProperty>(exit);
    if (!value || !value->GetValue()) return;
    if (auto event = exitEvent.lock()) event->Signal();
}

// Null when the registry has no such property or holds one of another type.
std::shared_ptr<BoolProperty> ServiceComponent::ExitProperty() const {
    const auto& exit = vocabulary::properties::Exit;
    return std::dynamic_pointer_cast<BoolProperty>(Registry()->Find(exit.identifier, exit.group.identifier));
}

}  // namespace spooler
