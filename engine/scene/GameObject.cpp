#include "engine/scene/GameObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace rr {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->Parent()) {
        if (!t->gameObject().activeSelf_)
            return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_)
        return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    const bool isActive = ActiveInHierarchy();
    if (!wasActive && isActive)
        OwnWorld().OnActivated(*this);
    if (wasActive && !isActive)
        OwnWorld().OnDeactivated(*this);
}

World& GameObject::OwnWorld() const {
    return scene_->world_;
}

void GameObject::MarkHooks(Component& component, bool framed, bool stepped) {
    component.framed_ = framed;
    component.stepped_ = stepped;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    OwnWorld().OnComponentAdded(c);
}

}  // namespace rr
