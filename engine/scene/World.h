#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace rr {

/// The loaded scenes with every object and component in them, and their lives: creation,
/// activation, destruction at the end of the frame. The engine owns one
/// (`Engine::Current().world()`) and calls its frame phases; the scenes it loads come from the
/// engine's scene registry.
class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The engine this world belongs to.
    Engine& engine() const { return engine_; }

    /// Replaces every loaded scene by the registered scene of this build index: at once outside
    /// a frame, at the frame's end inside one. Returns false (logged) for an unknown index.
    bool LoadScene(int buildIndex);
    /// Adds an empty scene beside the loaded ones (tests build their scenes in it).
    Scene& CreateScene(std::string name, int buildIndex = -1);
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }
    /// The scene new objects go to: the last one loaded.
    Scene& ActiveScene();
    /// Whether a frame is under way (its phases running), rather than the time between frames.
    bool InFrame() const { return inFrame_; }

    /// Runs `fn`, which builds objects: OnCreate of the components it adds waits until it
    /// returns, so that their authored fields are set first.
    template <typename Fn>
    void Build(Fn&& fn) {
        const Engine::Scope scope(engine_);
        BeginBuild();
        fn();
        EndBuild();
    }

    /// Makes a copy of a template at a world position and rotation, under an optional parent.
    GameObject& Instantiate(const Template& t, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);

    /// The first component of type T on an active object of the loaded scenes.
    template <typename T>
    T* FindObjectOfType() const {
        for (Component* c : components_) {
            if (auto* found = dynamic_cast<T*>(c)) {
                if (!c->destroyPending_ && c->gameObject().ActiveInHierarchy())
                    return found;
            }
        }
        return nullptr;
    }
    /// Every live component, in creation order.
    const std::vector<Component*>& Components() const { return components_; }
    /// Counts every component that joined or left: a search of Components() only needs doing
    /// again once it has changed.
    std::uint64_t ComponentChanges() const { return componentChanges_; }

    /// The slot of the one-per-scene controller of a type (empty when none is registered).
    Ref<Component>& ControllerSlot(std::type_index type) { return controllerSlots_[type]; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Component;

    // Frame phases, called by the engine in the frame order (Engine.cpp).
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
    void CallPhysicsStep();
    void StartNewComponents();
    void CallFrame();
    /// Destroys what was destroyed this frame, then carries out a requested scene load.
    void FinishFrame();
    void CallAppPause(bool paused);
    void CallAppQuit();
    /// Calls fn for every started component that is active and enabled, over a snapshot.
    /// Nothing is freed during the walk: destruction and scene loads wait for its end.
    template <typename Fn>
    void ForEachRunning(Fn&& fn, bool Component::*hook = nullptr) {
        std::vector<Component*> snapshot;
        snapshot.reserve(components_.size());
        for (Component* c : components_) {
            if (!hook || c->*hook)
                snapshot.push_back(c);
        }
        ++walking_;
        for (Component* c : snapshot) {
            if (c->started_ && c->IsActiveAndEnabled())
                fn(*c);
        }
        --walking_;
    }

    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    void OnComponentAdded(Component& c);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void Create(Component& c);
    void MarkDestroy(GameObject& object);
    void MarkDestroy(Component& component);
    void DestroyPending();
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Release(Component& component);
    void UnloadAll();
    void LoadNow(int buildIndex);

    Engine& engine_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Component*> components_;
    std::uint64_t componentChanges_ = 0;
    std::vector<Ref<Component>> unstarted_;
    std::vector<Ref<Component>> pendingCreate_;
    std::vector<Ref<GameObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    int buildDepth_ = 0;
    int pendingLoad_ = -1;
    bool inFrame_ = false;
    int walking_ = 0;
    std::unordered_map<std::type_index, Ref<Component>> controllerSlots_;
};

}  // namespace rr
