/*
 * Runs one scene load at a time: registered steps read the content, then the world loads the scene
 * and the AsyncOperation tells its listeners. LoadSceneAsync sets up the load and Update moves it
 * on. The steps run either on a thread started for the load or inside Update, and both ways end by
 * setting _readDone. HandOver closes the load on the main thread, whether the reading succeeded or
 * failed.
 */
#include "engine/app/SceneLoader.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"

// A web build without threads reads the content on the main thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define RR_LOADER_THREADS 0
#else
#define RR_LOADER_THREADS 1
#endif

namespace rr {
namespace {

// Reading counts for this much of the progress; building the scene for the rest.
constexpr float kReadShare = 0.9f;

// Pieces of content read per frame on the main thread, by priority.
std::size_t StepsPerFrame(ThreadPriority priority) {
    switch (priority) {
        case ThreadPriority::Low:
            return 1;
        case ThreadPriority::BelowNormal:
            return 2;
        case ThreadPriority::Normal:
            return 4;
        case ThreadPriority::High:
            return 8;
    }
    // For a value outside the enumerators; one step per frame still lets the load finish.
    return 1;
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return Log::Describe(failure);
    } catch (...) {
        return "unknown failure";
    }
}

void ReportUnobserved(const std::string& sender, const std::exception_ptr& error) {
    UnobservedTaskFailures::Report(sender, std::runtime_error(Describe(error)));
}

}  // namespace

// AsyncOperation

AsyncOperation::AsyncOperation(int buildIndex, std::size_t stepCount)
    : _buildIndex(buildIndex), _stepCount(stepCount) {
    // With no steps StepDone is never called, so the reading share is granted here.
    if (_stepCount == 0)
        _progress = kReadShare;
}

void AsyncOperation::AddCompletedListener(CompletedListener listener) {
    if (_done) {
        listener(*this);
        return;
    }
    _onCompleted.AddListener(std::move(listener));
}

std::exception_ptr AsyncOperation::Error() {
    _errorObserved = true;
    return _error;
}

void AsyncOperation::StepDone(std::size_t done) {
    // With 4 steps, finishing the second gives 0.9 * 2 / 4 = 0.45.
    _progress.store(kReadShare * static_cast<float>(done) / static_cast<float>(_stepCount),
                    std::memory_order_relaxed);
}

void AsyncOperation::Finish(std::exception_ptr error) {
    _error = std::move(error);
    if (!_error)
        _progress = 1.0f;
    // Set before the listeners run, so they find the error and IsDone already settled.
    _done = true;
    // A listener added now runs at once, the load having ended.
    Signal<AsyncOperation&> waiting = std::exchange(_onCompleted, {});
    waiting.Invoke(*this);
}

// SceneLoader

SceneLoader::SceneLoader(World& world, const SceneRegistry& scenes)
    : _world(world),
      _scenes(scenes),
      _mode(RR_LOADER_THREADS ? Mode::BackgroundThread : Mode::MainThreadSlices) {}

SceneLoader::~SceneLoader() {
    // Destroying a std::thread that is still joinable ends the program, so this waits for the
    // remaining steps.
    JoinThread();
}

void SceneLoader::RegisterPreload(int buildIndex, std::vector<PreloadStep> steps) {
    _preloads[buildIndex] = std::move(steps);
}

void SceneLoader::SetMode(Mode mode) {
    _mode = RR_LOADER_THREADS ? mode : Mode::MainThreadSlices;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(int buildIndex) {
    if (!_scenes.Has(buildIndex)) {
        Log::Error("There is no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    if (_current) {
        Log::Error("A scene is already loading; scene " + std::to_string(buildIndex) +
                   " was not started");
        return nullptr;
    }
    auto found = _preloads.find(buildIndex);
    // Copied, so the registered steps serve later loads and a new registration doesn't disturb
    // this one.
    _steps = found == _preloads.end() ? std::vector<PreloadStep>{} : found->second;
    _nextStep = 0;
    _failure = nullptr;
    _readDone = _steps.empty();
    _current = std::make_shared<AsyncOperation>(buildIndex, _steps.size());
    // Fixed for the whole load; a later SetMode affects the next one.
    _sliced = _mode == Mode::MainThreadSlices;
    // A load asked for during a frame is drawn by that frame; one asked for between frames (as
    // the boot scene is built) waits for the next.
    _drawnSinceStart = _world.InFrame();
    if (!_sliced && !_steps.empty())
        StartThread();
    return _current;
}

void SceneLoader::RunStep(std::size_t index) {
    // An exception leaving the thread's function would end the program, so it is kept in _failure
    // for HandOver; progress stays where it was.
    try {
        _steps[index]();
        _current->StepDone(index + 1);
    } catch (...) {
        _failure = std::current_exception();
    }
}

void SceneLoader::StartThread() {
#if RR_LOADER_THREADS
    _thread = std::thread([this] {
        for (std::size_t i = 0; i < _steps.size() && !_failure; ++i)
            RunStep(i);
        // Pairs with the acquire load in Update, which makes _failure and the content read visible
        // to the main thread.
        _readDone.store(true, std::memory_order_release);
    });
#endif
}

void SceneLoader::JoinThread() {
#if RR_LOADER_THREADS
    if (_thread.joinable())
        _thread.join();
#endif
}

bool SceneLoader::Update() {
    if (!_current)
        return false;
    if (_gate) {
        if (!_gate())
            return false;
        // After a threaded read the join leaves _readDone true, so the loop below only does work
        // for a sliced load.
        JoinThread();
        while (!_readDone) {
            RunStep(_nextStep++);
            if (_failure || _nextStep == _steps.size())
                _readDone = true;
        }
        HandOver();
        return true;
    }
    if (_sliced) {
        // Ten steps at Normal priority take three calls: 4, 4 and 2.
        for (std::size_t n = StepsPerFrame(_priority); n > 0 && !_readDone; --n) {
            RunStep(_nextStep++);
            if (_failure || _nextStep == _steps.size())
                _readDone = true;
        }
    }
    if (_readDone.load(std::memory_order_acquire) && _drawnSinceStart) {
        HandOver();
        return true;
    }
    _drawnSinceStart = true;  // this frame draws the scenes as they are
    return false;
}

void SceneLoader::HandOver() {
    // _readDone can be seen before the thread has exited; joining frees _thread for the next load.
    JoinThread();
    // Emptied first, so that a listener may start another load from within Finish.
    std::shared_ptr<AsyncOperation> op = std::exchange(_current, nullptr);
    _steps.clear();
    if (_failure) {
        const std::string name = _scenes.Name(op->BuildIndex());
        Log::Error("Scene " + name + " was not loaded: " + Describe(_failure));
        op->Finish(std::exchange(_failure, nullptr));
        // Checked after Finish, since listeners may have asked for the error there.
        if (!op->_errorObserved)
            ReportUnobserved("SceneLoader (" + name + ")", op->_error);
        return;
    }
    _world.LoadScene(op->BuildIndex());
    op->Finish(nullptr);
}

}  // namespace rr
