#pragma once
#include <algorithm>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/core/TypeName.h"
#include "game/economy/PurchaseTint.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeTier.h"
#include "game/upgrades/UpgradeUI.h"

namespace rr::game {

/// A purchasable upgrade with a fixed ladder of tiers, on the object of its UpgradeUI panel.
/// The reached tier lives in the player record under the concrete upgrade's class name; the
/// next tier is bought with money when it can be afforded (its button greyed while it cannot, a
/// press then saying what it lacks, as the shop's buttons do), and the panel follows every money
/// change and every purchase of any upgrade. A concrete upgrade derives from Upgrade<T>, hands its
/// own type to the base and sets its ladder:
///
///     class ExampleUpgrade : public Upgrade<float> {
///     public:
///         ExampleUpgrade() : Upgrade(std::type_identity<ExampleUpgrade>{}) { Tiers = {...}; }
///     };
///
/// An upgrade that changes play also says in words what a tier does (Effect) and puts the
/// reached tier's value to work (Apply): on its first frame, after each purchase and on each
/// level load.
template <typename T>
class Upgrade : public Component {
public:
    /// The reached tier.
    UpgradeTier<T> CurrentTier() { return Tiers.at(static_cast<std::size_t>(LadderIndex())); }
    /// The reached tier index, as the player record holds it.
    int CurrentTierIndex() { return GetTierIndex(); }
    /// The last tier index.
    int MaxTierIndex() const { return static_cast<int>(Tiers.size()) - 1; }

    /// Wires the panel, the money and the level loads, draws the panel and applies the tier.
    void OnFirstFrame() override;

    /// What a tier of this value gives, in the player's words ("Dresses walk 10 % faster");
    /// empty for an upgrade that says nothing.
    virtual std::string Effect(const T& /*value*/) const { return {}; }

protected:
    /// `Self` is the concrete upgrade: its type is what the upgrade announces, its class name
    /// its key in the player record.
    template <typename Self>
    explicit Upgrade(std::type_identity<Self>)
        : _upgradeName(SimpleTypeName<Self>()), _upgradeType(typeid(Self)) {}

    /// The ladder; index 0 is the tier every player starts with. At least two tiers.
    std::vector<UpgradeTier<T>> Tiers;

    /// Puts the reached tier's value to work; nothing by default.
    virtual void Apply() {}

private:
    void InitializeUpgrade();
    int GetTierIndex();
    /// The record's index within the ladder: a record from a longer ladder shows its last tier.
    int LadderIndex() { return std::clamp(GetTierIndex(), 0, MaxTierIndex()); }
    void IncreaseTierIndex();
    bool IsUpgradeAvailable();
    bool IsMaxTierIndex() { return GetTierIndex() >= MaxTierIndex(); }

    void SetUI();
    void SetMoneyText();
    void SetBuyText();
    void SetFillBar();
    void SetBuyButton();
    void SetEffectText();
    void SetBraces();

    Ref<GameController> _gameController;
    Ref<LevelController> _levelController;
    Ref<UpgradeController> _upgradeController;
    Ref<UpgradeUI> _upgradeUI;
    std::string _upgradeName;
    std::type_index _upgradeType;
};

template <typename T>
void Upgrade<T>::OnFirstFrame() {
    if (Tiers.size() < 2) {
        Log::Error("The upgrade " + _upgradeName + " needs a ladder of at least two tiers");
        return;
    }
    _gameController = GameController::Request();
    if (_gameController)
        _gameController->onMoneyChanged.AddListener(*this, [this] { SetUI(); });
    _upgradeController = UpgradeController::Request();
    if (_upgradeController)
        _upgradeController->OnUpgrade.AddListener(*this, [this] { SetUI(); });
    _upgradeUI = GetComponent<UpgradeUI>();
    if (_upgradeUI)
        _upgradeUI->AddListenerToBuyButton(*this, [this] { IncreaseTierIndex(); });
    _levelController = LevelController::Request();
    if (_levelController)
        _levelController->onLevelLoaded.AddListener(*this, [this] { InitializeUpgrade(); });
    if (_gameController && GetTierIndex() != LadderIndex())
        Log::Warning("The upgrade " + _upgradeName + " is saved at tier " +
                     std::to_string(GetTierIndex()) + ", outside its ladder of " +
                     std::to_string(Tiers.size()) + " tiers; it shows tier " +
                     std::to_string(LadderIndex()));
    SetBraces();
    SetUI();
    Apply();
}

template <typename T>
void Upgrade<T>::InitializeUpgrade() {
    Apply();
    if (_upgradeController)
        _upgradeController->RaiseUpgradeInitializatonEvent(gameObject(), _upgradeType);
}

template <typename T>
int Upgrade<T>::GetTierIndex() {
    if (!_gameController)
        return 0;
    // The record gains the entry, at tier 0, on the first read.
    return _gameController->GetGameData().UpgradeData.try_emplace(_upgradeName, 0).first->second;
}

template <typename T>
bool Upgrade<T>::IsUpgradeAvailable() {
    return _gameController && !IsMaxTierIndex() &&
           _gameController->GetGameData().money >=
               Tiers[static_cast<std::size_t>(LadderIndex() + 1)].Price;
}

template <typename T>
void Upgrade<T>::IncreaseTierIndex() {
    if (!IsUpgradeAvailable()) {
        if (_gameController && !IsMaxTierIndex() && _upgradeUI)
            _upgradeUI->RefusePurchase(Tiers[static_cast<std::size_t>(LadderIndex() + 1)].Price -
                                       _gameController->GetGameData().money);
        return;
    }
    _gameController->GetGameData().UpgradeData[_upgradeName] = LadderIndex() + 1;
    // The money signal redraws every panel, this one already at its new tier.
    _gameController->SpendMoney(CurrentTier().Price);
    // In force before anyone hears of the purchase.
    Apply();
    if (_upgradeController)
        _upgradeController->RaiseUpgradeEvent(gameObject(), _upgradeType);
}

template <typename T>
void Upgrade<T>::SetUI() {
    SetMoneyText();
    SetBuyText();
    SetFillBar();
    SetBuyButton();
    SetEffectText();
}

template <typename T>
void Upgrade<T>::SetMoneyText() {
    if (!_upgradeUI || !_upgradeUI->MoneyText())
        return;
    _upgradeUI->MoneyText()->text =
        IsMaxTierIndex()
            ? ""
            : "$" + std::to_string(Tiers[static_cast<std::size_t>(LadderIndex() + 1)].Price);
}

template <typename T>
void Upgrade<T>::SetBuyText() {
    if (!_upgradeUI || !_upgradeUI->BuyText())
        return;
    _upgradeUI->BuyText()->text = IsMaxTierIndex() ? "MAX" : IsUpgradeAvailable() ? "BUY" : "NEED";
}

template <typename T>
void Upgrade<T>::SetFillBar() {
    if (_upgradeUI && _upgradeUI->FillBar())
        _upgradeUI->FillBar()->SetFillAmount(static_cast<float>(LadderIndex()) /
                                             static_cast<float>(MaxTierIndex()));
}

template <typename T>
void Upgrade<T>::SetBuyButton() {
    Button* button = _upgradeUI ? _upgradeUI->BuyButton() : nullptr;
    if (!button)
        return;
    // A tier out of reach still takes the press, to say what it lacks; the top one takes none.
    button->interactable = !IsMaxTierIndex();
    // Greyed as every purchase the player cannot make.
    if (Image* graphic = button->Graphic())
        graphic->color = PurchaseTint(IsUpgradeAvailable());
}

template <typename T>
void Upgrade<T>::SetEffectText() {
    if (!_upgradeUI || !_upgradeUI->EffectText())
        return;
    // What the price buys; at the top, what the player has.
    const int shown = IsMaxTierIndex() ? LadderIndex() : LadderIndex() + 1;
    _upgradeUI->EffectText()->text = Effect(Tiers[static_cast<std::size_t>(shown)].Value);
}

template <typename T>
void Upgrade<T>::SetBraces() {
    if (!_upgradeUI || !_upgradeUI->FillBar())
        return;
    const auto* bar = _upgradeUI->FillBar()->GetComponent<RectTransform>();
    if (!bar)
        return;
    const float width = bar->Size().x;
    const int last = MaxTierIndex();
    for (int i = 1; i < last; ++i) {
        if (RectTransform* mark = _upgradeUI->CloneBrace())
            mark->SetAnchoredPosition({width / static_cast<float>(last) * static_cast<float>(i),
                                       mark->AnchoredPosition().y});
    }
}

}  // namespace rr::game
