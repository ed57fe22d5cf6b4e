#pragma once
#include "engine/scene/Ref.h"
#include "engine/ui/TextEntry.h"

namespace rr {

/// Typing into a text field on a keyboard: after a tap on a field, the platform hands every
/// typed character to Type (and none of the keys to the game), Backspace takes the last
/// character back, Submit ends the edit and Cancel leaves the field as it is.
class KeyboardTextEntry : public TextEntry {
public:
    void Begin(InputField& field) override;
    /// Whether a field is being typed into.
    bool IsEditing() const { return static_cast<bool>(_field); }

    /// A character typed, as a Unicode code point.
    void Type(char32_t codePoint);
    void Backspace();
    void Submit();
    void Cancel() { _field = nullptr; }

private:
    Ref<InputField> _field;
};

}  // namespace rr
