#include "game/scenes/DressLayout.h"

#include <string>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineRider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "game/board/ItemController.h"
#include "game/economy/ProgressionData.h"
#include "game/rope/Anchor.h"
#include "game/rope/Dress.h"
#include "game/rope/DressController.h"
#include "game/rope/Rope.h"
#include "game/scenes/BoardLayout.h"
#include "game/scenes/RopeLayout.h"
#include "game/scenes/ScreenLayout.h"
#include "game/ui/MoneyParticleController.h"
#include "game/ui/UIController.h"

namespace rr::game {
namespace {

// The queue runs along the top of the board, above the slots, from its right edge to the rope's
// start at its top left.
constexpr Vec3 kDressSpawn{2.0f, 3.3f, 0.0f};
constexpr int kQueueSize = 4;
// The models are made about 0.8 units tall; a little larger reads better beside the tiles.
constexpr float kModelScale = 1.2f;
// The model rides in front of the rope, so that it shows over an item's face as it passes
// through it rather than inside the tile; its price label floats in front of it.
constexpr Vec3 kModelOffset{0.0f, 0.0f, -0.45f};
constexpr Vec3 kLabelPlace{0.0f, 0.62f, -0.5f};

// The dress's trigger sits behind the board's plane: it still meets the items (which stand out
// of the board on both sides), while the pointer finds the anchor and the items, and the drag
// surface, in front of it.
constexpr float kDressRadius = 0.2f;
constexpr Vec3 kDressTriggerCenter{0.0f, 0.0f, 0.25f};

constexpr Color kPriceColor{0.35f, 0.18f, 0.29f, 1.0f};
constexpr Color kCoin{1.0f, 0.824f, 0.290f, 1.0f};
constexpr Color kFastParticles{1.0f, 1.0f, 1.0f, 0.9f};

// One coin of a burst: a gold image that never stands in the pointer's way.
Template CoinTemplate() {
    return Template{"Coin", [](GameObject& root) {
                        auto& rect = root.AddComponent<RectTransform>();
                        rect.SetAnchor(Vec2(0.0f));
                        rect.SetSizeDelta(Vec2(180.0f));
                        auto& image = root.AddComponent<Image>();
                        image.sprite = "coin";
                        image.color = kCoin;
                        image.raycastTarget = false;
                    }};
}

// The coin beside the amount on the money counter, where the coins land (the screens put it
// there); the counter itself without one.
Transform& MoneyHolder(Transform& counter) {
    for (Transform* child : counter.Children()) {
        if (child->gameObject().Name() == "Money Coin")
            return *child;
    }
    return counter;
}

MoneyParticleController& BuildMoneyBurst(Scene& scene, const Screens& screens) {
    auto& money =
        scene.CreateObject("MoneyParticleController").AddComponent<MoneyParticleController>();
    Transform& counter = *screens.ui.moneyText->transform().Parent();
    money.moneyTemplate = CoinTemplate();
    money.canvas = screens.canvas;
    money.moneyHolderTransform = MoneyHolder(counter);
    money.moneyHolderParent = counter;
    money.minDesiredLength = 60.0f;
    money.maxDesiredLength = 160.0f;
    money.speedMin = 300.0f;
    money.speedMax = 600.0f;
    return money;
}

// A model for every price range of the tables, or an error naming the one the world lacks.
void CheckDressModels(const ProgressionData& progression) {
    for (const DressData& range : progression.DressDatas()) {
        if (!Engine::Current().templates().Find(range.DressTemplate()))
            Log::Error("progression.json: dressDatas: there is no dress model named \"" +
                       range.DressTemplate() + "\"; dresses of " +
                       std::to_string(range.MinPrice()) + " to " +
                       std::to_string(range.MaxPrice()) + " show none");
    }
}

}  // namespace

Template DressTemplate(std::shared_ptr<const ProgressionData> progression) {
    return Template{"Dress", [progression](GameObject& root) {
                        Scene& scene = root.GetScene();
                        root.SetLayer(kDressLayer);
                        auto& dress = root.AddComponent<Dress>();
                        auto& trigger = root.AddComponent<SphereCollider>();
                        trigger.isTrigger = true;
                        trigger.radius = kDressRadius;
                        trigger.center = kDressTriggerCenter;
                        root.AddComponent<SplineRider>().SetEnabled(false);

                        GameObject& placeholder = scene.CreateObject("Dress Placeholder", &root);
                        placeholder.transform().SetLocalScale(Vec3(kModelScale));
                        GameObject& label = scene.CreateObject("Price Label", &root);
                        label.transform().SetLocalPosition(kLabelPlace);
                        auto& price = label.AddComponent<WorldText>();
                        price.fontSize = 0.28f;
                        price.color = kPriceColor;
                        price.backgroundColor = {1.0f, 1.0f, 1.0f, 0.9f};
                        GameObject& fast = scene.CreateObject("Fast Particles", &root);
                        auto& particles = fast.AddComponent<ParticleSystem>();
                        particles.loop = true;
                        particles.emissionRate = 20.0f;
                        particles.startColor = kFastParticles;

                        dress._priceText = price;
                        dress._dressPlaceholder = placeholder.transform();
                        dress._dressModelOffset = kModelOffset;
                        dress._progressionData = progression;
                        dress.fastParticle = particles;
                    }};
}

DressLine BuildDresses(Scene& scene, const RopeLine& rope, const Screens& screens,
                       ItemController& items) {
    CheckDressModels(*items._progressionData);
    GameObject& spawn = scene.CreateObject("Dress Spawn Point");
    spawn.transform().SetPosition(kDressSpawn);

    auto& controller = scene.CreateObject("DressController").AddComponent<DressController>();
    controller._spline = rope.rope._spline;
    controller._anchor = rope.anchor;
    controller._dressTemplate = DressTemplate(items._progressionData);
    controller._queueSize = kQueueSize;
    controller._itemController = items;
    controller._dressPrice = 2;
    controller._dressSpawnPeriod = 1.2f;
    controller._dressSpawnPoint = spawn.transform();
    controller._ropeStartPoint = rope.start;
    controller._initialFollowSpeed = 2.0f;
    rope.anchor._dressController = controller;

    return DressLine{controller, BuildMoneyBurst(scene, screens)};
}

}  // namespace rr::game
