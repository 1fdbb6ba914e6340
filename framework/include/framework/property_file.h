#pragma once
// A component's settings store. It is the component's property registry; it
// loads the settings file (falling back to its ".bak" copy) and applies the
// one-time override file when built, gives every property added with
// AddLocalProperty its stored value, writes each later change into the file
// on a writer thread, removes properties on a removal thread, and publishes
// its own state as five properties.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "framework/event.h"
#include "framework/korvel_mutex.h"
#include "framework/property.h"
#include "framework/subscription_registry.h"
#include "framework/thread.h"
#include "framework/thread_factory.h"

class PropertyFileWriter;

// A queued removal: a property key (a group key for a whole group) and the
// event signalled once it is done, when there is one.
struct PropertyEntry {
    std::string key;
    std::shared_ptr<SimpleEvent> done;
};

class PropertyFile : public SubscriptionRegistry {
public:
    // Loads "fileName" and "overrideName" (device paths such as
    // L"/Store/JobwardenProperties.ini"). The removal thread is made but not
    // started; the writer thread runs at once.
    PropertyFile(const std::shared_ptr<ThreadFactory>& factory, std::uint32_t removalPriority,
                 std::uint32_t writerPriority, std::wstring fileName, std::wstring overrideName);
    // Stops the removal thread, then writes every line still queued.
    ~PropertyFile() override;

    // Makes the property one whose value this file keeps: a value stored for
    // its key is applied (without notification) and each later change is
    // written. The result of Register; 0 when a property with the same
    // identifiers was added before.
    int AddLocalProperty(const std::shared_ptr<Property>& property);

    // Queues the removal of the property's key from the registry (its whole
    // group when its identifier is empty); `done` is signalled afterwards.
    virtual void RemoveProperty(const std::shared_ptr<Property>& property, std::shared_ptr<SimpleEvent> done = {});

    // Starts the removal thread (once).
    void StartRemovalThread();

    // Reloads the settings and override files ("Load Properties").
    void Load();
    // Writes every local property ("Store Properties").
    void Store();

    // Returns once every change made before the call is in the file.
    void Flush();

    // True when the value text may not go into the file: a string property
    // this file keeps whose text would hold a line feed, carriage return or
    // zero byte (a line feed would plant a second line). The refusal is logged.
    bool RefusesValue(const Property& property, std::string_view valueText);

    // Where refusals, and lines the writer could not write, are logged
    // besides the debug output (the component's log).
    void SetLog(std::function<void(const std::string&)> log);

    const std::wstring& FileName() const { return fileName_; }
    const std::wstring& OverrideName() const { return overrideName_; }
    std::shared_ptr<ActionProperty> LoadPropertiesAction() const { return loadProperties_; }
    std::shared_ptr<ActionProperty> StorePropertiesAction() const { return storeProperties_; }
    std::shared_ptr<BoolProperty> PropertyLoadingError() const { return loadingError_; }
    std::shared_ptr<StringProperty> NameOfPropertyFile() const { return nameOfFile_; }
    std::shared_ptr<StringProperty> NameOfPropertyOverrideFile() const { return nameOfOverride_; }

protected:
    // The properties this class registered for itself while being built, for
    // a derived class that hands registrations on.
    PropertyList OwnRegistrations() const;

private:
    struct Shared;

    int LoadPropertyFiles();
    void RemovalLoop();
    static void ReportToAction(ActionProperty& action, bool success);

    const std::wstring fileName_;
    const std::wstring overrideName_;

    KorvelMutex removalLock_;
    std::deque<PropertyEntry> removals_;
    std::unique_ptr<Event> removalEvent_;  // bit 1: removal queued; bit 2: stop
    std::unique_ptr<Thread> removalThread_;

    // What the change handlers of the local properties reach (they may
    // outlive this object, so they hold it weakly).
    std::shared_ptr<Shared> shared_;

    std::shared_ptr<ActionProperty> loadProperties_;
    std::shared_ptr<ActionProperty> storeProperties_;
    std::shared_ptr<BoolProperty> loadingError_;
    std::shared_ptr<StringProperty> nameOfFile_;
    std::shared_ptr<StringProperty> nameOfOverride_;
};
