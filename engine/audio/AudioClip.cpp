#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <deque>
#include <utility>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"

// The decoder itself, compiled into this file alone.
#include <stb/stb_vorbis.h>

namespace rr {
namespace {

// Clips loaded and not yet decoded, oldest first.
std::mutex waitingLock;
std::deque<std::weak_ptr<const AudioClip>> waiting;

const unsigned char* Bytes(const std::string& file) {
    return reinterpret_cast<const unsigned char*>(file.data());
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : _name(std::move(name)),
      _sampleRate(sampleRate),
      _channels(channels),
      _frames(channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0),
      _samples(std::move(samples)) {}

AudioClip::AudioClip(Encoded, std::string name, std::string file, int sampleRate, int channels,
                     std::size_t frames)
    : _name(std::move(name)),
      _sampleRate(sampleRate),
      _channels(channels),
      _frames(frames),
      _file(std::move(file)) {}

double AudioClip::Length() const {
    if (_sampleRate <= 0 || _channels <= 0)
        return 0.0;
    return static_cast<double>(_frames) / _sampleRate;
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    std::call_once(_decoded, [this] { Decode(); });
    return _samples;
}

void AudioClip::Decode() const {
    if (_file.empty())
        return;  // made from its samples
    int channels = 0;
    int sampleRate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(Bytes(_file), static_cast<int>(_file.size()),
                                                &channels, &sampleRate, &decoded);
    // The decoder hands over a malloc'ed buffer that is ours to free, whatever we make of it.
    const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    // The headers were read at load: what decodes now has their channels and rate.
    if (frames > 0 && decoded && channels == _channels)
        _samples.assign(decoded, decoded + static_cast<std::size_t>(frames) * channels);
    std::string().swap(_file);
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view file) {
    std::string bytes = Content::ReadText(file);
    int error = 0;
    stb_vorbis* stream =
        stb_vorbis_open_memory(Bytes(bytes), static_cast<int>(bytes.size()), &error, nullptr);
    if (!stream)
        throw ContentError(std::string(file) + ": not an Ogg Vorbis sound");
    const stb_vorbis_info info = stb_vorbis_get_info(stream);
    const unsigned frames = stb_vorbis_stream_length_in_samples(stream);
    stb_vorbis_close(stream);
    const int channels = info.channels;
    const int sampleRate = static_cast<int>(info.sample_rate);
    if (channels < 1 || channels > 2 || sampleRate <= 0)
        throw ContentError(std::string(file) + ": " + std::to_string(channels) + " channels at " +
                           std::to_string(sampleRate) + " Hz; a sound has one or two channels");
    std::shared_ptr<const AudioClip> clip(new AudioClip(
        Encoded{}, std::string(file), std::move(bytes), sampleRate, channels, frames));
    const std::lock_guard lock(waitingLock);
    // Clips gone undecoded (a device that never plays them) leave no trace.
    std::erase_if(waiting, [](const auto& weak) { return weak.expired(); });
    waiting.push_back(clip);
    return clip;
}

bool AudioClip::DecodeOneWaiting() {
    std::shared_ptr<const AudioClip> clip;
    {
        const std::lock_guard lock(waitingLock);
        while (!clip && !waiting.empty()) {
            clip = waiting.front().lock();
            waiting.pop_front();
        }
    }
    if (!clip)
        return false;
    clip->Samples();
    return true;
}

}  // namespace rr
