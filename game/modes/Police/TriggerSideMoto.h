#pragma once
// The side trigger of a police bike: tells on which side an object tagged `tagToCheck` (the
// player's bike) touches it. While such a collider stays inside, the flag of the side its world x
// lies on is set; when it leaves, the flag of the side it is on at that moment is cleared.

#include "engine/core/behaviour.h"

#include <string>

class TriggerSideMoto : public engine::Behaviour {
public:
    TriggerSideMoto() = default;
    TriggerSideMoto(const TriggerSideMoto&) = default;
    ~TriggerSideMoto() override = default;

    bool IsRightBlock() const { return isRightBlock_; }
    bool IsLeftBlock() const { return isLeftBlock_; }

    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    std::string tagToCheck = "Motor";

private:
    bool OnRight(const engine::Collider& other) const;

    bool isRightBlock_ = false;
    bool isLeftBlock_ = false;
};
