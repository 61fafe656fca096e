#include "framework/Core/Main/FrameworkClasses.h"

#include "framework/Core/Main/GameConfigsManager.h"
#include "framework/Core/Main/GameInit.h"
#include "framework/Core/MonoProcress/MonoManager.h"
#include "framework/Core/Storage/StorageManager.h"

#include "engine/core/class_registry.h"

namespace Zarvo {

void RegisterFrameworkClasses(engine::ClassRegistry& registry)
{
    registry.Register<MonoManager>();
    registry.Register<StorageManager>();
    registry.Register<GameConfigsManager>();
    registry.Register<GameInit>();
}

} // namespace Zarvo
