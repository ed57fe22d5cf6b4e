#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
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
    Engine& engine() const { return _engine; }

    /// Replaces every loaded scene by the registered scene of this build index: at once outside
    /// a frame, at the frame's end inside one. Returns false (logged) for an unknown index.
    bool LoadScene(int buildIndex);
    /// Adds an empty scene beside the loaded ones (tests build their scenes in it).
    Scene& CreateScene(std::string name, int buildIndex = -1);
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return _scenes; }
    /// The scene new objects go to: the last one loaded.
    Scene& ActiveScene();
    /// Whether a frame is under way (its phases running), rather than the time between frames.
    bool InFrame() const { return _inFrame; }

    /// Runs `fn`, which builds objects: OnCreate of the components it adds waits until it
    /// returns, so that their authored fields are set first.
    template <typename Fn>
    void Build(Fn&& fn) {
        const Engine::Scope scope(_engine);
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
        for (Component* c : _components) {
            if (auto* found = dynamic_cast<T*>(c)) {
                if (!c->_destroyPending && c->gameObject().ActiveInHierarchy())
                    return found;
            }
        }
        return nullptr;
    }
    /// Every live component, in creation order.
    const std::vector<Component*>& Components() const { return _components; }
    /// Every live component that is a T, in creation order (each may be static_cast to T*). The
    /// world keeps this list from the first call on, as components come and go, so that a
    /// search done every frame does not walk every component. Add no component while walking it.
    template <typename T>
    const std::vector<Component*>& ComponentsOfType() {
        return ListOfType(typeid(T),
                          [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; })
            .components;
    }

    /// The slot of the one-per-scene controller of a type (empty when none is registered).
    Ref<Component>& ControllerSlot(std::type_index type) { return _controllerSlots[type]; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Component;

    // Frame phases, called by the engine in the frame order (Engine.cpp).
    void SetInFrame(bool inFrame) { _inFrame = inFrame; }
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
    void ForEachRunning(Fn&& fn, const std::vector<Component*>& components) {
        const std::vector<Component*> snapshot = components;
        ++_walking;
        for (Component* c : snapshot) {
            if (c->_started && c->IsActiveAndEnabled())
                fn(*c);
        }
        --_walking;
    }

    // The components of one type, kept up to date once asked for.
    struct TypeList {
        std::type_index type;
        bool (*isOfType)(const Component&);
        std::vector<Component*> components;
    };
    TypeList& ListOfType(std::type_index type, bool (*isOfType)(const Component&));
    /// Takes components out of a list kept in creation order: each is found by its serial,
    /// then the gaps close in one pass, so a long list is walked once however many go.
    static void EraseFrom(std::vector<Component*>& list, const std::vector<Component*>& gone);
    void EraseEverywhere(const std::vector<Component*>& gone);

    void BeginBuild() { ++_buildDepth; }
    void EndBuild();
    void OnComponentAdded(Component& c);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void Create(Component& c);
    void MarkDestroy(GameObject& object);
    void MarkDestroy(Component& component);
    void DestroyPending();
    void DestroyObjectsNow(const std::vector<GameObject*>& roots);
    void DestroyComponentNow(Component& component);
    void Release(Component& component);
    void UnloadAll();
    void LoadNow(int buildIndex);

    Engine& _engine;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<Component*> _components;
    // The components whose class has an OnFrame, or an OnPhysicsStep, of its own: the frame's
    // walks pass over the many that have neither.
    std::vector<Component*> _framed;
    std::vector<Component*> _stepped;
    std::uint64_t _nextSerial = 0;
    // A deque: a list handed out stays where it is when another type is first asked for.
    std::deque<TypeList> _typeLists;
    std::vector<Ref<Component>> _unstarted;
    std::vector<Ref<Component>> _pendingCreate;
    std::vector<Ref<GameObject>> _pendingDestroyObjects;
    std::vector<Ref<Component>> _pendingDestroyComponents;
    int _buildDepth = 0;
    int _pendingLoad = -1;
    bool _inFrame = false;
    int _walking = 0;
    std::unordered_map<std::type_index, Ref<Component>> _controllerSlots;
};

}  // namespace rr
