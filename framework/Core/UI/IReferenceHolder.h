#pragma once
// What views and widgets ask of the holder of their template's named references: the object bound
// to a name, and a walk over every object reference.

#include "engine/core/action.h"
#include "engine/core/object.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Zarvo {

class IReferenceHolder {
public:
    // Called with each object reference's name and object.
    using Visitor = engine::Action<const std::string&, engine::Object*>;

    virtual ~IReferenceHolder() = default;

    // The object bound to `name` as a T; nullptr when it is of another class, or when the name is
    // not held, which writes "Miss Ref " + name to the engine's log unless `isLog` is set.
    template <typename T>
    T* GetRef(std::string_view name, bool isLog = false)
    {
        return dynamic_cast<T*>(GetRefObject(name, isLog));
    }
    virtual engine::Object* GetRefObject(std::string_view name, bool isLog) = 0;
    // GetRef of a holder that may be missing (nullptr then).
    template <typename T>
    static T* GetRefFrom(IReferenceHolder* holder, std::string_view name, bool isLog)
    {
        return holder != nullptr ? holder->GetRef<T>(name, isLog) : nullptr;
    }
    // Visits the object references in the order they were set up; value references are skipped.
    virtual void Foreach(const Visitor& deal) = 0;

    // The first reference holder among the object's components, nullptr when it has none.
    static IReferenceHolder* FindOn(const engine::GameObject* object);
    // The engine's error line "IReferenceHolder component is missing on " + the object's name.
    static void ReportMissing(const engine::Object* owner);
};

} // namespace Zarvo
