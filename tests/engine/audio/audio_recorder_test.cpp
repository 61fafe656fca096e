// The recording back end: the frame loop drives the mixer and every play, stop and pause is logged.
#include "engine/audio/engine_sound.h"
#include "tests/engine/audio/audio_fixture.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::AudioTest;
using ::testing::ElementsAre;

class AudioRecorderTest : public AudioTest { };

TEST_F(AudioRecorderTest, SeesAScriptedSequence)
{
    // Recording starts before any source plays, so the sequence is captured from its first event
    // at time 0.
    AudioRecorder& recorder = world().StartRecording();
    EXPECT_EQ(world().backend(), AudioBackend::Recording);
    AudioSource* click = Source("Button", Constant("ui_click", 4800, 0.5f));
    AudioSource* music = Source("MusicPlayer", Constant("menu_music", 48000, 0.5f));
    music->SetLoop(true);
    music->SetVolume(0.5f);
    music->SetPitch(1.25f);
    EngineSound::Define(EngineSoundDesc{.name = "bike_sport"});

    click->Play();
    Frame();
    music->Play();
    Frames(2);
    music->Pause();
    music->Pause(); // already paused: nothing to log
    music->UnPause();
    music->SetMute(true);
    // Setting the mute flag logs nothing by itself; it shows up as the last word of this Stop
    // line.
    music->Stop();
    click->Stop(); // 0.1 s long, still playing after 0.06 s
    // The click has already been stopped, so this call adds no event.
    click->Stop();
    EngineSound::Start("bike_sport");
    EngineSound::SetVolume("bike_sport", 0.5f);
    EngineSound::Stop("bike_sport");

    // Each line gives the volume and pitch as they are at that moment. The engine sound starts at
    // volume 1 and stops at 0.5, although the change in between has no line of its own. The
    // repeated Pause and Stop leave no trace, which makes eight lines.
    EXPECT_THAT(recorder.lines(),
        ElementsAre("Play ui_click volume=1 pitch=1 source=Button",
            "Play menu_music volume=0.5 pitch=1.25 source=MusicPlayer",
            "Pause menu_music volume=0.5 pitch=1.25 source=MusicPlayer",
            "UnPause menu_music volume=0.5 pitch=1.25 source=MusicPlayer",
            "Stop menu_music volume=0.5 pitch=1.25 source=MusicPlayer mute",
            "Stop ui_click volume=1 pitch=1 source=Button",
            "Play bike_sport volume=1 pitch=1 source=EngineSound",
            "Stop bike_sport volume=0.5 pitch=1 source=EngineSound"));
    ASSERT_EQ(recorder.events().size(), 8u);
    // Times come from the frame clock, at 0.02 s per frame: the click plays before any frame, the
    // music after one and its pause after three.
    EXPECT_DOUBLE_EQ(recorder.events()[0].time, 0.0);
    EXPECT_DOUBLE_EQ(recorder.events()[1].time, 0.02);
    EXPECT_DOUBLE_EQ(recorder.events()[2].time, 0.06);

    recorder.SetLogEvents(true);
    click->Play();
    EXPECT_TRUE(log().Contains("Audio: Play ui_click volume=1 pitch=1 source=Button"));
}

TEST_F(AudioRecorderTest, TheFrameClockDrivesTheMixer)
{
    AudioRecorder& recorder = world().StartRecording();
    AudioSource* shot = Source("Shot", Constant("shot", 24000, 0.5f)); // 0.5 s
    shot->Play();
    Frames(24);
    // A frame of 0.02 s at 48000 Hz is 960 frames of audio.
    EXPECT_EQ(recorder.renderedFrames(), 24 * 960);
    EXPECT_TRUE(shot->isPlaying());
    EXPECT_FLOAT_EQ(recorder.lastPeak(), 0.5f);
    EXPECT_NEAR(shot->time(), 0.48f, 1e-6f);

    // 26 frames are 0.52 s, past the 0.5 s of the clip, so the source has ended without a call to
    // Stop.
    Frames(2);
    EXPECT_FALSE(shot->isPlaying());

    // Frame times that are not whole frames of audio carry their remainder over.
    Frames(3, 1.0 / 60.0);
    // A sixtieth of a second is 800 frames of audio, so three of them add 2400 to the 24960
    // rendered so far.
    EXPECT_EQ(recorder.renderedFrames(), 26 * 960 + 2400);

    float samples[2];
    // While recording, the frame loop is what pulls the mixer. A direct Render would take audio
    // out of that sequence, so it is refused with a message.
    world().Render(samples, 1);
    EXPECT_TRUE(log().Contains("Render is refused"));

    world().StopRecording();
    EXPECT_EQ(world().recorder(), nullptr);
    EXPECT_EQ(world().backend(), AudioBackend::None);
}

} // namespace
} // namespace engine
