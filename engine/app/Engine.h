#pragma once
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
class PublisherSdk;
class Random;
class Renderer;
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
        Engine* engine = entered_ ? entered_ : newest_;
        if (!engine)
            throw std::logic_error("No engine is running");
        return *engine;
    }

    /// Makes an engine the current one while it lives: the engine's frame, its scene builds and
    /// the hooks it calls from outside a frame run inside one.
    class Scope {
    public:
        explicit Scope(Engine& engine) : saved_(std::exchange(entered_, &engine)) {}
        ~Scope() { entered_ = saved_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Engine* saved_;
    };

    /// Runs one frame of `dt` real seconds, in the frame order of Engine.cpp.
    void Tick(float dt);
    /// The application went to the background (true) or came back (false).
    void Pause(bool paused);
    /// The application is quitting.
    void Quit();

    /// The loaded scenes, their objects and components.
    World& world() { return *world_; }
    /// The scenes that can be loaded, by build index.
    SceneRegistry& scenes() { return *scenes_; }
    /// The stored object layouts, by name.
    Templates& templates() { return *templates_; }
    /// Game time, frame time and the physics clock.
    Time& time() { return *time_; }
    /// Routines started by components, resumed at the waits of the frame.
    RoutineRunner& routines() { return *routines_; }
    /// Named timers of components (Invoke, InvokeRepeating).
    Timers& timers() { return *timers_; }
    /// Every playing tween.
    TweenRunner& tweens() { return *tweens_; }
    /// This frame's touches, mouse and keys; the platform queues its events here.
    Input& input() { return *input_; }
    /// Colliders, bodies, layers and ray queries.
    Physics& physics() { return *physics_; }
    /// The simulated ropes, stepped once per physics step.
    RopeRunner& ropes() { return *ropes_; }
    /// Presses and releases on colliders; those over the UI go to the UI instead.
    PointerRouter& pointer() { return *pointer_; }
    /// The drawing surface's size in pixels; the platform sets it.
    Screen& screen() { return *screen_; }
    /// The version, frame rate settings and data folder; the platform sets them at start-up.
    Application& application() { return *application_; }
    /// The game's random numbers.
    Random& random() { return *random_; }
    /// The drawing backend (a NullRenderer unless the platform sets one).
    Renderer& renderer() { return *renderer_; }
    void SetRenderer(std::unique_ptr<Renderer> renderer);
    /// The sound device (a NullAudio unless the platform sets one). The platform sets it
    /// before the first scene loads: sources keep the device they first played on.
    Audio& audio() { return *audio_; }
    void SetAudio(std::unique_ptr<Audio> audio);
    /// The phone's haptics (a NullHaptics unless the platform sets one).
    Haptics& haptics() { return *haptics_; }
    void SetHaptics(std::unique_ptr<Haptics> haptics);
    /// Typing into text fields (a TextEntry that types nothing unless the platform sets one).
    TextEntry& textEntry() { return *textEntry_; }
    void SetTextEntry(std::unique_ptr<TextEntry> textEntry);
    /// The publisher's analytics SDK.
    PublisherSdk& sdk() { return *sdk_; }
    /// Asynchronous scene loading by build index.
    SceneLoader& sceneLoader() { return *sceneLoader_; }

private:
    void RunPhysicsSteps();
    void SyncClocks();

    static inline Engine* newest_ = nullptr;
    static inline Engine* entered_ = nullptr;
    /// The engine made before this one, still alive (the chain of live engines).
    Engine* older_ = nullptr;

    // Services first, the world last: the world is torn down first, and the OnDestroyed hooks
    // of its components may still reach the services.
    std::unique_ptr<Application> application_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<TweenRunner> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<RopeRunner> ropes_;
    std::unique_ptr<PointerRouter> pointer_;
    std::unique_ptr<UIPointer> uiPointer_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<TextEntry> textEntry_;
    std::unique_ptr<PublisherSdk> sdk_;
    std::unique_ptr<SceneRegistry> scenes_;
    std::unique_ptr<Templates> templates_;
    std::unique_ptr<SceneLoader> sceneLoader_;
    std::unique_ptr<World> world_;
    /// The screen size the canvases were last fitted to.
    Vec2 canvasSize_{0.0f};
};

}  // namespace rr
