#include "engine/physics/Physics.h"

#include <algorithm>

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
    _layerNames[Layers::kDefault] = "Default";
    _layerCollisions.fill(Layers::kEverything);
}

Physics::~Physics() = default;

void Physics::Add(Collider& collider) {
    collider._serial = _nextSerial++;
    _colliders.emplace_back(&collider);
}

void Physics::Add(Rigidbody& body) {
    _bodies.emplace_back(&body);
}

std::vector<Collider*> Physics::ActiveColliders() {
    std::vector<Collider*> active;
    ActiveColliders(active);
    return active;
}

void Physics::ActiveColliders(std::vector<Collider*>& active) {
    std::erase_if(_colliders, [](const Ref<Collider>& c) { return !c; });
    active.clear();
    for (const Ref<Collider>& ref : _colliders) {
        if (TakesPart(*ref))
            active.push_back(ref.Get());
    }
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                           QueryTriggers triggers) {
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !(maxDistance >= 0.0f))
        return std::nullopt;  // no direction (or not a number): the ray goes nowhere
    const Ray unit{ray.origin, ray.direction / length};
    std::optional<RaycastHit> nearest;
    Physics& physics = Engine::Current().physics();
    physics.ActiveColliders(physics._queried);
    for (Collider* c : physics._queried) {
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
    std::erase_if(_bodies, [](const Ref<Rigidbody>& b) { return !b; });
    for (const Ref<Rigidbody>& ref : _bodies) {
        Rigidbody& body = *ref;
        if (!body.isKinematic && TakesPart(body))
            body.transform().SetPosition(body.transform().Position() + body.velocity * dt);
    }
}

const Bounds& Physics::Shape::WorldBounds() {
    if (!hasBounds) {
        bounds = collider->WorldBounds();
        hasBounds = true;
    }
    return bounds;
}

const std::optional<SimpleShape>& Physics::Shape::Simple() {
    if (!hasSimple) {
        simple = collider->Simple();
        hasSimple = true;
    }
    return simple;
}

void Physics::DetectContacts() {
    // The colliders by layer, oldest first in each, so that only the layers that meet are
    // paired: a crowd of triggers on a layer that ignores itself costs nothing among itself.
    ActiveColliders(_active);
    for (std::vector<Shape>& layer : _layers)
        layer.clear();
    for (Collider* c : _active) {
        // An object on no layer that exists meets what the default layer meets.
        const int layer = c->gameObject().Layer();
        const int bucket = layer >= 0 && layer < Layers::kCount ? layer : Layers::kDefault;
        _layers[static_cast<size_t>(bucket)].push_back(
            {c, c->_serial, &c->gameObject(), c->isTrigger, false, {}, false, {}});
    }
    // A scene uses a few of the layers: only those are paired.
    std::array<int, Layers::kCount> used;
    int usedCount = 0;
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        if (!_layers[static_cast<size_t>(layer)].empty())
            used[static_cast<size_t>(usedCount++)] = layer;
    }

    _touchingNow.clear();
    _entered.clear();
    const auto test = [&](Shape& x, Shape& y) {
        if ((!x.isTrigger && !y.isTrigger) || x.object == y.object ||
            !x.WorldBounds().Intersects(y.WorldBounds()))
            return;
        const bool older = x.serial < y.serial;
        Shape& first = older ? x : y;
        Shape& second = older ? y : x;
        Collider& a = *first.collider;
        Collider& b = *second.collider;
        if (!detail::ShapesOverlap(a, first.Simple(), b, second.Simple()))
            return;
        const Pair pair{a._serial, b._serial};
        _touchingNow.push_back(pair);
        if (!std::binary_search(_touching.begin(), _touching.end(), pair))
            _entered.emplace_back(&a, &b);
    };
    for (int ia = 0; ia < usedCount; ++ia) {
        const int la = used[static_cast<size_t>(ia)];
        std::vector<Shape>& first = _layers[static_cast<size_t>(la)];
        for (int ib = ia; ib < usedCount; ++ib) {
            const int lb = used[static_cast<size_t>(ib)];
            if (!Layers::Contains(_layerCollisions[static_cast<size_t>(la)], lb))
                continue;
            std::vector<Shape>& second = _layers[static_cast<size_t>(lb)];
            for (std::size_t i = 0; i < first.size(); ++i) {
                for (std::size_t j = la == lb ? i + 1 : 0; j < second.size(); ++j)
                    test(first[i], second[j]);
            }
        }
    }
    // A pair that stops overlapping, or loses its trigger or one of its colliders, is forgotten:
    // it enters again when it overlaps again.
    std::sort(_touchingNow.begin(), _touchingNow.end());
    std::swap(_touching, _touchingNow);

    // Oldest pairs first, whatever their layers.
    std::sort(_entered.begin(), _entered.end(), [](const auto& x, const auto& y) {
        return std::pair(x.first->_serial, x.second->_serial) <
               std::pair(y.first->_serial, y.second->_serial);
    });
    // Handles, as the hooks may destroy what they touch; a step where nothing entered makes none.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> refs(_entered.begin(), _entered.end());
    for (const auto& [a, b] : refs) {
        // An earlier contact's hooks may have switched one of these off.
        if (!a || !b || !TakesPart(*a) || !TakesPart(*b))
            continue;
        RaiseContact(a, b);
        RaiseContact(b, a);
    }
}

}  // namespace rr
