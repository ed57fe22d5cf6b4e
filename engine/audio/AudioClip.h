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
    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    /// 1 (mono) or 2 (stereo).
    int Channels() const { return channels_; }
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    /// Seconds it lasts when played once.
    double Length() const;

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace rr
