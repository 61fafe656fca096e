#pragma once
// A node of a behaviour tree: it evaluates to running, success or failure, owns the children
// attached to it, and keeps data entries that its descendants can read up the tree.
//
//   auto root = std::make_shared<Selector>(std::vector<std::shared_ptr<Node>>{
//       std::make_shared<Sequence>(std::vector<std::shared_ptr<Node>>{seeEnemy, attack}),
//       patrol});
//   root->SetData("target", enemy);

#include "engine/core/boxed.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

enum class NodeState : int32_t {
    RUNNING = 0,
    SUCCESS = 1,
    FAILURE = 2,
};

class Node {
public:
    Node() = default;
    // Attaches each child in order.
    explicit Node(const std::vector<std::shared_ptr<Node>>& attached);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // Children that outlive their parent are left without one.
    virtual ~Node();

    // The base evaluates to FAILURE and stores nothing.
    virtual NodeState Evaluate();

    // Sets this node's entry, replacing an existing one.
    void SetData(std::string_view key, engine::Boxed value);
    // This node's entry (even an empty one), else the first non-empty entry of an ancestor, nearest
    // first; empty when none holds one.
    engine::Boxed GetData(std::string_view key) const;
    // Removes the entry of the nearest node, this one or an ancestor, that holds the key; true when
    // one was removed.
    bool ClearData(std::string_view key);

    Node* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    NodeState state() const { return state_; }

protected:
    // The result of a composite's last evaluation.
    NodeState state_ = NodeState::RUNNING;

private:
    void Attach(const std::shared_ptr<Node>& node);

    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::map<std::string, engine::Boxed, std::less<>> _dataContext;
};

// Evaluates its children in order until one is running or succeeds, and returns that; FAILURE
// when all fail or there are none.
class Selector : public Node {
public:
    using Node::Node;
    NodeState Evaluate() override;
};

// Evaluates its children in order until one fails (FAILURE); a running child is noted and the
// next ones are still evaluated. RUNNING when any ran, else SUCCESS (also with no children).
class Sequence : public Node {
public:
    using Node::Node;
    NodeState Evaluate() override;
};

} // namespace Zarvo
