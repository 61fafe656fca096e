#include "framework/Core/Main/GameFrameworkComponent.h"

#include "framework/Core/Main/Main.h"

namespace Zarvo {

GameFrameworkComponent::~GameFrameworkComponent() = default;

void GameFrameworkComponent::Awake()
{
    Main::Register(this);
}

void GameFrameworkComponent::OnDestroy()
{
    Main::UnRegister(this);
}

} // namespace Zarvo
