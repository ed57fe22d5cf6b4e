#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/NullAudio.h"

namespace rr {
namespace {

// A clip of `seconds` of silence at 1 kHz, so lengths come out exact.
std::shared_ptr<const AudioClip> Clip(const char* name, double seconds) {
    // With one channel, 0.1 s becomes 100 samples, and 0 s becomes a clip with no samples at all.
    return std::make_shared<const AudioClip>(
        name, 1000, 1, std::vector<std::int16_t>(static_cast<size_t>(seconds * 1000)));
}

TEST(NullAudio, AClipPlayedOncePlaysForItsLengthInFrameTime) {
    NullAudio audio;
    const VoiceId voice = audio.CreateVoice();
    EXPECT_FALSE(audio.IsPlaying(voice));
    audio.Play(voice, Clip("pop", 0.1), false, 0.5f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    // The first step leaves 0.04 s of the clip, so the second, of 0.05 s, runs past its end.
    audio.Update(0.06f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Update(0.05f);
    EXPECT_FALSE(audio.IsPlaying(voice));

    // Played again from its start; a stop ends it at once.
    audio.Play(voice, Clip("pop", 0.1), false, 0.5f);
    audio.Update(0.06f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_EQ(audio.Plays(),
              (std::vector<AudioPlay>{{voice, "pop", false, 0.5f}, {voice, "pop", false, 0.5f}}));
}

TEST(NullAudio, ALoopPlaysUntilStoppedOrUntilTheEndOfThePassItIsUnloopedIn) {
    NullAudio audio;
    const VoiceId voice = audio.CreateVoice();
    audio.Play(voice, Clip("hum", 0.1), true, 1.0f);
    audio.Update(0.25f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.SetLoop(voice, false);  // 0.05 s left of the third pass
    audio.Update(0.04f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Update(0.02f);
    EXPECT_FALSE(audio.IsPlaying(voice));

    // A loop of one sample through a frame of a year (a machine woken after long) goes on at
    // once, not pass by pass.
    const VoiceId tick = audio.CreateVoice();
    audio.Play(tick, Clip("tick", 0.001), true, 1.0f);
    audio.Update(3.0e7f);
    EXPECT_TRUE(audio.IsPlaying(tick));
}

TEST(NullAudio, VoicesAreIndependentAndUnknownOnesAreIgnored) {
    NullAudio audio;
    const VoiceId a = audio.CreateVoice();
    const VoiceId b = audio.CreateVoice();
    audio.Play(a, Clip("coin", 0.1), false, 0.3f);
    audio.SetVolume(a, 0.8f);
    EXPECT_FLOAT_EQ(audio.VolumeOf(a), 0.8f);
    EXPECT_FALSE(audio.IsPlaying(b));

    audio.DestroyVoice(a);
    EXPECT_EQ(audio.VoiceCount(), 1);
    // A voice already destroyed, zero, and a number that was not handed out here: each call on
    // them must return without effect.
    for (const VoiceId gone : {a, VoiceId{0}, VoiceId{99}}) {
        audio.Play(gone, Clip("coin", 0.1), false, 1.0f);
        audio.Stop(gone);
        audio.SetLoop(gone, true);
        EXPECT_FALSE(audio.IsPlaying(gone));
    }
    // An empty clip has nothing to play.
    audio.Play(b, Clip("empty", 0.0), true, 1.0f);
    EXPECT_FALSE(audio.IsPlaying(b));
    audio.Update(0.02f);
    // The first coin and the empty clip are recorded, although the latter never sounds; the three
    // plays on unknown voices are not.
    EXPECT_EQ(audio.Plays().size(), 2u);
}

TEST(NullAudio, RemembersOnlyTheNewestPlays) {
    NullAudio audio;
    const VoiceId voice = audio.CreateVoice();
    const auto clip = Clip("coin", 0.1);
    // The volume carries the number of the play, which shows afterwards which ones were kept.
    for (int i = 0; i < 2500; ++i)
        audio.Play(voice, clip, false, static_cast<float>(i));
    const std::vector<AudioPlay> plays = audio.Plays();
    ASSERT_EQ(plays.size(), NullAudio::playsKept);
    // Plays 0 to 2499 were made, so the oldest one left is 2500 less the number kept, and the last
    // is 2499.
    EXPECT_EQ(plays.front().volume, 2500.0f - NullAudio::playsKept);
    EXPECT_EQ(plays.back().volume, 2499.0f);
}

}  // namespace
}  // namespace rr
