#pragma once
#include <typeindex>
#include <typeinfo>

#include "engine/scene/Ref.h"
#include "engine/signal/Signal.h"
#include "game/core/Singleton.h"

namespace rr {
class RectTransform;
}

namespace rr::game {

/// The meeting point of the scene's upgrades, and the menu that holds their panels. Every
/// upgrade announces itself on each level load and after each purchase through the two signals;
/// while a signal runs, UpgradeObject and UpgradeType name the upgrade it is about. The menu
/// slides between its open and closed heights at a steady speed; its position is its state.
class UpgradeController : public Singleton<UpgradeController> {
public:
    /// An upgrade was bought.
    Signal<> OnUpgrade;
    /// An upgrade announced itself on a level load.
    Signal<> OnUpgradeInitialization;

    // Authored.

    /// The sliding menu panel.
    Ref<RectTransform> _upgradeMenu;
    /// The panel's anchored y when open, and when closed.
    float _openPosition = 0.0f;
    float _closePosition = 0.0f;
    /// Slide speed in anchored-position units per second.
    float _animationSpeed = 1000.0f;

    /// The scene object of the upgrade last announced.
    Ref<GameObject> UpgradeObject() const { return _upgradeObject; }
    /// The concrete type of the upgrade last announced (void before any).
    std::type_index UpgradeType() const { return _upgradeType; }

    /// An upgrade announces itself on a level load.
    void RaiseUpgradeInitializatonEvent(GameObject& upgradeObject, std::type_index upgradeType);
    /// An upgrade announces a purchase.
    void RaiseUpgradeEvent(GameObject& upgradeObject, std::type_index upgradeType);

    /// Slides the menu in, or out, from wherever it is.
    void OpenUpgradeMenu() { Animate(_openPosition); }
    void CloseUpgradeMenu() { Animate(_closePosition); }

    /// Development action: three million.
    void AddMoney();

private:
    void Animate(float targetPos);

    std::type_index _upgradeType = typeid(void);
    Ref<GameObject> _upgradeObject;
};

}  // namespace rr::game
