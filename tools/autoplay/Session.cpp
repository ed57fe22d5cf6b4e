/*
 * Brings up one headless game and takes it down again. The constructor settles the folders, the
 * seed, the screen and any recording before it loads the game scene, so that loading already runs
 * under them. After that the caller drives time one fixed frame at a time.
 */
#include "tools/autoplay/Session.h"

#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/app/ReplayRecorder.h"
#include "engine/content/Content.h"
#include "engine/random/Random.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/StateHash.h"
#include "game/scenes/Scenes.h"

namespace rr::autoplay {
namespace {

// A phone held upright.
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;

std::filesystem::path FreshFolder() {
    static int counter = 0;
    // The process id keeps parallel processes apart and the counter keeps sessions within one
    // process apart; a folder left under the same name is emptied first.
    const auto path =
        std::filesystem::temp_directory_path() /
        ("runway-rope-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

}  // namespace

Session::Session(const Def& def) {
    if (def.dataFolder.empty()) {
        _dataFolder = FreshFolder();
        _ownsDataFolder = true;
    } else {
        _dataFolder = def.dataFolder;
        std::filesystem::create_directories(_dataFolder);
    }
    if (!def.contentFolder.empty())
        Content::SetFolder(def.contentFolder);

    _engine = std::make_unique<Engine>();
    _engine->application().SetPersistentDataPath(_dataFolder.string());
    _engine->random().Seed(def.seed);
    _platform = std::make_unique<HeadlessPlatform>(*_engine, kScreenWidth, kScreenHeight);
    game::RegisterScenes(*_engine);
    if (def.record) {
        // Started before the scene loads and with the same seed as the generator above, so the
        // recording covers the game from its start.
        _engine->StartRecording(game::kGameSceneBuildIndex, def.seed);
        _engine->recorder()->SetStateHash([] { return game::CurrentStateHash(); });
    }
    _engine->world().LoadScene(game::kGameSceneBuildIndex);
}

Session::~Session() {
    // The game saves while it is torn down, so the folder goes last.
    _platform.reset();
    // Goes after the platform, which was built on a reference to it.
    _engine.reset();
    // A folder the caller named is kept; failure to remove our own is ignored, as a destructor
    // must not throw.
    if (_ownsDataFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(_dataFolder, ignored);
    }
}

void Session::Frame() {
    _engine->Tick(kFrameSeconds);
}

void Session::SwitchAway() {
    _engine->Pause(true);
    _engine->Pause(false);
}

double Session::GameSeconds() const {
    return _engine->time().GameTime();
}

Scene& Session::scene() {
    return _engine->world().ActiveScene();
}

}  // namespace rr::autoplay
