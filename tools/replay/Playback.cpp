/*
 * Replays a recorded session in an engine and temporary folder of its own and compares the game's
 * state hash with the recorded ones. The constructor sets everything up and starts the player, Run
 * steps it to the end or to the first differing frame, and the destructor takes it all down. The
 * development flag in Build outlives the object, so its old value is kept and put back.
 */
#include "tools/replay/Playback.h"

#include <unistd.h>

#include "engine/app/Application.h"
#include "engine/build/Build.h"
#include "engine/storage/Storage.h"
#include "game/core/SaveLoadController.h"
#include "game/core/StateHash.h"
#include "game/scenes/Scenes.h"

namespace rr::replay {
namespace {

// The process id keeps apart tools running at once, and the counter keeps apart playbacks within
// one process: the first name ends in -0, the next in -1.
std::filesystem::path FreshFolder() {
    static int counter = 0;
    const auto path =
        std::filesystem::temp_directory_path() /
        ("runway-rope-replay-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids come round again, so a folder left behind under this name could hand its old
    // files to the new session.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

}  // namespace

Playback::Playback(const Replay& replay)
    : _replay(replay), _folder(FreshFolder()), _wasDevelopment(Build::IsDevelopment()) {
    // A replay without a save file leaves the folder empty, so the session starts without one.
    if (_replay.saveFile)
        Storage::WriteAtomic((_folder / game::SaveLoadController::saveFileName).string(),
                             *_replay.saveFile);
    // The scenes as the recording build made them (with or without the debug tools).
    Build::SetDevelopment(_replay.developmentBuild);
    _engine = std::make_unique<Engine>();
    const Engine::Scope scope(*_engine);
    _engine->application().SetPersistentDataPath(_folder.string());
    _engine->application().SetVersion(_replay.gameVersion);
    game::RegisterScenes(*_engine);
    _player = std::make_unique<ReplayPlayer>(*_engine, _replay);
    _player->Start();
}

Playback::~Playback() {
    // The player was built on a reference to the engine, so it goes first. Both are gone before
    // the flag changes and the folder is deleted.
    _player.reset();
    _engine.reset();
    Build::SetDevelopment(_wasDevelopment);
    // The overload taking an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

PlaybackResult Playback::Run(const Options& options) {
    const Engine::Scope scope(*_engine);
    PlaybackResult result;
    while (_player->Step()) {
        const std::size_t frame = _player->FramesPlayed();
        // Frames count from 1 once a step is done, so frame 1 has its hash at index 0.
        const std::optional<std::uint64_t>& recorded = _replay.frames[frame - 1].stateHash;
        const bool check = options.checkRecordedHashes && recorded.has_value();
        const bool report =
            options.every > 0 && frame % static_cast<std::size_t>(options.every) == 0;
        if (!check && !report)
            continue;
        const std::uint64_t hash = game::CurrentStateHash();
        // Reporting comes before the comparison, so a frame that parts from the recording is still
        // reported when its turn is due.
        if (report && options.onHash)
            options.onHash(frame, hash);
        if (check && *recorded != hash) {
            result.partedAt = frame;
            result.hashThere = hash;
            result.recordedThere = *recorded;
            result.frames = frame;
            result.finalHash = hash;
            return result;
        }
    }
    result.frames = _player->FramesPlayed();
    result.finalHash = game::CurrentStateHash();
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
