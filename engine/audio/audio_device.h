#pragma once
// The SDL audio device: SDL's audio thread pulls the mixer for 48 kHz float stereo. Where no device
// opens (a machine without a sound card), SDL's dummy driver takes its place, so the mixer still runs
// at the pace of real time.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Mixer;

struct AudioDeviceOptions {
    // An SDL audio driver name ("pulseaudio", "alsa"...); empty lets SDL choose.
    std::string driver{};
    // Frames per callback.
    int32_t bufferFrames = 1024;
};

class AudioDevice {
public:
    explicit AudioDevice(Mixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens and starts the device; when it cannot, logs a warning and opens the dummy driver. False
    // (with an error line) only when even that fails.
    bool Open(const AudioDeviceOptions& options = {});
    // Stops the audio thread and closes the device.
    void Close();

    bool isOpen() const;
    // The SDL driver in use, empty when closed.
    const std::string& driver() const;
    // True when the dummy driver stands in for a device that did not open.
    bool usedFallback() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
