#pragma once
// A unit of the police chase, the player's bike or a police bike: each damages the other through it.

class IBehavior {
public:
    virtual ~IBehavior() = default;
    // The unit is hit; `isLeft` when the attacker struck toward its own left side.
    virtual void TakeDamage(bool isLeft) = 0;
    // The unit attacks toward the sides whose flag is set.
    virtual void Attack(bool isLeft, bool isRight) = 0;
};
