/*
 * Keeps an object's cached active state in step with its ancestors and tells the world when that
 * state flips or a component is attached.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace rr {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene),
      _name(std::move(name)),
      _addedSerial(scene._nextObjectSerial++),
      _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::UpdateActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    // Only the parent's cached flag is read, so a parent must store its new value before its
    // children are updated.
    const bool active = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    // The descendants already agree with the value this object had.
    if (active == _activeInHierarchy)
        return;
    _activeInHierarchy = active;
    for (Transform* child : _transform.Children())
        child->gameObject().UpdateActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf)
        return;
    // Under an inactive parent, changing the object's own flag leaves the hierarchy state false
    // before and after, so the world hears nothing.
    const bool wasActive = _activeInHierarchy;
    _activeSelf = active;
    UpdateActiveInHierarchy();
    const bool isActive = _activeInHierarchy;
    if (!wasActive && isActive)
        OwnWorld().OnActivated(*this);
    if (wasActive && !isActive)
        OwnWorld().OnDeactivated(*this);
}

World& GameObject::OwnWorld() const {
    return _scene->_world;
}

void GameObject::MarkHooks(Component& component, bool framed, bool stepped) {
    component._framed = framed;
    component._stepped = stepped;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The back pointer and the list entry come first, because the world may use both as soon as it
    // is told.
    component->_gameObject = this;
    Component& c = *component;
    _components.push_back(std::move(component));
    OwnWorld().OnComponentAdded(c);
}

}  // namespace rr
