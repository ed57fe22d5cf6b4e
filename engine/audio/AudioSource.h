#pragma once
#include <memory>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

namespace rr {

/// A sound on a scene object: it plays its clip once or in a loop, at its volume, on a voice
/// of the engine's sound device. Playing again starts the clip over.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    /// The clip the next Play starts; what plays now goes on.
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    bool Loop() const { return _loop; }
    /// Whether the clip starts over at its end; changes what plays now too.
    void SetLoop(bool loop);
    float Volume() const { return _volume; }
    /// 0 (silent) to 1 (as loud as the clip); changes what plays now too.
    void SetVolume(float volume);

    /// Starts the clip from its start (nothing without a clip).
    void Play();
    void Stop();
    /// Whether the clip is playing: one played once stops by itself at its end.
    bool IsPlaying() const;

private:
    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    // The voice is made on the first Play, on the device of the engine then running, which
    // outlives the scene and so this source.
    Audio* _device = nullptr;
    VoiceId _voice = 0;
};

}  // namespace rr
