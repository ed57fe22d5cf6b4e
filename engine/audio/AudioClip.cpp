#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <deque>
#include <optional>
#include <utility>

#include "engine/audio/VorbisDecoder.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/log/Log.h"

namespace rr {
namespace {

// Clips loaded and not yet decoded, oldest first.
std::mutex waitingLock;
std::deque<std::weak_ptr<const AudioClip>> waiting;
// Where files may come after the start (AwaitFilesUnder); none natively.
std::string awaitedFolder;

// The longest sound the game takes, and the rates it plays: bounds that keep what a file can make
// the game allocate in proportion to a sound it could use.
constexpr double kLongestSeconds = 300.0;
constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;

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

// What a sound file is, checked: throws ContentError naming the file when it is no sound the
// game takes.
StreamInfo CheckedStreamInfo(const std::string& file, const std::string& bytes) {
    const std::optional<StreamInfo> info = ReadStreamInfo(bytes);
    if (!info)
        throw ContentError(file + ": not a whole Ogg Vorbis sound");
    if (info->channels < 1 || info->channels > 2 || info->sampleRate < kLowestRate ||
        info->sampleRate > kHighestRate)
        throw ContentError(file + ": " + std::to_string(info->channels) + " channels at " +
                           std::to_string(info->sampleRate) +
                           " Hz; a sound has one or two channels at 8000 to 192000 Hz");
    if (info->frames == 0 || static_cast<double>(info->frames) > kLongestSeconds * info->sampleRate)
        throw ContentError(file + ": " + std::to_string(info->frames) + " samples at " +
                           std::to_string(info->sampleRate) +
                           " Hz; a sound lasts up to 300 seconds");
    return *info;
}

void Wait(const std::shared_ptr<const AudioClip>& clip) {
    const std::lock_guard lock(waitingLock);
    // Clips gone undecoded (a device that never plays them) leave no trace.
    std::erase_if(waiting, [](const auto& weak) { return weak.expired(); });
    waiting.push_back(clip);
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
    if (!_awaiting)
        std::call_once(_decoded, [this] { Decode(); });
    return _samples;
}

// False while the file has not come; once it has, the clip is what Load would have made of it.
bool AudioClip::Arrive() const {
    if (!Content::IsFile(_name))
        return false;
    _awaiting = false;
    try {
        std::string bytes = Content::ReadText(_name);
        const StreamInfo info = CheckedStreamInfo(_name, bytes);
        _sampleRate = info.sampleRate;
        _channels = info.channels;
        _frames = info.frames;
        _file = std::move(bytes);
    } catch (const ContentError& error) {
        Log::Error(std::string(error.what()) + "; it stays silent");
    }
    return true;
}

void AudioClip::Decode() const {
    if (_file.empty())
        return;  // made from its samples
    // The page's decoder answers in a later turn, when the clip may be gone.
    DecodeVorbis(std::exchange(_file, {}), _channels, _sampleRate, _frames,
                 [weak = weak_from_this()](DecodedSound sound) {
                     const std::shared_ptr<const AudioClip> clip = weak.lock();
                     if (!clip)
                         return;
                     if (!sound.error.empty())
                         Log::Error(clip->_name + ": the sound cannot be played, " + sound.error +
                                    "; it stays silent");
                     clip->_samples = std::move(sound.samples);
                 });
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view file) {
    if (!awaitedFolder.empty() && file.starts_with(awaitedFolder) && Content::StaysInside(file) &&
        !Content::IsFile(file)) {
        std::shared_ptr<const AudioClip> clip(
            new AudioClip(Encoded{}, std::string(file), {}, 0, 0, 0));
        clip->_awaiting = true;
        Wait(clip);
        return clip;
    }
    return FromBytes(std::string(file), Content::ReadText(file));
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::string file, std::string bytes) {
    const StreamInfo info = CheckedStreamInfo(file, bytes);
    std::shared_ptr<const AudioClip> clip(new AudioClip(
        Encoded{}, std::move(file), std::move(bytes), info.sampleRate, info.channels, info.frames));
    Wait(clip);
    return clip;
}

void AudioClip::AwaitFilesUnder(std::string folder) {
    awaitedFolder = std::move(folder);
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
    if (clip->_awaiting && !clip->Arrive()) {
        // Not there yet: asked again after the others.
        const std::lock_guard lock(waitingLock);
        waiting.push_back(clip);
        return false;
    }
    clip->Samples();
    return true;
}

}  // namespace rr
