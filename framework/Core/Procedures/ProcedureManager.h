#pragma once
// The procedure module (Main::Procedure()): makes the processor, registers a node of every
// procedure class of ProcedureNodeClasses at start-up, checks the types handed to it, forwards the
// owner's ticks to the current node unless paused, and republishes the processor's events as
// records. Nothing hooks it to the frame loop: the owner of the flow calls OnUpdate and the others.
//
//   Main::Procedure()->RunProcedureNode<MenuProcedure>();
//
// A missing type throws ArgumentNullException("Invalid type!"); a type that is not a procedure
// node throws NotImplementedException("Type: {0} is not derived from ProcedureNode.").

#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Core/Procedures/ProcedureEventArgs.h"
#include "framework/Core/Procedures/ProcedureNode.h"
#include "framework/Core/Procedures/ProcedureProcessor.h"

#include "engine/core/action.h"
#include "engine/core/exception.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zarvo {

// A required argument was missing.
class ArgumentNullException : public engine::ArgumentException {
public:
    using ArgumentException::ArgumentException;
};

// What was asked for is not there for that kind of argument.
class NotImplementedException : public engine::Exception {
public:
    using Exception::Exception;
};

class ProcedureManager : public GameFrameworkComponent {
public:
    using AddedEvent = engine::Event<std::shared_ptr<const ProcedureNodeAddedEventArgs>>;
    using RemovedEvent = engine::Event<std::shared_ptr<const ProcedureNodeRemovedEventArgs>>;
    using ChangedEvent = engine::Event<std::shared_ptr<const ProcedureNodeChangedEventArgs>>;

    ProcedureManager();
    ProcedureManager(const ProcedureManager&) = delete;
    ~ProcedureManager() override;

    // Makes the processor, joins its events and registers a node of every procedure class.
    void OnInit() override;

    int32_t ProcedureNodeCount() const { return procedureProcessor ? procedureProcessor->NodeCount() : 0; }
    ProcedureNode* CurrentProcedureNode() const
    {
        return procedureProcessor ? procedureProcessor->CurrentNode() : nullptr;
    }
    ProcedureProcessor* Processor() const { return procedureProcessor.get(); }

    void AddProcedureNodes(const std::vector<std::shared_ptr<ProcedureNode>>& nodes);

    void RunProcedureNode(const TypeKey& type);
    template <typename T>
    void RunProcedureNode()
    {
        RunProcedureNode(TypeKey::Of<T>());
    }
    bool HasProcedureNode(const TypeKey& type) const;
    template <typename T>
    bool HasProcedureNode() const
    {
        return HasProcedureNode(TypeKey::Of<T>());
    }
    bool PeekProcedureNode(const TypeKey& type, ProcedureNode*& node) const;
    // Like the untyped form, the node is set only once the type passed its checks.
    template <typename T>
    bool PeekProcedureNode(T*& node) const
    {
        ProcedureNode* found = nullptr;
        const bool peeked = PeekProcedureNode(TypeKey::Of<T>(), found);
        node = dynamic_cast<T*>(found);
        return peeked;
    }
    bool RemoveProcedureNode(const TypeKey& type);
    template <typename T>
    bool RemoveProcedureNode()
    {
        return RemoveProcedureNode(TypeKey::Of<T>());
    }
    void RemoveProcedureNodes(const std::vector<TypeKey>& types);

    // No ticks reach the current node while paused; changes, additions and removals still work.
    void SetPause(bool pause) { isPause = pause; }
    // The engine's time scale: the whole game's scaled time.
    void SetTimeScale(float timeScale);

    void OnUpdate();
    void OnFixedUpdate();
    void OnLateUpdate();

    // Clears the processor and leaves its events.
    void OnTermination();

    AddedEvent& OnProcedureNodeAdd() { return onProcedureNodeAdd; }
    RemovedEvent& OnProcedureNodeRemove() { return onProcedureNodeRemove; }
    ChangedEvent& OnProcedureNodeChange() { return onProcedureNodeChange; }

private:
    void CheckType(const TypeKey& type) const;
    void NodeAdded(TypeKey type);
    void NodeRemoved(TypeKey type);
    void NodeChanged(TypeKey exited, TypeKey entered);

    std::unique_ptr<ProcedureProcessor> procedureProcessor;
    TypeKey procedureNodeType;
    AddedEvent onProcedureNodeAdd;
    RemovedEvent onProcedureNodeRemove;
    ChangedEvent onProcedureNodeChange;
    bool isPause = false;
};

} // namespace Zarvo
