/*
 * Puts a checked, pausable front on a ProcedureProcessor that exists only from OnInit on. A
 * request runs through CheckType and then to the processor, whose events come back through
 * NodeAdded, NodeRemoved and NodeChanged and leave as shared records. Before OnInit the queries
 * answer false and the commands do nothing, but a bad type throws even then, because the check
 * comes first. The record factories sit here too, as each record is filled through its private
 * fields.
 */
#include "framework/Core/Procedures/ProcedureManager.h"

#include "engine/core/time.h"

namespace Zarvo {

std::shared_ptr<ProcedureNodeAddedEventArgs> ProcedureNodeAddedEventArgs::Create(const TypeKey& type)
{
    auto args = std::make_shared<ProcedureNodeAddedEventArgs>();
    args->nodeType_ = type;
    return args;
}

std::shared_ptr<ProcedureNodeRemovedEventArgs> ProcedureNodeRemovedEventArgs::Create(const TypeKey& type)
{
    auto args = std::make_shared<ProcedureNodeRemovedEventArgs>();
    args->nodeType_ = type;
    return args;
}

std::shared_ptr<ProcedureNodeChangedEventArgs> ProcedureNodeChangedEventArgs::Create(
    const TypeKey& exited, const TypeKey& entered)
{
    auto args = std::make_shared<ProcedureNodeChangedEventArgs>();
    args->exitedNodeType_ = exited;
    args->enteredNodeType_ = entered;
    return args;
}

ProcedureManager::ProcedureManager()
    : procedureNodeType(TypeKey::Of<ProcedureNode>())
{
}

ProcedureManager::~ProcedureManager() = default;

void ProcedureManager::OnInit()
{
    procedureProcessor = std::make_unique<ProcedureProcessor>();
    // The three events are joined before FindAllProcedureNode runs, so every node it registers is
    // also announced to this module's listeners. Searching first would register the same nodes
    // without a single added event.
    procedureProcessor->OnProcedureNodeAdd() += engine::Action<TypeKey>(this, &ProcedureManager::NodeAdded);
    procedureProcessor->OnProcedureNodeRemove()
        += engine::Action<TypeKey>(this, &ProcedureManager::NodeRemoved);
    procedureProcessor->OnProcedureNodeChange()
        += engine::Action<TypeKey, TypeKey>(this, &ProcedureManager::NodeChanged);
    procedureProcessor->FindAllProcedureNode();
}

void ProcedureManager::CheckType(const TypeKey& type) const
{
    if (!type) {
        throw ArgumentNullException("Invalid type!");
    }
    // ProcedureNode itself passes as well. Since nodes are registered under their exact class and
    // the base is abstract, RunProcedureNode<ProcedureNode>() throws nothing, finds no node and
    // changes nothing.
    if (!(type == procedureNodeType) && !type.IsProcedureNode()) {
        throw NotImplementedException("Type: " + type.ToString() + " is not derived from ProcedureNode.");
    }
}

void ProcedureManager::AddProcedureNodes(const std::vector<std::shared_ptr<ProcedureNode>>& nodes)
{
    if (procedureProcessor) {
        procedureProcessor->AddNodes(nodes);
    }
}

void ProcedureManager::RunProcedureNode(const TypeKey& type)
{
    CheckType(type);
    if (procedureProcessor) {
        procedureProcessor->ChangeNode(type);
    }
}

bool ProcedureManager::HasProcedureNode(const TypeKey& type) const
{
    CheckType(type);
    return procedureProcessor && procedureProcessor->HasNode(type);
}

bool ProcedureManager::PeekProcedureNode(const TypeKey& type, ProcedureNode*& node) const
{
    CheckType(type);
    // Cleared after the check and before the processor is consulted: a rejected type leaves the
    // caller's pointer as it was, while a missing processor yields false with nullptr.
    node = nullptr;
    return procedureProcessor && procedureProcessor->PeekNode(type, node);
}

bool ProcedureManager::RemoveProcedureNode(const TypeKey& type)
{
    CheckType(type);
    return procedureProcessor && procedureProcessor->RemoveNode(type);
}

void ProcedureManager::RemoveProcedureNodes(const std::vector<TypeKey>& types)
{
    // Types are taken one at a time, so an invalid one throws after those before it were already
    // removed, and those after it stay registered. A valid type without a node is passed over.
    for (const TypeKey& type : types) {
        RemoveProcedureNode(type);
    }
}

void ProcedureManager::SetTimeScale(float timeScale)
{
    engine::Time::SetTimeScale(timeScale);
}

void ProcedureManager::OnUpdate()
{
    if (!isPause && procedureProcessor) {
        procedureProcessor->OnUpdate();
    }
}

void ProcedureManager::OnFixedUpdate()
{
    if (!isPause && procedureProcessor) {
        procedureProcessor->OnFixedUpdate();
    }
}

void ProcedureManager::OnLateUpdate()
{
    if (!isPause && procedureProcessor) {
        procedureProcessor->OnLateUpdate();
    }
}

void ProcedureManager::OnTermination()
{
    if (!procedureProcessor) {
        return;
    }
    // Cleared while the events are still joined, so a change that a node makes from its OnExit or
    // OnRemove is still published. The processor object itself is kept.
    procedureProcessor->ClearAllNode();
    procedureProcessor->OnProcedureNodeAdd() -= engine::Action<TypeKey>(this, &ProcedureManager::NodeAdded);
    procedureProcessor->OnProcedureNodeRemove()
        -= engine::Action<TypeKey>(this, &ProcedureManager::NodeRemoved);
    procedureProcessor->OnProcedureNodeChange()
        -= engine::Action<TypeKey, TypeKey>(this, &ProcedureManager::NodeChanged);
}

void ProcedureManager::NodeAdded(TypeKey type)
{
    const auto args = ProcedureNodeAddedEventArgs::Create(type);
    onProcedureNodeAdd.Invoke(args);
    // Listeners share this one record, so a listener that keeps the pointer reads an empty type
    // from here on.
    ProcedureNodeAddedEventArgs::Release(*args);
}

void ProcedureManager::NodeRemoved(TypeKey type)
{
    const auto args = ProcedureNodeRemovedEventArgs::Create(type);
    onProcedureNodeRemove.Invoke(args);
    ProcedureNodeRemovedEventArgs::Release(*args);
}

void ProcedureManager::NodeChanged(TypeKey exited, TypeKey entered)
{
    // The exited type is empty when no node was current: running A and then B from a fresh start
    // publishes (none, A) and then (A, B).
    const auto args = ProcedureNodeChangedEventArgs::Create(exited, entered);
    onProcedureNodeChange.Invoke(args);
    ProcedureNodeChangedEventArgs::Release(*args);
}

} // namespace Zarvo
