#include "engine/app/Engine.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/app/SceneLoader.h"
#include "engine/audio/NullAudio.h"
#include "engine/camera/Screen.h"
#include "engine/haptics/NullHaptics.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PointerRouter.h"
#include "engine/random/Random.h"
#include "engine/render/NullRenderer.h"
#include "engine/rope/RopeRunner.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/time/Time.h"
#include "engine/timer/Timers.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIPointer.h"

namespace rr {

Engine::Engine()
    : older_(newest_),
      application_(std::make_unique<Application>()),
      screen_(std::make_unique<Screen>()),
      random_(std::make_unique<Random>()),
      time_(std::make_unique<Time>()),
      routines_(std::make_unique<RoutineRunner>()),
      timers_(std::make_unique<Timers>()),
      tweens_(std::make_unique<TweenRunner>()),
      input_(std::make_unique<Input>()),
      physics_(std::make_unique<Physics>()),
      ropes_(std::make_unique<RopeRunner>()),
      pointer_(std::make_unique<PointerRouter>()),
      uiPointer_(std::make_unique<UIPointer>()),
      renderer_(std::make_unique<NullRenderer>()),
      audio_(std::make_unique<NullAudio>()),
      haptics_(std::make_unique<NullHaptics>()),
      textEntry_(std::make_unique<TextEntry>()),
      sdk_(std::make_unique<PublisherSdk>()),
      scenes_(std::make_unique<SceneRegistry>()),
      templates_(std::make_unique<Templates>()),
      world_(std::make_unique<World>(*this)) {
    newest_ = this;
    sceneLoader_ = std::make_unique<SceneLoader>(*world_, *scenes_);
    pointer_->isOverUI = [](Vec2 point) { return UI::IsPointerOverUI(point); };
}

Engine::~Engine() {
    {
        // The components' OnDestroyed hooks run in this engine and may still reach its services.
        const Scope scope(*this);
        world_->UnloadAll();
        world_.reset();
        routines_->StopEverything();
    }
    // Out of the chain of live engines, wherever this one stands in it.
    if (newest_ == this) {
        newest_ = older_;
    } else {
        for (Engine* e = newest_; e; e = e->older_) {
            if (e->older_ == this) {
                e->older_ = older_;
                break;
            }
        }
    }
}

void Engine::Tick(float dt) {
    const Scope scope(*this);
    // 0. A scene load whose content is read takes over between frames.
    sceneLoader_->Update();
    world_->SetInFrame(true);
    time_->BeginFrame(dt);
    SyncClocks();

    // 1. Platform events become this frame's input; canvases follow the screen's size; the
    // sound device's clock moves on by the frame's real time.
    input_->BeginFrame();
    audio_->Update(time_->UnscaledDeltaTime());
    if (screen_->Size() != canvasSize_) {
        canvasSize_ = screen_->Size();
        UI::ResizeCanvases(canvasSize_);
    }
    // 2. Pointer routing: to the UI under the finger, else to the collider under it.
    uiPointer_->Route(*input_);
    pointer_->Route(*input_);
    // 3. Fixed steps.
    RunPhysicsSteps();
    // 4. First frames of components that have not had one.
    world_->StartNewComponents();
    // 5. Frame hooks.
    world_->CallFrame();
    // 6. Routines waiting for the next frame or for seconds; named timers; tweens.
    routines_->ResumeFrameWaits();
    timers_->Run(time_->GameTime());
    tweens_->Update(time_->DeltaTime(), time_->UnscaledDeltaTime());
    // 7. Render.
    renderer_->Render(*world_);
    // 8. Routines waiting for the end of the frame.
    routines_->ResumeEndOfFrame();
    // 9. Destruction of what was destroyed during the frame, then a requested scene load.
    world_->FinishFrame();
    world_->SetInFrame(false);
}

void Engine::RunPhysicsSteps() {
    while (time_->BeginPhysicsStep()) {
        SyncClocks();
        world_->CallPhysicsStep();
        routines_->ResumePhysicsStep();
        // The ropes step against the solid colliders where the hooks have left them.
        ropes_->Step(time_->DeltaTime(), *physics_);
        // Bodies move by their velocity, then trigger detection raises OnContactEnter.
        physics_->Step(time_->DeltaTime());
        time_->EndPhysicsStep();
    }
    SyncClocks();
}

void Engine::SyncClocks() {
    routines_->SetClock({time_->GameTime(), time_->FrameCount(), time_->PhysicsStepCount()});
    timers_->SetNow(time_->GameTime());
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

void Engine::SetTextEntry(std::unique_ptr<TextEntry> textEntry) {
    textEntry_ = textEntry ? std::move(textEntry) : std::make_unique<TextEntry>();
}

void Engine::Pause(bool paused) {
    const Scope scope(*this);
    world_->CallAppPause(paused);
}

void Engine::Quit() {
    const Scope scope(*this);
    world_->CallAppQuit();
}

}  // namespace rr
