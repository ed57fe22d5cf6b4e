/*
 * Decodes a whole Ogg Vorbis file held in memory into interleaved 16-bit samples with
 * libvorbisfile. Read feeds the library from the string, and Decode compares what comes out with
 * the channels, rate and length the caller expects. A result has either samples or an error, not
 * both.
 */
#include "engine/audio/VorbisDecoder.h"

// The page decodes with the browser's own decoder (BrowserDecoder.cpp).
#ifndef __EMSCRIPTEN__

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace rr {
namespace {

// A view with a read position: the string behind it must outlive the decoding.
struct Reader {
    std::string_view bytes;
    std::size_t at = 0;
};

std::size_t Read(void* into, std::size_t size, std::size_t count, void* source) {
    Reader& reader = *static_cast<Reader*>(source);
    if (size == 0)
        return 0;
    // Follows fread: only whole items are copied and their number is returned, 0 at the end. With
    // 10 bytes left, a request for 5 items of 4 bytes copies 8 bytes and returns 2.
    const std::size_t whole = std::min(count, (reader.bytes.size() - reader.at) / size);
    std::memcpy(into, reader.bytes.data() + reader.at, whole * size);
    reader.at += whole * size;
    return whole;
}

std::string Reason(long code) {
    switch (code) {
        case OV_HOLE:
            return "its data is damaged";
        case OV_ENOTVORBIS:
            return "it holds no Vorbis stream";
        case OV_EBADHEADER:
        case OV_EVERSION:
            return "its headers are damaged";
        default:
            return "its data cannot be decoded (" + std::to_string(code) + ")";
    }
}

DecodedSound Decode(const std::string& file, int channels, int sampleRate, std::size_t frames) {
    Reader reader{file};
    // No seeking: the stream is read once from its start, through the fewest of the decoder's
    // paths.
    const ov_callbacks callbacks{Read, nullptr, nullptr, nullptr};
    OggVorbis_File vorbis;
    if (const int opened = ov_open_callbacks(&reader, &vorbis, nullptr, 0, callbacks); opened != 0)
        return {{}, Reason(opened)};  // it has cleared itself
    DecodedSound sound;
    const std::size_t perFrame = static_cast<std::size_t>(channels);
    char buffer[8192];
    while (true) {
        // Asked before each read, since an Ogg file can chain streams of different formats.
        const vorbis_info* info = ov_info(&vorbis, -1);
        if (!info || info->channels != channels || info->rate != sampleRate) {
            sound.error = "it changes its channels or rate midway";
            break;
        }
        int link = 0;
        // Asks for little-endian, 16-bit, signed samples. The result counts bytes, so a full
        // buffer of 8192 holds 4096 samples, or 2048 stereo frames.
        const long bytes = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &link);
        if (bytes == 0)
            break;
        // Damage ends the decoding, even a gap (OV_HOLE) that the library could read on past.
        if (bytes < 0) {
            sound.error = Reason(bytes);
            break;
        }
        const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
        // Tested before the vector grows, so a file can't take more memory than its stated length
        // allows. For 3000 stereo frames, a second block of 4096 samples would make 4096 frames
        // and is refused.
        if ((sound.samples.size() + count) / perFrame > frames) {
            sound.error = "it decodes to more than its pages say it holds";
            break;
        }
        const std::size_t at = sound.samples.size();
        sound.samples.resize(at + count);
        std::memcpy(sound.samples.data() + at, buffer, count * sizeof(std::int16_t));
    }
    ov_clear(&vorbis);
    // Pages the decoder skipped as damaged (a wrong checksum) leave it short.
    const std::size_t decoded = sound.samples.size() / perFrame;
    if (sound.error.empty() && decoded != frames)
        sound.error = "it is damaged: " + std::to_string(decoded) + " of its " +
                      std::to_string(frames) + " samples decode";
    // Swapping with an empty vector releases the memory, which clear() would keep, and no partly
    // decoded sound gets out.
    if (!sound.error.empty())
        std::vector<std::int16_t>().swap(sound.samples);
    return sound;
}

}  // namespace

void DecodeVorbis(std::string file, int channels, int sampleRate, std::size_t frames,
                  std::function<void(DecodedSound)> done) {
    // Runs the callback before returning, on the calling thread.
    done(Decode(file, channels, sampleRate, frames));
}

}  // namespace rr

#endif
