/*
 * Synthesises engine sounds and gives the game its calls by event name. EngineSound is the game's
 * side: it finds the event in the world's EngineSoundBank, keeps its parameters there and sends
 * mixer commands with the slot number. EngineSynth is the audio side: it computes samples from a
 * definition while gliding toward the latest targets. The definition is const and is held by the
 * bank's instance while the synth reads it. An event has to be defined and then started before
 * parameter changes take effect.
 */
#include "engine/audio/engine_sound.h"

#include "engine/audio/audio_world.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
// Harmonics above this are left out, well below the Nyquist frequency.
constexpr float kHighestHarmonic = 18000.0f;
constexpr float kFadeInSeconds = 0.005f;
constexpr float kFadeOutSeconds = 0.02f;
// One-pole low-pass of the breath noise (about 1.2 kHz) and its make-up gain.
constexpr float kNoiseFilter = 0.15f;
constexpr float kNoiseGain = 4.0f;
constexpr const char* kEngineSoundSource = "EngineSound";

} // namespace

// The definition is not owned and must outlive the sound, fade-out included. Parameters begin at
// their targets, so a start does not glide in from the previous sound's values.
void EngineSynth::Start(const EngineSoundDesc* desc, const EngineSoundParams& params, uint32_t noiseSeed)
{
    desc_ = desc;
    target_ = params;
    current_ = params;
    // Share of the remaining gap closed per sample. With smoothing 0.05 s it is 1 - exp(-1/2400),
    // about 0.0004, so 2400 samples close about 63 % of the gap. The floor keeps a zero time
    // constant out of the division.
    smoothing_ = 1.0f - std::exp(-1.0f / (std::max(desc->smoothing, 1e-4f) * kSampleRate));
    phase_ = 0.0;
    noiseState_ = 0.0f;
    // A zero state would keep the xorshift in Render at zero for good.
    noiseSeed_ = noiseSeed != 0 ? noiseSeed : 1;
    fade_ = 0.0f;
    stopping_ = false;
}

void EngineSynth::Render(float* mono, int frames)
{
    if (desc_ == nullptr) {
        std::fill_n(mono, frames, 0.0f);
        return;
    }
    const EngineSoundDesc& desc = *desc_;
    const float a = smoothing_;
    // Firings per second for each rpm: 4 cylinders at 3000 rpm give 3000 × 4 × 0.5 / 60 = 100 Hz.
    const float perTurn = static_cast<float>(std::max(desc.cylinders, 1)) * 0.5f / 60.0f;
    const float fadeIn = 1.0f / (kFadeInSeconds * kSampleRate);
    const float fadeOut = 1.0f / (kFadeOutSeconds * kSampleRate);
    for (int i = 0; i < frames; ++i) {
        current_.volume += (target_.volume - current_.volume) * a;
        current_.rpm += (target_.rpm - current_.rpm) * a;
        current_.load += (target_.load - current_.load) * a;
        current_.pitch += (target_.pitch - current_.pitch) * a;

        const float load = std::clamp(current_.load, 0.0f, 1.0f);
        const float frequency = std::max(current_.rpm, 0.0f) * perTurn * std::max(current_.pitch, 0.0f);
        // Phase is counted in cycles and accumulated, so a changing rpm bends the pitch without a
        // jump in the wave.
        phase_ += static_cast<double>(frequency) / kSampleRate;
        phase_ -= std::floor(phase_);

        float sample = 0.0f;
        if (frequency > 0.0f) {
            // sin(kθ) by the Chebyshev recurrence: one sine and one cosine per sample.
            const float theta = kTwoPi * static_cast<float>(phase_);
            const float twoCos = 2.0f * std::cos(theta);
            float previous = 0.0f;
            float current = std::sin(theta);
            // The division relies on the frequency being above zero. At 3000 Hz six harmonics fit
            // under the limit; at 100 Hz all eight are used.
            const int count
                = std::min(EngineSoundDesc::kHarmonics, static_cast<int>(kHighestHarmonic / frequency));
            for (int k = 0; k < count; ++k) {
                const float idle = desc.idleHarmonics[static_cast<size_t>(k)];
                const float weight = idle + (desc.loadHarmonics[static_cast<size_t>(k)] - idle) * load;
                sample += weight * current;
                // sin((k+1)θ) = 2 cos θ sin(kθ) - sin((k-1)θ), started from sin 0 = 0 and sin θ.
                const float next = twoCos * current - previous;
                previous = current;
                current = next;
            }
        }
        noiseSeed_ ^= noiseSeed_ << 13;
        noiseSeed_ ^= noiseSeed_ >> 17;
        noiseSeed_ ^= noiseSeed_ << 5;
        // The upper 24 bits fit a float exactly and are scaled to the range from -1 up to, but not
        // including, 1.
        const float white = static_cast<float>(noiseSeed_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
        noiseState_ += (white - noiseState_) * kNoiseFilter;
        sample += desc.noise * load * kNoiseGain * noiseState_;

        if (stopping_) {
            // Falls from the level reached so far, so a stop halfway through the fade-in takes 480
            // samples instead of 960 and makes no jump.
            fade_ -= fadeOut;
            if (fade_ <= 0.0f) {
                // Turns active() false and lets go of the definition. The rest of the buffer is
                // still owed to the caller, so it is filled with silence.
                desc_ = nullptr;
                std::fill_n(mono + i, frames - i, 0.0f);
                return;
            }
        } else if (fade_ < 1.0f) {
            fade_ = std::min(1.0f, fade_ + fadeIn);
        }
        mono[i] = sample * std::max(current_.volume, 0.0f) * desc.gain * fade_;
    }
}

void EngineSoundBank::Define(EngineSoundDesc desc)
{
    auto shared = std::make_shared<const EngineSoundDesc>(std::move(desc));
    for (auto& existing : descs_) {
        if (existing->name == shared->name) {
            // Playing instances keep the definition they started with.
            existing = std::move(shared);
            return;
        }
    }
    descs_.push_back(std::move(shared));
}

// The pointer is borrowed: defining the same name again can free the definition behind it.
const EngineSoundDesc* EngineSoundBank::Find(std::string_view name) const
{
    for (const auto& desc : descs_) {
        if (desc->name == name) {
            return desc.get();
        }
    }
    return nullptr;
}

// A stopped slot keeps its event name, so the playing flag is tested too. At most one slot
// matches, because Start returns early for an event that already plays.
EngineSoundBank::Instance* EngineSoundBank::Playing(std::string_view event)
{
    for (Instance& instance : instances_) {
        if (instance.playing && instance.event == event) {
            return &instance;
        }
    }
    return nullptr;
}

namespace {

// The value order matches the start command: volume, rpm, load, pitch.
void SendParams(AudioWorld& world, int slot, const EngineSoundParams& params)
{
    MixerCommand command;
    command.op = MixerOp::EngineParams;
    command.slot = static_cast<uint16_t>(slot);
    command.values[0] = params.volume;
    command.values[1] = params.rpm;
    command.values[2] = params.load;
    command.values[3] = params.pitch;
    world.Send(command);
}

} // namespace

void EngineSound::Define(EngineSoundDesc desc)
{
    if (AudioWorld* world = GetOrAddSubsystem<AudioWorld>()) {
        world->engineSounds().Define(std::move(desc));
    }
}

bool EngineSound::IsDefined(std::string_view event)
{
    AudioWorld* world = FindSubsystem<AudioWorld>();
    return world != nullptr && world->engineSounds().Find(event) != nullptr;
}

void EngineSound::Start(std::string_view event)
{
    AudioWorld* world = GetOrAddSubsystem<AudioWorld>();
    if (world == nullptr) {
        return;
    }
    EngineSoundBank& bank = world->engineSounds();
    if (bank.Playing(event) != nullptr) {
        return;
    }
    std::shared_ptr<const EngineSoundDesc> desc;
    // Searches the list instead of calling Find, because the instance needs shared ownership and
    // Find gives a bare pointer.
    for (const auto& candidate : bank.descs_) {
        if (candidate->name == event) {
            desc = candidate;
        }
    }
    if (!desc) {
        Debug::LogError("EngineSound: no engine sound event named " + std::string(event));
        return;
    }
    int slot = -1;
    for (int i = 0; i < kMaxEngineSounds && slot < 0; ++i) {
        if (!bank.instances_[static_cast<size_t>(i)].playing) {
            slot = i;
        }
    }
    if (slot < 0) {
        Debug::LogError("EngineSound: " + std::to_string(kMaxEngineSounds) + " engine sounds already play; "
            + std::string(event) + " does not start");
        return;
    }
    EngineSoundBank::Instance& instance = bank.instances_[static_cast<size_t>(slot)];
    instance.event = std::string(event);
    instance.playing = true;
    instance.params = EngineSoundParams{};
    // Moves on before each start, so that successive starts get different seeds; the unsigned
    // arithmetic wraps.
    bank.nextSeed_ = bank.nextSeed_ * 1664525u + 1013904223u;
    MixerCommand command;
    command.op = MixerOp::EngineStart;
    command.slot = static_cast<uint16_t>(slot);
    command.engine = desc.get();
    command.seed = bank.nextSeed_;
    command.values[0] = instance.params.volume;
    command.values[1] = instance.params.rpm;
    command.values[2] = instance.params.load;
    command.values[3] = instance.params.pitch;
    world->Send(command);
    // The voice may still be fading out the previous definition until the start arrives.
    std::shared_ptr<const EngineSoundDesc> previous = std::move(instance.desc);
    instance.desc = std::move(desc);
    // Retained after the start was sent, so the old definition lasts until the mixer has taken
    // that command. On a slot's first use it is null, which Retain ignores.
    world->Retain(std::move(previous));
    world->Record(AudioEventKind::Play, event, kEngineSoundSource, 1.0f, 1.0f, false);
}

void EngineSound::Stop(std::string_view event)
{
    AudioWorld* world = FindSubsystem<AudioWorld>();
    if (world == nullptr) {
        return;
    }
    EngineSoundBank& bank = world->engineSounds();
    EngineSoundBank::Instance* instance = bank.Playing(event);
    if (instance == nullptr) {
        return;
    }
    // Frees the slot for the next Start. The definition stays in the instance, since the synth
    // still reads it during the fade-out.
    instance->playing = false;
    MixerCommand command;
    command.op = MixerOp::EngineStop;
    command.slot = static_cast<uint16_t>(instance - bank.instances_.data());
    world->Send(command);
    world->Record(AudioEventKind::Stop, event, kEngineSoundSource, instance->params.volume,
        instance->params.pitch, false);
}

bool EngineSound::IsPlaying(std::string_view event)
{
    AudioWorld* world = FindSubsystem<AudioWorld>();
    return world != nullptr && world->engineSounds().Playing(event) != nullptr;
}

// Edits a copy of the stored parameters and sends the whole set if any value changed. SetLoad with
// 1.7 while load is already 1 clamps to 1 and sends nothing. Start resets the parameters to their
// defaults, so changes have to follow it.
template <typename Change>
void EngineSound::ChangeParams(std::string_view event, Change change)
{
    AudioWorld* world = FindSubsystem<AudioWorld>();
    if (world == nullptr) {
        return;
    }
    EngineSoundBank& bank = world->engineSounds();
    EngineSoundBank::Instance* instance = bank.Playing(event);
    if (instance == nullptr) {
        return;
    }
    EngineSoundParams params = instance->params;
    change(params);
    if (params.volume == instance->params.volume && params.rpm == instance->params.rpm
        && params.load == instance->params.load && params.pitch == instance->params.pitch) {
        return;
    }
    instance->params = params;
    SendParams(*world, static_cast<int>(instance - bank.instances_.data()), params);
}

void EngineSound::SetVolume(std::string_view event, float volume)
{
    ChangeParams(event, [volume](EngineSoundParams& p) { p.volume = std::clamp(volume, 0.0f, 1.0f); });
}

void EngineSound::SetRpm(std::string_view event, float rpm)
{
    // Has no upper limit, as Render leaves out the harmonics that climb too high.
    ChangeParams(event, [rpm](EngineSoundParams& p) { p.rpm = std::max(rpm, 0.0f); });
}

void EngineSound::SetLoad(std::string_view event, float load)
{
    ChangeParams(event, [load](EngineSoundParams& p) { p.load = std::clamp(load, 0.0f, 1.0f); });
}

void EngineSound::SetPitch(std::string_view event, float pitch)
{
    ChangeParams(event, [pitch](EngineSoundParams& p) { p.pitch = std::clamp(pitch, 0.0f, 4.0f); });
}

EngineSoundParams EngineSound::parameters(std::string_view event)
{
    AudioWorld* world = FindSubsystem<AudioWorld>();
    if (world == nullptr) {
        return {};
    }
    const EngineSoundBank::Instance* instance = world->engineSounds().Playing(event);
    return instance != nullptr ? instance->params : EngineSoundParams{};
}

} // namespace engine
