#pragma once
// Framework tests of the modules that reach the network or the screen: settings of the test's own
// (before anything reads the shipped ones) and frames run until a condition holds.

#include "engine/io/data_folder.h"
#include "engine/io/settings.h"
#include "tests/framework/support/FrameworkTest.h"
#include "tests/support/test_files.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace Zarvo::testing {

class ServiceTest : public FrameworkTest {
protected:
    // Settings made of `json` alone (no shipped defaults). Call first in a test.
    void UseSettings(const std::string& json)
    {
        const lanesplit::testing::TestFolder folder("settings");
        runtime().AddSubsystem(std::make_unique<engine::io::SettingsStore>(
            folder / "none.json", folder.Write("settings.json", json)));
    }

    // Runs frames (sleeping a little between them, so loopback transfers progress) until `done`
    // holds or `seconds` of wall-clock time have passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10.0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

} // namespace Zarvo::testing
