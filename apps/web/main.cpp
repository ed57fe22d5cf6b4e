#include <memory>
#include <random>

#include "apps/web/GameState.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/ReplayRecorder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/openal/OpenALAudio.h"
#include "engine/platform/web/PromptTextEntry.h"
#include "engine/platform/web/WebHaptics.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/scene/World.h"
#include "game/core/StateHash.h"
#include "game/scenes/Scenes.h"

int main() {
    rr::WebPlatformDef def;
    def.pageColor = {0.98f, 0.84f, 0.87f, 1.0f};  // the page's background, #FAD6DE

    // The page's context first: the engine, and whatever it draws with, needs it. Both live
    // on after main returns into the browser's loop: the way out of main unwinds its stack, so
    // neither may be one of its locals.
    static rr::WebPlatform platform(def);
    static rr::Engine engine;
    // The sound device once the game is drawn; the browser's sound starts with the player's
    // first touch (WebPlatform resumes it).
    platform.OpenAudioLater([] { return rr::OpenALAudio::Open(); });
    // The page fetches the sounds after the game's first frame (apps/web/CMakeLists.txt).
    rr::AudioClip::AwaitFilesUnder("sounds/");
    engine.SetHaptics(std::make_unique<rr::WebHaptics>());
    engine.SetTextEntry(std::make_unique<rr::PromptTextEntry>());
    engine.application().SetPersistentDataPath(def.persistentFolder);
    engine.application().SetVersion(RR_VERSION);
    platform.Attach(engine);
    rr::game::RegisterScenes(engine);
    // Every session is recorded (a few bytes a second): Module.saveReplay() hands it to the
    // native replay tool, which plays it to the same bits.
    engine.StartRecording(rr::game::kBootSceneBuildIndex, std::random_device{}());
    engine.recorder()->SetStateHash([] { return rr::game::CurrentStateHash(); });
    engine.world().LoadScene(rr::game::kBootSceneBuildIndex);
    rr::game::ExposeGameState(engine);
    platform.Run();
    return 0;
}
