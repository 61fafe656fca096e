#include "framework/Core/Patterns/Command/CommandManager.h"

namespace Zarvo {

CommandManager::~CommandManager() = default;

void CommandManager::Create(std::string_view commandName, std::shared_ptr<ICommand> command)
{
    auto found = k_CommandHistory.find(commandName);
    if (found == k_CommandHistory.end()) {
        found = k_CommandHistory.emplace(std::string(commandName), std::vector<std::shared_ptr<ICommand>>{})
                    .first;
    }
    if (!command) {
        return;
    }
    command->Execute();
    found->second.push_back(std::move(command));
}

void CommandManager::Undo(std::string_view commandName)
{
    const auto found = k_CommandHistory.find(commandName);
    if (found == k_CommandHistory.end() || found->second.empty()) {
        return;
    }
    const std::shared_ptr<ICommand> command = std::move(found->second.back());
    found->second.pop_back();
    command->Undo();
}

} // namespace Zarvo
