#pragma once
// A finite state machine over states the game supplies: transitions from a given state and from
// any state, each guarded by a condition, followed when the owner ticks the machine (nothing ticks
// it by itself).
//
//   machine.At(idle, run, [&] { return speed > 0; });
//   machine.Any(crashed, [&] { return hit; });
//   machine.Init(idle);
//   machine.Tick();   // once per frame; FixedTick() once per physics step
//
// A tick first looks at the transitions from any state, in the order they were added, taking the
// first whose condition holds and whose target is not the current state; then at the current
// state's own, taking the first whose condition holds (its target may be the current state: the
// state is left and entered again). At most one transition a tick; then the current state ticks.
// States are compared by identity.

#include "framework/Core/Patterns/FSM/IState.h"
#include "framework/Core/Patterns/OrderedMap.h"

#include "engine/core/color.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Zarvo {

class StateMachine {
public:
    class Transition {
    public:
        Transition(std::shared_ptr<IState> from, std::shared_ptr<IState> to, std::function<bool()> condition)
            : From_(std::move(from))
            , To_(std::move(to))
            , Condition_(std::move(condition))
        {
        }

        // None for a transition from any state.
        const std::shared_ptr<IState>& From() const { return From_; }
        const std::shared_ptr<IState>& To() const { return To_; }
        const std::function<bool()>& Condition() const { return Condition_; }

    private:
        std::shared_ptr<IState> From_;
        std::shared_ptr<IState> To_;
        std::function<bool()> Condition_;
    };
    using Transitions = std::vector<Transition>;

    StateMachine();

    // Registers the state with no transitions; a registered state is left alone.
    void Add(const std::shared_ptr<IState>& state);
    void Add(std::initializer_list<std::shared_ptr<IState>> states);
    void Add(const std::vector<std::shared_ptr<IState>>& states);
    // A transition from `from` (registered when it is not) to `to`.
    void At(const std::shared_ptr<IState>& from, std::shared_ptr<IState> to, std::function<bool()> predicate);
    // A transition from any state to `state`.
    void Any(std::shared_ptr<IState> state, std::function<bool()> predicate);
    // Removes the state and its transitions; the current state and the transitions that lead to
    // the state stay.
    void Remove(const std::shared_ptr<IState>& state);
    // Empties the machine and leaves no current state, without calling OnExit.
    void RemoveAll();
    // Enters a first state.
    void Init(const std::shared_ptr<IState>& state);
    void Tick();
    void FixedTick();
    // Leaves the current state (OnExit). Its transitions stay in force.
    void Exit();

    std::vector<std::shared_ptr<IState>> GetStates() const;
    const std::shared_ptr<IState>& GetCurrentState() const { return _currentState; }
    // The current state's GizmoState, opaque black without one.
    engine::Color GetGizmoColor() const;

private:
    // The list shared by the states entered without transitions of their own.
    static const std::shared_ptr<Transitions>& EmptyTransitions();

    void Set(const std::shared_ptr<IState>& state);
    const Transition* GetTransition() const;
    std::string GetCurrentStateName() const;

    OrderedMap<std::shared_ptr<IState>, std::shared_ptr<Transitions>> _transitions;
    Transitions _anyTransitions;
    // The current state's own list, taken when it was entered: transitions added to it later count.
    std::shared_ptr<Transitions> _currentTransitions;
    std::shared_ptr<IState> _currentState;
};

} // namespace Zarvo
