#include "game/scenes/RopeLayout.h"

#include <array>
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RopeRenderer.h"
#include "engine/rope/RopeCursor.h"
#include "engine/rope/RopeEndAttachment.h"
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
// Below the start, out of the way of the dress queue that runs along the top to the start.
constexpr Vec3 kAnchorRest{-2.0f, 2.7f, 0.0f};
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

// The rope is drawn thicker than it collides, about a pin's radius, so it reads on a phone.
constexpr float kTubeRadius = 0.075f;
constexpr Color kPearl{0.949f, 0.933f, 0.965f, 1.0f};       // #F2EEF6
constexpr Color kCandyPink{1.0f, 0.435f, 0.639f, 1.0f};     // #FF6FA3
constexpr Color kTargetColor{1.0f, 0.478f, 0.478f, 0.85f};  // coral, a little see-through

// From mint while the rope is relaxed, through butter, to coral at its maximum length.
Gradient RopeGradient() {
    return Gradient({{{0.494f, 0.851f, 0.651f}, 0.0f},
                     {{1.0f, 0.886f, 0.478f}, 0.6f},
                     {{1.0f, 0.478f, 0.478f}, 1.0f}},
                    {});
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
        auto& peg = pin.AddComponent<MeshRenderer>();
        peg.mesh = MeshShape::Capsule;
        peg.material.color = kPearl;
        peg.material.gloss = 1.0f;
        peg.shadowRadius = 1.6f;
        // A round head at the end nearest the camera.
        GameObject& head = scene.CreateObject(pin.Name() + " Head");
        head.transform().SetPosition(kPins[i] + Vec3(0.0f, 0.0f, -0.3f));
        head.transform().SetLocalScale(Vec3(0.24f));
        auto& headRenderer = head.AddComponent<MeshRenderer>();
        headRenderer.mesh = Mesh::Model("peg_head");
        headRenderer.material.color = kPearl;
        headRenderer.material.gloss = 1.0f;
    }
}

Anchor& BuildAnchor(Scene& scene, Transform& target) {
    GameObject& object = scene.CreateObject("Anchor");
    object.transform().SetPosition(kAnchorRest);
    // A unit ball scaled to the anchor's size. Its collider is solid, so that the pointer finds
    // it; the rope collides with pins only.
    object.transform().SetLocalScale(Vec3(2.0f * kAnchorRadius));
    // Dropped on an item, the anchor still takes the press: the item's block stands nearer the
    // camera than the ball, and a board full of items would leave no way to lift it.
    object.AddComponent<SphereCollider>().pressPriority = 1;
    auto& ball = object.AddComponent<MeshRenderer>();
    ball.mesh = MeshShape::Sphere;
    ball.material.color = kCandyPink;
    ball.material.gloss = 0.9f;
    ball.shadowRadius = 0.7f;
    auto& anchor = object.AddComponent<Anchor>();
    anchor._target = target;
    anchor._snapSpeed = 8.0f;
    anchor._snapDistance = 0.6f;
    return anchor;
}

}  // namespace

RopeLine BuildRope(Scene& scene, ItemController& items) {
    GameObject& start = scene.CreateObject("Rope Start");
    start.transform().SetPosition(kRopeStart);
    // The rope's start is a post; the anchor's target a ring on the board, so the first-time
    // player sees where to drag.
    GameObject& postObject = scene.CreateObject("Rope Start Post", &start);
    postObject.transform().SetLocalScale(Vec3(0.3f));
    auto& post = postObject.AddComponent<MeshRenderer>();
    post.mesh = MeshShape::Sphere;
    post.material.color = kPearl;
    post.material.gloss = 1.0f;
    post.shadowRadius = 0.6f;
    GameObject& target = scene.CreateObject("Anchor Target");
    target.transform().SetPosition(kAnchorTarget);
    GameObject& pad = scene.CreateObject("Anchor Target Pad", &target);
    pad.transform().SetLocalPosition({0.0f, 0.0f, 0.18f});
    auto& ring = pad.AddComponent<MeshRenderer>();
    ring.mesh = Mesh::Model("target");
    ring.material.color = kTargetColor;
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
    renderer.tube.radius = kTubeRadius;
    renderer.tube.sides = 10;

    auto& rope = object.AddComponent<Rope>();
    rope._endAttachment = end;
    rope._ropeRenderer = renderer;
    rope._spline = spline;
    rope._progressionData = items._progressionData;
    rope._lengthChangeAmount = 0.1f;
    rope._minTensionRate = 0.95f;
    rope._maxTensionRate = 0.99f;
    rope._textureScaleFactor = 0.5f;
    rope._gradient = RopeGradient();

    anchor._rope = rope;
    anchor._itemController = &items;
    // The rope settles again once an item has been dragged through it.
    items.onItemPickedUp.AddListener(rope, [&rope] { rope.StartOptimizingLength(true); });
    items._anchor = anchor.transform();
    items._ropeEnd = target.transform();
    return RopeLine{rope, anchor, start.transform(), target.transform()};
}

}  // namespace rr::game
