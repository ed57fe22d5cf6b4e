#pragma once
#include <functional>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/signal/Signal.h"
#include "engine/ui/Button.h"

namespace rr {
class Image;
class RectTransform;
class Text;
}  // namespace rr

namespace rr::game {

class PurchaseRefusal;

/// The panel of one upgrade: its buy and price labels, its buy button, a progress bar with a
/// mark between every two tiers, and a line that says what the next tier gives.
class UpgradeUI : public Component {
public:
    /// "BUY", "NEED" or "MAX".
    Ref<Text> _buyText;
    /// The next tier's price.
    Ref<Text> _moneyText;
    Ref<Button> _buyButton;
    /// Filled by the share of the ladder climbed.
    Ref<Image> _fillBar;
    /// The layout every tier mark copies; it shows nothing itself.
    Ref<RectTransform> _brace;
    /// What the next tier gives, in words (at the top, what the last one gave); optional.
    Ref<Text> _effectText;
    /// Answers a press of the buy button without the money, as the shop's buttons are; optional.
    Ref<PurchaseRefusal> _refusal;

    Text* BuyText() const { return _buyText.Get(); }
    Text* MoneyText() const { return _moneyText.Get(); }
    Button* BuyButton() const { return _buyButton.Get(); }
    Image* FillBar() const { return _fillBar.Get(); }
    RectTransform* Brace() const { return _brace.Get(); }
    Text* EffectText() const { return _effectText.Get(); }

    /// Adds an action of `owner` to the buy button's click.
    template <HasLifeToken Owner>
    void AddListenerToBuyButton(const Owner& owner, std::function<void()> action) {
        if (_buyButton)
            _buyButton->onClick.AddListener(owner, std::move(action));
    }
    /// A new tier mark under the fill bar's rectangle: the brace's layout and look, shown.
    RectTransform* CloneBrace();
    /// The buy button shakes and says that the next tier needs `lacking` more money.
    void RefusePurchase(int lacking);
};

}  // namespace rr::game
