#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/signal/Signal.h"

namespace rr {

/// A text field the player types into; the platform's text entry writes `text` and ends the
/// edit.
class InputField : public Component {
public:
    /// The text typed so far.
    std::string text;
    /// Raised with the text when an edit ends.
    Signal<std::string> onEndEdit;

    /// Ends the current edit: raises onEndEdit with the text.
    void EndEdit() { onEndEdit.Invoke(text); }
};

}  // namespace rr
