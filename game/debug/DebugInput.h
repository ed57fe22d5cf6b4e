#pragma once
#include <optional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace rr {
class InputField;
class Text;
}  // namespace rr

namespace rr::game {

/// A debug text field bound to one scene object: a number typed into it reaches that object's
/// IDebuggable components as a float, as an int rounded half to even, and as a flag (not 0).
/// Whatever goes wrong (not a number, a failing SetValue) ends it silently.
class DebugInput : public Component {
public:
    /// The object whose components receive the value.
    Ref<GameObject> _debugTarget;
    /// Where the value is typed.
    Ref<InputField> _inputField;
    /// The field's placeholder; it shows the target's name.
    Ref<Text> _placeHolderText;

    void OnCreate() override;
    /// Hands the field's number to the target; an empty field does nothing.
    void OnEndEdit();

    /// The number a text reads as (the device's number format, spaces around it allowed);
    /// nothing when it is not one, or not a finite float.
    static std::optional<float> ParseNumber(std::string_view text);

private:
    void Apply(float value) const;
};

}  // namespace rr::game
