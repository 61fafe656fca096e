#pragma once
// A placeholder component without behaviour; templates carry it where a tween may be set up.

#include "engine/core/behaviour.h"

class CustomTween : public engine::Behaviour {
public:
    CustomTween() = default;
    CustomTween(const CustomTween&) = default;
    ~CustomTween() override = default;
};
