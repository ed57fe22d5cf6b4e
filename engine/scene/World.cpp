#include "engine/scene/World.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

#include "engine/log/Log.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/time/Time.h"
#include "engine/timer/Timers.h"

namespace rr {
namespace {

void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().Children()) {
        CollectSubtree(child->gameObject(), out);
    }
}

}  // namespace

World::World(Engine& engine) : _engine(engine) {}

World::~World() {
    const Engine::Scope scope(_engine);
    UnloadAll();
}

// Scenes

bool World::LoadScene(int buildIndex) {
    if (!_engine.scenes().Has(buildIndex)) {
        Log::Error("There is no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    if (_inFrame || _walking > 0) {
        _pendingLoad = buildIndex;
    } else {
        LoadNow(buildIndex);
    }
    return true;
}

void World::LoadNow(int buildIndex) {
    UnloadAll();
    const SceneRegistry& registry = _engine.scenes();
    _scenes.push_back(std::make_unique<Scene>(*this, registry.Name(buildIndex), buildIndex));
    Scene& scene = *_scenes.back();
    _engine.time().MarkLevelLoaded();
    Build([&] { (*registry.Find(buildIndex))(scene); });
    Log::Info("Scene " + scene.Name() + " is loaded");
}

Scene& World::CreateScene(std::string name, int buildIndex) {
    _scenes.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    _engine.time().MarkLevelLoaded();
    return *_scenes.back();
}

Scene& World::ActiveScene() {
    if (_scenes.empty())
        CreateScene("Untitled");
    return *_scenes.back();
}

void World::UnloadAll() {
    for (auto& scene : _scenes) {
        for (auto& object : scene->_objects) {
            if (!object->transform().Parent())
                MarkDestroy(*object);
        }
    }
    DestroyPending();
    _scenes.clear();
}

// Creation

World::TypeList& World::ListOfType(std::type_index type, bool (*isOfType)(const Component&)) {
    for (TypeList& list : _typeLists) {
        if (list.type == type)
            return list;
    }
    TypeList& list = _typeLists.emplace_back(TypeList{type, isOfType, {}});
    std::copy_if(_components.begin(), _components.end(), std::back_inserter(list.components),
                 [&](const Component* c) { return isOfType(*c); });
    return list;
}

void World::OnComponentAdded(Component& c) {
    _components.push_back(&c);
    for (TypeList& list : _typeLists) {
        if (list.isOfType(c))
            list.components.push_back(&c);
    }
    _unstarted.emplace_back(&c);
    if (_buildDepth == 0 && c.gameObject().ActiveInHierarchy()) {
        Create(c);
    } else {
        _pendingCreate.emplace_back(&c);
    }
}

void World::EndBuild() {
    if (--_buildDepth > 0)
        return;
    // OnCreate may add components or build more: those are created in the same pass.
    for (size_t i = 0; i < _pendingCreate.size(); ++i) {
        Component* c = _pendingCreate[i].Get();
        if (c && !c->_created && c->gameObject().ActiveInHierarchy())
            Create(*c);
    }
    _pendingCreate.clear();
}

void World::Create(Component& c) {
    const Engine::Scope scope(_engine);
    c._created = true;
    c.OnCreate();
}

void World::OnActivated(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        if (!o->ActiveInHierarchy())
            continue;
        for (const auto& c : o->_components) {
            if (c->_created)
                continue;
            if (_buildDepth > 0) {
                _pendingCreate.emplace_back(c.get());
            } else {
                Create(*c);
            }
        }
    }
}

void World::OnDeactivated(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        for (const auto& c : o->_components)
            _engine.routines().StopAll(c.get());
    }
}

// Templates

GameObject& World::Instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().GetScene() : ActiveScene();
    GameObject& root = scene.CreateObject(t.name);
    if (parent)
        root.transform().SetParent(parent, false);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    Build([&] {
        if (t.build)
            t.build(root);
    });
    return root;
}

// Frame phases

void World::CallPhysicsStep() {
    ForEachRunning([](Component& c) { c.OnPhysicsStep(); }, &Component::_stepped);
}

void World::StartNewComponents() {
    // Components added by an OnFirstFrame get theirs in the next frame.
    std::vector<Ref<Component>> waiting;
    waiting.swap(_unstarted);
    for (auto& ref : waiting) {
        Component* c = ref.Get();
        if (!c)
            continue;
        if (c->_created && c->IsActiveAndEnabled()) {
            c->_started = true;
            c->OnFirstFrame();
        } else {
            _unstarted.push_back(ref);
        }
    }
}

void World::CallFrame() {
    ForEachRunning([](Component& c) { c.OnFrame(); }, &Component::_framed);
}

void World::CallAppPause(bool paused) {
    ForEachRunning([paused](Component& c) { c.OnAppPause(paused); });
}

void World::CallAppQuit() {
    ForEachRunning([](Component& c) { c.OnAppQuit(); });
}

void World::FinishFrame() {
    DestroyPending();
    if (_pendingLoad >= 0) {
        const int index = std::exchange(_pendingLoad, -1);
        LoadNow(index);
    }
}

// Destruction

void World::MarkDestroy(GameObject& object) {
    if (object._destroyPending)
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->_destroyPending = true;
        for (const auto& c : o->_components)
            c->_destroyPending = true;
    }
    _pendingDestroyObjects.emplace_back(&object);
}

void World::MarkDestroy(Component& component) {
    if (component._destroyPending)
        return;
    component._destroyPending = true;
    _pendingDestroyComponents.emplace_back(&component);
}

void World::DestroyPending() {
    // OnDestroyed may destroy more; keep going until nothing is left.
    while (!_pendingDestroyObjects.empty() || !_pendingDestroyComponents.empty()) {
        auto components = std::exchange(_pendingDestroyComponents, {});
        for (auto& ref : components) {
            if (Component* c = ref.Get())
                DestroyComponentNow(*c);
        }
        auto objects = std::exchange(_pendingDestroyObjects, {});
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get())
                DestroyObjectNow(*o);
        }
    }
}

void World::Release(Component& c) {
    _engine.routines().StopAll(&c);
    _engine.timers().CancelAll(&c);
    std::erase(_components, &c);
    for (TypeList& list : _typeLists)
        std::erase(list.components, &c);
}

void World::DestroyComponentNow(Component& component) {
    if (component._created)
        component.OnDestroyed();
    Release(component);
    auto& list = component._gameObject->_components;
    std::erase_if(list, [&](const auto& owned) { return owned.get() == &component; });
}

void World::DestroyObjectNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Parents hear OnDestroyed before their children; all of them go together.
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->_components.size(); ++i) {
            if (o->_components[i]->_created)
                o->_components[i]->OnDestroyed();
        }
    }
    for (GameObject* o : subtree) {
        for (const auto& c : o->_components)
            Release(*c);
    }
    object.transform().SetParent(nullptr, false);
    std::unordered_set<GameObject*> dead(subtree.begin(), subtree.end());
    auto& objects = object._scene->_objects;
    // Detach the subtree's own links so no transform points at a freed one while erasing.
    for (GameObject* o : subtree) {
        o->_transform._children.clear();
        o->_transform._parent = nullptr;
    }
    std::erase_if(objects, [&](const auto& owned) { return dead.count(owned.get()) > 0; });
}

}  // namespace rr
