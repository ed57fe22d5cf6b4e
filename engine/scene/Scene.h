#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace rr {

class GameObject;
class World;

/// A loaded scene: it owns its objects (a flat list; the hierarchy lives in the transforms).
class Scene {
public:
    Scene(World& world, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }

    /// Creates an object at the scene root, or under `parent` (keeping the parent's space).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

    /// Every object of the scene in creation order, destroyed ones excepted.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    /// The first object with this name (nullptr when none).
    GameObject* Find(const std::string& name) const;
    /// The first component of type T on an object of the scene, active or not, in creation
    /// order (nullptr when none).
    template <typename T>
    T* FindComponent() const;

private:
    friend class World;
    friend class GameObject;
    World& _world;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::uint64_t _nextObjectSerial = 0;
};

template <typename T>
T* Scene::FindComponent() const {
    for (const auto& object : _objects) {
        if (T* found = object->template GetComponent<T>())
            return found;
    }
    return nullptr;
}

}  // namespace rr
