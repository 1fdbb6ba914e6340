/*
 * Adds to the property store the task of telling a publishing session which properties come and
 * go. Until a session is attached, registered properties collect in early_, and AttachSession
 * hands them over; later ones go straight to the session. The session owns its registry, so it is
 * held only weakly here.
 */
#include "framework/property_file_component.h"

#include "framework/property_session.h"

PropertyFileComponent::PropertyFileComponent(const std::shared_ptr<ThreadFactory>& factory,
                                             std::uint32_t removalPriority, std::uint32_t writerPriority,
                                             std::wstring fileName, std::wstring overrideName)
    : PropertyFile(factory, removalPriority, writerPriority, std::move(fileName), std::move(overrideName)) {
    // The settings store's own properties were registered while the base was
    // being built, before this class could pass them on: they are published
    // like every other property once the session is attached.
    early_ = OwnRegistrations();
}

int PropertyFileComponent::Register(const std::shared_ptr<Property>& property) {
    const int entered = SubscriptionRegistry::Register(property);
    if (entered != 1) return entered;
    std::shared_ptr<PropertySessionBase> session;
    {
        // Testing for a session and saving the property share one lock, so AttachSession either
        // finds the property in early_ or this call finds the session.
        KorvelLock lock(sessionLock_);
        session = session_.lock();
        if (!session) early_.push_back(property);
    }
    if (session) session->AddProperty(property);
    return entered;
}

void PropertyFileComponent::RemoveProperty(const std::shared_ptr<Property>& property,
                                           std::shared_ptr<SimpleEvent> done) {
    // The session keeps its own reference to the property and can still describe it after the
    // removal.
    AnnouncePropertyGone(property);
    PropertyFile::RemoveProperty(property, std::move(done));
}

// Without a session the news is dropped, not saved for a later one.
void PropertyFileComponent::AnnouncePropertyGone(const std::shared_ptr<Property>& property) {
    std::shared_ptr<PropertySessionBase> session;
    {
        KorvelLock lock(sessionLock_);
        session = session_.lock();
    }
    if (session && property) session->MarkPropertyGone(property);
}

void PropertyFileComponent::AttachSession(const std::shared_ptr<PropertySessionBase>& session) {
    PropertyList early;
    {
        KorvelLock lock(sessionLock_);
        session_ = session;
        early.swap(early_);
    }
    // Outside the lock, because AddProperty takes the session's own locks.
    for (const auto& property : early) session->AddProperty(property);
}
