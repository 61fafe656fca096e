#include "framework/Core/Patterns/Pool/ObjectPool.h"

#include "framework/Development/Debug/Logg.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Zarvo::detail {

bool IsGoneForGame(const engine::Object* object)
{
    if (object == nullptr) {
        return true;
    }
    if (const auto* gameObject = dynamic_cast<const engine::GameObject*>(object)) {
        return gameObject->destroyed();
    }
    if (const auto* component = dynamic_cast<const engine::Component*>(object)) {
        return component->destroyed();
    }
    return false;
}

void DestroyPooledObject(const engine::Object* object)
{
    if (IsGoneForGame(object)) {
        return;
    }
    if (const auto* gameObject = dynamic_cast<const engine::GameObject*>(object)) {
        engine::Object::Destroy(const_cast<engine::GameObject*>(gameObject));
    } else if (const auto* component = dynamic_cast<const engine::Component*>(object)) {
        engine::Object::Destroy(component->gameObject());
    }
}

void LogNoAvailableItem(std::string_view typeName)
{
    Logg::LogWarning(
        "[Pool] No available item found in pool of type " + std::string(typeName) + ". Creating a new one.");
}

void LogCreatedItemIsNull(std::string_view typeName)
{
    Logg::LogWarning("[Pool] Created item is null in pool of type " + std::string(typeName)
        + ". Returning default value.");
}

void LogRefilled(int32_t amount, std::string_view typeName)
{
    engine::Debug::Log("[Pool] Refilled " + std::to_string(amount) + " item(s) to pool of type "
        + std::string(typeName) + ".");
}

void LogNotInPool(std::string_view itemText)
{
    Logg::LogWarning("This object pool does not contain the item provided: " + std::string(itemText));
}

void LogCleaned(int32_t remaining)
{
    Logg::Log("[Pool] Cleaned and destroyed unused items. Remaining: " + std::to_string(remaining));
}

} // namespace Zarvo::detail
