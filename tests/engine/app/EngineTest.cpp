/*
 * Checks that engines living side by side stay apart. Outside frames the newest live engine is
 * current, while an engine makes itself current as it ticks, calls component hooks or is torn
 * down. The tests create several engines in one process and compare Engine::Current(), work counts
 * and random draws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace rr {
namespace {

// Notes which engine is current whenever the engine calls it.
struct Witness : Component {
    void OnCreate() override { created = &Engine::Current(); }
    void OnFrame() override { framed = &Engine::Current(); }
    // Written through a pointer to the test's local, because the component is gone by the time the
    // result is read.
    void OnDestroyed() override { *destroyedInItsEngine = &Engine::Current() == created; }
    Routine Wait() { co_await NextFrame(); }

    Engine* created = nullptr;
    Engine* framed = nullptr;
    bool* destroyedInItsEngine = nullptr;
};

TEST(Engine, EachEngineRunsItsOwnComponentsWithItselfCurrent) {
    bool destroyedInItsEngine = false;
    auto a = std::make_unique<Engine>();
    Engine b;  // the newest: current outside any frame
    EXPECT_EQ(&Engine::Current(), &b);

    Witness& witness = a->world().CreateScene("A").CreateObject("w").AddComponent<Witness>();
    witness.destroyedInItsEngine = &destroyedInItsEngine;
    EXPECT_EQ(witness.created, a.get());
    // Ticking the newer engine must leave the witness unframed: a tick reaches the components of
    // its own engine's world alone.
    b.Tick(0.02f);
    EXPECT_EQ(witness.framed, nullptr);
    a->Tick(0.02f);
    EXPECT_EQ(witness.framed, a.get());

    // Its routines, tweens and colliders join its own engine.
    witness.StartRoutine(witness.Wait());
    Tweens::Move(witness.transform(), Vec3(1.0f), 1.0f);  // outside a frame: the newest's
    {
        const Engine::Scope scope(*a);
        Tweens::Move(witness.transform(), Vec3(2.0f), 1.0f);
    }
    witness.gameObject().AddComponent<SphereCollider>();
    // The routine and the collider followed their component into its engine, but each tween went
    // to the engine current at the call, though both move the same transform.
    EXPECT_EQ(a->routines().Count(), 1u);
    EXPECT_EQ(b.routines().Count(), 0u);
    EXPECT_EQ(a->tweens().ActiveCount(), 1);
    EXPECT_EQ(b.tweens().ActiveCount(), 1);
    EXPECT_EQ(a->physics().ActiveColliders().size(), 1u);
    EXPECT_TRUE(b.physics().ActiveColliders().empty());

    // Its teardown too, while the newer engine lives on.
    a.reset();
    EXPECT_TRUE(destroyedInItsEngine);
    EXPECT_EQ(&Engine::Current(), &b);
}

TEST(Engine, TheNewestLiveEngineIsCurrentWhicheverEndsFirst) {
    EXPECT_THROW(Engine::Current(), std::logic_error);
    for (bool olderFirst : {true, false}) {
        std::optional<Engine> older(std::in_place);
        std::optional<Engine> newer(std::in_place);
        std::optional<Engine> newest(std::in_place);
        EXPECT_EQ(&Engine::Current(), &*newest);
        (olderFirst ? older : newest).reset();
        newer.reset();
        // With the older ended first, the newest stays current; otherwise both later engines are
        // gone and the oldest takes over again.
        Engine& left = olderFirst ? *newest : *older;
        EXPECT_EQ(&Engine::Current(), &left);
        {
            Engine inner;
            EXPECT_EQ(&Engine::Current(), &inner);
        }
        EXPECT_EQ(&Engine::Current(), &left);
    }
    EXPECT_THROW(Engine::Current(), std::logic_error);
}

TEST(Engine, RandomNumbersOfOneEngineDoNotMoveTheOthers) {
    Engine a;
    Engine b;
    a.random().Seed(5);
    const int first = a.random().Range(0, 1000000);
    a.random().Seed(5);
    // If both engines drew from one generator, these ten draws would move its sequence on, and the
    // next number would hardly match the first.
    for (int i = 0; i < 10; ++i)
        b.random().Range(0, 1000000);
    EXPECT_EQ(a.random().Range(0, 1000000), first);
}

}  // namespace
}  // namespace rr
