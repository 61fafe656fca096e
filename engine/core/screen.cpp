/*
 * Answers the static Screen calls from one ScreenState per Runtime, fetched through
 * GetOrAddSubsystem on each call. When that gives null, getters return fixed defaults and setters
 * do nothing. Safe area and orientation are worked out from the current size on every read until a
 * value is set, so they follow a resize.
 */
#include "engine/core/screen.h"

#include <algorithm>
#include <memory>

namespace engine {

void ScreenState::SetSize(int32_t width, int32_t height)
{
    // Keeps both sides at least 1: SetSize(0, 600) is stored as 1 by 600.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

Vector2 ScreenState::Size()
{
    const ScreenState* state = GetOrAddSubsystem<ScreenState>();
    return state != nullptr ? Vector2(static_cast<float>(state->width()), static_cast<float>(state->height()))
                            : Vector2(static_cast<float>(defaultWidth), static_cast<float>(defaultHeight));
}

Rect ScreenState::safeArea() const
{
    // A negative width marks the area as unset; the initial value and ClearSafeArea both use -1,
    // and the other fields are not looked at.
    if (safeArea_.width < 0.0f) {
        return Rect(0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_));
    }
    return safeArea_;
}

ScreenOrientation ScreenState::orientation() const
{
    // AutoRotation means unset here, so setting it brings back the choice by shape below.
    if (orientation_ != ScreenOrientation::AutoRotation) {
        return orientation_;
    }
    // A square screen counts as landscape, since 800 > 800 fails.
    return height_ > width_ ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

Rect Screen::safeArea()
{
    const ScreenState* state = GetOrAddSubsystem<ScreenState>();
    return state != nullptr ? state->safeArea()
                            : Rect(0.0f, 0.0f, static_cast<float>(ScreenState::defaultWidth),
                                static_cast<float>(ScreenState::defaultHeight));
}

ScreenOrientation Screen::orientation()
{
    const ScreenState* state = GetOrAddSubsystem<ScreenState>();
    return state != nullptr ? state->orientation() : ScreenOrientation::LandscapeLeft;
}

void Screen::SetOrientation(ScreenOrientation orientation)
{
    if (ScreenState* state = GetOrAddSubsystem<ScreenState>()) {
        state->SetOrientation(orientation);
    }
}

int32_t Screen::width()
{
    const ScreenState* state = GetOrAddSubsystem<ScreenState>();
    return state != nullptr ? state->width() : ScreenState::defaultWidth;
}

int32_t Screen::height()
{
    const ScreenState* state = GetOrAddSubsystem<ScreenState>();
    return state != nullptr ? state->height() : ScreenState::defaultHeight;
}

float Screen::dpi()
{
    const ScreenState* state = GetOrAddSubsystem<ScreenState>();
    return state != nullptr ? state->dpi() : ScreenState::defaultDpi;
}

int32_t Screen::sleepTimeout()
{
    const ScreenState* state = GetOrAddSubsystem<ScreenState>();
    // The same -2 that a new ScreenState starts with.
    return state != nullptr ? state->sleepTimeout() : SystemSetting;
}

void Screen::SetSleepTimeout(int32_t timeout)
{
    if (ScreenState* state = GetOrAddSubsystem<ScreenState>()) {
        state->SetSleepTimeout(timeout);
    }
}

void Screen::SetSize(int32_t width, int32_t height)
{
    if (ScreenState* state = GetOrAddSubsystem<ScreenState>()) {
        state->SetSize(width, height);
    }
}

} // namespace engine
