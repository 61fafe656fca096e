#pragma once
// The state-machine module (Main::Fsm()): machines kept under group names. It ticks none of them;
// their owners do.

#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Core/Patterns/FSM/StateMachine.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Zarvo {

class FSMManager : public GameFrameworkComponent {
public:
    FSMManager() = default;
    FSMManager(const FSMManager&) = default;
    ~FSMManager() override;

    void OnInit() override { }

    // The group's machine, made (empty) when the group has none.
    std::shared_ptr<StateMachine> Create(std::string_view groupName);
    // The group's machine, or nullptr.
    std::shared_ptr<StateMachine> GetGroup(std::string_view groupName) const;
    // Empties the group's machine (RemoveAll) and removes the group.
    void Remove(std::string_view groupName);
    // Leaves the current state of the group's machine.
    void Exit(std::string_view groupName);

private:
    bool HasGroup(std::string_view groupName) const;

    std::map<std::string, std::shared_ptr<StateMachine>, std::less<>> k_GroupStateMachines;
};

} // namespace Zarvo
