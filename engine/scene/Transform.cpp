/*
 * Works out the world pose from the local one on demand, keeping matrix, inverse, rotation and
 * scale apart, each under its own bit in _cached. A world query goes up the parents and fills
 * their caches on the way, and a setter clears the bits down the subtree. The world setters
 * convert into the parent's space and use the local setters, so they clear the caches too.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"

namespace rr {

void Transform::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    Moved();
}

void Transform::SetLocalRotation(Quat r) {
    _localRotation = glm::normalize(r);
    Moved();
}

void Transform::SetLocalScale(Vec3 s) {
    _localScale = s;
    Moved();
}

void Transform::Moved() {
    // The walk can stop here because a child never fills a part alone: even the inverse goes
    // through LocalToWorld(), which fills the parent's matrix.
    if (_cached == 0)
        return;
    _cached = 0;
    for (Transform* child : _children)
        child->Moved();
}

Mat4 Transform::LocalToWorld() const {
    if (!(_cached & kMatrix)) {
        // Scale applies first, then rotation, then translation: with scale 2, no rotation and
        // position (5,0,0), the point (1,0,0) lands on (7,0,0).
        const Mat4 local = glm::translate(Mat4(1.0f), _localPosition) *
                           glm::mat4_cast(_localRotation) * glm::scale(Mat4(1.0f), _localScale);
        _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
        _cached |= kMatrix;
    }
    return _localToWorld;
}

Vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const {
    if (!(_cached & kRotation)) {
        _rotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
        _cached |= kRotation;
    }
    return _rotation;
}

void Transform::SetRotation(Quat world) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * world : world);
}

Vec3 Transform::LossyScale() const {
    if (!(_cached & kScale)) {
        _lossyScale = _parent ? _parent->LossyScale() * _localScale : _localScale;
        _cached |= kScale;
    }
    return _lossyScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    if (!(_cached & kInverse)) {
        _worldToLocal = glm::inverse(LocalToWorld());
        _cached |= kInverse;
    }
    return Vec3(_worldToLocal * Vec4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Refusing itself or a descendant as parent keeps the hierarchy free of cycles, which Moved()
    // and IsChildOf() need in order to end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this)))
        return;
    // Read before the links change, because all three are worked out through the old parent.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();
    if (_parent)
        std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent)
        _parent->_children.push_back(this);
    Moved();
    _gameObject.UpdateActiveInHierarchy();
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = _parent ? _parent->LossyScale() : Vec3(1.0f);
        // Undoes the product in LossyScale(): a world scale of 6 under a parent scale of 2 becomes
        // a local scale of 3.
        SetLocalScale(worldScale / parentScale);
    }
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = _parent; t; t = t->_parent) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

const std::shared_ptr<const bool>& Transform::LifeToken() const {
    return _gameObject.LifeToken();
}

}  // namespace rr
