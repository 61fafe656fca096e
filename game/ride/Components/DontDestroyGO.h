/*
 * Needs no setup or call from other code: having the component is enough.
 */
#pragma once
// Its object survives scene loads.

#include "engine/core/behaviour.h"

class DontDestroyGO : public engine::Behaviour {
public:
    DontDestroyGO() = default;
    DontDestroyGO(const DontDestroyGO&) = default;
    ~DontDestroyGO() override = default;

    void Awake() override;
};
