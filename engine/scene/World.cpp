/*
 * Carries components and objects from creation to destruction across frames. A new component
 * enters the lists in OnComponentAdded, gets OnCreate once its object is active and no build is
 * open, then OnFirstFrame from StartNewComponents, and after that the frame calls. Destruction
 * takes two steps: MarkDestroy flags and queues, then DestroyPending, run by FinishFrame or
 * UnloadAll, calls OnDestroyed and frees. The component lists hold plain pointers in _addedSerial
 * order, so a component must leave them before it is freed; the queues hold Refs, which read as
 * empty once their target is gone.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/time/Time.h"
#include "engine/timer/Timers.h"

namespace rr {
namespace {

// Lists an object before its children, the order DestroyObjectsNow relies on to notify parents
// first.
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
    // Loading now would free objects that the running phase or walk may still be using, so only
    // the index is kept. A later request overwrites an earlier one, and true then means accepted,
    // not yet loaded.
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
    // Find() is dereferenced without a check because LoadScene has already made sure that the
    // index is registered.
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
            // Roots are enough, since marking one flags its whole subtree.
            if (!object->transform().Parent())
                MarkDestroy(*object);
        }
    }
    // Has to run before the scenes are cleared: OnDestroyed and the removal from the world's lists
    // need the objects still alive.
    DestroyPending();
    _scenes.clear();
}

// Creation

World::TypeList& World::ListOfType(std::type_index type, bool (*isOfType)(const Component&)) {
    for (TypeList& list : _typeLists) {
        if (list.type == type)
            return list;
    }
    // The first request for a type copies its matches out of _components, so the new list starts
    // in serial order and later additions keep it so.
    TypeList& list = _typeLists.emplace_back(TypeList{type, isOfType, {}});
    std::copy_if(_components.begin(), _components.end(), std::back_inserter(list.components),
                 [&](const Component* c) { return isOfType(*c); });
    return list;
}

void World::EraseFrom(std::vector<Component*>& list, const std::vector<Component*>& gone) {
    const auto earlier = [](const Component* c, std::uint64_t serial) {
        return c->_addedSerial < serial;
    };
    std::vector<std::size_t> places;
    for (const Component* c : gone) {
        const auto at = std::lower_bound(list.begin(), list.end(), c->_addedSerial, earlier);
        // A component missing from this list makes the search stop at another entry or the end:
        // looking for serial 6 among 2, 5, 9 stops at 9, which is not a match.
        if (at != list.end() && *at == c)
            places.push_back(static_cast<std::size_t>(at - list.begin()));
    }
    if (places.empty())
        return;
    // Cleared only after every search is done, because the comparison reads the serial through
    // each entry it probes and cannot meet a null.
    for (const std::size_t place : places)
        list[place] = nullptr;
    std::erase(list, nullptr);
}

void World::EraseEverywhere(const std::vector<Component*>& gone) {
    EraseFrom(_components, gone);
    EraseFrom(_framed, gone);
    EraseFrom(_stepped, gone);
    for (TypeList& list : _typeLists)
        EraseFrom(list.components, gone);
}

void World::OnComponentAdded(Component& c) {
    c._addedSerial = _nextSerial++;
    _components.push_back(&c);
    if (c._framed)
        _framed.push_back(&c);
    if (c._stepped)
        _stepped.push_back(&c);
    for (TypeList& list : _typeLists) {
        if (list.isOfType(c))
            list.components.push_back(&c);
    }
    _unstarted.emplace_back(&c);
    // A component on an inactive object waits even outside a build; OnActivated creates it if its
    // object becomes active before the next build ends.
    if (_buildDepth == 0 && c.gameObject().ActiveInHierarchy()) {
        Create(c);
    } else {
        _pendingCreate.emplace_back(&c);
    }
}

void World::EndBuild() {
    // Only the outermost build creates anything: with two builds open, the inner end takes the
    // depth from 2 to 1 and returns.
    if (--_buildDepth > 0)
        return;
    // OnCreate may add components or build more: those are created in the same pass.
    for (size_t i = 0; i < _pendingCreate.size(); ++i) {
        // Looked up by index each time, because an OnCreate that builds runs this same pass from
        // its own EndBuild and leaves the list empty.
        Component* c = _pendingCreate[i].Get();
        if (c && !c->_created && c->gameObject().ActiveInHierarchy())
            Create(*c);
    }
    // Components passed over as inactive are dropped here too; OnActivated reaches them later
    // through their object.
    _pendingCreate.clear();
}

void World::Create(Component& c) {
    const Engine::Scope scope(_engine);
    // Set before the call, so that a build nested in OnCreate, which walks the same pending list,
    // does not create this component again.
    c._created = true;
    c.OnCreate();
}

void World::OnActivated(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        // A descendant can still be inactive when the object above it is activated; its components
        // go on waiting.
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

// Stops the routines of the whole subtree but leaves timers alone; those are cancelled when the
// component is destroyed.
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
    // The parent comes first, so that the two setters below turn the world pose into the parent's
    // space. The pose is also set before the template's builder runs, which can therefore read or
    // change it.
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
    ForEachRunning([](Component& c) { c.OnPhysicsStep(); }, _stepped);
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
            // ForEachRunning skips components without this flag, so none gets a frame call before
            // its OnFirstFrame.
            c->_started = true;
            c->OnFirstFrame();
        } else {
            // Not created yet, inactive or disabled: it is tried again at the next call, while a
            // destroyed one has already dropped out above.
            _unstarted.push_back(ref);
        }
    }
}

void World::CallFrame() {
    ForEachRunning([](Component& c) { c.OnFrame(); }, _framed);
}

void World::CallAppPause(bool paused) {
    ForEachRunning([paused](Component& c) { c.OnAppPause(paused); }, _components);
}

void World::CallAppQuit() {
    ForEachRunning([](Component& c) { c.OnAppQuit(); }, _components);
}

void World::FinishFrame() {
    DestroyPending();
    if (_pendingLoad >= 0) {
        // Reset before loading, so that a request stored during the load is not wiped out
        // afterwards.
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
    // Only the top object is queued, because its subtree is collected again when it is destroyed.
    // A child marked earlier keeps its own entry, which DestroyObjectsNow allows for.
    _pendingDestroyObjects.emplace_back(&object);
}

void World::MarkDestroy(Component& component) {
    // Components of a marked object carry the flag already, so they are not queued and go with the
    // object.
    if (component._destroyPending)
        return;
    component._destroyPending = true;
    _pendingDestroyComponents.emplace_back(&component);
}

void World::DestroyPending() {
    // OnDestroyed may destroy more; keep going until nothing is left.
    while (!_pendingDestroyObjects.empty() || !_pendingDestroyComponents.empty()) {
        // Emptied before the walk, so that whatever an OnDestroyed marks lands in a fresh list and
        // is handled in the next turn of the loop.
        auto components = std::exchange(_pendingDestroyComponents, {});
        for (auto& ref : components) {
            if (Component* c = ref.Get())
                DestroyComponentNow(*c);
        }
        std::vector<GameObject*> objects;
        for (auto& ref : std::exchange(_pendingDestroyObjects, {})) {
            if (GameObject* o = ref.Get())
                objects.push_back(o);
        }
        DestroyObjectsNow(objects);
    }
}

void World::Release(Component& c) {
    _engine.routines().StopAll(&c);
    _engine.timers().CancelAll(&c);
    // The lists hold plain pointers, so this has to come before the owner lets go of the
    // component.
    EraseEverywhere({&c});
}

void World::DestroyComponentNow(Component& component) {
    if (component._created)
        component.OnDestroyed();
    Release(component);
    auto& list = component._gameObject->_components;
    std::erase_if(list, [&](const auto& owned) { return owned.get() == &component; });
}

void World::DestroyObjectsNow(const std::vector<GameObject*>& roots) {
    // The frame's destructions go together, so that the lists of the world and its scenes are
    // walked once however many objects go. Each root brings its subtree, parents first; a root
    // under another root of the same frame comes once.
    std::vector<GameObject*> dying;
    std::vector<GameObject*> detached;
    for (GameObject* root : roots) {
        if (root->_dying)
            continue;
        const auto first = static_cast<std::ptrdiff_t>(dying.size());
        CollectSubtree(*root, dying);
        // Starts at `first` because earlier entries already carry _dying and would be dropped as
        // well. If child C is queued before its parent P, C is gathered first, then P brings P and
        // C, and the second C is removed here.
        dying.erase(std::remove_if(dying.begin() + first, dying.end(),
                                   [](const GameObject* o) { return o->_dying; }),
                    dying.end());
        for (auto o = dying.begin() + first; o != dying.end(); ++o)
            (*o)->_dying = true;
        detached.push_back(root);
    }
    // Parents hear OnDestroyed before their children; all of them go together.
    for (GameObject* o : dying) {
        // An index stays usable if an OnDestroyed adds a component to this object, where an
        // iterator might not.
        for (size_t i = 0; i < o->_components.size(); ++i) {
            if (o->_components[i]->_created)
                o->_components[i]->OnDestroyed();
        }
    }
    std::vector<Component*> gone;
    for (GameObject* o : dying) {
        for (const auto& c : o->_components) {
            _engine.routines().StopAll(c.get());
            _engine.timers().CancelAll(c.get());
            gone.push_back(c.get());
        }
    }
    EraseEverywhere(gone);

    // Takes each root out of its parent's child list, since that parent may survive. It has to
    // precede the clearing of _parent below, after which SetParent(nullptr) would return at once.
    for (GameObject* root : detached)
        root->transform().SetParent(nullptr, false);
    // Detach the subtrees' own links so no transform points at a freed one while erasing.
    std::vector<Scene*> scenes;
    for (GameObject* o : dying) {
        o->_transform._children.clear();
        o->_transform._parent = nullptr;
        if (std::find(scenes.begin(), scenes.end(), o->_scene) == scenes.end())
            scenes.push_back(o->_scene);
    }
    // Each is found in its scene's list, which is in creation order, by its serial; all are
    // found before any is freed, then the gaps close in one pass per scene.
    std::vector<std::unique_ptr<GameObject>*> places;
    for (GameObject* o : dying) {
        auto& objects = o->_scene->_objects;
        const auto at = std::lower_bound(
            objects.begin(), objects.end(), o->_addedSerial,
            [](const auto& owned, std::uint64_t serial) { return owned->_addedSerial < serial; });
        // Points at the slot in the scene's list, not at the object; resetting slots moves none of
        // them, so these pointers hold until the erase at the end.
        places.push_back(&*at);
    }
    for (std::unique_ptr<GameObject>* place : places)
        place->reset();
    for (Scene* scene : scenes)
        std::erase(scene->_objects, nullptr);
}

}  // namespace rr
