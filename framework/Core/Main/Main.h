#pragma once
// The framework's root: one component on an object of the first scene. When it wakes it creates a
// child object with the component of every module selected in its mask, in flag order,
// initialises the registered modules one by one and applies the start-up configuration. Modules
// are then reached through its static accessors (Main::UI(), Main::Sound(), ...).

#include "framework/Core/Main/ConfigInit.h"
#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Core/Main/GameFrameworkLinkedList.h"
#include "framework/Core/Main/MainModules.h"
#include "framework/Core/Main/ModuleType.h"
#include "framework/Core/Main/ShutdownType.h"
#include "framework/Core/Patterns/SingletonGlobal.h"

#include "engine/core/object.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Zarvo {

class MonoManager;
class ServiceLocatorManager;
class ObserverManager;
class EventBusManager;
class FSMManager;
class PoolManager;
class CommandManager;
class DirectorManager;
class ResourceManager;
class StorageManager;
class DataManager;
class NetworkManager;
class WebRequestManager;
class GameConfigsManager;
class UIManager;
class SoundManager;
class LocalizationManager;
class EntityManager;
class TimeManager;
class NativeManager;
class BlackboardManager;
class ProcedureManager;
class GameInit;

// An entry of the root's registry: the component and its class's short name, kept so that an
// entry whose component is gone is still reported by name.
struct RegisteredComponent {
    RegisteredComponent() = default;
    // An entry for the component (empty or not), named after its class.
    RegisteredComponent(engine::Ref<GameFrameworkComponent> registered);

    GameFrameworkComponent* get() const { return component.get(); }
    friend bool operator==(const RegisteredComponent& a, const RegisteredComponent& b)
    {
        return a.component == b.component;
    }

    engine::Ref<GameFrameworkComponent> component;
    // "Unknown" for an entry made without a component.
    std::string name = "Unknown";
};

class Main : public SingletonGlobal<Main> {
public:
    using Registry = GameFrameworkLinkedList<RegisteredComponent>;

    Main() = default;
    Main(const Main&) = default;
    ~Main() override;

    // The module created at start-up for each flag, nullptr when none. Templates so that this
    // header needs only the modules' declarations: include a module's header to call its accessor.
    template <typename T = Zarvo::MonoManager>
    static T* Mono()
    {
        return ModuleAs<T>(ModuleType::MonoManager);
    }
    template <typename T = Zarvo::ServiceLocatorManager>
    static T* Service()
    {
        return ModuleAs<T>(ModuleType::ServiceLocatorManager);
    }
    template <typename T = Zarvo::ObserverManager>
    static T* Observer()
    {
        return ModuleAs<T>(ModuleType::ObserverManager);
    }
    template <typename T = Zarvo::EventBusManager>
    static T* Event()
    {
        return ModuleAs<T>(ModuleType::EventBusManager);
    }
    template <typename T = Zarvo::FSMManager>
    static T* Fsm()
    {
        return ModuleAs<T>(ModuleType::FSMManager);
    }
    template <typename T = Zarvo::PoolManager>
    static T* Pool()
    {
        return ModuleAs<T>(ModuleType::PoolManager);
    }
    template <typename T = Zarvo::CommandManager>
    static T* Command()
    {
        return ModuleAs<T>(ModuleType::CommandManager);
    }
    template <typename T = Zarvo::DirectorManager>
    static T* Director()
    {
        return ModuleAs<T>(ModuleType::DirectorManager);
    }
    template <typename T = Zarvo::ResourceManager>
    static T* Res()
    {
        return ModuleAs<T>(ModuleType::ResourceManager);
    }
    template <typename T = Zarvo::StorageManager>
    static T* Storage()
    {
        return ModuleAs<T>(ModuleType::StorageManager);
    }
    template <typename T = Zarvo::DataManager>
    static T* Data()
    {
        return ModuleAs<T>(ModuleType::DataManager);
    }
    template <typename T = Zarvo::NetworkManager>
    static T* Network()
    {
        return ModuleAs<T>(ModuleType::NetworkManager);
    }
    template <typename T = Zarvo::WebRequestManager>
    static T* WebRequest()
    {
        return ModuleAs<T>(ModuleType::WebRequestManager);
    }
    template <typename T = Zarvo::GameConfigsManager>
    static T* Configs()
    {
        return ModuleAs<T>(ModuleType::GameConfigsManager);
    }
    template <typename T = Zarvo::UIManager>
    static T* UI()
    {
        return ModuleAs<T>(ModuleType::UIManager);
    }
    template <typename T = Zarvo::SoundManager>
    static T* Sound()
    {
        return ModuleAs<T>(ModuleType::SoundManager);
    }
    template <typename T = Zarvo::LocalizationManager>
    static T* Localization()
    {
        return ModuleAs<T>(ModuleType::LocalizationManager);
    }
    template <typename T = Zarvo::EntityManager>
    static T* Entity()
    {
        return ModuleAs<T>(ModuleType::EntityManager);
    }
    template <typename T = Zarvo::TimeManager>
    static T* Time()
    {
        return ModuleAs<T>(ModuleType::TimeManager);
    }
    template <typename T = Zarvo::NativeManager>
    static T* Native()
    {
        return ModuleAs<T>(ModuleType::NativeManager);
    }
    template <typename T = Zarvo::BlackboardManager>
    static T* Blackboard()
    {
        return ModuleAs<T>(ModuleType::BlackboardManager);
    }
    template <typename T = Zarvo::ProcedureManager>
    static T* Procedure()
    {
        return ModuleAs<T>(ModuleType::ProcedureManager);
    }
    template <typename T = Zarvo::GameInit>
    static T* GameInit()
    {
        return ModuleAs<T>(ModuleType::GameInit);
    }

    // Called by GameFrameworkComponent when it wakes and when it is destroyed.
    static void Register(GameFrameworkComponent* component);
    static void UnRegister(GameFrameworkComponent* component);

    // The registered component whose exact class is T.
    template <typename T>
    static T* GetModule()
    {
        return static_cast<T*>(GetModule(typeid(T)));
    }
    // The first registered component whose class's full ("Zarvo.SoundManager") or short
    // ("SoundManager") name is `typeName`.
    static GameFrameworkComponent* GetModule(std::string_view typeName);

    // Empties the registry, then quits or reloads the active scene as asked.
    static void Shutdown(ShutdownType shutdownType);

    // The registry of modules, in registration order; at most one per exact class.
    static Registry& SGameFrameworkComponents();

    // Creates the child object and component of every selected module.
    void InitModules();

    std::shared_ptr<ConfigInit> configInit;
    MainModules mainModules;
    // Keep the root's object across scene loads from the moment it wakes.
    bool isDestroyingOnLoad = false;
    // Write the start-up progress lines.
    bool isLogInit = false;

    void Awake() override;
    void OnDestroy() override;

private:
    template <typename T>
    static T* ModuleAs(ModuleType type)
    {
        return dynamic_cast<T*>(ModuleSlot(type));
    }
    static GameFrameworkComponent* ModuleSlot(ModuleType type);
    static GameFrameworkComponent* GetModule(const std::type_info& type);

    void InitDataComponents();
    void InitConfigs();
    void AssignModuleInstance(GameFrameworkComponent* component);

    inline static std::array<engine::Ref<GameFrameworkComponent>, kModuleTypes.size()> modules_;
};

} // namespace Zarvo
