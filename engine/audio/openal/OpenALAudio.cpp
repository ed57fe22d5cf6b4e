/*
 * Plays clips on an OpenAL device, giving each voice a source and a buffer. Open makes the device
 * and its context current before the object exists, and the destructor undoes this in reverse.
 * CreateVoice hands out an id, and the other voice calls look it up through Find, so an unknown or
 * destroyed id does nothing. Play refills a voice's buffer only when its clip changes, while
 * volume and looping are set on the source.
 */
#include "engine/audio/openal/OpenALAudio.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"

namespace rr {
namespace {

float Gain(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

std::unique_ptr<OpenALAudio> OpenALAudio::Open(const std::string& name) {
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device) {
        Log::Info("No sound device: the game plays without sound");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The context may exist and still fail to become current; it must go before the device it
        // belongs to.
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Info("The sound device could not be started: the game plays without sound");
        return nullptr;
    }
    return std::unique_ptr<OpenALAudio>(new OpenALAudio(device, context));
}

OpenALAudio::OpenALAudio(ALCdevice* device, ALCcontext* context)
    : _device(device), _context(context) {}

OpenALAudio::~OpenALAudio() {
    // Sources go before their buffers, because OpenAL refuses to delete a buffer that is still
    // attached to a source.
    for (auto& [id, voice] : _voices) {
        alDeleteSources(1, &voice.source);
        alDeleteBuffers(1, &voice.buffer);
    }
    // A context has to stop being current before it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

VoiceId OpenALAudio::CreateVoice() {
    // Clears any error left by an earlier call, so that the checks below see only this voice's
    // own.
    alGetError();
    Voice voice;
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR) {
        // Devices have a fixed number of sources; beyond it a source stays silent.
        if (!_reportedFull)
            Log::Warning("The sound device has no more voices; further sounds stay silent");
        _reportedFull = true;
        return 0;
    }
    alGenBuffers(1, &voice.buffer);
    if (alGetError() != AL_NO_ERROR) {
        // Without a buffer the source is useless, and keeping it would use up one of the device's
        // limited number.
        alDeleteSources(1, &voice.source);
        return 0;
    }
    // Ids count up from 1, so the 0 returned on failure matches no voice and later calls with it
    // do nothing.
    const VoiceId id = _next++;
    _voices.emplace(id, std::move(voice));
    return id;
}

void OpenALAudio::DestroyVoice(VoiceId id) {
    const auto found = _voices.find(id);
    if (found == _voices.end())
        return;
    alDeleteSources(1, &found->second.source);
    alDeleteBuffers(1, &found->second.buffer);
    _voices.erase(found);
}

void OpenALAudio::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    Voice* voice = Find(id);
    if (!voice)
        return;
    alSourceStop(voice->source);
    if (!clip || clip->Samples().empty())
        return;
    // Clips are compared by pointer. The voice shares ownership of the clip it holds, so a new
    // clip cannot turn up at the same address and be mistaken for it.
    if (voice->clip != clip) {
        // A buffer cannot be refilled while a source holds it.
        alSourcei(voice->source, AL_BUFFER, 0);
        const auto& samples = clip->Samples();
        alBufferData(voice->buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     samples.data(), static_cast<ALsizei>(samples.size() * sizeof(samples[0])),
                     clip->SampleRate());
        alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(voice->buffer));
        voice->clip = std::move(clip);
    }
    alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice->source, AL_GAIN, Gain(volume));
    alSourcePlay(voice->source);
}

void OpenALAudio::Stop(VoiceId id) {
    if (Voice* voice = Find(id))
        alSourceStop(voice->source);
}

bool OpenALAudio::IsPlaying(VoiceId id) const {
    const Voice* voice = Find(id);
    if (!voice)
        return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenALAudio::SetVolume(VoiceId id, float volume) {
    if (Voice* voice = Find(id))
        alSourcef(voice->source, AL_GAIN, Gain(volume));
}

void OpenALAudio::SetLoop(VoiceId id, bool loop) {
    if (Voice* voice = Find(id))
        alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudio::Update(float) {
#ifndef __EMSCRIPTEN__
    AudioClip::DecodeOneWaiting();
#endif
}

OpenALAudio::Voice* OpenALAudio::Find(VoiceId id) {
    const auto found = _voices.find(id);
    return found == _voices.end() ? nullptr : &found->second;
}

const OpenALAudio::Voice* OpenALAudio::Find(VoiceId id) const {
    const auto found = _voices.find(id);
    return found == _voices.end() ? nullptr : &found->second;
}

}  // namespace rr
