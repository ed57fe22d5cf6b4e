/*
 * Stores which upgrade is speaking, then fires a signal that carries no arguments, so listeners
 * read the upgrade back from the controller. The menu slide is one tween under a shared id, and a
 * debug action adds money through the game controller.
 */
#include "game/upgrades/UpgradeController.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/core/GameController.h"

namespace rr::game {
namespace {

constexpr const char* kMenuAnimation = "MenuAnimation";
constexpr int kDebugMoney = 3000000;

}  // namespace

void UpgradeController::RaiseUpgradeInitializatonEvent(GameObject& upgradeObject,
                                                       std::type_index upgradeType) {
    _upgradeObject = &upgradeObject;
    _upgradeType = upgradeType;
    OnUpgradeInitialization.Invoke();
}

void UpgradeController::RaiseUpgradeEvent(GameObject& upgradeObject, std::type_index upgradeType) {
    _upgradeObject = &upgradeObject;
    _upgradeType = upgradeType;
    OnUpgrade.Invoke();
}

void UpgradeController::Animate(float targetPos) {
    // A slide under way stops where it is; the new one covers only the distance left.
    Tweens::Kill(kMenuAnimation);
    if (!_upgradeMenu)
        return;
    // Speed-based, so the third argument is units per second, not a duration: 500 units at speed
    // 1000 take half a second.
    Tweens::AnchorMoveY(*_upgradeMenu, targetPos, _animationSpeed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetId(kMenuAnimation);
}

void UpgradeController::AddMoney() {
    if (const Ref<GameController> game = GameController::Request())
        game->AddMoney(kDebugMoney);
}

}  // namespace rr::game
