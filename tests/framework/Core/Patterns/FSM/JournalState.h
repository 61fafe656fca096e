#pragma once
// A state for machine tests that notes every call in a shared journal as "<name>.<call>".

#include "framework/Core/Patterns/FSM/IState.h"

#include <string>
#include <utility>
#include <vector>

namespace Zarvo::testing {

class JournalState : public IState {
public:
    JournalState(std::vector<std::string>& journal, std::string name)
        : journal_(journal)
        , name_(std::move(name))
    {
    }
    void OnEnter() override { journal_.push_back(name_ + ".enter"); }
    void Tick() override { journal_.push_back(name_ + ".tick"); }
    void FixedTick() override { journal_.push_back(name_ + ".fixed"); }
    void OnExit() override { journal_.push_back(name_ + ".exit"); }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

} // namespace Zarvo::testing
