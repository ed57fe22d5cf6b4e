#include "engine/audio/AudioSource.h"

#include "engine/app/Engine.h"

namespace rr {

AudioSource::~AudioSource() {
    if (device_)
        device_->DestroyVoice(voice_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (device_)
        device_->SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (device_)
        device_->SetVolume(voice_, volume);
}

void AudioSource::Play() {
    if (!device_) {
        device_ = &Engine::Current().audio();
        voice_ = device_->CreateVoice();
    }
    device_->Play(voice_, clip_, loop_, volume_);
}

void AudioSource::Stop() {
    if (device_)
        device_->Stop(voice_);
}

bool AudioSource::IsPlaying() const {
    return device_ && device_->IsPlaying(voice_);
}

}  // namespace rr
