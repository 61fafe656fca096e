/*
 * Adds the component to the update module on enable and removes it on disable; both do nothing
 * while Main::Mono() is null.
 */
#include "framework/Core/MonoProcress/AutoRegisterMono.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/MonoProcress/MonoManager.h"

namespace Zarvo {

AutoRegisterMono::~AutoRegisterMono() = default;

void AutoRegisterMono::OnEnable()
{
    if (MonoManager* mono = Main::Mono()) {
        mono->Register(this);
    }
}

void AutoRegisterMono::OnDisable()
{
    if (MonoManager* mono = Main::Mono()) {
        mono->Unregister(this);
    }
}

} // namespace Zarvo
