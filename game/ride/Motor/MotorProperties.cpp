/*
 * Prices and ratings are computed from a bike's own fields, without changing them; Awake keeps the
 * object tree holding the bike alive across scenes.
 */
#include "game/ride/Motor/MotorProperties.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/sprite.h"

MotorProperties::~MotorProperties() = default;

void MotorProperties::Awake()
{
    engine::SceneManager::DontDestroyOnLoad(transform()->root()->gameObject());
}

int32_t MotorProperties::GetUpgradePrice(int32_t curUpdate) const
{
    // Stored upgrade levels come from outside: the sum wraps as 32-bit integers do instead of
    // overflowing.
    const uint32_t step = static_cast<uint32_t>(baseUpgradePrice / 2);
    // With a base of 500 the step is 250, so level 0 costs 500 and level 2 costs 1000.
    return static_cast<int32_t>(
        static_cast<uint32_t>(baseUpgradePrice) + static_cast<uint32_t>(curUpdate) * step);
}

int32_t MotorProperties::GetPRText() const
{
    // Truncated once, after adding: three stats of 50.6 give 151, not 150.
    return static_cast<int32_t>(powerBase + handlingBase + brakingBase);
}

std::string MotorProperties::GetRankText(float powerBase)
{
    if (powerBase < 50.0f) {
        return "C";
    }
    if (powerBase < 100.0f) {
        return "B";
    }
    if (powerBase < 200.0f) {
        return "A";
    }
    return "S";
}
