#include "engine/audio/AudioSource.h"

#include "engine/app/Engine.h"

namespace rr {

AudioSource::~AudioSource() {
    if (_device)
        _device->DestroyVoice(_voice);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_device)
        _device->SetLoop(_voice, loop);
}

void AudioSource::SetVolume(float volume) {
    _volume = volume;
    if (_device)
        _device->SetVolume(_voice, volume);
}

void AudioSource::Play() {
    if (!_device) {
        _device = &Engine::Current().audio();
        _voice = _device->CreateVoice();
    }
    _device->Play(_voice, _clip, _loop, _volume);
}

void AudioSource::Stop() {
    if (_device)
        _device->Stop(_voice);
}

bool AudioSource::IsPlaying() const {
    return _device && _device->IsPlaying(_voice);
}

}  // namespace rr
