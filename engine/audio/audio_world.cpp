/*
 * Feeds the mixer with commands and decides who pulls its samples: the device, the recorder or a
 * caller of Render. Changes go through Send, which counts the accepted commands in sent_. Memory
 * the mixer may still read goes to Retain, stamped with that count, and ReleaseTaken frees it once
 * the mixer's consumed count has caught up. The command that replaces a block therefore has to be
 * sent before the block is retained. OnFrame updates 3D placement, frees what was taken and
 * advances a running recording.
 */
#include "engine/audio/audio_world.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace engine {

namespace {

constexpr size_t kRetainedBeforeDrain = 1024;

} // namespace

AudioWorld::AudioWorld()
    : mixer_(std::make_unique<Mixer>())
    , token_(std::make_shared<int>(0))
{
    freeVoices_.reserve(Mixer::kMaxVoices);
    // Pushed from high to low because AcquireVoice takes from the back: the first source gets
    // voice 0, the next voice 1.
    for (int32_t voice = Mixer::kMaxVoices - 1; voice >= 0; --voice) {
        freeVoices_.push_back(voice);
    }
    // Bus 0 is the straight output that AcquireBus falls back to, so it counts as taken from the
    // start.
    busTaken_[0] = true;
    listeners_.reserve(4);
    retained_.reserve(kRetainedBeforeDrain * 2);
    // After LateUpdate, so sources and the listener are where the frame left them.
    hook_ = Runtime::current()->AddFrameHook(FrameOrder::audio, [this] { OnFrame(); });
}

AudioWorld::~AudioWorld()
{
    // The device's thread pulls from the mixer, so it has to stop before the members are
    // destroyed.
    CloseDevice();
    if (Runtime* runtime = Runtime::current()) {
        runtime->RemoveFrameHook(hook_);
    }
}

void AudioWorld::Shutdown()
{
    CloseDevice();
}

bool AudioWorld::OpenDevice(const AudioDeviceOptions& options)
{
    // Both back ends end first, so that the mixer does not get two consumers. A device that is
    // already open is closed and opened again with the new options.
    StopRecording();
    CloseDevice();
    if (!device_) {
        device_ = std::make_unique<AudioDevice>(*mixer_);
    }
    const bool opened = device_->Open(options);
    backend_ = opened ? AudioBackend::Device : AudioBackend::None;
    return opened;
}

void AudioWorld::CloseDevice()
{
    if (device_) {
        device_->Close();
    }
    // Leaves a recording back end alone, because StartRecording calls this while a recording may
    // be running.
    if (backend_ == AudioBackend::Device) {
        backend_ = AudioBackend::None;
    }
}

// The returned reference is good until StopRecording or OpenDevice, which destroy the recorder.
AudioRecorder& AudioWorld::StartRecording()
{
    CloseDevice();
    if (!recorder_) {
        recorder_ = std::make_unique<AudioRecorder>(*mixer_);
    }
    backend_ = AudioBackend::Recording;
    return *recorder_;
}

void AudioWorld::StopRecording()
{
    recorder_.reset();
    if (backend_ == AudioBackend::Recording) {
        backend_ = AudioBackend::None;
    }
}

void AudioWorld::Render(float* interleavedStereo, int frames)
{
    if (backend_ != AudioBackend::None) {
        Debug::LogError("Audio: Render is refused while a back end drives the mixer");
        std::fill_n(interleavedStereo, std::max(frames, 0) * Mixer::kChannels, 0.0f);
        return;
    }
    mixer_->Render(interleavedStereo, frames);
    ReleaseTaken();
}

void AudioWorld::SetVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    MixerCommand command;
    command.op = MixerOp::SetMasterVolume;
    command.values[0] = volume_;
    Send(command);
}

void AudioWorld::SetPaused(bool paused)
{
    paused_ = paused;
    MixerCommand command;
    command.op = MixerOp::SetListenerPause;
    command.flag = paused;
    Send(command);
}

AudioListener* AudioWorld::listener() const
{
    // The listener added first wins; when it is removed, the next oldest takes over.
    return listeners_.empty() ? nullptr : listeners_.front();
}

// sent_ counts accepted commands only, so that it stays comparable with the mixer's consumed
// count. A dropped command is not counted, and the drop is logged once per world.
void AudioWorld::Send(const MixerCommand& command)
{
    if (mixer_->Send(command)) {
        ++sent_;
        return;
    }
    bool sent = false;
    if (consumerIsThisThread()) {
        // Nobody else takes commands: apply what is queued, as the next Render would.
        mixer_->ApplyCommands();
        sent = mixer_->Send(command);
    } else {
        // The audio thread empties the queue every callback; wait a little for room.
        for (int attempt = 0; attempt < 200 && !sent; ++attempt) {
            // At most 200 waits of 250 µs, so the calling thread stalls for about 50 ms or
            // somewhat longer before it gives up.
            std::this_thread::sleep_for(std::chrono::microseconds(250));
            sent = mixer_->Send(command);
        }
    }
    if (sent) {
        ++sent_;
        return;
    }
    if (!warnedFull_) {
        warnedFull_ = true;
        Debug::LogError("Audio: the mixer's command queue is full; commands are dropped");
    }
}

void AudioWorld::Retain(std::shared_ptr<const void> keep)
{
    if (!keep) {
        return;
    }
    if (retained_.size() >= kRetainedBeforeDrain && consumerIsThisThread()) {
        mixer_->ApplyCommands();
        ReleaseTaken();
    }
    // With 12 commands accepted so far the entry is stamped 12, and ReleaseTaken frees it once the
    // consumed count reaches 12.
    retained_.push_back(Retained{sent_, std::move(keep)});
}

void AudioWorld::ReleaseTaken()
{
    const uint64_t consumed = mixer_->consumedCommands();
    std::erase_if(retained_, [consumed](const Retained& entry) { return entry.sent <= consumed; });
}

void AudioWorld::Record(
    AudioEventKind kind, std::string_view clip, std::string_view source, float volume, float pitch, bool mute)
{
    if (backend_ != AudioBackend::Recording || !recorder_) {
        return;
    }
    Runtime* runtime = Runtime::current();
    recorder_->Record(AudioEventRecord{
        .kind = kind,
        .clip = std::string(clip),
        .source = std::string(source),
        .volume = volume,
        .pitch = pitch,
        .mute = mute,
        .time = runtime != nullptr ? TicksToSeconds(runtime->time().unscaledTime) : 0.0,
    });
}

int32_t AudioWorld::AcquireVoice(AudioSource* owner)
{
    if (freeVoices_.empty()) {
        Debug::LogError("Audio: more than " + std::to_string(Mixer::kMaxVoices)
                + " audio sources are active; this one stays silent",
            owner);
        return -1;
    }
    const int32_t voice = freeVoices_.back();
    freeVoices_.pop_back();
    voices_[static_cast<size_t>(voice)].owner = owner;
    return voice;
}

void AudioWorld::ReleaseVoice(int32_t voice)
{
    // Lets through the -1 of a failed AcquireVoice without effect.
    if (voice < 0 || voice >= Mixer::kMaxVoices) {
        return;
    }
    VoiceSlot& slot = voices_[static_cast<size_t>(voice)];
    MixerCommand command;
    command.op = MixerOp::Stop;
    command.slot = static_cast<uint16_t>(voice);
    command.generation = ++slot.generation;
    Send(command);
    // Comes after the Stop is sent, so the old block is stamped with a count that includes it.
    HoldClip(voice, nullptr);
    slot.owner = nullptr;
    freeVoices_.push_back(voice);
}

// Swaps the block a voice keeps alive and hands the old one to Retain. Holding the same block
// again retains nothing. The command that stops or replaces the old block has to be sent before
// this call.
void AudioWorld::HoldClip(int32_t voice, std::shared_ptr<const void> clip)
{
    VoiceSlot& slot = voices_[static_cast<size_t>(voice)];
    std::shared_ptr<const void> previous = std::move(slot.clip);
    slot.clip = std::move(clip);
    if (previous != slot.clip) {
        Retain(std::move(previous));
    }
}

uint16_t AudioWorld::NextGeneration(int32_t voice)
{
    return ++voices_[static_cast<size_t>(voice)].generation;
}

int32_t AudioWorld::AcquireBus()
{
    for (int32_t bus = 1; bus < Mixer::kMaxBuses; ++bus) {
        if (!busTaken_[static_cast<size_t>(bus)]) {
            busTaken_[static_cast<size_t>(bus)] = true;
            return bus;
        }
    }
    Debug::LogError("Audio: more than " + std::to_string(Mixer::kMaxBuses - 1)
        + " buses exist; the new one plays straight to the output");
    return 0;
}

void AudioWorld::ReleaseBus(int32_t bus)
{
    if (bus <= 0 || bus >= Mixer::kMaxBuses) {
        return;
    }
    busTaken_[static_cast<size_t>(bus)] = false;
    // Puts the bus back to volume 1 with the reverb flag set, so its next owner does not inherit
    // the old settings.
    MixerCommand command;
    command.op = MixerOp::SetBusVolume;
    command.slot = static_cast<uint16_t>(bus);
    command.values[0] = 1.0f;
    Send(command);
    command.op = MixerOp::SetBusReverb;
    command.flag = true;
    Send(command);
}

void AudioWorld::AddListener(AudioListener* listener)
{
    listeners_.push_back(listener);
}

void AudioWorld::RemoveListener(AudioListener* listener)
{
    std::erase(listeners_, listener);
}

void AudioWorld::ChangeReverbZones(int delta)
{
    const bool before = reverbZones_ > 0;
    reverbZones_ = std::max(0, reverbZones_ + delta);
    const bool after = reverbZones_ > 0;
    // Only the change between none and some is sent: counts of 0, 1, 2, 1, 0 send on at the first
    // step and off at the last.
    if (before != after) {
        MixerCommand command;
        command.op = MixerOp::SetReverb;
        command.flag = after;
        Send(command);
    }
}

// Turns distance and direction into left and right gains. Take a source 4 units straight to the
// right, with minimum distance 1 and a maximum above 4. At blend 1, gain is 0.25 and pan 1, giving
// left 0 and right 0.25. At blend 0.5, gain is 0.625 and pan 0.5, giving 0.3125 and 0.625. Without
// a listener the ears sit at the origin.
AudioWorld::Pan AudioWorld::Placement(const AudioSource& source) const
{
    const float blend = source.spatialBlend_;
    if (blend <= 0.0f) {
        return {};
    }
    Vector3 ears = Vector3::zero;
    Vector3 right = Vector3::right;
    if (const AudioListener* ear = listener()) {
        ears = ear->transform()->position();
        right = ear->transform()->right();
    }
    const Vector3 offset = source.transform()->position() - ears;
    const float distance = offset.magnitude();
    const float minDistance = std::max(source.minDistance_, 1e-4f);
    const float maxDistance = std::max(source.maxDistance_, minDistance);
    // Holds full level inside minDistance and stops the fall at maxDistance, where the level stays
    // at minDistance / maxDistance instead of reaching silence.
    const float rolloff = minDistance / std::clamp(distance, minDistance, maxDistance);
    const float gain = 1.0f + (rolloff - 1.0f) * blend;
    // A source at the ears has no direction, so it stays centred and nothing is divided by zero.
    const float pan = distance > 1e-6f ? Vector3::Dot(offset / distance, right) * blend : 0.0f;
    return Pan{
        .left = gain * (pan > 0.0f ? 1.0f - pan : 1.0f),
        .right = gain * (pan < 0.0f ? 1.0f + pan : 1.0f),
    };
}

void AudioWorld::OnFrame()
{
    // Placements go out before the recorder advances, so that the samples it pulls use this
    // frame's positions.
    for (VoiceSlot& slot : voices_) {
        AudioSource* source = slot.owner;
        if (source == nullptr || source->state_ == AudioSource::State::Stopped
            || source->spatialBlend_ <= 0.0f) {
            continue;
        }
        source->SendPlacement(false);
    }
    ReleaseTaken();
    if (backend_ == AudioBackend::Recording && recorder_) {
        recorder_->Advance(Runtime::current()->time().unscaledDelta);
        ReleaseTaken();
    }
}

} // namespace engine
