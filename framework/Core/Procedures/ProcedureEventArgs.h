#pragma once
// The records the procedure module raises its events with. Each is made by its Create and cleared
// by its Release once its event was raised: listeners take what they need during the call.

#include "framework/Core/Procedures/ProcedureNode.h"

#include <memory>

namespace Zarvo {

class ProcedureNodeAddedEventArgs {
public:
    static std::shared_ptr<ProcedureNodeAddedEventArgs> Create(const TypeKey& type);
    static void Release(ProcedureNodeAddedEventArgs& args) { args.nodeType_ = {}; }

    const TypeKey& NodeType() const { return nodeType_; }

private:
    TypeKey nodeType_;
};

class ProcedureNodeRemovedEventArgs {
public:
    static std::shared_ptr<ProcedureNodeRemovedEventArgs> Create(const TypeKey& type);
    static void Release(ProcedureNodeRemovedEventArgs& args) { args.nodeType_ = {}; }

    const TypeKey& NodeType() const { return nodeType_; }

private:
    TypeKey nodeType_;
};

class ProcedureNodeChangedEventArgs {
public:
    static std::shared_ptr<ProcedureNodeChangedEventArgs> Create(
        const TypeKey& exited, const TypeKey& entered);
    static void Release(ProcedureNodeChangedEventArgs& args)
    {
        args.exitedNodeType_ = {};
        args.enteredNodeType_ = {};
    }

    const TypeKey& ExitedNodeType() const { return exitedNodeType_; }
    const TypeKey& EnteredNodeType() const { return enteredNodeType_; }

private:
    TypeKey exitedNodeType_;
    TypeKey enteredNodeType_;
};

} // namespace Zarvo
