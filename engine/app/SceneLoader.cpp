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
    : buildIndex_(buildIndex), stepCount_(stepCount) {
    if (stepCount_ == 0)
        progress_ = kReadShare;
}

void AsyncOperation::AddCompletedListener(std::function<void(AsyncOperation&)> listener) {
    if (done_) {
        listener(*this);
        return;
    }
    listeners_.push_back(std::move(listener));
}

std::exception_ptr AsyncOperation::Error() {
    errorObserved_ = true;
    return error_;
}

void AsyncOperation::StepDone(std::size_t done) {
    progress_.store(kReadShare * static_cast<float>(done) / static_cast<float>(stepCount_),
                    std::memory_order_relaxed);
}

void AsyncOperation::Finish(std::exception_ptr error) {
    error_ = std::move(error);
    if (!error_)
        progress_ = 1.0f;
    done_ = true;
    auto listeners = std::exchange(listeners_, {});
    for (auto& listener : listeners)
        listener(*this);
}

// SceneLoader

SceneLoader::SceneLoader(World& world, const SceneRegistry& scenes)
    : world_(world),
      scenes_(scenes),
      mode_(RR_LOADER_THREADS ? Mode::BackgroundThread : Mode::MainThreadSlices) {}

SceneLoader::~SceneLoader() {
    JoinThread();
}

void SceneLoader::RegisterPreload(int buildIndex, std::vector<PreloadStep> steps) {
    preloads_[buildIndex] = std::move(steps);
}

void SceneLoader::SetMode(Mode mode) {
    mode_ = RR_LOADER_THREADS ? mode : Mode::MainThreadSlices;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(int buildIndex) {
    if (!scenes_.Has(buildIndex)) {
        Log::Error("There is no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    if (current_) {
        Log::Error("A scene is already loading; scene " + std::to_string(buildIndex) +
                   " was not started");
        return nullptr;
    }
    auto found = preloads_.find(buildIndex);
    steps_ = found == preloads_.end() ? std::vector<PreloadStep>{} : found->second;
    nextStep_ = 0;
    failure_ = nullptr;
    readDone_ = steps_.empty();
    current_ = std::make_shared<AsyncOperation>(buildIndex, steps_.size());
    sliced_ = mode_ == Mode::MainThreadSlices;
    // A load asked for during a frame is drawn by that frame; one asked for between frames (as
    // the boot scene is built) waits for the next.
    drawnSinceStart_ = world_.InFrame();
    if (!sliced_ && !steps_.empty())
        StartThread();
    return current_;
}

void SceneLoader::RunStep(std::size_t index) {
    try {
        steps_[index]();
        current_->StepDone(index + 1);
    } catch (...) {
        failure_ = std::current_exception();
    }
}

void SceneLoader::StartThread() {
#if RR_LOADER_THREADS
    thread_ = std::thread([this] {
        for (std::size_t i = 0; i < steps_.size() && !failure_; ++i)
            RunStep(i);
        readDone_.store(true, std::memory_order_release);
    });
#endif
}

void SceneLoader::JoinThread() {
#if RR_LOADER_THREADS
    if (thread_.joinable())
        thread_.join();
#endif
}

void SceneLoader::Update() {
    if (!current_)
        return;
    if (sliced_) {
        for (std::size_t n = StepsPerFrame(priority_); n > 0 && !readDone_; --n) {
            RunStep(nextStep_++);
            if (failure_ || nextStep_ == steps_.size())
                readDone_ = true;
        }
    }
    if (readDone_.load(std::memory_order_acquire) && drawnSinceStart_)
        HandOver();
    drawnSinceStart_ = true;  // this frame draws the scenes as they are
}

void SceneLoader::HandOver() {
    JoinThread();
    std::shared_ptr<AsyncOperation> op = std::exchange(current_, nullptr);
    steps_.clear();
    if (failure_) {
        const std::string name = scenes_.Name(op->BuildIndex());
        Log::Error("Scene " + name + " was not loaded: " + Describe(failure_));
        op->Finish(std::exchange(failure_, nullptr));
        if (!op->errorObserved_)
            ReportUnobserved("SceneLoader (" + name + ")", op->error_);
        return;
    }
    world_.LoadScene(op->BuildIndex());
    op->Finish(nullptr);
}

}  // namespace rr
