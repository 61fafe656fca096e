#include "framework/Core/Patterns/FSM/FSMManager.h"

namespace Zarvo {

FSMManager::~FSMManager() = default;

bool FSMManager::HasGroup(std::string_view groupName) const
{
    return k_GroupStateMachines.find(groupName) != k_GroupStateMachines.end();
}

std::shared_ptr<StateMachine> FSMManager::Create(std::string_view groupName)
{
    if (HasGroup(groupName)) {
        return GetGroup(groupName);
    }
    auto machine = std::make_shared<StateMachine>();
    k_GroupStateMachines.emplace(std::string(groupName), machine);
    return machine;
}

std::shared_ptr<StateMachine> FSMManager::GetGroup(std::string_view groupName) const
{
    const auto found = k_GroupStateMachines.find(groupName);
    return found != k_GroupStateMachines.end() ? found->second : nullptr;
}

void FSMManager::Remove(std::string_view groupName)
{
    const auto found = k_GroupStateMachines.find(groupName);
    if (found != k_GroupStateMachines.end()) {
        found->second->RemoveAll();
        k_GroupStateMachines.erase(found);
    }
}

void FSMManager::Exit(std::string_view groupName)
{
    if (const std::shared_ptr<StateMachine> machine = GetGroup(groupName)) {
        machine->Exit();
    }
}

} // namespace Zarvo
