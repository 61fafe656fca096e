/*
 * Keeps boards by name, with the defaults asset of each in a second table under the same name, and
 * saves and restores their values through JSON storage. Boards are handed out as shared pointers,
 * so one removed here lives on while a caller still holds it. LoadAll restores only keys that a
 * board already holds, and only values that can take the type of the current one.
 */
#include "framework/Core/Blackboard/BlackboardManager.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/Storage/IOUtility.h"
#include "framework/Core/Storage/StorageManager.h"

#include <optional>

namespace Zarvo {

namespace {

// The loaded value in the kind of the value it replaces: numbers read back as int32, int64 or
// double and become the stored number type; texts, flags, vectors and colours as they are.
// Nothing when the kinds differ (or the current value is an object, which is not saved).
std::optional<engine::Boxed> AsKindOf(const engine::Boxed& current, const engine::Boxed& loaded)
{
    // The type comes from the current value, so a restored key stays readable as the type it had.
    // With a float of 2.5 on the board, a loaded int32 3 becomes the float 3.0. With an int32
    // there, a loaded double gives nothing.
    return std::visit(
        [&loaded](const auto& now) -> std::optional<engine::Boxed> {
            using T = std::decay_t<decltype(now)>;
            if constexpr (
                std::is_same_v<T,
                    int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> || std::is_same_v<T, double>) {
                const bool isNumber = loaded.Is<int32_t>() || loaded.Is<int64_t>() || loaded.Is<double>();
                if (!isNumber) {
                    return std::nullopt;
                }
                if constexpr (std::is_integral_v<T>) {
                    // An integer saved with decimals is no integer.
                    if (loaded.Is<double>()) {
                        return std::nullopt;
                    }
                }
                return engine::Boxed(static_cast<T>(loaded.ToDouble()));
            } else if constexpr (std::is_same_v<T,
                                     std::monostate> || std::is_same_v<T, engine::Ref<engine::Object>>) {
                return std::nullopt;
            } else {
                if (const T* value = loaded.TryGet<T>()) {
                    return engine::Boxed(*value);
                }
                return std::nullopt;
            }
        },
        current.value());
}

} // namespace

BlackboardManager::~BlackboardManager() = default;

std::shared_ptr<Blackboard> BlackboardManager::Create(
    std::string_view name, BlackboardData* data, engine::GameObject* pingObject)
{
    // For a name already in use, the data and object passed in are ignored; SetData is the call
    // that changes them.
    if (const auto* found = blackboards.Find(name)) {
        return *found;
    }
    auto board = std::make_shared<Blackboard>();
    // The board is filled before it is registered, so a Get or Has on its name made during these
    // writes does not find it yet.
    board->SetData(data, pingObject);
    blackboards.Set(std::string(name), board);
    blackboardData.Set(std::string(name), engine::Ref<BlackboardData>(data));
    return board;
}

void BlackboardManager::Remove(std::string_view name)
{
    if (blackboards.Erase(name)) {
        blackboardData.Erase(name);
    }
}

bool BlackboardManager::Has(std::string_view name) const
{
    return blackboards.Contains(name);
}

std::shared_ptr<Blackboard> BlackboardManager::Get(std::string_view name) const
{
    const auto* found = blackboards.Find(name);
    return found != nullptr ? *found : nullptr;
}

BlackboardData* BlackboardManager::GetData(std::string_view name) const
{
    const auto* found = blackboardData.Find(name);
    return found != nullptr ? found->get() : nullptr;
}

// Does nothing for an unknown name. The board keeps its values, and the new defaults go through
// the write rule over them: a value stored at priority 5 stays when its default has 3.
void BlackboardManager::SetData(std::string_view name, BlackboardData* data, engine::GameObject* pingObject)
{
    const auto* found = blackboards.Find(name);
    if (found == nullptr) {
        return;
    }
    (*found)->SetData(data, pingObject);
    blackboardData.Set(std::string(name), engine::Ref<BlackboardData>(data));
}

void BlackboardManager::ClearAll()
{
    blackboards.Clear();
    blackboardData.Clear();
}

void BlackboardManager::SaveAll()
{
    StorageManager* storage = Main::Storage();
    if (storage == nullptr) {
        return;
    }
    for (const auto& [name, board] : blackboards) {
        if (!board) {
            continue;
        }
        // The record is saved whole, so its priority and read-only flag come back with the value
        // in LoadAll.
        for (const auto& [key, record] : board->GetAllValues()) {
            storage->Save<JsonSystem>(key, record);
        }
    }
}

void BlackboardManager::LoadAll()
{
    StorageManager* storage = Main::Storage();
    if (storage == nullptr) {
        return;
    }
    for (const auto& [name, board] : blackboards) {
        if (!board) {
            continue;
        }
        Blackboard::Values& values = board->GetAllValues();
        // The keys first: restoring a key calls its callbacks, which may change the board.
        std::vector<std::string> keys;
        keys.reserve(values.size());
        for (const auto& [key, record] : values) {
            // Read-only keys keep the value they have on the board, whatever was saved.
            if (!record.isReadOnly) {
                keys.push_back(key);
            }
        }
        for (const std::string& key : keys) {
            // Looked up again for each key, since a callback run for an earlier one may have
            // removed this key or made it read-only.
            const auto current = values.find(key);
            if (current == values.end() || current->second.isReadOnly
                || !IOUtility::IsFileExists(IOUtility::GetPath(key + std::string(JsonSystem::kExtension)))) {
                continue;
            }
            const auto saved = storage->Load<JsonSystem, std::optional<Blackboard::BlackboardValue>>(key);
            if (!saved) {
                continue;
            }
            const std::optional<engine::Boxed> value = AsKindOf(current->second.value, saved->value);
            if (!value) {
                continue;
            }
            // Store is used in place of Write so that the saved priority comes back even when it
            // is lower: a key now at 5 and saved at 2 ends at 2, where Write would refuse it. The
            // key's callbacks still run.
            board->Store(key, Blackboard::BlackboardValue{*value, saved->priority, saved->isReadOnly});
        }
    }
}

} // namespace Zarvo
