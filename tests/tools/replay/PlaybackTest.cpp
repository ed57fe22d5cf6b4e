#include <gtest/gtest.h>

#include "engine/app/ReplayRecorder.h"
#include "engine/log/Log.h"
#include "tools/autoplay/Autoplay.h"
#include "tools/replay/Playback.h"

namespace rr::replay {
namespace {

class PlaybackTest : public ::testing::Test {
protected:
    PlaybackTest() { Log::SetEcho(false); }
    ~PlaybackTest() override { Log::SetEcho(true); }

    /// Two game minutes of the bot, recorded: it buys, merges, lays the rope and taps.
    struct Recorded {
        Replay replay;
        std::uint64_t finalHash;
    };
    static Recorded RecordBot(std::uint64_t seed) {
        autoplay::Autoplay::Def def;
        def.seed = seed;
        def.record = true;
        autoplay::Autoplay bot(def);
        bot.Play(120.0);
        bot.Finish();
        return {Replay::Decode(bot.session().engine().recorder()->replay().Encode()),
                bot.StateHash()};
    }
};

TEST_F(PlaybackTest, ARecordedSessionPlaysBackToTheSameState) {
    const Recorded recorded = RecordBot(5);
    std::size_t hashes = 0;
    Playback playback(recorded.replay);
    Playback::Options options;
    options.every = 1000;
    options.onHash = [&](std::size_t, std::uint64_t) { ++hashes; };
    const PlaybackResult result = playback.Run(options);
    EXPECT_FALSE(result.partedAt);
    EXPECT_EQ(result.frames, recorded.replay.frames.size());
    EXPECT_EQ(result.finalHash, recorded.finalHash);
    EXPECT_EQ(hashes, recorded.replay.frames.size() / 1000);
}

// A press that comes a frame late is another game: the playback names the first frame where
// the hashes part, at the first hash the recorder took after the change.
TEST_F(PlaybackTest, NamesTheFirstFrameWherePlaybackPartsFromTheRecording) {
    Replay replay = RecordBot(5).replay;
    std::size_t moved = 0;
    for (std::size_t i = 1000; i + 1 < replay.frames.size(); ++i) {
        const auto& events = replay.frames[i].events;
        if (!events.empty() && events.front().kind == InputEvent::Kind::TouchStart &&
            replay.frames[i + 1].events.empty()) {
            std::swap(replay.frames[i].events, replay.frames[i + 1].events);
            moved = i + 1;  // counted from 1: the frame that held the events
            break;
        }
    }
    ASSERT_GT(moved, 0u);
    const PlaybackResult result = Playback(replay).Run();
    ASSERT_TRUE(result.partedAt);
    const std::size_t every = ReplayRecorder::kDefaultHashEvery;
    EXPECT_EQ(*result.partedAt, (moved / every + 1) * every);
    EXPECT_NE(result.hashThere, result.recordedThere);
}

}  // namespace
}  // namespace rr::replay
