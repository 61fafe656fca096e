/*
 * Stops and restarts the game's time for several overlays at once. Hold and Release share one
 * subsystem holding a set of holder bits and a single saved scale; Hold adds a bit, and the
 * Release that clears the last one may restore the scale.
 */
#include "sdk/Utilities/SdkTimeScale.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace {

struct SdkTimeScaleState : engine::Subsystem {
    uint8_t holders = 0; // one bit per holder
    // Negative means no scale is saved, so Release has nothing to restore.
    float saved = -1.0f;
};

constexpr uint8_t Bit(SdkTimeScaleHolder holder)
{
    // AdBreak is bit 2 and NoInternetPopup bit 4: with both up `holders` is 6, and releasing
    // AdBreak leaves 4, so time stays stopped.
    return static_cast<uint8_t>(1u << static_cast<uint8_t>(holder));
}

} // namespace

float SdkTimeScale::Hold(SdkTimeScaleHolder holder)
{
    SdkTimeScaleState* state = engine::GetOrAddSubsystem<SdkTimeScaleState>();
    if (state == nullptr) {
        return -1.0f;
    }
    float saved = -1.0f;
    const float scale = engine::Time::timeScale();
    if (scale > 0.0f) {
        // Over a running game: this is the scale to come back to, also when the game set it while
        // another holder was up.
        saved = scale;
        state->saved = scale;
        engine::Time::SetTimeScale(0.0f);
    } else if (state->holders == 0) {
        // Cleared only for a first holder. A later one also finds scale 0, but must keep the scale
        // an earlier holder saved, or the last release could not bring it back.
        state->saved = -1.0f;
    }
    state->holders = static_cast<uint8_t>(state->holders | Bit(holder));
    return saved;
}

void SdkTimeScale::Release(SdkTimeScaleHolder holder)
{
    SdkTimeScaleState* state = engine::GetOrAddSubsystem<SdkTimeScaleState>();
    if (state == nullptr || (state->holders & Bit(holder)) == 0) {
        return;
    }
    state->holders = static_cast<uint8_t>(state->holders & ~Bit(holder));
    if (state->holders != 0) {
        return;
    }
    if (state->saved >= 0.0f && engine::Time::timeScale() == 0.0f) {
        engine::Time::SetTimeScale(state->saved);
    }
    state->saved = -1.0f;
}

bool SdkTimeScale::IsHeld(SdkTimeScaleHolder holder)
{
    const SdkTimeScaleState* state = engine::GetOrAddSubsystem<SdkTimeScaleState>();
    return state != nullptr && (state->holders & Bit(holder)) != 0;
}
