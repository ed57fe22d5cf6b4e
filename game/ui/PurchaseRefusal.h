#pragma once
#include <optional>
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/signal/Signal.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace rr {
class Button;
class Text;
}  // namespace rr

namespace rr::game {

/// How a purchase button answers a press that buys nothing: it shakes for a moment and a short
/// line of words over it says why ("Need $4"), rising a little as it fades, drawn on the button's
/// own canvas; `onRefused` lets the scene play a soft sound. A new refusal ends the one before at
/// once.
class PurchaseRefusal : public Component {
public:
    /// Shakes `button` and pops `words` over it.
    void Refuse(Button& button, std::string words);

    /// Raised at every refusal.
    Signal<> onRefused;

    /// The words of the last refusal while they show, else none.
    std::optional<std::string> Showing() const;

    // Authored.

    /// The words, on an overlay in screen pixels, moved to the canvas of the button refused;
    /// hidden between refusals.
    Ref<Text> _pop;
    /// How far the button swings to each side, in screen pixels of the layout's size.
    float _shakeDistance = 16.0f;
    /// How long the shake and the words last, in seconds.
    float _shakeDuration = 0.3f;
    float _popDuration = 0.9f;

private:
    /// Puts the shaking button back where it rests and stops the words.
    void Settle();
    /// Where the words show now, in screen pixels.
    Rect PopRect() const;

    Ref<RectTransform> _shaken;
    Vec2 _rest{0.0f};
    Sequence _shake;
    Tween _rise;
    Tween _fade;
};

}  // namespace rr::game
