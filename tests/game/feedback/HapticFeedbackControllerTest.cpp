/*
 * Checks when HapticFeedbackController lets a haptic through, by reading the calls that a
 * NullHaptics object records. Launch builds an engine with the game controller and the haptics
 * controller and moves the clock on, after which a test issues requests and advances time with
 * Wait. The tests cover the spacing of presets, the mute switch and its saved record, and the
 * watchdog that stops a continuous haptic. A restart is played by calling Launch again on the same
 * save folder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/haptics/NullHaptics.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"
#include "game/feedback/HapticFeedbackController.h"
#include "tests/support/TempDir.h"

namespace rr::game {
namespace {

// A game scene with the game controller and the haptics controller, its save file in a
// temporary folder, and the recording haptics in place of the phone's.
class HapticsGame : public ::testing::Test {
protected:
    ~HapticsGame() override { engine.reset(); }

    // Starts the game afresh (loading whatever the save file holds), runs its first frame and
    // moves on past the spacing of a preset played at time 0.
    void Launch() {
        // Destroys the previous engine, if there is one. From here until they are assigned again,
        // haptics, game and controller point to objects that no longer exist.
        engine.reset();
        engine.emplace();
        // Set before the GameController is added, so that the record is read from the test's own
        // folder.
        engine->application().SetPersistentDataPath(dir.Path().string());
        auto owned = std::make_unique<NullHaptics>();
        // The plain pointer is taken before ownership moves to the engine, and is good only as
        // long as that engine lives.
        haptics = owned.get();
        engine->SetHaptics(std::move(owned));
        Scene& scene = engine->world().CreateScene("Game");
        game = &scene.CreateObject("GameController").AddComponent<GameController>();
        controller = &scene.CreateObject("Haptics").AddComponent<HapticFeedbackController>();
        engine->Tick(0.02f);
        // Game time is now 0.12 s, so a first request is not held back by a last time of 0.
        engine->Tick(0.1f);
    }

    void Wait(float realSeconds) { engine->Tick(realSeconds); }
    const std::vector<HapticCall>& Calls() const { return haptics->Calls(); }

    // Outlives each engine of a test, which lets a second Launch find what the first one saved. It
    // is declared before engine, so it is also destroyed after it.
    test::TempDir dir;
    std::optional<Engine> engine;
    NullHaptics* haptics = nullptr;
    GameController* game = nullptr;
    HapticFeedbackController* controller = nullptr;
};

TEST_F(HapticsGame, DropsPresetsThatComeSoonerThanTheMinimumInGameTime) {
    struct Case {
        const char* what;
        float minimum;
        float timeScale;
        std::vector<float> waits;  // real seconds before each request
        std::vector<bool> plays;
    };
    // Spacing counts from the last preset that played. In the third case the request at 0.03 s is
    // dropped and the one at 0.055 s plays; had the drop moved the last time, only 0.025 s would
    // have passed. At half speed 0.06 s of real time is 0.03 s of game time, too short, while 0.1
    // s gives exactly 0.05 s.
    const Case cases[] = {
        {"0.03 s apart: the second is dropped", 0.05f, 1.0f, {0, 0.03f}, {true, false}},
        {"exactly the minimum apart: both play", 0.05f, 1.0f, {0, 0.05f}, {true, true}},
        {"a dropped preset does not move the last time",
         0.05f,
         1.0f,
         {0, 0.03f, 0.025f},
         {true, false, true}},
        {"no minimum: every preset plays", 0.0f, 1.0f, {0, 0, 0.01f}, {true, true, true}},
        {"half speed: 0.06 s of real time is too soon",
         0.05f,
         0.5f,
         {0, 0.06f, 0.05f},
         {true, false, true}},
        {"half speed: 0.1 s of real time is exactly the minimum",
         0.05f,
         0.5f,
         {0, 0.1f},
         {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch();
        controller->minimumDurationBetweenHaptics = c.minimum;
        engine->time().SetTimeScale(c.timeScale);
        for (size_t i = 0; i < c.waits.size(); ++i) {
            // A wait of 0 runs no frame at all, so both requests fall on the same game time.
            if (c.waits[i] > 0)
                Wait(c.waits[i]);
            // Whether a request played is read from the growth of the record, since the operation
            // itself reports nothing here.
            const size_t before = Calls().size();
            controller->VibrateLight();
            EXPECT_EQ(Calls().size() > before, c.plays[i]) << "request " << i;
        }
    }
}

TEST_F(HapticsGame, EachPresetOperationPlaysItsOwnPreset) {
    using Operation = void (HapticFeedbackController::*)();
    const std::pair<Operation, HapticPreset> operations[] = {
        {&HapticFeedbackController::VibrateSelection, HapticPreset::Selection},
        {&HapticFeedbackController::VibrateSuccess, HapticPreset::Success},
        {&HapticFeedbackController::VibrateWarning, HapticPreset::Warning},
        {&HapticFeedbackController::VibrateFailure, HapticPreset::Failure},
        {&HapticFeedbackController::VibrateLight, HapticPreset::LightImpact},
        {&HapticFeedbackController::VibrateMedium, HapticPreset::MediumImpact},
        {&HapticFeedbackController::VibrateHeavy, HapticPreset::HeavyImpact},
        {&HapticFeedbackController::VibrateRigid, HapticPreset::RigidImpact},
        {&HapticFeedbackController::VibrateSoft, HapticPreset::SoftImpact},
    };
    Launch();
    std::vector<HapticCall> expected;
    HapticFeedbackController& target = *controller;
    for (const auto& entry : operations) {
        (target.*entry.first)();
        expected.push_back(HapticCall::Preset(entry.second));
        // Moves past the spacing, so that the next preset is not dropped for following too soon.
        Wait(0.05f);
    }
    EXPECT_EQ(Calls(), expected);
}

TEST_F(HapticsGame, AContinuousHapticPlaysAsAskedAndDoesNotHoldBackPresets) {
    Launch();
    controller->VibrateContinuous(0.4f, 0.8f, 0.3f);
    controller->VibrateSelection();
    // The first argument of VibrateContinuous comes last in the recorded call. The selection
    // played in the same frame shows that a continuous haptic does not count towards the spacing.
    const std::vector<HapticCall> expected = {HapticCall::Constant(0.8f, 0.3f, 0.4f),
                                              HapticCall::Preset(HapticPreset::Selection)};
    EXPECT_EQ(Calls(), expected);
    // Starting a continuous haptic does not raise this flag, so the tests that need a watched one
    // set it by hand.
    EXPECT_FALSE(controller->isContinuousHapticRunning);
}

TEST_F(HapticsGame, MutedPlaysNothingAndMutingStopsTheRunningHaptic) {
    Launch();
    controller->VibrateContinuous(1.0f, 1.0f, 0.5f);
    controller->isContinuousHapticRunning = true;
    // Forgets the start of the haptic, so that the stop is the only call left to compare.
    haptics->Clear();

    controller->MuteHaptic();
    EXPECT_TRUE(controller->mute);
    EXPECT_TRUE(game->GetGameData().hapticMuted);
    EXPECT_EQ(Calls(), std::vector<HapticCall>{HapticCall::Stop()});
    EXPECT_FALSE(controller->isContinuousHapticRunning);

    haptics->Clear();
    // Leaves time for the spacing to pass, so that silence afterwards can only come from the mute
    // switch.
    Wait(0.1f);
    controller->VibrateSuccess();
    controller->VibrateContinuous(1.0f, 1.0f, 0.5f);
    EXPECT_TRUE(Calls().empty());

    controller->MuteHaptic();  // back on: the record follows, nothing starts
    EXPECT_FALSE(controller->mute);
    EXPECT_FALSE(game->GetGameData().hapticMuted);
    EXPECT_TRUE(Calls().empty());
    controller->VibrateSuccess();
    // Sound proof that the switch is really off again: the preset is recorded at once.
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(HapticsGame, TheWatchdogStopsAWatchedContinuousHapticAfterItsLastOrder) {
    Launch();  // game time 0.12, the last order at 0
    controller->isContinuousHapticRunning = true;
    // Game time reaches 0.22 s here and 0.32 s after the next wait; the watchdog's limit, counted
    // from the last order, falls between the two.
    Wait(0.1f);
    EXPECT_TRUE(Calls().empty());
    Wait(0.1f);
    EXPECT_EQ(Calls(), std::vector<HapticCall>{HapticCall::Stop()});
    EXPECT_FALSE(controller->isContinuousHapticRunning);
}

TEST_F(HapticsGame, TheSwitchSurvivesARestartOfTheGame) {
    Launch();
    EXPECT_FALSE(controller->mute);
    controller->MuteHaptic();
    engine->Quit();  // saves the record

    Launch();
    EXPECT_TRUE(controller->mute);
    EXPECT_TRUE(game->GetGameData().hapticMuted);
    // A restored mute sends a single stop, just as pressing the switch does.
    EXPECT_EQ(Calls(), std::vector<HapticCall>{HapticCall::Stop()});  // restored on first frame
    controller->VibrateHeavy();
    // Still only the stop from the launch: the heavy preset was swallowed.
    EXPECT_EQ(Calls().size(), 1u);

    controller->MuteHaptic();
    engine->Quit();
    Launch();
    EXPECT_FALSE(controller->mute);
    // With the switch saved as off, a launch sends no call at all.
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace rr::game
