#pragma once
// The registered procedures, one per class, and the current one. Registering, unregistering and
// changing raise the processor's events (types as TypeKey; none for no node).

#include "framework/Core/Patterns/OrderedMap.h"
#include "framework/Core/Procedures/ProcedureNode.h"

#include "engine/core/action.h"
#include "engine/core/runtime.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Zarvo {

// The concrete procedure classes of the program, each entered once per Runtime with a way to make
// one, in the order they were registered. Discovery (FindAllProcedureNode) makes one of each.
//
//   ProcedureNodeClasses::Register<MenuProcedure>();   // at start-up, in a fixed order
class ProcedureNodeClasses : public engine::Subsystem {
public:
    struct Entry {
        TypeKey type;
        std::function<std::shared_ptr<ProcedureNode>()> make;
    };

    template <typename T>
    requires std::derived_from<T, ProcedureNode> && std::is_default_constructible_v<T> &&(
        !std::is_abstract_v<T>)static void Register()
    {
        if (engine::Runtime* runtime = engine::Runtime::current()) {
            runtime->GetOrAddSubsystem<ProcedureNodeClasses>()->Add({TypeKey::Of<T>(),
                [] { return std::static_pointer_cast<ProcedureNode>(std::make_shared<T>()); }});
        }
    }

    const std::vector<Entry>& all() const { return entries_; }

private:
    void Add(Entry entry);

    std::vector<Entry> entries_;
};

class ProcedureProcessor {
public:
    ProcedureProcessor();
    ProcedureProcessor(const ProcedureProcessor&) = delete;
    ProcedureProcessor& operator=(const ProcedureProcessor&) = delete;
    ~ProcedureProcessor();

    ProcedureNode* CurrentNode() const { return currentNode.get(); }
    int32_t NodeCount() const { return static_cast<int32_t>(typeNodeDict.size()); }

    // (exited type, entered type), after every change.
    engine::Event<TypeKey, TypeKey>& OnProcedureNodeChange() { return onProcedureNodeChange; }
    // After a node was registered.
    engine::Event<TypeKey>& OnProcedureNodeAdd() { return onProcedureNodeAdd; }
    // After a node was unregistered.
    engine::Event<TypeKey>& OnProcedureNodeRemove() { return onProcedureNodeRemove; }

    // Registers the node under its own class (OnInit); false, changing nothing, when that class
    // has a node.
    bool AddNode(std::shared_ptr<ProcedureNode> node);
    // Registers every node in order, also after a refusal; true when all were added.
    bool AddNodes(const std::vector<std::shared_ptr<ProcedureNode>>& nodes);
    // Unregisters the node of the type (OnRemove); the current node stays, even when it is it.
    bool RemoveNode(const TypeKey& nodeType);
    bool HasNode(const TypeKey& nodeType) const;
    // True with the node of the type; false with nullptr.
    bool PeekNode(const TypeKey& nodeType, ProcedureNode*& node) const;

    // Exits the current node and enters the one of the type; nothing when none is registered.
    void ChangeNode(const TypeKey& nodeType);

    void OnUpdate();
    void OnFixedUpdate();
    void OnLateUpdate();

    // Registers a new node of every class of ProcedureNodeClasses, in their order.
    void FindAllProcedureNode();
    // Exits the current node, removes every node (OnRemove, no events); the current node stays.
    void ClearAllNode();

private:
    std::shared_ptr<ProcedureNode> currentNode;
    OrderedMap<TypeKey, std::shared_ptr<ProcedureNode>> typeNodeDict;
    engine::Event<TypeKey, TypeKey> onProcedureNodeChange;
    engine::Event<TypeKey> onProcedureNodeAdd;
    engine::Event<TypeKey> onProcedureNodeRemove;
};

} // namespace Zarvo
