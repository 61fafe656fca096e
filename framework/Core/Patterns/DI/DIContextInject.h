#pragma once
// A scene's dependency context: when it wakes it copies its templates into the scene, lets the
// derived context add bindings of its own, installs the scene (DIContainer::InstallBindAndInjects)
// and then raises the class-wide OnDependenciesInjected.

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Zarvo {

class DIContextInject : public engine::Behaviour {
public:
    // Listeners of every context's installation. Adding and removing may happen on any thread.
    class DependenciesInjected {
    public:
        void Add(engine::Action<> listener);
        void Remove(const engine::Action<>& listener);
        DependenciesInjected& operator+=(engine::Action<> listener)
        {
            Add(std::move(listener));
            return *this;
        }
        DependenciesInjected& operator-=(const engine::Action<>& listener)
        {
            Remove(listener);
            return *this;
        }

    private:
        friend class DIContextInject;
        void Invoke();

        std::mutex mutex_;
        engine::Event<> listeners_;
    };

    ~DIContextInject() override;

    static DependenciesInjected& OnDependenciesInjected();

    // Copied into the scene when the context wakes; their providers are bound with the scene's.
    std::vector<engine::Ref<engine::GameObject>> autoInjectObjects;

    void Awake() override;

protected:
    DIContextInject() = default;
    DIContextInject(const DIContextInject&) = default;

    // The derived context's own bindings, made before the scene is installed.
    virtual void InstallBindings() = 0;

private:
    void AutoBindings();
};

} // namespace Zarvo
