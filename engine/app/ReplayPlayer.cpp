/*
 * Drives an engine from recorded data in place of a platform. Start has to run first: it sets the
 * seed, the screen and the hand-over gate before loading the first scene. Each Step then feeds one
 * frame's inputs to the engine and ticks it, with _handOver carrying that frame's answer to the
 * gate.
 */
#include "engine/app/ReplayPlayer.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/app/SceneLoader.h"
#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/scene/World.h"

namespace rr {

// Both are kept by reference and have to outlive the player.
ReplayPlayer::ReplayPlayer(Engine& engine, const Replay& replay)
    : _engine(engine), _replay(replay) {}

void ReplayPlayer::Start() {
    _engine.random().Seed(_replay.seed);
    _engine.screen().SetSize(_replay.screen.width, _replay.screen.height);
    _engine.screen().SetSafeInsets(_replay.screen.safeInsets);
    // Loads hand over at the frames the recording says, whatever this machine's reading speed.
    _engine.sceneLoader().SetMode(SceneLoader::Mode::MainThreadSlices);
    // The gate captures this player, so the player must stay alive and in place while the loader
    // can still ask it.
    _engine.sceneLoader().SetHandOverGate([this] { return _handOver; });
    const Engine::Scope scope(_engine);
    _engine.world().LoadScene(_replay.startScene);
}

bool ReplayPlayer::Step() {
    if (_next == _replay.frames.size()) {
        // The exchange lets the end's events through once, however often Step is called
        // afterwards.
        if (!std::exchange(_ended, true)) {
            for (const Replay::AppEvent event : _replay.endEvents)
                Apply(event);
        }
        return false;
    }
    const Replay::Frame& frame = _replay.frames[_next++];
    for (const Replay::AppEvent event : frame.appEvents)
        Apply(event);
    if (frame.screen) {
        _engine.screen().SetSize(frame.screen->width, frame.screen->height);
        _engine.screen().SetSafeInsets(frame.screen->safeInsets);
    }
    for (const InputEvent& event : frame.events)
        _engine.input().Queue(event);
    // Overwritten every frame before the tick, or a true would carry into later frames.
    _handOver = frame.handOver;
    _engine.Tick(frame.dt);
    return true;
}

void ReplayPlayer::Apply(Replay::AppEvent event) {
    switch (event) {
        case Replay::AppEvent::Pause:
            _engine.Pause(true);
            return;
        case Replay::AppEvent::Resume:
            _engine.Pause(false);
            return;
        case Replay::AppEvent::Quit:
            _engine.Quit();
            return;
    }
}

}  // namespace rr
