/*
 * Turns queued commands into voice, bus, reverb and engine state, then renders that state as
 * interleaved stereo. Each Render call drains the queue once, mixes in blocks of at most
 * kBlockFrames, and finally publishes one packed word per voice for other threads to read. Within
 * a block, voices and engine sounds add into the output and into a reverb send, the reverb adds
 * its tail, and the master gain scales the sum. The voice, bus and glide state is plain data
 * touched only by the rendering side; what crosses threads is the queue, the report words and two
 * counters.
 */
#include "engine/audio/mixer.h"

#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A report word holds the frame in bits 0 to 46, the ended flag in bit 47 and the generation in
// bits 48 to 63. Publish packs it and report() unpacks it, so the two must change together.
constexpr uint64_t kFrameMask = (uint64_t{1} << 47) - 1;
constexpr uint64_t kEndedBit = uint64_t{1} << 47;
constexpr float kReverbInput = 0.12f;
constexpr float kCombFeedback = 0.82f;
constexpr float kCombDamping = 0.25f;
constexpr float kAllPassFeedback = 0.5f;
// Each delay line owns a fixed slice of its buffer, so a stride must be at least the longest line
// plus the spread: 2251 + 23 = 2274 fits in 2300, and 605 + 23 = 628 fits in 700. The array sizes
// in Reverb repeat these numbers.
constexpr int kCombStride = 2300;
constexpr int kAllPassStride = 700;

// A dying tail would otherwise reach denormal floats, which are slow to compute with.
float Flush(float value)
{
    return std::fabs(value) < 1e-20f ? 0.0f : value;
}

} // namespace

// Starts from the present value, even in the middle of a glide, so the gain never jumps. Going
// from 1.0 to 0.4 gives a step of -0.0025 over 240 frames.
void Mixer::Glide::Retarget(float to)
{
    // Repeating the same target must not restart a glide that is already under way.
    if (to == target) {
        return;
    }
    target = to;
    left = kGainRampFrames;
    step = (target - value) / static_cast<float>(kGainRampFrames);
}

void Mixer::Reverb::Clear()
{
    combBuffer.fill(0.0f);
    allPassBuffer.fill(0.0f);
    for (int channel = 0; channel < 2; ++channel) {
        for (int c = 0; c < kCombs; ++c) {
            combAt[channel][c] = 0;
            combFilter[channel][c] = 0.0f;
        }
        for (int a = 0; a < kAllPasses; ++a) {
            allPassAt[channel][a] = 0;
        }
    }
}

// Takes one sample for one channel and must be called once per frame for each channel, as every
// call moves that channel's delay positions on by one.
float Mixer::Reverb::Process(int channel, float input)
{
    float out = 0.0f;
    for (int c = 0; c < kCombs; ++c) {
        float* buffer = combBuffer.data() + (channel * kCombs + c) * kCombStride;
        // The second channel's lines are 23 samples longer, so the same input gives a different
        // tail left and right.
        const int length = kCombLength[c] + channel * kSpread;
        int& at = combAt[channel][c];
        const float delayed = buffer[at];
        float& filter = combFilter[channel][c];
        // A one-pole low-pass inside the feedback loop: 75% of the delayed sample plus 25% of the
        // previous filter state, so high frequencies die away faster than low ones.
        filter = Flush(delayed * (1.0f - kCombDamping) + filter * kCombDamping);
        buffer[at] = Flush(input + filter * kCombFeedback);
        at = at + 1 == length ? 0 : at + 1;
        out += delayed;
    }
    for (int a = 0; a < kAllPasses; ++a) {
        float* buffer = allPassBuffer.data() + (channel * kAllPasses + a) * kAllPassStride;
        const int length = kAllPassLength[a] + channel * kSpread;
        int& at = allPassAt[channel][a];
        const float delayed = buffer[at];
        // Stores the stage's input, so it has to run before `out` is replaced by the stage's
        // output below.
        buffer[at] = Flush(out + delayed * kAllPassFeedback);
        at = at + 1 == length ? 0 : at + 1;
        out = delayed - out;
    }
    return out;
}

Mixer::Mixer()
{
    master_ = Glide{};
    // The wet level starts at silence, matching reverbIdle_, so the first SetReverb fades the
    // reverb in.
    wet_ = Glide{.value = 0.0f, .target = 0.0f, .step = 0.0f, .left = 0};
    for (auto& report : reports_) {
        report.store(0, std::memory_order_relaxed);
    }
}

VoiceReport Mixer::report(int voice) const
{
    if (voice < 0 || voice >= kMaxVoices) {
        return {};
    }
    // One atomic load yields generation, ended flag and frame from the same Publish, so a reader
    // can't see a mix of two reports.
    const uint64_t word = reports_[static_cast<size_t>(voice)].load(std::memory_order_acquire);
    return VoiceReport{
        .generation = static_cast<uint16_t>(word >> 48),
        .ended = (word & kEndedBit) != 0,
        .frame = static_cast<int64_t>(word & kFrameMask),
    };
}

void Mixer::ApplyCommands()
{
    MixerCommand command;
    bool any = false;
    while (queue_.TryPop(command)) {
        Apply(command);
        ++consumedLocal_;
        any = true;
    }
    if (any) {
        // Published once, after the whole batch: a thread that reads a count of N here knows that
        // the first N commands have been applied.
        consumed_.store(consumedLocal_, std::memory_order_release);
    }
}

void Mixer::Apply(const MixerCommand& command)
{
    // Depends on the order of MixerOp: every voice operation comes before or at
    // SetIgnoreListenerPause. A new voice operation placed after it would skip this range check.
    if (command.op <= MixerOp::SetIgnoreListenerPause && command.slot >= kMaxVoices) {
        return;
    }
    // For bus, global and engine operations the slot isn't a voice index; the modulo merely keeps
    // this reference in range, and those cases don't use it.
    Voice& voice = voices_[command.slot % kMaxVoices];
    switch (command.op) {
    case MixerOp::Play:
        // The mixer keeps a plain pointer and owns nothing, so the samples must stay valid for as
        // long as the voice plays them.
        voice.clip = command.clip;
        voice.generation = command.generation;
        voice.loop = command.flag;
        voice.paused = false;
        voice.fresh = true;
        voice.playing = voice.clip != nullptr && voice.clip->frames > 0;
        // A null or empty clip counts as ended at once, so whoever waits for the end of this
        // generation still gets it. Volume, pitch, pan, priority and bus keep the values of
        // earlier commands.
        voice.ended = !voice.playing;
        voice.position = voice.playing
            ? std::clamp(command.position, 0.0, static_cast<double>(voice.clip->frames - 1))
            : 0.0;
        break;
    case MixerOp::Stop:
        voice.clip = nullptr;
        voice.generation = command.generation;
        voice.playing = false;
        voice.paused = false;
        // A stopped voice doesn't report an end; that flag is for clips that ran out by
        // themselves.
        voice.ended = false;
        voice.position = 0.0;
        break;
    case MixerOp::Pause:
        voice.paused = voice.playing;
        break;
    case MixerOp::Resume:
        voice.paused = false;
        break;
    case MixerOp::Seek:
        // The generation is taken even when nothing is playing, so the next report shows that the
        // seek was handled.
        voice.generation = command.generation;
        if (voice.clip != nullptr && voice.playing) {
            voice.position = std::clamp(command.position, 0.0, static_cast<double>(voice.clip->frames - 1));
        }
        break;
    case MixerOp::SetVolume:
        voice.volume = command.values[0];
        break;
    case MixerOp::SetPitch:
        voice.pitch = command.values[0];
        break;
    case MixerOp::SetLoop:
        voice.loop = command.flag;
        break;
    case MixerOp::SetPan:
        voice.pan[0] = command.values[0];
        voice.pan[1] = command.values[1];
        break;
    case MixerOp::SetPriority:
        // The cap keeps the value a valid index into the 257 counters of ChooseRealVoices.
        voice.priority = static_cast<int32_t>(std::min<uint32_t>(command.priority, 256));
        break;
    case MixerOp::SetBus:
        voice.bus = command.bus < kMaxBuses ? command.bus : 0;
        break;
    case MixerOp::SetIgnoreListenerPause:
        voice.ignoreListenerPause = command.flag;
        break;
    case MixerOp::SetBusVolume:
        // Slot 0 is refused, which keeps the direct route at volume 1 with reverb on.
        if (command.slot > 0 && command.slot < kMaxBuses) {
            buses_[command.slot].volume = command.values[0];
        }
        break;
    case MixerOp::SetBusReverb:
        if (command.slot > 0 && command.slot < kMaxBuses) {
            buses_[command.slot].reverb = command.flag;
        }
        break;
    case MixerOp::SetMasterVolume:
        master_.Retarget(command.values[0]);
        break;
    case MixerOp::SetListenerPause:
        listenerPaused_ = command.flag;
        break;
    case MixerOp::SetReverb:
        reverbOn_ = command.flag;
        // Switching off only starts the fade; RenderBlock keeps the reverb running until the wet
        // level reaches 0 and then marks it idle.
        wet_.Retarget(command.flag ? kReverbWet : 0.0f);
        if (command.flag) {
            reverbIdle_ = false;
        }
        break;
    case MixerOp::EngineStart:
        if (command.slot < kMaxEngineSounds && command.engine != nullptr) {
            engines_[command.slot].Start(command.engine,
                EngineSoundParams{command.values[0], command.values[1], command.values[2], command.values[3]},
                command.seed);
        }
        break;
    case MixerOp::EngineParams:
        if (command.slot < kMaxEngineSounds) {
            engines_[command.slot].SetTargets(EngineSoundParams{
                command.values[0], command.values[1], command.values[2], command.values[3]});
        }
        break;
    case MixerOp::EngineStop:
        if (command.slot < kMaxEngineSounds) {
            engines_[command.slot].Stop();
        }
        break;
    }
}

void Mixer::Render(float* interleavedStereo, int frames)
{
    ApplyCommands();
    for (int done = 0; done < frames;) {
        // The send and engine scratch buffers hold kBlockFrames frames, so no block may be longer.
        // A request for 600 frames becomes blocks of 256, 256 and 88.
        const int count = std::min(kBlockFrames, frames - done);
        RenderBlock(interleavedStereo + static_cast<ptrdiff_t>(done) * kChannels, count);
        done += count;
    }
    for (int i = 0; i < kMaxVoices; ++i) {
        Publish(i);
    }
    // Counted after the reports are stored, so a thread that sees the new total also sees reports
    // at least that recent.
    rendered_.fetch_add(static_cast<uint64_t>(std::max(frames, 0)), std::memory_order_release);
}

void Mixer::Publish(int index)
{
    const Voice& voice = voices_[static_cast<size_t>(index)];
    const uint64_t frame = voice.playing ? static_cast<uint64_t>(voice.position) & kFrameMask : 0;
    const uint64_t word
        = (static_cast<uint64_t>(voice.generation) << 48) | (voice.ended ? kEndedBit : 0) | frame;
    reports_[static_cast<size_t>(index)].store(word, std::memory_order_release);
}

// Decides which voices are mixed in this block; a smaller priority number wins. When all
// candidates fit, no ranking is needed.
void Mixer::ChooseRealVoices(bool listenerPaused)
{
    int candidates = 0;
    std::array<int32_t, 257> perPriority{};
    for (Voice& voice : voices_) {
        voice.real = false;
        if (voice.playing && !voice.paused && (!listenerPaused || voice.ignoreListenerPause)) {
            ++candidates;
            ++perPriority[static_cast<size_t>(voice.priority)];
        }
    }
    if (candidates <= kMaxRealVoices) {
        for (Voice& voice : voices_) {
            voice.real = voice.playing;
        }
        return;
    }
    // The lowest priority value that does not fit entirely; voices below it all play, voices at it
    // fill the remaining places in slot order.
    int threshold = 0;
    int below = 0;
    // Ends inside the table because more than kMaxRealVoices candidates were counted. With 40
    // voices at priority 10 and 50 at 128, it stops at threshold 128 with `below` at 40, leaving
    // 24 places.
    while (below + perPriority[static_cast<size_t>(threshold)] <= kMaxRealVoices) {
        below += perPriority[static_cast<size_t>(threshold)];
        ++threshold;
    }
    int atThreshold = kMaxRealVoices - below;
    for (Voice& voice : voices_) {
        if (!voice.playing) {
            continue;
        }
        if (voice.priority < threshold) {
            voice.real = true;
        } else if (voice.priority == threshold && atThreshold > 0) {
            voice.real = true;
            --atThreshold;
        }
    }
}

void Mixer::RenderBlock(float* out, int frames)
{
    std::fill_n(out, frames * kChannels, 0.0f);
    // A null send means the reverb is idle, and all work for it is skipped in this block.
    float* send = reverbIdle_ ? nullptr : send_.data();
    if (send != nullptr) {
        std::fill_n(send, frames * kChannels, 0.0f);
    }
    ChooseRealVoices(listenerPaused_);
    for (Voice& voice : voices_) {
        // Paused voices are neither mixed nor advanced, so they resume where they stopped.
        if (!voice.playing || voice.paused || (listenerPaused_ && !voice.ignoreListenerPause)) {
            continue;
        }
        if (voice.real) {
            MixVoice(voice, out, buses_[voice.bus].reverb ? send : nullptr, frames);
        } else {
            Advance(voice, frames);
        }
    }
    for (EngineSynth& engine : engines_) {
        if (!engine.active()) {
            continue;
        }
        engine.Render(engineScratch_.data(), frames);
        for (int i = 0; i < frames; ++i) {
            const float sample = engineScratch_[static_cast<size_t>(i)];
            // Engine sounds are mono and pass through no bus: the same sample goes to both sides
            // and to the send.
            out[2 * i] += sample;
            out[2 * i + 1] += sample;
            if (send != nullptr) {
                send[2 * i] += sample;
                send[2 * i + 1] += sample;
            }
        }
    }
    if (send != nullptr) {
        for (int i = 0; i < frames; ++i) {
            const float wet = wet_.Next();
            const float input = (send[2 * i] + send[2 * i + 1]) * 0.5f * kReverbInput;
            out[2 * i] += wet * reverb_.Process(0, input);
            out[2 * i + 1] += wet * reverb_.Process(1, input);
        }
        // Clearing once the fade is over means that a later switch-on starts with empty delay
        // lines and not with the remains of an old tail.
        if (!reverbOn_ && wet_.left == 0) {
            reverbIdle_ = true;
            reverb_.Clear();
        }
    }
    for (int i = 0; i < frames; ++i) {
        // Applied last, so the reverb tail follows the master volume too.
        const float gain = master_.Next();
        out[2 * i] *= gain;
        out[2 * i + 1] *= gain;
    }
}

void Mixer::Advance(Voice& voice, int frames)
{
    const ClipSamples& clip = *voice.clip;
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 steps by 0.5, so a block of 256
    // moves it 128 frames.
    const double step = static_cast<double>(voice.pitch) * clip.frequency / kSampleRate;
    voice.position += step * frames;
    const auto length = static_cast<double>(clip.frames);
    if (voice.position >= length) {
        if (voice.loop) {
            // The remainder keeps the loop in phase even after several passes: position 2300 in a
            // clip of 1000 frames becomes 300.
            voice.position = std::fmod(voice.position, length);
        } else {
            voice.playing = false;
            voice.ended = true;
            voice.position = 0.0;
        }
    }
    // A virtual voice that becomes real again starts at its level rather than gliding up from silence.
    voice.fresh = true;
}

void Mixer::MixVoice(Voice& voice, float* out, float* send, int frames)
{
    const ClipSamples& clip = *voice.clip;
    const float busVolume = buses_[voice.bus].volume;
    for (int c = 0; c < 2; ++c) {
        const float target = voice.volume * busVolume * voice.pan[c];
        if (voice.fresh) {
            voice.gain[c] = target;
            voice.rampLeft = 0;
        } else if (target != voice.target[c]) {
            // A change on either side restarts the shared countdown, and both sides then glide
            // from their current gains.
            voice.rampLeft = kGainRampFrames;
        }
        voice.target[c] = target;
    }
    voice.fresh = false;
    // The counter has its full value only when a ramp has just begun, since every rendered frame
    // lowers it; a ramp carried over from an earlier block keeps its steps.
    if (voice.rampLeft == kGainRampFrames) {
        for (int c = 0; c < 2; ++c) {
            voice.step[c] = (voice.target[c] - voice.gain[c]) / static_cast<float>(kGainRampFrames);
        }
    }

    const float* samples = clip.data.data();
    const int64_t length = clip.frames;
    const bool stereo = clip.channels == 2;
    const double step = static_cast<double>(voice.pitch) * clip.frequency / kSampleRate;
    double position = voice.position;
    for (int i = 0; i < frames; ++i) {
        if (voice.rampLeft > 0) {
            if (--voice.rampLeft == 0) {
                // The last frame takes the target itself, so rounding in the repeated additions
                // leaves no error behind.
                voice.gain[0] = voice.target[0];
                voice.gain[1] = voice.target[1];
            } else {
                voice.gain[0] += voice.step[0];
                voice.gain[1] += voice.step[1];
            }
        }
        // Linear interpolation between neighbouring frames: position 10.25 reads frame 10 plus a
        // quarter of the way to frame 11.
        const auto index = static_cast<int64_t>(position);
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        int64_t next = index + 1;
        if (next >= length) {
            // After the last frame a loop blends into frame 0, while a one-shot clip holds its
            // last frame instead of reading past the data.
            next = voice.loop ? 0 : index;
        }
        float left = 0.0f;
        float right = 0.0f;
        if (stereo) {
            const float* a = samples + index * 2;
            const float* b = samples + next * 2;
            left = a[0] + (b[0] - a[0]) * fraction;
            right = a[1] + (b[1] - a[1]) * fraction;
        } else {
            left = samples[index] + (samples[next] - samples[index]) * fraction;
            right = left;
        }
        left *= voice.gain[0];
        right *= voice.gain[1];
        out[2 * i] += left;
        out[2 * i + 1] += right;
        if (send != nullptr) {
            send[2 * i] += left;
            send[2 * i + 1] += right;
        }
        position += step;
        if (position >= static_cast<double>(length)) {
            if (!voice.loop) {
                voice.playing = false;
                voice.ended = true;
                voice.position = 0.0;
                // The rest of the block gets nothing from this voice, and the write-back below is
                // skipped so the position stays 0.
                return;
            }
            position = std::fmod(position, static_cast<double>(length));
        }
    }
    voice.position = position;
}

} // namespace engine
