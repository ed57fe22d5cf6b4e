#include "engine/physics/Physics.h"

#include "engine/app/Engine.h"
#include "engine/physics/detail/Gjk.h"
#include "engine/physics/detail/Hooks.h"
#include "engine/scene/GameObject.h"

namespace rr {
namespace {

bool TakesPart(const Component& c) {
    return c.IsActiveAndEnabled() && !c.gameObject().IsDestroyPending();
}

/// Calls OnContactEnter(other) on the components of `self`'s object.
void RaiseContact(const Ref<Collider>& self, const Ref<Collider>& other) {
    if (!self)
        return;
    detail::ForEachActiveComponent(self->gameObject(), [&](Component& c) {
        if (Collider* o = other.Get())
            c.OnContactEnter(*o);
    });
}

}  // namespace

Physics::Physics() {
    layerNames_[Layers::kDefault] = "Default";
}

Physics::~Physics() = default;

void Physics::Add(Collider& collider) {
    collider.serial_ = nextSerial_++;
    colliders_.emplace_back(&collider);
}

void Physics::Add(Rigidbody& body) {
    bodies_.emplace_back(&body);
}

std::vector<Collider*> Physics::ActiveColliders() {
    std::erase_if(colliders_, [](const Ref<Collider>& c) { return !c; });
    std::vector<Collider*> active;
    for (const Ref<Collider>& ref : colliders_) {
        if (TakesPart(*ref))
            active.push_back(ref.Get());
    }
    return active;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                           QueryTriggers triggers) {
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !(maxDistance >= 0.0f))
        return std::nullopt;  // no direction (or not a number): the ray goes nowhere
    const Ray unit{ray.origin, ray.direction / length};
    std::optional<RaycastHit> nearest;
    for (Collider* c : Engine::Current().physics().ActiveColliders()) {
        if (!Layers::Contains(mask, c->gameObject().Layer()))
            continue;
        if (c->isTrigger && triggers == QueryTriggers::Ignore)
            continue;
        const std::optional<float> t = c->Raycast(unit, maxDistance);
        if (t && (!nearest || *t < nearest->distance))
            nearest = RaycastHit{unit.GetPoint(*t), *t, c};
    }
    return nearest;
}

bool Physics::Overlap(const Collider& a, const Collider& b) {
    return a.WorldBounds().Intersects(b.WorldBounds()) && detail::ShapesOverlap(a, b);
}

void Physics::Step(float dt) {
    MoveBodies(dt);
    DetectContacts();
}

void Physics::MoveBodies(float dt) {
    std::erase_if(bodies_, [](const Ref<Rigidbody>& b) { return !b; });
    for (const Ref<Rigidbody>& ref : bodies_) {
        Rigidbody& body = *ref;
        if (!body.isKinematic && TakesPart(body))
            body.transform().SetPosition(body.transform().Position() + body.velocity * dt);
    }
}

void Physics::DetectContacts() {
    const std::vector<Collider*> colliders = ActiveColliders();
    std::vector<Bounds> bounds;
    bounds.reserve(colliders.size());
    for (Collider* c : colliders)
        bounds.push_back(c->WorldBounds());

    std::set<Pair> touching;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    for (size_t i = 0; i < colliders.size(); ++i) {
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            Collider& a = *colliders[i];
            Collider& b = *colliders[j];
            if (!a.isTrigger && !b.isTrigger)
                continue;
            if (&a.gameObject() == &b.gameObject() || !bounds[i].Intersects(bounds[j]))
                continue;
            if (!detail::ShapesOverlap(a, b))
                continue;
            const Pair pair{a.serial_, b.serial_};
            touching.insert(pair);
            if (!touching_.count(pair))
                entered.emplace_back(&a, &b);
        }
    }
    // A pair that stops overlapping, or loses its trigger or one of its colliders, is forgotten:
    // it enters again when it overlaps again.
    touching_ = std::move(touching);

    for (const auto& [a, b] : entered) {
        // An earlier contact's hooks may have switched one of these off.
        if (!a || !b || !TakesPart(*a) || !TakesPart(*b))
            continue;
        RaiseContact(a, b);
        RaiseContact(b, a);
    }
}

}  // namespace rr
