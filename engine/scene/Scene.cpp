#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace rr {

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(world), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent)
        object.transform().SetParent(&parent->transform(), false);
    return object;
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& object : objects_) {
        if (object->Name() == name)
            return object.get();
    }
    return nullptr;
}

}  // namespace rr
