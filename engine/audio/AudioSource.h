#pragma once
#include <memory>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

namespace rr {

class Engine;

/// A sound on a scene object: it plays its clip once or in a loop, at its volume, on a voice
/// of the engine's sound device. Playing again starts the clip over. When the engine is given
/// another device, what played stops and the next Play starts on the new device.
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
    /// The device the voice is on, or nullptr when there is none or the engine has been given
    /// another device since (the old one took its voices with it).
    Audio* Device() const;

    // The voice is made on the first Play, on the device of the engine then running; the engine
    // outlives the scene and so this source, its device may not.
    Engine* _engine = nullptr;
    unsigned _deviceSerial = 0;
    VoiceId _voice = 0;
};

}  // namespace rr
