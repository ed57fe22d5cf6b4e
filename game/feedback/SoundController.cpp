/*
 * Plays clips on a pool of audio sources: find an idle one, set it up, start it. A one-shot runs
 * as a routine that waits out its delay before it picks a source, so a pending sound occupies
 * none, while a loop takes its source at once. Level loads and muting stop the sources in the
 * pool.
 */
#include "game/feedback/SoundController.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"

namespace rr::game {

void SoundController::OnCreate() {
    // The override replaces the base version, so the singleton's own setup has to be called
    // explicitly.
    Singleton::OnCreate();
    for (AudioSource* source : gameObject().GetComponentsInChildren<AudioSource>())
        AudioSources.emplace_back(source);
}

void SoundController::OnFirstFrame() {
    if (const Ref<LevelController> levels = LevelController::Instance()) {
        levels->onLevelLoaded.AddListener(*this, [this] { StopAllAudioSource(); });
    }
    gameController = GameController::Request();
    if (gameController && gameController->GetGameData().audioMuted) {
        mute = true;
        StopAllAudioSource();
    }
}

void SoundController::PlayAudio(std::shared_ptr<const AudioClip> clip, float setDelay,
                                float volume) {
    if (mute)
        return;
    StartRoutine(PlayAudioRoutine(std::move(clip), setDelay, volume));
}

Routine SoundController::PlayAudioRoutine(std::shared_ptr<const AudioClip> clip, float delay,
                                          float volume) {
    // The switch was read at the call: a clip already waiting still plays after a mute.
    co_await WaitSeconds(delay);
    // Picked only after the wait, because a source that was idle at the call may be busy by now.
    AudioSource& source = GetAudioSource();
    source.SetClip(std::move(clip));
    // A reused source still has the settings of its last sound, perhaps a loop, so loop and volume
    // are set each time.
    source.SetLoop(false);
    source.SetVolume(volume);
    source.Play();
}

AudioSource& SoundController::PlayLoopAudio(std::shared_ptr<const AudioClip> clip, float,
                                            float volume) {
    AudioSource& source = GetAudioSource();
    source.SetClip(std::move(clip));
    source.SetLoop(true);
    source.SetVolume(volume);
    source.Play();
    return source;
}

void SoundController::MuteAudio() {
    mute = !mute;
    if (gameController)
        gameController->GetGameData().audioMuted = mute;
    if (mute)
        StopAllAudioSource();
}

// Returns an idle source without reserving it: the caller has to start it before the next search,
// or both searches may get the same one. With A busy and B and C idle, C is returned.
AudioSource& SoundController::GetAudioSource() {
    // The last free source in the list is taken; the walk always goes to the end.
    AudioSource* candidate = nullptr;
    for (const Ref<AudioSource>& source : AudioSources) {
        if (!source)
            continue;
        const std::string& name = source->gameObject().Name();
        if (source->IsPlaying()) {
            if (!muteInDebug)
                Log::Info(name + " is playing. Continuing...");
            continue;
        }
        if (!muteInDebug)
            Log::Info(name + " is available. Settling in.");
        candidate = source.Get();
    }
    if (candidate)
        return *candidate;

    if (!muteInDebug)
        Log::Info("There are no available Audio Sources. Creating a new one...");
    GameObject& object = gameObject().GetScene().CreateObject("New Audio Source", &gameObject());
    object.transform().SetLocalPosition(Vec3(0.0f));
    AudioSource& created = object.AddComponent<AudioSource>();
    // OnCreate gathers the children only once, so a source made later has to be added here to be
    // reused and to be reached by StopAllAudioSource.
    AudioSources.emplace_back(&created);
    return created;
}

// Stops sources only; a PlayAudioRoutine still waiting out its delay is not cancelled and can
// start its clip afterwards.
void SoundController::StopAllAudioSource() {
    for (const Ref<AudioSource>& source : AudioSources) {
        if (source)
            source->Stop();
    }
}

}  // namespace rr::game
