#pragma once
// A behaviour tree on a scene object: it builds its tree when it starts and evaluates the root
// once per frame (the result is not used). A running branch is entered again from the root on the
// next frame.

#include "framework/Core/Patterns/BehaviourTree/Node.h"

#include "engine/core/behaviour.h"

#include <memory>

namespace Zarvo {

class Tree : public engine::Behaviour {
public:
    ~Tree() override;

    void Start() override;
    void Update() override;

protected:
    Tree() = default;
    Tree(const Tree&) = default;

    // The root of the tree; nullptr evaluates nothing.
    virtual std::shared_ptr<Node> SetupTree() = 0;

private:
    std::shared_ptr<Node> _root;
};

} // namespace Zarvo
