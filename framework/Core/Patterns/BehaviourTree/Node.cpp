#include "framework/Core/Patterns/BehaviourTree/Node.h"

namespace Zarvo {

Node::Node(const std::vector<std::shared_ptr<Node>>& attached)
{
    for (const auto& child : attached) {
        Attach(child);
    }
}

Node::~Node()
{
    for (const auto& child : children_) {
        if (child && child->parent_ == this) {
            child->parent_ = nullptr;
        }
    }
}

void Node::Attach(const std::shared_ptr<Node>& node)
{
    if (!node) {
        return;
    }
    node->parent_ = this;
    children_.push_back(node);
}

NodeState Node::Evaluate()
{
    return NodeState::FAILURE;
}

void Node::SetData(std::string_view key, engine::Boxed value)
{
    const auto found = _dataContext.find(key);
    if (found != _dataContext.end()) {
        found->second = std::move(value);
    } else {
        _dataContext.emplace(std::string(key), std::move(value));
    }
}

engine::Boxed Node::GetData(std::string_view key) const
{
    if (const auto found = _dataContext.find(key); found != _dataContext.end()) {
        return found->second;
    }
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
        if (const auto found = node->_dataContext.find(key);
            found != node->_dataContext.end() && !found->second.IsNull()) {
            return found->second;
        }
    }
    return {};
}

bool Node::ClearData(std::string_view key)
{
    for (Node* node = this; node != nullptr; node = node->parent_) {
        if (const auto found = node->_dataContext.find(key); found != node->_dataContext.end()) {
            node->_dataContext.erase(found);
            return true;
        }
    }
    return false;
}

NodeState Selector::Evaluate()
{
    for (const auto& child : children()) {
        const NodeState result = child->Evaluate();
        if (result == NodeState::RUNNING || result == NodeState::SUCCESS) {
            state_ = result;
            return state_;
        }
    }
    state_ = NodeState::FAILURE;
    return state_;
}

NodeState Sequence::Evaluate()
{
    bool anyChildIsRunning = false;
    for (const auto& child : children()) {
        const NodeState result = child->Evaluate();
        if (result == NodeState::FAILURE) {
            state_ = NodeState::FAILURE;
            return state_;
        }
        anyChildIsRunning = anyChildIsRunning || result == NodeState::RUNNING;
    }
    state_ = anyChildIsRunning ? NodeState::RUNNING : NodeState::SUCCESS;
    return state_;
}

} // namespace Zarvo
