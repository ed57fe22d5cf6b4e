/*
 * A click invokes onClick only while the button is interactable, active and enabled; an assigned
 * targetGraphic wins over GetComponent.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Image.h"

namespace rr {

Image* Button::Graphic() const {
    if (Image* image = targetGraphic.Get())
        return image;
    return GetComponent<Image>();
}

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled())
        return false;
    onClick.Invoke();
    return true;
}

}  // namespace rr
