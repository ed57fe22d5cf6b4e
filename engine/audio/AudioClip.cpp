#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <deque>
#include <optional>
#include <utility>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/log/Log.h"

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

std::uint64_t LittleEndian(const unsigned char* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}

struct StreamInfo {
    int channels = 0;
    int sampleRate = 0;
    std::size_t frames = 0;
};

// What a sound is, read off its Ogg pages without decoding it: the channels and rate from the
// Vorbis identification header that opens the stream, the length from the position its last
// page ends at. Nothing when the pages do not run whole to the stream's end.
std::optional<StreamInfo> ReadStreamInfo(const std::string& file) {
    const unsigned char* bytes = Bytes(file);
    const std::size_t size = file.size();
    constexpr std::size_t kPageHeader = 27;
    constexpr unsigned char kLastPage = 4;
    std::optional<StreamInfo> info;
    for (std::size_t page = 0; page < size;) {
        if (size - page < kPageHeader || file.compare(page, 4, "OggS") != 0)
            return std::nullopt;
        const std::size_t segments = bytes[page + 26];
        const std::size_t data = page + kPageHeader + segments;
        if (data > size)
            return std::nullopt;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += bytes[page + kPageHeader + i];
        if (size - data < body)
            return std::nullopt;
        if (!info) {
            // Packet type 1, "vorbis", version 0, channels, rate.
            if (body < 16 || bytes[data] != 1 || file.compare(data + 1, 6, "vorbis") != 0 ||
                LittleEndian(bytes + data + 7, 4) != 0)
                return std::nullopt;
            info = StreamInfo{bytes[data + 11],
                              static_cast<int>(LittleEndian(bytes + data + 12, 4)), 0};
        }
        const std::size_t next = data + body;
        if (bytes[page + 5] & kLastPage) {
            info->frames = static_cast<std::size_t>(LittleEndian(bytes + page + 6, 8));
            return next == size ? info : std::nullopt;
        }
        page = next;
    }
    return std::nullopt;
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
    else
        Log::Error(_name + ": the sound could not be decoded, it stays silent");
    std::string().swap(_file);
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view file) {
    std::string bytes = Content::ReadText(file);
    const std::optional<StreamInfo> info = ReadStreamInfo(bytes);
    if (!info)
        throw ContentError(std::string(file) + ": not a whole Ogg Vorbis sound");
    if (info->channels < 1 || info->channels > 2 || info->sampleRate <= 0)
        throw ContentError(std::string(file) + ": " + std::to_string(info->channels) +
                           " channels at " + std::to_string(info->sampleRate) +
                           " Hz; a sound has one or two channels");
    std::shared_ptr<const AudioClip> clip(new AudioClip(Encoded{}, std::string(file),
                                                        std::move(bytes), info->sampleRate,
                                                        info->channels, info->frames));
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
