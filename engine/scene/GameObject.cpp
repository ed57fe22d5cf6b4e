#include "engine/scene/GameObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace rr {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->Parent()) {
        if (!t->gameObject()._activeSelf)
            return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf)
        return;
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    const bool isActive = ActiveInHierarchy();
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
    component->_gameObject = this;
    Component& c = *component;
    _components.push_back(std::move(component));
    OwnWorld().OnComponentAdded(c);
}

}  // namespace rr
