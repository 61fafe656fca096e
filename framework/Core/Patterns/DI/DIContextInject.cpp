/*
 * Drives one context's start-up in Awake, from template copies to the final notification, and
 * guards the listener list that all contexts share with a mutex.
 */
#include "framework/Core/Patterns/DI/DIContextInject.h"

#include "framework/Core/Patterns/DI/DIContainer.h"

namespace Zarvo {

void DIContextInject::DependenciesInjected::Add(engine::Action<> listener)
{
    std::lock_guard lock(mutex_);
    listeners_.Add(std::move(listener));
}

void DIContextInject::DependenciesInjected::Remove(const engine::Action<>& listener)
{
    std::lock_guard lock(mutex_);
    listeners_.Remove(listener);
}

void DIContextInject::DependenciesInjected::Invoke()
{
    engine::Event<> listeners;
    {
        std::lock_guard lock(mutex_);
        listeners = listeners_;
    }
    // Called with the lock released: std::mutex is not recursive, so a listener calling Add or
    // Remove would otherwise deadlock.
    listeners.Invoke();
}

DIContextInject::~DIContextInject() = default;

DIContextInject::DependenciesInjected& DIContextInject::OnDependenciesInjected()
{
    static DependenciesInjected event;
    return event;
}

void DIContextInject::AutoBindings()
{
    // Copied first: copies made here must not be walked while the list is.
    const std::vector<engine::Ref<engine::GameObject>> templates = autoInjectObjects;
    for (const auto& templateObject : templates) {
        // Empty references are skipped silently, without reaching BindFromTemplate's error log.
        if (templateObject) {
            DIContainer::BindFromTemplate(templateObject.get());
        }
    }
}

void DIContextInject::Awake()
{
    // Must precede the install, which is what binds the copies' providers.
    AutoBindings();
    InstallBindings();
    DIContainer::InstallBindAndInjects();
    // Not reached if a step above throws, so listeners hear only of completed installs.
    OnDependenciesInjected().Invoke();
}

} // namespace Zarvo
