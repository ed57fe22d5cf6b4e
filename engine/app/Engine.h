#pragma once
#include <memory>

#include "engine/app/SceneLoader.h"
#include "engine/audio/Audio.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PointerRouter.h"
#include "engine/render/Renderer.h"
#include "engine/rope/RopeRunner.h"
#include "engine/scene/World.h"
#include "engine/sdk/PublisherSdk.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UIPointer.h"

namespace rr {

/// The engine instance: it owns the world and every engine system, and runs the frame.
/// The platform calls Tick once per frame (the desktop loop, the browser's animation frame,
/// or a test with a fixed step).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine.
    static Engine& Current();

    /// Runs one frame of `dt` real seconds, in the frame order below (Engine.cpp).
    void Tick(float dt);

    /// The application went to the background (true) or came back (false).
    void Pause(bool paused);
    /// The application is quitting.
    void Quit();

    World& world() { return world_; }
    Time& time() { return world_.time(); }
    TweenRunner& tweens() { return tweens_; }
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
    /// This frame's touches, mouse and keys; the platform queues its events here.
    Input& input() { return input_; }
    /// Colliders, bodies, layers and ray queries.
    Physics& physics() { return physics_; }
    /// The simulated ropes, stepped once per physics step.
    RopeRunner& ropes() { return ropes_; }
    /// Presses and releases on colliders; those over the UI go to the UI instead.
    PointerRouter& pointer() { return pointer_; }
    /// Asynchronous scene loading by build index.
    SceneLoader& sceneLoader() { return sceneLoader_; }
    /// The publisher's analytics SDK.
    PublisherSdk& sdk() { return sdk_; }

private:
    void RunPhysicsSteps();
    void SyncClocks();

    // Systems first, the world last: the world is torn down first, and the OnDestroyed hooks
    // of its components may still reach the systems.
    TweenRunner tweens_;
    Input input_;
    Physics physics_;
    RopeRunner ropes_;
    PointerRouter pointer_;
    UIPointer uiPointer_;
    Vec2 screenSize_{0.0f};
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Haptics> haptics_;
    PublisherSdk sdk_;
    SceneLoader sceneLoader_;
    World world_;
    Engine* previous_ = nullptr;
};

}  // namespace rr
