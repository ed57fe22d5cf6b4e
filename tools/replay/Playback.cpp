#include "tools/replay/Playback.h"

#include <unistd.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/ReplayPlayer.h"
#include "engine/log/Log.h"
#include "engine/storage/Storage.h"
#include "game/core/SaveLoadController.h"
#include "game/core/StateHash.h"
#include "game/scenes/Scenes.h"

namespace rr::replay {
namespace {

/// A save folder of the playback's own, gone with it.
class Folder {
public:
    Folder() {
        static int counter = 0;
        _path =
            std::filesystem::temp_directory_path() /
            ("runway-rope-replay-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace

PlaybackResult PlayBack(const Replay& replay, int everyFrames,
                        const std::function<void(std::size_t, std::uint64_t)>& onHash) {
    const Folder folder;
    if (replay.saveFile)
        Storage::WriteAtomic((folder.Path() / game::SaveLoadController::saveFileName).string(),
                             *replay.saveFile);
    PlaybackResult result;
    // The scenes as the recording build made them (with or without the debug tools).
    const bool wasDevelopment = Log::IsDevelopmentBuild();
    Log::SetDevelopmentBuild(replay.developmentBuild);
    struct Restore {
        bool was;
        ~Restore() { Log::SetDevelopmentBuild(was); }
    } restore{wasDevelopment};
    {
        Engine engine;
        const Engine::Scope scope(engine);
        engine.application().SetPersistentDataPath(folder.Path().string());
        engine.application().SetVersion(replay.gameVersion);
        game::RegisterScenes(engine);
        ReplayPlayer player(engine, replay);
        player.Start();
        while (player.Step()) {
            const std::size_t frame = player.FramesPlayed();
            const Replay::Frame& recorded = replay.frames[frame - 1];
            const bool wanted =
                everyFrames > 0 && frame % static_cast<std::size_t>(everyFrames) == 0;
            if (!recorded.stateHash && !wanted)
                continue;
            const std::uint64_t hash = game::CurrentStateHash();
            if (wanted && onHash)
                onHash(frame, hash);
            if (recorded.stateHash && *recorded.stateHash != hash) {
                result.partedAt = frame;
                result.hashThere = hash;
                result.recordedThere = *recorded.stateHash;
                result.frames = frame;
                result.finalHash = hash;
                return result;
            }
        }
        result.frames = player.FramesPlayed();
        result.finalHash = game::CurrentStateHash();
    }
    return result;
}

Replay ReadReplayFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Storage::ReadAll(path, Replay::kMaxFileSize);
    } catch (const std::exception& error) {
        throw ReplayError(path + ": " + error.what());
    }
    try {
        return Replay::Decode(bytes);
    } catch (const ReplayError& error) {
        throw ReplayError(path + ": " + error.what());
    }
}

}  // namespace rr::replay
