/*
 * Plays sounds by table id or by clip on pooled audio sources and tracks them until they end. Both
 * kinds of play fill a StartRequest, which StartOrSchedule starts at once or puts behind a delayed
 * call in _playingTweens. StartSound takes a source from the pool, sets it up and appends a record
 * to _listSoundPlayings. The stop, pause and volume methods work on that list, and Update gives
 * finished sources back. OnInit comes first: it creates the source that StartSound hands to the
 * pool.
 */
#include "framework/Core/Sound/SoundManager.h"

#include "framework/Core/Main/ConfigInit.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Patterns/Pool/KeyGroupPool.h"
#include "framework/Core/Patterns/Pool/PoolManager.h"
#include "framework/Core/Sound/ListSoundSO.h"
#include "framework/Core/Sound/SoundSetup.h"
#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/DontDestroy.h"
#include "framework/Utility/RoutineRunner.h"

#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/boxed.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"

#include <algorithm>
#include <utility>

namespace Zarvo {

namespace {

// GetListSoundData returns a reference, so the case without a table needs an empty list that
// outlives the call.
const std::vector<SoundData> kNoSounds;

std::string ClipName(const std::shared_ptr<engine::AudioClip>& clip)
{
    return clip ? clip->name() : std::string();
}

std::string TextOf(const engine::Object* object)
{
    return engine::Boxed(engine::Ref<engine::Object>(const_cast<engine::Object*>(object))).ToString();
}

// The root's start-up configuration, nullptr without a root or one.
const ConfigInit* StartupConfig()
{
    const Main* root = engine::Object::FindObjectOfType<Main>();
    return root != nullptr ? root->configInit.get() : nullptr;
}

} // namespace

bool PlayingSound::IsPlaying() const
{
    const engine::AudioSource* source = AudioSource.get();
    return source != nullptr && source->isPlaying();
}

SoundManager::SoundManager() = default;

SoundManager::~SoundManager() = default;

void SoundManager::OnInit()
{
    const ConfigInit* config = StartupConfig();
    if (config == nullptr || !config->data.listSoundSo) {
        return;
    }
    // The table is kept even when it has no rows, but then no source is created and the caps stay
    // as they were.
    _listSound = config->data.listSoundSo;
    if (_listSound->ListSoundInfos().empty()) {
        Logg::LogError("SoundInfos is empty");
        return;
    }
    engine::GameObject* object = engine::GameObject::Create("AudioSource");
    object->transform()->SetParent(transform(), false);
    _soundObject = object->AddComponent<engine::AudioSource>();
    _listSoundPlayings.clear();
    maxCapacityMusic = _listSound->maxCapacityMusic;
    maxCapacitySoundEffects = _listSound->maxCapacitySFX;
}

const std::vector<SoundData>& SoundManager::GetListSoundData() const
{
    return _listSound ? _listSound->ListSoundInfos() : kNoSounds;
}

float SoundManager::TypeVolume(SoundType type) const
{
    return type == SoundType::MUSIC ? MusicVolume : SFXVolume;
}

bool SoundManager::IsEnabled(SoundType type) const
{
    return type == SoundType::MUSIC ? IsEnableMusic : IsEnableSoundSFX;
}

engine::AudioSource* SoundManager::Play(std::string_view id, std::optional<Zarvo::VolumeFade> volume,
    float startTime, bool loop, float delay, int32_t priority, std::optional<MinMaxFloat> pitch,
    engine::Transform* target, int32_t minDistance, int32_t maxDistance)
{
    // With both switches off the call ends before the lookup, so an unknown id logs nothing then.
    if (!IsEnableMusic && !IsEnableSoundSFX) {
        return nullptr;
    }
    const SoundData* data = GetSoundInfo(id);
    if (data == nullptr) {
        Logg::LogError("[Sound] No Sound Info with id: " + std::string(id));
        return nullptr;
    }
    if (!IsEnabled(data->type)) {
        return nullptr;
    }
    // Counts started sounds of the row's type; plays still waiting for their delay are not in the
    // list. With a cap of 5 and five music sounds listed, the oldest is ended and the new one
    // makes five again.
    const auto sameType = std::count_if(_listSoundPlayings.begin(), _listSoundPlayings.end(),
        [type = data->type](const auto& sound) { return sound->SoundData.type == type; });
    const int32_t cap = data->type == SoundType::MUSIC ? maxCapacityMusic : maxCapacitySoundEffects;
    if (sameType >= cap) {
        RemoveOldest(data->type);
    }
    // Without a ramp in the request, the row's volume becomes a ramp of duration 0, which
    // StartSound reads as a fixed volume at the target. A missing pitch range is filled from the
    // row as well.
    StartRequest request{
        .name = std::string(id),
        .clip = data->audioClip,
        .type = data->type,
        .ramp = volume ? volume : Zarvo::VolumeFade(0.0f, data->volume, 0.0f),
        .loop = loop,
        .priority = priority,
        .pitch = pitch ? pitch : data->pitch,
        .startTime = startTime,
        .target = target,
        .minDistance = minDistance,
        .maxDistance = maxDistance,
    };
    return StartOrSchedule(data->id, delay, std::move(request));
}

engine::AudioSource* SoundManager::PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip,
    SoundType soundType, std::optional<Zarvo::VolumeFade> volume, float startTime, bool loop, float delay,
    int32_t priority, std::optional<MinMaxFloat> pitch, engine::Transform* target, int32_t minDistance,
    int32_t maxDistance)
{
    if ((loop && !IsEnableMusic) || !IsEnableSoundSFX) {
        return nullptr;
    }
    if (std::ssize(_listSoundPlayings) >= maxCapacitySoundEffects) {
        RemoveOldest(SoundType::SFX);
    }
    // A clip that is in the table lends its row's volume and pitch to a request that brings none.
    // For other clips both stay empty, and StartSound falls back to volume 1 and pitch 1.
    const SoundData* row = GetSoundInfo(clip);
    StartRequest request{
        .name = ClipName(clip),
        .clip = clip,
        .type = soundType,
        .ramp = volume       ? volume
            : row != nullptr ? std::optional(Zarvo::VolumeFade(0.0f, row->volume, 0.0f))
                             : std::nullopt,
        .loop = loop,
        .priority = priority,
        .pitch = pitch       ? pitch
            : row != nullptr ? std::optional(row->pitch)
                             : std::nullopt,
        .startTime = startTime,
        .target = target,
        .minDistance = minDistance,
        .maxDistance = maxDistance,
    };
    return StartOrSchedule(ClipName(clip), delay, std::move(request));
}

engine::AudioSource* SoundManager::PlayID(const SoundSetup& soundSetup)
{
    // The request's type is not passed on: Play takes the type from the table row.
    return Play(soundSetup.id, soundSetup.volumeFade, soundSetup.startTime, soundSetup.loop,
        soundSetup.playDelay, soundSetup.priority, soundSetup.pitch, soundSetup.transform.get(),
        soundSetup.minDistance, soundSetup.maxDistance);
}

engine::AudioSource* SoundManager::PlayClip(const SoundSetup& soundSetup)
{
    return PlayAudioClip(soundSetup.audioClip, soundSetup.type, soundSetup.volumeFade, soundSetup.startTime,
        soundSetup.loop, soundSetup.playDelay, soundSetup.priority, soundSetup.pitch,
        soundSetup.transform.get(), soundSetup.minDistance, soundSetup.maxDistance);
}

// Starts the request now, or later when `delay` is above 0. What comes back is the newest started
// source, so a delayed play returns that of an earlier sound, or nullptr when none is listed.
engine::AudioSource* SoundManager::StartOrSchedule(std::string key, float delay, StartRequest request)
{
    if (delay > 0.0f) {
        const SoundType type = request.type;
        // The call owns the request and checks the module's Ref when it fires, because the
        // caller's variables, and perhaps the module, are gone by then.
        engine::tween::Tween call = engine::tween::DelayedCall(
            delay,
            [self = engine::Ref<SoundManager>(this), request = std::move(request)] {
                if (self) {
                    self->StartSound(request);
                }
            },
            false);
        // The key lets StopPendingAudio cancel this call; the type lets Stop(SoundType) find it.
        _playingTweens.insert_or_assign(std::move(key), PendingPlay{call, type});
    } else {
        StartSound(request);
    }
    return NewestSource();
}

engine::AudioSource* SoundManager::NewestSource() const
{
    return _listSoundPlayings.empty() ? nullptr : _listSoundPlayings.back()->AudioSource.get();
}

engine::AudioSource* SoundManager::StartSound(const StartRequest& request)
{
    PoolManager* pool = Main::Pool();
    if (pool == nullptr) {
        Logg::LogError("No pool module to pool the sound: " + request.name);
        return nullptr;
    }
    engine::AudioSource* source
        = pool->Spawn(KeyGroupPool::KEY_AUDIO_SOUND, _soundObject.get(), _parentGroup.get());
    if (source == nullptr) {
        return nullptr;
    }
    // A pooled source may still carry the settings of its last sound, so it is stopped and set up
    // anew before Play.
    source->Stop();
    source->gameObject()->SetName(request.name);
    source->SetClip(request.clip);
    source->SetLoop(request.loop);

    const MinMaxFloat pitch = request.pitch.value_or(MinMaxFloat(1.0f, 1.0f));
    auto sound = std::make_shared<PlayingSound>();
    sound->AudioSource = source;
    sound->SoundData.id = ClipName(request.clip);
    sound->SoundData.audioClip = request.clip;
    sound->SoundData.type = request.type;
    sound->SoundData.pitch = pitch;

    // The type volume as it is now: the fade below keeps writing with it.
    const float typeVolume = TypeVolume(request.type);
    const Zarvo::VolumeFade ramp = request.ramp.value_or(Zarvo::VolumeFade(1.0f, 1.0f, 0.0f));
    if (ramp.duration > 0.0f) {
        // From the ramp's start at once: a pooled source still has the volume of its last sound.
        sound->RawVolume = ramp.init;
        source->SetVolume(ramp.init * typeVolume);
        // Held weakly, so that the fade does not keep a removed sound alive; it writes nothing
        // once the record or the source is gone.
        const std::weak_ptr<PlayingSound> weak = sound;
        const engine::Ref<engine::AudioSource> fading(source);
        sound->Fade = engine::tween::VirtualFloat(
            ramp.init, ramp.target, ramp.duration, [weak, fading, typeVolume](float value) {
                const auto playing = weak.lock();
                if (playing && fading) {
                    playing->RawVolume = value;
                    fading->SetVolume(value * typeVolume);
                }
            })->OnUpdate([weak, fading, typeVolume] {
            const auto playing = weak.lock();
            if (playing && fading) {
                fading->SetVolume(playing->RawVolume * typeVolume);
            }
        });
    } else {
        // RawVolume leaves the type volume out, so that SetAllVolume can scale the sound again
        // later. A row volume of 0.6 at a type volume of 0.5 gives RawVolume 0.6 and a source at
        // 0.3.
        sound->RawVolume = ramp.target;
        source->SetVolume(ramp.target * typeVolume);
    }

    source->SetPitch(pitch.RandomValue());
    source->SetPriority(request.priority);
    source->SetMinDistance(static_cast<float>(request.minDistance));
    source->SetMaxDistance(static_cast<float>(request.maxDistance));
    if (request.startTime > 0.0f) {
        source->SetTime(request.startTime);
    }
    // The position is copied once, as the sound starts: the source does not follow a target that
    // moves on, and a delayed play uses the place the target has by then.
    if (const engine::Transform* target = request.target.get()) {
        source->SetSpatialBlend(1.0f);
        source->transform()->SetPosition(target->position());
    } else {
        // Written out, because a pooled source may still have the blend of 1 from a sound with a
        // target.
        source->SetSpatialBlend(0.0f);
    }
    source->Play();
    // Appended at the end: RemoveOldest searches from the front and NewestSource reads the back,
    // so the list must stay in starting order.
    _listSoundPlayings.push_back(std::move(sound));
    return source;
}

// Both callers take the record off the list first. The fade is killed before the source goes back,
// so that it can no longer write to a source another sound may get from the pool.
void SoundManager::Release(PlayingSound& sound)
{
    sound.Fade.Kill();
    engine::AudioSource* source = sound.AudioSource.get();
    if (source == nullptr) {
        return;
    }
    source->Stop();
    // A source given back already (a delayed despawn) is inactive: it is no longer ours to return.
    if (source->gameObject()->activeSelf()) {
        if (PoolManager* pool = Main::Pool()) {
            pool->Despawn(source);
        }
    }
}

void SoundManager::RemoveOldest(SoundType type)
{
    const auto oldest = std::find_if(_listSoundPlayings.begin(), _listSoundPlayings.end(),
        [type](const auto& sound) { return sound->SoundData.type == type; });
    if (oldest == _listSoundPlayings.end()) {
        return;
    }
    // Keeps the record alive past the erase, which drops the list's own pointer, because Release
    // still needs it.
    const std::shared_ptr<PlayingSound> sound = *oldest;
    _listSoundPlayings.erase(oldest);
    Release(*sound);
}

void SoundManager::StopWhere(const std::function<bool(const PlayingSound&)>& match)
{
    // Taken out first: giving a source back may run code that plays again.
    PlayingSounds stopped;
    std::erase_if(_listSoundPlayings, [&](const std::shared_ptr<PlayingSound>& sound) {
        if (!match(*sound)) {
            return false;
        }
        // Shares the record, so that it outlives its removal from the list until Release has run.
        stopped.push_back(sound);
        return true;
    });
    for (const auto& sound : stopped) {
        Release(*sound);
    }
}

void SoundManager::Stop(std::string_view id)
{
    StopWhere([id](const PlayingSound& sound) { return sound.SoundData.id == id; });
    // A play still waiting under this key is cancelled too; otherwise it would start after the
    // stop.
    StopPendingAudio(id);
}

void SoundManager::Stop(const std::shared_ptr<engine::AudioClip>& clip)
{
    // A null clip ends here: it would match the sources that have no clip, and its name is read
    // below.
    if (!clip) {
        return;
    }
    StopWhere([&clip](const PlayingSound& sound) {
        const engine::AudioSource* source = sound.AudioSource.get();
        return source != nullptr && source->clip() == clip;
    });
    StopPendingAudio(clip->name());
}

void SoundManager::Stop(SoundType type)
{
    StopWhere([type](const PlayingSound& sound) { return sound.SoundData.type == type; });
    // Waiting plays are matched by the type stored with them, because the key says nothing about
    // it.
    std::erase_if(_playingTweens, [type](const auto& pending) {
        if (pending.second.type != type) {
            return false;
        }
        pending.second.call.Kill();
        return true;
    });
}

void SoundManager::StopAll()
{
    StopWhere([](const PlayingSound&) { return true; });
    StopAllPendingAudios();
}

void SoundManager::StopPendingAudio(std::string_view clipId)
{
    const auto pending = _playingTweens.find(clipId);
    if (pending == _playingTweens.end()) {
        return;
    }
    // A call that has fired keeps its entry in the map, so only one that is still active is
    // killed; the entry goes either way.
    if (pending->second.call.IsActive()) {
        pending->second.call.Kill();
    }
    _playingTweens.erase(pending);
}

void SoundManager::StopAllPendingAudios()
{
    for (const auto& [key, pending] : _playingTweens) {
        if (pending.call.IsActive()) {
            pending.call.Kill();
        }
    }
    _playingTweens.clear();
}

void SoundManager::PauseAll()
{
    for (const auto& sound : _listSoundPlayings) {
        if (engine::AudioSource* source = sound->AudioSource.get()) {
            source->Pause();
        }
        // The flag keeps a paused sound in the list: without it, Update would take a source that
        // is not playing for a finished one.
        sound->IsPaused = true;
    }
}

void SoundManager::Pause(SoundType type)
{
    for (const auto& sound : _listSoundPlayings) {
        if (sound->SoundData.type != type) {
            continue;
        }
        if (engine::AudioSource* source = sound->AudioSource.get()) {
            source->Pause();
        }
        sound->IsPaused = true;
    }
}

void SoundManager::ResumeAll()
{
    for (const auto& sound : _listSoundPlayings) {
        // A type switched off stays paused until it is switched on.
        if (!IsEnabled(sound->SoundData.type)) {
            continue;
        }
        sound->IsPaused = false;
        if (engine::AudioSource* source = sound->AudioSource.get()) {
            source->UnPause();
        }
    }
}

void SoundManager::Resume(SoundType type)
{
    // A type that is switched off stays paused; only switching it on again lets its sounds resume.
    if (!IsEnabled(type)) {
        return;
    }
    for (const auto& sound : _listSoundPlayings) {
        if (sound->SoundData.type != type) {
            continue;
        }
        sound->IsPaused = false;
        if (engine::AudioSource* source = sound->AudioSource.get()) {
            source->UnPause();
        }
    }
}

void SoundManager::SetStatusSoundType(SoundType type, bool isOn)
{
    // The switch is set before Resume is called, as Resume returns early for a type that is off.
    if (type == SoundType::SFX) {
        IsEnableSoundSFX = isOn;
    } else if (type == SoundType::MUSIC) {
        IsEnableMusic = isOn;
    }
    if (isOn) {
        Resume(type);
    } else {
        Pause(type);
    }
}

void SoundManager::SetStatusAllSound(bool isOn)
{
    IsEnableMusic = isOn;
    IsEnableSoundSFX = isOn;
    if (isOn) {
        ResumeAll();
    } else {
        PauseAll();
    }
}

void SoundManager::SetAllVolume(float volume)
{
    MusicVolume = volume;
    SFXVolume = volume;
    for (const auto& sound : _listSoundPlayings) {
        if (engine::AudioSource* source = sound->AudioSource.get()) {
            // Scaled from RawVolume and not from the source's present volume, so changes do not
            // pile up: at RawVolume 0.8 a volume of 0.5 gives 0.4, and a volume of 1 after that
            // gives 0.8 again.
            source->SetVolume(sound->RawVolume * TypeVolume(sound->SoundData.type));
        }
    }
}

void SoundManager::SetAllVolume(SoundType type, float volume)
{
    if (type == SoundType::MUSIC) {
        MusicVolume = volume;
    } else if (type == SoundType::SFX) {
        SFXVolume = volume;
    }
    for (const auto& sound : _listSoundPlayings) {
        if (engine::AudioSource* source = sound->AudioSource.get();
            source != nullptr && sound->SoundData.type == type) {
            source->SetVolume(sound->RawVolume * volume);
        }
    }
}

void SoundManager::SetMixerGroup(const std::shared_ptr<engine::AudioBus>& mixerGroup)
{
    for (const auto& sound : _listSoundPlayings) {
        if (engine::AudioSource* source = sound->AudioSource.get()) {
            source->SetOutputBus(mixerGroup);
        }
    }
}

// Runs on after its caller has returned, so it holds the source by Ref and asks for the pool only
// after the wait: if either is gone by then, nothing is given back.
engine::Routine SoundManager::DespawnAfter(engine::Ref<engine::AudioSource> source, float delay)
{
    co_await engine::WaitForSeconds{delay};
    PoolManager* pool = Main::Pool();
    if (source && pool != nullptr) {
        pool->Despawn(source.get());
    }
}

// The record stays in the list: once the source is back in the pool and inactive, Update drops the
// record without returning the source a second time. A play waiting under the clip's name is
// cancelled at once, not after the delay.
void SoundManager::Despawn(engine::AudioSource* audioSource, float delay)
{
    if (audioSource == nullptr) {
        return;
    }
    RoutineRunner::Run(DespawnAfter(audioSource, delay));
    StopPendingAudio(ClipName(audioSource->clip()));
}

void SoundManager::DespawnMusicID(std::string_view id, float delay)
{
    // Matches by id alone, whatever the type. The record leaves the list at once while the source
    // plays on until the delay is over; in that time it does not count towards the caps, and the
    // stop and pause methods do not reach it.
    std::erase_if(_listSoundPlayings, [id, delay](const std::shared_ptr<PlayingSound>& sound) {
        if (sound->SoundData.id != id) {
            return false;
        }
        sound->Fade.Kill();
        if (sound->AudioSource) {
            RoutineRunner::Run(DespawnAfter(sound->AudioSource, delay));
        }
        return true;
    });
}

void SoundManager::DestroyAll()
{
    for (auto sound = _listSoundPlayings.rbegin(); sound != _listSoundPlayings.rend(); ++sound) {
        (*sound)->Fade.Kill();
        if (engine::AudioSource* source = (*sound)->AudioSource.get()) {
            engine::Object::Destroy(source->gameObject());
        }
    }
    // Waiting plays are cancelled as well, or they would take new sources from the pool later.
    StopAllPendingAudios();
    _listSoundPlayings.clear();
    _playingTweens.clear();
    if (PoolManager* pool = Main::Pool()) {
        pool->DestroyAllInGroup(KeyGroupPool::KEY_AUDIO_SOUND);
    }
}

void SoundManager::Update()
{
    for (auto at = _listSoundPlayings.begin(); at != _listSoundPlayings.end();) {
        PlayingSound& sound = **at;
        engine::AudioSource* source = sound.AudioSource.get();
        // Paused and playing sounds stay. A record whose source has finished or is gone falls
        // through and is removed.
        if (source != nullptr && (sound.IsPaused || source->isPlaying())) {
            ++at;
            continue;
        }
        sound.Fade.Kill();
        if (source != nullptr && source->gameObject()->activeSelf()) {
            if (PoolManager* pool = Main::Pool()) {
                pool->Despawn(source);
            }
        }
        at = _listSoundPlayings.erase(at);
    }
}

const SoundData* SoundManager::GetSoundInfo(std::string_view id) const
{
    const auto& rows = GetListSoundData();
    // With two rows of the same id the first one wins. The pointer leads into the table's own
    // vector and holds only while its rows are not changed.
    const auto row
        = std::find_if(rows.begin(), rows.end(), [id](const SoundData& data) { return data.id == id; });
    return row != rows.end() ? &*row : nullptr;
}

const SoundData* SoundManager::GetSoundInfo(const std::shared_ptr<engine::AudioClip>& audioClip) const
{
    const auto& rows = GetListSoundData();
    // Compares the pointers: another clip object with the same name does not match.
    const auto row = std::find_if(rows.begin(), rows.end(),
        [&audioClip](const SoundData& data) { return data.audioClip == audioClip; });
    return row != rows.end() ? &*row : nullptr;
}

std::shared_ptr<engine::AudioClip> SoundManager::GetAudioClipInSO(std::string_view id) const
{
    const SoundData* row = GetSoundInfo(id);
    return row != nullptr ? row->audioClip : nullptr;
}

std::shared_ptr<engine::AudioClip> SoundManager::GetAudioClipInSO(
    const std::shared_ptr<engine::AudioClip>& audioClip) const
{
    const SoundData* row = GetSoundInfo(audioClip);
    return row != nullptr ? row->audioClip : nullptr;
}

std::shared_ptr<engine::AudioClip> SoundManager::GetAudioClipOnScene(std::string_view id) const
{
    for (const auto& sound : _listSoundPlayings) {
        if (sound->SoundData.id == id) {
            const engine::AudioSource* source = sound->AudioSource.get();
            return source != nullptr ? source->clip() : nullptr;
        }
    }
    return nullptr;
}

// The change in volume per second, negative for a falling ramp: 1 to 0 over 2 seconds gives -0.5.
// A duration of 0 or less gives 0, which avoids the division. Inside the class this method hides
// the struct of the same name, hence Zarvo::VolumeFade elsewhere.
float SoundManager::VolumeFade(float volumeStart, float volumeEnd, float duration) const
{
    return duration > 0.0f ? (volumeEnd - volumeStart) / duration : 0.0f;
}

engine::Transform* SoundManager::CameraTransform()
{
    // The main camera is required even when a transform is kept already; without one the answer is
    // nullptr.
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        Logg::LogError("Camera.main is null");
        return nullptr;
    }
    // A transform that was set or found earlier stays in use, even if another camera has become
    // the main one.
    if (!_cameraTransform) {
        _cameraTransform = camera->transform();
    }
    return _cameraTransform.get();
}

void SoundManager::SetCameraTransform(engine::Transform* cam)
{
    _cameraTransform = cam;
}

void SoundManager::SetParentGroup(engine::Transform* group, bool setDontDestroy)
{
    // Stored first, because the next call works on _parentGroup. Sounds started from now on are
    // spawned under the group; those already playing are not moved.
    _parentGroup = group;
    SetGroupDontDestroyOnLoad(setDontDestroy);
}

void SoundManager::SetGroupDontDestroyOnLoad(bool enable)
{
    engine::Transform* group = _parentGroup.get();
    if (group == nullptr) {
        Logg::LogError("ParentGroup Sound is null. Please set it before calling this method.");
        return;
    }
    DontDestroy* keeper = group->gameObject()->GetComponent<DontDestroy>();
    if (enable) {
        if (keeper == nullptr) {
            keeper = group->gameObject()->AddComponent<DontDestroy>();
        }
        keeper->DontDesGOOnLoad();
    } else if (keeper != nullptr) {
        engine::Object::Destroy(keeper);
    }
}

void SoundManager::LogStatus()
{
    const ConfigInit* config = StartupConfig();
    const engine::Object* table = config != nullptr ? config->data.listSoundSo.get() : nullptr;
    auto line = [](const std::string& text) { Logg::Log(text); };
    line("SoundManager Status");
    line("1.Main.Configs.init.data.listSoundSo: " + TextOf(table));
    line("2.KeyGroupPool.AudioSound: " + std::string(KeyGroupPool::KEY_AUDIO_SOUND));
    // More than a read: CameraTransform may log an error, or store the main camera's transform.
    engine::Transform* camera = CameraTransform();
    line("3.CameraTransform: " + TextOf(camera));
    line("4.ParentGroup: " + TextOf(_parentGroup.get()));
    line("AudioListener: " + engine::Boxed(engine::AudioListener::pause()).ToString());
    line("5.IsEnableMusic: " + engine::Boxed(IsEnableMusic).ToString());
    line("6.IsEnableSoundSFX: " + engine::Boxed(IsEnableSoundSFX).ToString());
    line("7.MaxCapacityMusic: " + std::to_string(maxCapacityMusic));
    line("8.MaxCapacitySoundEffects: " + std::to_string(maxCapacitySoundEffects));
    line("9.ListSoundInfos: " + std::to_string(GetListSoundData().size()));
    // Counts all started sounds, effects as well as music.
    line("10.ListMusicInfos: " + std::to_string(_listSoundPlayings.size()));
    for (size_t i = 0; i < _listSoundPlayings.size(); ++i) {
        line("_listMusicInfos[" + std::to_string(i) + "]: " + _listSoundPlayings[i]->SoundData.id);
    }
    line("End SoundManager Status");
}

} // namespace Zarvo
