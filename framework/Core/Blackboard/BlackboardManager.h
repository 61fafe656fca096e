#pragma once
// The blackboard module (Main::Blackboard()): boards by name, each with its defaults, and their
// values saved to and restored from storage.
//
// SaveAll writes, through the storage module, one ".json" file per key of every board, named after
// the key and holding {"value", "priority", "isReadOnly"}; a key held by two boards is written
// twice, the later board's record remaining. LoadAll gives each board back the saved values of the
// keys it holds (seeded by its defaults, say): a saved record replaces the key's record and calls
// its callbacks; read-only keys, keys never saved and records whose value is not of the key's kind
// stay as they are.

#include "framework/Core/Blackboard/Blackboard.h"
#include "framework/Core/Blackboard/BlackboardData.h"
#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Core/Patterns/OrderedMap.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <memory>
#include <string>
#include <string_view>

namespace Zarvo {

class BlackboardManager : public GameFrameworkComponent {
public:
    using Boards = OrderedMap<std::string, std::shared_ptr<Blackboard>>;

    BlackboardManager() = default;
    BlackboardManager(const BlackboardManager&) = default;
    ~BlackboardManager() override;

    void OnInit() override { }

    // The board of that name; a new one seeded from `data` when there is none (then `data` and
    // `pingObject` of a later call are ignored).
    std::shared_ptr<Blackboard> Create(
        std::string_view name, BlackboardData* data = nullptr, engine::GameObject* pingObject = nullptr);
    void Remove(std::string_view name);
    bool Has(std::string_view name) const;
    std::shared_ptr<Blackboard> Get(std::string_view name) const;
    BlackboardData* GetData(std::string_view name) const;
    // Only for an existing board: writes the defaults on top of its values and keeps them.
    void SetData(std::string_view name, BlackboardData* data, engine::GameObject* pingObject = nullptr);
    const Boards& GetAll() const { return blackboards; }
    // Forgets every board and its defaults (the boards themselves are left as they are).
    void ClearAll();

    void SaveAll();
    void LoadAll();

    Boards blackboards;
    OrderedMap<std::string, engine::Ref<BlackboardData>> blackboardData;
};

} // namespace Zarvo
