#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/openal/OpenALAudio.h"
#include "engine/log/Log.h"

namespace rr {
namespace {

// The real OpenAL library on its silent output, so the test needs no sound card: it mixes in
// real time like any device, without speakers.
class OpenAL : public ::testing::Test {
protected:
    OpenAL() {
        // Read by OpenAL on its first call in the process.
        setenv("ALSOFT_DRIVERS", "null", 1);
        Log::SetEcho(false);
    }
    ~OpenAL() override { Log::SetEcho(true); }
};

TEST_F(OpenAL, PlaysLoopsAndStopsClipsOnItsVoices) {
    const auto audio = OpenALAudio::Open();
    ASSERT_NE(audio, nullptr);
    const auto chime = AudioClip::Load("sounds/chime.ogg");
    const auto pop = AudioClip::Load("sounds/pop.ogg");

    const VoiceId a = audio->CreateVoice();
    const VoiceId b = audio->CreateVoice();
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_FALSE(audio->IsPlaying(a));
    audio->Play(a, chime, false, 0.4f);
    audio->Play(b, pop, true, 1.0f);
    EXPECT_TRUE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b));

    audio->Stop(a);
    EXPECT_FALSE(audio->IsPlaying(a));
    EXPECT_TRUE(audio->IsPlaying(b));
    // Another clip on a voice that played one before, and the first one again.
    audio->Play(b, chime, false, 0.2f);
    audio->SetVolume(b, 2.0f);
    EXPECT_TRUE(audio->IsPlaying(b));
    audio->Play(a, pop, false, 1.0f);
    audio->Play(a, chime, true, 1.0f);
    EXPECT_TRUE(audio->IsPlaying(a));

    audio->DestroyVoice(a);
    EXPECT_FALSE(audio->IsPlaying(a));
    audio->Play(a, pop, false, 1.0f);  // a destroyed voice is ignored
    const auto empty =
        std::make_shared<const AudioClip>("empty", 44100, 1, std::vector<std::int16_t>{});
    audio->Play(b, empty, false, 1.0f);
    EXPECT_FALSE(audio->IsPlaying(b));
}

TEST_F(OpenAL, WithoutADeviceThereIsNoBackendAndOneInformationLine) {
    std::vector<std::string> lines;
    const int id = Log::Subscribe(
        [&](const std::string& message, const std::string&, LogType) { lines.push_back(message); });
    EXPECT_EQ(OpenALAudio::Open("no such device"), nullptr);
    Log::Unsubscribe(id);
    EXPECT_EQ(lines, std::vector<std::string>{"No sound device: the game plays without sound"});
}

}  // namespace
}  // namespace rr
