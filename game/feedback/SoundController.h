#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace rr::game {

class GameController;

/// Plays the game scene's sounds on a pool of audio sources that it reuses and grows when all
/// are busy, once after a delay or as a loop, and keeps the player's sound switch in the
/// player record. Muted, no new one-shot sound starts; every level load silences all sources.
class SoundController : public Singleton<SoundController> {
public:
    /// The pool: the sources on this object and its children when it came to life, in
    /// hierarchy order, then those it made. It never shrinks.
    std::vector<Ref<AudioSource>> AudioSources;
    /// Sound is muted; toggle with MuteAudio so that the player record follows.
    bool mute = false;
    /// Keeps the pool's diagnostic lines out of the log.
    bool muteInDebug = true;

    /// Registers the controller and gathers the pool.
    void OnCreate() override;
    /// Silences every level load and restores the switch from the player record.
    void OnFirstFrame() override;

    /// Plays `clip` once at `volume` after `setDelay` seconds of game time (never within the
    /// call, not even for 0), unless sound is muted now.
    void PlayAudio(std::shared_ptr<const AudioClip> clip, float setDelay, float volume);
    /// Starts `clip` looping at `volume` at once, muted or not, and returns its source, which
    /// stays busy until the caller stops it. `setDelay` is not used.
    AudioSource& PlayLoopAudio(std::shared_ptr<const AudioClip> clip, float setDelay, float volume);
    /// Flips the sound switch and stores it in the player record; muting stops every source.
    void MuteAudio();

private:
    Routine PlayAudioRoutine(std::shared_ptr<const AudioClip> clip, float delay, float volume);
    AudioSource& GetAudioSource();
    void StopAllAudioSource();

    Ref<GameController> gameController;
};

}  // namespace rr::game
