// The page's sound decoding: the browser's own Ogg Vorbis decoder (decodeAudioData), which is
// made for files from anywhere and spares the module a decoder of its own.
#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <map>
#include <utility>

#include "engine/audio/VorbisDecoder.h"

namespace rr {
namespace {

struct Pending {
    int channels = 0;
    std::size_t maxFrames = 0;
    std::function<void(DecodedSound)> done;
    std::vector<std::int16_t> samples;
};

std::map<int, Pending> pending;
int nextId = 1;

// How the browser's decoding ended; the numbers are shared with BrowserDecoder.js.
enum Outcome { kDecoded = 0, kRefused = 1, kOtherChannels = 2, kTooLong = 3, kNoDecoder = 4 };

std::string Reason(int outcome) {
    switch (outcome) {
        case kRefused:
            return "the browser's decoder refused it";
        case kOtherChannels:
            return "it decodes to other channels than its header says";
        case kTooLong:
            return "it decodes to more than its pages say it holds";
        case kNoDecoder:
            return "this browser has no sound decoder";
        default:
            return "it holds no samples";
    }
}

}  // namespace
}  // namespace rr

extern "C" {

// Room for the decoded samples of a pending sound, which the script fills; 0 when the sound
// is too long.
EMSCRIPTEN_KEEPALIVE std::int16_t* rr_sound_room(int id, int frames) {
    const auto found = rr::pending.find(id);
    if (found == rr::pending.end() || frames <= 0 ||
        static_cast<std::size_t>(frames) > found->second.maxFrames)
        return nullptr;
    found->second.samples.resize(static_cast<std::size_t>(frames) *
                                 static_cast<std::size_t>(found->second.channels));
    return found->second.samples.data();
}

EMSCRIPTEN_KEEPALIVE void rr_sound_decoded(int id, int outcome) {
    const auto found = rr::pending.find(id);
    if (found == rr::pending.end())
        return;
    rr::Pending sound = std::move(found->second);
    rr::pending.erase(found);
    if (outcome == rr::kDecoded && !sound.samples.empty())
        sound.done({std::move(sound.samples), {}});
    else
        sound.done({{}, rr::Reason(outcome)});
}

}  // extern "C"

// BrowserDecoder.js: decodes the bytes (copied before it returns) and answers rr_sound_decoded
// in a later turn.
extern "C" void rr_sound_decode(int id, const char* bytes, int size, int channels, int rate);

namespace rr {

void DecodeVorbis(std::string file, int channels, int sampleRate, std::size_t frames,
                  std::function<void(DecodedSound)> done) {
    const int id = nextId++;
    pending[id] = {channels, frames, std::move(done), {}};
    // The script copies the bytes before it returns, and answers only in a later turn.
    rr_sound_decode(id, file.data(), static_cast<int>(file.size()), channels, sampleRate);
}

}  // namespace rr

#endif
