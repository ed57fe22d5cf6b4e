#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/signal/Signal.h"
#include "engine/tween/Tween.h"

namespace rr {

class Image;

/// A UI element that raises onClick when pressed and released on it (UIPointer), or when
/// clicked from code.
class Button : public Component {
public:
    /// Raised by every click while the button is interactable, enabled and active.
    Signal<> onClick;
    /// A button that is not interactable still takes the pointer but ignores clicks.
    bool interactable = true;
    /// The image whose colour the game sets to show the button's state; none means the image on
    /// the button's own object.
    Ref<Image> targetGraphic;

    /// The target graphic, or the image on this object (nullptr when neither).
    Image* Graphic() const;
    /// Raises onClick if the button is interactable, enabled and active; returns whether it did.
    bool Click();

    /// An enabled button takes the pointer, interactable or not.
    bool BlocksPointer() const override { return Enabled(); }

    /// How far the button is pressed in, for its drawing: 1 from the frame the pointer goes down
    /// on it, then back to 0 with a small spring past it once the pointer lets go. An answer to
    /// every touch, interactable or not.
    float PressDepth() const { return _pressDepth; }
    /// The pointer went down on the button, and let go of it (UIPointer).
    void PointerDown();
    void PointerUp();

private:
    float _pressDepth = 0.0f;
    Tween _spring;
};

}  // namespace rr
