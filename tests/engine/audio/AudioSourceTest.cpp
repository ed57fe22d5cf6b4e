#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudio.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace rr {
namespace {

TEST(AudioSource, PlaysOnAVoiceOfTheEnginesDeviceAndFreesItWithItsObject) {
    Engine engine;
    auto& audio = dynamic_cast<NullAudio&>(engine.audio());  // the engine starts silent
    Scene& scene = engine.world().CreateScene("Test");
    GameObject& object = scene.CreateObject("Speaker");
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(
        std::make_shared<const AudioClip>("pop", 1000, 1, std::vector<std::int16_t>(100)));
    source.SetVolume(0.4f);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    ASSERT_EQ(audio.Plays().size(), 1u);
    const VoiceId voice = audio.Plays()[0].voice;
    EXPECT_EQ(audio.Plays()[0], (AudioPlay{voice, "pop", false, 0.4f}));
    source.SetVolume(0.7f);  // reaches the playing clip
    EXPECT_FLOAT_EQ(audio.VolumeOf(voice), 0.7f);

    // The device's clock is the frames' real time: 0.1 s of clip is over after 0.1 s.
    engine.Tick(0.06f);
    EXPECT_TRUE(source.IsPlaying());
    engine.Tick(0.06f);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    engine.Tick(0.5f);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio.VoiceCount(), 1);

    Component::Destroy(object);
    engine.Tick(0.02f);
    EXPECT_EQ(audio.VoiceCount(), 0);
}

// The page opens the sound device late, while the game runs: a source that played on the first
// device must neither reach the gone device nor lose its next play.
TEST(AudioSource, PlaysOnTheNewDeviceOnceTheEngineHasAnother) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("Test");
    GameObject& object = scene.CreateObject("Speaker");
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(
        std::make_shared<const AudioClip>("click", 1000, 1, std::vector<std::int16_t>(1000)));
    source.SetLoop(true);
    source.Play();
    ASSERT_TRUE(source.IsPlaying());

    auto opened = std::make_unique<NullAudio>();
    NullAudio& device = *opened;
    engine.SetAudio(std::move(opened));  // the first device is gone, with its voices
    EXPECT_FALSE(source.IsPlaying());
    source.SetVolume(0.5f);
    source.SetLoop(false);
    source.Stop();
    EXPECT_EQ(device.VoiceCount(), 0);

    source.Play();
    ASSERT_EQ(device.Plays().size(), 1u);
    EXPECT_EQ(device.Plays()[0], (AudioPlay{device.Plays()[0].voice, "click", false, 0.5f}));
    EXPECT_TRUE(source.IsPlaying());

    Component::Destroy(object);
    engine.Tick(0.02f);
    EXPECT_EQ(device.VoiceCount(), 0);
}

}  // namespace
}  // namespace rr
