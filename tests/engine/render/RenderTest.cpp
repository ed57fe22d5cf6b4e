/*
 * Tests render components without looking at pixels: materials are copied per renderer, tweens
 * change those copies over time, particle systems start and stop, and the engine draws through a
 * replaceable backend. Time moves only through engine.Tick, so each expected value follows from
 * the sum of the ticks before it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/render/MaterialTweens.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"

namespace rr {
namespace {

TEST(MeshRenderer, EachRendererFadesItsOwnCopyOfATemplateMaterial) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("T");
    const Material itemMaterial{Color(0.2f, 0.6f, 1.0f, 1.0f)};
    auto& a = scene.CreateObject("a").AddComponent<MeshRenderer>();
    auto& b = scene.CreateObject("b").AddComponent<MeshRenderer>();
    a.mesh = Mesh::Model("item_adder_1");
    b.mesh = MeshShape::Sphere;
    a.material = itemMaterial;
    b.material = itemMaterial;

    a.material.SetAlpha(0.5f);
    b.material.color.r = 0.0f;

    EXPECT_EQ(a.material.color, Color(0.2f, 0.6f, 1.0f, 0.5f));
    EXPECT_EQ(b.material.color, Color(0.0f, 0.6f, 1.0f, 1.0f));
    EXPECT_EQ(itemMaterial.Alpha(), 1.0f);
    EXPECT_EQ(a.mesh.shape, MeshShape::Model);
}

TEST(MaterialTweens, FadeAndTintTheirOwnRendererOnlyAndEndWithIt) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("T");
    auto& faded = scene.CreateObject("faded").AddComponent<MeshRenderer>();
    auto& tinted = scene.CreateObject("tinted").AddComponent<MeshRenderer>();
    auto& doomed = scene.CreateObject("doomed").AddComponent<MeshRenderer>();
    Tween fade = Tweens::FadeMaterial(faded, 0.0f, 0.1f).SetEase(Ease::Linear);
    Tween tint = Tweens::ColorMaterial(tinted, Color(1, 0, 0, 0.5f), 0.1f).SetEase(Ease::Linear);
    Tween orphan = Tweens::FadeMaterial(doomed, 0.0f, 0.1f);

    engine.Tick(0.05f);
    // Half of the 0.1 s has passed and the ease is linear, so each value is midway: alpha 1 to 0
    // gives 0.5, and the tint's alpha 1 to 0.5 gives 0.75.
    EXPECT_NEAR(faded.material.Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(faded.material.color.g, 1.0f, 1e-6f);  // a fade leaves the colour alone
    EXPECT_NEAR(tinted.material.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(tinted.material.color.a, 0.75f, 1e-4f);

    Component::Destroy(doomed.gameObject());
    engine.Tick(0.01f);  // gone at the end of this frame, before its fade is done
    // Brings the total to 0.11 s, past the end of both surviving tweens, which must then sit
    // exactly on their targets.
    engine.Tick(0.05f);
    EXPECT_EQ(faded.material.Alpha(), 0.0f);
    EXPECT_EQ(tinted.material.color, Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(fade.IsComplete());
    EXPECT_TRUE(tint.IsComplete());
    // Neither active nor complete: the tween was dropped with its renderer instead of being run to
    // its end.
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_FALSE(orphan.IsComplete());
}

TEST(ParticleSystem, PlaysUntilStoppedOrUntilItsDurationWhenNotLooping) {
    Engine engine;
    Scene& scene = engine.world().CreateScene("T");
    auto& looping = scene.CreateObject("fast").AddComponent<ParticleSystem>();
    auto& once = scene.CreateObject("burst").AddComponent<ParticleSystem>();
    once.loop = false;
    once.duration = 0.1f;
    EXPECT_FALSE(looping.IsPlaying());  // nothing plays until asked

    looping.Play();
    once.Play();
    for (int i = 0; i < 4; ++i)
        engine.Tick(0.02f);
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_TRUE(once.IsPlaying());
    // The first four ticks reach 0.08 s of the 0.1 s duration. Two more reach 0.12 s, so the check
    // does not depend on rounding at exactly 0.1.
    engine.Tick(0.02f);
    engine.Tick(0.02f);
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_FALSE(once.IsPlaying());

    looping.Stop();
    EXPECT_FALSE(looping.IsPlaying());
    once.Play();  // plays its cycle again from the start
    for (int i = 0; i < 4; ++i)
        engine.Tick(0.02f);
    // Another 0.08 s: it is still playing only because Play started the cycle from zero.
    EXPECT_TRUE(once.IsPlaying());
}

TEST(Renderer, TheEngineRendersEveryFrameThroughItsBackend) {
    Engine engine;
    auto owned = std::make_unique<NullRenderer>();
    // Taken before the move below empties owned; the engine holds the object from then on, so the
    // reference is used only until the renderer is replaced.
    NullRenderer& backend = *owned;
    engine.SetRenderer(std::move(owned));
    engine.Tick(0.02f);
    engine.Tick(0.02f);
    EXPECT_EQ(backend.FramesDrawn(), 2);
    EXPECT_EQ(&engine.renderer(), &backend);

    engine.SetRenderer(nullptr);  // back to drawing nothing, never to no backend
    engine.Tick(0.02f);
    EXPECT_NE(dynamic_cast<NullRenderer*>(&engine.renderer()), nullptr);
}

}  // namespace
}  // namespace rr
