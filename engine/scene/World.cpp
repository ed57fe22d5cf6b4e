#include "engine/scene/World.h"

#include <algorithm>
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

World::World(Engine& engine) : engine_(engine) {}

World::~World() {
    const Engine::Scope scope(engine_);
    UnloadAll();
}

// Scenes

bool World::LoadScene(int buildIndex) {
    if (!engine_.scenes().Has(buildIndex)) {
        Log::Error("There is no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    if (inFrame_ || walking_ > 0) {
        pendingLoad_ = buildIndex;
    } else {
        LoadNow(buildIndex);
    }
    return true;
}

void World::LoadNow(int buildIndex) {
    UnloadAll();
    const SceneRegistry& registry = engine_.scenes();
    scenes_.push_back(std::make_unique<Scene>(*this, registry.Name(buildIndex), buildIndex));
    Scene& scene = *scenes_.back();
    engine_.time().MarkLevelLoaded();
    Build([&] { (*registry.Find(buildIndex))(scene); });
    Log::Info("Scene " + scene.Name() + " is loaded");
}

Scene& World::CreateScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    engine_.time().MarkLevelLoaded();
    return *scenes_.back();
}

Scene& World::ActiveScene() {
    if (scenes_.empty())
        CreateScene("Untitled");
    return *scenes_.back();
}

void World::UnloadAll() {
    for (auto& scene : scenes_) {
        for (auto& object : scene->objects_) {
            if (!object->transform().Parent())
                MarkDestroy(*object);
        }
    }
    DestroyPending();
    scenes_.clear();
}

// Creation

void World::OnComponentAdded(Component& c) {
    components_.push_back(&c);
    ++componentChanges_;
    unstarted_.emplace_back(&c);
    if (buildDepth_ == 0 && c.gameObject().ActiveInHierarchy()) {
        Create(c);
    } else {
        pendingCreate_.emplace_back(&c);
    }
}

void World::EndBuild() {
    if (--buildDepth_ > 0)
        return;
    // OnCreate may add components or build more: those are created in the same pass.
    for (size_t i = 0; i < pendingCreate_.size(); ++i) {
        Component* c = pendingCreate_[i].Get();
        if (c && !c->created_ && c->gameObject().ActiveInHierarchy())
            Create(*c);
    }
    pendingCreate_.clear();
}

void World::Create(Component& c) {
    const Engine::Scope scope(engine_);
    c.created_ = true;
    c.OnCreate();
}

void World::OnActivated(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        if (!o->ActiveInHierarchy())
            continue;
        for (const auto& c : o->components_) {
            if (c->created_)
                continue;
            if (buildDepth_ > 0) {
                pendingCreate_.emplace_back(c.get());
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
        for (const auto& c : o->components_)
            engine_.routines().StopAll(c.get());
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
    ForEachRunning([](Component& c) { c.OnPhysicsStep(); }, &Component::stepped_);
}

void World::StartNewComponents() {
    // Components added by an OnFirstFrame get theirs in the next frame.
    std::vector<Ref<Component>> waiting;
    waiting.swap(unstarted_);
    for (auto& ref : waiting) {
        Component* c = ref.Get();
        if (!c)
            continue;
        if (c->created_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->OnFirstFrame();
        } else {
            unstarted_.push_back(ref);
        }
    }
}

void World::CallFrame() {
    ForEachRunning([](Component& c) { c.OnFrame(); }, &Component::framed_);
}

void World::CallAppPause(bool paused) {
    ForEachRunning([paused](Component& c) { c.OnAppPause(paused); });
}

void World::CallAppQuit() {
    ForEachRunning([](Component& c) { c.OnAppQuit(); });
}

void World::FinishFrame() {
    DestroyPending();
    if (pendingLoad_ >= 0) {
        const int index = std::exchange(pendingLoad_, -1);
        LoadNow(index);
    }
}

// Destruction

void World::MarkDestroy(GameObject& object) {
    if (object.destroyPending_)
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->destroyPending_ = true;
        for (const auto& c : o->components_)
            c->destroyPending_ = true;
    }
    pendingDestroyObjects_.emplace_back(&object);
}

void World::MarkDestroy(Component& component) {
    if (component.destroyPending_)
        return;
    component.destroyPending_ = true;
    pendingDestroyComponents_.emplace_back(&component);
}

void World::DestroyPending() {
    // OnDestroyed may destroy more; keep going until nothing is left.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        auto components = std::exchange(pendingDestroyComponents_, {});
        for (auto& ref : components) {
            if (Component* c = ref.Get())
                DestroyComponentNow(*c);
        }
        auto objects = std::exchange(pendingDestroyObjects_, {});
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get())
                DestroyObjectNow(*o);
        }
    }
}

void World::Release(Component& c) {
    engine_.routines().StopAll(&c);
    engine_.timers().CancelAll(&c);
    std::erase(components_, &c);
    ++componentChanges_;
}

void World::DestroyComponentNow(Component& component) {
    if (component.created_)
        component.OnDestroyed();
    Release(component);
    auto& list = component.gameObject_->components_;
    std::erase_if(list, [&](const auto& owned) { return owned.get() == &component; });
}

void World::DestroyObjectNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Parents hear OnDestroyed before their children; all of them go together.
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (o->components_[i]->created_)
                o->components_[i]->OnDestroyed();
        }
    }
    for (GameObject* o : subtree) {
        for (const auto& c : o->components_)
            Release(*c);
    }
    object.transform().SetParent(nullptr, false);
    std::unordered_set<GameObject*> dead(subtree.begin(), subtree.end());
    auto& objects = object.scene_->objects_;
    // Detach the subtree's own links so no transform points at a freed one while erasing.
    for (GameObject* o : subtree) {
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
    }
    std::erase_if(objects, [&](const auto& owned) { return dead.count(owned.get()) > 0; });
}

}  // namespace rr
