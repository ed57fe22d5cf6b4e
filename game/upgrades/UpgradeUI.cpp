/*
 * Builds the tier marks of an upgrade panel and hands a refused purchase on to the panel's refusal
 * effect. Both methods quietly do nothing when a reference they need is unset.
 */
#include "game/upgrades/UpgradeUI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/PriceText.h"
#include "game/ui/PurchaseRefusal.h"

namespace rr::game {

// Null when the brace or the bar is unset. Each call adds one more mark at the brace's own
// position, so marks lie on top of each other until they are moved.
RectTransform* UpgradeUI::CloneBrace() {
    if (!_brace || !_fillBar)
        return nullptr;
    const RectTransform& brace = *_brace;
    GameObject& bar = _fillBar->gameObject();
    GameObject& mark = bar.GetScene().CreateObject(brace.gameObject().Name(), &bar);
    mark.SetLayer(brace.gameObject().Layer());
    mark.transform().SetLocalRotation(brace.transform().LocalRotation());
    mark.transform().SetLocalScale(brace.transform().LocalScale());
    auto& rect = mark.AddComponent<RectTransform>();
    rect.SetAnchors(brace.AnchorMin(), brace.AnchorMax());
    rect.SetPivot(brace.Pivot());
    rect.SetSizeDelta(brace.SizeDelta());
    rect.SetAnchoredPosition(brace.AnchoredPosition());
    // A brace without an Image still gives a mark, with the layout alone.
    if (const Image* look = brace.GetComponent<Image>()) {
        auto& image = mark.AddComponent<Image>();
        image.color = look->color;
        image.sprite = look->sprite;
        image.raycastTarget = look->raycastTarget;
        image.SetFillAmount(look->FillAmount());
    }
    return &rect;
}

void UpgradeUI::RefusePurchase(int lacking) {
    if (_refusal && _buyButton)
        _refusal->Refuse(*_buyButton, "Need $" + PriceText::GetText(lacking));
}

}  // namespace rr::game
