#pragma once
// The root's module selection: the mask set in the scene and the cache of resolved module classes.

#include "framework/Core/Main/ModuleType.h"

#include "engine/core/class_registry.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Zarvo {

class MainModules {
public:
    ModuleType Modules() const { return _modules; }
    void SetModules(ModuleType modules) { _modules = modules; }

    // The component class registered as "Zarvo." + moduleName, nullptr when there is none. Found
    // classes are cached by name.
    const engine::ClassInfo* GetComponentType(std::string_view moduleName);

    // Editor commands: select every module / none.
    void EnableAllModule();
    void DisableAllModule();

    std::map<std::string, const engine::ClassInfo*, std::less<>> componentTypeCache;
    std::string title;

private:
    ModuleType _modules = ModuleType::None;
};

} // namespace Zarvo
