/*
 * Turns a recorded session into a compact byte stream and back. Encode writes a header (game
 * version, build kind, seed, start scene, screen, optional save file), then one record per event
 * or group of frames, then an end mark, the frame count and a CRC-32 of all that precedes it.
 * Decode checks the magic, the format version and the check sum before it parses the rest, and
 * throws ReplayError on malformed data. Writer and Reader mirror each other field by field, so a
 * change to the layout has to be made in both, in the same order.
 */
#include "engine/app/Replay.h"

#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace rr {
namespace {

// Exactly eight bytes with no terminating zero, so sizeof kMagic is the length in the file.
constexpr char kMagic[8] = {'R', 'R', 'R', 'E', 'P', 'L', 'A', 'Y'};
// 4u << 20 is 4,194,304 bytes; Decode refuses a larger size before it takes the bytes.
constexpr std::size_t kMaxSaveFile = 4u << 20;
constexpr std::size_t kMaxEventsPerFrame = 4096;
constexpr std::size_t kMaxVersionLength = 256;

// A record starts with one byte: a run of plain frames, an app event, a frame with details, or
// the end.
constexpr std::uint8_t kRun = 0x80;       // | count (1..127): frames with nothing new
// The low six bits hold the event. A run's count can set this same bit (0x80 | 0x45 is 0xC5), so
// Decode has to test kRun first.
constexpr std::uint8_t kAppEvent = 0x40;  // | event
// Contains bit 0x20, which no frame detail uses, so a details byte (0x1F at most) can't be
// mistaken for the end.
constexpr std::uint8_t kEnd = 0x3F;
constexpr std::uint8_t kNewDt = 0x01;  // frame details, any together
constexpr std::uint8_t kEvents = 0x02;
constexpr std::uint8_t kScreen = 0x04;
constexpr std::uint8_t kHandOver = 0x08;
constexpr std::uint8_t kHash = 0x10;
constexpr std::uint8_t kDetails = kNewDt | kEvents | kScreen | kHandOver | kHash;

// Through memcpy: the page's standard library has no bit casts.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FromBits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The table holds the CRC of each single byte value and is built once, on the first call. Encode
// and Decode must both use this function, or the sums won't agree.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Appends values to a growing buffer. Multi-byte numbers go out low byte first through shifts,
// whatever the machine's own byte order.
class Writer {
public:
    void Byte(std::uint8_t b) { _bytes.push_back(b); }
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        _bytes.insert(_bytes.end(), p, p + size);
    }
    void Fixed(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i)
            Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    // Seven bits per byte, lowest first, with the top bit set on all but the last byte: 300
    // becomes 0xAC 0x02, and values below 128 take one byte.
    void Varint(std::uint64_t value) {
        while (value >= 0x80) {
            Byte(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        Byte(static_cast<std::uint8_t>(value));
    }
    void Float(float value) { Fixed(Bits(value), 4); }
    void Screen(const Replay::ScreenState& screen) {
        Varint(static_cast<std::uint64_t>(screen.width));
        Varint(static_cast<std::uint64_t>(screen.height));
        for (int i = 0; i < 4; ++i)
            Float(screen.safeInsets[i]);
    }
    // The kind decides what follows: a key event is its key alone, a mouse move is a position
    // alone, and the other kinds are an id and then a position.
    void Event(const InputEvent& event) {
        Byte(static_cast<std::uint8_t>(event.kind));
        switch (event.kind) {
            case InputEvent::Kind::KeyDown:
            case InputEvent::Kind::KeyUp:
                Byte(static_cast<std::uint8_t>(event.key));
                return;
            case InputEvent::Kind::MouseMove:
                break;
            default:
                Varint(static_cast<std::uint64_t>(event.id));
                break;
        }
        Float(event.position.x);
        Float(event.position.y);
    }
    std::vector<std::uint8_t>& Bytes() { return _bytes; }

private:
    std::vector<std::uint8_t> _bytes;
};

// Reads what Writer wrote. The position never passes the end of the span: Byte and Take check the
// bytes left before they move it.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::size_t Offset() const { return _at; }
    [[noreturn]] void Fail(const std::string& what) const {
        throw ReplayError("the replay is damaged: " + what + " (at byte " + std::to_string(_at) +
                          ")");
    }
    std::uint8_t Byte() {
        if (_at >= _bytes.size())
            throw ReplayError("the replay is cut short: it ends at byte " +
                              std::to_string(_bytes.size()) + " in the middle of a record");
        return _bytes[_at++];
    }
    std::uint64_t Fixed(int size) {
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        return value;
    }
    // At most ten bytes (shifts 0 to 63); if the tenth still announces another, the number is
    // rejected.
    std::uint64_t Varint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = Byte();
            value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0)
                return value;
        }
        Fail("a number runs on past 64 bits");
    }
    // Checks the limit on the full 64-bit value, before callers narrow it to int or use it as a
    // size.
    std::uint64_t Bounded(std::uint64_t max, const char* what) {
        const std::uint64_t value = Varint();
        if (value > max)
            Fail(std::string(what) + " of " + std::to_string(value) + " is past its limit of " +
                 std::to_string(max));
        return value;
    }
    float Float() { return FromBits(static_cast<std::uint32_t>(Fixed(4))); }
    std::vector<std::uint8_t> Take(std::size_t size) {
        // Compares with the bytes left instead of adding size to _at, a sum that could overflow.
        if (size > _bytes.size() - _at)
            throw ReplayError("the replay is cut short: it ends at byte " +
                              std::to_string(_bytes.size()) + " in the middle of a record");
        std::vector<std::uint8_t> out(_bytes.begin() + static_cast<std::ptrdiff_t>(_at),
                                      _bytes.begin() + static_cast<std::ptrdiff_t>(_at + size));
        _at += size;
        return out;
    }
    Replay::ScreenState Screen() {
        Replay::ScreenState screen;
        screen.width = static_cast<int>(Bounded(1u << 16, "a screen width"));
        screen.height = static_cast<int>(Bounded(1u << 16, "a screen height"));
        for (int i = 0; i < 4; ++i)
            screen.safeInsets[i] = Float();
        return screen;
    }
    InputEvent Event() {
        InputEvent event;
        const std::uint8_t kind = Byte();
        // KeyUp serves as the highest valid kind, so a kind placed after it in the enumeration
        // would be refused here.
        if (kind > static_cast<std::uint8_t>(InputEvent::Kind::KeyUp))
            Fail("an input event of unknown kind " + std::to_string(kind));
        event.kind = static_cast<InputEvent::Kind>(kind);
        switch (event.kind) {
            case InputEvent::Kind::KeyDown:
            case InputEvent::Kind::KeyUp: {
                const std::uint8_t key = Byte();
                if (key >= static_cast<std::uint8_t>(Key::Count))
                    Fail("a key of unknown number " + std::to_string(key));
                event.key = static_cast<Key>(key);
                return event;
            }
            case InputEvent::Kind::MouseMove:
                break;
            default:
                event.id = static_cast<int>(Bounded(1023, "a finger or button number"));
                break;
        }
        event.position.x = Float();
        event.position.y = Float();
        return event;
    }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
};

}  // namespace

std::vector<std::uint8_t> Replay::Encode() const {
    Writer out;
    out.Raw(kMagic, sizeof kMagic);
    out.Fixed(kFormatVersion, 2);
    out.Varint(gameVersion.size());
    out.Raw(gameVersion.data(), gameVersion.size());
    out.Byte(developmentBuild ? 1 : 0);
    out.Fixed(seed, 8);
    out.Varint(static_cast<std::uint64_t>(startScene));
    out.Screen(screen);
    out.Byte(saveFile ? 1 : 0);
    if (saveFile) {
        out.Varint(saveFile->size());
        out.Raw(saveFile->data(), saveFile->size());
    }
    // Decode starts from the same 0, so a first frame of dt 0 needs no kNewDt.
    float lastDt = 0.0f;
    int run = 0;
    // Writes the plain frames counted so far as one byte, three of them as 0x83; does nothing when
    // there are none.
    const auto endRun = [&] {
        if (run > 0)
            out.Byte(static_cast<std::uint8_t>(kRun | run));
        run = 0;
    };
    for (const Frame& frame : frames) {
        std::uint8_t details = 0;
        // Compares bits, not values, so that 0 and -0 count as different and playback gets exactly
        // the recorded dt.
        if (Bits(frame.dt) != Bits(lastDt))
            details |= kNewDt;
        if (!frame.events.empty())
            details |= kEvents;
        if (frame.screen)
            details |= kScreen;
        if (frame.handOver)
            details |= kHandOver;
        if (frame.stateHash)
            details |= kHash;
        // The waiting run goes out before this frame's app events, because Decode gives events to
        // the next frame it reads. A plain frame with an event thus begins a new run: three plain
        // frames, then one with an event, give 0x83, the event, 0x81.
        if (!frame.appEvents.empty() || details != 0)
            endRun();
        for (const AppEvent event : frame.appEvents)
            out.Byte(static_cast<std::uint8_t>(kAppEvent | static_cast<std::uint8_t>(event)));
        if (details == 0) {
            // Seven bits hold at most 127, so a full run is written at once as 0xFF and counting
            // restarts.
            if (++run == 0x7F)
                endRun();
            continue;
        }
        // The payloads follow in a fixed order: dt, screen, events, hash. A hand-over is its bit
        // alone.
        out.Byte(details);
        if (details & kNewDt)
            out.Float(frame.dt);
        lastDt = frame.dt;
        if (details & kScreen)
            out.Screen(*frame.screen);
        if (details & kEvents) {
            out.Varint(frame.events.size());
            for (const InputEvent& event : frame.events)
                out.Event(event);
        }
        if (details & kHash)
            out.Fixed(*frame.stateHash, 8);
    }
    // Flushed before the end events; otherwise Decode would attach them to the first frame of this
    // run.
    endRun();
    for (const AppEvent event : endEvents)
        out.Byte(static_cast<std::uint8_t>(kAppEvent | static_cast<std::uint8_t>(event)));
    out.Byte(kEnd);
    out.Varint(frames.size());
    out.Fixed(Crc32(out.Bytes()), 4);
    // Bytes() returns a reference to the writer's member, so without the move the whole buffer
    // would be copied.
    return std::move(out.Bytes());
}

Replay Replay::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxFileSize)
        throw ReplayError("the replay is too large: " + std::to_string(bytes.size()) +
                          " bytes, past the limit of " + std::to_string(kMaxFileSize));
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        throw ReplayError("this is not a replay file: it does not begin with \"RRREPLAY\"");
    Reader in(bytes.subspan(sizeof kMagic));
    // Read ahead of the check sum, so a file of another format version is reported as such.
    const auto version = static_cast<std::uint16_t>(in.Fixed(2));
    if (version != kFormatVersion)
        throw ReplayError("the replay is of format version " + std::to_string(version) +
                          "; this build plays version " + std::to_string(kFormatVersion));
    // The check sum first: a damaged file is said to be damaged, not misread.
    if (bytes.size() < sizeof kMagic + 2 + 4)
        throw ReplayError("the replay is cut short: it has no end");
    // At least 10 here, as the size check above leaves room for the magic, the version and the
    // sum.
    const std::size_t crcAt = bytes.size() - 4;
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i)
        stored |= static_cast<std::uint32_t>(bytes[crcAt + static_cast<std::size_t>(i)]) << (8 * i);
    if (Crc32(bytes.first(crcAt)) != stored)
        throw ReplayError("the replay is damaged or cut short: its check sum does not match");

    Replay replay;
    const std::size_t versionLength = in.Bounded(kMaxVersionLength, "a version length");
    const std::vector<std::uint8_t> versionBytes = in.Take(versionLength);
    replay.gameVersion.assign(versionBytes.begin(), versionBytes.end());
    const std::uint8_t build = in.Byte();
    if (build > 1)
        in.Fail("the build's kind is neither 0 nor 1");
    replay.developmentBuild = build == 1;
    replay.seed = in.Fixed(8);
    replay.startScene = static_cast<int>(in.Bounded(1023, "a scene number"));
    replay.screen = in.Screen();
    const std::uint8_t hasSave = in.Byte();
    if (hasSave > 1)
        in.Fail("the save file's mark is neither 0 nor 1");
    if (hasSave)
        replay.saveFile = in.Take(in.Bounded(kMaxSaveFile, "a save file size"));

    float dt = 0.0f;
    // App events read but not yet given to a frame; those left at the end mark become endEvents.
    std::vector<AppEvent> pending;
    for (;;) {
        const std::uint8_t tag = in.Byte();
        if (tag & kRun) {
            const int count = tag & 0x7F;
            if (count == 0)
                in.Fail("a run of no frames");
            for (int i = 0; i < count; ++i) {
                Frame frame;
                // The exchange empties pending, so only the first frame of the run gets the
                // events.
                frame.appEvents = std::exchange(pending, {});
                frame.dt = dt;
                replay.frames.push_back(std::move(frame));
            }
        } else if (tag & kAppEvent) {
            const int event = tag & 0x3F;
            if (event > static_cast<int>(AppEvent::Quit))
                in.Fail("an app event of unknown kind " + std::to_string(event));
            pending.push_back(static_cast<AppEvent>(event));
        } else if (tag == kEnd) {
            break;
        } else if ((tag & ~kDetails) != 0 || tag == 0) {
            // Zero is refused too: a frame without details belongs in a run, so Encode never
            // writes it.
            in.Fail("a record of unknown kind " + std::to_string(tag));
        } else {
            Frame frame;
            frame.appEvents = std::exchange(pending, {});
            // The new dt stays in force for later frames, runs included, until another record
            // changes it.
            if (tag & kNewDt)
                dt = in.Float();
            frame.dt = dt;
            if (tag & kScreen)
                frame.screen = in.Screen();
            if (tag & kEvents) {
                const std::size_t count = in.Bounded(kMaxEventsPerFrame, "a frame's events");
                for (std::size_t i = 0; i < count; ++i)
                    frame.events.push_back(in.Event());
            }
            frame.handOver = (tag & kHandOver) != 0;
            if (tag & kHash)
                frame.stateHash = in.Fixed(8);
            replay.frames.push_back(std::move(frame));
        }
        // Written so that NaN and infinity fail as well as negative times.
        if (!std::isfinite(dt) || dt < 0.0f)
            in.Fail("a frame of " + std::to_string(dt) + " seconds");
    }
    replay.endEvents = std::move(pending);
    if (in.Varint() != replay.frames.size())
        in.Fail("the frame count at the end is not the number of frames");
    // The reader began after the magic, so its length is added back. Parsing must stop exactly at
    // the check sum, neither short of it nor inside it.
    if (in.Offset() + sizeof kMagic != crcAt)
        in.Fail("bytes after the end");
    return replay;
}

}  // namespace rr
