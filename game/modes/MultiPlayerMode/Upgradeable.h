#pragma once
// The upgradeable parts of a versus-race bot bike: a base value scaled by an upgrade level from 0
// to 3, each level adding `coeficiente` of the base. Plain records, copied with the bike.

#include <cstdint>

class Upgradeable {
public:
    static constexpr int32_t kMaxLevel = 3;

    virtual ~Upgradeable() = default;

    float upgradeFactor() const { return coeficiente * static_cast<float>(upgradeLevel) + 1.0f; }
    float maxUpgradeFactor() const { return coeficiente * static_cast<float>(kMaxLevel) + 1.0f; }
    float nextUpgradeFactor() const
    {
        const int32_t next = upgradeLevel >= kMaxLevel ? upgradeLevel : upgradeLevel + 1;
        return coeficiente * static_cast<float>(next) + 1.0f;
    }
    void upgrade(int32_t level, float share)
    {
        upgradeLevel = level;
        coeficiente = share;
    }

    // The part's value at the current, greatest and next upgrade factor.
    float getLevel() const { return ValueAt(upgradeFactor()); }
    float getMaxLevel() const { return ValueAt(maxUpgradeFactor()); }
    float getNextLevel() const { return ValueAt(nextUpgradeFactor()); }

    int32_t upgradeLevel = 0;
    float coeficiente = 0.0f;

protected:
    Upgradeable() = default;
    Upgradeable(const Upgradeable&) = default;
    Upgradeable& operator=(const Upgradeable&) = default;
    virtual float ValueAt(float factor) const = 0;
};

class BreakSystem : public Upgradeable {
public:
    // Braking deceleration, world units per second per second.
    float breakForce() const { return _breakForce * upgradeFactor(); }

    float _breakForce = 0.0f;

protected:
    float ValueAt(float factor) const override { return _breakForce * factor; }
};

class Handling : public Upgradeable {
public:
    float HandlingMaxSpeed() const { return _handlingMaxSpeed * upgradeFactor(); }
    float HandlingAcceleration() const { return _handlingAcceleration; }
    void SetHandlingAcceleration(float value) { _handlingAcceleration = value; }

    // Greatest lateral speed (world units per second) and the rate the steering follows its input.
    float _handlingMaxSpeed = 5.0f;
    float _handlingAcceleration = 1.0f;

protected:
    float ValueAt(float factor) const override { return _handlingMaxSpeed * factor; }
};
