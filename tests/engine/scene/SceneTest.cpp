/*
 * Checks how objects and components are created, activated, found, moved and destroyed, and how
 * templates and scenes are built, with a new Engine in each test. Counter tallies the hooks it
 * receives, and Ref handles turn false once their target is gone, which lets a test ask about
 * destroyed components. Destroying objects and replacing scenes from inside a frame wait for its
 * end, so those tests act from a component's OnFrame, tick once and then look.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"

namespace rr {
namespace {

// Tallies its hooks and copies authored when OnCreate runs. The copy starts at -1, so a hook that
// has not run differs from one that saw the default 0.
struct Counter : Component {
    int created = 0, first = 0, frames = 0, destroyed = 0;
    int authored = 0;
    int authoredAtCreate = -1;
    void OnCreate() override {
        ++created;
        authoredAtCreate = authored;
    }
    void OnFirstFrame() override { ++first; }
    void OnFrame() override { ++frames; }
    void OnDestroyed() override { ++destroyed; }
};

struct Marker : Component {};

TEST(Scene, DestroyTakesEffectAtTheEndOfTheFrame) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("Test");
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    // Held as Ref because the components are gone by the time they are checked, when a raw pointer
    // would dangle.
    Ref<Counter> parentCounter = &parent.AddComponent<Counter>();
    Ref<Counter> childCounter = &child.AddComponent<Counter>();

    // Calls Destroy in the middle of a frame and notes whether the handle still holds right after.
    // Once the target is gone the early return keeps later frames from destroying it again.
    struct Destroyer : Component {
        Ref<GameObject> target;
        bool sawAliveAfterDestroy = false;
        void OnFrame() override {
            if (!target)
                return;
            Destroy(*target);
            sawAliveAfterDestroy = static_cast<bool>(target);
        }
    };
    auto& destroyer = scene.CreateObject("destroyer").AddComponent<Destroyer>();
    destroyer.target = &parent;
    engine.Tick(0.02f);

    EXPECT_TRUE(destroyer.sawAliveAfterDestroy);
    EXPECT_FALSE(parentCounter);
    EXPECT_FALSE(childCounter);
    // The child went with its parent, so the destroyer's own object is what remains.
    EXPECT_EQ(scene.Objects().size(), 1u);
}

TEST(Scene, BuildDefersOnCreateUntilFieldsAreSet) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("Test");
    Counter* counter = nullptr;
    engine.world().Build([&] {
        counter = &scene.CreateObject("a").AddComponent<Counter>();
        counter->authored = 7;
        EXPECT_EQ(counter->created, 0);
    });
    // OnCreate has run by the time Build returns, without a tick, and it saw the 7 set after
    // AddComponent.
    EXPECT_EQ(counter->created, 1);
    EXPECT_EQ(counter->authoredAtCreate, 7);
}

TEST(Scene, InactiveObjectsComeToLifeWhenActivated) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("Test");
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root);
    // Deactivated before the component is added, so AddComponent on the active child must hold
    // back OnCreate because of the ancestor.
    root.SetActive(false);
    auto& counter = child.AddComponent<Counter>();
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by its ancestor's; the hierarchy state combines the two.
    EXPECT_TRUE(child.ActiveSelf());
    engine.Tick(0.02f);
    EXPECT_EQ(counter.created, 0);
    EXPECT_EQ(counter.frames, 0);

    root.SetActive(true);
    // Activation runs the delayed OnCreate at once, while OnFirstFrame and OnFrame wait for the
    // next tick.
    EXPECT_EQ(counter.created, 1);
    engine.Tick(0.02f);
    EXPECT_EQ(counter.first, 1);
    EXPECT_EQ(counter.frames, 1);
}

TEST(Scene, FindsComponentsOnObjectsAncestorsAndLoadedScenes) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("Test");
    GameObject& root = scene.CreateObject("root");
    GameObject& leaf = scene.CreateObject("leaf", &scene.CreateObject("mid", &root));
    auto& marker = root.AddComponent<Marker>();
    EXPECT_EQ(leaf.GetComponent<Marker>(), nullptr);
    // The search climbs past mid, which has no marker, up to the root.
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &marker);
    EXPECT_EQ(engine.world().FindObjectOfType<Marker>(), &marker);
    root.SetActive(false);
    // The marker still exists, but the search by type passes over inactive objects.
    EXPECT_EQ(engine.world().FindObjectOfType<Marker>(), nullptr);
}

TEST(Scene, TransformsComposeWithTheirParents) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("Test");
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalScale({2, 2, 2});
    parent.transform().SetLocalRotation(EulerDegrees({0, 0, 90}));
    GameObject& child = scene.CreateObject("child", &parent);
    child.transform().SetLocalPosition({1, 0, 0});
    const Vec3 world = child.transform().Position();
    // The parent's scale, rotation and position apply in that order: (1, 0, 0) doubles to (2, 0,
    // 0), turns 90 degrees about z to (0, 2, 0), and adding (1, 2, 3) gives (1, 4, 3).
    EXPECT_NEAR(world.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.y, 4.0f, 1e-5f);
    EXPECT_NEAR(world.z, 3.0f, 1e-5f);

    child.transform().SetParent(nullptr);  // keeps its world pose
    EXPECT_NEAR(glm::distance(child.transform().Position(), world), 0.0f, 1e-5f);
    // To keep the world pose without a parent, the child takes over the parent's scale, so its
    // local scale goes from 1 to 2.
    EXPECT_NEAR(child.transform().LocalScale().x, 2.0f, 1e-5f);
}

// World poses are kept between moves: one read before its ancestors moved, or before it
// changed parents, must read exactly as one never read.
TEST(Scene, WorldPosesReadBeforeAMoveFollowTheMove) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("Test");
    struct Chain {
        GameObject *top, *mid, *leaf;
    };
    const auto build = [&] {
        Chain c{&scene.CreateObject("top"), nullptr, nullptr};
        c.mid = &scene.CreateObject("mid", c.top);
        c.leaf = &scene.CreateObject("leaf", c.mid);
        c.mid->transform().SetLocalPosition({0, 1, 0});
        c.leaf->transform().SetLocalPosition({1, 0, 0});
        return c;
    };
    // Only the top and the leaf are set: whatever lies between must notice by itself.
    const auto moveAndReparent = [](Chain& c, GameObject& elsewhere) {
        c.top->transform().SetLocalPosition({3, 0, 0});
        c.top->transform().SetLocalRotation(EulerDegrees({0, 0, 90}));
        c.top->transform().SetLocalScale({2, 2, 2});
        // With false the leaf keeps its local pose instead of its world pose, so its world pose
        // has to be worked out anew under the new parent.
        c.leaf->transform().SetParent(&elsewhere.transform(), false);
    };
    // Compares exactly, not within a tolerance: both chains go through the same operations in the
    // same order, so a difference points to a stale pose.
    const auto expectSame = [](const Transform& read, const Transform& fresh) {
        EXPECT_EQ(read.LocalToWorld(), fresh.LocalToWorld());
        EXPECT_EQ(read.Position(), fresh.Position());
        EXPECT_EQ(read.Rotation(), fresh.Rotation());
        EXPECT_EQ(read.LossyScale(), fresh.LossyScale());
        EXPECT_EQ(read.InverseTransformPoint({1, 2, 3}), fresh.InverseTransformPoint({1, 2, 3}));
    };

    Chain read = build();
    // Hangs below mid, so the top's move changes its world pose too, although nothing is set on it
    // after the reads.
    GameObject& readElsewhere = scene.CreateObject("elsewhere", read.mid);
    readElsewhere.transform().SetLocalRotation(EulerDegrees({90, 0, 0}));
    // The results are thrown away; the reads are there to have the world poses worked out and kept
    // before the move.
    for (const GameObject* o : {read.top, read.mid, read.leaf, &readElsewhere}) {
        o->transform().LocalToWorld();
        o->transform().Rotation();
        o->transform().LossyScale();
        o->transform().InverseTransformPoint({});
    }
    moveAndReparent(read, readElsewhere);

    // The same chain and the same moves, but with no pose read beforehand, which makes it the
    // reference.
    Chain fresh = build();
    GameObject& freshElsewhere = scene.CreateObject("elsewhere", fresh.mid);
    freshElsewhere.transform().SetLocalRotation(EulerDegrees({90, 0, 0}));
    moveAndReparent(fresh, freshElsewhere);
    expectSame(read.mid->transform(), fresh.mid->transform());
    expectSame(readElsewhere.transform(), freshElsewhere.transform());
    expectSame(read.leaf->transform(), fresh.leaf->transform());
}

TEST(Scene, ActiveInHierarchyFollowsFlagsAndParents) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("Test");
    GameObject& off = scene.CreateObject("off");
    GameObject& on = scene.CreateObject("on");
    GameObject& child = scene.CreateObject("child", &on);
    GameObject& grandchild = scene.CreateObject("grandchild", &child);
    off.SetActive(false);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());

    // Moving under an inactive parent must reach the grandchild as well, though neither object's
    // own flag changes.
    child.transform().SetParent(&off.transform());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    grandchild.SetActive(false);
    // Now the grandchild is held back by its own flag alone, so its parent comes back and it does
    // not.
    off.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    grandchild.SetActive(true);
    child.transform().SetParent(&on.transform());
    // After the move back, on is again two levels above the grandchild, and switching it off must
    // carry down through child.
    on.SetActive(false);
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
}

TEST(Scene, ComponentsOfATypeFollowThemAsTheyComeAndGo) {
    // Derives from Marker, so a query for Marker must return it along with the plain ones.
    struct Special : Marker {};
    Engine engine;
    Scene& scene = engine.world().CreateScene("Test");
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent);
    Marker& first = parent.AddComponent<Marker>();
    auto& counter = child.AddComponent<Counter>();
    Special& second = child.AddComponent<Special>();
    World& world = engine.world();
    // Queries again on each call, so the lists before and after adding and destroying can be
    // compared.
    const auto markers = [&] { return world.ComponentsOfType<Marker>(); };
    EXPECT_EQ(markers(), (std::vector<Component*>{&first, &second}));
    Marker& third = scene.CreateObject("later").AddComponent<Marker>();
    EXPECT_EQ(markers(), (std::vector<Component*>{&first, &second, &third}));

    // A child destroyed in the same frame as its parent is destroyed once.
    struct Destroyer : Component {
        GameObject* child = nullptr;
        GameObject* parent = nullptr;
        void OnFrame() override {
            if (!child)
                return;
            // The exchange clears the pointer before destruction, so a later frame returns early.
            // The child goes first, then the parent that contains it, which asks for the child a
            // second time.
            Destroy(*std::exchange(child, nullptr));
            Destroy(*parent);
        }
    };
    auto& destroyer = scene.CreateObject("destroyer").AddComponent<Destroyer>();
    destroyer.child = &child;
    destroyer.parent = &parent;
    const Ref<Counter> counterRef = &counter;
    int destroyed = 0;
    // Counts through a pointer into the test, because the component itself is freed before the
    // count is read.
    struct Watch : Component {
        int* destroyed = nullptr;
        void OnDestroyed() override { ++*destroyed; }
    };
    child.AddComponent<Watch>().destroyed = &destroyed;
    engine.Tick(0.02f);
    EXPECT_FALSE(counterRef);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(markers(), (std::vector<Component*>{&third}));
    EXPECT_EQ(world.Components().size(), 2u);  // the later marker and the destroyer
}

TEST(Scene, InstantiatesTemplatesAtAPoseUnderAParent) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("Test");
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    // The function fills a root object made for the copy. OnCreate must wait until it has set the
    // fields, as authoredAtCreate shows below.
    Template coin{"Coin", [](GameObject& root) {
                      root.AddComponent<Counter>().authored = 3;
                      root.GetScene().CreateObject("shine", &root);
                  }};
    GameObject& copy =
        engine.world().Instantiate(coin, {1, 2, 0}, EulerDegrees({0, 90, 0}), &parent.transform());
    EXPECT_EQ(copy.Name(), "Coin");
    EXPECT_EQ(copy.transform().Parent(), &parent.transform());
    // The pose given to Instantiate is in world space. Under a parent at x = 10 the copy must
    // stand at x = 1, so its local x is -9; taken as a local pose it would land at 11.
    EXPECT_NEAR(glm::distance(copy.transform().Position(), Vec3(1, 2, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(copy.GetComponent<Counter>()->authoredAtCreate, 3);
    EXPECT_EQ(copy.transform().ChildCount(), 1);
}

TEST(Scene, LoadingASceneReplacesTheLoadedOnesAtTheEndOfTheFrame) {
    Engine engine;
    int builds = 0;
    // The build function is kept under index 1 and runs again for each load, which builds counts.
    engine.scenes().Register(1, "Game", [&](Scene& s) {
        ++builds;
        s.CreateObject("thing").AddComponent<Counter>();
    });
    // Called outside a tick, the load takes effect at once, so its Counter can be found on the
    // next line.
    ASSERT_TRUE(engine.world().LoadScene(1));
    Ref<Counter> first = engine.world().FindObjectOfType<Counter>();
    ASSERT_TRUE(first);

    // Asks for the load from inside a frame. It lives in the scene being replaced, so it goes with
    // that scene and does not ask again.
    struct Loader : Component {
        void OnFrame() override { Engine::Current().world().LoadScene(1); }
    };
    engine.world().ActiveScene().CreateObject("loader").AddComponent<Loader>();
    engine.Tick(0.02f);
    EXPECT_FALSE(first);
    // One build comes from the direct load and one from the loader's request.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine.world().LoadedScenes().size(), 1u);
    // No scene was registered under index 5, so the load is refused and reported as false.
    EXPECT_FALSE(engine.world().LoadScene(5));
}

}  // namespace
}  // namespace rr
