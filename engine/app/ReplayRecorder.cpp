/*
 * Builds up a Replay while an engine runs. Each frame opens with BeginFrame, which appends it;
 * MarkHandOver and EndFrame then write to the last frame in the list. App events raised between
 * frames wait in _pending until the next BeginFrame takes them.
 */
#include "engine/app/ReplayRecorder.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/build/Build.h"
#include "engine/camera/Screen.h"

namespace rr {
namespace {

Replay::ScreenState StateOf(const Screen& screen) {
    return {screen.Width(), screen.Height(), screen.SafeInsets()};
}

}  // namespace

ReplayRecorder::ReplayRecorder(Engine& engine, int startScene, std::uint64_t seed) {
    _replay.gameVersion = engine.application().Version();
    _replay.developmentBuild = Build::IsDevelopment();
    _replay.seed = seed;
    _replay.startScene = startScene;
    _screen = StateOf(engine.screen());
    _replay.screen = _screen;
}

void ReplayRecorder::SetStateHash(std::function<std::uint64_t()> hash, int every) {
    _hash = std::move(hash);
    // Keeps the interval positive, since EndFrame divides by it.
    _hashEvery = every > 0 ? every : kDefaultHashEvery;
}

void ReplayRecorder::NoteSaveFile(std::optional<std::vector<std::uint8_t>> bytes) {
    // The first call settles it, even one that passes no bytes.
    if (std::exchange(_saveNoted, true))
        return;
    _replay.saveFile = std::move(bytes);
}

void ReplayRecorder::BeginFrame(float dt, const std::vector<InputEvent>& queued,
                                const Screen& screen) {
    Replay::Frame frame;
    frame.appEvents = std::exchange(_pending, {});
    const Replay::ScreenState now = StateOf(screen);
    // _screen holds the last state written, so an unchanged screen leaves the frame's field empty.
    if (now != _screen) {
        frame.screen = now;
        _screen = now;
    }
    frame.dt = dt;
    frame.events = queued;
    _replay.frames.push_back(std::move(frame));
    // These events now belong to the frame just added; left here, a playback would apply them
    // twice.
    _replay.endEvents.clear();
}

void ReplayRecorder::MarkHandOver() {
    if (!_replay.frames.empty())
        _replay.frames.back().handOver = true;
}

void ReplayRecorder::EndFrame() {
    // The size already counts the current frame: with an interval of 50, the hash is taken at
    // indexes 49, 99 and so on.
    if (_hash && _replay.frames.size() % static_cast<std::size_t>(_hashEvery) == 0)
        _replay.frames.back().stateHash = _hash();
}

void ReplayRecorder::StampLastFrame() {
    if (_hash && !_replay.frames.empty())
        _replay.frames.back().stateHash = _hash();
}

void ReplayRecorder::AppEvent(Replay::AppEvent event) {
    // The state the session ends in, before the game's quit hooks run.
    if (event == Replay::AppEvent::Quit)
        StampLastFrame();
    _pending.push_back(event);
    // Kept as the end's events too, so that a replay taken now holds them.
    _replay.endEvents = _pending;
}

}  // namespace rr
