/*
 * Builds the framework when the root wakes and keeps track of its modules. Awake creates the
 * selected modules, calls OnInit on what is registered, then applies the configuration; each step
 * relies on the one before. Two static stores hold modules: modules_, indexed by position in
 * kModuleTypes and read by the typed accessors, and the registry, filled through Register and used
 * by GetModule, initialisation, OnDestroy and Shutdown.
 */
#include "framework/Core/Main/Main.h"

#include "framework/Core/Main/GameConfigsManager.h"
#include "framework/Core/Storage/StorageManager.h"
#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/TypeName.h"

#include "engine/core/application.h"
#include "engine/core/exception.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

#include <string>
#include <utility>
#include <vector>

namespace Zarvo {

namespace {

// The class registered as "Zarvo." + name, without registering anything.
const engine::ClassInfo* FindModuleClass(std::string_view name)
{
    // Compares what follows the six-character prefix, so "Zarvo.SoundManager" matches
    // "SoundManager". InitModules calls GetComponentType first, which is what registers the
    // framework's classes.
    constexpr std::string_view prefix = "Zarvo.";
    engine::Runtime* runtime = engine::Runtime::current();
    if (runtime == nullptr) {
        return nullptr;
    }
    for (const auto& info : runtime->classes().all()) {
        const std::string_view qualified = info->qualifiedName;
        if (qualified.starts_with(prefix) && qualified.substr(prefix.size()) == name) {
            return info.get();
        }
    }
    return nullptr;
}

std::string MessageOf(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const engine::Exception*>(&error)) {
        return own->message();
    }
    return error.what();
}

std::string StackTraceOf(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const engine::Exception*>(&error)) {
        return own->stackTrace();
    }
    return {};
}

} // namespace

// Reads the member because the argument has been moved from. An empty reference keeps the default
// name "Unknown".
RegisteredComponent::RegisteredComponent(engine::Ref<GameFrameworkComponent> registered)
    : component(std::move(registered))
{
    if (const GameFrameworkComponent* live = component.get()) {
        name = TypeName::ShortOf(*live);
    }
}

Main::~Main() = default;

Main::Registry& Main::SGameFrameworkComponents()
{
    static Registry registry;
    return registry;
}

// UIManager, 16384, is at position 14, so modules_[14] is returned. None or a combination gives
// index -1 and hence nullptr.
GameFrameworkComponent* Main::ModuleSlot(ModuleType type)
{
    const int32_t index = ModuleIndex(type);
    return index >= 0 ? modules_[static_cast<size_t>(index)].get() : nullptr;
}

void Main::Awake()
{
    if (isDestroyingOnLoad) {
        engine::SceneManager::DontDestroyOnLoad(gameObject());
    }
    InitModules();
    InitDataComponents();
    InitConfigs();
}

// Does nothing when isDestroyingOnLoad is set. Otherwise the pointers are copied first, because a
// component unregisters when destroyed and would change the list being walked.
void Main::OnDestroy()
{
    if (isDestroyingOnLoad) {
        return;
    }
    std::vector<GameFrameworkComponent*> registered;
    for (const auto& entry : SGameFrameworkComponents()) {
        if (GameFrameworkComponent* component = entry.get()) {
            registered.push_back(component);
        }
    }
    for (GameFrameworkComponent* component : registered) {
        component->OnDestroy();
    }
}

// Follows kModuleTypes order: a mask of 768 is 256 + 512, so only ResourceManager and
// StorageManager are made. A module whose class cannot be resolved or added is logged and the loop
// goes on.
void Main::InitModules()
{
    for (const ModuleTypeInfo& module : kModuleTypes) {
        if ((mainModules.Modules() & module.type) == ModuleType::None) {
            continue;
        }
        engine::GameObject* object = engine::GameObject::Create(std::string(module.name));
        object->transform()->SetParent(transform());
        const engine::ClassInfo* info = mainModules.GetComponentType(module.name);
        engine::Component* component = info != nullptr && info->add ? info->add(*object) : nullptr;
        if (component == nullptr) {
            Logg::LogError("[Main] Module " + std::string(module.name) + " not found in MainModules.");
            continue;
        }
        AssignModuleInstance(dynamic_cast<GameFrameworkComponent*>(component));
        if (isLogInit) {
            Logg::Log("[Main] Module " + std::string(module.name) + " initialized.", engine::Color::green);
        }
    }
}

// Takes the slot of the first kModuleTypes entry whose class accepts the component. Null, the
// result of a failed cast in InitModules, ends in the error below.
void Main::AssignModuleInstance(GameFrameworkComponent* component)
{
    if (component != nullptr) {
        for (size_t i = 0; i < kModuleTypes.size(); ++i) {
            const engine::ClassInfo* info = FindModuleClass(kModuleTypes[i].name);
            if (info != nullptr && info->isInstance(*component)) {
                modules_[i] = component;
                return;
            }
        }
    }
    Logg::LogError("[AssignModuleToField] Unknown module type: "
        + (component != nullptr ? component->ToString() : std::string()));
}

// Each OnInit has its own try block, so a failing module is logged and later ones still start.
// Next() is read after OnInit, so a component appended meanwhile is reached too.
void Main::InitDataComponents()
{
    for (auto* node = SGameFrameworkComponents().First(); node != nullptr; node = node->Next()) {
        GameFrameworkComponent* component = node->Value().get();
        const std::string name = node->Value().name;
        if (component == nullptr) {
            Logg::LogError("[InitData] Component '" + name + "' is NULL.");
            continue;
        }
        if (isLogInit) {
            Logg::Log("[InitData] Initializing '" + name + "'...", engine::Color::cyan);
        }
        try {
            component->OnInit();
        } catch (const std::exception& error) {
            Logg::LogError("[InitData] Failed to initialize component '" + name + "': " + MessageOf(error)
                + "\n" + StackTraceOf(error));
        } catch (...) {
            Logg::LogError("[InitData] Failed to initialize component '" + name + "': unknown exception\n");
        }
    }
    if (isLogInit) {
        Logg::Log("[InitData] Init Data Components Done!", engine::Color::green);
    }
}

// Runs after the OnInit pass, so isEncrypt is written to a storage module already initialised.
// Without configInit nothing is applied and the version check is skipped.
void Main::InitConfigs()
{
    if (!configInit) {
        Logg::LogError("[InitConfigs] ConfigInit is not set.");
        return;
    }
    engine::Time::SetTargetFrameRate(configInit->TargetFrameRate);
    Logg::SetLogEnabled(configInit->IsEnableLogg);
    if (StorageManager* storage = Storage()) {
        storage->isEncrypt = configInit->IsEncryptStorage;
    }
    if (GameConfigsManager* configs = Configs()) {
        configs->CheckVersion(engine::Action<>([] { engine::Debug::Log("New version"); }));
    }
    if (isLogInit) {
        Logg::Log("[InitConfigs] Configs initialized successfully.", engine::Color::green);
    }
}

// Compares exact classes: a derived class may sit beside its base, but a second object of the same
// class is refused. Entries whose component is gone do not block a new one.
void Main::Register(GameFrameworkComponent* component)
{
    if (component == nullptr) {
        Logg::Log("Game Framework component is invalid.");
        return;
    }
    const std::type_info& type = typeid(*component);
    for (const auto& entry : SGameFrameworkComponents()) {
        if (const GameFrameworkComponent* registered = entry.get();
            registered != nullptr && typeid(*registered) == type) {
            Logg::Log("Game Framework component type " + TypeName::Full(type) + " is already exist.");
            return;
        }
    }
    SGameFrameworkComponents().AddLast(engine::Ref<GameFrameworkComponent>(component));
}

// Matches by identity, so destroying a duplicate that Register refused leaves the accepted
// component in place. An unknown component is ignored silently.
void Main::UnRegister(GameFrameworkComponent* component)
{
    if (component == nullptr) {
        Logg::Log("Game Framework component is invalid.");
        return;
    }
    Registry& registry = SGameFrameworkComponents();
    for (auto* node = registry.First(); node != nullptr; node = node->Next()) {
        if (node->Value().get() == component) {
            registry.Remove(node);
            return;
        }
    }
}

// Asking for a base class does not find a derived module. The header template's unchecked
// static_cast depends on this exact match.
GameFrameworkComponent* Main::GetModule(const std::type_info& type)
{
    for (const auto& entry : SGameFrameworkComponents()) {
        if (GameFrameworkComponent* component = entry.get();
            component != nullptr && typeid(*component) == type) {
            return component;
        }
    }
    return nullptr;
}

GameFrameworkComponent* Main::GetModule(std::string_view typeName)
{
    for (const auto& entry : SGameFrameworkComponents()) {
        GameFrameworkComponent* component = entry.get();
        if (component == nullptr) {
            continue;
        }
        const std::type_info& type = typeid(*component);
        if (TypeName::Full(type) == typeName || TypeName::Short(type) == typeName) {
            return component;
        }
    }
    return nullptr;
}

// The registry is emptied for every value, and None does only that. Restart loads nothing when
// there is no active scene.
void Main::Shutdown(ShutdownType shutdownType)
{
    Logg::Log("Shutdown Game Framework (" + std::string(Zarvo::ToString(shutdownType)) + ")...");
    SGameFrameworkComponents().Clear();
    if (shutdownType == ShutdownType::Quit) {
        engine::Application::Quit();
    } else if (shutdownType == ShutdownType::Restart) {
        if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) {
            engine::SceneManager::LoadScene(scene->buildIndex());
        }
    }
}

} // namespace Zarvo
