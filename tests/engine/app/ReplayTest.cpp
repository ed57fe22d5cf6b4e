/*
 * Checks that a replay comes back unchanged from encoding and decoding, and that bytes which do
 * not make a sound replay are refused with a telling reason. EveryKindOfRecord builds the sample
 * for both the round trip and the damage cases, ExpectSame compares two replays field by field,
 * and RefusalOf turns a ReplayError into its text. The last test computes a right check sum
 * itself, so that decoding gets as far as the single records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Replay.h"

namespace rr {
namespace {

/// A replay with every kind of record: runs of plain frames longer than one record holds, app
/// events before a frame and after the last, a resize, a load's hand-over, hashes and events.
Replay EveryKindOfRecord() {
    Replay replay;
    replay.gameVersion = "0.1.0";
    replay.developmentBuild = true;
    replay.seed = 0x0123456789abcdefull;
    replay.startScene = 0;
    replay.screen = {1170, 2532, {0.0f, 102.0f, 0.0f, 141.0f}};
    replay.saveFile = std::vector<std::uint8_t>{0, 1, 2, 255};
    for (int i = 0; i < 300; ++i) {
        Replay::Frame frame;
        // The frame time changes once, at frame 150, so the sample has long stretches of one value
        // and a switch between two.
        frame.dt = i < 150 ? 1.0f / 60.0f : 0.0171f;
        if (i == 3)
            frame.handOver = true;
        if (i == 10)
            frame.events = {InputEvent::TouchStart(0, {10.5f, 20.25f}),
                            InputEvent::TouchMove(0, {11.0f, -3.0f}),
                            InputEvent::TouchCancel(0, {11.0f, -3.0f}),
                            InputEvent::MouseDown(2, {1.0f, 2.0f}),
                            InputEvent::MouseMove({3.0f, 4.0f}),
                            InputEvent::KeyDown(Key::Escape),
                            InputEvent::KeyUp(Key::C)};
        if (i == 20)
            frame.appEvents = {Replay::AppEvent::Pause, Replay::AppEvent::Resume};
        if (i == 21)
            frame.screen = Replay::ScreenState{2532, 1170, {141.0f, 0.0f, 141.0f, 0.0f}};
        // Frames 49, 99, 149, 199, 249 and 299 carry a hash. The frame's index is added to it, so
        // a hash read back onto the wrong frame does not compare equal.
        if (i % 50 == 49)
            frame.stateHash = 0xfeedface00000000ull + static_cast<std::uint64_t>(i);
        replay.frames.push_back(frame);
    }
    replay.endEvents = {Replay::AppEvent::Pause, Replay::AppEvent::Quit};
    return replay;
}

// The frame counts are asserted before the loop because it indexes both lists by the size of a. A
// failed ASSERT leaves only this helper; the calling test goes on.
void ExpectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.gameVersion, b.gameVersion);
    EXPECT_EQ(a.developmentBuild, b.developmentBuild);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.startScene, b.startScene);
    EXPECT_EQ(a.screen, b.screen);
    EXPECT_EQ(a.saveFile, b.saveFile);
    EXPECT_EQ(a.endEvents, b.endEvents);
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        const Replay::Frame& x = a.frames[i];
        const Replay::Frame& y = b.frames[i];
        // Compared exactly, with no tolerance: 1/60 has to come back as the very same float.
        ASSERT_EQ(x.dt, y.dt) << i;
        ASSERT_EQ(x.appEvents, y.appEvents) << i;
        ASSERT_EQ(x.screen, y.screen) << i;
        ASSERT_EQ(x.handOver, y.handOver) << i;
        ASSERT_EQ(x.stateHash, y.stateHash) << i;
        ASSERT_EQ(x.events.size(), y.events.size()) << i;
        for (std::size_t e = 0; e < x.events.size(); ++e) {
            EXPECT_EQ(x.events[e].kind, y.events[e].kind);
            EXPECT_EQ(x.events[e].id, y.events[e].id);
            EXPECT_EQ(x.events[e].position, y.events[e].position);
            // The key is compared for key events alone; for touch and mouse events a difference in
            // it is let pass.
            if (x.events[e].kind == InputEvent::Kind::KeyDown ||
                x.events[e].kind == InputEvent::Kind::KeyUp) {
                EXPECT_EQ(x.events[e].key, y.events[e].key);
            }
        }
    }
}

TEST(ReplayFile, ReadsBackEveryRecordAsWritten) {
    // The size limit below, 250 bytes for 300 frames, is less than one byte a frame, so it can
    // hold only if plain frames share records.
    const Replay replay = EveryKindOfRecord();
    const std::vector<std::uint8_t> bytes = replay.Encode();
    ExpectSame(replay, Replay::Decode(bytes));
    // Plain frames cost next to nothing: 300 frames of two frame times, a few details.
    EXPECT_LT(bytes.size(), 250u);
    Replay empty;
    ExpectSame(empty, Replay::Decode(empty.Encode()));
}

// Gives the text of the refusal, or a phrase that contains none of the expected reasons, so bytes
// that are wrongly accepted fail their case with a readable message. Exceptions of other types are
// not caught here.
std::string RefusalOf(const std::vector<std::uint8_t>& bytes) {
    try {
        Replay::Decode(bytes);
    } catch (const ReplayError& error) {
        return error.what();
    }
    return "(read as a replay)";
}

TEST(ReplayFile, DamagedOrForeignFilesAreRefusedWithTheirReason) {
    const std::vector<std::uint8_t> good = EveryKindOfRecord().Encode();
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    const auto cut = [&](std::size_t size) {
        return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(size));
    };
    // One more byte shifts what stands in the last four places, where the check sum is kept, so
    // even a harmless 0 is noticed.
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    const std::string png = "\x89PNG\r\n\x1a\n and the rest of a picture";
    // The reasons also pin the order of the checks. Writing 2 at offset 8 spoils the check sum
    // too, yet the version is what must be reported, so it has to be looked at first.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"an empty file", {}, "not a replay file"},
        {"a picture", {png.begin(), png.end()}, "not a replay file"},
        {"another format version", changed(8, 2), "format version 2; this build plays version 1"},
        {"cut in its header", cut(12), "cut short"},
        {"cut in its frames", cut(good.size() / 2), "check sum does not match"},
        {"without its last byte", cut(good.size() - 1), "check sum does not match"},
        {"a byte changed in a frame", changed(good.size() / 2, good[good.size() / 2] ^ 0x10),
         "check sum does not match"},
        {"a byte added at the end", trailing, "check sum does not match"},
    };
    for (const auto& c : cases)
        EXPECT_NE(RefusalOf(c.bytes).find(c.reason), std::string::npos)
            << c.what << ": " << RefusalOf(c.bytes);
}

// Past the check sum, every record is still checked: a file written by a faulty recorder (or
// made to look whole) is refused, never misread or trusted with a huge size.
TEST(ReplayFile, RecordsThatMakeNoSenseAreRefusedEvenWithARightCheckSum) {
    // Puts the given records behind a valid header and closes them with a matching check sum. The
    // empty replay's own ending is cut off, so each case has to bring its end mark and frame count
    // itself.
    const auto withRecords = [](std::vector<std::uint8_t> records) {
        Replay header;
        std::vector<std::uint8_t> bytes = header.Encode();
        // Drop the empty replay's end (end mark, frame count 0, check sum) and put these in.
        bytes.resize(bytes.size() - 6);
        bytes.insert(bytes.end(), records.begin(), records.end());
        // The check sum as the writer makes it, over a copy encoded with the same tail.
        std::uint32_t crc = 0xFFFFFFFFu;
        for (const std::uint8_t b : bytes) {
            crc ^= b;
            // One round per bit, lowest first, as in the common reflected CRC-32: the bit shifted
            // out decides whether the polynomial is mixed in.
            for (int k = 0; k < 8; ++k)
                crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        crc ^= 0xFFFFFFFFu;
        // The sum goes in low byte first: 0x11223344 is appended as 44 33 22 11.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
        return bytes;
    };
    // In the case of the negative frame time, the bytes 00 00 80 BF are the float -1.0, low byte
    // first.
    const struct {
        const char* what;
        std::vector<std::uint8_t> records;
        const char* reason;
    } cases[] = {
        {"a record of unknown kind", {0x20, 0x3F, 0}, "unknown kind"},
        {"a run of no frames", {0x80, 0x3F, 0}, "a run of no frames"},
        {"an app event of unknown kind", {0x45, 0x3F, 0}, "app event of unknown kind"},
        {"a frame count that is wrong", {0x81, 0x3F, 5}, "frame count"},
        {"a negative frame time", {0x01, 0x00, 0x00, 0x80, 0xBF, 0x3F, 1}, "seconds"},
        {"too many events in a frame", {0x02, 0xFF, 0xFF, 0x03, 0x3F, 1}, "past its limit"},
        {"an event of unknown kind", {0x02, 0x01, 0x09, 0x3F, 1}, "input event of unknown kind"},
        {"a key past the keyboard", {0x02, 0x01, 0x07, 0xF0, 0x3F, 1}, "key of unknown number"},
    };
    // Reasons are searched for as part of the message, so the text around them may change freely.
    for (const auto& c : cases)
        EXPECT_NE(RefusalOf(withRecords(c.records)).find(c.reason), std::string::npos)
            << c.what << ": " << RefusalOf(withRecords(c.records));
}

}  // namespace
}  // namespace rr
