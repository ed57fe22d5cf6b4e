/*
 * Keeps a field's labels in step with its text; assigning text directly skips ShowText and leaves
 * them showing the old value.
 */
#include "engine/ui/InputField.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace rr {

void InputField::SetText(std::string value) {
    text = std::move(value);
    ShowText();
}

void InputField::ShowText() {
    if (textComponent)
        textComponent->text = text;
    if (placeholder)
        placeholder->gameObject().SetActive(text.empty());
}

}  // namespace rr
