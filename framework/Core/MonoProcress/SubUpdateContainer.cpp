/*
 * Sorts receivers into three containers and passes the owner's ticks on to them. The header's
 * templates turn an object into one pointer per interface, and registering and unregistering test
 * those pointers in the same order, so a removal searches the list that the registration chose.
 */
#include "framework/Core/MonoProcress/SubUpdateContainer.h"

#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/TypeName.h"

#include "engine/io/format.h"

#include <string>

namespace Zarvo {

namespace {

template <typename T>
void DisplayList(std::string_view title, const std::vector<T*>& receivers)
{
    if (receivers.empty()) {
        Logg::Log("<color=gray>" + std::string(title) + ": Empty</color>");
        return;
    }
    Logg::Log(engine::Format("<color=magenta>{0} ({1}):</color>",
        {engine::Boxed(title), engine::Boxed(static_cast<int32_t>(receivers.size()))}));
    // Each pointer is dereferenced to get its class name, so every listed receiver must still be
    // alive.
    for (const T* receiver : receivers) {
        Logg::Log("  - <color=green>" + TypeName::ShortOf(*receiver) + "</color>");
    }
}

} // namespace

void SubUpdateContainer::RegisterReceiver(
    ISubUpdate* update, ISubFixedUpdate* fixedUpdate, ISubLateUpdate* lateUpdate)
{
    // The first match wins: an object with both ISubUpdate and ISubFixedUpdate gets Tick but no
    // FixedTick through this container.
    if (update != nullptr) {
        subUpdates.Add(update);
    } else if (fixedUpdate != nullptr) {
        subFixedUpdates.Add(fixedUpdate);
    } else if (lateUpdate != nullptr) {
        subLateUpdates.Add(lateUpdate);
    } else {
        Logg::LogError("SubUpdateContainer Register Error");
    }
}

void SubUpdateContainer::UnregisterReceiver(
    ISubUpdate* update, ISubFixedUpdate* fixedUpdate, ISubLateUpdate* lateUpdate)
{
    // Keep this order equal to RegisterReceiver's. Otherwise an object with two interfaces would
    // be looked for in the wrong list and its raw pointer would stay registered.
    if (update != nullptr) {
        subUpdates.Remove(update);
    } else if (fixedUpdate != nullptr) {
        subFixedUpdates.Remove(fixedUpdate);
    } else if (lateUpdate != nullptr) {
        subLateUpdates.Remove(lateUpdate);
    } else {
        Logg::LogError("SubUpdateContainer Unregister Error");
    }
}

void SubUpdateContainer::Tick()
{
    // Passes are counted per container, so a receiver that registers an ISubFixedUpdate from here
    // enters that list at once, unless a FixedTick is also under way.
    subUpdates.ForEach([](ISubUpdate* receiver) { receiver->Tick(); });
}

void SubUpdateContainer::FixedTick()
{
    subFixedUpdates.ForEach([](ISubFixedUpdate* receiver) { receiver->FixedTick(); });
}

void SubUpdateContainer::LateTick()
{
    subLateUpdates.ForEach([](ISubLateUpdate* receiver) { receiver->LateTick(); });
}

void SubUpdateContainer::DebugDisplay(std::string_view nameContainer) const
{
    Logg::Log("\n<color=cyan>📦 " + std::string(nameContainer) + " - Debug Display</color>");
    Logg::Log(engine::Format("🔄 Total Updates: <color=yellow>{0}</color> | ⚙️ FixedUpdates: "
                             "<color=yellow>{1}</color> | ⏳ LateUpdates: <color=yellow>{2}</color>",
        {engine::Boxed(static_cast<int32_t>(GetUpdates().size())),
            engine::Boxed(static_cast<int32_t>(GetFixedUpdates().size())),
            engine::Boxed(static_cast<int32_t>(GetLateUpdates().size()))}));
    // Called from inside a tick, this leaves pending changes out: with 3 receivers and one added
    // during the tick, it still shows 3.
    DisplayList("🔄 SubUpdates", GetUpdates());
    DisplayList("⚙️ SubFixedUpdates", GetFixedUpdates());
    DisplayList("⏳ SubLateUpdates", GetLateUpdates());
}

} // namespace Zarvo
