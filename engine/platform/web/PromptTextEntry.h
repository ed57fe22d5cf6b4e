#pragma once
#include "engine/ui/TextEntry.h"

namespace rr {

/// Typing into a text field in a phone's browser: the browser's own text prompt, asking the
/// field's placeholder and starting from its text (a canvas has no keyboard of its own). OK ends
/// the edit with what was typed; Cancel leaves the field as it was.
class PromptTextEntry final : public TextEntry {
public:
    void Begin(InputField& field) override;
};

}  // namespace rr
