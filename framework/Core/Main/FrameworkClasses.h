#pragma once
// The framework's module classes in the Runtime's class registry, under "Zarvo." + class name, so
// the root can create them by the names of their flags.

namespace engine {
class ClassRegistry;
}

namespace Zarvo {

// Registers every module class the framework has, in flag order, then its other component
// classes. Registering again changes nothing.
void RegisterFrameworkClasses(engine::ClassRegistry& registry);

} // namespace Zarvo
