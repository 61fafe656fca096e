#include "framework/Core/Patterns/BehaviourTree/Tree.h"

namespace Zarvo {

Tree::~Tree() = default;

void Tree::Start()
{
    _root = SetupTree();
}

void Tree::Update()
{
    if (_root) {
        _root->Evaluate();
    }
}

} // namespace Zarvo
