/*
 * Gives type keys their run-time class and text, and passes a node's state change on to the
 * processor.
 */
#include "framework/Core/Procedures/ProcedureNode.h"

#include "framework/Core/Procedures/ProcedureProcessor.h"
#include "framework/Utility/TypeName.h"

namespace Zarvo {

TypeKey TypeKey::Of(const ProcedureNode& node)
{
    // Through a reference to a polymorphic class typeid yields the object's dynamic class.
    return TypeKey(typeid(node), true);
}

std::string TypeKey::ToString() const
{
    return type_ != nullptr ? TypeName::Full(*type_) : std::string();
}

ProcedureNode::~ProcedureNode() = default;

void ProcedureNode::ChangeState(ProcedureProcessor& processor, const TypeKey& stateType)
{
    processor.ChangeNode(stateType);
}

} // namespace Zarvo
