#pragma once
// The framework's modules as bit flags; the declared order is the order of creation and
// initialisation. A mask of all bits (-1) selects every module.

#include <array>
#include <cstdint>
#include <string_view>

namespace Zarvo {

enum class ModuleType : int32_t {
    None = 0,
    MonoManager = 1,
    ServiceLocatorManager = 2,
    ObserverManager = 4,
    EventBusManager = 8,
    FSMManager = 16,
    PoolManager = 32,
    CommandManager = 64,
    DirectorManager = 128,
    ResourceManager = 256,
    StorageManager = 512,
    DataManager = 1024,
    NetworkManager = 2048,
    WebRequestManager = 4096,
    GameConfigsManager = 8192,
    UIManager = 16384,
    SoundManager = 32768,
    LocalizationManager = 65536,
    EntityManager = 131072,
    TimeManager = 262144,
    NativeManager = 524288,
    BlackboardManager = 1048576,
    ProcedureManager = 2097152,
    GameInit = 4194304,
};

constexpr ModuleType operator|(ModuleType a, ModuleType b)
{
    return static_cast<ModuleType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ModuleType operator&(ModuleType a, ModuleType b)
{
    return static_cast<ModuleType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr ModuleType operator~(ModuleType a)
{
    return static_cast<ModuleType>(~static_cast<int32_t>(a));
}

// Every selectable flag, in declared order, and its name (the module's class name without the
// namespace).
struct ModuleTypeInfo {
    ModuleType type;
    std::string_view name;
};

inline constexpr std::array<ModuleTypeInfo, 23> kModuleTypes{{
    {ModuleType::MonoManager, "MonoManager"},
    {ModuleType::ServiceLocatorManager, "ServiceLocatorManager"},
    {ModuleType::ObserverManager, "ObserverManager"},
    {ModuleType::EventBusManager, "EventBusManager"},
    {ModuleType::FSMManager, "FSMManager"},
    {ModuleType::PoolManager, "PoolManager"},
    {ModuleType::CommandManager, "CommandManager"},
    {ModuleType::DirectorManager, "DirectorManager"},
    {ModuleType::ResourceManager, "ResourceManager"},
    {ModuleType::StorageManager, "StorageManager"},
    {ModuleType::DataManager, "DataManager"},
    {ModuleType::NetworkManager, "NetworkManager"},
    {ModuleType::WebRequestManager, "WebRequestManager"},
    {ModuleType::GameConfigsManager, "GameConfigsManager"},
    {ModuleType::UIManager, "UIManager"},
    {ModuleType::SoundManager, "SoundManager"},
    {ModuleType::LocalizationManager, "LocalizationManager"},
    {ModuleType::EntityManager, "EntityManager"},
    {ModuleType::TimeManager, "TimeManager"},
    {ModuleType::NativeManager, "NativeManager"},
    {ModuleType::BlackboardManager, "BlackboardManager"},
    {ModuleType::ProcedureManager, "ProcedureManager"},
    {ModuleType::GameInit, "GameInit"},
}};

// The position of a single flag in kModuleTypes, -1 for None or a combination.
constexpr int32_t ModuleIndex(ModuleType type)
{
    for (size_t i = 0; i < kModuleTypes.size(); ++i) {
        if (kModuleTypes[i].type == type) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// The flag's name; "None" for 0 and "" for a combination.
constexpr std::string_view ToString(ModuleType type)
{
    if (type == ModuleType::None) {
        return "None";
    }
    const int32_t index = ModuleIndex(type);
    return index >= 0 ? kModuleTypes[static_cast<size_t>(index)].name : std::string_view{};
}

} // namespace Zarvo
