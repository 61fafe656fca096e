#include "framework/Core/Patterns/FSM/StateMachine.h"

#include "framework/Utility/TypeName.h"

namespace Zarvo {

StateMachine::StateMachine()
    : _currentTransitions(EmptyTransitions())
{
}

const std::shared_ptr<StateMachine::Transitions>& StateMachine::EmptyTransitions()
{
    // Never added to: a state entered without transitions gets them only when entered again.
    static const std::shared_ptr<Transitions> empty = std::make_shared<Transitions>();
    return empty;
}

void StateMachine::Add(const std::shared_ptr<IState>& state)
{
    if (state) {
        _transitions.Emplace(state, std::make_shared<Transitions>());
    }
}

void StateMachine::Add(std::initializer_list<std::shared_ptr<IState>> states)
{
    for (const auto& state : states) {
        Add(state);
    }
}

void StateMachine::Add(const std::vector<std::shared_ptr<IState>>& states)
{
    for (const auto& state : states) {
        Add(state);
    }
}

void StateMachine::At(
    const std::shared_ptr<IState>& from, std::shared_ptr<IState> to, std::function<bool()> predicate)
{
    std::shared_ptr<Transitions>& list = _transitions.Emplace(from, std::make_shared<Transitions>());
    list->emplace_back(from, std::move(to), std::move(predicate));
}

void StateMachine::Any(std::shared_ptr<IState> state, std::function<bool()> predicate)
{
    _anyTransitions.emplace_back(nullptr, std::move(state), std::move(predicate));
}

void StateMachine::Remove(const std::shared_ptr<IState>& state)
{
    _transitions.Erase(state);
}

void StateMachine::RemoveAll()
{
    _transitions.Clear();
    _anyTransitions.clear();
    if (_currentTransitions != EmptyTransitions()) {
        _currentTransitions->clear();
    }
    _currentState = nullptr;
}

void StateMachine::Init(const std::shared_ptr<IState>& state)
{
    Set(state);
}

void StateMachine::Set(const std::shared_ptr<IState>& state)
{
    // A copy: `state` may be the current state itself.
    const std::shared_ptr<IState> next = state;
    if (_currentState) {
        _currentState->OnExit();
    }
    _currentState = next;
    const std::shared_ptr<Transitions>* own = next ? _transitions.Find(next) : nullptr;
    _currentTransitions = own != nullptr ? *own : EmptyTransitions();
    if (_currentState) {
        _currentState->OnEnter();
    }
}

const StateMachine::Transition* StateMachine::GetTransition() const
{
    // By index: a condition may add transitions.
    for (size_t i = 0; i < _anyTransitions.size(); ++i) {
        if (_anyTransitions[i].Condition()() && _anyTransitions[i].To() != _currentState) {
            return &_anyTransitions[i];
        }
    }
    const Transitions& own = *_currentTransitions;
    for (size_t i = 0; i < own.size(); ++i) {
        if (own[i].Condition()()) {
            return &own[i];
        }
    }
    return nullptr;
}

void StateMachine::Tick()
{
    if (const Transition* transition = GetTransition()) {
        Set(transition->To());
    }
    if (_currentState) {
        _currentState->Tick();
    }
}

void StateMachine::FixedTick()
{
    if (_currentState) {
        _currentState->FixedTick();
    }
}

void StateMachine::Exit()
{
    if (_currentState) {
        _currentState->OnExit();
    }
    _currentState = nullptr;
}

std::vector<std::shared_ptr<IState>> StateMachine::GetStates() const
{
    std::vector<std::shared_ptr<IState>> states;
    states.reserve(_transitions.size());
    for (const auto& [state, transitions] : _transitions) {
        states.push_back(state);
    }
    return states;
}

engine::Color StateMachine::GetGizmoColor() const
{
    return _currentState ? _currentState->GizmoState() : engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
}

std::string StateMachine::GetCurrentStateName() const
{
    if (!_currentState) {
        return "No State";
    }
    const IState& current = *_currentState;
    return TypeName::Short(typeid(current));
}

} // namespace Zarvo
