#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

/// A sound in memory: 16-bit samples, interleaved when it has two channels. Clips never change
/// once made, so sources and the device share them. A clip loaded from a file is checked and
/// measured at once but decoded when its samples are first wanted, or before by
/// DecodeOneWaiting: decoding every sound would hold up the start. A file that will not decode
/// is reported in the log, naming it, and the clip stays silent.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    /// Reads an Ogg Vorbis content file ("sounds/pop.ogg"); throws ContentError naming the
    /// file when it cannot be read or its pages do not make a whole mono or stereo Ogg Vorbis
    /// stream of at most 300 seconds.
    static std::shared_ptr<const AudioClip> Load(std::string_view file);
    /// The same for the bytes of a file, named `file` in messages.
    static std::shared_ptr<const AudioClip> FromBytes(std::string file, std::string bytes);
    /// Files under this content folder ("sounds/") may come after the start: the page fetches
    /// its sounds once the game is drawn. Until its file is there a clip of one is silent, then
    /// DecodeOneWaiting reads it as Load would (a broken one is reported and stays silent).
    static void AwaitFilesUnder(std::string folder);
    /// Decodes the oldest loaded clip still alive and not yet decoded; false when there is
    /// none. The page calls it once a frame after its start, so no sound waits for its decoding
    /// when it first plays.
    static bool DecodeOneWaiting();

    /// The content file it came from, or the name it was made with.
    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    /// 1 (mono) or 2 (stereo).
    int Channels() const { return _channels; }
    /// Decodes the clip the first time. Empty for a file that would not decode, and on the page
    /// until the browser has decoded it (a clip played before then is not heard).
    const std::vector<std::int16_t>& Samples() const;
    /// Seconds it lasts when played once.
    double Length() const;

private:
    struct Encoded {};
    AudioClip(Encoded, std::string name, std::string file, int sampleRate, int channels,
              std::size_t frames);
    void Decode() const;
    bool Arrive() const;

    std::string _name;
    // Known once the file is there: a clip of a file still coming learns them on its arrival.
    mutable bool _awaiting = false;
    mutable int _sampleRate;
    mutable int _channels;
    mutable std::size_t _frames;
    mutable std::once_flag _decoded;
    mutable std::string _file;  // the encoded bytes, until decoded
    mutable std::vector<std::int16_t> _samples;
};

}  // namespace rr
