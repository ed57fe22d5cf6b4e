#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Rigidbody.h"

namespace rr {
namespace {

std::vector<std::string> trace;

// Hears the contacts of its object, as "<own name> < <other's name>".
struct Recorder : Component {
    void OnContactEnter(Collider& other) override {
        trace.push_back(gameObject().Name() + " < " + other.gameObject().Name());
    }
};

struct ContactTest : test::PhysicsFixture {
    ContactTest() { trace.clear(); }

    // A resting item (solid box) and a dress (trigger ball) far to its left.
    BoxCollider& item = Named(Box({0, 0, 0}, {1, 1, 1}), "item");
    SphereCollider& dress = Named(Sphere({-3, 0, 0}, 0.5f, /*trigger=*/true), "dress");

    template <typename C>
    C& Named(C& collider, const char* name) {
        collider.gameObject().SetName(name);
        collider.gameObject().template AddComponent<Recorder>();
        return collider;
    }
    std::vector<std::string> StepTo(float x) {
        trace.clear();
        dress.transform().SetPosition({x, 0, 0});
        platform.RunFrames(1);  // one physics step
        return trace;
    }
};

using Trace = std::vector<std::string>;

TEST_F(ContactTest, AnEntryIsRaisedOnBothObjectsOnceAndAgainOnlyAfterSeparating) {
    item.gameObject().AddComponent<Recorder>();  // every component of the object hears it
    const Trace entry = {"item < dress", "item < dress", "dress < item"};
    EXPECT_EQ(StepTo(-1.1f), Trace{});
    EXPECT_EQ(StepTo(-0.9f), entry);
    EXPECT_EQ(StepTo(0.0f), Trace{});  // still inside
    EXPECT_EQ(StepTo(0.9f), Trace{});
    EXPECT_EQ(StepTo(3.0f), Trace{});  // out
    EXPECT_EQ(StepTo(0.5f), entry);    // and in again
}

TEST_F(ContactTest, OnlyPairsWithATriggerCountAndTheFlagSwitchesAtRunTime) {
    dress.isTrigger = false;
    EXPECT_EQ(StepTo(0.0f), Trace{});  // two solids pass through each other silently

    item.isTrigger = true;  // the item is picked up
    EXPECT_EQ(StepTo(0.1f), (Trace{"item < dress", "dress < item"}));
    EXPECT_EQ(StepTo(0.2f), Trace{});

    item.isTrigger = false;  // dropped: the pair is no trigger pair any more
    EXPECT_EQ(StepTo(0.3f), Trace{});
    dress.isTrigger = true;
    EXPECT_EQ(StepTo(0.4f), (Trace{"item < dress", "dress < item"}));

    // Two colliders of one object never meet.
    item.gameObject().AddComponent<SphereCollider>().isTrigger = true;
    EXPECT_EQ(StepTo(5.0f), Trace{});
}

TEST_F(ContactTest, SwitchedOffCollidersTakeNoPartAndEnterAgainWhenBack) {
    StepTo(0.0f);
    item.gameObject().SetActive(false);
    EXPECT_EQ(StepTo(0.1f), Trace{});
    item.gameObject().SetActive(true);
    EXPECT_EQ(StepTo(0.2f), (Trace{"item < dress", "dress < item"}));

    dress.SetEnabled(false);
    EXPECT_EQ(StepTo(0.3f), Trace{});
    dress.SetEnabled(true);
    EXPECT_EQ(StepTo(0.4f), (Trace{"item < dress", "dress < item"}));

    // One being destroyed takes no part for the rest of its frame.
    StepTo(3.0f);
    Component::Destroy(dress.gameObject());
    EXPECT_EQ(StepTo(0.0f), Trace{});
}

TEST_F(ContactTest, ContactsComeAfterThePhysicsStepHooksAndBodiesMoveByTheirVelocity) {
    struct Pusher : Component {
        void OnPhysicsStep() override { trace.push_back("step"); }
    };
    dress.gameObject().AddComponent<Pusher>();
    auto& body = dress.gameObject().AddComponent<Rigidbody>();
    body.velocity = {25, 0, 0};  // half a unit per step
    platform.RunFrames(1);       // bodies move from their creation, hooks from their first frame
    EXPECT_NEAR(dress.transform().Position().x, -2.5f, 1e-4f);
    trace.clear();
    platform.RunFrames(3);
    EXPECT_NEAR(dress.transform().Position().x, -1.0f, 1e-4f);
    // The dress touched the item at the third step, after that step's hooks.
    EXPECT_EQ(trace, (Trace{"step", "step", "step", "item < dress", "dress < item"}));

    body.isKinematic = true;
    platform.RunFrames(3);
    EXPECT_NEAR(dress.transform().Position().x, -1.0f, 1e-4f);
}

}  // namespace
}  // namespace rr
