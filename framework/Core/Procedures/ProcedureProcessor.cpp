/*
 * Keeps one node per exact class in an ordered map, and beside it the current node, which is held
 * by its own shared pointer and so outlives its registration. Node callbacks receive the processor
 * and may call back into it, so methods update their state first and hold a node by a local
 * pointer while its code runs.
 */
#include "framework/Core/Procedures/ProcedureProcessor.h"

namespace Zarvo {

void ProcedureNodeClasses::Add(Entry entry)
{
    // The first entry for a class wins; registering it again keeps both its place and its maker.
    for (const Entry& existing : entries_) {
        if (existing.type == entry.type) {
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

ProcedureProcessor::ProcedureProcessor() = default;
ProcedureProcessor::~ProcedureProcessor() = default;

bool ProcedureProcessor::AddNode(std::shared_ptr<ProcedureNode> node)
{
    if (!node) {
        return false;
    }
    const TypeKey type = TypeKey::Of(*node);
    if (typeNodeDict.Contains(type)) {
        return false;
    }
    // Stored before OnInit, so the node can already find itself or be changed to from there; the
    // event follows once it is initialised.
    typeNodeDict.Set(type, node);
    node->OnInit(*this);
    onProcedureNodeAdd.Invoke(type);
    return true;
}

bool ProcedureProcessor::AddNodes(const std::vector<std::shared_ptr<ProcedureNode>>& nodes)
{
    bool all = true;
    for (const auto& node : nodes) {
        // AddNode stands left of && so that it still runs after an earlier refusal.
        all = AddNode(node) && all;
    }
    return all;
}

bool ProcedureProcessor::RemoveNode(const TypeKey& nodeType)
{
    const std::shared_ptr<ProcedureNode>* found = typeNodeDict.Find(nodeType);
    if (found == nullptr) {
        return false;
    }
    // found points into the map, so the node is copied out before Erase; the copy keeps it alive
    // through OnRemove.
    const std::shared_ptr<ProcedureNode> node = *found;
    typeNodeDict.Erase(nodeType);
    node->OnRemove(*this);
    onProcedureNodeRemove.Invoke(nodeType);
    return true;
}

bool ProcedureProcessor::HasNode(const TypeKey& nodeType) const
{
    return typeNodeDict.Contains(nodeType);
}

bool ProcedureProcessor::PeekNode(const TypeKey& nodeType, ProcedureNode*& node) const
{
    const std::shared_ptr<ProcedureNode>* found = typeNodeDict.Find(nodeType);
    node = found != nullptr ? found->get() : nullptr;
    return found != nullptr;
}

void ProcedureProcessor::ChangeNode(const TypeKey& nodeType)
{
    const std::shared_ptr<ProcedureNode>* registered = typeNodeDict.Find(nodeType);
    if (registered == nullptr) {
        return;
    }
    // Held, not looked up again: OnExit may change the registrations or the current node, and the
    // node entered is the one registered when the change was asked for.
    const std::shared_ptr<ProcedureNode> next = *registered;
    TypeKey exited;
    if (currentNode) {
        const std::shared_ptr<ProcedureNode> leaving = currentNode;
        leaving->OnExit(*this);
        // Read after OnExit, which may itself have changed the current node.
        exited = currentNode ? TypeKey::Of(*currentNode) : TypeKey();
    }
    // Set before OnEnter, so the entered node sees itself as current and may change on at once. If
    // A changes to B and B's OnEnter asks for C, listeners get (B, C) from the inner call and then
    // (A, C) from this one.
    currentNode = next;
    next->OnEnter(*this);
    const TypeKey entered = currentNode ? TypeKey::Of(*currentNode) : TypeKey();
    onProcedureNodeChange.Invoke(exited, entered);
}

void ProcedureProcessor::OnUpdate()
{
    // The local pointer keeps the node alive to the end of its tick, even if it changes to another
    // node and unregisters itself meanwhile.
    if (const std::shared_ptr<ProcedureNode> node = currentNode) {
        node->OnUpdate(*this);
    }
}

void ProcedureProcessor::OnFixedUpdate()
{
    if (const std::shared_ptr<ProcedureNode> node = currentNode) {
        node->OnFixedUpdate(*this);
    }
}

void ProcedureProcessor::OnLateUpdate()
{
    if (const std::shared_ptr<ProcedureNode> node = currentNode) {
        node->OnLateUpdate(*this);
    }
}

void ProcedureProcessor::FindAllProcedureNode()
{
    engine::Runtime* runtime = engine::Runtime::current();
    if (runtime == nullptr) {
        return;
    }
    // A copy: a node's OnInit may register further classes.
    const std::vector<ProcedureNodeClasses::Entry> classes
        = runtime->GetOrAddSubsystem<ProcedureNodeClasses>()->all();
    for (const auto& entry : classes) {
        // A class that already has a node is refused by AddNode, and the new instance is dropped.
        AddNode(entry.make());
    }
}

void ProcedureProcessor::ClearAllNode()
{
    if (const std::shared_ptr<ProcedureNode> node = currentNode) {
        node->OnExit(*this);
    }
    // Taken out first: OnRemove may register nodes again.
    OrderedMap<TypeKey, std::shared_ptr<ProcedureNode>> removed;
    // After the swap the loop walks a private map: nodes registered from OnRemove go into the
    // fresh one, neither disturbing the loop nor being removed by it.
    std::swap(removed, typeNodeDict);
    for (const auto& [type, node] : removed) {
        node->OnRemove(*this);
    }
}

} // namespace Zarvo
