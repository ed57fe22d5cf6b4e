#pragma once

namespace rr {

class InputField;

/// The platform's way of letting the player type into a field: the desktop's keyboard, the
/// phone browser's own text prompt. A tap on a field begins an edit; the platform writes what
/// is typed with InputField::SetText and finishes with InputField::EndEdit. This base types
/// nothing (headless: tests type into fields themselves).
class TextEntry {
public:
    virtual ~TextEntry() = default;
    /// The player tapped `field` to type into it.
    virtual void Begin(InputField& field) {}
};

}  // namespace rr
