/*
 * Loads Ogg Vorbis sounds, whole, late and damaged, and checks what their clips report and what
 * reaches the log. The tests share state that outlives a clip: the line of clips waiting to be
 * decoded and the content folder they are loaded from. Asking a clip for its samples decodes it
 * too, so some tests never touch that line. Damaged bytes are made from a shipped sound, at page
 * positions the Ogg helpers find, and go in through a content folder or straight from memory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OggPages.h"

namespace rr {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(AudioClip, TheGamesSoundsDecodeAsShortQuietMonoClips) {
    const struct {
        const char* file;
        // Bounds in seconds, both inclusive.
        double shortest;
        double longest;
    } clips[] = {
        {"sounds/coin.ogg", 0.2, 0.6},    {"sounds/pop.ogg", 0.05, 0.3},
        {"sounds/click.ogg", 0.02, 0.15}, {"sounds/attach.ogg", 0.1, 0.5},
        {"sounds/chime.ogg", 0.8, 2.5},
    };
    for (const auto& c : clips) {
        SCOPED_TRACE(c.file);
        const auto clip = AudioClip::Load(c.file);
        EXPECT_EQ(clip->Name(), c.file);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->SampleRate(), 44100);
        EXPECT_GE(clip->Length(), c.shortest);
        EXPECT_LE(clip->Length(), c.longest);
        // The length read off the file at load is what its decoding gives.
        EXPECT_EQ(clip->Samples().size(), static_cast<std::size_t>(clip->Length() * 44100.0 + 0.5));
        // Loud enough to hear, with headroom below full scale.
        int peak = 0;
        // Widened to int because -32768 has the size 32768, which 16 bits cannot hold.
        for (const auto sample : clip->Samples())
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        // Integer division makes the limits 16383 and 29490, both exclusive.
        EXPECT_GT(peak, 32767 / 2);
        EXPECT_LT(peak, 32767 * 9 / 10);
    }
}

TEST(AudioClip, ClipsWaitingToBeDecodedSkipThoseGoneAndRunOut) {
    // Clips loaded by earlier tests may still wait here and would be counted below.
    while (AudioClip::DecodeOneWaiting()) {
    }
    auto gone = AudioClip::Load("sounds/pop.ogg");
    const auto kept = AudioClip::Load("sounds/click.ogg");
    gone.reset();
    // One call passes over the dropped clip and decodes the kept one. If a skip counted as a
    // decode, the second call would return true as well.
    EXPECT_TRUE(AudioClip::DecodeOneWaiting());
    EXPECT_FALSE(AudioClip::DecodeOneWaiting());
    EXPECT_FALSE(kept->Samples().empty());
}

// Reads from the source content folder whatever folder Content points at, so it also works while a
// test has its own. A file that cannot be opened gives an empty string, not an error.
std::string ShippedSound(const std::string& file) {
    std::ifstream in(std::string(RR_CONTENT_DIR) + "/sounds/" + file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AudioClip, ClipsOfSoundsStillComingAreSilentUntilTheirFilesArrive) {
    while (AudioClip::DecodeOneWaiting()) {
    }
    const std::string click = ShippedSound("click.ogg");
    const test::ContentFolder content;
    std::filesystem::create_directories(std::filesystem::path(Content::Folder()) / "sounds");
    // Must come before the loads: a missing file outside the awaited folder makes Load throw, as
    // the last check shows.
    AudioClip::AwaitFilesUnder("sounds/");
    // Captures from before the loads, so the single line expected at the end also proves that
    // waiting for a file logs nothing.
    const test::LogCapture log;
    const auto coming = AudioClip::Load("sounds/click.ogg");
    const auto broken = AudioClip::Load("sounds/pop.ogg");
    EXPECT_TRUE(coming->Samples().empty());
    EXPECT_EQ(coming->Length(), 0.0);
    // One call for each clip: false says nothing was decoded, yet both clips still pick up their
    // files further down.
    EXPECT_FALSE(AudioClip::DecodeOneWaiting());
    EXPECT_FALSE(AudioClip::DecodeOneWaiting());

    content.Write("sounds/click.ogg", click);
    // Load returned long ago, so this file can only be refused by a log line and a silent clip,
    // not by an exception.
    content.Write("sounds/pop.ogg", "not a sound");
    while (AudioClip::DecodeOneWaiting()) {
    }
    EXPECT_EQ(coming->SampleRate(), 44100);
    EXPECT_GT(coming->Length(), 0.02);
    EXPECT_FALSE(coming->Samples().empty());
    EXPECT_TRUE(broken->Samples().empty());
    EXPECT_THAT(log.Texts(),
                ElementsAre(HasSubstr("sounds/pop.ogg: not a whole Ogg Vorbis sound")));
    // Only that folder's files may come later: any other missing one is refused at once.
    EXPECT_THROW(AudioClip::Load("music/theme.ogg"), ContentError);
    // The awaited folder is set on the class, not on a clip, so it would carry over into later
    // tests.
    AudioClip::AwaitFilesUnder("");
}

// Damaged, cut and hostile sounds: each is refused, at load or when it decodes, with a message
// naming the file. Hostile ones carry right page checksums, so their damage reaches the decoder
// itself.
TEST(AudioClip, DamagedCutAndHostileSoundsAreRefusedNamingTheFile) {
    const std::string click = ShippedSound("click.ogg");
    const std::vector<test::OggPage> pages = test::OggPagesOf(click);
    ASSERT_GE(pages.size(), 3u);
    // Edits a copy, so each case starts from the same whole sound.
    const auto edited = [&](auto edit, bool checksummed) {
        std::string bytes = click;
        edit(bytes);
        if (checksummed)
            test::RightOggChecksums(bytes);
        return bytes;
    };
    // Fills from `from` up to but not including `to`. The inner lambda copies its values because
    // it runs after this call has returned.
    const auto fill = [](std::size_t from, std::size_t to, char value) {
        return [=](std::string& bytes) {
            std::fill(bytes.begin() + static_cast<long>(from),
                      bytes.begin() + static_cast<long>(to), value);
        };
    };
    // The stream's length sits in the last page's header, its rate in the first packet.
    const auto setLength = [&](std::uint64_t frames) {
        // Written lowest byte first: 1 << 40 puts a 1 in the sixth byte and zeros in the others.
        // `frames` is copied since the parameter is gone when the edit runs; `pages` lives as long
        // as the test.
        return [&, frames](std::string& bytes) {
            for (int i = 0; i < 8; ++i)
                bytes[pages.back().start + 6 + static_cast<std::size_t>(i)] =
                    static_cast<char>(frames >> (8 * i));
        };
    };
    // The rate follows 12 bytes of the packet: 1 for its type, 6 for "vorbis", 4 for the version
    // and 1 for the channels.
    const auto setRate = [&](std::uint32_t rate) {
        return [&, rate](std::string& bytes) {
            for (int i = 0; i < 4; ++i)
                bytes[pages[0].body + 12 + static_cast<std::size_t>(i)] =
                    static_cast<char>(rate >> (8 * i));
        };
    };
    // Taken as the first page of audio, which holds while the sound's remaining headers fit on
    // page 1. The size check above keeps the index in range.
    const auto audio = pages[2];
    const auto middle = (audio.body + audio.end) / 2;
    // The huge length claims 2^40 frames, about 25 million seconds at 44100 Hz, and the short one
    // 100 frames, about 2 ms. Both must be refused although the audio itself is untouched.
    const struct {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"text.ogg", "not a sound at all"},
        {"empty.ogg", ""},
        {"cut-in-headers.ogg", click.substr(0, 120)},
        {"cut-short.ogg", click.substr(0, click.size() - 1)},
        {"trailing.ogg", click + "OggS"},
        {"damaged-audio.ogg", edited(fill(middle, middle + 16, '\x5a'), false)},
        {"damaged-headers.ogg",
         edited(fill(pages[1].body + 40, pages[1].body + 48, '\x00'), false)},
        {"hostile-setup.ogg", edited(fill(pages[1].end - 200, pages[1].end - 100, '\xff'), true)},
        {"hostile-codebooks.ogg", edited(fill(pages[1].body + 60, pages[1].end, '\x00'), true)},
        {"hostile-huge-length.ogg", edited(setLength(std::uint64_t{1} << 40), true)},
        {"hostile-no-length.ogg", edited(setLength(0), true)},
        {"hostile-rate.ogg", edited(setRate(0xffffffffu), true)},
        {"hostile-short-length.ogg", edited(setLength(100), true)},
        {"hostile-audio.ogg", edited(fill(audio.body, audio.end, '\xff'), true)},
        {"hostile-audio-zeros.ogg", edited(fill(audio.body, audio.end, '\x00'), true)},
    };
    const test::ContentFolder folder;
    const test::QuietLog quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        folder.Write(c.file, c.bytes);
        // New for each case, so the count of one error covers this file alone.
        const test::LogCapture log;
        std::shared_ptr<const AudioClip> clip;
        try {
            clip = AudioClip::Load(c.file);
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.file));
            // Refused at load; what follows is for sounds that load and fail only when decoded.
            continue;
        }
        // Comes before the log checks because asking for the samples is what decodes the clip
        // here.
        EXPECT_TRUE(clip->Samples().empty());
        // An ASSERT, since the next lines index the first entry.
        ASSERT_EQ(log.Of(LogType::Error).size(), 1u);
        EXPECT_THAT(log.Of(LogType::Error)[0], HasSubstr(c.file));
        EXPECT_THAT(log.Of(LogType::Error)[0], HasSubstr("stays silent"));
    }
    try {
        AudioClip::Load("missing.ogg");
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("missing.ogg"));
    }
}

// The game's sounds with a few bytes changed at random, as a disk or a download damages them,
// and with their checksums made right after: each decodes whole or is refused and stays
// silent (the sanitizer build runs this too).
TEST(AudioClip, SoundsWithBytesChangedAtRandomDecodeWholeOrStaySilent) {
    // A fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(20);
    const test::QuietLog quiet;
    for (const std::string file : {"click.ogg", "chime.ogg"}) {
        const std::string whole = ShippedSound(file);
        for (int round = 0; round < 150; ++round) {
            std::string bytes = whole;
            // One to eight changes. A position may come up twice and a new byte may equal the old
            // one, so a sound that still decodes is a proper outcome.
            const int changes = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < changes; ++i)
                bytes[random() % bytes.size()] = static_cast<char>(random());
            // Odd rounds get right checksums and so reach the decoder; even ones keep those the
            // damage left.
            if (round % 2)
                test::RightOggChecksums(bytes);
            const test::LogCapture log;
            try {
                const auto clip = AudioClip::FromBytes(file, bytes);
                // Length is in seconds, so times the rate it gives frames. The added half makes
                // the cast round: 4409.9999 becomes 4410, not 4409.
                const std::size_t frames = clip->Samples().size();
                if (frames == 0)
                    EXPECT_EQ(log.Of(LogType::Error).size(), 1u) << file << " round " << round;
                else
                    EXPECT_EQ(frames,
                              static_cast<std::size_t>(clip->Length() * clip->SampleRate() + 0.5));
            } catch (const ContentError& error) {
                EXPECT_THAT(error.what(), HasSubstr(file));
            }
        }
    }
}

}  // namespace
}  // namespace rr
