#pragma once
#include <algorithm>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace rr {

/// A coloured sprite on a UI element, drawn over the element's rectangle.
class Image : public Component {
public:
    /// The tint, alpha included (1 is opaque).
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// The name of the sprite drawn; empty draws a plain rectangle of the colour.
    std::string sprite;
    /// Whether it takes the pointer: it then counts as UI under the pointer and blocks what lies
    /// under it, even when transparent (a full-screen fade image should clear it).
    bool raycastTarget = true;

    /// The share of the sprite drawn, 0 to 1 (a fill bar).
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

    /// An enabled image takes the pointer when it is a raycast target.
    bool BlocksPointer() const override { return Enabled() && raycastTarget; }

private:
    float _fillAmount = 1.0f;
};

}  // namespace rr
