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
        dataFolder_ = FreshFolder();
        ownsDataFolder_ = true;
    } else {
        dataFolder_ = def.dataFolder;
        std::filesystem::create_directories(dataFolder_);
    }
    if (!def.contentFolder.empty())
        Content::SetFolder(def.contentFolder);

    engine_ = std::make_unique<Engine>();
    engine_->application().SetPersistentDataPath(dataFolder_.string());
    engine_->random().Seed(def.seed);
    platform_ = std::make_unique<HeadlessPlatform>(*engine_, kScreenWidth, kScreenHeight);
    game::RegisterScenes(*engine_);
    if (def.record) {
        engine_->StartRecording(game::kGameSceneBuildIndex, def.seed);
        engine_->recorder()->SetStateHash([] { return game::CurrentStateHash(); });
    }
    engine_->world().LoadScene(game::kGameSceneBuildIndex);
}

Session::~Session() {
    // The game saves while it is torn down, so the folder goes last.
    platform_.reset();
    engine_.reset();
    if (ownsDataFolder_) {
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
    }
}

void Session::Frame() {
    engine_->Tick(kFrameSeconds);
}

void Session::SwitchAway() {
    engine_->Pause(true);
    engine_->Pause(false);
}

double Session::GameSeconds() const {
    return engine_->time().GameTime();
}

Scene& Session::scene() {
    return engine_->world().ActiveScene();
}

}  // namespace rr::autoplay
