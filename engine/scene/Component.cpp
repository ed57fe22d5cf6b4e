/*
 * Passes a component's requests on to the engine and world its object belongs to. The engine is
 * found through the object and its world, so routine and timer calls need a component that is
 * already attached and cannot be made from a constructor. Routines and timers are registered with
 * `this` as owner, which is how later stop and cancel calls find them.
 */
#include "engine/scene/Component.h"

#include "engine/app/Engine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/World.h"
#include "engine/timer/Timers.h"

namespace rr {

Engine& Component::OwnEngine() const {
    return _gameObject->OwnWorld().engine();
}

Transform& Component::transform() const {
    return _gameObject->transform();
}

bool Component::IsActiveAndEnabled() const {
    // The null check lets this answer false for a component not yet attached to an object.
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    // The routine runs at once up to its first wait, in the engine of this component.
    Engine& engine = OwnEngine();
    const Engine::Scope scope(engine);
    // The runner checks the life token before each resume and ends the routine without running it
    // once the token has expired.
    return engine.routines().Start(this, LifeToken(), std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    OwnEngine().routines().Stop(id);
}

void Component::StopAllRoutines() {
    OwnEngine().routines().StopAll(this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> operation) {
    OwnEngine().timers().Schedule(this, LifeToken(), name, delay, std::move(operation));
}

void Component::InvokeRepeating(const std::string& name, float delay, float period,
                                std::function<void()> operation) {
    OwnEngine().timers().ScheduleRepeating(this, LifeToken(), name, delay, period,
                                           std::move(operation));
}

void Component::CancelInvoke(const std::string& name) {
    OwnEngine().timers().Cancel(this, name);
}

bool Component::IsInvoking(const std::string& name) const {
    return OwnEngine().timers().IsPending(this, name);
}

void Component::Destroy(GameObject& object) {
    object.OwnWorld().MarkDestroy(object);
}

void Component::Destroy(Component& component) {
    component.gameObject().OwnWorld().MarkDestroy(component);
}

}  // namespace rr
