#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/app/Replay.h"

namespace rr {

class Engine;
class Screen;

/// Writes down what enters an engine from outside while it runs, frame by frame, into a Replay
/// (started with Engine::StartRecording). The engine calls it from its frame, its pause and its
/// quit; the game tells it the save file it started from.
class ReplayRecorder {
public:
    ReplayRecorder(Engine& engine, int startScene, std::uint64_t seed);

    /// The game's state hash, taken after every `every`-th frame so that a playback can tell
    /// the first frame where it parts from the recording.
    void SetStateHash(std::function<std::uint64_t()> hash, int every = kDefaultHashEvery);
    /// The save file as the game first read it (none: there was none). Later reads are of the
    /// game's own saves, which a playback makes itself.
    void NoteSaveFile(std::optional<std::vector<std::uint8_t>> bytes);

    /// What has been recorded so far; complete after any frame.
    const Replay& replay() const { return _replay; }
    /// Takes the state hash after the last frame played, so that a playback checks that it
    /// ends where this session stands now (done at a quit, and before handing the replay out).
    void StampLastFrame();

    static constexpr int kDefaultHashEvery = 50;

    // The engine's calls.
    void BeginFrame(float dt, const std::vector<InputEvent>& queued, const Screen& screen);
    void MarkHandOver();
    void EndFrame();
    void AppEvent(Replay::AppEvent event);

private:
    Replay _replay;
    Replay::ScreenState _screen;
    std::vector<Replay::AppEvent> _pending;
    std::function<std::uint64_t()> _hash;
    int _hashEvery = kDefaultHashEvery;
    bool _saveNoted = false;
};

}  // namespace rr
