#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace rr {

class GameObject;

/// Position, rotation and scale of a scene object, relative to its parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _gameObject; }

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat r);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);

    /// World position, rotation and the matrix from local to world space.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Mat4 LocalToWorld() const;
    /// Scale in world space, ignoring rotation (the product of the scales up the chain).
    Vec3 LossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }

    Transform* Parent() const { return _parent; }
    /// Moves this under a new parent (nullptr: the scene root), keeping the world pose when
    /// `keepWorld` is set.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    bool IsChildOf(const Transform& ancestor) const;

    /// The life token of the owning object (a transform lives as long as its object).
    const std::shared_ptr<const bool>& LifeToken() const;

private:
    friend class World;
    // Which parts of the world pose are worked out. Whatever a transform has not worked out,
    // its descendants have not either, so a move stops marking where the cache is already empty.
    enum Cached : std::uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kScale = 8 };
    /// This transform or an ancestor moved: the world poses below it are out of date.
    void Moved();

    GameObject& _gameObject;
    Vec3 _localPosition{0.0f};
    Quat _localRotation = kIdentityRotation;
    Vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    // The world pose, kept until the next move, worked out exactly as without the cache.
    mutable std::uint8_t _cached = 0;
    mutable Mat4 _localToWorld{1.0f};
    mutable Mat4 _worldToLocal{1.0f};
    mutable Quat _rotation = kIdentityRotation;
    mutable Vec3 _lossyScale{1.0f};
};

}  // namespace rr
