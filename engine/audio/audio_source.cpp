/*
 * Keeps a source's settings and playback state on the main thread and steers a mixer voice by
 * sending commands through the AudioWorld. Activation acquires the voice and sends it the
 * settings; deactivation gives it back. Setters store their value first and send it only if there
 * is a voice, so changes made while inactive arrive at the next activation. News comes back
 * through the mixer's voice reports, matched by generation number, which is how the source learns
 * its position and that a clip has ended.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_world.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Voice, world, generation and playback state are left at their defaults, so the copy acquires its
// own voice when activated. Clip and bus are shared with the original, not duplicated.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other)
    , clip_(other.clip_)
    , bus_(other.bus_)
    , volume_(other.volume_)
    , pitch_(other.pitch_)
    , loop_(other.loop_)
    , mute_(other.mute_)
    , ignoreListenerPause_(other.ignoreListenerPause_)
    , priority_(other.priority_)
    , spatialBlend_(other.spatialBlend_)
    , minDistance_(other.minDistance_)
    , maxDistance_(other.maxDistance_)
{
}

AudioSource::~AudioSource()
{
    // Deactivation normally gives the voice back; this covers a source torn down without it.
    if (voice_ >= 0 && world_ != nullptr && world_ == FindSubsystem<AudioWorld>()) {
        // The stored pointer is used only if it still equals the current world, so a world that is
        // gone or replaced is not called.
        world_->ReleaseVoice(voice_);
    }
}

void AudioSource::OnActivated()
{
    world_ = GetOrAddSubsystem<AudioWorld>();
    if (world_ == nullptr) {
        return;
    }
    voice_ = world_->AcquireVoice(this);
    // A negative voice means none was given; the source then keeps its settings, and Play returns
    // without effect.
    if (voice_ >= 0) {
        SendSettings();
    }
}

void AudioSource::OnDeactivated()
{
    // Settled first, so a clip that already ran to its end is not logged as stopped here.
    SettleEnd();
    if (state_ != State::Stopped && world_ != nullptr) {
        world_->Record(
            AudioEventKind::Stop, clip_ ? clip_->name() : std::string_view{}, name(), volume_, pitch_, mute_);
    }
    if (world_ != nullptr && voice_ >= 0) {
        world_->ReleaseVoice(voice_);
    }
    voice_ = -1;
    world_ = nullptr;
    state_ = State::Stopped;
    startFrame_ = 0.0;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    if (clip == clip_) {
        return;
    }
    // Stopping before the swap makes the Stop event carry the old clip's name and drops the
    // voice's hold on its samples.
    Stop();
    clip_ = std::move(clip);
    startFrame_ = 0.0;
}

void AudioSource::SetVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    SendVolume();
}

void AudioSource::SetPitch(float pitch)
{
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
    if (voice_ >= 0) {
        MixerCommand command = VoiceCommand(MixerOp::SetPitch);
        command.values[0] = pitch_;
        world_->Send(command);
    }
}

void AudioSource::SetLoop(bool loop)
{
    loop_ = loop;
    if (voice_ >= 0) {
        MixerCommand command = VoiceCommand(MixerOp::SetLoop);
        command.flag = loop_;
        world_->Send(command);
    }
}

void AudioSource::SetMute(bool mute)
{
    mute_ = mute;
    SendVolume();
}

void AudioSource::SetPriority(int32_t priority)
{
    priority_ = std::clamp(priority, 0, 256);
    if (voice_ >= 0) {
        MixerCommand command = VoiceCommand(MixerOp::SetPriority);
        command.priority = static_cast<uint32_t>(priority_);
        world_->Send(command);
    }
}

void AudioSource::SetSpatialBlend(float blend)
{
    spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
    SendPlacement();
}

void AudioSource::SetMinDistance(float distance)
{
    minDistance_ = std::max(distance, 0.0f);
    SendPlacement();
}

void AudioSource::SetMaxDistance(float distance)
{
    maxDistance_ = std::max(distance, 0.0f);
    SendPlacement();
}

void AudioSource::SetIgnoreListenerPause(bool ignore)
{
    ignoreListenerPause_ = ignore;
    if (voice_ >= 0) {
        MixerCommand command = VoiceCommand(MixerOp::SetIgnoreListenerPause);
        command.flag = ignore;
        world_->Send(command);
    }
}

void AudioSource::SetOutputBus(std::shared_ptr<AudioBus> bus)
{
    bus_ = std::move(bus);
    if (voice_ >= 0) {
        MixerCommand command = VoiceCommand(MixerOp::SetBus);
        command.bus = static_cast<uint16_t>(busIndex());
        world_->Send(command);
    }
}

MixerCommand AudioSource::VoiceCommand(MixerOp op) const
{
    MixerCommand command;
    command.op = op;
    command.slot = static_cast<uint16_t>(voice_);
    return command;
}

int32_t AudioSource::busIndex() const
{
    return bus_ ? bus_->index() : 0;
}

// A report counts only if it carries the generation of this source's last command. If Play has
// just moved from generation 7 to 8 and the report still says 7 ended, the new playback is not
// taken as finished.
bool AudioSource::ReachedEnd() const
{
    if (state_ == State::Stopped || voice_ < 0 || world_ == nullptr) {
        return false;
    }
    const VoiceReport report = world_->mixer().report(voice_);
    return report.generation == generation_ && report.ended;
}

// Writes a natural end into the state. Methods that change playback call this first, because
// nothing else here turns Playing into Stopped when a clip runs out.
void AudioSource::SettleEnd()
{
    if (ReachedEnd()) {
        state_ = State::Stopped;
        startFrame_ = 0.0;
    }
}

float AudioSource::time() const
{
    const double frequency = clip_ ? clip_->frequency() : Mixer::kSampleRate;
    if (state_ == State::Stopped || voice_ < 0 || world_ == nullptr) {
        return static_cast<float>(startFrame_ / frequency);
    }
    const VoiceReport report = world_->mixer().report(voice_);
    // The mixer has not yet reported on the last play or seek, so the commanded position is the
    // answer. Once it has, frame 24000 of a 48000 Hz clip reads as 0.5 seconds.
    if (report.generation != generation_) {
        return static_cast<float>(commandedFrame_ / frequency);
    }
    return report.ended ? 0.0f : static_cast<float>(static_cast<double>(report.frame) / frequency);
}

void AudioSource::SetTime(float seconds)
{
    if (!clip_ || clip_->samples() == 0) {
        return;
    }
    // Limited to the last frame: in a clip of 48000 frames at 48000 Hz, 2 seconds becomes frame
    // 47999 and a negative time becomes 0.
    const double frame = std::clamp(
        static_cast<double>(seconds) * clip_->frequency(), 0.0, static_cast<double>(clip_->samples() - 1));
    SettleEnd();
    if (state_ == State::Stopped || voice_ < 0) {
        startFrame_ = frame;
        return;
    }
    // A new generation makes older reports stale, so time() gives the sought position at once.
    generation_ = world_->NextGeneration(voice_);
    commandedFrame_ = frame;
    MixerCommand command = VoiceCommand(MixerOp::Seek);
    command.generation = generation_;
    command.position = frame;
    world_->Send(command);
}

bool AudioSource::isPlaying() const
{
    return state_ == State::Playing && !ReachedEnd();
}

void AudioSource::Play()
{
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return;
    }
    if (!clip_ || voice_ < 0) {
        return;
    }
    SettleEnd();
    if (state_ == State::Paused) {
        // Resuming keeps the generation, since the voice goes on from its own position. The
        // placement is sent only if it changed during the pause.
        SendPlacement(false);
        MixerCommand command = VoiceCommand(MixerOp::Resume);
        world_->Send(command);
        state_ = State::Playing;
        world_->Record(AudioEventKind::Play, clip_->name(), name(), volume_, pitch_, mute_);
        return;
    }
    // Playing again while already playing restarts at frame 0; the time set beforehand applies
    // only from Stopped.
    const double start = state_ == State::Stopped ? startFrame_ : 0.0;
    std::shared_ptr<const ClipSamples> block = clip_->shareSampleData();
    SendPlacement();
    generation_ = world_->NextGeneration(voice_);
    MixerCommand command = VoiceCommand(MixerOp::Play);
    command.generation = generation_;
    command.flag = loop_;
    command.clip = block.get();
    command.position = start;
    world_->Send(command);
    // The command holds just a raw pointer, so the world is given the shared block to keep the
    // samples alive for the voice.
    world_->HoldClip(voice_, std::move(block));
    commandedFrame_ = start;
    startFrame_ = 0.0;
    state_ = State::Playing;
    world_->Record(AudioEventKind::Play, clip_->name(), name(), volume_, pitch_, mute_);
}

void AudioSource::Stop()
{
    SettleEnd();
    // Cleared even when nothing plays, so Stop also discards a time set for the next Play.
    startFrame_ = 0.0;
    if (state_ == State::Stopped || voice_ < 0) {
        return;
    }
    MixerCommand command = VoiceCommand(MixerOp::Stop);
    command.generation = world_->NextGeneration(voice_);
    generation_ = command.generation;
    world_->Send(command);
    world_->HoldClip(voice_, nullptr);
    state_ = State::Stopped;
    world_->Record(
        AudioEventKind::Stop, clip_ ? clip_->name() : std::string_view{}, name(), volume_, pitch_, mute_);
}

void AudioSource::Pause()
{
    // A clip that has already ended becomes Stopped here and can't be paused. In the Playing or
    // Paused state clip_ is set, because Play requires one and SetClip stops before replacing it.
    SettleEnd();
    if (state_ != State::Playing) {
        return;
    }
    MixerCommand command = VoiceCommand(MixerOp::Pause);
    world_->Send(command);
    state_ = State::Paused;
    world_->Record(AudioEventKind::Pause, clip_->name(), name(), volume_, pitch_, mute_);
}

void AudioSource::UnPause()
{
    if (state_ != State::Paused) {
        return;
    }
    SendPlacement(false);
    MixerCommand command = VoiceCommand(MixerOp::Resume);
    world_->Send(command);
    state_ = State::Playing;
    world_->Record(AudioEventKind::UnPause, clip_->name(), name(), volume_, pitch_, mute_);
}

// Brings a newly acquired voice in line with the stored settings. The setters are reused for this;
// their clamping leaves stored values unchanged.
void AudioSource::SendSettings()
{
    SendVolume();
    SetPitch(pitch_);
    SetLoop(loop_);
    SetPriority(priority_);
    SetIgnoreListenerPause(ignoreListenerPause_);
    SetOutputBus(bus_);
    SendPlacement();
}

void AudioSource::SendVolume()
{
    if (voice_ < 0) {
        return;
    }
    MixerCommand command = VoiceCommand(MixerOp::SetVolume);
    // Mute is sent as zero volume while volume_ keeps its value, so unmuting restores it.
    command.values[0] = mute_ ? 0.0f : volume_;
    world_->Send(command);
}

void AudioSource::SendPlacement(bool force)
{
    if (voice_ < 0) {
        return;
    }
    const AudioWorld::Pan pan = world_->Placement(*this);
    // Compared with the last gains sent, not the last computed, so slow drift still gets through:
    // from 0.5, a gain of 0.500004 is skipped, but 0.500012 is sent.
    if (!force && std::fabs(pan.left - sentPan_[0]) < 1e-5f && std::fabs(pan.right - sentPan_[1]) < 1e-5f) {
        return;
    }
    sentPan_[0] = pan.left;
    sentPan_[1] = pan.right;
    MixerCommand command = VoiceCommand(MixerOp::SetPan);
    command.values[0] = pan.left;
    command.values[1] = pan.right;
    world_->Send(command);
}

} // namespace engine
