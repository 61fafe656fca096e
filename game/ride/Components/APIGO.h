#pragma once
// Keeps one object across scene loads: the first one created becomes `instance` and survives
// scene loads; any later one destroys its own object when it is created.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class APIGO : public engine::Behaviour {
public:
    APIGO() = default;
    APIGO(const APIGO&) = default;
    ~APIGO() override = default;

    void Awake() override;

    inline static engine::Ref<APIGO> instance;
};
