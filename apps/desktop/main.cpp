#include <cstdio>
#include <exception>
#include <optional>
#include <random>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/ReplayRecorder.h"
#include "engine/audio/openal/OpenALAudio.h"
#include "engine/content/Content.h"
#include "engine/platform/desktop/CommandLine.h"
#include "engine/platform/desktop/ContentFolder.h"
#include "engine/platform/desktop/DataFolder.h"
#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/scene/World.h"
#include "engine/storage/Storage.h"
#include "game/core/StateHash.h"
#include "game/scenes/Scenes.h"

namespace {

void WriteReplay(rr::Engine& engine, const std::string& path) {
    try {
        rr::Storage::WriteAtomic(path, engine.recorder()->replay().Encode());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "runway-rope: the replay could not be written: %s\n", error.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    rr::DesktopPlatformDef def;
    if (const std::string error = rr::ParseCommandLine(argc, argv, def); !error.empty()) {
        std::fprintf(stderr, "runway-rope: %s\n%s", error.c_str(), rr::kDesktopUsage);
        return 2;
    }
    // Without a folder the player's progress could not be kept: better not to start.
    const std::string dataFolder = rr::DesktopDataFolder("runway-rope");
    if (dataFolder.empty())
        return 1;
    const std::string contentFolder = rr::DesktopContentFolder("runway-rope");
    if (contentFolder.empty())
        return 1;
    rr::Content::SetFolder(contentFolder);

    // The window first: the engine, and whatever it draws with, goes before the window does.
    rr::DesktopPlatform platform(def);
    if (!platform.IsOpen())
        return 1;
    // Declared before the engine: the game's last save, as the engine goes, is under the lock.
    std::optional<rr::Storage::FolderLock> lock;
    rr::Engine engine;
    engine.SetAudio(rr::OpenALAudio::Open());
    engine.application().SetPersistentDataPath(dataFolder);
    // One running copy saves; a second plays on without saving, and says so.
    lock = rr::ClaimDataFolder(dataFolder, engine.application());
    engine.application().SetVersion(RR_VERSION);
    platform.Attach(engine);
    // A file the game hands out (a development build's replay) goes beside the save.
    engine.application().SetFileOffer(
        [dataFolder](const std::string& name, std::vector<std::uint8_t> bytes) {
            const std::string path = dataFolder + "/" + name;
            try {
                rr::Storage::WriteAtomic(path, bytes);
                std::fprintf(stderr, "runway-rope: wrote %s\n", path.c_str());
            } catch (const std::exception& error) {
                std::fprintf(stderr, "runway-rope: %s could not be written: %s\n", path.c_str(),
                             error.what());
            }
        });
    rr::game::RegisterScenes(engine);
    if (!def.recordPath.empty()) {
        engine.StartRecording(rr::game::kBootSceneBuildIndex, std::random_device{}());
        engine.recorder()->SetStateHash([] { return rr::game::CurrentStateHash(); });
    }
    engine.world().LoadScene(rr::game::kBootSceneBuildIndex);
    const int code = platform.Run();
    if (!def.recordPath.empty())
        WriteReplay(engine, def.recordPath);
    return code;
}
