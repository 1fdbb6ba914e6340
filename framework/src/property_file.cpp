/*
 * Ties a set of properties to a settings file that outlives the program run. Loading reads the
 * file, falls back on a backup, merges an override file, and hands each value to its registered
 * property or parks it in the writer until AddLocalProperty asks for it. From then on a change
 * runs through the property's subscription to Shared::StoreProperty, which queues a line for the
 * writer's thread. Removals take a separate queue and thread, which works only after
 * StartRemovalThread. Where locks nest, localLock comes first, then keyLock_ or the writer's
 * stored-values lock.
 */
#include "framework/property_file.h"

#include <algorithm>
#include <map>

#include "framework/property_file_writer.h"
#include "framework/settings_file.h"
#include "platform/debug_output.h"
#include "platform/whole_file.h"

namespace fs = std::filesystem;

namespace {
// Separate bits of one event, so a single wait can return either or both.
constexpr std::uint32_t kRemovalQueued = 1;
constexpr std::uint32_t kStop = 2;

// Each character cut to its low byte.
std::string LowBytes(const std::wstring& text) {
    std::string bytes;
    bytes.reserve(text.size());
    // For example, 0x0141 becomes 0x41, the letter A, so different names can give the same bytes.
    for (wchar_t c : text) bytes.push_back(static_cast<char>(static_cast<unsigned>(c) & 0xff));
    return bytes;
}

// A line feed would plant a second line in the settings file.
bool CannotBeStored(std::string_view text) {
    // The length of 3 is needed: without it the view would end at the zero byte and not search for
    // it.
    return text.find_first_of(std::string_view("\n\r\0", 3)) != std::string_view::npos;
}

}  // namespace

// Kept apart from PropertyFile because a change handler may still be running on another thread
// while that object is destroyed; the handler's own reference keeps this part alive until it
// returns.
struct PropertyFile::Shared {
    explicit Shared(const std::shared_ptr<ThreadFactory>& factory, std::uint32_t priority, std::wstring file)
        : writer(factory, priority, [this](const std::string& line) { Say(line); }), fileName(std::move(file)) {}

    // Queues the property's line, or puts back its last value when the new
    // one cannot be stored.
    void StoreProperty(const std::shared_ptr<Property>& property) {
        // Store calls this with the lock already held, so the mutex has to admit the same thread
        // twice.
        KorvelLock lock(localLock);
        const std::string keyText = PropertyKeyText(*property);
        // Read under the lock, so that of two changes racing each other the line queued last
        // carries the value read last.
        std::string value = property->GetValueText();
        if (CannotBeStored(value)) {
            Refuse(*property);
            auto good = goodValues.find(keyText);
            if (good != goodValues.end()) property->LoadText(good->second);
            return;
        }
        goodValues[keyText] = value;
        writer.QueueLine(keyText, value, fileName);
    }

    // Only reports. StoreProperty then restores the old value itself, while RefusesValue gets here
    // before the new one is set.
    void Refuse(const Property& property) {
        Say("Refused a value with a line break or zero byte for \"" + property.Name() + "\" (" +
            PropertyKey(property) + ")");
    }

    // On the debug output and in the component's log.
    void Say(const std::string& line) {
        platform::DebugOutput(line + "\r\n");
        std::function<void(const std::string&)> sink;
        {
            // The sink is copied under the lock and called outside it, so a sink may itself call
            // SetLog or take its time.
            KorvelLock lock(logLock);
            sink = log;
        }
        if (sink) sink(line);
    }

    // Before the writer, whose thread reports through them until it ends.
    KorvelMutex logLock;
    std::function<void(const std::string&)> log;
    PropertyFileWriter writer;
    const std::wstring fileName;
    // Guards the local properties and every storing.
    KorvelMutex localLock;
    std::deque<std::shared_ptr<Property>> local;
    // The last value text accepted for each local property (by key text).
    std::map<std::string, std::string> goodValues;
};

PropertyFile::PropertyFile(const std::shared_ptr<ThreadFactory>& factory, std::uint32_t removalPriority,
                           std::uint32_t writerPriority, std::wstring fileName, std::wstring overrideName)
    : fileName_(std::move(fileName)),
      overrideName_(std::move(overrideName)),
      removalEvent_(MakeAnyEvent(true)),
      shared_(std::make_shared<Shared>(factory, writerPriority, fileName_)) {
    namespace names = vocabulary::properties;
    removalThread_ = factory->NewThread(
        [this](void*) {
            RemovalLoop();
            return 0u;
        },
        removalPriority);
    loadProperties_ = MakeActionProperty(names::LoadProperties);
    storeProperties_ = MakeActionProperty(names::StoreProperties);
    // Holds true until the load below has returned 1.
    loadingError_ = MakeBoolProperty(names::PropertyLoadingError, true);
    nameOfFile_ = MakeStringProperty(names::NameOfPropertyFile, LowBytes(fileName_));
    nameOfOverride_ = MakeStringProperty(names::NameOfPropertyOverrideFile, LowBytes(overrideName_));
    {
        KorvelLock keys(keyLock_);
        loadingError_->SetValue(LoadPropertyFiles() == 0);
    }
    AddLocalProperty(nameOfFile_);
    AddLocalProperty(nameOfOverride_);
    // Registered directly and not through AddLocalProperty: they can be found by key, but no
    // handler queues a line for them.
    SubscriptionRegistry::Register(storeProperties_);
    SubscriptionRegistry::Register(loadingError_);
    // Only this object and its registry hold the two actions, so their
    // handlers never run after it is gone.
    loadProperties_->Subscribe([this](const std::shared_ptr<Property>&) { Load(); });
    storeProperties_->Subscribe([this](const std::shared_ptr<Property>&) { Store(); });
}

PropertyFile::~PropertyFile() {
    removalEvent_->Set(kStop);
    // The loop uses this object's members, so the thread has to end before they go.
    removalThread_.reset();
    {
        // A handler on another thread may be inside StoreProperty. Clearing here releases the
        // properties even if that handler still holds the shared part.
        KorvelLock lock(shared_->localLock);
        shared_->local.clear();
    }
    // The writer goes with the last holder of the shared part and writes what
    // is still queued first.
    shared_.reset();
}

// Must match what the constructor registers: a derived class cannot hear of those registrations
// and relies on this list.
PropertyList PropertyFile::OwnRegistrations() const {
    return {nameOfFile_, nameOfOverride_, storeProperties_, loadingError_};
}

// Returns 0 when a property with the same identifier and group is already local, otherwise the
// result of Register.
int PropertyFile::AddLocalProperty(const std::shared_ptr<Property>& property) {
    KorvelLock local(shared_->localLock);
    // Held from taking the parked value until the property is registered. LoadPropertyFiles holds
    // it while choosing between Find and KeepValue; otherwise it could park a value just after
    // this method had looked for one.
    KorvelLock stored(shared_->writer.StoredValuesLock());
    const bool known = std::any_of(shared_->local.begin(), shared_->local.end(), [&](const auto& other) {
        return other->Identifier() == property->Identifier() &&
               other->GroupIdentifier() == property->GroupIdentifier();
    });
    if (known) return 0;
    std::string value;
    // Loaded before subscribing, so a value that came from the file is not queued to be written
    // again.
    if (shared_->writer.TakeValue(PropertyKey(*property), value)) property->LoadText(value);
    // Read after loading: the fallback is the file's value or, without one, the value the property
    // came with.
    shared_->goodValues[PropertyKeyText(*property)] = property->GetValueText();
    // A strong reference would form a cycle, since the shared part holds the property and the
    // property holds this handler.
    std::weak_ptr<Shared> weakShared = shared_;
    property->Subscribe([weakShared](const std::shared_ptr<Property>& changed) {
        if (auto shared = weakShared.lock()) shared->StoreProperty(changed);
    });
    shared_->local.push_back(property);
    // Last, so that whoever hears of the registration finds the loaded value.
    return Register(property);
}

// Queues the key alone and returns at once; done is signalled after the removal thread has handled
// the entry. A null property queues nothing.
void PropertyFile::RemoveProperty(const std::shared_ptr<Property>& property, std::shared_ptr<SimpleEvent> done) {
    if (!property) return;
    {
        KorvelLock lock(removalLock_);
        removals_.push_back({PropertyKey(*property), std::move(done)});
    }
    removalEvent_->Set(kRemovalQueued);
}

void PropertyFile::StartRemovalThread() { removalThread_->StartThread(this); }

void PropertyFile::RemovalLoop() {
    for (;;) {
        // Stop wins when both bits are set, so entries not yet begun are left.
        if (removalEvent_->Wait(kRemovalQueued | kStop) & kStop) return;
        KorvelLock lock(removalLock_);
        while (!removals_.empty()) {
            PropertyEntry entry = std::move(removals_.front());
            removals_.pop_front();
            // "G" and "G:" remove a whole group, "G:P" a single property. For "G:" the colon is at
            // 1 and the size is 2, so 1 + 1 equals the size.
            const std::size_t colon = entry.key.find(':');
            if (colon == std::string::npos || colon + 1 == entry.key.size())
                RemoveGroup(entry.key);
            else
                Remove(entry.key);
            if (entry.done) entry.done->Signal();
        }
    }
}

// Returns 1 once the values are handed out, or 0 when neither the settings file nor its backup can
// be used; in that case no property has been touched. Both callers hold keyLock_.
int PropertyFile::LoadPropertyFiles() {
    const fs::path settings = SettingsHostPath(fileName_);
    // An empty path stays empty; appending to it would name a file called ".bak".
    const fs::path backup = settings.empty() ? fs::path() : fs::path(settings.string() + ".bak");
    SettingsLines lines;
    if (ReadPropertyFile(fileName_, lines) == 0) {
        // The backup takes the damaged file's place only when it reads well
        // itself: a damaged backup would destroy lines the writer can still
        // carry over.
        SettingsLines backupLines;
        std::string bytes;
        if (!platform::ReadWholeFile(backup, bytes) || ParseSettingsBytes(bytes, backupLines) == 0) return 0;
        CopySettingsFile(backup, settings);
        // Reading again also catches a copy that failed, as the result of the copy is not looked
        // at.
        if (ReadPropertyFile(fileName_, lines) == 0) return 0;
    }

    const fs::path overridePath = SettingsHostPath(overrideName_);
    std::error_code ec;
    SettingsLines overrides;
    if (!overridePath.empty() && fs::exists(overridePath, ec) && ReadPropertyFile(overrideName_, overrides) == 1) {
        for (const auto& [key, line] : overrides) {
            auto target = lines.find(key);
            // An override can only change a line the settings file already has; other keys are
            // skipped.
            if (target == lines.end()) continue;
            shared_->writer.QueueLine(line.keyWithDescription, line.value, fileName_);
            // Keeps the lines in memory equal to the queued ones: with 5 in the settings and 7 in
            // the override, 7 is queued and the loop below loads 7 too.
            target->second.value = line.value;
        }
        // Its lines are in the settings file before it goes, so a crash
        // cannot lose the override.
        shared_->writer.Flush();
        fs::remove(overridePath, ec);
    }
    // Reached only after a good read, so a damaged file does not replace the backup, and after the
    // flush, so the backup has the overrides as well.
    CopySettingsFile(settings, backup);

    KorvelLock stored(shared_->writer.StoredValuesLock());
    for (const auto& [key, line] : lines) {
        // "G:P" gives group "G" and identifier "P"; a key without a colon serves as both.
        const std::size_t colon = key.find(':');
        const std::string group = colon == std::string::npos ? key : key.substr(0, colon);
        const std::string identifier = colon == std::string::npos ? key : key.substr(colon + 1);
        if (auto property = Find(identifier, group))
            property->LoadText(line.value);
        else
            shared_->writer.KeepValue(key, line.value);
    }
    return 1;
}

// Runs when loadProperties_ changes. A failed load leaves the values as they were and sets
// loadingError_.
void PropertyFile::Load() {
    // The local lock first, as AddLocalProperty takes it first: a reload and
    // an addition never wait for each other's locks in opposite orders.
    KorvelLock local(shared_->localLock);
    bool loaded;
    {
        KorvelLock keys(keyLock_);
        loaded = LoadPropertyFiles() == 1;
        loadingError_->SetValue(!loaded);
    }
    ReportToAction(*loadProperties_, loaded);
}

void PropertyFile::Store() {
    {
        KorvelLock local(shared_->localLock);
        for (const auto& property : shared_->local) shared_->StoreProperty(property);
    }
    // Success means the lines have been handed to the writer; Flush waits until it has dealt with
    // them.
    ReportToAction(*storeProperties_, true);
}

void PropertyFile::Flush() { shared_->writer.Flush(); }

// Lets a caller such as the session turn a text away before setting it, so the property never
// takes it on. Kinds other than String and properties not kept here are not refused.
bool PropertyFile::RefusesValue(const Property& property, std::string_view valueText) {
    if (property.Kind() != PropertyKind::String || !CannotBeStored(valueText)) return false;
    {
        KorvelLock local(shared_->localLock);
        // Compares addresses, not identifiers: only the very object held here counts.
        const bool kept = std::any_of(shared_->local.begin(), shared_->local.end(),
                                      [&](const auto& other) { return other.get() == &property; });
        if (!kept) return false;
    }
    shared_->Refuse(property);
    return true;
}

// A Say that has already copied the former sink may still call it after this returns, so what that
// sink uses must live a little longer.
void PropertyFile::SetLog(std::function<void(const std::string&)> log) {
    KorvelLock lock(shared_->logLock);
    shared_->log = std::move(log);
}

void PropertyFile::ReportToAction(ActionProperty& action, bool success) {
    // A failure already marked on the action stands; a later success does not cover it.
    if (action.Failed()) return;
    action.StoreValue(success);
    if (!success) action.SetFailed(true);
}
