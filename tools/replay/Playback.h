#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/app/Replay.h"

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

/// Plays a replay headless at full speed: a fresh engine with the game's scenes, the save file
/// it started from in a folder of its own, and every frame as recorded. Stops at the first
/// frame whose state hash differs from the recording's; `everyFrames` > 0 calls `onHash` with
/// the state hash after every that-many frames.
PlaybackResult PlayBack(const Replay& replay, int everyFrames = 0,
                        const std::function<void(std::size_t, std::uint64_t)>& onHash = {});

/// Reads a replay file; throws ReplayError naming the file and what is wrong with it.
Replay ReadReplayFile(const std::string& path);

}  // namespace rr::replay
