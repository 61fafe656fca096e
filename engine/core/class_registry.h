#pragma once
// Component classes by name: what the game would discover by reflection is registered explicitly,
// next to each class, in a fixed order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;

struct ClassInfo {
    std::string qualifiedName; // "Zarvo.SoundManager"
    std::string shortName; // "SoundManager"
    std::type_index type;
    // Adds a new instance to an object (AddComponent by name).
    std::function<Component*(GameObject&)> add;
    // True when the component is an instance of this class (a derived class counts).
    std::function<bool(const Component&)> isInstance;
    // Marks the game attaches to a class (what attributes would say elsewhere).
    std::vector<std::string> marks;

    bool HasMark(std::string_view mark) const;
};

class ClassRegistry {
public:
    // Registers T under its qualified name (the C++ name with "." for "::") unless one is given.
    // Registering a class twice keeps the first entry and adds any new marks.
    template <typename T>
    const ClassInfo& Register(std::vector<std::string> marks = {}, std::string qualifiedName = {});

    const ClassInfo* Find(std::string_view name) const; // qualified or short name
    const ClassInfo* Find(std::type_index type) const;
    template <typename T>
    const ClassInfo* Find() const
    {
        return Find(std::type_index(typeid(T)));
    }
    // Every class, in registration order.
    const std::vector<std::unique_ptr<ClassInfo>>& all() const { return classes_; }
    std::vector<const ClassInfo*> WithMark(std::string_view mark) const;

private:
    const ClassInfo& Add(std::unique_ptr<ClassInfo> info);

    std::vector<std::unique_ptr<ClassInfo>> classes_;
};

std::string DisplayTypeName(const char* mangledName);

template <typename T>
const ClassInfo& ClassRegistry::Register(std::vector<std::string> marks, std::string qualifiedName)
{
    if (qualifiedName.empty()) {
        qualifiedName = DisplayTypeName(typeid(T).name());
    }
    auto info = std::make_unique<ClassInfo>(ClassInfo{
        .qualifiedName = qualifiedName,
        .shortName = qualifiedName.substr(
            qualifiedName.rfind('.') == std::string::npos ? 0 : qualifiedName.rfind('.') + 1),
        .type = std::type_index(typeid(T)),
        .add = {},
        .isInstance
        = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
        .marks = std::move(marks),
    });
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->add = [](auto& object) -> Component* { return object.template AddComponent<T>(); };
    }
    return Add(std::move(info));
}

} // namespace engine
