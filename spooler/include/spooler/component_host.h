#pragma once
// A print-side component as a peer of the property hub: its settings store
// (the registry of its properties), its protocol session on the hub link, its
// log, and the reader thread that hands every message of the hub link to the
// session. ServiceComponent adds the "Exit" property and the event that it
// signals.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "framework/event.h"
#include "framework/logger.h"
#include "framework/property.h"
#include "framework/property_file_component.h"
#include "framework/property_session.h"
#include "framework/thread.h"
#include "framework/thread_factory.h"
#include "spooler/hub_link.h"

namespace spooler {

// What names and places a component.
struct ComponentNames {
    std::string entryValue;  // its value in the group "Components"
    std::string identifier;
    std::string name;
    std::wstring hubDevice;
    std::wstring settingsFile;
    std::wstring overrideFile;
    std::wstring logFile;
};

class ComponentHost {
public:
    static constexpr std::uint32_t kReaderPriority = 251;
    static constexpr std::uint32_t kPropertyFilePriority = 251;
    static constexpr std::uint32_t kPublishingPriority = 251;
    static constexpr std::uint32_t kLogPriority = 248;

    // Opens the hub link, builds the component's parts, connects the session
    // (which sends every property registered so far) and starts the reader.
    ComponentHost(const ComponentNames& names, std::shared_ptr<ThreadFactory> factory);
    ComponentHost(const ComponentHost&) = delete;
    ComponentHost& operator=(const ComponentHost&) = delete;
    // StopReading(), then the log, the session (which says "Disconnect"),
    // the settings store, the reader thread, the factory and the link.
    virtual ~ComponentHost();

    // The reader thread's procedure: one message after the other until the
    // link ends or the component stops. A message whose handling throws is
    // logged and the reading goes on.
    static std::uint32_t ReadHubLink(void* component);

    // Shuts the link's read side down and waits for the reader thread.
    // Must not be called on the reader thread.
    void StopReading();

    bool HubLinkOpen() const { return deviceStream_->IsOpen(); }
    const std::shared_ptr<PropertyFileComponent>& Registry() const { return propertyFile_; }
    const std::shared_ptr<PropertySession>& Session() const { return session_; }
    const std::shared_ptr<Logger>& Log() const { return logger_; }
    const std::shared_ptr<ThreadFactory>& Factory() const { return threadFactory_; }

private:
    std::shared_ptr<HubLink> deviceStream_;
    std::shared_ptr<ThreadFactory> threadFactory_;
    std::unique_ptr<Thread> readerThread_;
    std::shared_ptr<PropertyFileComponent> propertyFile_;
    std::shared_ptr<PropertySession> session_;
    std::shared_ptr<Logger> logger_;
    std::atomic<bool> running_{false};
    std::once_flag readingStopped_;
};

class ServiceComponent : public ComponentHost {
public:
    ServiceComponent(const ComponentNames& names, std::shared_ptr<ThreadFactory> factory);

    // The subscriber of "Exit": a true value signals the exit event.
    static void OnExit(const std::weak_ptr<SimpleEvent>& exitEvent, const std::shared_ptr<Property>& exit);

    // Signalled once "Exit" has become true.
    const std::shared_ptr<SimpleEvent>& ExitEvent() const { return exitEvent_; }
    // The registered "Exit" property (what a stop signal sets too).
    std::shared_ptr<BoolProperty> ExitProperty() const;

private:
    std::shared_ptr<SimpleEvent> exitEvent_;
};

}  // namespace spooler
