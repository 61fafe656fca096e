/*
 * Holds the module selection and resolves a module's name to its component class, registering the
 * framework's classes before it searches and caching what it finds.
 */
#include "framework/Core/Main/MainModules.h"

#include "framework/Core/Main/FrameworkClasses.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace Zarvo {

const engine::ClassInfo* MainModules::GetComponentType(std::string_view moduleName)
{
    if (const auto cached = componentTypeCache.find(moduleName); cached != componentTypeCache.end()) {
        return cached->second;
    }
    engine::Runtime* runtime = engine::Runtime::current();
    if (runtime == nullptr) {
        return nullptr;
    }
    RegisterFrameworkClasses(runtime->classes());
    std::string qualifiedName = "Zarvo.";
    qualifiedName += moduleName;
    const engine::ClassInfo* info = nullptr;
    for (const auto& candidate : runtime->classes().all()) {
        if (candidate->qualifiedName == qualifiedName) {
            info = candidate.get();
            break;
        }
    }
    // Only hits are cached, so a name that was not found is searched again on the next call, when
    // its class may have been registered.
    if (info != nullptr) {
        componentTypeCache.emplace(std::string(moduleName), info);
    }
    return info;
}

void MainModules::EnableAllModule()
{
    // -1 sets all 32 bits, so the mask test in Main::InitModules succeeds for each flag.
    _modules = static_cast<ModuleType>(-1);
    engine::Debug::Log("✅ All modules have been selected.");
}

void MainModules::DisableAllModule()
{
    _modules = ModuleType::None;
    engine::Debug::Log("❌ All modules have been deselected.");
}

} // namespace Zarvo
