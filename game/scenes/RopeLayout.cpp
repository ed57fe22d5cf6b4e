#include "game/scenes/RopeLayout.h"

#include <array>
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rope/RopeCursor.h"
#include "engine/rope/RopeEndAttachment.h"
#include "engine/rope/RopeRenderer.h"
#include "engine/rope/SimulatedRope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplinePath.h"
#include "game/board/ItemController.h"
#include "game/rope/Anchor.h"
#include "game/rope/Rope.h"
#include "game/scenes/BoardLayout.h"

namespace rr::game {
namespace {

// The board's slots are one unit apart, x from -1.5 to 1.5 and y from 0 to 2, in the plane z = 0.
// The rope runs from above the top left slot to below the bottom right one, so a straight rope
// crosses the board and a longer one can wind around the pins.
constexpr Vec3 kRopeStart{-2.0f, 3.3f, 0.0f};
constexpr Vec3 kAnchorRest{-1.0f, 3.3f, 0.0f};
constexpr Vec3 kAnchorTarget{2.0f, -1.2f, 0.0f};

// Pins stand between the slots, clear of the items around them, centred in the board's plane so
// that the anchor swinging around one stays in that plane.
constexpr std::array<Vec3, 6> kPins = {{{-1.0f, 0.5f, 0.0f},
                                        {0.0f, 0.5f, 0.0f},
                                        {1.0f, 0.5f, 0.0f},
                                        {-1.0f, 1.5f, 0.0f},
                                        {0.0f, 1.5f, 0.0f},
                                        {1.0f, 1.5f, 0.0f}}};
// A unit capsule (radius 0.5, height 2) scaled to a pin of radius 0.08 and height 0.6.
constexpr Vec3 kPinScale{0.16f, 0.3f, 0.16f};

constexpr float kRopeRadius = 0.05f;
constexpr float kAnchorRadius = 0.3f;

// From white while the rope is short, through yellow, to red at its maximum length.
Gradient RopeGradient() {
    return Gradient(
        {{{1.0f, 1.0f, 1.0f}, 0.0f}, {{1.0f, 0.85f, 0.2f}, 0.7f}, {{0.95f, 0.2f, 0.15f}, 1.0f}},
        {});
}

// The first component of type T on an object of the scene (nullptr when none).
template <typename T>
T* FindInScene(const Scene& scene) {
    for (const auto& object : scene.Objects()) {
        if (T* found = object->GetComponent<T>())
            return found;
    }
    return nullptr;
}

void BuildPins(Scene& scene) {
    GameObject& pins = scene.CreateObject("Rope Pins");
    for (std::size_t i = 0; i < kPins.size(); ++i) {
        GameObject& pin = scene.CreateObject("Rope Pin " + std::to_string(i + 1), &pins);
        pin.SetLayer(kPinLayer);
        pin.transform().SetPosition(kPins[i]);
        // Its length turned from y onto z: it stands out of the board towards the camera.
        pin.transform().SetRotation(EulerDegrees({90.0f, 0.0f, 0.0f}));
        pin.transform().SetLocalScale(kPinScale);
        pin.AddComponent<CapsuleCollider>();
        pin.AddComponent<MeshRenderer>().mesh = MeshShape::Capsule;
    }
}

Anchor& BuildAnchor(Scene& scene, Transform& target) {
    GameObject& object = scene.CreateObject("Anchor");
    object.transform().SetPosition(kAnchorRest);
    // A unit ball scaled to the anchor's size. Its collider is solid, so that the pointer finds
    // it; the rope collides with pins only.
    object.transform().SetLocalScale(Vec3(2.0f * kAnchorRadius));
    object.AddComponent<SphereCollider>();
    object.AddComponent<MeshRenderer>().mesh = MeshShape::Sphere;
    auto& anchor = object.AddComponent<Anchor>();
    anchor._target = target;
    anchor._snapSpeed = 8.0f;
    anchor._snapDistance = 0.6f;
    return anchor;
}

}  // namespace

RopeLine BuildRope(Scene& scene) {
    ItemController* items = FindInScene<ItemController>(scene);

    GameObject& start = scene.CreateObject("Rope Start");
    start.transform().SetPosition(kRopeStart);
    GameObject& target = scene.CreateObject("Anchor Target");
    target.transform().SetPosition(kAnchorTarget);
    BuildPins(scene);
    Anchor& anchor = BuildAnchor(scene, target.transform());

    auto& spline = scene.CreateObject("Rope Spline").AddComponent<SplinePath>();

    GameObject& object = scene.CreateObject("Rope");
    auto& simulated = object.AddComponent<SimulatedRope>();
    simulated.def.start = kRopeStart;
    simulated.def.particleRadius = kRopeRadius;
    simulated.collisionLayers = Layers::MaskOf(kPinLayer);
    object.AddComponent<RopeCursor>();
    auto& end = object.AddComponent<RopeEndAttachment>();
    end.target = anchor.transform();
    auto& renderer = object.AddComponent<RopeRenderer>();
    renderer.tube.radius = kRopeRadius;

    auto& rope = object.AddComponent<Rope>();
    rope._endAttachment = end;
    rope._ropeRenderer = renderer;
    rope._spline = spline;
    rope._progressionData = items->_progressionData;
    rope._lengthChangeAmount = 0.1f;
    rope._minTensionRate = 0.95f;
    rope._maxTensionRate = 0.99f;
    rope._textureScaleFactor = 0.5f;
    rope._gradient = RopeGradient();

    anchor._rope = rope;
    anchor._itemController = items;
    items->_rope = rope;
    items->_anchor = anchor.transform();
    items->_ropeEnd = target.transform();
    return RopeLine{rope, anchor, start.transform(), target.transform()};
}

}  // namespace rr::game
