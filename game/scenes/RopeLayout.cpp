#include "game/scenes/RopeLayout.h"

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
#include "game/rope/DressController.h"
#include "game/rope/Rope.h"
#include "game/scenes/BoardLayout.h"

namespace rr::game {
namespace {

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
    items._anchor = anchor.transform();
    items._ropeEnd = target.transform();
    return RopeLine{rope, simulated, anchor, start.transform(), target.transform()};
}

void RestRopeLine(Anchor& anchor, Rope& rope, SimulatedRope& simulated) {
    anchor.Rest(kAnchorRest);
    rope.StopOptimizingLength();
    simulated.Sim().LayStraight(kAnchorRest);
    if (anchor._dressController)
        anchor._dressController->StopFollowingAndSnapToRope();
}

}  // namespace rr::game
