#include "engine/app/Engine.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/app/ReplayRecorder.h"
#include "engine/app/SceneLoader.h"
#include "engine/audio/NullAudio.h"
#include "engine/camera/Screen.h"
#include "engine/haptics/NullHaptics.h"
#include "engine/input/Input.h"
#include "engine/input/Pointers.h"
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
    : _older(_newest),
      _application(std::make_unique<Application>()),
      _screen(std::make_unique<Screen>()),
      _random(std::make_unique<Random>()),
      _time(std::make_unique<Time>()),
      _routines(std::make_unique<RoutineRunner>()),
      _timers(std::make_unique<Timers>()),
      _tweens(std::make_unique<TweenRunner>()),
      _input(std::make_unique<Input>()),
      _physics(std::make_unique<Physics>()),
      _ropes(std::make_unique<RopeRunner>()),
      _pointers(std::make_unique<Pointers>()),
      _pointerRouter(std::make_unique<PointerRouter>()),
      _uiPointer(std::make_unique<UIPointer>()),
      _renderer(std::make_unique<NullRenderer>()),
      _audio(std::make_unique<NullAudio>()),
      _haptics(std::make_unique<NullHaptics>()),
      _textEntry(std::make_unique<TextEntry>()),
      _sdk(std::make_unique<PublisherSdk>()),
      _scenes(std::make_unique<SceneRegistry>()),
      _templates(std::make_unique<Templates>()),
      _world(std::make_unique<World>(*this)) {
    _newest = this;
    _sceneLoader = std::make_unique<SceneLoader>(*_world, *_scenes);
    _pointers->isOverUI = [](Vec2 point) { return UI::IsPointerOverUI(point); };
}

Engine::~Engine() {
    {
        // The components' OnDestroyed hooks run in this engine and may still reach its services.
        const Scope scope(*this);
        _world->UnloadAll();
        _world.reset();
        _routines->StopEverything();
    }
    // Out of the chain of live engines, wherever this one stands in it.
    if (_newest == this) {
        _newest = _older;
    } else {
        for (Engine* e = _newest; e; e = e->_older) {
            if (e->_older == this) {
                e->_older = _older;
                break;
            }
        }
    }
}

void Engine::Tick(float dt) {
    const Scope scope(*this);
    if (_recorder)
        _recorder->BeginFrame(dt, _input->Queued(), *_screen);
    // 0. A scene load whose content is read takes over between frames.
    if (_sceneLoader->Update() && _recorder)
        _recorder->MarkHandOver();
    _world->SetInFrame(true);
    _time->BeginFrame(dt);
    SyncClocks();

    // 1. Platform events become this frame's input; canvases follow the screen's size; the
    // sound device's clock moves on by the frame's real time.
    _input->BeginFrame();
    _audio->Update(_time->UnscaledDeltaTime());
    if (_screen->Size() != _canvasSize) {
        _canvasSize = _screen->Size();
        UI::ResizeCanvases(_canvasSize);
    }
    // 2. Pointer routing: this frame's pointers, each tested once against the UI, go to the UI
    // under the finger, else to the collider under it.
    _pointers->Update(*_input, _screen->Size());
    _uiPointer->Route(*_pointers);
    _pointerRouter->Route(*_pointers);
    // 3. Fixed steps.
    RunPhysicsSteps();
    // 4. First frames of components that have not had one.
    _world->StartNewComponents();
    // 5. Frame hooks.
    _world->CallFrame();
    // 6. Routines waiting for the next frame or for seconds; named timers; tweens.
    _routines->ResumeFrameWaits();
    _timers->Run(_time->GameTime());
    _tweens->Update(_time->DeltaTime(), _time->UnscaledDeltaTime());
    // 7. Render.
    _renderer->Render(*_world);
    // 8. Routines waiting for the end of the frame.
    _routines->ResumeEndOfFrame();
    // 9. Destruction of what was destroyed during the frame, then a requested scene load.
    _world->FinishFrame();
    _world->SetInFrame(false);
    if (_recorder)
        _recorder->EndFrame();
}

void Engine::RunPhysicsSteps() {
    while (_time->BeginPhysicsStep()) {
        SyncClocks();
        _world->CallPhysicsStep();
        _routines->ResumePhysicsStep();
        // The ropes step against the solid colliders where the hooks have left them.
        _ropes->Step(_time->DeltaTime(), *_physics);
        // Bodies move by their velocity, then trigger detection raises OnContactEnter.
        _physics->Step(_time->DeltaTime());
        _time->EndPhysicsStep();
    }
    SyncClocks();
}

void Engine::SyncClocks() {
    _routines->SetClock({_time->GameTime(), _time->FrameCount(), _time->PhysicsStepCount()});
    _timers->SetNow(_time->GameTime());
}

void Engine::SetRenderer(std::unique_ptr<Renderer> renderer) {
    if (!renderer)
        renderer = std::make_unique<NullRenderer>();
    // The game's models and font stay with the engine, whichever backend draws them.
    renderer->TakeContentFrom(*_renderer);
    _renderer = std::move(renderer);
}

void Engine::SetAudio(std::unique_ptr<Audio> audio) {
    _audio = audio ? std::move(audio) : std::make_unique<NullAudio>();
    ++_audioSerial;
}

void Engine::SetHaptics(std::unique_ptr<Haptics> haptics) {
    _haptics = haptics ? std::move(haptics) : std::make_unique<NullHaptics>();
}

void Engine::SetTextEntry(std::unique_ptr<TextEntry> textEntry) {
    _textEntry = textEntry ? std::move(textEntry) : std::make_unique<TextEntry>();
}

void Engine::Pause(bool paused) {
    const Scope scope(*this);
    if (_recorder)
        _recorder->AppEvent(paused ? Replay::AppEvent::Pause : Replay::AppEvent::Resume);
    _world->CallAppPause(paused);
}

void Engine::Quit() {
    const Scope scope(*this);
    if (_recorder)
        _recorder->AppEvent(Replay::AppEvent::Quit);
    _world->CallAppQuit();
}

void Engine::StartRecording(int startScene, std::uint64_t seed) {
    _random->Seed(seed);
    _recorder = std::make_unique<ReplayRecorder>(*this, startScene, seed);
}

}  // namespace rr
