#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/signal/Signal.h"

namespace rr {

class Text;

/// A text field the player types into: a tap on it asks the platform's text entry (TextEntry)
/// for an edit, which writes the text and ends the edit. Its labels show the text, or the
/// placeholder while there is none.
class InputField : public Component {
public:
    /// The text typed so far.
    std::string text;
    /// Raised with the text when an edit ends.
    Signal<std::string> onEndEdit;
    /// The label showing the text, and the one shown instead while the text is empty.
    Ref<Text> textComponent;
    Ref<Text> placeholder;

    /// Shows the labels for the authored text.
    void OnCreate() override { ShowText(); }

    /// Replaces the text (the platform's text entry, as the player types).
    void SetText(std::string value);
    /// Ends the current edit: raises onEndEdit with the text.
    void EndEdit() { onEndEdit.Invoke(text); }

private:
    void ShowText();
};

}  // namespace rr
