#pragma once
// The settings store as both programs use it: besides keeping values, it
// hands every property it registers to the component's session (which then
// publishes it) and tells the session of properties that go away.
#include <memory>

#include "framework/property_file.h"

class PropertySessionBase;

class PropertyFileComponent : public PropertyFile {
public:
    PropertyFileComponent(const std::shared_ptr<ThreadFactory>& factory, std::uint32_t removalPriority,
                          std::uint32_t writerPriority, std::wstring fileName, std::wstring overrideName);

    // Enters the property and, once a session is attached, hands it to the
    // session's AddProperty; before that it waits in a list of its own.
    int Register(const std::shared_ptr<Property>& property) override;
    // The session announces the property as gone, then it leaves the registry.
    void RemoveProperty(const std::shared_ptr<Property>& property, std::shared_ptr<SimpleEvent> done = {}) override;
    // Only announces the property as gone.
    virtual void AnnouncePropertyGone(const std::shared_ptr<Property>& property);

    // Keeps the session weakly and hands it every property registered before.
    void AttachSession(const std::shared_ptr<PropertySessionBase>& session);

private:
    KorvelMutex sessionLock_;
    std::weak_ptr<PropertySessionBase> session_;
    PropertyList early_;
};
