#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/math/Math.h"

namespace rr {

class Application;
class Audio;
class Haptics;
class Input;
class Physics;
class PointerRouter;
class Pointers;
class PublisherSdk;
class Random;
class Renderer;
class ReplayRecorder;
class RopeRunner;
class RoutineRunner;
class SceneLoader;
class SceneRegistry;
class Screen;
class Templates;
class TextEntry;
class Time;
class Timers;
class TweenRunner;
class UIPointer;
class World;

/// The engine instance, the one context of the game: it owns the world and every engine
/// service, and runs the frame. The platform calls Tick once per frame (the desktop loop, the
/// browser's animation frame, or a test with a fixed step).
///
/// Code reaches every service through it: `Engine::Current().input()`, `.time()`, `.world()`.
/// The short static calls (`Physics::Raycast`, `Tweens::Move`, `Layers::GetMask`) go through
/// it too. Two engines may live side by side; neither sees the other's services.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine running game code now: the one whose frame, build or hook is under way, else
    /// the newest engine alive. Throws when there is none.
    static Engine& Current() {
        Engine* engine = _entered ? _entered : _newest;
        if (!engine)
            throw std::logic_error("No engine is running");
        return *engine;
    }

    /// Makes an engine the current one while it lives: the engine's frame, its scene builds and
    /// the hooks it calls from outside a frame run inside one.
    class Scope {
    public:
        explicit Scope(Engine& engine) : _saved(std::exchange(_entered, &engine)) {}
        ~Scope() { _entered = _saved; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Engine* _saved;
    };

    /// Runs one frame of `dt` real seconds, in the frame order of Engine.cpp.
    void Tick(float dt);
    /// The application went to the background (true) or came back (false).
    void Pause(bool paused);
    /// The application is quitting.
    void Quit();

    /// The loaded scenes, their objects and components.
    World& world() { return *_world; }
    /// The scenes that can be loaded, by build index.
    SceneRegistry& scenes() { return *_scenes; }
    /// The stored object layouts, by name.
    Templates& templates() { return *_templates; }
    /// Game time, frame time and the physics clock.
    Time& time() { return *_time; }
    /// Routines started by components, resumed at the waits of the frame.
    RoutineRunner& routines() { return *_routines; }
    /// Named timers of components (Invoke, InvokeRepeating).
    Timers& timers() { return *_timers; }
    /// Every playing tween.
    TweenRunner& tweens() { return *_tweens; }
    /// This frame's touches, mouse and keys; the platform queues its events here.
    Input& input() { return *_input; }
    /// Colliders, bodies, layers and ray queries.
    Physics& physics() { return *_physics; }
    /// The simulated ropes, stepped once per physics step.
    RopeRunner& ropes() { return *_ropes; }
    /// This frame's pointers, each tested once against the UI: what the UI, the routing to
    /// colliders and the game's input read.
    Pointers& pointers() { return *_pointers; }
    /// Presses and releases on colliders; those that begin over the UI go to the UI instead.
    PointerRouter& pointerRouter() { return *_pointerRouter; }
    /// The drawing surface's size in pixels; the platform sets it.
    Screen& screen() { return *_screen; }
    /// The version, frame rate settings and data folder; the platform sets them at start-up.
    Application& application() { return *_application; }
    /// The game's random numbers.
    Random& random() { return *_random; }
    /// The drawing backend (a NullRenderer unless the platform sets one).
    Renderer& renderer() { return *_renderer; }
    void SetRenderer(std::unique_ptr<Renderer> renderer);
    /// The sound device (a NullAudio unless the platform sets one). The platform may set it
    /// at any time (the page opens it late): the old device goes with its voices, and sources
    /// play on the new one from their next Play.
    Audio& audio() { return *_audio; }
    void SetAudio(std::unique_ptr<Audio> audio);
    /// Changes with every SetAudio: a voice belongs to the device of the serial it was made at.
    unsigned audioSerial() const { return _audioSerial; }
    /// The phone's haptics (a NullHaptics unless the platform sets one).
    Haptics& haptics() { return *_haptics; }
    void SetHaptics(std::unique_ptr<Haptics> haptics);
    /// Typing into text fields (a TextEntry that types nothing unless the platform sets one).
    TextEntry& textEntry() { return *_textEntry; }
    void SetTextEntry(std::unique_ptr<TextEntry> textEntry);
    /// The publisher's analytics SDK.
    PublisherSdk& sdk() { return *_sdk; }
    /// Asynchronous scene loading by build index.
    SceneLoader& sceneLoader() { return *_sceneLoader; }

    /// Starts writing down everything that enters the engine from outside, for a replay of the
    /// session: call before the platform loads `startScene`. Seeds the game's random generator
    /// with `seed` (recorded).
    void StartRecording(int startScene, std::uint64_t seed);
    /// The recording under way; nullptr when none.
    ReplayRecorder* recorder() { return _recorder.get(); }

private:
    void RunPhysicsSteps();
    void SyncClocks();

    static inline Engine* _newest = nullptr;
    static inline Engine* _entered = nullptr;
    /// The engine made before this one, still alive (the chain of live engines).
    Engine* _older = nullptr;

    // Services first, the world last: the world is torn down first, and the OnDestroyed hooks
    // of its components may still reach the services.
    std::unique_ptr<Application> _application;
    std::unique_ptr<Screen> _screen;
    std::unique_ptr<Random> _random;
    std::unique_ptr<Time> _time;
    std::unique_ptr<RoutineRunner> _routines;
    std::unique_ptr<Timers> _timers;
    std::unique_ptr<TweenRunner> _tweens;
    std::unique_ptr<Input> _input;
    std::unique_ptr<Physics> _physics;
    std::unique_ptr<RopeRunner> _ropes;
    std::unique_ptr<Pointers> _pointers;
    std::unique_ptr<PointerRouter> _pointerRouter;
    std::unique_ptr<UIPointer> _uiPointer;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<Audio> _audio;
    unsigned _audioSerial = 0;
    std::unique_ptr<Haptics> _haptics;
    std::unique_ptr<TextEntry> _textEntry;
    std::unique_ptr<PublisherSdk> _sdk;
    std::unique_ptr<SceneRegistry> _scenes;
    std::unique_ptr<Templates> _templates;
    std::unique_ptr<SceneLoader> _sceneLoader;
    std::unique_ptr<World> _world;
    std::unique_ptr<ReplayRecorder> _recorder;
    /// The screen size the canvases were last fitted to.
    Vec2 _canvasSize{0.0f};
};

}  // namespace rr
