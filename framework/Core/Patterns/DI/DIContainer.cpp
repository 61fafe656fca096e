#include "framework/Core/Patterns/DI/DIContainer.h"

#include "engine/core/behaviour.h"

#include <algorithm>

namespace Zarvo {

namespace {

// A missing key prints as nothing.
std::string KeyText(const std::optional<std::string>& key)
{
    return key.value_or(std::string());
}

} // namespace

const DIClassInfo* DIContainer::ClassOf(std::type_index type)
{
    engine::Runtime* runtime = engine::Runtime::current();
    if (runtime == nullptr) {
        return nullptr;
    }
    return runtime->GetOrAddSubsystem<DIClasses>()->Find(type);
}

std::vector<engine::Behaviour*> DIContainer::FindSceneComponents()
{
    std::vector<engine::Behaviour*> components = engine::Object::FindObjectsOfType<engine::Behaviour>();
    std::stable_sort(
        components.begin(), components.end(), [](const engine::Behaviour* a, const engine::Behaviour* b) {
            return a->GetInstanceID() < b->GetInstanceID();
        });
    return components;
}

bool DIContainer::IsInjectable(const engine::Component& component)
{
    engine::Runtime* runtime = engine::Runtime::current();
    const engine::ClassInfo* info
        = runtime != nullptr ? runtime->classes().Find(std::type_index(typeid(component))) : nullptr;
    return info != nullptr && info->HasMark(InjectAttribute::kMark);
}

void DIContainer::InstallBindAndInjects()
{
    const std::vector<engine::Behaviour*> components = FindSceneComponents();
    // Refs: a provider operation may destroy objects of the scene.
    std::vector<engine::Ref<engine::Behaviour>> found(components.begin(), components.end());
    for (const auto& component : found) {
        if (auto* provider = dynamic_cast<IProvider*>(component.get())) {
            Bind(provider);
        }
    }
    for (const auto& component : found) {
        if (engine::Behaviour* live = component.get(); live != nullptr && IsInjectable(*live)) {
            Inject(live);
        }
    }
}

void DIContainer::Bind(IProvider* provider)
{
    if (provider == nullptr) {
        Logg::LogError("Instance cannot be null.");
        return;
    }
    const Target target = TargetOf(provider, ObjectRef<IProvider>(provider));
    const DIClassInfo* info = ClassOf(std::type_index(*target.type));
    if (info == nullptr) {
        return;
    }
    const std::string providerName = TypeName::Short(typeid(*provider));
    for (const DIClassInfo::Provider& operation : info->providers) {
        const std::string key = KeyText(operation.key);
        const std::string& typeName = operation.type->name;
        const ObjectRef<void> result = operation.call(target.self);
        if (!result) {
            Logg::LogError(
                "[Bind]: " + providerName + " -> '" + typeName + "' with key '" + key + "' failed.");
            continue;
        }
        Bindings& bindings = k_Registry[operation.type->type];
        bindings.typeName = typeName;
        if (operation.key.has_value()) {
            const auto existing = bindings.byKey.find(key);
            if (existing != bindings.byKey.end() && existing->second) {
                Logg::LogWarning("[Bind]: Duplicate binding detected for '" + typeName + "' with key '" + key
                    + "'. Skipping registration.");
                continue;
            }
        }
        bindings.byKey[key] = result;
        Logg::Log("[Bind]: " + providerName + " -> '" + typeName + "' with key '" + key + "'.");
    }
}

void DIContainer::BindFromTemplate(engine::GameObject* templateObject)
{
    if (templateObject == nullptr) {
        Logg::LogError("Template cannot be null.");
        return;
    }
    engine::GameObject* copy = engine::Object::Instantiate(templateObject);
    if (copy == nullptr || copy->GetComponent<IProvider>() == nullptr) {
        Logg::LogError("Template does not contain the required component IProvider.");
    }
}

void DIContainer::UnBind(const DIType& type, std::string_view key)
{
    const auto found = k_Registry.find(type.type);
    if (found == k_Registry.end()) {
        Logg::LogWarning("No registry found for " + type.name + ".");
        return;
    }
    auto& byKey = found->second.byKey;
    if (key.empty()) {
        byKey.clear();
        Logg::Log("Unbound all instances of " + type.name, engine::Color::green);
        return;
    }
    const auto binding = byKey.find(std::string(key));
    if (binding == byKey.end()) {
        Logg::LogWarning("No binding found for " + type.name + " with key '" + std::string(key) + "'.");
        return;
    }
    byKey.erase(binding);
    Logg::Log("Unbound " + type.name + " with key " + std::string(key), engine::Color::green);
}

ObjectRef<void> DIContainer::Resolve(std::type_index type, const std::string& typeName, std::string_view key)
{
    if (const auto found = k_Registry.find(type); found != k_Registry.end()) {
        if (const auto binding = found->second.byKey.find(std::string(key));
            binding != found->second.byKey.end() && binding->second) {
            return binding->second;
        }
    }
    Logg::LogError("[Resolve]: " + typeName + " with key '" + std::string(key) + "' not found.");
    return {};
}

void DIContainer::InjectTarget(const Target& target)
{
    if (target.self == nullptr) {
        Logg::LogError("Instance cannot be null.");
        return;
    }
    const std::string className = TypeName::Short(*target.type);
    if (const DIClassInfo* info = ClassOf(std::type_index(*target.type))) {
        for (const DIClassInfo::Field& field : info->fields) {
            const std::string key = KeyText(field.key);
            const ObjectRef<void> value = Resolve(field.type->type, field.type->name, key);
            if (value) {
                field.set(target.self, value);
                Logg::Log("[Injecting]: " + field.type->name + " -> " + className + "." + field.name
                        + " (Key: " + key + ")",
                    engine::Color::green);
            } else {
                Logg::LogError("[Injecting] Dependency '" + field.type->name + "' with key '" + key
                    + "' not found for '" + className + "." + field.name + "'.");
            }
        }
        for (const DIClassInfo::Method& method : info->methods) {
            const std::string key = KeyText(method.key);
            std::vector<ObjectRef<void>> arguments;
            arguments.reserve(method.parameters.size());
            bool complete = true;
            for (const DIType& parameter : method.parameters) {
                arguments.push_back(Resolve(parameter.type, parameter.name, key));
                complete = complete && static_cast<bool>(arguments.back());
            }
            if (!complete) {
                Logg::LogError("Failed to inject dependencies into method '" + method.name + "' of class '"
                    + className + "'.");
                continue;
            }
            method.call(target.self, arguments);
        }
        for (const DIClassInfo::Property& property : info->properties) {
            const ObjectRef<void> value
                = Resolve(property.type->type, property.type->name, KeyText(property.key));
            if (value) {
                property.set(target.self, value);
            } else {
                Logg::LogError("Failed to inject dependency into property '" + property.name + "' of class '"
                    + className + "'.");
            }
        }
    }
    const bool known
        = std::any_of(_injectedObjects.begin(), _injectedObjects.end(), [&target](const Target& injected) {
              return injected.ref.get() != nullptr && injected.self == target.self;
          });
    if (!known) {
        _injectedObjects.push_back(target);
    }
}

void DIContainer::ReinjectAll()
{
    // Objects destroyed since their injection are gone for good.
    std::erase_if(_injectedObjects, [](const Target& injected) { return injected.ref.get() == nullptr; });
    // By index: an injected method may inject new objects, which are then visited too.
    for (size_t i = 0; i < _injectedObjects.size(); ++i) {
        const Target injected = _injectedObjects[i];
        if (injected.ref.get() == nullptr) {
            continue;
        }
        Logg::Log("[Injected]: " + TypeName::Short(*injected.type));
        InjectTarget(injected);
    }
}

void DIContainer::ValidateDependencies()
{
    const std::vector<engine::Behaviour*> components = FindSceneComponents();
    const std::vector<std::type_index> provided = GetProvidedDependencies(components);
    std::vector<std::string> invalid;
    for (engine::Behaviour* component : components) {
        const Target target = TargetOf(component, ObjectRef<engine::Behaviour>(component));
        const DIClassInfo* info = ClassOf(std::type_index(*target.type));
        if (info == nullptr) {
            continue;
        }
        for (const DIClassInfo::Field& field : info->fields) {
            const bool isProvided
                = std::find(provided.begin(), provided.end(), field.type->type) != provided.end();
            if (!isProvided && field.isEmpty(target.self)) {
                invalid.push_back("[Validation] " + TypeName::Short(*target.type) + " is missing dependency "
                    + field.type->name + " on object " + component->gameObject()->name());
            }
        }
    }
    if (invalid.empty()) {
        Logg::Log("[Validation] All dependencies are valid.", engine::Color::green);
        return;
    }
    Logg::LogError("[Validation] " + std::to_string(invalid.size()) + " dependencies are invalid:");
    for (const std::string& line : invalid) {
        Logg::LogError(line);
    }
}

std::vector<std::type_index> DIContainer::GetProvidedDependencies(
    const std::vector<engine::Behaviour*>& providers)
{
    std::vector<std::type_index> provided;
    for (engine::Behaviour* component : providers) {
        auto* provider = dynamic_cast<IProvider*>(component);
        if (provider == nullptr) {
            continue;
        }
        const DIClassInfo* info = ClassOf(std::type_index(typeid(*component)));
        if (info == nullptr) {
            continue;
        }
        for (const DIClassInfo::Provider& operation : info->providers) {
            if (std::find(provided.begin(), provided.end(), operation.type->type) == provided.end()) {
                provided.push_back(operation.type->type);
            }
        }
    }
    return provided;
}

std::map<std::type_index, std::vector<ObjectRef<void>>> DIContainer::GetRegisteredDependencies()
{
    std::map<std::type_index, std::vector<ObjectRef<void>>> dependencies;
    for (const auto& [type, bindings] : k_Registry) {
        std::vector<ObjectRef<void>>& objects = dependencies[type];
        for (const auto& [key, object] : bindings.byKey) {
            if (object) {
                objects.push_back(object);
            }
        }
    }
    return dependencies;
}

void DIContainer::ClearDependencies()
{
    k_Registry.clear();
}

} // namespace Zarvo
