// The SDL device back end. With no usable driver the dummy driver stands in, and its thread pulls
// the mixer in real time.
#include "tests/engine/audio/audio_fixture.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace engine {
namespace {

using testing::AudioTest;

class AudioDeviceTest : public AudioTest { };

TEST_F(AudioDeviceTest, WhenNoDeviceOpensTheDummyDriverPullsTheMixer)
{
    ASSERT_TRUE(world().OpenDevice({.driver = "no-such-driver"}));
    EXPECT_EQ(world().backend(), AudioBackend::Device);
    ASSERT_NE(world().device(), nullptr);
    EXPECT_TRUE(world().device()->isOpen());
    EXPECT_EQ(world().device()->driver(), "dummy");
    EXPECT_TRUE(world().device()->usedFallback());
    EXPECT_EQ(log().Count("using the dummy driver"), 1u);

    AudioSource* music = Source("Music", Constant("loop", 4800, 0.1f));
    music->SetLoop(true);
    music->Play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (world().mixer().renderedFrames() < 4800 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(world().mixer().renderedFrames(), 4800u);
    EXPECT_TRUE(music->isPlaying());

    // Plays, clip swaps and stops while the audio thread renders: every block it may still read
    // stays alive (the sanitizer would see otherwise).
    for (int i = 0; i < 100; ++i) {
        music->SetClip(Constant("loop", 480 + i, 0.1f));
        music->Play();
        if (i % 3 == 0) {
            music->Stop();
        }
        Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }

    float samples[4] = {1, 1, 1, 1};
    world().Render(samples, 2);
    EXPECT_TRUE(log().Contains("Render is refused"));
    EXPECT_FLOAT_EQ(samples[0], 0.0f);

    world().CloseDevice();
    EXPECT_EQ(world().backend(), AudioBackend::None);
    EXPECT_EQ(world().device(), nullptr);
    const uint64_t rendered = world().mixer().renderedFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(world().mixer().renderedFrames(), rendered);
}

} // namespace
} // namespace engine
