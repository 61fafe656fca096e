#pragma once
// The sound module (Main::Sound()): plays the rows of the start-up configuration's sound table by
// id, or any clip, on audio sources taken from the pool module (group "AudioSound").
//
// At most `maxCapacityMusic` music and `maxCapacitySoundEffects` effect sounds are kept at once
// (paused ones count): a play at the cap first stops the oldest sound of its type and gives its
// source back to the pool. A play may start after a delay of scaled game time; stopping by id,
// clip or type, or everything, cancels the delayed starts it names. A sound may fade its volume
// with a ramp of its own. A source's volume is always the sound's raw volume times its type's
// volume (MusicVolume or SFXVolume), read when the sound starts and again by SetAllVolume. Each
// type can be switched off: its sounds pause, later plays of it give nothing, and resuming leaves
// it paused until it is switched on again. Every frame, sounds that finished are dropped and their
// sources given back to the pool.
//
//   SoundSetup click;
//   click.id = "ui_click";
//   Main::Sound()->PlayID(click);
//   Main::Sound()->Play("music_main_1", VolumeFade(0.0f, 1.0f, 2.0f), 0.0f, true);

#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Core/Sound/SoundData.h"
#include "framework/Utility/MinMaxFloat.h"

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioBus;
class AudioClip;
class AudioSource;
class Transform;
} // namespace engine

namespace Zarvo {

class ListSoundSO;
struct SoundSetup;

// One started sound.
struct PlayingSound {
    // Made at the start: id = the clip's name, the clip, the type and the pitch range used.
    Zarvo::SoundData SoundData;
    engine::Ref<engine::AudioSource> AudioSource;
    // Paused through the module: the clean-up keeps it.
    bool IsPaused = false;
    // The sound's own volume, before its type's.
    float RawVolume = 1.0f;
    // This sound's volume ramp while it runs.
    engine::tween::Tween Fade;

    // Whether its source plays.
    bool IsPlaying() const;
};

class SoundManager : public GameFrameworkComponent {
public:
    using PlayingSounds = std::vector<std::shared_ptr<PlayingSound>>;
    // A delayed start, with the type it will play as.
    struct PendingPlay {
        engine::tween::Tween call;
        SoundType type = SoundType::SFX;
    };
    // By sound id, or clip name for clip plays; a later delayed start of the same key takes the
    // entry over (the earlier one still fires).
    using PendingPlays = std::map<std::string, PendingPlay, std::less<>>;

    SoundManager();
    // A module is not copied.
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    ~SoundManager() override;

    // Takes the sound table and its caps from the start-up configuration and makes the template
    // the pooled sources are copied from. Without a table the module plays nothing.
    void OnInit() override;

    // Plays the table row `id`: with the request's ramp and pitch range, or, without them, at the
    // row's volume and in its pitch range. With both switches off nothing is looked up; an unknown
    // id is an error line; a type switched off gives nothing. Returns the source of the newest
    // sound (after a delayed request, the one started last before it), nullptr when none plays.
    engine::AudioSource* Play(std::string_view id, std::optional<Zarvo::VolumeFade> volume = std::nullopt,
        float startTime = 0.0f, bool loop = false, float delay = 0.0f, int32_t priority = 128,
        std::optional<MinMaxFloat> pitch = std::nullopt, engine::Transform* target = nullptr,
        int32_t minDistance = 1, int32_t maxDistance = 500);
    // Plays a clip that need not be in the table, as `soundType`. Refused while effects are off, and
    // for a looping clip while music is off. The cap counts sounds of both types against
    // maxCapacitySoundEffects and stops the oldest effect. Without a ramp or pitch range, those of
    // the table row holding the clip (full volume, pitch 1 without one).
    engine::AudioSource* PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip, SoundType soundType,
        std::optional<Zarvo::VolumeFade> volume = std::nullopt, float startTime = 0.0f, bool loop = false,
        float delay = 0.0f, int32_t priority = 128, std::optional<MinMaxFloat> pitch = std::nullopt,
        engine::Transform* target = nullptr, int32_t minDistance = 1, int32_t maxDistance = 500);
    // Play with the request's id, or PlayAudioClip with its clip and type.
    engine::AudioSource* PlayID(const SoundSetup& soundSetup);
    engine::AudioSource* PlayClip(const SoundSetup& soundSetup);

    // Stops the sounds of that id (their clip's name) / playing that clip / of that type / all,
    // gives their sources back and cancels the delayed starts of that id / clip name / type / all.
    void Stop(std::string_view id);
    void Stop(const std::shared_ptr<engine::AudioClip>& clip);
    void Stop(SoundType type);
    void StopAll();
    // Cancels the delayed start stored under that key.
    void StopPendingAudio(std::string_view clipId);
    void StopAllPendingAudios();

    void PauseAll();
    void Pause(SoundType type);
    // Resumes the paused sounds (of one type) whose type is switched on.
    void ResumeAll();
    void Resume(SoundType type);
    // Switches a type (or both) on, resuming its sounds, or off, pausing them.
    void SetStatusSoundType(SoundType type, bool isOn);
    void SetStatusAllSound(bool isOn);

    // Sets both type volumes / one, and the volume of the sounds playing with it.
    void SetAllVolume(float volume);
    void SetAllVolume(SoundType type, float volume);
    // Routes the sounds playing now to the bus; later ones are not routed.
    void SetMixerGroup(const std::shared_ptr<engine::AudioBus>& mixerGroup);

    // Gives the source back to the pool after `delay` seconds of scaled time and cancels the
    // delayed start of its clip's name now; its entry is dropped once the source has stopped.
    void Despawn(engine::AudioSource* audioSource, float delay);
    // The same for every sound of that id, whose entries go at once.
    void DespawnMusicID(std::string_view id, float delay);
    // Destroys every source and the pool group, and forgets every sound and delayed start.
    void DestroyAll();

    // The first table row of that id (exact) / holding that clip; nullptr when none.
    const Zarvo::SoundData* GetSoundInfo(std::string_view id) const;
    const Zarvo::SoundData* GetSoundInfo(const std::shared_ptr<engine::AudioClip>& audioClip) const;
    std::shared_ptr<engine::AudioClip> GetAudioClipInSO(std::string_view id) const;
    std::shared_ptr<engine::AudioClip> GetAudioClipInSO(
        const std::shared_ptr<engine::AudioClip>& audioClip) const;
    // The clip of the first playing sound of that id.
    std::shared_ptr<engine::AudioClip> GetAudioClipOnScene(std::string_view id) const;

    // The volume change per second of a ramp (0 for a duration of 0 or less).
    float VolumeFade(float volumeStart, float volumeEnd, float duration) const;

    // The main camera's transform, kept from the first call; an error line and nullptr without a
    // main camera.
    engine::Transform* CameraTransform();
    void SetCameraTransform(engine::Transform* cam);
    // The parent of the pooled sources, kept across scene loads when asked.
    void SetParentGroup(engine::Transform* group, bool setDontDestroy);
    // Keeps the parent group across scene loads (through its DontDestroy), or stops keeping it.
    void SetGroupDontDestroyOnLoad(bool enable);
    // The module's state, one line each.
    void LogStatus();

    // The sound table: the configuration asset's own rows (empty without one).
    const std::vector<Zarvo::SoundData>& GetListSoundData() const;
    // Started sounds not dropped yet, oldest first.
    const PlayingSounds& GetListSoundPlayings() const { return _listSoundPlayings; }
    const PendingPlays& GetPlayingTweens() const { return _playingTweens; }

    int32_t maxCapacityMusic = 5;
    int32_t maxCapacitySoundEffects = 10;
    bool IsEnableMusic = true;
    bool IsEnableSoundSFX = true;
    float MusicVolume = 1.0f;
    float SFXVolume = 1.0f;

protected:
    // The clean-up of finished sounds.
    void Update() override;

private:
    struct StartRequest {
        std::string name;
        std::shared_ptr<engine::AudioClip> clip;
        SoundType type = SoundType::SFX;
        std::optional<Zarvo::VolumeFade> ramp;
        bool loop = false;
        int32_t priority = 128;
        std::optional<MinMaxFloat> pitch;
        float startTime = 0.0f;
        engine::Ref<engine::Transform> target;
        int32_t minDistance = 1;
        int32_t maxDistance = 500;
    };

    float TypeVolume(SoundType type) const;
    bool IsEnabled(SoundType type) const;
    // Starts now, or after `delay` under `key`; returns the newest sound's source.
    engine::AudioSource* StartOrSchedule(std::string key, float delay, StartRequest request);
    // Takes a source from the pool and plays on it; nullptr when the pool gives none.
    engine::AudioSource* StartSound(const StartRequest& request);
    engine::AudioSource* NewestSource() const;
    // Stops the oldest sound of the type and gives its source back.
    void RemoveOldest(SoundType type);
    // Stops the sounds that match, gives their sources back and drops them.
    void StopWhere(const std::function<bool(const PlayingSound&)>& match);
    // Ends the sound's fade, stops its source and gives it back to the pool.
    static void Release(PlayingSound& sound);
    static engine::Routine DespawnAfter(engine::Ref<engine::AudioSource> source, float delay);

    std::shared_ptr<ListSoundSO> _listSound;
    PlayingSounds _listSoundPlayings;
    PendingPlays _playingTweens;
    engine::Ref<engine::Transform> _parentGroup;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<engine::AudioSource> _soundObject;
};

} // namespace Zarvo
