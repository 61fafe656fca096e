// Mixing 32 voices for one second of audio: 48,000 frames pulled in 1,024-frame callbacks as the SDL
// device pulls them. The voices loop clips of both channel counts and two sample rates at different
// pitches and placements; the second case adds the reverb and two engine sounds. Counters:
// `x_realtime` is seconds of audio mixed per second of CPU time; Render must not allocate.
#include "bench/support/alloc_counter.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

// Each run fills a fresh mixer through its command queue, makes one untimed Render call so setup
// stays out of the measurement, then times only further Render calls. Clips and the engine
// description are passed by pointer, so they must stay alive and unmoved while the mixer renders.
constexpr int kVoices = 32;
constexpr int kCallbackFrames = 1024;

// Index i picks the format: 0 is mono at 48000, 1 stereo at 48000, 2 mono at 44100 and 3 stereo at
// 44100, so clip 3 holds 88200 samples. The sine step grows with i, and samples peak at 0.1.
std::vector<engine::ClipSamples> MakeClips()
{
    std::vector<engine::ClipSamples> clips;
    for (int i = 0; i < 4; ++i) {
        engine::ClipSamples clip;
        clip.channels = 1 + i % 2;
        clip.frequency = i < 2 ? 48000 : 44100;
        clip.frames = clip.frequency; // one second
        clip.data.resize(static_cast<size_t>(clip.frames * clip.channels));
        for (size_t s = 0; s < clip.data.size(); ++s) {
            clip.data[s] = 0.1f * std::sin(static_cast<float>(s) * 0.01f * static_cast<float>(i + 1));
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}

void Send(engine::Mixer& mixer, engine::MixerCommand command)
{
    // A refused command is retried after rendering one frame, which lets the mixer take in what is
    // already waiting. Without that Render, the loop could spin forever, as no other thread drains
    // the mixer here.
    while (!mixer.Send(command)) {
        float scratch[2];
        mixer.Render(scratch, 1);
    }
}

void BM_Mix32VoicesForOneSecond(benchmark::State& state)
{
    const bool withReverbAndEngines = state.range(0) != 0;
    const std::vector<engine::ClipSamples> clips = MakeClips();
    auto mixer = std::make_unique<engine::Mixer>();
    for (int v = 0; v < kVoices; ++v) {
        engine::MixerCommand command;
        command.slot = static_cast<uint16_t>(v);
        command.op = engine::MixerOp::SetVolume;
        command.values[0] = 0.5f;
        Send(*mixer, command);
        command.op = engine::MixerOp::SetPitch;
        // Pitch rises from 0.7 at voice 0 through 1.0 at voice 16 to about 1.28 at voice 31.
        command.values[0] = 0.7f + 0.6f * static_cast<float>(v) / kVoices;
        Send(*mixer, command);
        command.op = engine::MixerOp::SetPan;
        // The two pan values add up to 1: voice 8 sends 0.75 and 0.25.
        command.values[0] = 1.0f - static_cast<float>(v) / kVoices;
        command.values[1] = static_cast<float>(v) / kVoices;
        Send(*mixer, command);
        command.op = engine::MixerOp::Play;
        command.flag = true; // loop
        command.generation = 1;
        // Eight voices share each of the four clips.
        command.clip = &clips[static_cast<size_t>(v) % clips.size()];
        Send(*mixer, command);
    }
    // Declared outside the if block because the mixer still needs it during the timed loop.
    const engine::EngineSoundDesc engineSound{.name = "bike"};
    if (withReverbAndEngines) {
        engine::MixerCommand command;
        command.op = engine::MixerOp::SetReverb;
        command.flag = true;
        Send(*mixer, command);
        for (int e = 0; e < 2; ++e) {
            command.op = engine::MixerOp::EngineStart;
            command.slot = static_cast<uint16_t>(e);
            command.engine = &engineSound;
            command.seed = 7u + static_cast<uint32_t>(e);
            command.values[0] = 1.0f;
            command.values[1] = 4000.0f + 3000.0f * static_cast<float>(e);
            command.values[2] = 0.5f;
            command.values[3] = 1.0f;
            Send(*mixer, command);
        }
    }
    std::vector<float> buffer(kCallbackFrames * engine::Mixer::kChannels);
    // Must come before the allocation baseline is read, so that work done while applying the
    // queued commands isn't counted.
    mixer->Render(buffer.data(), kCallbackFrames); // the commands above

    const uint64_t before = bench::Allocations();
    float sum = 0.0f;
    for (auto _ : state) {
        for (int done = 0; done < engine::Mixer::kSampleRate; done += kCallbackFrames) {
            // The last callback is shortened to end exactly on one second: 46 full callbacks cover
            // 47104 frames and the 47th asks for 896.
            const int frames = std::min(kCallbackFrames, engine::Mixer::kSampleRate - done);
            mixer->Render(buffer.data(), frames);
            sum += buffer[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    const uint64_t allocated = bench::Allocations() - before;
    // Each iteration mixes one second, so iterations divided by CPU time gives the ratio directly.
    state.counters["x_realtime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0) {
        state.SkipWithError("Render allocated");
    }
}
BENCHMARK(BM_Mix32VoicesForOneSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
