/*
 * Keeps time for voices that make no sound. Play gives a voice its clip's length as time
 * remaining, and Update counts that down until the voice stops or its loop wraps round. The list
 * of plays is kept apart from the voices, so destroying a voice leaves its entries there.
 */
#include "engine/audio/NullAudio.h"

#include <cmath>
#include <utility>

namespace rr {

VoiceId NullAudio::CreateVoice() {
    // Ids count up from 1 and are not handed out again, so an old id can't reach a newer voice.
    const VoiceId voice = _next++;
    _voices[voice] = Voice{};
    return voice;
}

void NullAudio::DestroyVoice(VoiceId voice) {
    _voices.erase(voice);
}

void NullAudio::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop,
                     float volume) {
    const auto found = _voices.find(voice);
    if (found == _voices.end())
        return;
    // A missing clip silences the voice and is not remembered as a play.
    if (!clip) {
        found->second.playing = false;
        return;
    }
    _plays.push_back({voice, clip->Name(), loop, volume});
    if (_plays.size() > playsKept)
        _plays.pop_front();
    // Name and length are read before the clip is moved into the voice.
    const double length = clip->Length();
    // A clip of no length never starts playing, which also keeps Update from dividing by zero when
    // it wraps a loop.
    found->second = Voice{std::move(clip), loop, length > 0.0, volume, length};
}

void NullAudio::Stop(VoiceId voice) {
    if (const auto found = _voices.find(voice); found != _voices.end())
        found->second.playing = false;
}

bool NullAudio::IsPlaying(VoiceId voice) const {
    const auto found = _voices.find(voice);
    return found != _voices.end() && found->second.playing;
}

void NullAudio::SetVolume(VoiceId voice, float volume) {
    if (const auto found = _voices.find(voice); found != _voices.end())
        found->second.volume = volume;
}

void NullAudio::SetLoop(VoiceId voice, bool loop) {
    // Takes effect when the time remaining runs out, as Update looks at the flag only then.
    if (const auto found = _voices.find(voice); found != _voices.end())
        found->second.loop = loop;
}

float NullAudio::VolumeOf(VoiceId voice) const {
    const auto found = _voices.find(voice);
    return found == _voices.end() ? 0.0f : found->second.volume;
}

void NullAudio::Update(float dt) {
    for (auto& [id, voice] : _voices) {
        if (!voice.playing)
            continue;
        voice.remaining -= dt;
        if (voice.remaining > 0.0)
            continue;
        // A looping clip starts over where it ends, as often as the frame's time holds it (a
        // clip of a few samples, a long frame); one played once stops there.
        if (!voice.loop) {
            voice.playing = false;
            continue;
        }
        const double length = voice.clip->Length();
        // The overshoot, less whole rounds, comes off a fresh round. With a 2 second clip, 0.5
        // left and a frame of 5, remaining is -4.5, fmod gives 0.5, and 1.5 is left.
        voice.remaining = length - std::fmod(-voice.remaining, length);
    }
}

std::ostream& operator<<(std::ostream& out, const AudioPlay& play) {
    return out << "Play(voice " << play.voice << ", " << play.clip << (play.loop ? ", loop" : "")
               << ", volume " << play.volume << ")";
}

}  // namespace rr
