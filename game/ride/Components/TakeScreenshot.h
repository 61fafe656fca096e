#pragma once
// Developer builds only: the key F9 writes the current frame to the data folder as
// "screenshot" + N + ".png", N the next number with no such file yet.

#if defined(LANESPLIT_DEV)

#include "engine/core/behaviour.h"

#include <cstdint>
#include <string>

class TakeScreenshot : public engine::Behaviour {
public:
    TakeScreenshot() = default;
    TakeScreenshot(const TakeScreenshot&) = default;
    ~TakeScreenshot() override = default;

    void Update() override;

    // Counts up to the next free file name and asks for the frame to be written there; returns
    // that name.
    std::string Capture();

    int32_t screenshotCount = 0;
};

#endif
