#include "game/scenes/Levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/core/LevelData.h"
#include "game/core/LevelObject.h"
#include "game/core/LevelOrder.h"
#include "game/scenes/BoardLayout.h"
#include "game/scenes/RopeLayout.h"

namespace rr::game {
namespace {

// A unit capsule (radius 0.5, height 2) scaled to a pin of radius 0.08 and height 0.6.
constexpr Vec3 kPinScale{0.16f, 0.3f, 0.16f};
constexpr float kPinRadius = 0.08f;
constexpr Color kPearl{0.949f, 0.933f, 0.965f, 1.0f};  // #F2EEF6

// Where pins may stand: on the board, below the dress queue along its top.
constexpr float kPinLeft = -2.2f;
constexpr float kPinRight = 2.2f;
constexpr float kPinBottom = -1.7f;
constexpr float kPinTop = 2.6f;
// The slots' centres, one unit apart, and half an item's side: a pin there would stand in an item.
constexpr float kSlotLeft = -1.5f;
constexpr float kSlotBottom = 0.0f;
constexpr int kColumns = 4;
constexpr int kRows = 3;
constexpr float kItemHalf = 0.4f;
// Room the anchor needs at its rest and on its target, and the resting rope beside a pin.
constexpr float kClearOfAnchor = 0.6f;
constexpr float kClearOfTarget = 0.8f;
constexpr float kClearOfRope = 0.25f;

std::string Point(Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + t * ab);
}

void BuildPin(Scene& scene, GameObject& pins, Vec2 place, int number) {
    const Vec3 position{place.x, place.y, 0.0f};
    GameObject& pin = scene.CreateObject("Pin " + std::to_string(number), &pins);
    pin.SetLayer(kPinLayer);
    pin.transform().SetLocalPosition(position);
    // Its length turned from y onto z: it stands out of the board towards the camera.
    pin.transform().SetLocalRotation(EulerDegrees({90.0f, 0.0f, 0.0f}));
    pin.transform().SetLocalScale(kPinScale);
    pin.AddComponent<CapsuleCollider>();
    auto& peg = pin.AddComponent<MeshRenderer>();
    peg.mesh = MeshShape::Capsule;
    peg.material.color = kPearl;
    peg.material.gloss = 1.0f;
    peg.shadowRadius = 1.6f;
    // A round head at the end nearest the camera.
    GameObject& head = scene.CreateObject(pin.Name() + " Head", &pins);
    head.transform().SetLocalPosition(position + Vec3(0.0f, 0.0f, -0.3f));
    head.transform().SetLocalScale(Vec3(0.24f));
    auto& headRenderer = head.AddComponent<MeshRenderer>();
    headRenderer.mesh = Mesh::Model("peg_head");
    headRenderer.material.color = kPearl;
    headRenderer.material.gloss = 1.0f;
}

}  // namespace

void RegisterLevelTemplates(Templates& templates, const LevelOrder& order) {
    for (const LevelData& level : order.levelOrder) {
        templates.Register(Template{level.levelObject, [pins = level.pins](GameObject& root) {
                                        root.AddComponent<LevelObject>();
                                        Scene& scene = root.GetScene();
                                        GameObject& group = scene.CreateObject("Pins", &root);
                                        for (std::size_t i = 0; i < pins.size(); ++i)
                                            BuildPin(scene, group, pins[i],
                                                     static_cast<int>(i) + 1);
                                    }});
    }
}

std::string PinProblem(Vec2 point) {
    if (point.x < kPinLeft || point.x > kPinRight || point.y < kPinBottom || point.y > kPinTop)
        return "expected a point on the board, between " + Point({kPinLeft, kPinBottom}) + " and " +
               Point({kPinRight, kPinTop});
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const Vec2 slot{kSlotLeft + static_cast<float>(column),
                            kSlotBottom + static_cast<float>(row)};
            const Vec2 apart = glm::abs(point - slot);
            if (apart.x < kItemHalf + kPinRadius && apart.y < kItemHalf + kPinRadius)
                return "stands on the slot at " + Point(slot) + ", where an item goes";
        }
    }
    const Vec2 start{kRopeStart}, rest{kAnchorRest}, target{kAnchorTarget};
    if (glm::distance(point, rest) < kClearOfAnchor)
        return "stands where the anchor rests, " + Point(rest);
    if (glm::distance(point, target) < kClearOfTarget)
        return "stands on the anchor's target, " + Point(target);
    if (DistanceToSegment(point, start, rest) < kClearOfRope)
        return "stands in the way of the rope at rest, from " + Point(start) + " to " + Point(rest);
    return {};
}

}  // namespace rr::game
