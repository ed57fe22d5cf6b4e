#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace rr {

class Collider;
class Engine;
class GameObject;
class Transform;
class World;

/// A behaviour on a scene object. The engine calls its hooks at fixed points of the frame.
class Component : public Object {
public:
    ~Component() override = default;

    // Lifecycle hooks, in the order the engine calls them.

    /// The component comes to life (its object is active and its authored fields are set).
    virtual void OnCreate() {}
    /// Once, before its first frame; every OnCreate of the scene has run by then.
    virtual void OnFirstFrame() {}
    /// Every fixed physics step (0.02 s of game time).
    virtual void OnPhysicsStep() {}
    /// Every frame.
    virtual void OnFrame() {}
    /// The pointer went down on, or was released from, this object's collider.
    virtual void OnPointerPress() {}
    virtual void OnPointerRelease() {}
    /// The system took the pointer away (a call, a notification shade): it was not let go.
    /// Ends the press as a release does unless the object undoes what the press began.
    virtual void OnPointerCancel() { OnPointerRelease(); }
    /// Another collider entered this object's trigger volume.
    virtual void OnContactEnter(Collider& other) {}
    /// The component is being destroyed (at the end of the frame that destroyed it).
    virtual void OnDestroyed() {}
    virtual void OnAppQuit() {}
    virtual void OnAppPause(bool paused) {}

    /// Whether a touch on the UI stops at this component's object: the UI's hit test asks every
    /// component, which is cheaper than asking the object for each kind of component that does.
    virtual bool BlocksPointer() const { return false; }

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    /// Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent() const;

    /// Starts a routine that ends with this component (or when its object is deactivated).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Calls one of this component's operations by name after `delay` game seconds.
    void Invoke(const std::string& name, float delay, std::function<void()> operation);
    /// Calls it after `delay` and then every `period` game seconds until cancelled.
    void InvokeRepeating(const std::string& name, float delay, float period,
                         std::function<void()> operation);
    /// Cancels every pending run of that name.
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    /// Destroys an object (with its children) or a component at the end of the frame.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);

private:
    friend class GameObject;
    friend class World;
    /// The engine of this component's scene: its routines and timers live there.
    Engine& OwnEngine() const;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _destroyPending = false;
    // Whether its class has an OnFrame or an OnPhysicsStep of its own (GameObject::AddComponent
    // finds out): the frame's walks pass over the many components that have neither.
    bool _framed = true;
    bool _stepped = true;
    // Its place in the order components were added to the world.
    std::uint64_t _addedSerial = 0;
};

}  // namespace rr

#include "engine/scene/GameObject.h"

namespace rr {

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace rr
