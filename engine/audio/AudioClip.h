#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

/// A sound decoded into memory: 16-bit samples, interleaved when it has two channels. Clips
/// never change once made, so sources and the device share them.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    /// Decodes an Ogg Vorbis content file ("sounds/pop.ogg"); throws ContentError naming the
    /// file when it cannot be read or is no mono or stereo Ogg Vorbis stream.
    static std::shared_ptr<const AudioClip> Load(std::string_view file);

    /// The content file it came from, or the name it was made with.
    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    /// 1 (mono) or 2 (stereo).
    int Channels() const { return _channels; }
    const std::vector<std::int16_t>& Samples() const { return _samples; }
    /// Seconds it lasts when played once.
    double Length() const;

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<std::int16_t> _samples;
};

}  // namespace rr
