#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace rr {

/// A voice of the sound device: it plays one clip at a time. 0 is no voice; calls with it, or
/// with a voice that was destroyed, do nothing.
using VoiceId = int;

/// The sound device. The engine holds one: the platform's, or a NullAudio where there is no
/// device (headless, or a machine without sound), so the game runs the same either way.
class Audio {
public:
    virtual ~Audio() = default;

    /// A new silent voice; 0 when the device can give no more.
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    /// Plays `clip` on the voice from its start, in place of whatever the voice played.
    virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop,
                      float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// Whether the voice is playing: a clip played once stops by itself at its end.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Changes the volume (0..1) and the looping of what the voice plays, without a restart.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;

    /// Called once a frame with the frame's real seconds; a real device keeps its own clock.
    virtual void Update(float dt) {}
};

}  // namespace rr
