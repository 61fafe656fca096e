#pragma once
// A procedure: one phase of the game's flow, a class derived from ProcedureNode. Exactly one
// registered procedure is current at a time (ProcedureProcessor); each class is registered once,
// found by its TypeKey.

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Zarvo {

class ProcedureNode;
class ProcedureProcessor;

// A class as a value, for the procedure maps, checks and events: none, or a class together with
// whether it is a procedure node. Its text form is the class's full name.
class TypeKey {
public:
    TypeKey() = default;

    template <typename T>
    static TypeKey Of();
    // The exact class of the node.
    static TypeKey Of(const ProcedureNode& node);

    explicit operator bool() const { return type_ != nullptr; }
    bool IsProcedureNode() const { return isProcedureNode_; }
    std::type_index index() const { return std::type_index(type_ != nullptr ? *type_ : typeid(void)); }
    // "Zarvo.SomeNode"; empty for none.
    std::string ToString() const;

    friend bool operator==(const TypeKey& a, const TypeKey& b)
    {
        return a.type_ == b.type_ || (a.type_ != nullptr && b.type_ != nullptr && *a.type_ == *b.type_);
    }

private:
    TypeKey(const std::type_info& type, bool isProcedureNode)
        : type_(&type)
        , isProcedureNode_(isProcedureNode)
    {
    }

    const std::type_info* type_ = nullptr;
    bool isProcedureNode_ = false;
};

class ProcedureNode {
public:
    virtual ~ProcedureNode();

    // Once, when the node is registered.
    virtual void OnInit(ProcedureProcessor& processor) = 0;
    // When the node becomes current.
    virtual void OnEnter(ProcedureProcessor& processor) = 0;
    // On each frame, physics-step and late tick while current.
    virtual void OnUpdate(ProcedureProcessor& processor) = 0;
    virtual void OnFixedUpdate(ProcedureProcessor& processor) = 0;
    virtual void OnLateUpdate(ProcedureProcessor& processor) = 0;
    // When the node stops being current.
    virtual void OnExit(ProcedureProcessor& processor) = 0;
    // When the node is unregistered.
    virtual void OnRemove(ProcedureProcessor& processor) = 0;

protected:
    ProcedureNode() = default;
    ProcedureNode(const ProcedureNode&) = default;

    // Asks the processor to change to the node of that type.
    static void ChangeState(ProcedureProcessor& processor, const TypeKey& stateType);
    template <typename T>
    static void ChangeState(ProcedureProcessor& processor)
    {
        ChangeState(processor, TypeKey::Of<T>());
    }
};

template <typename T>
TypeKey TypeKey::Of()
{
    return TypeKey(typeid(T), std::is_base_of_v<ProcedureNode, T>);
}

} // namespace Zarvo
