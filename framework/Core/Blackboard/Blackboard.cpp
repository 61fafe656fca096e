/*
 * Runs the write path of a board: Write applies the read-only and priority rule, Store replaces
 * the record and then notifies the key's callbacks, and both forms of subscription end in
 * AddCallback. Values and callbacks sit in two separate maps under the same keys, so a key can
 * have callbacks before it has a value, and replacing a value leaves them in place. SetData and
 * Clear seed the board from the defaults asset, whose writes take this same path.
 */
#include "framework/Core/Blackboard/Blackboard.h"

#include "framework/Core/Blackboard/BlackboardData.h"
#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/TypeName.h"

#include <vector>

namespace Zarvo {

std::string blackboard_detail::FullName(const std::type_info& type)
{
    return TypeName::Full(type);
}

Blackboard::Blackboard() = default;
Blackboard::~Blackboard() = default;

void Blackboard::SetData(BlackboardData* defaultData, engine::GameObject* pingObject)
{
    // A null asset leaves the current values in place and gives a later Clear nothing to write
    // back.
    _defaultData = defaultData;
    if (defaultData != nullptr) {
        defaultData->SetDefaultValues(*this);
    }
    // Set last, so callbacks run by the default writes still see the previous object.
    PingObject(pingObject);
}

void Blackboard::PingObject(engine::GameObject* pingObject)
{
    _pingObject = pingObject;
}

void Blackboard::Write(std::string_view key, engine::Boxed value, int32_t priority, bool isReadOnly)
{
    if (const auto found = k_DataBlackboard.find(key); found != k_DataBlackboard.end()) {
        if (found->second.isReadOnly) {
            Logg::LogWarning("Cannot modify read-only value for key: " + std::string(key));
            return;
        }
        // An equal priority passes. With 5 stored, a write at 4 is refused, while one at 5 or 7
        // replaces the record. After the 7, a write at 5 is refused too, since the record takes
        // the priority of its last write.
        if (priority < found->second.priority) {
            Logg::LogWarning("Cannot override value for key: " + std::string(key) + " with lower priority");
            return;
        }
    }
    Store(key, BlackboardValue{std::move(value), priority, isReadOnly});
}

// Applies no rule of its own, which lets BlackboardManager::LoadAll restore a record that Write
// would refuse.
void Blackboard::Store(std::string_view key, BlackboardValue record)
{
    auto found = k_DataBlackboard.find(key);
    if (found != k_DataBlackboard.end()) {
        found->second = std::move(record);
    } else {
        found = k_DataBlackboard.emplace(std::string(key), std::move(record)).first;
    }
    const auto callbacks = k_Callbacks.find(key);
    if (callbacks == k_Callbacks.end()) {
        return;
    }
    // Held for the walk: callbacks may take the key's list away. The value too: they may write
    // the key again, or remove it.
    const std::shared_ptr<const Callbacks> list = callbacks->second;
    const engine::Boxed written = found->second.value;
    // A callback that writes the key again stores the newer value, but the callbacks left in this
    // walk still get the value it started with.
    list->Walk([&written](const Callback& callback) { callback(written); },
        [key] { return "The callbacks of the blackboard key \"" + std::string(key) + "\""; });
}

void Blackboard::AddCallback(std::string_view key, Callback callback)
{
    auto found = k_Callbacks.find(key);
    if (found == k_Callbacks.end()) {
        found = k_Callbacks.emplace(std::string(key), std::make_shared<Callbacks>()).first;
    }
    found->second->Add(std::move(callback));
}

void Blackboard::Subscribe(std::string_view key, engine::Action<> callback)
{
    AddCallback(key, [callback = std::move(callback)](const engine::Boxed&) { callback(); });
}

void Blackboard::Unsubscribe(std::string_view key)
{
    // The whole list goes, not its contents. A later subscription makes a new list, so it does not
    // touch one that is still being walked.
    if (const auto found = k_Callbacks.find(key); found != k_Callbacks.end()) {
        k_Callbacks.erase(found);
    }
}

void Blackboard::Clear()
{
    std::vector<std::pair<std::string, BlackboardValue>> readOnly;
    for (const auto& [key, stored] : k_DataBlackboard) {
        if (stored.isReadOnly) {
            readOnly.emplace_back(key, stored);
        }
    }
    k_DataBlackboard.clear();
    k_Callbacks.clear();
    for (auto& [key, stored] : readOnly) {
        k_DataBlackboard.emplace(std::move(key), std::move(stored));
    }
    // Comes after the read-only values are back, because SetDefaultValues skips a read-only entry
    // whose key is held. These writes notify nobody, as the callbacks are already gone.
    if (BlackboardData* defaults = _defaultData.get()) {
        defaults->SetDefaultValues(*this);
    }
}

bool Blackboard::HasKey(std::string_view key) const
{
    return k_DataBlackboard.find(key) != k_DataBlackboard.end();
}

void Blackboard::RemoveKey(std::string_view key)
{
    const auto found = k_DataBlackboard.find(key);
    if (found != k_DataBlackboard.end() && found->second.isReadOnly) {
        Logg::LogWarning("Cannot remove read-only key: " + std::string(key));
        return;
    }
    if (found != k_DataBlackboard.end()) {
        k_DataBlackboard.erase(found);
    }
    // Reached for a key without a value too, so its callbacks are dropped all the same.
    Unsubscribe(key);
}

int32_t Blackboard::GetPriority(std::string_view key) const
{
    const auto found = k_DataBlackboard.find(key);
    return found != k_DataBlackboard.end() ? found->second.priority : -1;
}

bool Blackboard::IsReadOnly(std::string_view key) const
{
    const auto found = k_DataBlackboard.find(key);
    return found != k_DataBlackboard.end() && found->second.isReadOnly;
}

void Blackboard::LogMissing(std::string_view key)
{
    Logg::LogError("Key '" + std::string(key) + "' not found in blackboard");
}

void Blackboard::LogCastError(std::string_view key, const std::string& typeName)
{
    Logg::LogError("Value for key '" + std::string(key) + "' cannot be cast to type " + typeName);
}

} // namespace Zarvo
