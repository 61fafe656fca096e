#pragma once
// The last module: created and initialised after every other selected one.

#include "framework/Core/Main/GameFrameworkComponent.h"

namespace Zarvo {

class GameInit : public GameFrameworkComponent {
public:
    GameInit() = default;
    GameInit(const GameInit&) = default;
    ~GameInit() override;

    void OnInit() override { }
};

} // namespace Zarvo
