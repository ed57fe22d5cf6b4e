#include "engine/app/Engine.h"

#include <stdexcept>
#include <utility>

#include "engine/audio/NullAudio.h"
#include "engine/camera/Screen.h"
#include "engine/haptics/NullHaptics.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/UI.h"

namespace rr {
namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine()
    : renderer_(std::make_unique<NullRenderer>()),
      audio_(std::make_unique<NullAudio>()),
      haptics_(std::make_unique<NullHaptics>()),
      sceneLoader_(world_),
      previous_(currentEngine) {
    currentEngine = this;
    pointer_.isOverUI = [](Vec2 point) { return UI::IsPointerOverUI(point); };
}

Engine::~Engine() {
    if (currentEngine == this)
        currentEngine = previous_;
}

Engine& Engine::Current() {
    if (!currentEngine)
        throw std::logic_error("No engine is running");
    return *currentEngine;
}

void Engine::Tick(float dt) {
    // 0. A scene load whose content is read takes over between frames.
    sceneLoader_.Update();
    world_.SetInFrame(true);
    time().BeginFrame(dt);
    SyncClocks();

    // 1. Platform events become this frame's input; canvases follow the screen's size; the
    // sound device's clock moves on by the frame's real time.
    input_.BeginFrame();
    audio_->Update(time().UnscaledDeltaTime());
    if (Screen::Size() != screenSize_) {
        screenSize_ = Screen::Size();
        UI::ResizeCanvases(screenSize_);
    }
    // 2. Pointer routing: to the UI under the finger, else to the collider under it.
    uiPointer_.Route(input_);
    pointer_.Route(input_);
    // 3. Fixed steps.
    RunPhysicsSteps();
    // 4. First frames of components that have not had one.
    world_.StartNewComponents();
    // 5. Frame hooks.
    world_.CallFrame();
    // 6. Routines waiting for the next frame or for seconds; named timers; tweens.
    world_.routines().ResumeFrameWaits();
    world_.timers().Run(time().GameTime());
    tweens_.Update(time().DeltaTime(), time().UnscaledDeltaTime());
    // 7. Render.
    renderer_->Render(world_);
    // 8. Routines waiting for the end of the frame.
    world_.routines().ResumeEndOfFrame();
    // 9. Destruction of what was destroyed during the frame, then a requested scene load.
    world_.FinishFrame();
    world_.SetInFrame(false);
}

void Engine::RunPhysicsSteps() {
    while (time().BeginPhysicsStep()) {
        SyncClocks();
        world_.CallPhysicsStep();
        world_.routines().ResumePhysicsStep();
        // The ropes step against the solid colliders where the hooks have left them.
        ropes_.Step(time().DeltaTime(), physics_);
        // Bodies move by their velocity, then trigger detection raises OnContactEnter.
        physics_.Step(time().DeltaTime());
        time().EndPhysicsStep();
    }
    SyncClocks();
}

void Engine::SyncClocks() {
    const Time& t = time();
    world_.routines().SetClock({t.GameTime(), t.FrameCount(), t.PhysicsStepCount()});
    world_.timers().SetNow(t.GameTime());
}

void Engine::SetRenderer(std::unique_ptr<Renderer> renderer) {
    if (!renderer)
        renderer = std::make_unique<NullRenderer>();
    // The game's models and font stay with the engine, whichever backend draws them.
    renderer->TakeContentFrom(*renderer_);
    renderer_ = std::move(renderer);
}

void Engine::SetAudio(std::unique_ptr<Audio> audio) {
    audio_ = audio ? std::move(audio) : std::make_unique<NullAudio>();
}

void Engine::SetHaptics(std::unique_ptr<Haptics> haptics) {
    haptics_ = haptics ? std::move(haptics) : std::make_unique<NullHaptics>();
}

void Engine::Pause(bool paused) {
    world_.CallAppPause(paused);
}

void Engine::Quit() {
    world_.CallAppQuit();
}

}  // namespace rr
