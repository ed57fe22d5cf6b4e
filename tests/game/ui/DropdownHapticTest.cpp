#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/core/GameController.h"
#include "game/feedback/HapticFeedbackController.h"
#include "game/ui/DropdownHaptic.h"
#include "tests/support/TempDir.h"

namespace rr::game {
namespace {

// The haptics entry comes to life before the haptics controller, so its first frame runs
// before the controller has restored a muted switch from the player record.
TEST(DropdownHaptic, ShowsASwitchRestoredByAControllerThatStartsAfterIt) {
    test::TempDir dir;
    Log::SetEcho(false);
    {
        Engine engine;
        engine.application().SetPersistentDataPath(dir.Path().string());
        HeadlessPlatform platform{engine};
        Scene& scene = engine.world().CreateScene("Settings");
        auto& game = scene.CreateObject("GameController").AddComponent<GameController>();
        game.GetGameData().hapticMuted = true;
        GameObject& button = scene.CreateObject("Haptics Button");
        auto& entry = scene.CreateObject("Entry").AddComponent<DropdownHaptic>();
        entry._hapticButton = &button.AddComponent<Button>();
        entry.hapticImage = &scene.CreateObject("Haptics Icon", &button);
        scene.CreateObject("Haptics").AddComponent<HapticFeedbackController>();

        platform.RunFrames(2);
        EXPECT_FALSE(entry.hapticImage->ActiveSelf());
        entry._hapticButton->Click();
        EXPECT_TRUE(entry.hapticImage->ActiveSelf());
    }
    Log::SetEcho(true);
}

}  // namespace
}  // namespace rr::game
