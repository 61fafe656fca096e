/*
 * Finds the bike on demand and prints its live values as four text fields. The fields' results are
 * ignored, so typing into one changes nothing on the bike.
 */
#include "game/ride/Utility/DebugStreamer.h"

#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Data/GameStateManager.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/text.h"
#include "engine/graphics/immediate_gui.h"

#include <string>

void DebugStreamer::OnGUI()
{
    // Once found, the reference is reused, so the tag search repeats only while there is no live
    // bike.
    if (!motorMover) {
        if (engine::GameObject* motor = engine::GameObject::FindWithTag("Motor")) {
            motorMover = motor->GetComponent<MotorMover>();
        }
    }
    if (!motorMover) {
        return;
    }
    constexpr int32_t kMaxLength = 30;
    engine::GUILayout::Space(static_cast<float>(engine::Screen::height()) / 2.0f);
    // The factor turns the stored speed into km/h for display only.
    engine::GUILayout::TextField(
        "Max Speed: " + engine::FloatToString(motorMover->maxSpeed * GameStateManager::msToKmhFactor),
        kMaxLength);
    engine::GUILayout::TextField("Max Rpm: " + engine::FloatToString(motorMover->MaxEngineRPM), kMaxLength);
    engine::GUILayout::TextField("Rpm: " + engine::FloatToString(motorMover->curRpm), kMaxLength);
    engine::GUILayout::TextField("Gear: " + std::to_string(motorMover->GetGear()), kMaxLength);
}
