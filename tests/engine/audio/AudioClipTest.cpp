/*
 * Loads real sound files and checks that the name, format and length known from loading agree with
 * the decoded samples. Clips still to be decoded wait in a queue reached through static calls, so
 * the second test empties it before relying on what it holds. The last test points the content
 * folder, which is also shared by the process, at a temporary one, fills that with damaged files
 * and expects each load to fail with the file's name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "tests/support/TempDir.h"

namespace rr {
namespace {

using ::testing::HasSubstr;

TEST(AudioClip, TheGamesSoundsDecodeAsShortQuietMonoClips) {
    const struct {
        const char* file;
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
        for (const auto sample : clip->Samples())
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        // In whole numbers the peak must lie from 16384 to 29489.
        EXPECT_GT(peak, 32767 / 2);
        EXPECT_LT(peak, 32767 * 9 / 10);
    }
}

TEST(AudioClip, ClipsWaitingToBeDecodedSkipThoseGoneAndRunOut) {
    // Clips loaded earlier in the process may still be waiting; with those out of the way, the two
    // results below depend on these two clips alone.
    while (AudioClip::DecodeOneWaiting()) {
    }
    auto gone = AudioClip::Load("sounds/pop.ogg");
    const auto kept = AudioClip::Load("sounds/click.ogg");
    // Released before any decoding, so the first call has to pass over this clip and decode the
    // click, and the second finds nothing left.
    gone.reset();
    EXPECT_TRUE(AudioClip::DecodeOneWaiting());
    EXPECT_FALSE(AudioClip::DecodeOneWaiting());
    EXPECT_FALSE(kept->Samples().empty());
}

TEST(AudioClip, AFileThatIsNoSoundFailsNamingIt) {
    test::TempDir dir;
    const std::string previous = Content::Folder();
    Content::SetFolder(dir.Path().string());
    // Read by its full path in the source folder, because the content folder already points at the
    // temporary one.
    const std::string whole = [&] {
        std::ifstream in(std::string(RR_CONTENT_DIR) + "/sounds/pop.ogg", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Makes sure that 120 bytes are a true cut of the file.
    ASSERT_GT(whole.size(), 200u);
    std::ofstream(dir / "text.ogg", std::ios::binary) << "not a sound at all";
    std::ofstream(dir / "cut.ogg", std::ios::binary) << whole.substr(0, 120);
    std::ofstream(dir / "short.ogg", std::ios::binary) << whole.substr(0, whole.size() - 1);
    // A complete sound followed by the four bytes that start an Ogg page, so extra data after the
    // end has to be refused as well.
    std::ofstream(dir / "trailing.ogg", std::ios::binary) << whole + "OggS";

    for (const std::string file :
         {"text.ogg", "cut.ogg", "short.ogg", "trailing.ogg", "missing.ogg"}) {
        SCOPED_TRACE(file);
        try {
            AudioClip::Load(file);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(file));
        }
    }
    Content::SetFolder(previous);
}

}  // namespace
}  // namespace rr
