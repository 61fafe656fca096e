#pragma once
// Three receiver containers for parameterless sub-receivers; its owner ticks them.

#include "framework/Core/MonoProcress/IUpdate.h"
#include "framework/Core/MonoProcress/UpdateContainer.h"

#include <string_view>
#include <vector>

namespace Zarvo {

class SubUpdateContainer {
public:
    const std::vector<ISubUpdate*>& GetUpdates() const { return subUpdates.GetUpdates(); }
    const std::vector<ISubFixedUpdate*>& GetFixedUpdates() const { return subFixedUpdates.GetUpdates(); }
    const std::vector<ISubLateUpdate*>& GetLateUpdates() const { return subLateUpdates.GetUpdates(); }

    // Adds the object to the first container whose interface it implements (ISubUpdate, then
    // ISubFixedUpdate, then ISubLateUpdate), or logs an error.
    template <typename T>
    void Register(T* object)
    {
        RegisterReceiver(AsReceiver<ISubUpdate>(object), AsReceiver<ISubFixedUpdate>(object),
            AsReceiver<ISubLateUpdate>(object));
    }
    template <typename T>
    void Unregister(T* object)
    {
        UnregisterReceiver(AsReceiver<ISubUpdate>(object), AsReceiver<ISubFixedUpdate>(object),
            AsReceiver<ISubLateUpdate>(object));
    }

    // Each calls its container's receivers in order. A receiver registered or unregistered from
    // inside a tick joins or leaves after that tick; one unregistered is not called again.
    void Tick();
    void FixedTick();
    void LateTick();

    // Logs the counts and the receivers' class names.
    void DebugDisplay(std::string_view nameContainer) const;

private:
    void RegisterReceiver(ISubUpdate* update, ISubFixedUpdate* fixedUpdate, ISubLateUpdate* lateUpdate);
    void UnregisterReceiver(ISubUpdate* update, ISubFixedUpdate* fixedUpdate, ISubLateUpdate* lateUpdate);

    UpdateContainer<ISubUpdate> subUpdates;
    UpdateContainer<ISubFixedUpdate> subFixedUpdates;
    UpdateContainer<ISubLateUpdate> subLateUpdates;
};

} // namespace Zarvo
