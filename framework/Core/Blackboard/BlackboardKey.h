#pragma once
// A typed handle for one key of one board.
//
//   BlackboardKey<int32_t> lives("lives", board);
//   lives.Subscribe(engine::Action<int32_t>(this, &Hud::OnLives)); // called at once, then on writes
//   lives.SetValue(3);

#include "framework/Core/Blackboard/Blackboard.h"

#include "engine/core/action.h"

#include <memory>
#include <string>
#include <utility>

namespace Zarvo {

template <typename T>
class BlackboardKey {
public:
    BlackboardKey(std::string key_, std::shared_ptr<Blackboard> blackboard_)
        : key(std::move(key_))
        , blackboard(std::move(blackboard_))
    {
    }

    // Writes with priority 0, not read-only.
    void SetValue(const T& value) const { blackboard->template SetValue<T>(key, value); }
    T GetValue() const { return blackboard->template GetValue<T>(key); }
    bool TryGetValue(T& value) const { return blackboard->template TryGetValue<T>(key, value); }

    // Calls the callback once at once, then after every accepted write of the key.
    void Subscribe(engine::Action<> callback) const
    {
        callback();
        blackboard->Subscribe(key, std::move(callback));
    }
    // Calls the callback once at once with the key's value (T's default when it holds no T), then
    // with every T written to the key.
    void Subscribe(engine::Action<T> callback) const
    {
        T current{};
        blackboard->template TryGetValue<T>(key, current);
        callback(current);
        blackboard->template Subscribe<T>(key, std::move(callback));
    }
    // Removes every callback of the key.
    void Unsubscribe() const { blackboard->Unsubscribe(key); }

    const std::string key;
    const std::shared_ptr<Blackboard> blackboard;
};

} // namespace Zarvo
