/*
 * Checks that the chained builder hands its settings on to the sound module, and that its own
 * volume and pitch always win over those of the table row. The builder's defaults are read from
 * its fields; the effect of a play is read from the playing source and from the recorded audio
 * lines.
 */
#include "framework/Core/Sound/SoundBuilder.h"

#include "tests/framework/Core/Sound/SoundTest.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

#include <gmock/gmock.h>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;

// Takes its table, clip and log helpers from the shared sound fixture.
class SoundBuilderTest : public testing::SoundTest { };

TEST_F(SoundBuilderTest, ABuilderAlwaysBringsARampAndAPitchRange)
{
    // These defaults matter to the plays below, because they are sent along even when no setter
    // was called.
    const SoundBuilder fresh;
    EXPECT_EQ(fresh._id, "");
    EXPECT_EQ(fresh._audioType, SoundType::SFX);
    EXPECT_FLOAT_EQ(fresh._volume.init, 1.0f);
    EXPECT_FLOAT_EQ(fresh._volume.target, 1.0f);
    EXPECT_FLOAT_EQ(fresh._volume.duration, 0.0f);
    EXPECT_FLOAT_EQ(fresh._pitch.min, 1.0f);
    EXPECT_FLOAT_EQ(fresh._pitch.max, 1.0f);
    EXPECT_EQ(fresh._priority, 128);
    EXPECT_EQ(fresh._minDistance, 1);
    EXPECT_EQ(fresh._maxDistance, 500);

    // Without the sound module the plays do nothing.
    SoundBuilder().SetId("coin").PlayWithID().PlayWithClip();

    auto table = std::make_shared<ListSoundSO>();
    // Volume 0.5 and pitch 1.25 differ from the builder's defaults of 1 and 1, so the recorded
    // line shows whose values were used.
    table->_listSoundInfos = {Row("coin", SoundType::SFX, 1.0f, 0.5f, {1.25f, 1.25f})};
    SoundManager* sound = StartSound(table);
    // The row's volume and pitch are not used.
    SoundBuilder().SetId("coin").PlayWithID();

    engine::GameObject* horn = engine::GameObject::Create("Horn");
    horn->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    SoundBuilder builder;
    SoundBuilder& chained = builder.SetClip(Clip("siren", 2.0f))
                                .SetAudioType(SoundType::MUSIC)
                                .SetStartTime(0.5f)
                                .SetLoop(true)
                                .SetPriority(9)
                                .SetPitch({0.75f, 0.75f})
                                .SetVolume(VolumeFade(0.0f, 0.6f, 0.0f))
                                .Set3D(horn->transform(), 4, 40)
                                .PlayWithClip();
    // The setters and the plays return the builder itself, not a copy.
    EXPECT_EQ(&chained, &builder);
    // The newest sound stands at the back of the list.
    engine::AudioSource* siren = sound->GetListSoundPlayings().back()->AudioSource.get();
    EXPECT_EQ(sound->GetListSoundPlayings().back()->SoundData.type, SoundType::MUSIC);
    EXPECT_TRUE(siren->loop());
    EXPECT_EQ(siren->priority(), 9);
    EXPECT_NEAR(siren->time(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(siren->spatialBlend(), 1.0f);
    EXPECT_EQ(siren->transform()->position(), engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(siren->maxDistance(), 40.0f);

    // A delayed play starts later.
    SoundBuilder().SetId("coin").SetPlayDelay(0.5f).PlayWithID();
    EXPECT_THAT(AudioLines(),
        ElementsAre(
            "Play coin volume=1 pitch=1 source=coin", "Play siren volume=0.6 pitch=0.75 source=siren"));
    // 0.5 s is 25 frames of 0.02 s; one more makes sure the delay is over.
    Frames(26);
    EXPECT_EQ(AudioLines().size(), 3u);
}

} // namespace
} // namespace Zarvo
