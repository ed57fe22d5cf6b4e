#include "game/scenes/SceneWiring.h"

#include "engine/rope/SimulatedRope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/board/ItemController.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/rope/Anchor.h"
#include "game/rope/Rope.h"
#include "game/scenes/DressLayout.h"
#include "game/scenes/FeedbackLayout.h"
#include "game/scenes/RopeLayout.h"
#include "game/ui/CameraController.h"
#include "game/ui/DropdownController.h"
#include "game/ui/MoneyParticleController.h"
#include "game/ui/PurchaseRefusal.h"
#include "game/upgrades/UpgradeController.h"

namespace rr::game {
namespace {

// Owns every listener it adds, so they end with the scene.
class SceneWiring : public Component {
public:
    void OnFirstFrame() override {
        WireCameras();
        WireRopeLine();
        WireCues();
        WireMenus();
    }

    Ref<GameController> game;
    Ref<LevelController> levels;
    Ref<CameraController> cameras;
    Ref<ItemController> items;
    Ref<PurchaseRefusal> refusal;
    Ref<Rope> rope;
    Ref<SimulatedRope> simulated;
    Ref<Anchor> anchor;
    Ref<MoneyParticleController> money;
    FeedbackCues cues;
    Ref<DropdownController> settings;
    Ref<UpgradeController> upgrades;

private:
    // The level-end view on a win or a loss, the board's again when the next level loads. A
    // level loaded with no win or loss before it (a restart, the debug keys) changes nothing.
    void WireCameras() {
        if (!game || !levels)
            return;
        const auto view = [this](CameraStatus status) {
            return [this, status] {
                if (cameras)
                    cameras->ChangeCameraStatus(status);
            };
        };
        game->onComplete.AddListener(*this, view(CameraStatus::Camera2));
        game->onFail.AddListener(*this, view(CameraStatus::Camera2));
        levels->onLevelLoaded.AddListener(*this, view(CameraStatus::Camera1));
    }

    void WireRopeLine() {
        if (!game || !items)
            return;
        // Whenever the level's content is replaced (an advance, a restart, a failure).
        game->onLevelChanged.AddListener(*this, [this](int) {
            if (anchor && rope && simulated)
                RestRopeLine(*anchor, *rope, *simulated);
        });
        // The rope settles again once an item has been dragged through it.
        items->onItemPickedUp.AddListener(*this, [this] {
            if (rope)
                rope->StartOptimizingLength(true);
        });
    }

    void WireCues() {
        const auto play = [](const Cue& cue) { return [cue](auto&&...) { cue.Play(); }; };
        if (game) {
            game->onMoneySpent.AddListener(*this, play(cues.purchase));
            game->onComplete.AddListener(*this, play(cues.win));
        }
        if (items)
            items->onItemMerged.AddListener(*this, play(cues.merge));
        if (anchor)
            anchor->onAttached.AddListener(*this, play(cues.attach));
        if (refusal)
            refusal->onRefused.AddListener(*this, play(cues.refused));
        if (money)
            // Every coin is heard; a buzz for each would drown the other haptics, so only the
            // coin that pays its burst is felt.
            money->onCoinArrived.AddListener(*this, [cue = cues.coin](bool pays) {
                cue.Sound();
                if (pays)
                    cue.Vibrate();
            });
    }

    // A level that ends folds the settings column and slides the upgrade menu shut, out of the
    // way of the level-end screens and closed for the next level.
    void WireMenus() {
        if (!game)
            return;
        const auto close = [this] {
            if (settings)
                settings->CloseMenu();
        };
        game->onComplete.AddListener(*this, close);
        game->onFail.AddListener(*this, close);
        const auto slideShut = [this] {
            if (upgrades)
                upgrades->CloseUpgradeMenu();
        };
        game->onComplete.AddListener(*this, slideShut);
        game->onFail.AddListener(*this, slideShut);
    }
};

}  // namespace

void WireScene(Scene& scene, const SceneParts& parts) {
    auto& wiring = scene.CreateObject("Scene Wiring").AddComponent<SceneWiring>();
    wiring.game = &parts.game;
    wiring.levels = &parts.levels;
    wiring.cameras = &parts.cameras;
    wiring.items = &parts.items;
    wiring.refusal = parts.items._refusal;
    wiring.rope = &parts.rope.rope;
    wiring.simulated = &parts.rope.simulated;
    wiring.anchor = &parts.rope.anchor;
    wiring.money = &parts.dresses.money;
    wiring.cues = parts.cues;
    wiring.settings = &parts.settings;
    wiring.upgrades = &parts.upgrades;
}

}  // namespace rr::game
