// Sources, listener, buses and reverb zones heard through the mixer's pull interface (no device).
#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/spsc_queue.h"
#include "engine/core/quaternion.h"
#include "tests/engine/audio/audio_fixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <thread>

namespace engine {
namespace {

using testing::AudioTest;

class MixerTest : public AudioTest { };

TEST_F(MixerTest, TwoSourcesMixToTheSumOfTheirSamples)
{
    // A mono ramp at half volume and a stereo clip with distinct channels at full volume.
    AudioSource* ramp = Source("Ramp", Ramp("ramp", 1000));
    ramp->SetVolume(0.5f);
    std::vector<float> stereo(4000 * 2);
    for (int i = 0; i < 4000; ++i) {
        stereo[static_cast<size_t>(2 * i)] = 0.25f;
        stereo[static_cast<size_t>(2 * i + 1)] = -0.125f;
    }
    AudioSource* pad = Source("Pad", AudioClip::FromSamples("pad", stereo, 2, 48000));
    ramp->Play();
    pad->Play();

    const std::vector<float> out = Pull(2000);
    for (int frame : {0, 1, 500, 999}) {
        // Sample n of the ramp is n * 1e-4, so an output value tells which clip frame was played.
        // Frame 500 gives 0.025 at half volume, hence 0.275 left and -0.1 right with the pad
        // added.
        const float expectedRamp = 0.5f * static_cast<float>(frame) * 1e-4f;
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(2 * frame)], expectedRamp + 0.25f) << frame;
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(2 * frame + 1)], expectedRamp - 0.125f) << frame;
    }
    // The ramp ended at its 1000th frame; the pad goes on alone.
    for (int frame : {1000, 1999}) {
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(2 * frame)], 0.25f) << frame;
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(2 * frame + 1)], -0.125f) << frame;
    }
    EXPECT_FALSE(ramp->isPlaying());
    // A clip that runs out rewinds, so the time is 0 and not 1000 frames.
    EXPECT_FLOAT_EQ(ramp->time(), 0.0f);
    EXPECT_TRUE(pad->isPlaying());
    EXPECT_NEAR(pad->time(), 2000.0f / 48000.0f, 1e-6f);
}

TEST_F(MixerTest, VolumeScalesAndChangesGlideToTheNewLevel)
{
    AudioSource* source = Source("Tone", Constant("dc", 48000, 0.8f));
    source->SetVolume(0.25f);
    source->Play();
    EXPECT_FLOAT_EQ(Pull(10)[0], 0.2f); // a new play starts at its level at once

    source->SetVolume(1.0f);
    const std::vector<float> glide = Pull(Mixer::kGainRampFrames + 10);
    EXPECT_GT(glide[2 * 10], 0.2f);
    EXPECT_LT(glide[2 * 10], 0.8f);
    EXPECT_FLOAT_EQ(glide[2 * (Mixer::kGainRampFrames + 5)], 0.8f);

    source->SetMute(true);
    // The glide down to silence is pulled first and thrown away.
    Pull(Mixer::kGainRampFrames);
    EXPECT_FLOAT_EQ(Pull(10)[0], 0.0f);
    EXPECT_TRUE(source->isPlaying()); // muted, not stopped
}

TEST_F(MixerTest, PitchChangesTheRateOfPlaybackWithInterpolation)
{
    const struct {
        float pitch;
        int frame;
        float expected; // the ramp's value at frame × pitch
    } cases[] = {
        {1.0f, 100, 100e-4f},
        {2.0f, 100, 200e-4f},
        {0.5f, 101, 50.5e-4f}, // between two samples
        {1.5f, 11, 16.5e-4f},
    };
    // At pitch 0.5 output frame 101 falls on clip position 50.5, the mean of samples 50 and 51.
    // Even at pitch 2 the 1000 frames use up 2000 of the clip's 4800, so no case runs into the
    // end.
    for (const auto& c : cases) {
        AudioSource* source = Source("Ramp", Ramp("ramp", 4800));
        source->SetPitch(c.pitch);
        source->Play();
        const std::vector<float> out = Pull(1000);
        EXPECT_NEAR(out[static_cast<size_t>(2 * c.frame)], c.expected, 1e-6f) << "pitch " << c.pitch;
        EXPECT_NEAR(source->time(), 1000.0f * c.pitch / 48000.0f, 1e-4f) << "pitch " << c.pitch;
        // The voice would otherwise sound on under the next case.
        Object::DestroyImmediate(source->gameObject());
    }
}

TEST_F(MixerTest, LogarithmicRollOffAndPanningAtSetDistances)
{
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    const struct {
        Vector3 position;
        float blend;
        float left;
        float right;
    } cases[] = {
        {{0, 0, 0.5f}, 1.0f, 1.0f, 1.0f}, // inside the minimum distance
        {{0, 0, 1}, 1.0f, 1.0f, 1.0f}, {{0, 0, 2}, 1.0f, 0.5f, 0.5f}, // min / distance
        {{0, 0, 10}, 1.0f, 0.1f, 0.1f},
        {{0, 0, 1000}, 1.0f, 0.01f, 0.01f}, // held from the maximum distance (100)
        {{0, 0, 2}, 0.5f, 0.75f, 0.75f}, // half 2D, half 3D
        {{0, 0, 10}, 0.0f, 1.0f, 1.0f}, // 2D: no roll-off
        {{2, 0, 0}, 1.0f, 0.0f, 0.5f}, // to the right
        {{-4, 0, 0}, 0.5f, 0.625f, 0.3125f}, // half to the left
    };
    // Blend weighs level and pan apart. At (-4, 0, 0) with blend 0.5 the level is 0.5 * 1 + 0.5 *
    // 0.25 = 0.625; the far side, silent in full 3D, is only halved, giving 0.3125 on the right.
    for (const auto& c : cases) {
        AudioSource* source = Source("Far", Constant("dc", 48000, 1.0f));
        source->SetMaxDistance(100.0f);
        source->SetSpatialBlend(c.blend);
        // Set before Play, so the voice starts at its final gains and four frames are enough; a
        // later move would glide.
        source->transform()->SetPosition(c.position);
        source->Play();
        const std::vector<float> out = Pull(4);
        EXPECT_NEAR(out[0], c.left, 1e-5f) << c.position.x << ", " << c.position.z << " blend " << c.blend;
        EXPECT_NEAR(out[1], c.right, 1e-5f) << c.position.x << ", " << c.position.z << " blend " << c.blend;
        Object::DestroyImmediate(source->gameObject());
    }
}

TEST_F(MixerTest, PlacementFollowsTheSourceAndTheListenerEachFrame)
{
    auto* ears = GameObject::Create("Ears")->AddComponent<AudioListener>();
    AudioSource* source = Source("Horn", Constant("dc", 480000, 1.0f));
    source->SetLoop(true);
    source->SetSpatialBlend(1.0f);
    source->transform()->SetPosition({0, 0, 1});
    source->Play();
    EXPECT_NEAR(Pull(4)[0], 1.0f, 1e-5f);

    source->transform()->SetPosition({0, 0, 4});
    // A move is heard after an engine frame has passed it on and the gains have glided: at
    // distance 4 the level is 1 / 4.
    Frame();
    Pull(Mixer::kGainRampFrames);
    EXPECT_NEAR(Pull(4)[0], 0.25f, 1e-5f);

    // Turned around, the listener hears a source on +X on its left.
    source->transform()->SetPosition({1, 0, 0});
    ears->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    Frame();
    Pull(Mixer::kGainRampFrames);
    const std::vector<float> out = Pull(4);
    EXPECT_NEAR(out[0], 1.0f, 1e-4f);
    EXPECT_NEAR(out[1], 0.0f, 1e-4f);
}

TEST_F(MixerTest, PauseAndUnPauseKeepThePlayPosition)
{
    AudioSource* source = Source("Ramp", Ramp("ramp", 9600));
    source->Play();
    Pull(1000);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    const std::vector<float> paused = Pull(500);
    EXPECT_FLOAT_EQ(paused[0], 0.0f);
    EXPECT_FLOAT_EQ(paused[998], 0.0f);
    EXPECT_NEAR(source->time(), 1000.0f / 48000.0f, 1e-6f);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    const std::vector<float> resumed = Pull(10);
    EXPECT_FLOAT_EQ(resumed[0], 1000e-4f); // frame 1000 of the clip comes next
    EXPECT_NEAR(source->time(), 1010.0f / 48000.0f, 1e-6f);

    // Play on a paused source resumes it too; on a playing one it starts over.
    source->Pause();
    source->Play();
    // The ten frames after UnPause ended at 1009, so this resumes at 1010; the second Play goes
    // back to frame 0.
    EXPECT_FLOAT_EQ(Pull(1)[0], 1010e-4f);
    source->Play();
    EXPECT_FLOAT_EQ(Pull(1)[0], 0.0f);
}

TEST_F(MixerTest, StopRewindsAndATimeSetWhileStoppedStartsTheNextPlay)
{
    AudioSource* source = Source("Ramp", Ramp("ramp", 9600));
    source->Play();
    Pull(300);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_FLOAT_EQ(Pull(4)[0], 0.0f);

    // Play does not reset a time set while stopped: 0.1 s * 48000 is frame 4800, whose sample is
    // 0.48.
    source->SetTime(0.1f); // frame 4800
    EXPECT_FLOAT_EQ(source->time(), 0.1f);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.1f); // before the mixer has started it
    EXPECT_FLOAT_EQ(Pull(4)[0], 4800e-4f);

    // Seeking while playing.
    source->SetTime(0.05f);
    // The new time is reported at once, before any pull has moved the voice to frame 2400.
    EXPECT_FLOAT_EQ(source->time(), 0.05f);
    EXPECT_FLOAT_EQ(Pull(4)[0], 2400e-4f);
}

TEST_F(MixerTest, LoopingWrapsAndAOneShotEnds)
{
    AudioSource* loop = Source("Loop", Ramp("ramp", 100));
    loop->SetLoop(true);
    loop->Play();
    // 250 frames take the 100-frame clip round twice and leave it at frame 50, the next to be
    // played.
    const std::vector<float> out = Pull(250);
    EXPECT_FLOAT_EQ(out[2 * 100], 0.0f);
    EXPECT_FLOAT_EQ(out[2 * 249], 49e-4f);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_NEAR(loop->time(), 50.0f / 48000.0f, 1e-7f);

    loop->SetLoop(false);
    // With looping off the voice finishes the 50 frames it has left and ends within this pull.
    Pull(100);
    EXPECT_FALSE(loop->isPlaying());
    loop->Play(); // plays again after its end
    EXPECT_TRUE(loop->isPlaying());
    // Index 2 is the left side of the second frame: 1e-4 shows the clip began again at its first.
    EXPECT_FLOAT_EQ(Pull(2)[2], 1e-4f);
}

TEST_F(MixerTest, ListenerPauseHoldsAllButTheSourcesThatIgnoreIt)
{
    AudioSource* music = Source("Music", Ramp("ramp", 48000));
    AudioSource* ui = Source("Click", Constant("dc", 48000, 0.5f));
    ui->SetIgnoreListenerPause(true);
    music->Play();
    ui->Play();
    Pull(1000);

    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    // The music would add 0.1 here, so 0.5 shows it is held from the first frame without a fade.
    const std::vector<float> held = Pull(500);
    EXPECT_FLOAT_EQ(held[0], 0.5f); // only the click
    // A listener pause leaves isPlaying true, unlike Pause on the source itself.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 1000.0f / 48000.0f, 1e-6f);
    EXPECT_NEAR(ui->time(), 1500.0f / 48000.0f, 1e-6f);

    AudioListener::SetPause(false);
    EXPECT_FLOAT_EQ(Pull(2)[0], 0.5f + 1000e-4f);
}

TEST_F(MixerTest, ListenerVolumeScalesEverything)
{
    AudioSource* source = Source("Tone", Constant("dc", 48000, 0.8f));
    source->Play();
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
    // The listener volume glides as a source's own does. It is set on the class, with no listener
    // in the scene.
    Pull(Mixer::kGainRampFrames);
    EXPECT_FLOAT_EQ(Pull(2)[0], 0.4f);
}

TEST_F(MixerTest, BusesScaleTheirSourcesAndReverbZonesActOnTheBusesThatTakeThem)
{
    auto music = std::make_shared<AudioBus>("Music");
    auto dry = std::make_shared<AudioBus>("Dry");
    EXPECT_NE(music->index(), 0);
    EXPECT_NE(music->index(), dry->index());
    dry->SetReverbZones(false);

    AudioSource* song = Source("Song", Constant("dc", 48000, 0.8f));
    song->SetOutputBus(music);
    song->Play();
    music->SetVolume(0.5f);
    Pull(Mixer::kGainRampFrames);
    EXPECT_FLOAT_EQ(Pull(2)[0], 0.4f);
    // Its constant signal would otherwise count as tail energy in the measurements below.
    song->Stop();

    // A click through each route with a reverb zone present: only the reverb's tail differs.
    auto* zone = GameObject::Create("Tunnel")->AddComponent<AudioReverbZone>();
    Pull(Mixer::kGainRampFrames);
    // Measures what is still heard after the click: the clip lasts 480 frames and the sum starts
    // at frame 1000, so a route without reverb gives exactly 0. Each call leaves the reverb empty
    // for the next, which an exact zero depends on.
    auto tailEnergy = [this](const std::shared_ptr<AudioBus>& bus) {
        AudioSource* click = Source("Click", Constant("click", 480, 0.5f));
        click->SetOutputBus(bus);
        click->Play();
        const std::vector<float> out = Pull(9600);
        Object::DestroyImmediate(click->gameObject());
        double energy = 0.0;
        for (size_t i = 2 * 1000; i < out.size(); ++i) {
            energy += static_cast<double>(out[i]) * out[i];
        }
        Pull(48000); // let the tail die away
        return energy;
    };
    EXPECT_EQ(tailEnergy(dry), 0.0); // first, while the reverb holds nothing
    EXPECT_GT(tailEnergy(nullptr), 1e-3);
    // The bus halves the amplitude and so quarters the energy, hence the lower limit.
    EXPECT_GT(tailEnergy(music), 1e-4);

    // An inactive zone has to fall silent entirely; the glide out of its level is pulled before
    // measuring.
    zone->gameObject()->SetActive(false);
    Pull(Mixer::kGainRampFrames);
    EXPECT_EQ(tailEnergy(nullptr), 0.0);
}

TEST_F(MixerTest, BeyondTheRealVoicesTheLeastImportantPlaySilently)
{
    // Fills every real voice with sources that rank ahead, a lower number being more important.
    // Their clips are silent, so whatever is heard comes from the extra source.
    for (int i = 0; i < Mixer::kMaxRealVoices; ++i) {
        AudioSource* quiet = Source("Quiet", Constant("silence", 48000, 0.0f));
        quiet->SetPriority(10);
        quiet->Play();
    }
    AudioSource* extra = Source("Extra", Constant("dc", 48000, 0.5f));
    extra->SetPriority(200);
    extra->Play();
    EXPECT_FLOAT_EQ(Pull(10)[0], 0.0f);
    EXPECT_NEAR(extra->time(), 10.0f / 48000.0f, 1e-7f); // virtual: it still advances

    // Rank is worked out anew while playing: with priority 0 the source takes a real voice at the
    // next pull and is heard at full level from its first frame.
    extra->SetPriority(0);
    EXPECT_FLOAT_EQ(Pull(10)[0], 0.5f);
}

TEST_F(MixerTest, ASourceSoundsOnlyWhileActiveAndEnabled)
{
    AudioSource* source = Source("Engine", Constant("dc", 48000, 0.5f));
    source->Play();
    EXPECT_FLOAT_EQ(Pull(2)[0], 0.5f);

    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(Pull(2)[0], 0.0f);

    source->gameObject()->SetActive(true);
    // The object is active again, so the disabled component alone makes Play refuse.
    source->SetEnabled(false);
    source->Play();
    EXPECT_TRUE(log().Contains("Can not play a disabled audio source"));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(Pull(2)[0], 0.0f);
}

TEST_F(MixerTest, ChangingAPlayingClipTakesEffectAtTheNextPlay)
{
    std::shared_ptr<AudioClip> clip = Constant("dc", 4800, 0.25f);
    AudioSource* source = Source("Source", clip);
    source->Play();
    // One value at offset 0 changes just the first frame, the one a new Play starts with.
    const float update[] = {0.75f};
    ASSERT_TRUE(clip->SetData(update, 0));
    // Nothing was pulled between Play and SetData, so the samples must be settled at Play and not
    // when the mixer first runs.
    EXPECT_FLOAT_EQ(Pull(2)[0], 0.25f); // the voice goes on with the samples it started with

    source->Play();
    EXPECT_FLOAT_EQ(Pull(2)[0], 0.75f);
}

TEST_F(MixerTest, ACopiedSourceHasTheSettingsAndIsStopped)
{
    AudioSource* source = Source("Horn", Constant("dc", 4800, 0.5f));
    source->SetVolume(0.5f);
    source->SetLoop(true);
    source->SetSpatialBlend(0.75f);
    source->Play();
    // The copy shares the clip pointer and takes the settings, yet not the play state, though the
    // original is still playing.
    AudioSource copy(*source);
    EXPECT_EQ(copy.clip(), source->clip());
    EXPECT_FLOAT_EQ(copy.volume(), 0.5f);
    EXPECT_TRUE(copy.loop());
    EXPECT_FLOAT_EQ(copy.spatialBlend(), 0.75f);
    EXPECT_FALSE(copy.isPlaying());
}

TEST(SpscQueueTest, OneProducerAndOneConsumerSeeEveryItemInOrder)
{
    SpscQueue<uint64_t, 64> queue;
    // Far more than the 64 slots, so the queue wraps around thousands of times with both threads
    // at work.
    constexpr uint64_t kItems = 200'000;
    std::thread consumer([&queue] {
        uint64_t expected = 0;
        uint64_t value = 0;
        // Spins on an empty queue; expected moves on only after a successful pop, so a lost,
        // doubled or swapped item fails the comparison.
        while (expected < kItems) {
            if (queue.TryPop(value)) {
                ASSERT_EQ(value, expected);
                ++expected;
            }
        }
    });
    // i advances only when the push succeeds, so a full queue makes the producer retry the same
    // value.
    for (uint64_t i = 0; i < kItems;) {
        if (queue.TryPush(i)) {
            ++i;
        }
    }
    consumer.join();
    EXPECT_EQ(queue.size(), 0u);

    // All 64 slots can be filled, with none kept free to tell full from empty.
    for (uint64_t i = 0; i < 64; ++i) {
        EXPECT_TRUE(queue.TryPush(i));
    }
    EXPECT_FALSE(queue.TryPush(64)); // full
}

} // namespace
} // namespace engine
