#include "framework/Core/Sound/SoundSetup.h"

#include "tests/framework/Core/Sound/SoundTest.h"

#include <gmock/gmock.h>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;

class SoundSetupTest : public testing::SoundTest { };

TEST_F(SoundSetupTest, ANewRequestPlaysTheRowAsItIsAndTheFullConstructorAtFullVolume)
{
    const SoundSetup fresh;
    EXPECT_EQ(fresh.id, "");
    EXPECT_EQ(fresh.audioClip, nullptr);
    EXPECT_EQ(fresh.type, SoundType::SFX);
    EXPECT_FLOAT_EQ(fresh.startTime, 0.0f);
    EXPECT_FALSE(fresh.loop);
    EXPECT_FALSE(fresh.volumeFade.has_value());
    EXPECT_EQ(fresh.priority, 128);
    EXPECT_FALSE(fresh.pitch.has_value());
    EXPECT_FLOAT_EQ(fresh.playDelay, 0.0f);
    EXPECT_FALSE(fresh.transform);
    EXPECT_EQ(fresh.minDistance, 1);
    EXPECT_EQ(fresh.maxDistance, 500);

    auto table = std::make_shared<ListSoundSO>();
    table->_listSoundInfos = {Row("coin", SoundType::SFX, 1.0f, 0.5f, {1.25f, 1.25f})};
    SoundManager* sound = StartSound(table);
    SoundSetup byId;
    byId.id = "coin";
    sound->PlayID(byId);

    const SoundSetup full(
        "coin", nullptr, SoundType::SFX, 0.0f, false, std::nullopt, 0.0f, 64, std::nullopt, nullptr, 1, 500);
    ASSERT_TRUE(full.volumeFade.has_value());
    EXPECT_FLOAT_EQ(full.volumeFade->init, 0.0f);
    EXPECT_FLOAT_EQ(full.volumeFade->target, 1.0f);
    EXPECT_FLOAT_EQ(full.volumeFade->duration, 0.0f);
    EXPECT_EQ(sound->PlayID(full)->priority(), 64);

    // By clip: the request's type is the sound's.
    SoundSetup byClip;
    byClip.audioClip = sound->GetAudioClipInSO("coin");
    byClip.type = SoundType::MUSIC;
    sound->PlayClip(byClip);
    EXPECT_EQ(sound->GetListSoundPlayings().back()->SoundData.type, SoundType::MUSIC);
    EXPECT_THAT(AudioLines(),
        ElementsAre("Play coin volume=0.5 pitch=1.25 source=coin",
            "Play coin volume=1 pitch=1.25 source=coin", "Play coin volume=0.5 pitch=1.25 source=coin"));
}

} // namespace
} // namespace Zarvo
