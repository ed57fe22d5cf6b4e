/*
 * Gives physics tests an engine with one scene and a headless platform, and builds collider
 * objects in that scene. Each shape helper creates an object through Object, adds one collider,
 * fills in its fields and returns a reference to it, so a test can move, resize or switch off the
 * shape afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/World.h"

namespace rr::test {

/// An engine with an empty scene and helpers that put shapes in it.
struct PhysicsFixture : ::testing::Test {
    // Stays the first member: platform and scene are initialised from it in declaration order, and
    // destruction in reverse order takes the platform down before the engine.
    Engine engine;
    HeadlessPlatform platform{engine};
    Scene& scene = engine.world().CreateScene("Physics");

    GameObject& Object(Vec3 position, const std::string& name = "object") {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        return o;
    }
    SphereCollider& Sphere(Vec3 position, float radius, bool trigger = false) {
        auto& c = Object(position, "sphere").AddComponent<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        return c;
    }
    BoxCollider& Box(Vec3 position, Vec3 size, bool trigger = false) {
        auto& c = Object(position, "box").AddComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    CapsuleCollider& Capsule(Vec3 position, float radius, float height,
                             CapsuleCollider::Axis axis = CapsuleCollider::Axis::Y,
                             bool trigger = false) {
        auto& c = Object(position, "capsule").AddComponent<CapsuleCollider>();
        c.radius = radius;
        c.height = height;
        c.direction = axis;
        c.isTrigger = trigger;
        return c;
    }
};

}  // namespace rr::test
