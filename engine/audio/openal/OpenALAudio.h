#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"

namespace rr {

/// The sound device through OpenAL: the system's default output natively, the browser's Web
/// Audio on the web. Each voice is one OpenAL source with a buffer of its own, filled again
/// only when the voice plays another clip.
class OpenALAudio final : public Audio {
public:
    /// Opens the named output, or the default one; nullptr, with one information line in the
    /// log, when there is none (the game then runs silently on a NullAudio).
    static std::unique_ptr<OpenALAudio> Open(const std::string& device = "");
    ~OpenALAudio() override;
    OpenALAudio(const OpenALAudio&) = delete;
    OpenALAudio& operator=(const OpenALAudio&) = delete;

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop,
              float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    /// Natively, decodes one loaded clip a frame, so that no sound waits for its decoding when
    /// it first plays; the page starts its own decoding after its first frame.
    void Update(float dt) override;

private:
    struct Voice {
        ALuint source = 0;
        ALuint buffer = 0;
        std::shared_ptr<const AudioClip> clip;  // what the buffer holds
    };

    OpenALAudio(ALCdevice* device, ALCcontext* context);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    ALCdevice* _device;
    ALCcontext* _context;
    std::map<VoiceId, Voice> _voices;
    VoiceId _next = 1;
    bool _reportedFull = false;
};

}  // namespace rr
