/*
 * Connects the mixer to an SDL output device, which calls back for samples whenever it needs a
 * buffer. Opening tries the requested driver first and the dummy driver second, after closing
 * whatever was open before. The state sits in Impl, and the public methods mostly forward to it.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/mixer.h"
#include "engine/core/log.h"

#include <SDL.h>

#include <cstring>

namespace engine {

struct AudioDevice::Impl {
    Mixer& mixer;
    SDL_AudioDeviceID id = 0;
    std::string driver;
    bool fallback = false;
    bool audioInitialised = false;

    explicit Impl(Mixer& m)
        : mixer(m)
    {
    }

    // Runs on SDL's audio thread. A stereo float frame takes 8 bytes, so a buffer of 8192 bytes
    // asks the mixer for 1024 frames.
    static void Callback(void* user, Uint8* stream, int bytes)
    {
        auto* self = static_cast<Impl*>(user);
        const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
        self->mixer.Render(reinterpret_cast<float*>(stream), frames);
    }

    // Initialises SDL audio with `name` (nullptr: SDL's choice) and opens the default device.
    bool TryOpen(const char* name, int32_t bufferFrames, std::string& error)
    {
        if (SDL_AudioInit(name) != 0) {
            error = SDL_GetError();
            return false;
        }
        audioInitialised = true;
        SDL_AudioSpec want;
        std::memset(&want, 0, sizeof(want));
        want.freq = Mixer::kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = static_cast<Uint8>(Mixer::kChannels);
        // Sizes outside 1 to 32768 become 1024, so the cast to 16 bits never cuts a value: both 0
        // and 40000 give 1024.
        want.samples = static_cast<Uint16>(bufferFrames > 0 && bufferFrames <= 32768 ? bufferFrames : 1024);
        want.callback = &Impl::Callback;
        want.userdata = this;
        SDL_AudioSpec have;
        // No allowed changes: SDL converts to whatever the hardware takes.
        id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        // SDL reports failure as id 0. The error text is copied before Shut makes further SDL
        // calls, and Shut undoes the audio init so that the next attempt starts afresh.
        if (id == 0) {
            error = SDL_GetError();
            Shut();
            return false;
        }
        const char* current = SDL_GetCurrentAudioDriver();
        driver = current != nullptr ? current : "";
        // SDL opens devices paused; callbacks begin only after this call.
        SDL_PauseAudioDevice(id, 0);
        return true;
    }

    void Shut()
    {
        // The device goes before the audio subsystem. Each step checks its own flag, so a repeated
        // or partial shutdown does nothing extra.
        if (id != 0) {
            SDL_CloseAudioDevice(id); // joins SDL's audio thread
            id = 0;
        }
        if (audioInitialised) {
            SDL_AudioQuit();
            audioInitialised = false;
        }
        driver.clear();
    }
};

AudioDevice::AudioDevice(Mixer& mixer)
    : impl_(std::make_unique<Impl>(mixer))
{
}

// The mixer is held by reference and must outlive this call, as a callback may still be rendering
// until the device is closed.
AudioDevice::~AudioDevice()
{
    Close();
}

bool AudioDevice::Open(const AudioDeviceOptions& options)
{
    Close();
    std::string error;
    const char* name = options.driver.empty() ? nullptr : options.driver.c_str();
    if (impl_->TryOpen(name, options.bufferFrames, error)) {
        impl_->fallback = false;
        return true;
    }
    Debug::LogWarning("Audio: no audio device opened (" + error + "); using the dummy driver");
    if (impl_->TryOpen("dummy", options.bufferFrames, error)) {
        impl_->fallback = true;
        return true;
    }
    Debug::LogError("Audio: the dummy driver did not open either (" + error + ")");
    return false;
}

void AudioDevice::Close()
{
    impl_->Shut();
    impl_->fallback = false;
}

bool AudioDevice::isOpen() const
{
    return impl_->id != 0;
}

const std::string& AudioDevice::driver() const
{
    return impl_->driver;
}

bool AudioDevice::usedFallback() const
{
    return impl_->fallback;
}

} // namespace engine
