#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rr {

class Component;
class Scene;
class World;

/// A scene object: a name, an active flag, a layer, a transform and components.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// The object's own active flag, and whether it and all its ancestors are active.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activates or deactivates the object; components of a newly active hierarchy come to life.
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    /// Adds a component; its OnCreate runs at once, or when the scene being built is complete.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        // A class that leaves a hook as Component has it names Component's own.
        MarkHooks(component, !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>,
                  !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>);
        Attach(std::move(owned));
        return component;
    }

    /// The first component of type T on this object (nullptr when none).
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* found = dynamic_cast<T*>(c.get()))
                return found;
        }
        return nullptr;
    }
    /// The first component of type T on this object or the nearest ancestor that has one.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->Parent()) {
            if (T* found = t->gameObject().GetComponent<T>())
                return found;
        }
        return nullptr;
    }
    /// Every component of type T on this object and its descendants, depth first.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    /// Whether Destroy was called on it this frame (it still exists until the frame ends).
    bool IsDestroyPending() const { return _destroyPending; }

private:
    friend class World;
    friend class Component;
    friend class Transform;
    /// Works ActiveInHierarchy out again for this object and its descendants, after a change of
    /// its own flag or of its parent.
    void UpdateActiveInHierarchy();
    /// The world of the object's scene, which its components live in.
    World& OwnWorld() const;
    void Attach(std::unique_ptr<Component> component);
    static void MarkHooks(Component& component, bool framed, bool stepped);

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (const auto& c : _components) {
            if (auto* found = dynamic_cast<T*>(c.get()))
                out.push_back(found);
        }
        for (const Transform* child : _transform.Children()) {
            child->gameObject().CollectInChildren<T>(out, includeInactive);
        }
    }

    Scene* _scene;
    std::string _name;
    bool _activeSelf = true;
    // Kept as flags and parents change: it is asked for far more often than either changes.
    bool _activeInHierarchy = true;
    int _layer = 0;
    bool _destroyPending = false;
    // Going with the destructions the world carries out now.
    bool _dying = false;
    // Its place in the order its scene made objects.
    std::uint64_t _addedSerial;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace rr
