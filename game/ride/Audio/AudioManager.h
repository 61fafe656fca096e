#pragma once
// The race's own sound effects: crashes, impacts, pass-bys, horns, the metal scrape, thunder, rain,
// the time trial's clock tick, rewards and purchases. Each effect is an audio source with a base
// volume of its own; one master effects volume and one mute switch act on all of them, and fades
// move them in and out (stepping on SmartRealTime, so they run during a pause). Music and interface
// sounds go through the framework's sound module instead; the button click is routed there by
// name. The manager also holds the bikes' engine-sound templates by event name and the reverb zone
// the road switches on in tunnels.
//
// Created once (placed in a scene or made by Instance) and kept across scene loads. An effect
// whose source the scene does not give gets one with a synthesised clip; the bike sounds, when not
// given, are read from the content file. Main thread only.

#include "game/ride/Audio/BikeSoundPair.h"
#include "game/ride/Data/GameTypes.h"
#include "game/ride/Utility/Pair.h"
#include "game/ride/Utility/SingleBehaviour.h"

#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

class AudioManager : public SingleBehaviour<AudioManager> {
public:
    using Source = engine::Ref<engine::AudioSource>;
    using SourceVolume = Pair<Source, float>;

    AudioManager() = default;
    AudioManager(const AudioManager&) = default;
    ~AudioManager() override;

    // Master values; setting one applies it to every source it acts on.
    float SfxVolume() const { return sfxVolume; }
    void SetSfxVolume(float value);
    float MusicVolume() const { return musicVolume; }
    void SetMusicVolume(float value);
    bool SfxMute() const { return sfxMute; }
    void SetSfxMute(bool value);
    bool MusicMute() const { return musicMute; }
    void SetMusicMute(bool value);

    // One of the variants, at random.
    void PlayCarCrash();
    void PlayCarImpact();
    void PlayTrafficPass();
    void PlayCarHorn();
    void PlayBusHorn();
    void PlayTruckHorn();
    void PlayHorn(HornType hornType);
    void PlayThunder();
    // Starts the scrape only when it is not playing; stops it only when it plays.
    void PlayMetalScrapeLoop();
    void StopMetalScrapeLoop();
    void PlayCoinCounter();
    void PlayExplosion();
    // At a random pitch from 0.7 to 1.3.
    void PlayHit();
    void PlayLevelUp();
    void PlayFeatureUnlock();
    void PlayMissionReward();
    // The purchase sources in turn.
    void PlayBuy();
    void PlayClockTick();
    void StopClockTick();
    // The clock tick at `volume` of its base volume and the effects volume; 0 while muted.
    void SetClockTickVolume(float volume);
    void PlayMotorHorn();
    void StopMotorHorn();
    void PlayWheelieEnd();
    void PlayRain();
    void StopRain();
    // The framework's sound module plays "ui_click" (no ramp, no loop, no delay, priority 128, no
    // pitch range, no position, distances 1 to 500); nothing without the module.
    static void PlayButtonClick();

    // Stops every effect source and / or every music source (the clock tick is neither).
    void StopAll(bool stopSfx, bool stopMusic);

    // Fades: out from the master volume, in from 0. Starting one resets the channel's fading level
    // and stops the channel's running fade (the two would otherwise pull the level back and forth
    // and never end).
    void FadeOut();
    void FadeOutOnyMusic();
    void FadeOutOnlySfx();
    void FadeIn();
    void FadeInOnlyMusic();
    void FadeInOnlySfx();
    engine::Routine FadeOutMusic();
    engine::Routine FadeOutSfx();
    engine::Routine FadeInMusic();
    engine::Routine FadeInSfx();

    // The bike-sound entry whose event name equals `eventName` without regard to case; nullptr when
    // none does.
    const BikeSoundPair* FindBikeSound(std::string_view eventName) const;

    void Awake() override;

    std::vector<BikeSoundPair> bikeSounds;
    // Shown by the road inside tunnels; hidden when the manager is created.
    engine::Ref<engine::GameObject> reverbZone;

    Source carCrash1Source, carCrash2Source, carCrash3Source, carCrash4Source;
    float carCrash1Volume = 1.5f, carCrash2Volume = 1.5f, carCrash3Volume = 1.5f, carCrash4Volume = 1.5f;
    Source carImpact1Source, carImpact2Source, carImpact3Source;
    float carImpact1Volume = 1.0f, carImpact2Volume = 1.0f, carImpact3Volume = 1.0f;
    Source trafficPass1Source, trafficPass2Source, trafficPass3Source;
    float trafficPass1Volume = 1.0f, trafficPass2Volume = 1.0f, trafficPass3Volume = 1.0f;
    Source carHorn1Source, carHorn2Source;
    float carHorn1Volume = 1.0f, carHorn2Volume = 1.0f;
    Source busHorn1Source, busHorn2Source;
    float busHorn1Volume = 1.0f, busHorn2Volume = 1.0f;
    Source truckHorn1Source, truckHorn2Source;
    float truckHorn1Volume = 1.0f, truckHorn2Volume = 1.0f;
    Source metalScrapeLoopSource;
    float metalScrapeLoopVolume = 0.4f;
    Source coinLoopSource;
    float coinLoopVolume = 1.0f;
    Source explosionSource;
    float explosionVolume = 1.0f;
    Source hitSource;
    float hitVolume = 1.0f;
    Source levelUpSource;
    float levelUpVolume = 1.0f;
    Source featureUnlockSource;
    float featureUnlockVolume = 1.0f;
    Source missionRewardSource;
    float missionRewardVolume = 1.0f;
    // The purchase sources (at least two), played in turn.
    float buyVolume = 0.8f;
    int32_t buySourceIndex = 0;
    std::vector<Source> buySourceList;
    Source clockTickSource;
    float clockTickVolume = 1.0f;
    // Registered with the effects; nothing here plays it (the click goes to the sound module).
    Source buttonClickSource;
    float buttonClickVolume = 0.5f;
    Source motorHornSource;
    float motorHornVolume = 1.0f;
    Source wheelieEndSource;
    float wheelieEndVolume = 1.0f;
    Source rainSource;
    float rainVolume = 1.0f;
    Source thunder1Source, thunder2Source, thunder3Source;
    float thunder1Volume = 1.0f, thunder2Volume = 1.0f, thunder3Volume = 1.0f;

    float sfxVolume = 0.7f;
    bool sfxMute = false;
    float musicVolume = 0.7f;
    bool musicMute = false;
    // What the master values act on. No music source is registered: the music operations only
    // store their values.
    std::vector<SourceVolume> sfxList;
    std::vector<SourceVolume> musicList;
    float fadingMusicVolume = 0.0f;
    float fadingSfxVolume = 0.0f;
    // The bike sounds' content file, relative to the content folder; read when the manager is
    // created without bike sounds. Empty: none are read.
    std::string bikeSoundsFile = "data/race_audio.json";

private:
    void MakeMissingSources();
    void ReadBikeSounds();
    void RegisterEffects();
    // Plays the source, first synthesising its clip when it is one of the sources made here and
    // has not played yet.
    void Play(const Source& source);
    template <typename... Sources>
    void PlayOneOf(const Sources&... sources);
    static void Stop(const Source& source);
    static void ApplyLevel(const std::vector<SourceVolume>& list, float level);

    // The running fade of a channel: a new fade of the channel replaces it. A copy of the manager
    // starts with none (the handle names a routine of the original).
    struct Fade {
        engine::RoutineHandle handle{};
        Fade() = default;
        Fade(const Fade&) { }
        Fade& operator=(const Fade&) { return *this; }
    };
    void StartFade(Fade& fade, engine::Routine routine);
    Fade musicFade_;
    Fade sfxFade_;
    // Sources made here whose clips are made when they first play.
    std::vector<std::pair<Source, std::string_view>> unsynthesised_;
};
