/*
 * Adds new objects to the scene's owning list, links them to a parent through their transforms,
 * and finds one by name with a linear scan.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace rr {

Scene::Scene(World& world, std::string name, int buildIndex)
    : _world(world), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *_objects.back();
    // With keepWorld false the local pose is left unchanged and simply applies in the parent's
    // space.
    if (parent)
        object.transform().SetParent(&parent->transform(), false);
    return object;
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& object : _objects) {
        if (object->Name() == name)
            return object.get();
    }
    return nullptr;
}

}  // namespace rr
