/*
 * Settings are kept in the source itself, so loop and volume set before the first Play reach the
 * voice when it starts. Methods that touch the voice first ask Device(), which gives nothing once
 * the engine's audio serial differs from the stored one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/app/Engine.h"

namespace rr {

AudioSource::~AudioSource() {
    if (Audio* device = Device())
        device->DestroyVoice(_voice);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (Audio* device = Device())
        device->SetLoop(_voice, loop);
}

void AudioSource::SetVolume(float volume) {
    _volume = volume;
    if (Audio* device = Device())
        device->SetVolume(_voice, volume);
}

void AudioSource::Play() {
    Audio* device = Device();
    if (!device) {
        // The serial is taken together with the voice, since a voice number means nothing on
        // another device.
        _engine = &Engine::Current();
        _deviceSerial = _engine->audioSerial();
        device = &_engine->audio();
        _voice = device->CreateVoice();
    }
    device->Play(_voice, _clip, _loop, _volume);
}

void AudioSource::Stop() {
    if (Audio* device = Device())
        device->Stop(_voice);
}

bool AudioSource::IsPlaying() const {
    const Audio* device = Device();
    return device && device->IsPlaying(_voice);
}

Audio* AudioSource::Device() const {
    if (!_engine || _engine->audioSerial() != _deviceSerial)
        return nullptr;
    return &_engine->audio();
}

}  // namespace rr
