#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace rr {

/// One clip started on a voice.
struct AudioPlay {
    VoiceId voice = 0;
    std::string clip;
    bool loop = false;
    float volume = 1.0f;

    bool operator==(const AudioPlay&) const = default;
};

/// Readable form of a play, for test failure messages.
std::ostream& operator<<(std::ostream& out, const AudioPlay& play);

/// The silent device: every voice plays for as long as its clip lasts, counted in the frames'
/// real seconds, so that sources are busy and free again as they would be on a real device.
/// It remembers the clips it was last asked to play, a bounded number of them, so that a long
/// session on a machine without sound keeps its memory.
class NullAudio final : public Audio {
public:
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop,
              float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Update(float dt) override;

    /// Plays remembered: the newest ones, oldest first.
    static constexpr std::size_t playsKept = 1000;

    /// The newest plays since the start or the last Clear (at most playsKept), oldest first.
    std::vector<AudioPlay> Plays() const { return {_plays.begin(), _plays.end()}; }
    void Clear() { _plays.clear(); }
    /// Voices made and not destroyed.
    int VoiceCount() const { return static_cast<int>(_voices.size()); }
    /// The volume a voice plays at now (0 for no voice).
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool playing = false;
        float volume = 1.0f;
        double remaining = 0.0;  // real seconds until a clip played once ends
    };

    std::map<VoiceId, Voice> _voices;
    VoiceId _next = 1;
    std::deque<AudioPlay> _plays;
};

}  // namespace rr
