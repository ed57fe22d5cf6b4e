#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Replay.h"
#include "engine/app/ReplayPlayer.h"

namespace rr::replay {

/// Where a playback ended, and the first frame where it parted from the recording.
struct PlaybackResult {
    std::size_t frames = 0;
    std::uint64_t finalHash = 0;
    /// The first frame (counted from 1) whose state hash is not the one recorded there.
    std::optional<std::size_t> partedAt;
    std::uint64_t hashThere = 0;
    std::uint64_t recordedThere = 0;
};

/// A replay played headless at full speed: a fresh engine with the game's scenes, the save file
/// it started from in a folder of its own, and every frame as recorded. The engine stays after
/// Run, so that a test can look at the game the replay left.
class Playback {
public:
    explicit Playback(const Replay& replay);
    ~Playback();
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    struct Options {
        /// Stop at the first frame whose state hash differs from the recording's. A regression
        /// test of a replay made before a change to the game turns this off and checks what it
        /// is about instead.
        bool checkRecordedHashes = true;
        /// With `every` > 0, `onHash` hears the state hash after every that-many frames.
        int every = 0;
        std::function<void(std::size_t, std::uint64_t)> onHash = {};
    };
    PlaybackResult Run(const Options& options);
    PlaybackResult Run() { return Run(Options{}); }

    /// The engine the replay plays in (current inside a Scope of it).
    Engine& engine() { return *_engine; }

private:
    Replay _replay;
    std::filesystem::path _folder;
    bool _wasDevelopment;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<ReplayPlayer> _player;
};

/// Reads a replay file; throws ReplayError naming the file and what is wrong with it.
Replay ReadReplayFile(const std::string& path);

}  // namespace rr::replay
