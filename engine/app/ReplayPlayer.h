#pragma once
#include <cstddef>

#include "engine/app/Replay.h"

namespace rr {

class Engine;

/// Plays a replay into an engine, frame by frame, as the platform that recorded it drove its
/// own: the same seed, screen, events, frame times, pauses, and scene loads handed over at the
/// same frames. The caller registers the scenes and puts the save file where the game reads it
/// before Start.
class ReplayPlayer {
public:
    ReplayPlayer(Engine& engine, const Replay& replay);

    /// Seeds the engine, sets its screen and loads the replay's first scene.
    void Start();
    /// Plays the next frame; false when every frame has been played (the end's app events too).
    bool Step();
    /// Frames played so far.
    std::size_t FramesPlayed() const { return _next; }

private:
    void Apply(Replay::AppEvent event);

    Engine& _engine;
    const Replay& _replay;
    std::size_t _next = 0;
    bool _handOver = false;
    bool _ended = false;
};

}  // namespace rr
