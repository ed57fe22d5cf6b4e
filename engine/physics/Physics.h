#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Ray.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"

namespace rr {

/// What a ray hit first.
struct RaycastHit {
    /// Where the ray entered the collider, in world space.
    Vec3 point{0.0f};
    /// From the ray's origin to the point, in world units.
    float distance = 0.0f;
    Ref<Collider> collider;
};

/// Whether a query counts trigger colliders.
enum class QueryTriggers { Collide, Ignore };

/// The physics of an engine: the colliders and bodies of the loaded scenes, ray queries against
/// them, the layer names, and the fixed step that moves bodies and reports trigger contacts.
/// Only active, enabled colliders take part. The engine owns one (`Engine::Current().physics()`).
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// The nearest collider of the current engine on the mask's layers that the ray enters within
    /// `maxDistance` (triggers included unless left out). On equal distances the older collider
    /// wins.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             LayerMask mask = Layers::kEverything,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    /// Whether the shapes of two colliders overlap (shapes that only just touch may go either way).
    static bool Overlap(const Collider& a, const Collider& b);

    /// The colliders taking part now (active, enabled, not being destroyed), oldest first.
    std::vector<Collider*> ActiveColliders();
    /// The same, into `active`: a caller asking every step keeps its room from step to step.
    void ActiveColliders(std::vector<Collider*>& active);

    /// One fixed step of `dt` seconds: bodies move by their velocity, then every pair with a
    /// trigger, on layers that collide, whose shapes began to overlap calls OnContactEnter on
    /// both objects' components, oldest pairs first.
    void Step(float dt);

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Layers;
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    // A collider as one step of contact detection sees it, with what the pairing looks at
    // first kept beside it rather than behind the collider's pointer. Its world box is worked
    // out when a pair first needs it: a pair of solids never does.
    struct Shape {
        Collider* collider;
        std::uint64_t serial;
        const GameObject* object;
        bool isTrigger;
        bool hasBounds = false;
        Bounds bounds;
        const Bounds& WorldBounds();
        // Its simple shape, worked out once a step like its bounds, for the pairs that need it.
        bool hasSimple = false;
        std::optional<SimpleShape> simple;
        const std::optional<SimpleShape>& Simple();
    };

    void Add(Collider& collider);
    void Add(Rigidbody& body);
    void MoveBodies(float dt);
    void DetectContacts();

    std::vector<Ref<Collider>> _colliders;
    std::vector<Ref<Rigidbody>> _bodies;
    std::uint64_t _nextSerial = 1;
    /// Pairs (older serial first) that overlapped at the end of the last step, sorted.
    std::vector<Pair> _touching;
    // Room kept from call to call for ray queries and contact detection (a ray query calls no
    // game code, so the two never overlap).
    std::vector<Collider*> _queried;
    std::vector<Collider*> _active;
    std::array<std::vector<Shape>, Layers::kCount> _layers;
    std::vector<Pair> _touchingNow;
    std::vector<std::pair<Collider*, Collider*>> _entered;
    std::array<std::string, Layers::kCount> _layerNames;
    /// For each layer, the layers its colliders meet in trigger contacts.
    std::array<LayerMask, Layers::kCount> _layerCollisions;
};

}  // namespace rr
