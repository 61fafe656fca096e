/*
 * Checks how a SoundSetup request turns into a playing sound when passed to SoundManager's PlayID
 * or PlayClip. One test leaves fields unset to see what the table row supplies, the other sets
 * them and reads them back from the AudioSource. StartSound has to run first, since it starts the
 * audio recording and builds the root with the sound table that both play calls look into.
 */
#include "framework/Core/Sound/SoundSetup.h"

#include "tests/framework/Core/Sound/SoundTest.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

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
    // Volume 0.5 and pitch 1.25 differ from the usual 1, so the recorded lines show whether a
    // value came from the row. Equal pitch bounds leave one possible pitch.
    table->_listSoundInfos = {Row("coin", SoundType::SFX, 1.0f, 0.5f, {1.25f, 1.25f})};
    SoundManager* sound = StartSound(table);
    SoundSetup byId;
    byId.id = "coin";
    sound->PlayID(byId);

    // Unlike the default request, this one ends up with a fade from 0 to 1 over 0 seconds. It
    // overrides the row's 0.5, hence volume=1 in the second recorded play, while the unset pitch
    // still gives the row's 1.25.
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

TEST_F(SoundSetupTest, EveryFieldOfARequestReachesTheSoundItStarts)
{
    SoundManager* sound = StartSound();
    engine::GameObject* horn = engine::GameObject::Create("Horn");
    horn->transform()->SetPosition({3.0f, 0.0f, 4.0f});
    SoundSetup request;
    // The id and the clip name different sounds on purpose, so the source's clip shows which of
    // the two each play method went by.
    request.id = "coin";
    request.audioClip = sound->GetAudioClipInSO("click");
    request.type = SoundType::MUSIC;
    request.startTime = 0.05f;
    request.loop = true;
    // With a duration of 0 the volume is already 0.75 when play returns, so the checks need no
    // frame in between.
    request.volumeFade = VolumeFade(0.0f, 0.75f, 0.0f);
    request.priority = 3;
    request.pitch = MinMaxFloat(1.5f, 1.5f);
    request.transform = horn->transform();
    request.minDistance = 2;
    request.maxDistance = 40;

    struct Case {
        const char* name;
        engine::AudioSource* (*play)(SoundManager&, const SoundSetup&);
        const char* clip;
        SoundType type; // by id the row's, by clip the request's
    };
    const Case cases[] = {
        {"by id", [](SoundManager& s, const SoundSetup& r) { return s.PlayID(r); }, "coin", SoundType::SFX},
        {"by clip", [](SoundManager& s, const SoundSetup& r) { return s.PlayClip(r); }, "click",
            SoundType::MUSIC},
    };
    for (const Case& c : cases) {
        engine::AudioSource* source = c.play(*sound, request);
        ASSERT_NE(source, nullptr) << c.name;
        EXPECT_EQ(source->clip()->name(), c.clip) << c.name;
        EXPECT_EQ(sound->GetListSoundPlayings().back()->SoundData.type, c.type) << c.name;
        EXPECT_NEAR(source->time(), 0.05f, 1e-3f) << c.name;
        EXPECT_TRUE(source->loop()) << c.name;
        EXPECT_FLOAT_EQ(source->volume(), 0.75f) << c.name;
        EXPECT_EQ(source->priority(), 3) << c.name;
        EXPECT_FLOAT_EQ(source->pitch(), 1.5f) << c.name;
        EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f) << c.name;
        EXPECT_EQ(source->transform()->position(), engine::Vector3(3.0f, 0.0f, 4.0f)) << c.name;
        EXPECT_FLOAT_EQ(source->minDistance(), 2.0f) << c.name;
        EXPECT_FLOAT_EQ(source->maxDistance(), 40.0f) << c.name;
    }
    // Both sounds loop and would stay in the list, which has to be empty for the delay checks
    // below.
    sound->StopAll();

    // The delay: a play by id waits under its id, a play by clip under the clip's name.
    request.playDelay = 0.5f;
    sound->PlayID(request);
    sound->PlayClip(request);
    EXPECT_TRUE(sound->GetListSoundPlayings().empty());
    EXPECT_EQ(sound->GetPlayingTweens().count("coin"), 1u);
    EXPECT_EQ(sound->GetPlayingTweens().count("click"), 1u);
    // Thirty frames cover the 0.5 s delay if each lasts at least 1/60 s. Looping is still on, so
    // the 0.1 s click cannot run out before the count.
    Frames(30);
    EXPECT_EQ(sound->GetListSoundPlayings().size(), 2u);
}

} // namespace
} // namespace Zarvo
