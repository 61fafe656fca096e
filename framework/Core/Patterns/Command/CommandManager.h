#pragma once
// The command module (Main::Command()): runs commands and keeps, per command name, the executed
// ones on a stack from which the last can be undone. No redo, no depth limit, nothing logged.
//
//   Main::Command()->Create("move", std::make_shared<MoveCommand>(piece, to));
//   Main::Command()->Undo("move");

#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Core/Patterns/Command/ICommand.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

class CommandManager : public GameFrameworkComponent {
public:
    CommandManager() = default;
    CommandManager(const CommandManager&) = default;
    ~CommandManager() override;

    void OnInit() override { }

    // Executes the command, then pushes it on the name's stack. A command whose Execute raises an
    // error is not pushed, and the error reaches the caller.
    void Create(std::string_view commandName, std::shared_ptr<ICommand> command);
    // Pops the name's last command and undoes it; nothing when the name has none.
    void Undo(std::string_view commandName);

private:
    // Most recent last; a name's stack stays once made.
    std::map<std::string, std::vector<std::shared_ptr<ICommand>>, std::less<>> k_CommandHistory;
};

} // namespace Zarvo
