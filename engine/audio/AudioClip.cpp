#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <utility>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"

// The decoder itself, compiled into this file alone.
#include <stb/stb_vorbis.h>

namespace rr {

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : _name(std::move(name)),
      _sampleRate(sampleRate),
      _channels(channels),
      _samples(std::move(samples)) {}

double AudioClip::Length() const {
    if (_sampleRate <= 0 || _channels <= 0)
        return 0.0;
    return static_cast<double>(_samples.size()) / _channels / _sampleRate;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view file) {
    const std::string bytes = Content::ReadText(file);
    int channels = 0;
    int sampleRate = 0;
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &channels, &sampleRate, &decoded);
    // The decoder hands over a malloc'ed buffer that is ours to free, whatever we make of it.
    const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (frames < 0 || !decoded)
        throw ContentError(std::string(file) + ": not an Ogg Vorbis sound");
    if (channels < 1 || channels > 2 || sampleRate <= 0)
        throw ContentError(std::string(file) + ": " + std::to_string(channels) + " channels at " +
                           std::to_string(sampleRate) + " Hz; a sound has one or two channels");
    std::vector<std::int16_t> samples(decoded,
                                      decoded + static_cast<std::size_t>(frames) * channels);
    return std::make_shared<const AudioClip>(std::string(file), sampleRate, channels,
                                             std::move(samples));
}

}  // namespace rr
