#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/signal/Signal.h"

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
};

}  // namespace rr
