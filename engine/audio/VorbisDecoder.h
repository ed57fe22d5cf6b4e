#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rr {

/// What a sound decodes to: 16-bit samples, interleaved when it has two channels, or the
/// reason it would not decode (then the samples are empty).
struct DecodedSound {
    std::vector<std::int16_t> samples;
    std::string error;
};

/// Decodes a whole Ogg Vorbis file of `frames` frames (as its pages say) with a decoder made for
/// untrusted input: the system's libvorbisfile natively, the browser's own on the page. A file
/// that is damaged, changes its channels or rate midway or decodes to more than `frames` frames
/// is refused; natively also one that decodes to fewer (pages skipped as damaged), where the
/// browser's decoder is left its own way of ending a stream. `done` is called within the call
/// natively and in a later turn of the page's event loop on the web.
void DecodeVorbis(std::string file, int channels, int sampleRate, std::size_t frames,
                  std::function<void(DecodedSound)> done);

}  // namespace rr
