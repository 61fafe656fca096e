/*
 * Plays the race's sound effects and controls the volume, muting and fading of effects and music.
 * Awake gives each empty effect slot an audio source and then lists the sources with their base
 * volumes in sfxList; volume, mute, fade and stop-all work through that list and musicList. Clips
 * for the sources made here are created in Play the first time they sound. Fades are routines that
 * scale the lists frame by frame without touching the stored sfxVolume and musicVolume, which
 * therefore remain the levels to return to. The clock tick is kept out of sfxList and has its own
 * volume method.
 */
#include "game/ride/Audio/AudioManager.h"

#include "game/ride/Audio/RaceSounds.h"
#include "game/ride/Utility/SmartRealTime.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/Sound/SoundManager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/ascii.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"

#include <algorithm>
#include <optional>

namespace {

// An effect slot: its source field, the name of its synthesised clip, whether it loops.
struct Slot {
    // A pointer to member lets one table serve as the list of fields to fill, so
    // MakeMissingSources needs no code per effect.
    AudioManager::Source AudioManager::*source;
    std::string_view name;
    bool loop;
};

// A new effect needs a row here to get a source, and an entry in RegisterEffects to follow the
// volume and mute settings. The buy sounds are not listed because they live in a vector.
constexpr Slot kSlots[] = {
    {&AudioManager::carCrash1Source, "carCrash1", false},
    {&AudioManager::carCrash2Source, "carCrash2", false},
    {&AudioManager::carCrash3Source, "carCrash3", false},
    {&AudioManager::carCrash4Source, "carCrash4", false},
    {&AudioManager::carImpact1Source, "carImpact1", false},
    {&AudioManager::carImpact2Source, "carImpact2", false},
    {&AudioManager::carImpact3Source, "carImpact3", false},
    {&AudioManager::trafficPass1Source, "trafficPass1", false},
    {&AudioManager::trafficPass2Source, "trafficPass2", false},
    {&AudioManager::trafficPass3Source, "trafficPass3", false},
    {&AudioManager::carHorn1Source, "carHorn1", false},
    {&AudioManager::carHorn2Source, "carHorn2", false},
    {&AudioManager::busHorn1Source, "busHorn1", false},
    {&AudioManager::busHorn2Source, "busHorn2", false},
    {&AudioManager::truckHorn1Source, "truckHorn1", false},
    {&AudioManager::truckHorn2Source, "truckHorn2", false},
    {&AudioManager::metalScrapeLoopSource, "metalScrapeLoop", true},
    {&AudioManager::coinLoopSource, "coinLoop", true},
    {&AudioManager::explosionSource, "explosion", false},
    {&AudioManager::hitSource, "hit", false},
    {&AudioManager::levelUpSource, "levelUp", false},
    {&AudioManager::featureUnlockSource, "featureUnlock", false},
    {&AudioManager::missionRewardSource, "missionReward", false},
    {&AudioManager::clockTickSource, "clockTick", true},
    {&AudioManager::buttonClickSource, "buttonClick", false},
    {&AudioManager::motorHornSource, "motorHorn", true},
    {&AudioManager::wheelieEndSource, "wheelieEnd", false},
    {&AudioManager::rainSource, "rain", true},
    {&AudioManager::thunder1Source, "thunder1", false},
    {&AudioManager::thunder2Source, "thunder2", false},
    {&AudioManager::thunder3Source, "thunder3", false},
};

constexpr int kBuySources = 2;
// Volume change per second: a fade over the full range from 1 to 0 takes 1 / 2.5 = 0.4 s.
constexpr float kFadeRate = 2.5f;
// A fade-out ends once its level is at or below this value.
constexpr float kFadeOutFloor = 0.02f;

// The file is an object with one bikeSounds list, so this wrapper gives the reader a record to
// fill.
struct BikeSoundsFile {
    std::vector<BikeSoundPair> bikeSounds;
    LANESPLIT_RECORD(BikeSoundsFile, bikeSounds)
};

} // namespace

// Picks one of the given sources at random with equal chance and plays it. The upper bound of the
// integer range is excluded, so passing the number of sources yields a valid index: three sources
// give 0, 1 or 2.
template <typename... Sources>
void AudioManager::PlayOneOf(const Sources&... sources)
{
    const Source* choices[] = {&sources...};
    Play(*choices[engine::Random::Range(0, static_cast<int32_t>(sizeof...(Sources)))]);
}

AudioManager::~AudioManager() = default;

void AudioManager::Awake()
{
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // The sources must exist before RegisterEffects below, which lists them as they are at that
    // moment; run the other way round, the list would hold empty slots that volume and mute skip.
    MakeMissingSources();
    // A list that is already filled wins over the file.
    if (bikeSounds.empty() && !bikeSoundsFile.empty()) {
        ReadBikeSounds();
    }
    if (reverbZone) {
        reverbZone->SetActive(false);
    }
    RegisterEffects();
}

void AudioManager::MakeMissingSources()
{
    const auto make = [this](std::string_view name, bool loop) {
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->SetLoop(loop);
        // The source starts without a clip; its name is kept here so that Play can make the clip
        // when it is first needed.
        unsynthesised_.emplace_back(source, name);
        return Source(source);
    };
    for (const Slot& slot : kSlots) {
        // A slot that already has a source keeps it, along with that source's own clip and loop
        // setting.
        if (!(this->*slot.source)) {
            this->*slot.source = make(slot.name, slot.loop);
        }
    }
    constexpr std::string_view kBuyNames[kBuySources] = {"buy1", "buy2"};
    // Counting starts at the current size, so existing buy sources keep their places: with one
    // present, just "buy2" is added.
    for (size_t i = buySourceList.size(); i < kBuySources; ++i) {
        buySourceList.push_back(make(kBuyNames[i], false));
    }
    if (!reverbZone) {
        engine::GameObject* zone = engine::GameObject::Create("ReverbZone");
        zone->transform()->SetParent(transform(), false);
        reverbZone = zone;
    }
}

void AudioManager::ReadBikeSounds()
{
    const std::filesystem::path file = engine::io::ContentFolder() / bikeSoundsFile;
    const std::optional<std::string> text = engine::io::ReadText(engine::io::FilePath::Absolute(file));
    // With no readable file the list stays empty and FindBikeSound returns null for any name.
    if (!text) {
        engine::Debug::LogError("The bike sounds " + file.string() + " cannot be read; no bike sounds");
        return;
    }
    try {
        // The assignment happens after the whole text has been read, so a malformed file leaves no
        // half-filled list.
        bikeSounds = engine::io::FromJson<BikeSoundsFile>(*text).bikeSounds;
    } catch (const engine::io::JsonException& error) {
        engine::Debug::LogError(
            "The bike sounds " + file.string() + " are not a bike-sound list: " + error.what());
    }
}

void AudioManager::RegisterEffects()
{
    // Clearing first means that a repeated call rebuilds the list instead of doubling it. Volumes
    // are recorded here, not applied; ApplyLevel does that. The clock tick is absent, so
    // SetSfxVolume, SetSfxMute, the effect fades and StopAll pass it by.
    sfxList.clear();
    const auto add = [this](const Source& source, float volume) { sfxList.emplace_back(source, volume); };
    add(carCrash1Source, carCrash1Volume);
    add(carCrash2Source, carCrash2Volume);
    add(carCrash3Source, carCrash3Volume);
    add(carCrash4Source, carCrash4Volume);
    add(carImpact1Source, carImpact1Volume);
    add(carImpact2Source, carImpact2Volume);
    add(carImpact3Source, carImpact3Volume);
    add(trafficPass1Source, trafficPass1Volume);
    add(trafficPass2Source, trafficPass2Volume);
    add(trafficPass3Source, trafficPass3Volume);
    add(carHorn1Source, carHorn1Volume);
    add(carHorn2Source, carHorn2Volume);
    add(busHorn1Source, busHorn1Volume);
    add(busHorn2Source, busHorn2Volume);
    add(truckHorn1Source, truckHorn1Volume);
    add(truckHorn2Source, truckHorn2Volume);
    add(metalScrapeLoopSource, metalScrapeLoopVolume);
    add(coinLoopSource, coinLoopVolume);
    add(explosionSource, explosionVolume);
    add(hitSource, hitVolume);
    add(levelUpSource, levelUpVolume);
    add(featureUnlockSource, featureUnlockVolume);
    add(missionRewardSource, missionRewardVolume);
    // At most two buy sources are listed, even if the vector holds more; these share one base
    // volume.
    for (size_t i = 0; i < buySourceList.size() && i < kBuySources; ++i) {
        add(buySourceList[i], buyVolume);
    }
    add(motorHornSource, motorHornVolume);
    add(buttonClickSource, buttonClickVolume);
    add(wheelieEndSource, wheelieEndVolume);
    add(rainSource, rainVolume);
    add(thunder1Source, thunder1Volume);
    add(thunder2Source, thunder2Volume);
    add(thunder3Source, thunder3Volume);
}

void AudioManager::ApplyLevel(const std::vector<SourceVolume>& list, float level)
{
    for (const SourceVolume& pair : list) {
        if (engine::AudioSource* source = pair.First.get()) {
            // The level scales each source's base volume and so keeps the mix: a base of 0.8 at
            // level 0.5 plays at 0.4. Entries whose source is gone are skipped.
            source->SetVolume(pair.Second * level);
        }
    }
}

void AudioManager::SetSfxVolume(float value)
{
    // The stored value is also the target of FadeInSfx and the starting level of a fade-out.
    sfxVolume = value;
    ApplyLevel(sfxList, value);
}

void AudioManager::SetMusicVolume(float value)
{
    musicVolume = value;
    ApplyLevel(musicList, value);
}

void AudioManager::SetSfxMute(bool value)
{
    sfxMute = value;
    for (const SourceVolume& pair : sfxList) {
        if (engine::AudioSource* source = pair.First.get()) {
            // Muting leaves the volumes alone, so unmuting brings back the previous levels without
            // recomputing them.
            source->SetMute(value);
        }
    }
}

void AudioManager::SetMusicMute(bool value)
{
    musicMute = value;
    for (const SourceVolume& pair : musicList) {
        if (engine::AudioSource* source = pair.First.get()) {
            source->SetMute(value);
        }
    }
}

void AudioManager::Play(const Source& source)
{
    engine::AudioSource* playing = source.get();
    if (playing == nullptr) {
        return;
    }
    // Sources made by MakeMissingSources get their clip on first play and then leave the list, so
    // the cost is paid once and unused effects cost nothing. A source that is not listed plays the
    // clip it already has.
    for (auto entry = unsynthesised_.begin(); entry != unsynthesised_.end(); ++entry) {
        if (entry->first == playing) {
            playing->SetClip(MakeRaceSound(entry->second));
            unsynthesised_.erase(entry);
            // The loop must end here because erase invalidates the iterator.
            break;
        }
    }
    playing->Play();
}

void AudioManager::Stop(const Source& source)
{
    if (engine::AudioSource* playing = source.get()) {
        playing->Stop();
    }
}

void AudioManager::PlayCarCrash()
{
    PlayOneOf(carCrash1Source, carCrash2Source, carCrash3Source, carCrash4Source);
}

void AudioManager::PlayCarImpact()
{
    PlayOneOf(carImpact1Source, carImpact2Source, carImpact3Source);
}

void AudioManager::PlayTrafficPass()
{
    PlayOneOf(trafficPass1Source, trafficPass2Source, trafficPass3Source);
}

void AudioManager::PlayCarHorn()
{
    PlayOneOf(carHorn1Source, carHorn2Source);
}

void AudioManager::PlayBusHorn()
{
    PlayOneOf(busHorn1Source, busHorn2Source);
}

void AudioManager::PlayTruckHorn()
{
    PlayOneOf(truckHorn1Source, truckHorn2Source);
}

void AudioManager::PlayHorn(HornType hornType)
{
    switch (hornType) {
    case HornType::Car:
        PlayCarHorn();
        break;
    case HornType::Bus:
        PlayBusHorn();
        break;
    case HornType::Truck:
        PlayTruckHorn();
        break;
    }
}

void AudioManager::PlayThunder()
{
    PlayOneOf(thunder1Source, thunder2Source, thunder3Source);
}

void AudioManager::PlayMetalScrapeLoop()
{
    // The check makes the call repeatable: asking again while the scrape sounds does not restart
    // the loop from its beginning.
    if (metalScrapeLoopSource && !metalScrapeLoopSource->isPlaying()) {
        Play(metalScrapeLoopSource);
    }
}

void AudioManager::StopMetalScrapeLoop()
{
    if (metalScrapeLoopSource && metalScrapeLoopSource->isPlaying()) {
        metalScrapeLoopSource->Stop();
    }
}

void AudioManager::PlayCoinCounter()
{
    Play(coinLoopSource);
}

void AudioManager::PlayExplosion()
{
    Play(explosionSource);
}

void AudioManager::PlayHit()
{
    // The pitch is set directly on the source, so the null check inside Play would come too late.
    if (hitSource) {
        // A random pitch between 0.7 and 1.3 for each hit keeps repeated hits from sounding alike;
        // it is set before the sound starts.
        hitSource->SetPitch(engine::Random::Range(0.7f, 1.3f));
        Play(hitSource);
    }
}

void AudioManager::PlayLevelUp()
{
    Play(levelUpSource);
}

void AudioManager::PlayFeatureUnlock()
{
    Play(featureUnlockSource);
}

void AudioManager::PlayMissionReward()
{
    Play(missionRewardSource);
}

void AudioManager::PlayBuy()
{
    // An empty list would make the modulo below divide by zero.
    if (buySourceList.empty()) {
        return;
    }
    // The index is kept between calls, so it is brought back into range in case the list has
    // changed since.
    if (buySourceIndex < 0 || static_cast<size_t>(buySourceIndex) >= buySourceList.size()) {
        buySourceIndex = 0;
    }
    Play(buySourceList[static_cast<size_t>(buySourceIndex)]);
    // The sources take turns, 0, 1, 0 with two of them, so a quick second purchase does not cut
    // off the first one's sound.
    buySourceIndex = (buySourceIndex + 1) % static_cast<int32_t>(buySourceList.size());
}

void AudioManager::PlayClockTick()
{
    Play(clockTickSource);
}

void AudioManager::StopClockTick()
{
    Stop(clockTickSource);
}

void AudioManager::SetClockTickVolume(float volume)
{
    if (clockTickSource) {
        // The tick is outside sfxList, so mute and effect volume are worked in here: with
        // sfxVolume 0.5, volume 0.8 and a base of 1 the result is 0.4. A later change of either
        // setting reaches the tick at the next call.
        clockTickSource->SetVolume(sfxMute ? 0.0f : sfxVolume * volume * clockTickVolume);
    }
}

void AudioManager::PlayMotorHorn()
{
    // A horn source made here loops, so it sounds until StopMotorHorn or StopAll ends it.
    Play(motorHornSource);
}

void AudioManager::StopMotorHorn()
{
    Stop(motorHornSource);
}

void AudioManager::PlayWheelieEnd()
{
    Play(wheelieEndSource);
}

void AudioManager::PlayRain()
{
    Play(rainSource);
}

void AudioManager::StopRain()
{
    Stop(rainSource);
}

void AudioManager::PlayButtonClick()
{
    if (Zarvo::SoundManager* sound = Zarvo::Main::Sound()) {
        // The click goes by id through the framework's sound manager and not through
        // buttonClickSource, so this class's effect volume and mute do not affect it.
        sound->Play("ui_click", std::nullopt, 0.0f, false, 0.0f, 128, std::nullopt, nullptr, 1, 500);
    }
}

void AudioManager::StopAll(bool stopSfx, bool stopMusic)
{
    if (stopSfx) {
        // This covers the sources in sfxList; the clock tick has to be stopped with StopClockTick.
        for (const SourceVolume& pair : sfxList) {
            Stop(pair.First);
        }
    }
    if (stopMusic) {
        for (const SourceVolume& pair : musicList) {
            Stop(pair.First);
        }
    }
}

void AudioManager::StartFade(Fade& fade, engine::Routine routine)
{
    // The previous fade of the same kind must end first, or two routines would write opposing
    // volumes in the same frames. Music and effects have separate handles, so one can fade in
    // while the other fades out.
    StopRoutine(fade.handle);
    fade.handle = StartRoutine(std::move(routine));
}

void AudioManager::FadeOut()
{
    FadeOutOnyMusic();
    FadeOutOnlySfx();
}

void AudioManager::FadeOutOnyMusic()
{
    // The fade starts from the full stored level, even if an earlier fade had already lowered the
    // sources. It must be set before the routine starts, since the routine reads it.
    fadingMusicVolume = musicVolume;
    StartFade(musicFade_, FadeOutMusic());
}

void AudioManager::FadeOutOnlySfx()
{
    fadingSfxVolume = sfxVolume;
    StartFade(sfxFade_, FadeOutSfx());
}

void AudioManager::FadeIn()
{
    FadeInOnlyMusic();
    FadeInOnlySfx();
}

void AudioManager::FadeInOnlyMusic()
{
    // A fade-in starts from silence, whatever the sources were playing at.
    fadingMusicVolume = 0.0f;
    StartFade(musicFade_, FadeInMusic());
}

void AudioManager::FadeInOnlySfx()
{
    fadingSfxVolume = 0.0f;
    StartFade(sfxFade_, FadeInSfx());
}

engine::Routine AudioManager::FadeInMusic()
{
    // The target is read again in each round, so a music volume changed during the fade is
    // followed. At a target of 0 the loop does not run and no volume is written.
    while (fadingMusicVolume < musicVolume) {
        // A 0.02 s frame adds 2.5 * 0.02 = 0.05, so reaching 1 takes about 20 frames; the minimum
        // keeps the last step from overshooting.
        fadingMusicVolume = std::min(musicVolume, fadingMusicVolume + kFadeRate * SmartRealTime());
        ApplyLevel(musicList, fadingMusicVolume);
        co_await engine::NextFrame{};
    }
}

engine::Routine AudioManager::FadeInSfx()
{
    while (fadingSfxVolume < sfxVolume) {
        fadingSfxVolume = std::min(sfxVolume, fadingSfxVolume + kFadeRate * SmartRealTime());
        ApplyLevel(sfxList, fadingSfxVolume);
        co_await engine::NextFrame{};
    }
}

engine::Routine AudioManager::FadeOutMusic()
{
    // The last level applied lies between 0 and the floor. The sources are not stopped, so they
    // play on at that level until something stops them or raises the volume.
    while (fadingMusicVolume > kFadeOutFloor) {
        fadingMusicVolume = std::max(0.0f, fadingMusicVolume - kFadeRate * SmartRealTime());
        ApplyLevel(musicList, fadingMusicVolume);
        co_await engine::NextFrame{};
    }
}

engine::Routine AudioManager::FadeOutSfx()
{
    while (fadingSfxVolume > kFadeOutFloor) {
        // The maximum keeps a long frame from driving the level below zero.
        fadingSfxVolume = std::max(0.0f, fadingSfxVolume - kFadeRate * SmartRealTime());
        ApplyLevel(sfxList, fadingSfxVolume);
        co_await engine::NextFrame{};
    }
}

const BikeSoundPair* AudioManager::FindBikeSound(std::string_view eventName) const
{
    for (const BikeSoundPair& pair : bikeSounds) {
        // Case is ignored for ASCII letters, and with duplicate names the first entry wins. The
        // returned pointer leads into bikeSounds, so it holds until that list is changed.
        if (engine::EqualsIgnoringAsciiCase(pair.eventName, eventName)) {
            return &pair;
        }
    }
    return nullptr;
}
