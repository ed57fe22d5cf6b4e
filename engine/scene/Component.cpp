#include "engine/scene/Component.h"

#include "engine/scene/World.h"

namespace rr {

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    return World::Current().routines().Start(this, LifeToken(), std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    World::Current().routines().Stop(id);
}

void Component::StopAllRoutines() {
    World::Current().routines().StopAll(this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> operation) {
    World::Current().timers().Schedule(this, LifeToken(), name, delay, std::move(operation));
}

void Component::InvokeRepeating(const std::string& name, float delay, float period,
                                std::function<void()> operation) {
    World::Current().timers().ScheduleRepeating(this, LifeToken(), name, delay, period,
                                                std::move(operation));
}

void Component::CancelInvoke(const std::string& name) {
    World::Current().timers().Cancel(this, name);
}

bool Component::IsInvoking(const std::string& name) const {
    return World::Current().timers().IsPending(this, name);
}

void Component::Destroy(GameObject& object) {
    World::Current().MarkDestroy(object);
}

void Component::Destroy(Component& component) {
    World::Current().MarkDestroy(component);
}

}  // namespace rr
