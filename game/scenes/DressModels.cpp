#include "game/scenes/DressModels.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace rr::game {
namespace {

// Built-in shapes are unit sized: a cube of side 1, a sphere of diameter 1, a cylinder and a
// capsule of diameter 1 and height 2. Every model shares the stand; the skirt is the part that
// grows richer with the price.
constexpr Color kStand{0.95f, 0.93f, 0.96f, 1.0f};
constexpr float kPi = 3.14159265f;

GameObject& Part(GameObject& model, const std::string& name, Mesh shape, Vec3 position, Vec3 scale,
                 Color color) {
    GameObject& part = model.GetScene().CreateObject(name, &model);
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalScale(scale);
    auto& renderer = part.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(shape);
    renderer.material.color = color;
    return part;
}

// The little stand every dress rides on: a base and a pole up to the waist.
void Stand(GameObject& model) {
    Part(model, "Stand Base", MeshShape::Cylinder, {0.0f, -0.40f, 0.0f}, {0.26f, 0.015f, 0.26f},
         kStand);
    Part(model, "Stand Pole", MeshShape::Cylinder, {0.0f, -0.30f, 0.0f}, {0.035f, 0.10f, 0.035f},
         kStand);
}

// The bodice above the waist, in the dress's colour.
void Bodice(GameObject& model, Color color, float width) {
    // The bodice model is 0.18 wide at its widest; it stands on the waist.
    const float across = width / 0.18f;
    Part(model, "Bodice", Mesh::Model("dress_bodice"), {0.0f, 0.02f, 0.0f},
         {across, 1.0f, 0.8f * across}, color)
        .GetComponent<MeshRenderer>()
        ->material.gloss = 0.45f;
}

// A ring of small balls around the dress at a height: scallops, sequins or a halo of glints.
void Ring(GameObject& model, const std::string& name, int count, float radius, float height,
          float ball, Color color) {
    for (int i = 0; i < count; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
        Part(model, name + " " + std::to_string(i + 1), MeshShape::Sphere,
             {radius * std::cos(angle), height, radius * std::sin(angle)}, Vec3(ball), color);
    }
}

// Glints that keep sparkling around the richest dresses.
void Sparkle(GameObject& model, Color color, float rate) {
    GameObject& object = model.GetScene().CreateObject("Sparkle", &model);
    auto& sparkle = object.AddComponent<ParticleSystem>();
    sparkle.loop = true;
    sparkle.emissionRate = rate;
    sparkle.startColor = color;
    sparkle.Play();
}

// A simple A-line in pale cotton.
void Plain(GameObject& model) {
    constexpr Color kCotton{0.96f, 0.93f, 0.88f, 1.0f};
    Stand(model);
    Part(model, "Skirt", Mesh::Model("dress_aline"), {0.0f, -0.02f, 0.0f}, {1.0f, 1.0f, 0.9f},
         kCotton);
    Bodice(model, kCotton, 0.18f);
}

// Three tiers of ruffles, each wider than the one above.
void Ruffle(GameObject& model) {
    constexpr Color kBlush{0.98f, 0.72f, 0.80f, 1.0f};
    constexpr Color kBlushDeep{0.95f, 0.60f, 0.72f, 1.0f};
    Stand(model);
    for (int tier = 0; tier < 3; ++tier) {
        const float width = 0.26f + 0.08f * static_cast<float>(tier);
        Part(model, "Ruffle " + std::to_string(tier + 1), Mesh::Model("dress_frill"),
             {0.0f, 0.0f - 0.085f * static_cast<float>(tier), 0.0f}, {width, 0.045f, 0.85f * width},
             tier % 2 == 0 ? kBlush : kBlushDeep);
    }
    Bodice(model, kBlush, 0.18f);
}

// Lavender lace with a scalloped hem.
void Lace(GameObject& model) {
    constexpr Color kLavender{0.85f, 0.78f, 0.95f, 1.0f};
    constexpr Color kLace{1.0f, 1.0f, 1.0f, 1.0f};
    Stand(model);
    Part(model, "Skirt", Mesh::Model("dress_aline"), {0.0f, -0.01f, 0.0f}, {1.1f, 1.0f, 0.95f},
         kLavender);
    Ring(model, "Scallop", 10, 0.20f, -0.21f, 0.07f, kLace);
    Bodice(model, kLavender, 0.19f);
    Part(model, "Collar", MeshShape::Sphere, {0.0f, 0.25f, 0.0f}, {0.14f, 0.05f, 0.10f}, kLace);
}

// Deep plum velvet, fuller, with a gold sash.
void Velvet(GameObject& model) {
    constexpr Color kPlum{0.48f, 0.12f, 0.30f, 1.0f};
    constexpr Color kSash{1.0f, 0.78f, 0.34f, 1.0f};
    Stand(model);
    Part(model, "Skirt", Mesh::Model("dress_bell"), {0.0f, -0.01f, 0.0f}, {1.0f, 1.0f, 0.85f},
         kPlum);
    Part(model, "Sash", MeshShape::Cylinder, {0.0f, 0.05f, 0.0f}, {0.22f, 0.02f, 0.18f}, kSash);
    Bodice(model, kPlum, 0.20f);
}

// Teal sequins that glitter.
void Sequin(GameObject& model) {
    constexpr Color kTeal{0.37f, 0.77f, 0.79f, 1.0f};
    constexpr Color kSilver{0.92f, 0.96f, 1.0f, 1.0f};
    Stand(model);
    Part(model, "Skirt", Mesh::Model("dress_bell"), {0.0f, -0.01f, 0.0f}, {1.05f, 1.0f, 0.9f},
         kTeal);
    Ring(model, "Sequin Low", 12, 0.24f, -0.14f, 0.04f, kSilver);
    Ring(model, "Sequin High", 9, 0.18f, -0.02f, 0.035f, kSilver);
    Bodice(model, kTeal, 0.20f);
    Sparkle(model, kSilver, 8.0f);
}

// Metallic gold with a halo of glints: the richest dress.
void Gold(GameObject& model) {
    constexpr Color kGold{1.0f, 0.80f, 0.29f, 1.0f};
    constexpr Color kGlint{1.0f, 0.98f, 0.86f, 1.0f};
    Stand(model);
    Part(model, "Skirt", Mesh::Model("dress_gown"), {0.0f, -0.01f, 0.0f}, {1.0f, 1.0f, 0.85f},
         kGold);
    Part(model, "Train", MeshShape::Cylinder, {0.0f, -0.22f, 0.0f}, {0.60f, 0.03f, 0.50f}, kGold);
    Bodice(model, kGold, 0.21f);
    Part(model, "Crown", MeshShape::Sphere, {0.0f, 0.30f, 0.0f}, Vec3(0.07f), kGlint);
    // The halo stands in the board's plane, around the dress as the camera sees it.
    for (int i = 0; i < 8; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / 8.0f;
        Part(model, "Glint " + std::to_string(i + 1), MeshShape::Sphere,
             {0.36f * std::cos(angle), 0.36f * std::sin(angle), 0.0f}, Vec3(0.045f), kGlint);
    }
    Sparkle(model, kGlint, 14.0f);
}

Template Model(std::string name, void (*build)(GameObject&)) {
    return Template{std::move(name), build};
}

}  // namespace

void RegisterDressModels(Templates& templates) {
    templates.Register(Model("DressPlain", Plain));
    templates.Register(Model("DressRuffle", Ruffle));
    templates.Register(Model("DressLace", Lace));
    templates.Register(Model("DressVelvet", Velvet));
    templates.Register(Model("DressSequin", Sequin));
    templates.Register(Model("DressGold", Gold));
}

}  // namespace rr::game
