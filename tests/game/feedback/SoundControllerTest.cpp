/*
 * Checks how a pool of audio sources is picked from, grown and silenced, and how the mute switch
 * outlives a restart. The tests call PlayAudio, PlayLoopAudio and MuteAudio and then run frames,
 * since a clip given to PlayAudio starts in a later frame. Results are read from the silent
 * device's record of plays, the controller's own pool and the captured log. Launch has to come
 * first in a test, because the engine and both pointers are empty until then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudio.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/core/GameController.h"
#include "game/feedback/SoundController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace rr::game {
namespace {

// A clip of `seconds` at 1 kHz, so lengths come out exact.
std::shared_ptr<const AudioClip> Clip(const char* name, double seconds = 0.1) {
    // The sample count is the length in milliseconds: the default 0.1 s gives 100 samples, which
    // five frames of 0.02 s play through.
    return std::make_shared<const AudioClip>(
        name, 1000, 1, std::vector<std::int16_t>(static_cast<size_t>(seconds * 1000)));
}

// A game scene with the game controller and the sound controller over child sources of the
// given names, its save file in a temporary folder, and the engine's silent sound device.
class SoundGame : public ::testing::Test {
protected:
    SoundGame() { Log::SetEcho(false); }
    ~SoundGame() override {
        // The engine goes first, while echo is still off, so that nothing it logs on the way down
        // is echoed.
        engine.reset();
        Log::SetEcho(true);
    }

    // Starts the game afresh (loading whatever the save file holds) and runs its first frame.
    void Launch(const std::vector<std::string>& sources = {}) {
        engine.reset();
        engine.emplace();
        // The path is set before the scene exists, so the game controller loads from the test's
        // folder. The folder belongs to the fixture and outlives the engine, which lets a second
        // Launch read what the first one saved.
        engine->application().SetPersistentDataPath(dir.Path().string());
        Scene& scene = engine->world().CreateScene("Game");
        game = &scene.CreateObject("GameController").AddComponent<GameController>();
        engine->world().Build([&] {
            GameObject& object = scene.CreateObject("SoundController");
            // The children are made before the controller is added, in the order given, and the
            // pool lists them in that order: index 0 is the first name.
            for (const std::string& name : sources)
                scene.CreateObject(name, &object).AddComponent<AudioSource>();
            controller = &object.AddComponent<SoundController>();
        });
        Frames(1);
        log.Clear();
    }

    void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i)
            engine->Tick(dt);
    }
    NullAudio& Audio() { return dynamic_cast<NullAudio&>(engine->audio()); }
    std::vector<std::string> PlayedClips() {
        std::vector<std::string> clips;
        for (const AudioPlay& play : Audio().Plays())
            clips.push_back(play.clip);
        return clips;
    }
    std::vector<std::string> PoolNames() {
        std::vector<std::string> names;
        for (const Ref<AudioSource>& source : controller->AudioSources)
            names.push_back(source ? source->gameObject().Name() : "(destroyed)");
        return names;
    }
    int Playing() {
        int count = 0;
        for (const Ref<AudioSource>& source : controller->AudioSources)
            count += source && source->IsPlaying() ? 1 : 0;
        return count;
    }

    test::TempDir dir;
    test::LogCapture log;
    std::optional<Engine> engine;
    // Both point into the engine's world, so each Launch replaces them, and a source reference
    // kept from before it is dangling.
    GameController* game = nullptr;
    SoundController* controller = nullptr;
};

// The search goes through the whole pool and keeps the latest free source, so with A busy both B
// and C are reported free and C plays.
TEST_F(SoundGame, TakesTheLastFreeSourceAndNamesEachOneItPassesInTheLog) {
    Launch({"A", "B", "C"});
    EXPECT_EQ(PoolNames(), (std::vector<std::string>{"A", "B", "C"}));
    controller->AudioSources[0]->SetClip(Clip("hum"));
    controller->AudioSources[0]->SetLoop(true);
    controller->AudioSources[0]->Play();

    // Quiet by default.
    controller->PlayAudio(Clip("pop"), 0.0f, 1.0f);
    Frames(1);
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_TRUE(controller->AudioSources[2]->IsPlaying());
    // Frees C again, so that the second call meets the same pool as the first.
    controller->AudioSources[2]->Stop();

    controller->muteInDebug = false;
    controller->PlayAudio(Clip("pop"), 0.0f, 1.0f);
    Frames(1);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"A is playing. Continuing...",
                                                     "B is available. Settling in.",
                                                     "C is available. Settling in."}));
    EXPECT_FALSE(controller->AudioSources[1]->IsPlaying());
    EXPECT_TRUE(controller->AudioSources[2]->IsPlaying());
}

// The pool grows from 0 to 1, 2 and then 4: a clip lasts five frames, so those from earlier frames
// are still playing when the next ones are due.
TEST_F(SoundGame, GrowsThePoolOnlyWhenEverySourceIsBusy) {
    Launch();
    controller->muteInDebug = false;
    controller->PlayAudio(Clip("pop"), 0.0f, 0.5f);
    Frames(1);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{
                               "There are no available Audio Sources. Creating a new one..."});
    ASSERT_EQ(PoolNames(), std::vector<std::string>{"New Audio Source"});
    const AudioSource& first = *controller->AudioSources[0];
    EXPECT_EQ(first.transform().Parent(), &controller->transform());
    EXPECT_EQ(first.transform().LocalPosition(), Vec3(0.0f));
    // The voice is copied from the record itself, so the comparison rests on the clip name, the
    // flag and the 0.5 passed to PlayAudio.
    EXPECT_EQ(Audio().Plays().back(),
              (AudioPlay{Audio().Plays().back().voice, "pop", false, 0.5f}));

    // Busy: a second source. Two clips waiting for the same frame take one source each.
    controller->PlayAudio(Clip("click"), 0.0f, 1.0f);
    Frames(1);
    controller->PlayAudio(Clip("coin"), 0.0f, 1.0f);
    controller->PlayAudio(Clip("coin"), 0.0f, 1.0f);
    Frames(1);
    EXPECT_EQ(PoolNames().size(), 4u);
    EXPECT_EQ(Playing(), 4);

    // Once they are over the pool is reused, last free source first, and never trimmed.
    Frames(10);
    EXPECT_EQ(Playing(), 0);
    log.Clear();
    controller->PlayAudio(Clip("pop"), 0.0f, 1.0f);
    Frames(1);
    EXPECT_EQ(PoolNames().size(), 4u);
    EXPECT_TRUE(controller->AudioSources[3]->IsPlaying());
    EXPECT_EQ(log.Texts().size(), 4u);
}

TEST_F(SoundGame, ADelayedClipPlaysAfterItsWaitEvenIfSoundIsMutedMeanwhile) {
    Launch({"Speaker"});
    controller->PlayAudio(Clip("pop"), 0.0f, 1.0f);
    EXPECT_TRUE(Audio().Plays().empty()) << "played within the call";
    Frames(1);
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"pop"});

    // The wait of 0.1 s is still running after four frames (0.08 s) and over after six (0.12 s).
    // The mute comes after the second, and the clip still plays: the switch counts when PlayAudio
    // is called, not when the wait ends.
    controller->PlayAudio(Clip("chime"), 0.1f, 1.0f);
    Frames(2);
    controller->MuteAudio();
    Frames(2);
    EXPECT_EQ(PlayedClips().size(), 1u);
    Frames(2);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"pop", "chime"}));

    // Muted at the call: nothing waits, nothing plays.
    controller->PlayAudio(Clip("coin"), 0.0f, 1.0f);
    Frames(3);
    EXPECT_EQ(PlayedClips().size(), 2u);
}

TEST_F(SoundGame, MutingStopsEverySourceLoopsIncludedAndUnmutingRestartsNothing) {
    Launch({"A", "B"});
    controller->PlayAudio(Clip("chime", 1.0), 0.0f, 1.0f);
    Frames(1);
    AudioSource& loop = controller->PlayLoopAudio(Clip("hum"), 5.0f, 0.3f);
    EXPECT_TRUE(loop.IsPlaying()) << "a loop starts at once, whatever its delay";
    EXPECT_EQ(Playing(), 2);

    controller->MuteAudio();
    EXPECT_TRUE(controller->mute);
    EXPECT_TRUE(game->GetGameData().audioMuted);
    EXPECT_EQ(Playing(), 0);

    // A loop still plays while muted, until the next mute.
    AudioSource& muted = controller->PlayLoopAudio(Clip("hum"), 0.0f, 0.3f);
    EXPECT_TRUE(muted.IsPlaying());
    // MuteAudio flips the switch. This second call turns the sound back on and leaves the playing
    // loop alone; the third mutes again and stops it, and the fourth shows that unmuting starts
    // nothing.
    controller->MuteAudio();
    EXPECT_FALSE(controller->mute);
    EXPECT_FALSE(game->GetGameData().audioMuted);
    EXPECT_TRUE(muted.IsPlaying());
    controller->MuteAudio();
    EXPECT_FALSE(muted.IsPlaying());
    controller->MuteAudio();
    Frames(2);
    EXPECT_EQ(Playing(), 0);
}

TEST_F(SoundGame, TheSwitchSurvivesARestartOfTheGame) {
    Launch({"Speaker"});
    EXPECT_FALSE(controller->mute);
    controller->MuteAudio();
    engine->Quit();  // saves the record

    Launch({"Speaker"});
    EXPECT_TRUE(controller->mute);
    controller->PlayAudio(Clip("pop"), 0.0f, 1.0f);
    Frames(2);
    EXPECT_TRUE(Audio().Plays().empty());

    // The file now holds true, so the false read by the third launch must come from this second
    // save.
    controller->MuteAudio();
    engine->Quit();
    Launch({"Speaker"});
    EXPECT_FALSE(controller->mute);
}

}  // namespace
}  // namespace rr::game
