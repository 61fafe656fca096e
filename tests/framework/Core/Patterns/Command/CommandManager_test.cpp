/*
 * Checks that the manager executes a command when it is handed over and keeps a separate undo
 * history for each name. The notes write what they do into the fixture's journal, so the order of
 * its entries shows the order of the calls. Commands that throw show what a history still holds
 * after an error.
 */
#include "framework/Core/Patterns/Command/CommandManager.h"

#include "engine/core/game_object.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Note : public ICommand {
public:
    Note(std::vector<std::string>& journal, std::string name, bool failing = false)
        : journal_(journal)
        , name_(std::move(name))
        , failing_(failing)
    {
    }
    void Execute() override
    {
        // Throws before anything is written, so a failed command leaves no entry in the journal.
        if (failing_) {
            throw std::runtime_error("cannot " + name_);
        }
        journal_.push_back("do " + name_);
    }
    void Undo() override { journal_.push_back("undo " + name_); }

private:
    std::vector<std::string>& journal_;
    std::string name_;
    bool failing_;
};

// Executes, but raises an error when undone.
class Stuck : public ICommand {
public:
    void Execute() override { }
    void Undo() override { throw std::runtime_error("cannot undo"); }
};

class CommandManagerTest : public testing::FrameworkTest {
protected:
    CommandManagerTest()
        : commands(*engine::GameObject::Create("CommandManager")->AddComponent<CommandManager>())
    {
    }
    std::shared_ptr<ICommand> Make(std::string name, bool failing = false)
    {
        return std::make_shared<Note>(journal, std::move(name), failing);
    }

    CommandManager& commands;
    std::vector<std::string> journal;
};

TEST_F(CommandManagerTest, EachNameUndoesItsOwnCommandsLastFirst)
{
    commands.Create("move", Make("a"));
    commands.Create("paint", Make("red"));
    commands.Create("move", Make("b"));
    EXPECT_THAT(journal, ElementsAre("do a", "do red", "do b"));

    journal.clear();
    // "red" was executed between the two moves but belongs to another name, so these calls pass it
    // by and it can still be undone below.
    commands.Undo("move");
    commands.Undo("move");
    commands.Undo("move"); // nothing left
    commands.Undo("never used");
    EXPECT_THAT(journal, ElementsAre("undo b", "undo a"));

    journal.clear();
    commands.Undo("paint");
    EXPECT_THAT(journal, ElementsAre("undo red"));
}

TEST_F(CommandManagerTest, ACommandThatFailsToExecuteIsNotKept)
{
    commands.Create("move", Make("a"));
    // The error reaches the caller and "wall" is not stored. The next undo therefore finds "a",
    // and the one after it finds nothing.
    EXPECT_THROW(commands.Create("move", Make("wall", true)), std::runtime_error);
    commands.Undo("move");
    EXPECT_THAT(journal, ElementsAre("do a", "undo a"));
    journal.clear();
    commands.Undo("move");
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(CommandManagerTest, ACommandThatFailsToUndoHasAlreadyLeftItsHistory)
{
    commands.Create("move", Make("a"));
    commands.Create("move", std::make_shared<Stuck>());
    EXPECT_THROW(commands.Undo("move"), std::runtime_error);
    // Reaches "a" because the stuck command was taken off although its undo threw. Had it stayed
    // on top, this call would throw again.
    commands.Undo("move");
    EXPECT_THAT(journal, ElementsAre("do a", "undo a"));
}

} // namespace
} // namespace Zarvo
