#pragma once
// An undoable command, run and kept by the command module.

namespace Zarvo {

class ICommand {
public:
    virtual ~ICommand() = default;

    virtual void Execute() = 0;
    virtual void Undo() = 0;
};

} // namespace Zarvo
