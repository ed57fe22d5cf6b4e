#pragma once
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/signal/Signal.h"

namespace rr {

class SceneRegistry;
class World;

/// How much of the main thread a scene load may take per frame when it runs there.
enum class ThreadPriority { Low, BelowNormal, Normal, High };

/// A scene load under way, shared by the loader and whoever started it. Main thread only,
/// apart from the progress, which the reading thread advances.
class AsyncOperation {
public:
    explicit AsyncOperation(int buildIndex, std::size_t stepCount);

    /// From 0 to 1: reading the scene's content takes it to 0.9, the scene in place to 1.
    float Progress() const { return _progress.load(std::memory_order_relaxed); }
    /// The scene is in place, or the load has failed.
    bool IsDone() const { return _done; }
    int BuildIndex() const { return _buildIndex; }

    using CompletedListener = std::function<void(AsyncOperation&)>;

    /// Calls `listener` once on the main thread when the load ends, unless `owner` is gone by
    /// then; at once if it has ended.
    template <HasLifeToken Owner>
    void AddCompletedListener(const Owner& owner, CompletedListener listener) {
        if (_done)
            listener(*this);
        else
            _onCompleted.AddListener(owner, std::move(listener));
    }
    /// The same for a listener that belongs to no one, such as one that outlives the scene
    /// which started the load.
    void AddCompletedListener(CompletedListener listener);
    /// Why the load failed (nullptr while it has not). Asking counts as observing the failure.
    std::exception_ptr Error();

private:
    friend class SceneLoader;
    void StepDone(std::size_t done);
    void Finish(std::exception_ptr error);

    int _buildIndex;
    std::size_t _stepCount;
    std::atomic<float> _progress{0.0f};
    bool _done = false;
    bool _errorObserved = false;
    std::exception_ptr _error;
    Signal<AsyncOperation&> _onCompleted;
};

/// Loads scenes by build index without stopping the game: the content a scene needs is read
/// first (on a background thread where there is one, otherwise in slices of the main thread),
/// then the scene replaces the loaded ones at a frame boundary on the main thread.
class SceneLoader {
public:
    /// One piece of a scene's content to read before the scene is built. It may run off the main
    /// thread, so it touches nothing but the data it fills; it throws when the content is broken.
    using PreloadStep = std::function<void()>;
    enum class Mode { BackgroundThread, MainThreadSlices };

    /// Loads the scenes of `scenes` into `world`.
    SceneLoader(World& world, const SceneRegistry& scenes);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    /// The content to read before the scene of this build index is built.
    void RegisterPreload(int buildIndex, std::vector<PreloadStep> steps);

    /// Starts loading a scene; nullptr (with an error logged) for an unknown build index or
    /// while another load is under way.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    ThreadPriority BackgroundLoadingPriority() const { return _priority; }
    void SetBackgroundLoadingPriority(ThreadPriority priority) { _priority = priority; }

    /// Where the content is read: a background thread by default, the main thread on a web
    /// build without threads (which asking for a thread does not change).
    Mode GetMode() const { return _mode; }
    void SetMode(Mode mode);

    /// Called by the engine at the start of every frame, outside the frame's phases: reads the
    /// next slice on the main thread, and hands a load whose content is read over to the world,
    /// but never before a frame has drawn the scene that asked for it (a loading screen shows
    /// at least once, however fast the content is read). Returns whether a load handed over.
    bool Update();

    /// While set, a load hands over exactly at the frames the gate says so (its content read
    /// to the end then, if it is not yet), and at no other: a replay's loads hand over at the
    /// frames they did when it was recorded.
    void SetHandOverGate(std::function<bool()> gate) { _gate = std::move(gate); }

private:
    void StartThread();
    void RunStep(std::size_t index);
    void HandOver();
    void JoinThread();

    World& _world;
    const SceneRegistry& _scenes;
    std::map<int, std::vector<PreloadStep>> _preloads;
    ThreadPriority _priority = ThreadPriority::Normal;
    Mode _mode;
    std::shared_ptr<AsyncOperation> _current;
    std::vector<PreloadStep> _steps;
    std::size_t _nextStep = 0;
    bool _sliced = false;
    bool _drawnSinceStart = false;
    std::exception_ptr _failure;
    std::atomic<bool> _readDone{false};
    std::thread _thread;
    std::function<bool()> _gate;
};

}  // namespace rr
